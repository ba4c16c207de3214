#pragma once
// The TCP connection under the network ports (raw and RFC 2217): connecting
// within a bound while the event loop turns, the causes of a failure,
// whether the server is still there, and bounded waits for its answers.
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

class NetworkConnection {
 public:
  // Input read ahead of the link at most, as for a serial port: beyond it
  // the bytes wait in the system's socket buffer and the server is held back
  // by TCP itself.
  static constexpr std::int64_t kReadAheadBytes = QtSerialPort::kReadAheadBytes;
  // Output handed over and not yet taken by the network at most: a server
  // that stops reading must not fill the memory.
  static constexpr std::int64_t kMaxPendingOutput = 1024 * 1024;

  enum class WaitResult { Done, TimedOut, Lost, Destroyed };

  NetworkConnection();
  // Ends a wait in progress, so an open that is waiting when its port goes
  // away returns without touching it.
  ~NetworkConnection();
  NetworkConnection(const NetworkConnection&) = delete;
  NetworkConnection& operator=(const NetworkConnection&) = delete;

  // Connects to the address within the bound: Done once connected, else
  // with Error set (or Destroyed, see WaitUntil).
  WaitResult Connect(const NetworkAddress& address, std::chrono::milliseconds bound);
  // Runs the event loop (without user input) until `done` holds, the bound
  // passes, or the connection is lost. `done` is asked again on every Wake.
  // After Destroyed the caller must return at once: its port is gone.
  WaitResult WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);
  // Asks a waiting WaitUntil's condition again; the owner calls it once it
  // has taken in what the server sent.
  void Wake();
  void Close();

  // True while the connection stands: connected, and neither closed by the
  // server nor broken.
  bool Connected() const;
  // Whether Write may hand over more bytes now.
  bool TakesMoreOutput() const;
  QTcpSocket& Socket() { return socket_; }

  PortError Error() const { return error_; }
  std::string ErrorText() const { return errorText_; }
  void SetError(PortError error, std::string text = {});

 private:
  void ConfigureConnectedSocket();
  void NoteSocketError(QAbstractSocket::SocketError error);

  QTcpSocket socket_;
  bool lost_ = false;
  PortError error_ = PortError::None;
  std::string errorText_;
  // The loops of the waits in progress, innermost last.
  std::vector<QEventLoop*> waitLoops_;
  // Read by a wait after its loop returns: false once this object is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace serial
