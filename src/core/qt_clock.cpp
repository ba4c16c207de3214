#include "core/qt_clock.h"

#include <QDateTime>
#include <chrono>
#include <thread>

SystemClock::SystemClock() { steady_.start(); }

LocalTime SystemClock::Now() const { return ToLocalTime(QDateTime::currentDateTime()); }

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
  if (remainingNs > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remainingNs));
}
