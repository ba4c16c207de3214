// SPDX-License-Identifier: GPL-3.0-or-later
// The sending modes in the main window: the mode switch, the period field,
// and how "Команда из файла", the after-answer step and the period timer move
// through a loaded command file. Timer handlers are called directly and the
// period runs on the test clock; what reaches the device is tested in
// sending_device_test.cpp, the period's rules on the command sender alone in
// command_sender_test.cpp.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "compose/sending_fixture.h"
#include "store/config_record.h"
#include "store/qt_record_file.h"
#include "support/type_text.h"

namespace {

const QString kAllSent = "Все команды отправлены";

class SendingModesTest : public SendingFixture {
 protected:
  // Starts the window with a loaded file of three lines.
  TForm1& StartWithThreeLines() {
    TForm1& f = StartForm();
    LoadCommandFile(WriteCommandFile("three.txt", "L1\r\nL2\r\nL3\r\n"));
    EXPECT_EQ(f.OldCmdList->count(), 3);
    return f;
  }

  // Runs the period timer's tick at the test clock's present time.
  void Tick() { form->Sender->PeriodTick(); }
};

TEST_F(SendingModesTest, ModeSwitchSetsTheFileButtonTheCyclicBoxAndThePeriodTimer) {
  struct Row {
    const char* mode;
    bool sendStartEnabled;
    bool cyclicEnabled;
    bool startsTimer;
  };
  // Each click chooses its mode ("Ручная" is chosen at start).
  const Row rows[] = {{"RBSel", false, false, false},
                      {"RBManual", true, false, false},
                      {"RBAfterAns", true, true, false},
                      {"RBPeriod", true, true, true}};
  TForm1& f = StartForm();
  EXPECT_FALSE(f.Sender->TimerPeriod()->isActive());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    f.Sender->TimerPeriod()->stop();
    f.SendStart->setEnabled(!row.sendStartEnabled);
    f.CiklSend->setEnabled(!row.cyclicEnabled);
    Find<QRadioButton>(row.mode)->click();
    EXPECT_TRUE(Find<QRadioButton>(row.mode)->isChecked());
    EXPECT_EQ(f.SendStart->isEnabled(), row.sendStartEnabled);
    EXPECT_EQ(f.CiklSend->isEnabled(), row.cyclicEnabled);
    EXPECT_EQ(f.Sender->TimerPeriod()->isActive(), row.startsTimer);
    EXPECT_TRUE(f.OldCmdList->isEnabled());
  }
  EXPECT_EQ(f.Sender->TimerPeriod()->interval(), 1);  // the first tick comes at once
  EXPECT_EQ(f.Sender->TimerPeriod()->timerType(), Qt::PreciseTimer);
}

TEST_F(SendingModesTest, RestoredModeRunsItsSwitchAtStart) {
  struct Row {
    std::uint8_t stored;
    bool sendStartEnabled;
    bool cyclicEnabled;
    bool timerRuns;
  };
  for (const Row row : {Row{2, false, false, false}, Row{3, true, true, false},
                        Row{4, true, true, true}}) {
    SCOPED_TRACE(row.stored);
    store::TConfigTerminal record;
    record.SetSendMode(row.stored);
    record.SetPeriod(250);
    record.SetCurList(1);
    ASSERT_TRUE(WriteRecordFile(FilePath("ConfigTerminal"), record.Bytes()).ok);
    TForm1& f = StartForm();
    EXPECT_EQ(f.SendStart->isEnabled(), row.sendStartEnabled);
    EXPECT_EQ(f.CiklSend->isEnabled(), row.cyclicEnabled);
    EXPECT_EQ(f.Sender->TimerPeriod()->isActive(), row.timerRuns);
    EXPECT_EQ(f.PeriodTX->text(), "250");
  }
}

TEST_F(SendingModesTest, AnotherModeLeavesARunningPeriodTimerRunning) {
  TForm1& f = StartForm();
  f.RBPeriod->click();
  for (QRadioButton* mode : {f.RBManual, f.RBSel, f.RBAfterAns}) {
    mode->click();
    EXPECT_TRUE(f.Sender->TimerPeriod()->isActive()) << mode->objectName().toStdString();
  }
}

