// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port across the network with its line set remotely, rfc2217://HOST:PORT:
// Telnet with the COM port control option (serial/rfc2217.h) over a TCP
// connection. The baud rate, data bits, parity, stop bits, flow control, DTR,
// RTS and break are set on the server's port, each answered by the server;
// its modem lines come back as it reports them.
#include <cstdint>
#include <functional>
#include <vector>

#include "serial/qt_network_port.h"
#include "serial/rfc2217.h"

namespace serial {

class QtRfc2217Port final : public QtNetworkPort {
 public:
  explicit QtRfc2217Port(NetworkTimeouts timeouts = {});

  // Connects, then negotiates: the open fails when the server refuses the
  // COM port option or does not answer in time. The remote DTR and RTS are
  // turned off, as on a local port.
  bool Open(const std::string& name) override;
  // Sets the line on the server and waits (bounded) for its answers; fails
  // when it keeps other settings than those asked (SettingsRefused) or does
  // not answer (TimedOut).
  bool ApplySettings(const LineSettings& settings) override;
  std::size_t BytesWaiting() override;
  std::size_t Read(std::span<std::uint8_t> into) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  // Drops the input read ahead and asks the server to drop what its port has
  // received; output already handed to the network is on its way.
  void Purge() override;
  void Close() override;
  // Each true once the server has answered that it did it.
  bool SetDtr(bool on) override;
  bool SetRts(bool on) override;
  bool SetBreak(bool on) override;
  // As the server last reported them; nothing before its first report or
  // once the connection is gone.
  std::optional<ModemLines> ReadModemLines() override;
  void SetModemLinesNotifier(std::function<void()> notifier) override;
  bool ReportsModemLineChanges() const override { return true; }

 private:
  // Sends what the session has queued for the server.
  void Flush();
  // Takes what the socket holds through the session, up to the read-ahead.
  void Pull();
  void OnReadyRead() override;
  // The lines are unknown from now on.
  void OnConnectionLost() override;
  // Modem lines that changed outside an event of the socket are reported
  // from the event loop, never from inside the caller's read.
  void ReportModemLinesLater();
  WaitResult AwaitAnswers();
  // Records why a wait for the server ended without its answer.
  void NoteFailedWait(WaitResult result);
  bool Control(ControlValue value);

  Rfc2217Session session_;
  std::vector<std::uint8_t> input_;  // the remote line's bytes, read ahead
  std::function<void()> modemLinesNotifier_;
};

}  // namespace serial
