// Restoring a stored state clicks the button as a user would, so handlers
// connected to `clicked` run exactly when the state changes.
#include "ui/restore_checked.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(RestoreChecked, CheckBoxRunsItsClickOnlyWhenTheStateChanges) {
  QCheckBox box;
  QSignalSpy clicks(&box, &QCheckBox::clicked);

  RestoreChecked(&box, false);
  EXPECT_EQ(clicks.count(), 0);

  RestoreChecked(&box, true);
  EXPECT_TRUE(box.isChecked());
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_TRUE(clicks.at(0).at(0).toBool());

  RestoreChecked(&box, true);
  EXPECT_EQ(clicks.count(), 1);

  RestoreChecked(&box, false);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(clicks.count(), 2);
}

TEST(RestoreChecked, RadioButtonRunsItsClickWhenChecked) {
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
  EXPECT_EQ(firstClicks.count(), 0);
}

TEST(RestoreChecked, RadioButtonRestoredToFalseGoesOffAndRunsNothing) {
  QWidget group;
  auto* first = new QRadioButton(&group);
  auto* second = new QRadioButton(&group);
  first->setChecked(true);
  QSignalSpy firstClicks(first, &QRadioButton::clicked);

  RestoreChecked(first, false);
  EXPECT_FALSE(first->isChecked());
  EXPECT_EQ(firstClicks.count(), 0);
  EXPECT_TRUE(first->autoExclusive());

  // Still in its group afterwards.
  RestoreChecked(second, true);
  RestoreChecked(first, true);
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
}

TEST(RestoreChecked, DisabledCheckBoxStillTakesTheStateAndRunsItsHandler) {
  QCheckBox box;
  box.setEnabled(false);
  QSignalSpy clicks(&box, &QCheckBox::clicked);
  RestoreChecked(&box, true);
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
