// The 10 ms housekeeping tick, driven by calling it directly.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include "support/form_fixture.h"
#include "ui/static_text.h"

using HousekeepingTest = FormFixture;

TEST_F(HousekeepingTest, ConnectionWatchRunsExactlyWhileAutoConnectIsChecked) {
  TForm1& f = StartForm();
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.CheckConnect->isActive());
  f.AutoConnect->setChecked(true);
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.CheckConnect->isActive());
  f.AutoConnect->setChecked(false);
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.CheckConnect->isActive());
}

TEST_F(HousekeepingTest, HistoryDropDownFollowsTheCommandLineWidth) {
  TForm1& f = StartForm();
  f.MainStrCmd->resize(700, f.MainStrCmd->height());
  f.CustomFunctionsTimer();
  EXPECT_EQ(f.FastOldCmd->width(), 700);
}

TEST_F(HousekeepingTest, LogIsEmptiedOnlyPastTenThousandLines) {
  TForm1& f = StartForm();
  QStringList lines;
  for (int i = 0; i < 10000; ++i) lines << QString::number(i);
  f.MainWindow->setPlainText(lines.join('\n'));
  f.CustomFunctionsTimer();
  EXPECT_EQ(f.MainWindow->blockCount(), 10000);
  f.MainWindow->appendPlainText("one more");
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.MainWindow->toPlainText().isEmpty());
}

TEST_F(HousekeepingTest, ShowsTheTimeOfDayInTheSystemsLongFormat) {
  TForm1& f = StartForm();
  clock.SetLocal(QDateTime(QDate(2025, 12, 16), QTime(9, 5, 3, 7)));
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.TextTime->text().contains("9:05:03")) << f.TextTime->text().toStdString();
  clock.Advance(1000);
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.TextTime->text().contains("9:05:04")) << f.TextTime->text().toStdString();
}

TEST_F(HousekeepingTest, RestartsThePeriodTimerForCyclicPeriodicSending) {
  TForm1& f = StartForm();
  f.CiklSend->setChecked(true);
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.TimerPeriod->isActive());  // not in the periodic mode
  f.RBPeriod->setChecked(true);
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.TimerPeriod->isActive());
  f.TimerPeriod->stop();
  f.CiklSend->setChecked(false);
  f.CustomFunctionsTimer();
  EXPECT_FALSE(f.TimerPeriod->isActive());
}
