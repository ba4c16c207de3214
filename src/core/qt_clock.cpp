// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/qt_clock.h"

#include <QDateTime>
#include <chrono>
#include <thread>

// Gives the local wall-clock time and a monotonic count that starts when the object is made. Now()
// applies a cached UTC offset and leaves the split into fields to ToLocalTime; the reading and
// sleeping methods share one timer, so a deadline must come from the same object's SteadyMs().
SystemClock::SystemClock() { steady_.start(); }

LocalTime SystemClock::Now() const {
  const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
  // Rounds down before 1970 too: -1 ms gives second -1, where plain division would give 0.
  const qint64 second = utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000;
  if (second != offsetSecond_) {
    offsetSeconds_ = QDateTime::fromSecsSinceEpoch(second, Qt::LocalTime).offsetFromUtc();
    offsetSecond_ = second;
  }
  return ToLocalTime(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, offsetSeconds_));
}

LocalTime ToLocalTime(const QDateTime& dateTime) {
  const QDate date = dateTime.date();
  const QTime time = dateTime.time();
  return LocalTime{.year = date.year(),
                   .month = date.month(),
                   .day = date.day(),
                   .hour = time.hour(),
                   .minute = time.minute(),
                   .second = time.second(),
                   .millisecond = time.msec(),
                   .dayOfWeek = date.dayOfWeek()};
}

std::int64_t SystemClock::SteadyMs() const { return steady_.elapsed(); }

void SystemClock::SleepUntilSteadyMs(std::int64_t ms) {
  // SteadyMs() counts whole milliseconds of the same timer, so its reading
  // becomes `ms` exactly when this many nanoseconds have passed.
  const std::int64_t remainingNs = ms * 1'000'000 - steady_.nsecsElapsed();
  // A moment already reached returns at once.
  if (remainingNs > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remainingNs));
}