TEST_F(SendingModesTest, PeriodFieldTakesOnlyDigitsAndBackspace) {
  TForm1& f = StartForm();
  QLineEdit* period = f.PeriodTX;
  period->clear();
  QTest::keyClicks(period, "12a3");
  EXPECT_EQ(period->text(), "123");
  QTest::keyClick(period, Qt::Key_Backspace);
  EXPECT_EQ(period->text(), "12");
  QTest::keyClicks(period, " -+.,x");
  TypeText(period, "Жж");
  QTest::keyClick(period, Qt::Key_Return);
  EXPECT_EQ(period->text(), "12");

  // Moving keys still move; digits typed in the middle go there.
  QTest::keyClick(period, Qt::Key_Left);
  QTest::keyClicks(period, "5");
  EXPECT_EQ(period->text(), "152");
  QTest::keyClick(period, Qt::Key_End);

  // The paste key is a typed control character too.
  QGuiApplication::clipboard()->setText("99");
  if (QGuiApplication::clipboard()->text() == "99") {
    QTest::keyClick(period, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(period->text(), "152");
  }

  QTest::keyClicks(period, "4567");
  EXPECT_EQ(period->text(), "15245");  // a sixth character is refused
  TypeText(period, "0");
  EXPECT_EQ(period->text(), "15245");
  QTest::keyClick(period, Qt::Key_Backspace);
  TypeText(period, "9");  // a digit as text alone, as an input method gives it
  EXPECT_EQ(period->text(), "15249");
}

TEST_F(SendingModesTest, FileButtonWalksTheFileAndWrapsWithTheMessage) {
  for (QString mode : {"RBManual", "RBAfterAns"}) {
    SCOPED_TRACE(mode.toStdString());
    TForm1& f = StartWithThreeLines();
    Find<QRadioButton>(mode.toLatin1().constData())->click();
    for (std::uint32_t expected : {1U, 2U, 3U}) {
      f.SendStart->click();
      EXPECT_EQ(f.Sender->NextLine(), expected);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    f.SendStart->click();
    EXPECT_EQ(f.Sender->NextLine(), 0U);
    EXPECT_EQ(dialogs.messages, QStringList{kAllSent});
    f.SendStart->click();
    EXPECT_EQ(f.Sender->NextLine(), 1U);
    dialogs.messages.clear();
  }
}

TEST_F(SendingModesTest, FileButtonOnAnEmptyFileShowsTheMessageAtEveryClick) {
  TForm1& f = StartForm();
  LoadCommandFile(WriteCommandFile("empty.txt", ""));
  f.SendStart->click();
  f.SendStart->click();
  EXPECT_EQ(dialogs.messages, (QStringList{kAllSent, kAllSent}));
  EXPECT_EQ(f.Sender->NextLine(), 0U);
}

TEST_F(SendingModesTest, StartInSelectionModeDoesNothingAndInPeriodModeStartsTheTimer) {
  TForm1& f = StartWithThreeLines();
  f.RBSel->click();
  EXPECT_FALSE(f.SendStart->isEnabled());
  f.Sender->StartSendCommands();
  EXPECT_EQ(f.Sender->NextLine(), 0U);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  f.RBPeriod->click();
  f.Sender->TimerPeriod()->stop();
  f.SendStart->click();
  EXPECT_TRUE(f.Sender->TimerPeriod()->isActive());
  EXPECT_EQ(f.Sender->NextLine(), 0U);  // the ticks send, not the button
}

TEST_F(SendingModesTest, AfterAnswerWithoutCycleEndsThePassThenStartsAgain) {
  TForm1& f = StartWithThreeLines();
  f.RBAfterAns->click();
  f.SendStart->click();
  EXPECT_EQ(f.Sender->NextLine(), 1U);
  f.Sender->AfterAnswerStep();
  f.Sender->AfterAnswerStep();
  EXPECT_EQ(f.Sender->NextLine(), 3U);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  f.Sender->AfterAnswerStep();  // the answer to the last line ends the pass
  EXPECT_EQ(f.Sender->NextLine(), 0U);
  EXPECT_EQ(dialogs.messages, QStringList{kAllSent});
  f.Sender->AfterAnswerStep();  // a later answer starts the list again
  EXPECT_EQ(f.Sender->NextLine(), 1U);
  EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(SendingModesTest, AfterAnswerWithCycleWrapsWithoutAGapOrMessage) {
  TForm1& f = StartWithThreeLines();
  f.RBAfterAns->click();
  f.CiklSend->click();
  ASSERT_TRUE(f.CiklSend->isChecked());
  f.SendStart->click();
  f.Sender->AfterAnswerStep();
  f.Sender->AfterAnswerStep();
  ASSERT_EQ(f.Sender->NextLine(), 3U);
  f.Sender->AfterAnswerStep();
  EXPECT_EQ(f.Sender->NextLine(), 1U);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SendingModesTest, AfterAnswerActsOnlyInItsMode) {
  TForm1& f = StartWithThreeLines();
  for (QRadioButton* mode : {f.RBManual, f.RBSel, f.RBPeriod}) {
    mode->click();
    f.Sender->AfterAnswerStep();
    EXPECT_EQ(f.Sender->NextLine(), 0U) << mode->objectName().toStdString();
  }
}

class PeriodTimerTest : public SendingModesTest {
 protected:
  // The period mode with the port open on a device.
  TForm1& StartPeriodic(const QString& period) {
    TForm1& f = StartWithThreeLines();
    f.PeriodTX->setText(period);
    Connect();
    f.RBPeriod->click();
    return f;
  }
};

TEST_F(PeriodTimerTest, FileWithCycleLeavesOneEmptyPeriodAndKeepsRunning) {
  TForm1& f = StartPeriodic("100");
  f.CiklSend->click();
  for (std::uint32_t expected : {1U, 2U, 3U, 0U, 1U}) {
    Tick();
    EXPECT_EQ(f.Sender->NextLine(), expected);
    clock.Advance(101);
  }
  EXPECT_TRUE(f.Sender->TimerPeriod()->isActive());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PeriodTimerTest, HousekeepingRestartsTheTimerStoppedAtTheEndOfTheFile) {
  TForm1& f = StartPeriodic("0");
  for (int i = 0; i < 4; ++i) {
    Tick();
    clock.Advance(1);
  }
  ASSERT_FALSE(f.Sender->TimerPeriod()->isActive());
  f.CiklSend->click();
  f.CustomFunctionsTimer();
  EXPECT_TRUE(f.Sender->TimerPeriod()->isActive());
  EXPECT_EQ(f.Sender->TimerPeriod()->interval(), 1);
}

}  // namespace
