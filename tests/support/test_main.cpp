// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest entry point shared by every test binary. Window tests need a
// QApplication, and it has to exist before any widget; the offscreen platform
// keeps every test free of a display. The tests are written for the window
// in its own language, Russian, which the C locale keeps whatever locale
// the developer's session has; a test that wants English chooses it.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
