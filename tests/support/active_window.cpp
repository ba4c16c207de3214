// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/active_window.h"

#include <QTest>
#include <QWidget>

// Shows and activates a window, then waits until it is active.
bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}
