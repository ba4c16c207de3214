// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/qt_modem_line_watch.h"

#ifndef _WIN32

#include <QCoreApplication>
#include <pthread.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <csignal>

namespace serial {

namespace {

constexpr int kModemLines = TIOCM_CTS | TIOCM_DSR | TIOCM_CD | TIOCM_RNG;

// A thread asleep in the driver wakes only for a line change or a signal;
// closing the device does not wake it. The watch sends this real-time signal,
// which nothing else in the program uses, to its own worker only, and its
// handler is installed without SA_RESTART, so the driver's wait returns
// EINTR instead of starting again.
int WakeSignal() { return SIGRTMIN + 7; }

void InstallWakeHandler() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(WakeSignal(), &action, nullptr);
  });
}

// The device has gone: nothing will change any more, and its lines read as
// unknown.
bool DeviceGone(int error) { return error == EIO || error == ENODEV || error == ENXIO; }

}  // namespace

ModemLineCalls SystemModemLineCalls() {
  return ModemLineCalls{
      .get = [](int fd, int* bits) { return ::ioctl(fd, TIOCMGET, bits); },
      .wait = [](int fd, int mask) { return ::ioctl(fd, TIOCMIWAIT, mask); },
  };
}

ModemLineWatch::ModemLineWatch(ModemLineCalls calls) : calls_(std::move(calls)) {}

ModemLineWatch::~ModemLineWatch() { Stop(); }

bool ModemLineWatch::Start(int fd, std::function<void()> changed) {
  Stop();
  int bits = 0;
  if (calls_.get(fd, &bits) != 0) return false;
  InstallWakeHandler();
  changed_ = std::move(changed);
  {
    const std::lock_guard lock(mutex_);
    stop_ = false;
    finished_ = false;
  }
  // The lines as they are now are the ones the owner reads at the start.
  worker_ = std::thread([this, fd, bits] { Run(fd, bits); });
  return true;
}

void ModemLineWatch::Stop() {
  if (!worker_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    stop_ = true;
    wake_.notify_all();
    // A signal sent just before the worker enters the driver's wait is lost,
    // so it is sent again until the worker has ended.
    while (!finished_) {
      pthread_kill(worker_.native_handle(), WakeSignal());
      wake_.wait_for(lock, std::chrono::milliseconds(2));
    }
  }
  worker_.join();
  // Changes still queued are of no interest once the watch has ended.
  QCoreApplication::removePostedEvents(&receiver_, QEvent::MetaCall);
  posted_ = false;
}

bool ModemLineWatch::StopAsked() {
  const std::lock_guard lock(mutex_);
  return stop_;
}

void ModemLineWatch::Run(int fd, int last) {
  bool driverWaits = true;
  while (!StopAsked()) {
    if (driverWaits) {
      if (calls_.wait(fd, kModemLines) == 0) {
        Post();
        continue;
      }
      const int error = errno;
      if (error == EINTR) continue;
      if (DeviceGone(error)) {
        Post();
        break;
      }
      // The driver cannot wait for a change (not every USB adapter's can).
      driverWaits = false;
    }
    {
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, kPollInterval, [this] { return stop_; })) break;
    }
    int bits = 0;
    if (calls_.get(fd, &bits) != 0) {
      Post();
      break;
    }
    if ((bits & kModemLines) != (last & kModemLines)) Post();
    last = bits;
  }
  const std::lock_guard lock(mutex_);
  finished_ = true;
  wake_.notify_all();
}

void ModemLineWatch::Post() {
  // One delivery at a time: the receiver reads the lines as they are then.
  if (posted_.exchange(true)) return;
  QMetaObject::invokeMethod(
      &receiver_,
      [this] {
        posted_ = false;
        if (changed_) changed_();
      },
      Qt::QueuedConnection);
}

}  // namespace serial

#endif  // _WIN32
