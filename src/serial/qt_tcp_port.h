// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port served raw across the network, tcp://HOST:PORT: the bytes of the
// remote line over a TCP connection, as a device server or ser2net in raw
// mode offers it. The line's settings are the server's own; there are no
// DTR, RTS, break or modem lines to reach.
#include <functional>

#include "serial/qt_network_port.h"

namespace serial {

class QtTcpPort final : public QtNetworkPort {
 public:
  explicit QtTcpPort(NetworkTimeouts timeouts = {});

  // Connects to the server, waiting at most the connect time-out.
  bool Open(const std::string& name) override;
  // True while connected: the settings are set on the server, not here.
  bool ApplySettings(const LineSettings& settings) override;
  std::size_t BytesWaiting() override;
  std::size_t Read(std::span<std::uint8_t> into) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  // Drops the input read ahead; output already handed to the network is on
  // its way and cannot be called back.
  void Purge() override;
  bool SetDtr(bool on) override;
  bool SetRts(bool on) override;
  bool SetBreak(bool on) override;
  std::optional<ModemLines> ReadModemLines() override { return std::nullopt; }
  void SetModemLinesNotifier(std::function<void()> notifier) override;
  // There are no lines, so nothing ever changes that asking would find.
  bool ReportsModemLineChanges() const override { return true; }

 private:
  void OnReadyRead() override { NotifyInput(); }
};

}  // namespace serial
