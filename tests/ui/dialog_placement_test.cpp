// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ui/macro_editor_window.h"
#include "ui/open_port_error.h"

TEST(DialogWindows, OpenCentredOnTheScreenNotOverTheirParent) {
  // A small main window in the corner, so centring over it would miss.
  QWidget owner;
  owner.setGeometry(10, 10, 160, 120);
  owner.show();
  // Factories rather than finished windows: each dialog is built, shown and destroyed within its
  // own loop pass, before the next one exists.
  const std::function<std::unique_ptr<QWidget>()> makers[] = {
      [&] { return std::make_unique<TOpenPortError>(&owner); },
      [&] { return std::make_unique<TFormEditHelpCmd>(&owner); },
  };
  for (const auto& make : makers) {
    const std::unique_ptr<QWidget> window = make();
    window->show();
    const QPoint screen_centre = window->screen()->availableGeometry().center();
    const QPoint offset = window->frameGeometry().center() - screen_centre;
    // The sum of the horizontal and vertical distances, which leaves room for rounding of integer
    // centres: an offset of (1, 1) gives 2 and passes, (2, 1) gives 3 and fails.
    EXPECT_LE(offset.manhattanLength(), 2) << window->objectName().toStdString();
  }
}
