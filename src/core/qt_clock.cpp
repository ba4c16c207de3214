#include "core/qt_clock.h"

#include <QDateTime>

SystemClock::SystemClock() { steady_.start(); }

LocalTime SystemClock::Now() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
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
