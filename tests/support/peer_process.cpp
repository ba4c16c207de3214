// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/peer_process.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

// The states of /proc/net/tcp: 0A is a listening socket.
constexpr std::string_view kListenState = "0A";

// QProcess takes its arguments as a QStringList, so each UTF-8 string is converted separately and
// needs no shell quoting.
QStringList ToQt(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

// Scans one kernel socket table for a row whose local port and state both match. A table that
// cannot be opened yields no rows and so gives false.
bool ListedAsListening(const char* table, std::uint16_t port) {
  std::ifstream file(table);
  std::string line;
  std::getline(file, line);  // the heading
  char portHex[8];
  // The table writes ports as four upper-case hex digits, so 8080 is looked up as "1F90" and 80 as
  // "0050".
  std::snprintf(portHex, sizeof portHex, "%04X", port);
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    const std::size_t colon = local.rfind(':');
    if (colon != std::string::npos && local.substr(colon + 1) == portHex &&
        state == kListenState) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint16_t FreeLocalPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("FreeLocalPort: " + probe.errorString().toStdString());
  }
  // Read while the probe still listens; its destructor then frees the port for the server.
  return probe.serverPort();
}

bool IsListening(std::uint16_t port) {
  // A socket bound to the IPv6 wildcard can accept IPv4 connections too, yet is listed only in the
  // tcp6 table.
  return ListedAsListening("/proc/net/tcp", port) || ListedAsListening("/proc/net/tcp6", port);
}

// Both members sit behind pointers because QProcess and its folder must stay put while a
// PeerProcess is moved, as when a Start function's result is stored.
PeerProcess::PeerProcess(const std::string& program, const std::vector<std::string>& arguments)
    : workDir_(std::make_unique<QTemporaryDir>()), process_(std::make_unique<QProcess>()) {
  process_->setWorkingDirectory(workDir_->path());
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->start(QString::fromStdString(program), ToQt(arguments));
  if (!process_->waitForStarted(10000)) {
    throw std::runtime_error("PeerProcess: cannot start " + program + ": " +
                             process_->errorString().toStdString());
  }
}

PeerProcess::~PeerProcess() {
  // A moved-from object holds no process and has nothing to stop.
  if (process_) Stop();
}

void PeerProcess::Stop() {
  // Makes a second call harmless, such as the destructor's after an explicit Stop().
  if (process_->state() == QProcess::NotRunning) return;
  process_->terminate();
  if (!process_->waitForFinished(3000)) {
    // Reached when the process has not ended within 3 seconds of the polite request; unlike that
    // request, a kill cannot be ignored.
    process_->kill();
    process_->waitForFinished(3000);
  }
}

bool PeerProcess::Running() const { return process_->state() == QProcess::Running; }

std::string PeerProcess::WorkDir() const { return workDir_->path().toStdString(); }

bool PeerProcess::WaitListening(std::uint16_t port, std::chrono::milliseconds within) {
  // The wait also ends when the process exits, so a server that fails at start does not use up the
  // deadline. The final Running() turns that case into false.
  return WaitFor([&] { return !Running() || IsListening(port); }, EventLoop::Turns, within) &&
         Running();
}

void PeerProcess::WriteLine(std::string_view line) {
  process_->write(std::string(line).append("\n").c_str());
  // Pushes the line into the pipe now, without relying on the caller to turn the event loop.
  process_->waitForBytesWritten(3000);
}

// Output arrives in chunks that may end mid-line, so the unfinished tail is kept for the next
// call. After "ab\ncd", lines_ gains "ab" and partialLine_ holds "cd"; a following "e\n" completes
// "cde".
void PeerProcess::CollectOutput() {
  partialLine_ += process_->readAllStandardOutput().toStdString();
  for (std::size_t end = partialLine_.find('\n'); end != std::string::npos;
       end = partialLine_.find('\n')) {
    lines_.push_back(partialLine_.substr(0, end));
    partialLine_.erase(0, end + 1);
  }
}

// The reference is to the live list, which later calls extend. Its size taken before a command is
// a suitable `from` for WaitForLine, which then skips older identical lines.
const std::vector<std::string>& PeerProcess::OutputLines() {
  CollectOutput();
  return lines_;
}

bool PeerProcess::WaitForLine(const std::string& line, std::size_t from,
                              std::chrono::milliseconds within) {
  return WaitFor(
      [&] {
        // Fetched anew on each check, since this call is what moves new output into the list.
        const std::vector<std::string>& lines = OutputLines();
        for (std::size_t i = from; i < lines.size(); ++i) {
          if (lines[i] == line) return true;
        }
        return false;
      },
      EventLoop::Turns, within);
}

std::string PeerProcess::Transcript() {
  std::string text;
  // OutputLines() collects first, so partialLine_ is current when it is appended below.
  for (const std::string& line : OutputLines()) text += line + "\n";
  return text + partialLine_;
}

