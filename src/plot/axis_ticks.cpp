// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/axis_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plot {

AxisTicks NiceTicks(double low, double high, int most) {
  AxisTicks ticks;
  if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || most < 2) return ticks;
  // The smallest round step that keeps the marks within the count.
  const double rough = (high - low) / (most - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  constexpr std::array<double, 4> kMultiples{1, 2, 5, 10};
  double step = power * 10;
  for (const double multiple : kMultiples) {
    if (power * multiple >= rough * (1 - 1e-9)) {
      step = power * multiple;
      break;
    }
  }
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  if (!(last - first < 4 * most)) return ticks;  // a range too narrow for a double's digits
  ticks.step = step;
  for (double n = first; n <= last; ++n) {
    // Multiplying each index, not adding steps up, keeps 0.1 * 3 from
    // drifting; a mark at zero is shown as 0, not -0.
    const double value = n * step;
    ticks.values.push_back(value == 0 ? 0.0 : value);
  }
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return ticks;
}

}  // namespace plot
