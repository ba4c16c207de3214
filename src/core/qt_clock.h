#pragma once
// The real clock: the system's local time and a monotonic timer.
#include <QElapsedTimer>

#include "core/clock.h"

class QDateTime;

// The local time of a Qt date and time, as the clock seam gives it.
LocalTime ToLocalTime(const QDateTime& dateTime);

class SystemClock final : public Clock {
 public:
  SystemClock();
  LocalTime Now() const override;
  std::int64_t SteadyMs() const override;
  void SleepUntilSteadyMs(std::int64_t ms) override;

 private:
  QElapsedTimer steady_;
};
