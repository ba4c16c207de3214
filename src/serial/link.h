// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial link: one object that owns the port and everything about
// talking over it. It gathers received bytes into packets (the receive poll
// RxTimer with its pace), watches the connection and reopens a device that
// has gone (CheckConnect, then the settling time ReconnectSendDelay), and
// writes packets without ever waiting for the device: a write is handed to
// the port and followed while it drains, and the next send waits its turn in
// a bounded queue. Its events are signals: the window connects them to the
// traffic log and the sending modes once; it never drives the port itself.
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

// Why sends that waited their turn never went to the port.
enum class SendLoss {
  DeviceGone,  // the device or the server went away
  Stalled,     // the device took nothing for the write stall limit while the port was closing
  Closed,      // the port closed before their turn, with no time to wait for them
};

class Link final : public QObject {
  Q_OBJECT

 public:
  // A write gives up waiting for its drain when the device has taken no byte
  // for this long plus the time one USB transfer of 512 bytes needs on the
  // line, so a stuck device cannot hold the sends back for good while a slow
  // line still finishes long packets.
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
  // ended first); a settling reopen is dropped, and an open waiting for its
  // server is called off (its failure is Cancelled).
  void Close();
  // The user's connect and disconnect: Open or Close, and whether the user
  // wants the connection (what the watch keeps up).
  bool Connect(const std::string& name, const std::optional<LineSettings>& settings);
  // First lets the sends still waiting go out (FinishSends).
  void Disconnect();
  // Before a close: follows the sends still waiting, with the event loop
  // turning, until all have gone, the device has gone, or it has taken
  // nothing for the write stall limit; what could not go is dropped and
  // reported (sendsLost).
  void FinishSends();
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
  // received, the queues are purged and the bytes are written; once the
  // port has taken them, `announce` runs (its log line) and bytesSent is
  // reported. A packet the port does not take is never announced.
  SendResult Send(std::vector<std::uint8_t> bytes, std::function<void()> announce);
  // A packet is draining or waiting: an automatic send is not due now. The
  // drain is looked at first, so a packet that has just drained counts as
  // gone, as it would have after a write that waited for it.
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
  // A packet's bytes are about to be handed to the port (after the purge).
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
  // `count` sends were dropped unwritten: their announcements never ran.
  void sendsLost(std::size_t count, serial::SendLoss why);
  // Nothing is being written any more, or the port closed.
  void sendsSettled();

 private:
  void StartReceiving();
  void FetchInto(std::size_t count);
  void ClosePacket();
  void KeepPolling();
  void WritePacket(std::vector<std::uint8_t> bytes, const std::function<void()>& announce);
  void FollowDrain();
  void EndDrain();
  void SendNextQueued();
  // Drops what waits in the queue and reports it with `already` sends lost
  // before it.
  void LoseSends(SendLoss why, std::size_t already = 0);
  void ReportLost(std::size_t lost, SendLoss why);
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
    std::function<void()> announce;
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
  bool writing_ = false;  // the port is taking a packet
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
