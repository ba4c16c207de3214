// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the network ports (raw TCP and RFC 2217) share: the TCP connection to
// the port server, connecting within one bound while the window answers, the
// causes of a failure, whether the server is still there, bounded waits for
// its answers, and the output side of the port with its bound.
#include <QEventLoop>
#include <QTcpSocket>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "serial/port.h"
#include "serial/port_name.h"
#include "serial/qt_serial_port.h"

namespace serial {

// How long a network port waits for the server.
struct NetworkTimeouts {
  // The whole connect: the TCP connection, the negotiation and the first
  // settings of the line together. The window answers meanwhile, and a
  // Close (the user's Disconnect, the window closing) calls it off at once.
  std::chrono::milliseconds connect{5000};
  // For the server's answer to a request of the line once connected; the
  // window keeps drawing, and clicks and keys wait until it is in.
  std::chrono::milliseconds answer{5000};
};

class QtNetworkPort : public SerialPort {
 public:
  // Input read ahead of the link at most, as for a serial port: beyond it
  // the bytes wait in the system's socket buffer and the server is held back
  // by TCP itself.
  static constexpr std::int64_t kReadAheadBytes = QtSerialPort::kReadAheadBytes;
  // Output handed over and not yet taken by the network at most, the
  // terminal's own Telnet answers included: a server that stops reading
  // must not fill the memory. Past it the connection is closed as broken
  // (ServerNotReading).
  static constexpr std::int64_t kMaxPendingOutput = 1024 * 1024;

  // Ends a wait in progress, so an open that is waiting when its port goes
  // away returns without touching it.
  ~QtNetworkPort() override;
  QtNetworkPort(const QtNetworkPort&) = delete;
  QtNetworkPort& operator=(const QtNetworkPort&) = delete;

  // Fails once the server has closed the connection or it broke.
  bool Probe() override;
  std::optional<std::size_t> PendingOutput() override;
  // Output handed to the network is on its way and cannot be called back.
  void PurgeOutput() override {}
  // Sends what was handed over as far as the system takes it at once (a
  // break's end, for one), then drops the connection; a connect in progress
  // is called off (Cancelled).
  void Close() override;
  bool IsOpen() const override { return opened_; }
  PortError Error() const override { return error_; }
  std::string ErrorText() const override { return errorText_; }
  void SetInputNotifier(std::function<void()> notifier) override;
  void SetOutputNotifier(std::function<void()> notifier) override;
  void SetFailureNotifier(std::function<void()> notifier) override;

 protected:
  enum class WaitResult { Done, TimedOut, Lost, Cancelled, Destroyed };

  explicit QtNetworkPort(NetworkTimeouts timeouts);

  // Closes what is open, then connects to the server the name gives: Done
  // once connected, else with Error set. It starts the connect, whose waits
  // share the connect time-out until EndConnect. After Destroyed the caller
  // must return at once (WaitUntil).
  WaitResult Connect(const std::string& name);
  // The connect is over (the first settings of the line were given): later
  // waits have the answer time-out each, and hold the user's input back.
  void EndConnect() { connecting_ = false; }
  // Runs the event loop until `done` holds, the bound passes (what is left
  // of the connect's, else the answer time-out), the connection is lost, or
  // a Close calls the wait off; `done` is asked again on every Wake. After
  // Destroyed the caller must return at once: its port is gone.
  WaitResult WaitUntil(const std::function<bool()>& done);
  // Asks a waiting WaitUntil's condition again.
  void Wake();
  // Marks the port open (from a successful open to the next Close).
  void SetOpened() { opened_ = true; }

  // True while the connection stands: connected, and neither closed by the
  // server nor broken.
  bool Connected() const;
  // Hands bytes to the socket within the bound of unsent output; past it
  // the connection is closed as broken and false returned.
  bool Send(std::span<const std::uint8_t> bytes);
  QTcpSocket& Socket() { return socket_; }
  void SetError(PortError error, std::string text = {});
  void NotifyInput();

  // Called when the socket has input.
  virtual void OnReadyRead() = 0;
  // Called when the server has gone (the port stays open until closed).
  virtual void OnConnectionLost() {}

 private:
  using SteadyClock = std::chrono::steady_clock;

  WaitResult WaitUntil(const std::function<bool()>& done, SteadyClock::time_point deadline);
  void ConfigureConnectedSocket();
  // Gives the connection up: a server that stopped reading.
  void Break();
  // Reads and drops what the system holds of the server's bytes, so that
  // closing the socket ends the connection in order, after what was sent,
  // rather than with a reset that may discard it.
  void DrainInput();

  const NetworkTimeouts timeouts_;
  bool opened_ = false;
  bool lost_ = false;
  bool connecting_ = false;
  SteadyClock::time_point connectDeadline_;
  // A Close has called off the waits in progress.
  bool cancelled_ = false;
  PortError error_ = PortError::None;
  std::string errorText_;
  std::function<void()> inputNotifier_;
  std::function<void()> outputNotifier_;
  std::function<void()> failureNotifier_;
  // The loops of the waits in progress, innermost last.
  std::vector<QEventLoop*> waitLoops_;
  // Read by a wait after its loop returns: false once this object is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QTcpSocket socket_;
};

}  // namespace serial
