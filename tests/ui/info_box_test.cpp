// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/info_box.h"
#include "ui/window_checks.h"

// Looks up the dialog's labels and button by object name in a freshly built window, then closes it
// with a simulated click.
TEST(Info, ShowsNameVersionAndOneLineDescription) {
  TInfo info;
  EXPECT_EQ(info.windowTitle(), "Info");
  ExpectOnlyCloseBox(info);
  const auto text = [&](const char* name) {
    const auto* label = info.findChild<QLabel*>(name);
    return label == nullptr ? QString("<missing>") : label->text();
  };
  EXPECT_EQ(text("LName"), "Serival");
  EXPECT_EQ(text("LVersion"), "v1_13");
  EXPECT_FALSE(text("LDescription").isEmpty());
  EXPECT_FALSE(text("LDescription").contains('\n'));
}

TEST(Info, OkButtonClosesIt) {
  TInfo info;
  info.show();
  auto* ok = info.findChild<QPushButton*>("BtOk");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok, info.BtOk());
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(info.isVisible());
  // A QDialog closed by its title bar reports Rejected, so Accepted shows that the button itself
  // ended it.
  EXPECT_EQ(info.result(), QDialog::Accepted);
}
