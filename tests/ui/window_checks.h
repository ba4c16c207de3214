// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks shared by the tests of the dialog windows.
#include <QWidget>
#include <gtest/gtest.h>

// Only the close box: no help, minimise or maximise button.
inline void ExpectOnlyCloseBox(const QWidget& window) {
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}
