// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the network ports (raw TCP and RFC 2217) share: the TCP connection to
// the port server, connecting within a bound while the event loop turns, the
// causes of a failure, whether the server is still there, bounded waits for
// its answers, and the output side of the port.
#include <QEventLoop>
#include <QTcpSocket>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "serial/port.h"
#include "serial/port_name.h"
#include "serial/qt_serial_port.h"

namespace serial {

// How long a network port waits for the server; the window keeps drawing
// meanwhile, and its connect button is disabled until the open ends.
struct NetworkTimeouts {
  std::chrono::milliseconds connect{5000};
  // For the server's answer to a negotiation or a request of the line.
  std::chrono::milliseconds answer{5000};
};

class QtNetworkPort : public SerialPort {
 public:
  // Input read ahead of the link at most, as for a serial port: beyond it
  // the bytes wait in the system's socket buffer and the server is held back
  // by TCP itself.
  static constexpr std::int64_t kReadAheadBytes = QtSerialPort::kReadAheadBytes;
  // Output handed over and not yet taken by the network at most: a server
  // that stops reading must not fill the memory.
  static constexpr std::int64_t kMaxPendingOutput = 1024 * 1024;

  // Ends a wait in progress, so an open that is waiting when its port goes
  // away returns without touching it.
  ~QtNetworkPort() override;
  QtNetworkPort(const QtNetworkPort&) = delete;
  QtNetworkPort& operator=(const QtNetworkPort&) = delete;

  // Fails once the server has closed the connection or it broke.
  bool Probe() override;
  std::optional<std::size_t> PendingOutput() override;
  void Close() override;
  bool IsOpen() const override { return opened_; }
  PortError Error() const override { return error_; }
  std::string ErrorText() const override { return errorText_; }
  void SetInputNotifier(std::function<void()> notifier) override;
  void SetOutputNotifier(std::function<void()> notifier) override;

 protected:
  enum class WaitResult { Done, TimedOut, Lost, Destroyed };

  explicit QtNetworkPort(NetworkTimeouts timeouts);

  // Closes what is open, then connects to the server the name gives,
  // waiting at most the connect time-out: Done once connected, else with
  // Error set. After Destroyed the caller must return at once (WaitUntil).
  WaitResult Connect(const std::string& name);
  // Runs the event loop (without user input) until `done` holds, the answer
  // time-out passes, or the connection is lost; `done` is asked again on
  // every Wake. After Destroyed the caller must return at once: its port
  // is gone.
  WaitResult WaitUntil(const std::function<bool()>& done);
  // Asks a waiting WaitUntil's condition again.
  void Wake();
  // Marks the port open (from a successful open to the next Close).
  void SetOpened() { opened_ = true; }

  // True while the connection stands: connected, and neither closed by the
  // server nor broken.
  bool Connected() const;
  // Whether a write may hand over more bytes now.
  bool TakesWrite() const;
  QTcpSocket& Socket() { return socket_; }
  void SetError(PortError error, std::string text = {});
  void NotifyInput();

  // Called when the socket has input.
  virtual void OnReadyRead() = 0;
  // Called when the server has gone (the port stays open until closed).
  virtual void OnConnectionLost() {}

 private:
  WaitResult WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);
  void ConfigureConnectedSocket();

  const NetworkTimeouts timeouts_;
  bool opened_ = false;
  bool lost_ = false;
  PortError error_ = PortError::None;
  std::string errorText_;
  std::function<void()> inputNotifier_;
  std::function<void()> outputNotifier_;
  // The loops of the waits in progress, innermost last.
  std::vector<QEventLoop*> waitLoops_;
  // Read by a wait after its loop returns: false once this object is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QTcpSocket socket_;
};

}  // namespace serial