PeerProcess StartSer2NetRaw(const std::string& devicePath, std::uint16_t port) {
  // '#' stands for a line break in a configuration given with -Y.
  const std::string configuration =
      "connection: &device#"
      "  accepter: tcp,127.0.0.1," + std::to_string(port) + "#"
      "  connector: serialdev," + devicePath + ",9600n81,local#"
      "  options:#"
      "    kickolduser: true";
  // In the foreground (-n), without UUCP lock files (-u), its process-id
  // file in its own folder (the working one) rather than in /run.
  return PeerProcess(SERIVAL_SER2NET, {"-n", "-u", "-P", "ser2net.pid", "-Y", configuration});
}

// Differs from StartSer2NetRaw in the accepter alone; 9600n81 is just the setting the line starts
// with. With kickolduser a new connection displaces the old one.
PeerProcess StartSer2NetTelnet(const std::string& devicePath, std::uint16_t port) {
  const std::string configuration =
      "connection: &device#"
      "  accepter: telnet(rfc2217),tcp,127.0.0.1," +
      std::to_string(port) +
      "#"
      "  connector: serialdev," +
      devicePath +
      ",9600n81,local#"
      "  options:#"
      "    kickolduser: true";
  return PeerProcess(SERIVAL_SER2NET, {"-n", "-u", "-P", "ser2net.pid", "-Y", configuration});
}

PeerProcess StartRfc2217DeviceServer(std::uint16_t port, const std::string& devicePath) {
  return PeerProcess(SERIVAL_PYTHON3, {"-B", SERIVAL_TEST_SUPPORT_DIR "/rfc2217_loopback_server.py",
                                       std::to_string(port), "--device", devicePath});
}

PeerProcess StartRfc2217HostileServer(std::uint16_t port, const std::string& mode,
                                      int answerDelayMs) {
  return PeerProcess(SERIVAL_PYTHON3, {"-B", SERIVAL_TEST_SUPPORT_DIR "/rfc2217_hostile_server.py",
                                       std::to_string(port), mode, std::to_string(answerDelayMs)});
}

// dir_ is declared before socat_, so the folder exists when the link paths are built and outlives
// the process on destruction.
SocatPtyPair::SocatPtyPair()
    : socat_(SERIVAL_SOCAT, {"pty,raw,echo=0,link=" + dir_.filePath("device").toStdString(),
                             "pty,raw,echo=0,link=" + dir_.filePath("peer").toStdString()}) {
  const bool linked = WaitFor(
      [&] {
        return !socat_.Running() || (QFileInfo::exists(dir_.filePath("device")) &&
                                     QFileInfo::exists(dir_.filePath("peer")));
      },
      EventLoop::Turns, std::chrono::seconds(10));
  // The wait is also satisfied by socat exiting, hence the second check.
  if (!linked || !socat_.Running()) throw std::runtime_error("SocatPtyPair: socat made no pair");
}

std::string SocatPtyPair::DevicePath() const { return dir_.filePath("device").toStdString(); }
std::string SocatPtyPair::PeerPath() const { return dir_.filePath("peer").toStdString(); }

FullListener::FullListener(std::uint16_t port) : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // A port a server used a moment ago may still hold its last connections.
  const int reuse = 1;
  if (::setsockopt(listener_.Get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
      ::bind(listener_.Get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_.Get(), 0) != 0 ||
      ::getsockname(listener_.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("FullListener: cannot listen");
  }
  // getsockname has replaced a requested port 0 with the real one, which the fillers below connect
  // to as well.
  port_ = ntohs(address.sin_port);
  // With a backlog of 0 one connection fills the queue; a few more make sure.
  for (int i = 0; i < 3; ++i) {
    // Non-blocking, because a connect to a full queue would otherwise hang here. Results are
    // ignored, and fillers_ keeps the sockets open so the queue stays full.
    UniqueFd& filler = fillers_.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    (void)::connect(filler.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
}

PeerProcess StartRfc2217LoopbackServer(std::uint16_t port,
                                       const std::vector<std::uint32_t>& refusedBaudRates) {
  // -B: no compiled modules left in the checkout.
  std::vector<std::string> arguments = {"-B", SERIVAL_TEST_SUPPORT_DIR "/rfc2217_loopback_server.py",
                                        std::to_string(port)};
  // Rates follow the port as plain arguments; an empty list adds none.
  for (const std::uint32_t rate : refusedBaudRates) arguments.push_back(std::to_string(rate));
  return PeerProcess(SERIVAL_PYTHON3, arguments);
}

ScriptedServer::ScriptedServer(std::vector<std::uint8_t> greeting, Then then,
                               std::uint16_t port) {
  if (!server_.listen(QHostAddress::LocalHost, port)) {
    throw std::runtime_error("ScriptedServer: " + server_.errorString().toStdString());
  }
  // The handler runs after the constructor has returned, so greeting and then are captured by
  // value. It needs a turning event loop.
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, greeting, then] {
    // Drains the queue, as several clients may be waiting by the time the handler runs.
    while (QTcpSocket* client = server_.nextPendingConnection()) {
      client->write(reinterpret_cast<const char*>(greeting.data()),
                    static_cast<qint64>(greeting.size()));
      // Closes only after the buffered greeting has been sent.
      if (then == Then::HangUp) client->disconnectFromHost();
    }
  });
}
