// SPDX-License-Identifier: GPL-3.0-or-later
// The system clock: the local time of day as the system gives it, following a
// change of the time zone.
#include <QDateTime>
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/qt_clock.h"
#include "support/wait_for.h"

namespace {

// A local time read as if it were UTC, to compare it with a UTC time shifted
// by a known offset.
QDateTime AsUtc(const LocalTime& t) {
  return QDateTime(QDate(t.year, t.month, t.day),
                   QTime(t.hour, t.minute, t.second, t.millisecond), Qt::UTC);
}

// Sets the TZ variable for the life of the object, as the test's time zone.
class TimeZoneForTest {
 public:
  explicit TimeZoneForTest(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    Set(zone);
  }
  ~TimeZoneForTest() {
    if (saved_) {
      Set(saved_->c_str());
    } else {
      unsetenv("TZ");
    }
  }
  static void Set(const char* zone) { setenv("TZ", zone, 1); }

 private:
  std::optional<std::string> saved_;
};

// How far the clock's local time is from UTC now shifted by `offsetSeconds`, in ms.
qint64 MsFromUtcShiftedBy(const SystemClock& clock, int offsetSeconds) {
  const QDateTime expected = QDateTime::currentDateTimeUtc().addSecs(offsetSeconds);
  return std::abs(AsUtc(clock.Now()).msecsTo(expected));
}

}  // namespace

TEST(SystemClock, GivesTheSystemsLocalTimeAndDayOfWeek) {
  const SystemClock clock;
  const QDateTime before = QDateTime::currentDateTime();
  const LocalTime now = clock.Now();
  const QDateTime after = QDateTime::currentDateTime();
  const QDateTime shown(QDate(now.year, now.month, now.day),
                        QTime(now.hour, now.minute, now.second, now.millisecond));
  EXPECT_LE(before, shown);
  EXPECT_LE(shown, after);
  EXPECT_EQ(now.dayOfWeek, shown.date().dayOfWeek());
}

TEST(SystemClock, FollowsAChangeOfTheTimeZone) {
  TimeZoneForTest zone("UTC0");
  const SystemClock clock;
  EXPECT_LT(MsFromUtcShiftedBy(clock, 0), 1000);
  // Five hours east of UTC ("<+05>-5" in the variable's sign convention).
  zone.Set("<+05>-5");
  EXPECT_TRUE(WaitFor([&] { return MsFromUtcShiftedBy(clock, 5 * 3600) < 1000; }));
  zone.Set("UTC0");
  EXPECT_TRUE(WaitFor([&] { return MsFromUtcShiftedBy(clock, 0) < 1000; }));
}
