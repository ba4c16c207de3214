// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/termios_requests.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

namespace {

// Built on first use, so the lock exists even if tcsetattr is called while other static objects
// are still being initialised.
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

// Keyed by device number, so different paths to one device share a list. Callers hold Guard()
// while they use the map.
std::map<dev_t, std::vector<termios>>& Requests() {
  static std::map<dev_t, std::vector<termios>> requests;
  return requests;
}

// Atomic because tcsetattr reads both on whatever thread calls it, outside the lock.
std::atomic<bool> keepParity{false};
std::atomic<tcflag_t> refusedCflag{0};

// The slave sides of Linux's pseudo-terminals have these major numbers.
bool IsPseudoTerminal(const struct stat& device) {
  return S_ISCHR(device.st_mode) && major(device.st_rdev) >= 136 && major(device.st_rdev) <= 143;
}

constexpr tcflag_t kDroppedByPseudoTerminals = PARENB | CSIZE;

}  // namespace

PseudoTerminalsKeepParity::PseudoTerminalsKeepParity() { keepParity = true; }
PseudoTerminalsKeepParity::~PseudoTerminalsKeepParity() { keepParity = false; }

TerminalsRefuse::TerminalsRefuse(tcflag_t cflagBits) { refusedCflag = cflagBits; }
TerminalsRefuse::~TerminalsRefuse() { refusedCflag = 0; }

// Takes the place of the C library's tcsetattr for the whole test process,
// the Qt libraries included, and passes every call on to it.
extern "C" int tcsetattr(int fd, int actions, const termios* settings) {
  using Real = int (*)(int, int, const termios*);
  // RTLD_NEXT finds the definition after this one in the search order; calling tcsetattr by name
  // here would recurse without end.
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
  struct stat device {};
  const bool known = settings != nullptr && fstat(fd, &device) == 0 && S_ISCHR(device.st_mode);
  if (known) {
    const std::lock_guard lock(Guard());
    // Recorded before the refusal below and the real call, so requests that fail are listed too.
    Requests()[device.st_rdev].push_back(*settings);
  }
  if (known && IsPseudoTerminal(device) && (settings->c_cflag & refusedCflag) != 0) {
    errno = EINVAL;
    return -1;
  }
  const int result = real(fd, actions, settings);
  if (result != 0 && errno == EINVAL && keepParity && known && IsPseudoTerminal(device)) {
    termios now{};
    // Both sides are compared without parity and size bits: a request for CREAD | CS7 | PARENB
    // matches a device left at CREAD | CS8. A difference in another bit, such as CSTOPB, lets the
    // failure through.
    if (tcgetattr(fd, &now) == 0 && (now.c_cflag & ~kDroppedByPseudoTerminals) ==
                                        (settings->c_cflag & ~kDroppedByPseudoTerminals)) {
      errno = 0;
      return 0;
    }
  }
  return result;
}

std::vector<termios> TermiosRequests(const std::string& path) {
  struct stat device {};
  if (stat(path.c_str(), &device) != 0) return {};
  const std::lock_guard lock(Guard());
  const auto found = Requests().find(device.st_rdev);
  // The copy is made while the lock is held, so later requests don't change what the caller got.
  return found == Requests().end() ? std::vector<termios>{} : found->second;
}

void ForgetTermiosRequests() {
  const std::lock_guard lock(Guard());
  Requests().clear();
}

std::optional<termios> LastParityRequest(const std::string& path) {
  const std::vector<termios> requests = TermiosRequests(path);
  // Walks back from the newest request, so the first match is the latest one.
  for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
    if ((request->c_cflag & PARENB) != 0) return *request;
  }
  return std::nullopt;
}
