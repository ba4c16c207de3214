// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port across the network with its line set remotely, rfc2217://HOST:PORT:
// Telnet with the COM port control option (serial/rfc2217.h) over a TCP
// connection. The baud rate, data bits, parity, stop bits and flow control
// are set on the server's port and answered by it; DTR, RTS and break are
// asked for without waiting (many servers never answer them); its modem
// lines come back as it reports them.
#include <cstdint>
#include <functional>
#include <vector>

#include "serial/qt_network_port.h"
#include "serial/rfc2217.h"

namespace serial {

class QtRfc2217Port final : public QtNetworkPort {
 public:
  // The device's data read ahead at most while the server's answers are
  // awaited: a line at 115200 baud fills it in no less than 90 s, far past
  // any wait's bound, and memory stays bounded against a flooding server.
  static constexpr std::size_t kAwaitingReadAheadBytes = 1024 * 1024;

  explicit QtRfc2217Port(NetworkTimeouts timeouts = {});

  // Connects, then negotiates: the open fails when the server refuses the
  // COM port option or does not answer in time. The remote DTR and RTS are
  // turned off, as on a local port.
  bool Open(const std::string& name) override;
  // Sets the line on the server and waits (bounded) for its answers; fails
  // when it keeps other settings than those asked (SettingsRefused) or does
  // not answer (SettingsUnanswered). The first after Open ends the connect.
  bool ApplySettings(const LineSettings& settings) override;
  std::size_t BytesWaiting() override;
  std::size_t Read(std::span<std::uint8_t> into) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  // Drops the input read ahead; the server's port keeps what it has
  // received, and output already handed to the network is on its way.
  void Purge() override;
  void Close() override;
  // Each true once the request is on its way to the server; what the server
  // makes of it is not awaited, and the line stays unknown until it says.
  bool SetDtr(bool on) override;
  bool SetRts(bool on) override;
  bool SetBreak(bool on) override;
  // As the server last reported them; nothing before its first report or
  // once the connection is gone.
  std::optional<ModemLines> ReadModemLines() override;
  void SetModemLinesNotifier(std::function<void()> notifier) override;
  bool ReportsModemLineChanges() const override { return true; }

 private:
  // Sends what the session has queued for the server; false when the
  // connection is gone or broke on it.
  bool Flush();
  // Takes what the socket holds through the session, up to the read-ahead.
  void Pull();
  // The negotiation or a request of the line waits for the server. Its
  // answers may stand behind any amount of the device's data, which nobody
  // reads meanwhile (the link receives only once the line is set), so the
  // read-ahead is then kAwaitingReadAheadBytes: the data is kept for the
  // link and the answers are found behind it.
  bool AwaitingAnswers() const;
  void OnReadyRead() override;
  // The lines are unknown from now on.
  void OnConnectionLost() override;
  // Modem lines that changed outside an event of the socket are reported
  // from the event loop, never from inside the caller's read.
  void ReportModemLinesLater();
  // Records why a wait for the server ended without its answer.
  void NoteFailedWait(WaitResult result);
  bool Control(ControlValue value);

  Rfc2217Session session_;
  std::vector<std::uint8_t> input_;  // the remote line's bytes, read ahead
  std::function<void()> modemLinesNotifier_;
};

}  // namespace serial
