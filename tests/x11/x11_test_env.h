// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Why the tests have no X server (empty when they have one).
const std::string& NoXServerReason();

#define SKIP_WITHOUT_X_SERVER()                             \
  if (!NoXServerReason().empty())                           \
  GTEST_SKIP() << "no X server for this test: " << NoXServerReason()
