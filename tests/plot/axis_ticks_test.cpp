// SPDX-License-Identifier: GPL-3.0-or-later
// Axis marks fall on round values inside the range, never more than asked.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "plot/axis_ticks.h"

namespace {

// Runs plot::NiceTicks over a table of ranges and checks the step, the number of decimals and the
// marks it returns. Each row gives the range and the greatest number of marks allowed, then the
// expected result. A second test covers the input for which the list of marks must come back
// empty.
struct TicksCase {
  double low;
  double high;
  int most;
  double step;
  int decimals;
  std::vector<double> values;
};

TEST(NiceTicks, FallOnRoundValuesWithinTheRange) {
  // The limit decides the step: between 18.66 and 48.14 a step of 5 gives six marks, 20 to 45, so
  // it serves a limit of 8, while a limit of 5 needs the step 10 and leaves 20, 30, 40.
  const std::vector<TicksCase> cases{
      {1, 600, 5, 200, 0, {200, 400, 600}},
      {18.66, 48.14, 5, 10, 0, {20, 30, 40}},
      {18.66, 48.14, 8, 5, 0, {20, 25, 30, 35, 40, 45}},
      {-0.3, 0.3, 5, 0.2, 1, {-0.2, 0, 0.2}},
      {0, 1, 6, 0.2, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
      {0.0011, 0.0049, 5, 0.001, 3, {0.002, 0.003, 0.004}},
      {-1500, 2500, 5, 1000, 0, {-1000, 0, 1000, 2000}},
      {1e6, 1e6 + 3, 4, 1, 0, {1e6, 1e6 + 1, 1e6 + 2, 1e6 + 3}},
  };
  for (const TicksCase& c : cases) {
    const plot::AxisTicks ticks = plot::NiceTicks(c.low, c.high, c.most);
    EXPECT_DOUBLE_EQ(ticks.step, c.step) << c.low << ".." << c.high;
    EXPECT_EQ(ticks.decimals, c.decimals) << c.low << ".." << c.high;
    // Stops the test on a wrong count, because the loop below indexes both lists.
    ASSERT_EQ(ticks.values.size(), c.values.size()) << c.low << ".." << c.high;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      // The tolerance scales with the step, as a mark such as 3 * 0.2 is not exactly the double
      // 0.6.
      EXPECT_NEAR(ticks.values[i], c.values[i], c.step * 1e-9) << c.low << ".." << c.high;
    }
    EXPECT_LE(static_cast<int>(ticks.values.size()), c.most);
  }
}

TEST(NiceTicks, AnEmptyOrBrokenRangeHasNoMarks) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // In the last pair 1 + 1e-16 rounds to 1, so both ends are the same double. NaN makes every
  // ordered comparison false, so a check for high <= low alone would let it through.
  for (const auto& [low, high] : std::vector<std::pair<double, double>>{
           {1, 1}, {2, 1}, {kNan, 1}, {0, kInf}, {1e300, 1e300 * (1 + 1e-16)}}) {
    EXPECT_TRUE(plot::NiceTicks(low, high, 5).values.empty()) << low << ".." << high;
  }
  EXPECT_TRUE(plot::NiceTicks(0, 1, 1).values.empty());
}

}  // namespace
