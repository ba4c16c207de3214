// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A server a test runs itself, as a child process on 127.0.0.1: started
// with its arguments, waited for until it listens (with a deadline), talked
// to through its standard input and output, and stopped when the test ends.
// Nothing but 127.0.0.1 and ports the system hands out is ever used.
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/unique_fd.h"

// A TCP port of 127.0.0.1 that nothing listens on now: the system picks it
// for a socket bound to port 0, which is closed again for the server to take.
std::uint16_t FreeLocalPort();

// Whether something listens on 127.0.0.1 (or on every address) at `port`.
bool IsListening(std::uint16_t port);

class PeerProcess {
 public:
  // Starts `program` in a fresh temporary folder (WorkDir). Its standard
  // error goes to the test's.
  PeerProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Stops it.
  ~PeerProcess();
  PeerProcess(PeerProcess&&) noexcept = default;
  PeerProcess& operator=(PeerProcess&&) noexcept = default;

  // Waits until something listens on `port`; false when the process has
  // ended or the deadline has passed first.
  bool WaitListening(std::uint16_t port,
                     std::chrono::milliseconds within = std::chrono::seconds(10));
  // Ends the process (asked politely, then killed) and waits for its end.
  void Stop();
  bool Running() const;

  std::string WorkDir() const;
  void WriteLine(std::string_view line);
  // Every line the process has written to its standard output so far.
  const std::vector<std::string>& OutputLines();
  // Waits until the process has written `line` (a whole line) after the
  // first `from` lines of its output.
  bool WaitForLine(const std::string& line, std::size_t from = 0,
                   std::chrono::milliseconds within = std::chrono::seconds(5));
  // Everything it has said, for a failure message.
  std::string Transcript();

 private:
  void CollectOutput();

  std::unique_ptr<QTemporaryDir> workDir_;
  std::unique_ptr<QProcess> process_;
  std::string partialLine_;
  std::vector<std::string> lines_;
};

// ser2net in raw mode in front of a device, on 127.0.0.1:port, in the
// foreground with its configuration on the command line.
PeerProcess StartSer2NetRaw(const std::string& devicePath, std::uint16_t port);

// ser2net with its telnet(rfc2217) accepter in front of a device, on
// 127.0.0.1:port: the line is set by the client.
PeerProcess StartSer2NetTelnet(const std::string& devicePath, std::uint16_t port);

// pyserial's RFC 2217 server around a loop-back port that tells what is set
// on it (support/rfc2217_loopback_server.py), on 127.0.0.1:port; it refuses
// the baud rates given.
PeerProcess StartRfc2217LoopbackServer(std::uint16_t port,
                                       const std::vector<std::uint32_t>& refusedBaudRates = {});

// pyserial's RFC 2217 server in front of a serial device (the same script,
// serving `devicePath` instead of its loop-back port).
PeerProcess StartRfc2217DeviceServer(std::uint16_t port, const std::string& devicePath);

// A misbehaving RFC 2217 server (support/rfc2217_hostile_server.py) on
// 127.0.0.1:port: "quiet-lines" answers the line's settings after
// `answerDelayMs` and never DTR, RTS or break; "flood" asks for an unknown
// option again and again without reading; "talking" sends 60,000 bytes of a
// device's numbered lines ("00000\n", "00001\n", ...) before its agreement
// and before each batch of answers.
PeerProcess StartRfc2217HostileServer(std::uint16_t port, const std::string& mode,
                                      int answerDelayMs = 0);

// Two pseudo-terminals joined by socat, linked in a temporary folder: a
// device for a server to open (DevicePath) and its other end (PeerPath),
// where the test reads what the server writes and writes what the device
// sends. A pseudo-terminal keeps the speed it is given, so the test sees
// the baud rate set on the device.
class SocatPtyPair {
 public:
  SocatPtyPair();
  std::string DevicePath() const;
  std::string PeerPath() const;

 private:
  QTemporaryDir dir_;
  PeerProcess socat_;
};

// A listening socket whose queue of connections is full: a further connect
// is never answered, as with a host that is not there. `port` 0 lets the
// system pick one.
class FullListener {
 public:
  explicit FullListener(std::uint16_t port = 0);
  std::uint16_t Port() const { return port_; }

 private:
  UniqueFd listener_;
  std::vector<UniqueFd> fillers_;
  std::uint16_t port_ = 0;
};

// A server in the test's own process on 127.0.0.1 (a port the system hands
// out) that accepts, says what it is given to say, and then nothing more,
// or hangs up: a server that does not speak the protocol, or refuses it.
class ScriptedServer {
 public:
  enum class Then { StaySilent, HangUp };

  // `port` 0 lets the system pick one.
  explicit ScriptedServer(std::vector<std::uint8_t> greeting = {},
                          Then then = Then::StaySilent, std::uint16_t port = 0);
  std::uint16_t Port() const { return server_.serverPort(); }

 private:
  QTcpServer server_;  // owns the accepted connections
};
