// SPDX-License-Identifier: GPL-3.0-or-later
// Restoring a stored state clicks the button as a user would, so handlers
// connected to `clicked` run exactly when the state changes.
#include "ui/restore_checked.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The expected counts are running totals over one spy: off to off leaves 0, off to on makes 1, on
// to on stays at 1, and on to off makes 2.
TEST(RestoreChecked, CheckBoxRunsItsClickOnlyWhenTheStateChanges) {
  QCheckBox box;
  QSignalSpy clicks(&box, &QCheckBox::clicked);

  RestoreChecked(&box, false);
  EXPECT_EQ(clicks.count(), 0);

  RestoreChecked(&box, true);
  EXPECT_TRUE(box.isChecked());
  // This must stop the test on a mismatch, because the next line indexes the first recorded
  // signal.
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_TRUE(clicks.at(0).at(0).toBool());

  RestoreChecked(&box, true);
  EXPECT_EQ(clicks.count(), 1);

  RestoreChecked(&box, false);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(clicks.count(), 2);
}

TEST(RestoreChecked, RadioButtonRunsItsClickWhenChecked) {
  // Radio buttons under one parent exclude each other by default, so checking one unchecks its
  // sibling without any explicit button group.
  QWidget group;
  auto* first = new QRadioButton(&group);
  auto* second = new QRadioButton(&group);
  first->setChecked(true);
  QSignalSpy firstClicks(first, &QRadioButton::clicked);
  QSignalSpy secondClicks(second, &QRadioButton::clicked);

  RestoreChecked(first, true);
  EXPECT_EQ(firstClicks.count(), 0);

  RestoreChecked(second, true);
  EXPECT_TRUE(second->isChecked());
  EXPECT_FALSE(first->isChecked());
  EXPECT_EQ(secondClicks.count(), 1);
  // The first button went off through the group's exclusion, which emits `toggled` but not
  // `clicked`.
  EXPECT_EQ(firstClicks.count(), 0);
}

TEST(RestoreChecked, RadioButtonRestoredToFalseGoesOffAndRunsNothing) {
  QWidget group;
  auto* first = new QRadioButton(&group);
  auto* second = new QRadioButton(&group);
  first->setChecked(true);
  QSignalSpy firstClicks(first, &QRadioButton::clicked);

  // A click cannot uncheck the chosen button of an exclusive group, so this state has to be
  // reached without one, and the click count stays at 0.
  RestoreChecked(first, false);
  EXPECT_FALSE(first->isChecked());
  EXPECT_EQ(firstClicks.count(), 0);
  EXPECT_TRUE(first->autoExclusive());

  // Still in its group afterwards.
  RestoreChecked(second, true);
  // If the first button had lost its exclusivity above, the second would still be checked after
  // this call.
  RestoreChecked(first, true);
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
}

TEST(RestoreChecked, DisabledCheckBoxStillTakesTheStateAndRunsItsHandler) {
  QCheckBox box;
  box.setEnabled(false);
  QSignalSpy clicks(&box, &QCheckBox::clicked);
  // `click()` does nothing on a disabled button, so a plain click here would leave the box off and
  // the count at 0.
  RestoreChecked(&box, true);
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace

namespace {

TEST(OnChoosingClick, RunsOnlyForTheClickThatChoosesTheButton) {
  QWidget group;
  auto* first = new QRadioButton("first", &group);
  auto* second = new QRadioButton("second", &group);
  first->setChecked(true);
  int firstRuns = 0;
  int secondRuns = 0;
  OnChoosingClick(first, &group, [&] { ++firstRuns; });
  OnChoosingClick(second, &group, [&] { ++secondRuns; });
  group.show();

  // The steps share the same two buttons and run in order, so each row starts from the state the
  // previous one left, and its numbers are totals so far. Inserting or moving a row changes what
  // the later rows must expect.
  const struct {
    const char* what;
    std::function<void()> act;
    int firstRuns;
    int secondRuns;
  } steps[] = {
      {"a click on the chosen button", [&] { QTest::mouseClick(first, Qt::LeftButton); }, 0, 0},
      {"a click choosing the other", [&] { QTest::mouseClick(second, Qt::LeftButton); }, 0, 1},
      {"the same again", [&] { QTest::mouseClick(second, Qt::LeftButton); }, 0, 1},
      {"click() on the chosen one", [&] { second->click(); }, 0, 1},
      {"a key choosing the first", [&] { QTest::keyClick(first, Qt::Key_Space); }, 1, 1},
      {"checked by code, then clicked", [&] {
         // `setChecked` emits no `clicked`, so this choice is not counted, and the mouse click
         // that follows finds the button already chosen: the totals stay 1 and 1.
         second->setChecked(true);
         QTest::mouseClick(second, Qt::LeftButton);
       }, 1, 1},
      {"a restore of a disabled button", [&] {
         // The previous step left the second button chosen, so restoring the first is a real
         // change and raises its total from 1 to 2.
         first->setEnabled(false);
         RestoreChecked(first, true);
       }, 2, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(firstRuns, step.firstRuns);
    EXPECT_EQ(secondRuns, step.secondRuns);
  }
}

}  // namespace
