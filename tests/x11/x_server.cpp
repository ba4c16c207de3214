// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kStartTimeoutMs = 10000;

}  // namespace

XvfbServer::XvfbServer() {
  // Xvfb writes the display number it took to -displayfd once it takes
  // clients.
  std::array<int, 2> pipeFds{};
  // The pipe must exist before the fork so that the child inherits its write end.
  if (::pipe(pipeFds.data()) != 0) {
    failure_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
             "1280x1024x24", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  if (pid_ < 0) {
    failure_ = std::string("fork: ") + std::strerror(errno);
    ::close(pipeFds[0]);
    return;
  }
  std::string number;
  pollfd readable{.fd = pipeFds[0], .events = POLLIN, .revents = 0};
  // The timeout applies to each wait for a byte, not to the whole number.
  while (::poll(&readable, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    // If the child exits early, its write end closes and the read returns 0, which ends the loop
    // without waiting for the timeout. "99\n" gives ":99".
    if (::read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(pipeFds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start (is the package xvfb installed?)";
    return;
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  // After a failed pipe or fork `pid_` is -1, and `kill(-1, ...)` would signal every process the
  // user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}
