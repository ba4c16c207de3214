// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an axis gets its marks: round values (1, 2 or 5 times a power of
// ten apart) inside the range shown, as a reader of a plot expects, rather
// than the range cut into equal parts at whatever values that gives.
#include <vector>

namespace plot {

struct AxisTicks {
  double step = 0;             // between two marks; 0 when there are none
  int decimals = 0;            // the digits after the point a label needs
  std::vector<double> values;  // ascending, each within [low, high]
};

// At most `most` marks (at least 2 are asked for) within [low, high].
AxisTicks NiceTicks(double low, double high, int most);

}  // namespace plot
