#include "core/qt_clock.h"

#include <QDateTime>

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
