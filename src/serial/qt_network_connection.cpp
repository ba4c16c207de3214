#include "serial/qt_network_connection.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>
#include <algorithm>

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

NetworkConnection::NetworkConnection() {
  socket_.setReadBufferSize(kReadAheadBytes);
  QObject::connect(&socket_, &QAbstractSocket::connected, &socket_, [this] { Wake(); });
  QObject::connect(&socket_, &QAbstractSocket::disconnected, &socket_, [this] {
    lost_ = true;
    Wake();
  });
  QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &socket_,
                   [this](QAbstractSocket::SocketError error) {
                     NoteSocketError(error);
                     Wake();
                   });
}

NetworkConnection::~NetworkConnection() {
  *alive_ = false;
  for (QEventLoop* loop : waitLoops_) loop->quit();
  // Closing the socket must reach none of the handlers of this object or
  // its port, which are being taken down.
  QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
  socket_.abort();
}

void NetworkConnection::SetError(PortError error, std::string text) {
  error_ = error;
  errorText_ = std::move(text);
}

void NetworkConnection::NoteSocketError(QAbstractSocket::SocketError error) {
  // A time-out of one of Qt's own waits says nothing about the connection.
  if (error != QAbstractSocket::SocketTimeoutError) lost_ = true;
}

NetworkConnection::WaitResult NetworkConnection::Connect(const NetworkAddress& address,
                                                         std::chrono::milliseconds bound) {
  Close();
  SetError(PortError::None);
  const QString host = QString::fromStdString(address.host);
  // A host in brackets must be an IPv6 address; anything else there would
  // be looked up as a name.
  if (address.host.find(':') != std::string::npos && QHostAddress(host).isNull()) {
    SetError(PortError::BadNetworkName);
    return WaitResult::Lost;
  }
  lost_ = false;
  socket_.connectToHost(host, address.port);
  const WaitResult result = WaitUntil(
      [this] { return socket_.state() == QAbstractSocket::ConnectedState; }, bound);
  switch (result) {
    case WaitResult::Destroyed:
      return result;
    case WaitResult::Done:
      ConfigureConnectedSocket();
      return result;
    case WaitResult::TimedOut:
      SetError(PortError::TimedOut);
      break;
    case WaitResult::Lost:
      SetError(ToPortError(socket_.error()), socket_.errorString().toStdString());
      break;
  }
  Close();
  return result;
}

void NetworkConnection::ConfigureConnectedSocket() {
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

NetworkConnection::WaitResult NetworkConnection::WaitUntil(const std::function<bool()>& done,
                                                           std::chrono::milliseconds bound) {
  using SteadyClock = std::chrono::steady_clock;
  const auto deadline = SteadyClock::now() + bound;
  const std::shared_ptr<bool> alive = alive_;
  while (true) {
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
    // The window keeps drawing and its timers keep ticking; clicks and keys
    // wait until the answer is in.
    const int exitCode = loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!*alive) return WaitResult::Destroyed;
    std::erase(waitLoops_, &loop);
    // The application is quitting: no loop runs any more.
    if (exitCode < 0) return WaitResult::TimedOut;
  }
}

void NetworkConnection::Wake() {
  for (QEventLoop* loop : waitLoops_) loop->quit();
}

void NetworkConnection::Close() {
  socket_.abort();
  lost_ = false;
}

bool NetworkConnection::Connected() const {
  return !lost_ && socket_.state() == QAbstractSocket::ConnectedState;
}

bool NetworkConnection::TakesMoreOutput() const {
  return socket_.bytesToWrite() < kMaxPendingOutput;
}

}  // namespace serial
