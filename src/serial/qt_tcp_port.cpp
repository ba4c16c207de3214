#include "serial/qt_tcp_port.h"

namespace serial {

QtTcpPort::QtTcpPort(NetworkTimeouts timeouts) : timeouts_(timeouts) {
  QTcpSocket& socket = connection_.Socket();
  QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] {
    if (inputNotifier_) inputNotifier_();
  });
  QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [this] {
    if (outputNotifier_) outputNotifier_();
  });
}

bool QtTcpPort::Open(const std::string& name) {
  Close();
  connection_.SetError(PortError::None);
  const std::optional<NetworkAddress> address = ParseNetworkPortName(name);
  if (!address) {
    connection_.SetError(PortError::BadNetworkName);
    return false;
  }
  using WaitResult = NetworkConnection::WaitResult;
  const WaitResult result = connection_.Connect(*address, timeouts_.connect);
  if (result == WaitResult::Destroyed) return false;  // this port is gone
  opened_ = result == WaitResult::Done;
  return opened_;
}

bool QtTcpPort::ApplySettings(const LineSettings& /*settings*/) {
  if (!opened_) return false;
  if (!connection_.Connected()) {
    connection_.SetError(PortError::ConnectionClosed);
    return false;
  }
  connection_.SetError(PortError::None);
  return true;
}

bool QtTcpPort::Probe() { return opened_ && connection_.Connected(); }

std::size_t QtTcpPort::BytesWaiting() {
  if (!opened_) return 0;
  return static_cast<std::size_t>(connection_.Socket().bytesAvailable());
}

std::size_t QtTcpPort::Read(std::span<std::uint8_t> into) {
  if (!opened_ || into.empty()) return 0;
  const qint64 count = connection_.Socket().read(reinterpret_cast<char*>(into.data()),
                                                 static_cast<qint64>(into.size()));
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool QtTcpPort::Write(std::span<const std::uint8_t> bytes) {
  if (!opened_ || !connection_.Connected()) return false;
  if (bytes.empty()) return true;
  if (!connection_.TakesMoreOutput()) return false;
  return connection_.Socket().write(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qint64>(bytes.size())) ==
         static_cast<qint64>(bytes.size());
}

std::optional<std::size_t> QtTcpPort::PendingOutput() {
  if (!opened_) return std::size_t{0};
  if (!connection_.Connected()) return std::nullopt;
  return static_cast<std::size_t>(connection_.Socket().bytesToWrite());
}

void QtTcpPort::Purge() {
  if (!opened_) return;
  QTcpSocket& socket = connection_.Socket();
  socket.skip(socket.bytesAvailable());
}

void QtTcpPort::Close() {
  connection_.Close();
  opened_ = false;
}

void QtTcpPort::SetInputNotifier(std::function<void()> notifier) {
  inputNotifier_ = std::move(notifier);
}

void QtTcpPort::SetOutputNotifier(std::function<void()> notifier) {
  outputNotifier_ = std::move(notifier);
}

bool QtTcpPort::SetDtr(bool /*on*/) { return false; }
bool QtTcpPort::SetRts(bool /*on*/) { return false; }
bool QtTcpPort::SetBreak(bool /*on*/) { return false; }

void QtTcpPort::SetModemLinesNotifier(std::function<void()> /*notifier*/) {}

}  // namespace serial
