// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial link: one object that owns the port and everything about
// talking over it. It gathers received bytes into packets (the receive poll
// RxTimer with its pace), watches the connection and reopens a device that
// has gone (CheckConnect, then the settling time ReconnectSendDelay), and
// writes packets without ever waiting for the device: a write is handed to
// the port and followed while it drains, and the next send waits its turn in
// a bounded queue. Nothing handed to the port is ever taken back while it
// stays open: a device that stops reading keeps what it was given, and the
// sends behind it wait until it reads again. Its events are signals: the
// window connects them to the traffic log and the command sender once; it
// never drives the port itself.
#include <QObject>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clock.h"
#include "serial/line_settings.h"
#include "serial/receive_rules.h"

class QTimer;

namespace serial {

class PortSystem;
class SerialPort;

// A received packet closed by the quiet time or by size: its bytes (valid
// during the call only) and the time of day it was closed at.
struct ClosedPacket {
  std::span<const std::uint8_t> bytes;
  LocalTime closedAt;
};

// Why sends never went, or went only in part.
enum class SendLoss {
  DeviceGone,  // the device or the server went away
  Stalled,     // the device took nothing for the write stall limit while the port was closing
  Closed,      // the port closed before they had gone, with no time to wait for them
};

// What a close or a vanished device left unsent.
struct LostSends {
  SendLoss why = SendLoss::Closed;
  // Packets none of whose bytes went (never announced).
  std::size_t commands = 0;
  // Every byte that did not go: those packets' and the rest of one cut short.
  std::size_t bytes = 0;
  // A packet cut short: its size and the bytes of it that went (announced
  // with that count). cutSize is 0 when no packet was cut.
  std::size_t cutSize = 0;
  std::size_t cutSent = 0;
};

// A device that has taken nothing for the write stall limit while a packet
// drains, and the bytes waiting for it: the rest of that packet and every
// packet queued behind it.
struct SendStall {
  bool stalled = false;
  std::size_t waitingBytes = 0;
};

class Link final : public QObject {
  Q_OBJECT

 public:
  // A device that has taken no byte for this long plus the time one USB
  // transfer of 512 bytes needs on the line counts as stalled: the stall is
  // reported (sendStallChanged), and a port about to close waits for it no
  // longer, while a slow line still finishes long packets.
  static constexpr std::chrono::milliseconds kDefaultWriteStallGrace{1000};
  // Sends the user asks for while one drains wait in order, up to this many.
  static constexpr std::size_t kSendQueueLimit = 64;
  // How long a reopened device settles before the sending hook.
  static constexpr int kReconnectSettleMs = 2000;
  static constexpr int kCheckConnectMs = 1000;
  // The modem lines are asked this often where the port cannot report them.
  static constexpr int kModemLinesPollMs = 50;

  Link(PortSystem& ports, Clock& clock, QObject* parent,
       std::chrono::milliseconds writeStallGrace = kDefaultWriteStallGrace);
  ~Link() override;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // --- connection ---
  // Opens a port for `name` with `settings`. With no settings (the boxes hold
  // no numbers) nothing is opened and the failure is SettingsRefused.
  // A port that does not take the settings is closed again at once.
  bool Open(const std::string& name, const std::optional<LineSettings>& settings);
  // Purges and closes the port when it is open (a break in progress is
  // ended first): input waiting is fetched first, and the packet being
  // gathered is closed once the port is, so the device's last words are
  // reported (packetClosed) with no port left to answer them. A settling
  // reopen is dropped, and an open waiting for its server is called off (its
  // failure is Cancelled).
  void Close();
  // The user's connect and disconnect: Open or Close, and whether the user
  // wants the connection (what the watch keeps up).
  bool Connect(const std::string& name, const std::optional<LineSettings>& settings);
  // First lets the sends still waiting go out (FinishSends).
  void Disconnect();
  // Before a close: follows the sends still waiting, with the event loop
  // turning, until all have gone, the device has gone, or it has taken
  // nothing for the write stall limit; then the port is closed, and what
  // could not go is reported (sendsLost).
  void FinishSends();
  // A second request to close while FinishSends waits: the port closes at
  // once, and what had not gone is reported. Nothing while none waits.
  void AbandonSends();
  bool FinishingSends() const { return finishing_ > 0; }
  // Closes the packet being gathered now, with what the port holds of it,
  // as the quiet time would have: before a close, so the device's last
  // words are logged.
  void CloseGatheredPacket();
  bool WantsConnection() const { return wantsConnection_; }
  // PortOpen: from a successful open to the next close.
  bool IsOpen() const { return portOpen_; }
  // Why the last open failed, and the system's words about it (UTF-8).
  PortError OpenError() const { return openError_; }
  const std::string& OpenErrorText() const { return openErrorText_; }
  // The line setting the port refused at the last open, where it could tell.
  std::optional<LineSetting> OpenRefusedSetting() const { return openRefused_; }
  // What the last open gave the port (PortDcb): all zero until then.
  const LineSettings& PortDcb() const { return portDcb_; }
  // The name the last successful open was given; the watch reopens it.
  const std::string& PortName() const { return portName_; }
  // The connection watch runs exactly while this is on.
  void SetWatching(bool on);
  bool Watching() const;
  // One tick of the watch: a device gone is closed and, while the user wants
  // the connection, opened again.
  void CheckConnectTimer();
  // The end of the settling time after a reopen.
  void ReconnectSendDelayTimer();
  bool ReconnectSettling() const;
  // A line change while connected; false when the port refuses it. No
  // packet goes out meanwhile: a send waits in the queue until it is done.
  bool ApplyLineSettings(const LineSettings& settings);

