// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/qt_interrupt_watch.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// The handler may only write to a pipe; the event loop reads the other end,
// one byte per signal, its number.
int wakeFds[2] = {-1, -1};

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void OnSignal(int signal) {
  // SIGPIPE comes inside a failing write whose errno is still to be read.
  const int savedErrno = errno;
  const auto byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(wakeFds[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
    default: return std::to_string(signal);
  }
}

InterruptWatch::InterruptWatch(QObject* parent) : QObject(parent) {
  if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    // The first signal decides; the run is ending anyway.
    char bytes[16];
    int first = 0;
    ssize_t got = 0;
    while ((got = ::read(wakeFds[0], bytes, sizeof bytes)) > 0) {
      if (first == 0) first = static_cast<unsigned char>(bytes[0]);
    }
    if (first != 0) emit interrupted(first);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kWatched) sigaction(signal, &action, nullptr);
}

InterruptWatch::~InterruptWatch() {
  for (const int signal : kWatched) std::signal(signal, SIG_DFL);
  delete notifier_;
  notifier_ = nullptr;
  for (int& fd : wakeFds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

#else

std::string SignalName(int signal) { return std::to_string(signal); }

// Elsewhere the system ends the program on Ctrl+C.
InterruptWatch::InterruptWatch(QObject* parent) : QObject(parent) {}
InterruptWatch::~InterruptWatch() = default;

#endif
