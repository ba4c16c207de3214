// SPDX-License-Identifier: GPL-3.0-or-later
// The housekeeping tick, driven by calling it directly, and its duties run
// by their own causes without waiting for a tick.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QTimer>

#include "serial/link.h"
#include "support/form_fixture.h"
#include "help/help_topics.h"
#include "ui/static_text.h"

using HousekeepingTest = FormFixture;

// Checks the periodic upkeep of the main window: the connection watch, the history list's width,
// the log limit, the time display and the period timer. The earlier tests change a cause and call
// CustomFunctionsTimer() themselves, so no real time has to pass. Later ones show that a cause
// also acts at once without a tick, and that the tick timer picks its own interval from the
// fixture's test clock.
TEST_F(HousekeepingTest, ConnectionWatchRunsExactlyWhileAutoConnectIsChecked) {
  TForm1& f = StartForm();
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.SerialLink->Watching());
  f.AutoConnect->setChecked(true);
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.SerialLink->Watching());
  f.AutoConnect->setChecked(false);
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.SerialLink->Watching());
}

TEST_F(HousekeepingTest, HistoryDropDownFollowsTheCommandLineWidth) {
  TForm1& f = StartForm();
  // The window is hidden here, so the resize alone does not reach the control; the tick has to
  // copy the width.
  f.MainStrCmd->resize(700, f.MainStrCmd->height());
  f.CustomFunctionsTimer();
  EXPECT_EQ(f.FastOldCmd->width(), 700);
}

TEST_F(HousekeepingTest, LogIsEmptiedOnlyPastTenThousandLines) {
  TForm1& f = StartForm();
  QStringList lines;
  // Exactly 10000 lines are still kept; the line appended afterwards makes 10001, and the next
  // tick clears everything.
  for (int i = 0; i < 10000; ++i) lines << QString::number(i);
  f.MainWindow->setPlainText(lines.join('\n'));
  f.CustomFunctionsTimer();
  EXPECT_EQ(f.MainWindow->LineCount(), 10000);
  f.MainWindow->appendPlainText("one more");
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.MainWindow->toPlainText().isEmpty());
}

TEST_F(HousekeepingTest, ShowsTheTimeOfDayInTheSystemsLongFormat) {
  TForm1& f = StartForm();
  clock.SetLocal(QDateTime(QDate(2025, 12, 16), QTime(9, 5, 3, 7)));
  f.CustomFunctionsTimer();
  // Matching only this part accepts a leading zero, an AM mark or a time zone, whichever the
  // system's format adds.
  EXPECT_TRUE(f.TextTime->text().contains("9:05:03")) << f.TextTime->text().toStdString();
  clock.Advance(1000);
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.TextTime->text().contains("9:05:04")) << f.TextTime->text().toStdString();
}

TEST_F(HousekeepingTest, RestartsThePeriodTimerForCyclicPeriodicSending) {
  TForm1& f = StartForm();
  f.CiklSend->setChecked(true);
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.Sender->TimerPeriod()->isActive());  // not in the periodic mode
  f.RBPeriod->setChecked(true);
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.Sender->TimerPeriod()->isActive());
  // Stopped by hand so that a restart would show. The periodic mode is still chosen, but with the
  // cyclic box cleared the tick must leave the timer alone.
  f.Sender->TimerPeriod()->stop();
  f.CiklSend->setChecked(false);
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.Sender->TimerPeriod()->isActive());
}

TEST_F(HousekeepingTest, EachDutyFollowsItsCauseWithoutATick) {
  TForm1& f = StartForm();
  f.show();  // a hidden control learns of its new size only when shown
  // The last tick of this test: what is expected below must come from the changes themselves.
  f.CustomFunctionsTimer();

  f.AutoConnect->setChecked(true);
  EXPECT_TRUE(f.SerialLink->Watching());
  f.AutoConnect->setChecked(false);
  EXPECT_FALSE(f.SerialLink->Watching());

  f.MainStrCmd->resize(720, f.MainStrCmd->height());
  EXPECT_EQ(f.FastOldCmd->width(), 720);

  f.CiklSend->setChecked(true);
  f.RBPeriod->setChecked(true);
  EXPECT_TRUE(f.Sender->TimerPeriod()->isActive());
}

TEST_F(HousekeepingTest, AddingTheTenThousandAndFirstLineEmptiesTheLog) {
  TForm1& f = StartForm();
  // 9999 single lines stay under the limit, and the two-line text then steps from 9999 straight to
  // 10001.
  for (int i = 0; i < 9999; ++i) f.Log->Sent(std::to_string(i));
  f.Log->Sent("a\rb");  // two screen lines: 10001
  EXPECT_EQ(f.MainWindow->LineCount(), 0);
  f.Log->Sent("next");
  EXPECT_EQ(f.MainWindow->toPlainText(), "next");
}

TEST_F(HousekeepingTest, IdleTicksComeAsTheClocksSecondChanges) {
  TForm1& f = StartForm();
  clock.SetLocal(QDateTime(QDate(2025, 12, 16), QTime(9, 5, 3, 7)));
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.CustomFunctions->isActive());
  // The clock stands 7 ms into the second, so the next change is 1000 - 7 = 993 ms away.
  EXPECT_EQ(f.CustomFunctions->interval(), 993);
}

TEST_F(HousekeepingTest, HoverCountdownsTickEvery10msUntilTheyRunOut) {
  TForm1& f = StartForm();
  clock.SetLocal(QDateTime(QDate(2025, 12, 16), QTime(9, 5, 3, 7)));
  f.CustomFunctionsTimer();
  // Makes sure the idle interval is not already 10, so the value below can only come from the
  // hover.
  ASSERT_NE(f.CustomFunctions->interval(), 10);
  f.HoverTopicMove(HelpTopic::Connect);
  EXPECT_TRUE(f.CustomFunctions->isActive());
  EXPECT_EQ(f.CustomFunctions->interval(), 10);
  // The countdown takes 100 ticks of 10 ms, one second in all: 99 here leave it running and the
  // next one ends it.
  for (int i = 0; i < 99; ++i) f.CustomFunctionsTimer();
  EXPECT_EQ(f.CustomFunctions->interval(), 10);
  f.CustomFunctionsTimer();  // the rest ends: the topic shows, the ticks slow down
  EXPECT_NE(f.CustomFunctions->interval(), 10);
}
