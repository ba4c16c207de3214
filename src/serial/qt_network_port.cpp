// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/qt_network_port.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTimer>
#include <array>

#ifdef __linux__
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace serial {

namespace {

// A server that vanishes without closing the connection (its machine
// switched off, a cable pulled) is noticed by TCP's keep-alive probes:
// after this much silence, probed this often, given up after this many.
constexpr int kKeepAliveIdleSeconds = 10;
constexpr int kKeepAliveIntervalSeconds = 5;
constexpr int kKeepAliveProbes = 3;

PortError ToPortError(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::HostNotFoundError: return PortError::HostNotFound;
    case QAbstractSocket::ConnectionRefusedError: return PortError::ConnectionRefused;
    case QAbstractSocket::SocketTimeoutError: return PortError::TimedOut;
    case QAbstractSocket::RemoteHostClosedError: return PortError::ConnectionClosed;
    default: return PortError::Other;
  }
}

}  // namespace

QtNetworkPort::QtNetworkPort(NetworkTimeouts timeouts) : timeouts_(timeouts) {
  socket_.setReadBufferSize(kReadAheadBytes);
  QObject::connect(&socket_, &QAbstractSocket::connected, &socket_, [this] { Wake(); });
  QObject::connect(&socket_, &QAbstractSocket::disconnected, &socket_, [this] {
    lost_ = true;
    Wake();
    if (opened_) OnConnectionLost();
  });
  QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &socket_,
                   [this](QAbstractSocket::SocketError error) {
                     // A time-out of one of Qt's own waits says nothing about
                     // the connection.
                     if (error == QAbstractSocket::SocketTimeoutError) return;
                     lost_ = true;
                     Wake();
                   });
  QObject::connect(&socket_, &QIODevice::readyRead, &socket_, [this] { OnReadyRead(); });
  QObject::connect(&socket_, &QIODevice::bytesWritten, &socket_, [this] {
    if (outputNotifier_) outputNotifier_();
  });
}

QtNetworkPort::~QtNetworkPort() {
  *alive_ = false;
  for (QEventLoop* loop : waitLoops_) loop->quit();
  // Closing the socket must reach none of the handlers: the port that owns
  // them is being taken down.
  QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
  socket_.abort();
}

void QtNetworkPort::SetError(PortError error, std::string text) {
  error_ = error;
  errorText_ = std::move(text);
}

QtNetworkPort::WaitResult QtNetworkPort::Connect(const std::string& name) {
  Close();
  SetError(PortError::None);
  cancelled_ = false;
  connecting_ = true;
  connectDeadline_ = SteadyClock::now() + timeouts_.connect;
  const std::optional<NetworkAddress> address = ParseNetworkPortName(name);
  const QString host = address ? QString::fromStdString(address->host) : QString();
  // A host in brackets must be an IPv6 address; anything else there would
  // be looked up as a name.
  if (!address || (address->host.find(':') != std::string::npos && QHostAddress(host).isNull())) {
    SetError(PortError::BadNetworkName);
    return WaitResult::Lost;
  }
  socket_.connectToHost(host, address->port);
  const WaitResult result =
      WaitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState; });
  switch (result) {
    case WaitResult::Destroyed:
      return result;
    case WaitResult::Done:
      ConfigureConnectedSocket();
      return result;
    case WaitResult::TimedOut:
      SetError(PortError::TimedOut);
      break;
    case WaitResult::Cancelled: SetError(PortError::Cancelled); break;
    case WaitResult::Lost:
      SetError(ToPortError(socket_.error()), socket_.errorString().toStdString());
      break;
  }
  Close();
  return result;
}

void QtNetworkPort::ConfigureConnectedSocket() {
  // Commands are short and an answer is awaited: no coalescing delay.
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  socket_.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef __linux__
  const int fd = static_cast<int>(socket_.socketDescriptor());
  for (const auto& [option, value] : {std::pair{TCP_KEEPIDLE, kKeepAliveIdleSeconds},
                                      std::pair{TCP_KEEPINTVL, kKeepAliveIntervalSeconds},
                                      std::pair{TCP_KEEPCNT, kKeepAliveProbes}}) {
    // Without the shorter times the system's (two hours) apply; no error.
    (void)::setsockopt(fd, IPPROTO_TCP, option, &value, sizeof value);
  }
#endif
}