  // --- reception ---
  // TimeRx: the quiet time that closes a packet. A sleeping poll is woken at
  // once for the new time.
  void SetTimeRx(std::int32_t ms);
  std::int32_t TimeRx() const { return timeRx_; }
  // One tick of the receive poll.
  void RxTimerTimer();
  // Whether received bytes wait in the port that no poll has fetched.
  bool InputWaiting();
  // The packet being gathered.
  const rx::PacketAssembler& Rx() const { return rx_; }
  // Forgets what was gathered (start-up).
  void ResetReception();

  // --- transmission ---
  // DeviceGone: the device went away since the open, as a send already
  // found and reported (sendsLost); nothing is written until the next open.
  enum class SendResult { Written, Queued, QueueFull, NotOpen, DeviceGone };
  // Hands one packet to the port, or queues it while an earlier one drains.
  // At the packet's turn input waiting is fetched into the packet being
  // received and the bytes are written. Once the port holds none of them
  // any more (they have gone towards the device), `announce` runs with their
  // count (its log line) and bytesSent is reported. A packet cut short by a
  // close is announced with the count of its bytes that went; a packet none
  // of whose bytes went is never announced.
  using Announce = std::function<void(std::size_t sent)>;
  SendResult Send(std::vector<std::uint8_t> bytes, Announce announce);
  // A packet is draining or waiting: an automatic send is not due now. The
  // drain is looked at first, so a packet that has just drained counts as
  // gone.
  bool Sending();
  std::size_t QueuedSends() const { return queue_.size(); }

  // --- the other lines ---
  bool SetDtr(bool on);
  bool SetRts(bool on);
  // Starts a break and ends it after `length` by a timer, whether or not
  // the port confirms the start (false then), and at a close; false also
  // when a break is already on.
  bool SendBreak(std::chrono::milliseconds length);
  // CTS, DSR, DCD and RI now; nothing while closed or where the device has
  // none (modemLinesChanged then never fires).
  std::optional<serial::ModemLines> ModemLines();

  // The port of the last open, kept after a close like a handle.
  SerialPort* Port() const { return port_.get(); }

  // What the link reports, on the user-interface thread inside the link's
  // own step: listeners are connected directly and run in the order they
  // were connected.
 signals:
  // Bytes fetched from the port into the packet being received.
  void bytesReceived(std::size_t count);
  // The bytes of that fetch (valid during the call only), for a reader of
  // the received stream that does not wait for the packet to close.
  void bytesFetched(std::span<const std::uint8_t> bytes);
  // A packet closed. Whether further input is waiting is asked afterwards
  // (InputWaiting), once the packet has been handled.
  void packetClosed(const serial::ClosedPacket& packet);
  // Bytes of a packet have gone to the device (after its announcement).
  void bytesSent(std::size_t count);
  // The connection watch opened the port again after its device had gone.
  void reopened();
  // The watch found the device still gone, or the user not connected.
  void reopenFailed();
  void watchIdle();
  // The settling time after a reopen by the watch has passed.
  void reconnectSettled();
  // The last packet handed over has drained and no send is queued.
  void sendsDrained();
  // The modem lines may have changed.
  void modemLinesChanged();
  // The port gave its connection up by itself (a server that stopped
  // reading) and the link closed it; the error says why. The watch opens it
  // again while the user wants the connection.
  void portFailed(serial::PortError why);
  // Sends were dropped: the packets that never went were not announced, a
  // packet cut short was announced with what went of it.
  void sendsLost(const serial::LostSends& lost);
  // The device stopped taking bytes for the write stall limit, the count of
  // bytes waiting for it changed meanwhile, or it takes bytes again (or the
  // port closed).
  void sendStallChanged(const serial::SendStall& stall);
  // Nothing is being written any more, or the port closed.
  void sendsSettled();

