// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/qt_tcp_port.h"

namespace serial {

QtTcpPort::QtTcpPort(NetworkTimeouts timeouts) : QtNetworkPort(timeouts) {}

bool QtTcpPort::Open(const std::string& name) {
  // Destroyed: this port is gone, and nothing of it may be touched.
  if (Connect(name) != WaitResult::Done) return false;
  SetOpened();
  return true;
}

bool QtTcpPort::ApplySettings(const LineSettings& /*settings*/) {
  EndConnect();
  if (!IsOpen()) return false;
  // A port can be open with its connection lost; only that case records ConnectionClosed, while a
  // port that isn't open returns false above with no error set here.
  if (!Connected()) {
    SetError(PortError::ConnectionClosed);
    return false;
  }
  SetError(PortError::None);
  return true;
}

std::size_t QtTcpPort::BytesWaiting() {
  if (!IsOpen()) return 0;
  return static_cast<std::size_t>(Socket().bytesAvailable());
}

std::size_t QtTcpPort::Read(std::span<std::uint8_t> into) {
  if (!IsOpen() || into.empty()) return 0;
  const qint64 count =
      Socket().read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
  // QIODevice's read gives -1 on failure, which the unsigned cast would turn into a huge count, so
  // it becomes 0, the same as no input.
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool QtTcpPort::Write(std::span<const std::uint8_t> bytes) {
  if (!Probe()) return false;
  // An empty write succeeds without reaching Send, but only once Probe has passed.
  return bytes.empty() || Send(bytes);
}

void QtTcpPort::Purge() {
  if (!IsOpen()) return;
  // The count is taken once, so bytes arriving later are kept.
  Socket().skip(Socket().bytesAvailable());
}

bool QtTcpPort::SetDtr(bool /*on*/) { return false; }
bool QtTcpPort::SetRts(bool /*on*/) { return false; }
bool QtTcpPort::SetBreak(bool /*on*/) { return false; }

void QtTcpPort::SetModemLinesNotifier(std::function<void()> /*notifier*/) {}

}  // namespace serial