QtNetworkPort::WaitResult QtNetworkPort::WaitUntil(const std::function<bool()>& done) {
  return WaitUntil(done, connecting_ ? connectDeadline_ : SteadyClock::now() + timeouts_.answer);
}

QtNetworkPort::WaitResult QtNetworkPort::WaitUntil(const std::function<bool()>& done,
                                                   SteadyClock::time_point deadline) {
  const std::shared_ptr<bool> alive = alive_;
  // During the connect the window answers: the user may call it off. A
  // wait for an answer once connected is short, and holds clicks and keys
  // back so that none acts on a line being changed.
  const QEventLoop::ProcessEventsFlags flags =
      connecting_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  while (true) {
    if (cancelled_) return WaitResult::Cancelled;
    if (done()) return WaitResult::Done;
    if (lost_) return WaitResult::Lost;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return WaitResult::TimedOut;

    QEventLoop loop;
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    QObject::connect(&deadlineTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadlineTimer.start(left);
    waitLoops_.push_back(&loop);
    const int exitCode = loop.exec(flags);
    if (!*alive) return WaitResult::Destroyed;
    std::erase(waitLoops_, &loop);
    // The application is quitting: no loop runs any more.
    if (exitCode < 0) return WaitResult::Cancelled;
  }
}

void QtNetworkPort::Wake() {
  for (QEventLoop* loop : waitLoops_) loop->quit();
}

void QtNetworkPort::Close() {
  opened_ = false;
  connecting_ = false;
  if (Connected()) {
    socket_.flush();
    DrainInput();
  }
  socket_.abort();
  lost_ = false;
  if (!waitLoops_.empty()) {
    cancelled_ = true;
    Wake();
  }
}

void QtNetworkPort::DrainInput() {
#ifdef __linux__
  const int fd = static_cast<int>(socket_.socketDescriptor());
  std::array<char, 4096> sink;
  while (::recv(fd, sink.data(), sink.size(), MSG_DONTWAIT) > 0) {
  }
#endif
}

bool QtNetworkPort::Connected() const {
  return !lost_ && socket_.state() == QAbstractSocket::ConnectedState;
}

bool QtNetworkPort::Send(std::span<const std::uint8_t> bytes) {
  if (!Connected()) return false;
  if (socket_.bytesToWrite() + static_cast<std::int64_t>(bytes.size()) > kMaxPendingOutput) {
    Break();
    return false;
  }
  return socket_.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

void QtNetworkPort::Break() {
  SetError(PortError::ServerNotReading);
  lost_ = true;
  // What waits to be sent goes with the connection: none of it would ever
  // be read. The socket's own notice of the end is not needed.
  {
    const QSignalBlocker quiet(&socket_);
    socket_.abort();
  }
  Wake();
  if (!opened_) return;
  // Told from the event loop: the break may come from inside the port's own
  // reading or writing, which its owner must not reenter.
  QMetaObject::invokeMethod(
      &socket_,
      [this] {
        OnConnectionLost();
        if (failureNotifier_) failureNotifier_();
      },
      Qt::QueuedConnection);
}

bool QtNetworkPort::Probe() { return opened_ && Connected(); }

std::optional<std::size_t> QtNetworkPort::PendingOutput() {
  if (!opened_) return std::size_t{0};
  if (!Connected()) return std::nullopt;
  return static_cast<std::size_t>(socket_.bytesToWrite());
}

void QtNetworkPort::SetInputNotifier(std::function<void()> notifier) {
  inputNotifier_ = std::move(notifier);
}

void QtNetworkPort::SetOutputNotifier(std::function<void()> notifier) {
  outputNotifier_ = std::move(notifier);
}

void QtNetworkPort::SetFailureNotifier(std::function<void()> notifier) {
  failureNotifier_ = std::move(notifier);
}

void QtNetworkPort::NotifyInput() {
  if (inputNotifier_) inputNotifier_();
}

}  // namespace serial