 private:
  void StartReceiving();
  void FetchInto(std::size_t count);
  void ClosePacket();
  void KeepPolling();
  void WritePacket(std::vector<std::uint8_t> bytes, Announce announce);
  void FollowDrain();
  void EndDrain();
  void SendNextQueued();
  // Drops the packet draining (of which `pending` bytes have not gone) and
  // what waits in the queue, and reports them with `refused` bytes of a
  // packet the port turned away before them.
  void LoseSends(SendLoss why, std::size_t pending, std::size_t refused = 0);
  void ReportLost(const LostSends& lost);
  // The stall as it is now: reported when it starts, ends, or its count of
  // waiting bytes changes.
  void ShowStall(bool stalled, std::size_t pending);
  std::size_t QueuedBytes() const;
  // Close, telling the sends still waiting as lost for `why`.
  void CloseLosing(SendLoss why);
  // Whether nothing is being written or waits: what FinishSends waits for.
  bool SendsSettled() const;
  std::chrono::milliseconds WriteStallLimit() const;
  void StartModemLinesWatch();
  // The port's failure notice: closes what it gave up.
  void PortFailed();

  struct QueuedSend {
    std::vector<std::uint8_t> bytes;
    Announce announce;
  };
  // The packet handed to the port and not yet gone: its size and its
  // announcement.
  struct Draining {
    std::size_t size = 0;
    Announce announce;
  };

  PortSystem& ports_;
  Clock& clock_;
  const std::chrono::milliseconds writeStallGrace_;

  std::unique_ptr<SerialPort> port_;  // PortHandle
  bool portOpen_ = false;             // PortOpen
  bool wantsConnection_ = false;
  LineSettings portDcb_{.baudRate = 0, .dataBits = 0, .stopBits = StopBits::One};
  std::string portName_;
  PortError openError_ = PortError::None;
  std::string openErrorText_;
  std::optional<LineSetting> openRefused_;

  rx::PacketAssembler rx_;  // RxBuf, RxLen, LastRxTime
  rx::PollPace rxPace_;
  std::int32_t timeRx_ = 0;
  bool rxBusy_ = false;  // RxBusy
  // An open is in progress: a network port waits for its server with the
  // event loop turning, and a tick of the watch then must not start a
  // second open that replaces the port being opened.
  bool openBusy_ = false;
  bool watchBusy_ = false;  // a tick of the connection watch runs
  // A line change waits for its port.
  bool settingLine_ = false;
  std::int32_t lastPollTime_ = 0;

  bool draining_ = false;
  std::optional<Draining> current_;
  // A packet was dropped with none of its bytes gone (or refused): Send
  // tells its caller so.
  bool packetLost_ = false;
  bool writing_ = false;  // the port is taking a packet, or it is being announced
  SendStall stall_;
  std::size_t lastPending_ = 0;
  std::int64_t lastProgressMs_ = 0;
  std::deque<QueuedSend> queue_;
  // FinishSends runs (nested calls count): a stalled device then ends the
  // sends rather than letting the next one go.
  int finishing_ = 0;
  // The device went away since the open, and whether a loss has told so.
  bool deviceGone_ = false;
  bool goneTold_ = false;

  bool modemLinesPolled_ = false;
  std::optional<serial::ModemLines> lastModemLines_;

  QTimer* rxTimer_ = nullptr;
  QTimer* checkConnect_ = nullptr;
  QTimer* reconnectSendDelay_ = nullptr;
  QTimer* drainPoll_ = nullptr;
  QTimer* breakEnd_ = nullptr;
  QTimer* modemLinesPoll_ = nullptr;
};

}  // namespace serial
