// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches the modem lines (CTS, DSR, DCD, RI) of an open serial device on
// Linux and tells the user-interface thread when they may have changed. A
// worker thread sleeps in the driver until a line changes (TIOCMIWAIT), so
// an idle line costs nothing; a driver that cannot wait that way is asked
// for the lines every kPollInterval instead. A device without modem lines (a
// pseudo-terminal) is not watched at all.
#ifndef _WIN32

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace serial {

// The driver calls the watch makes; tests give their own.
struct ModemLineCalls {
  // TIOCMGET: 0 and the lines' bits, or -1 with errno set.
  std::function<int(int fd, int* bits)> get;
  // TIOCMIWAIT: returns 0 once one of the lines in `mask` has changed, -1
  // with errno set otherwise (EINTR when the watch wakes it to stop).
  std::function<int(int fd, int mask)> wait;
};
ModemLineCalls SystemModemLineCalls();

class ModemLineWatch {
 public:
  // A change shows well within 100 ms.
  static constexpr std::chrono::milliseconds kPollInterval{50};

  explicit ModemLineWatch(ModemLineCalls calls = SystemModemLineCalls());
  ~ModemLineWatch();
  ModemLineWatch(const ModemLineWatch&) = delete;
  ModemLineWatch& operator=(const ModemLineWatch&) = delete;

  // Starts watching the device `fd` and returns true; `changed` then runs on
  // the thread that made the watch, with its event loop, whenever the lines may
  // have changed and once more when the device stops answering. False, with
  // nothing started, when the device has no modem lines.
  bool Start(int fd, std::function<void()> changed);
  // Ends the watch before the device is closed; harmless when none runs.
  void Stop();

 private:
  void Run(int fd, int last);
  void Post();
  bool StopAsked();

  const ModemLineCalls calls_;
  // Lives on the thread that made the watch; the changes are delivered through it, and
  // whatever is still queued goes with it.
  QObject receiver_;
  std::function<void()> changed_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;      // guarded by mutex_
  bool finished_ = false;  // guarded by mutex_
  std::atomic<bool> posted_{false};
};

}  // namespace serial

#endif  // _WIN32
