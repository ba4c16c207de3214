// SPDX-License-Identifier: GPL-3.0-or-later
// The log's view controls: clearing, freezing, the log-only view, colour
// schemes and the font size.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>

#include "log/log_view_rules.h"
#include "support/form_fixture.h"
#include "ui/colors.h"
#include "ui/log/traffic_log.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

// Clicks the log's view controls on a started form and checks widgets and view state together. Two
// memos share the work: MainWindow takes the lines at all times, while SecondWindow holds a copy
// made when the log is paused, ended by this mark. Pausing and resuming swap which of them is
// hidden, so lines that arrive in between are not lost. The other controls change the panels, the
// colours of a fixed set of controls, or the font of both memos.
const QString kStopMark = ">>>>>>>>>> STOP <<<<<<<<<<";

class LogView : public FormFixture {
 protected:
  // The base set-up runs before StartForm, and the tests below rely on the form being there when
  // they begin.
  void SetUp() override {
    FormFixture::SetUp();
    StartForm();
  }
  // Writes into the live memo directly, past the traffic log, so no filter, counter or file takes
  // part.
  void ShowLines(const QStringList& lines) {
    for (const QString& line : lines) form->MainWindow->appendPlainText(line);
  }
};

TEST_F(LogView, ClearEmptiesOnlyTheLiveLog) {
  ShowLines({"one", "two"});
  // Text is put into the second memo without pausing, to show that clearing leaves it alone even
  // then.
  form->SecondWindow->setPlainText("frozen");
  form->BTLog->click();
  EXPECT_TRUE(form->MainWindow->toPlainText().isEmpty());
  EXPECT_EQ(form->SecondWindow->toPlainText(), "frozen");
}

TEST_F(LogView, PauseShowsAFrozenCopyAndResumeTheLiveLog) {
  TForm1& f = *form;
  ShowLines({"one", "two"});
  f.StartStop->click();
  EXPECT_EQ(f.StartStop->text(), ">");
  EXPECT_TRUE(f.Log->View().Frozen);
  // isHidden tells the widget's own state. isVisible would also be false just because the window
  // around it is not on the screen.
  EXPECT_TRUE(f.MainWindow->isHidden());
  EXPECT_FALSE(f.SecondWindow->isHidden());
  // The copy is followed by an empty line and then the mark, hence the two line breaks after
  // "two".
  EXPECT_EQ(f.SecondWindow->toPlainText(), "one\ntwo\n\n" + kStopMark);

  ShowLines({"three"});  // lines go on arriving into the hidden live log
  EXPECT_EQ(f.SecondWindow->toPlainText(), "one\ntwo\n\n" + kStopMark);

  f.StartStop->click();
  EXPECT_EQ(f.StartStop->text(), "||");
  EXPECT_FALSE(f.Log->View().Frozen);
  EXPECT_FALSE(f.MainWindow->isHidden());
  EXPECT_TRUE(f.SecondWindow->isHidden());
  EXPECT_EQ(f.MainWindow->toPlainText(), "one\ntwo\nthree");
  // Resuming empties the copy, so the next pause starts from a blank memo.
  EXPECT_TRUE(f.SecondWindow->toPlainText().isEmpty());
}

TEST_F(LogView, PausingAnEmptyLogShowsTheEmptyLineAndTheStopMark) {
  form->StartStop->click();
  EXPECT_EQ(form->SecondWindow->toPlainText(), "\n" + kStopMark);
  // With nothing to copy, only the empty line and the mark remain, which makes two blocks.
  EXPECT_EQ(form->SecondWindow->blockCount(), 2);
}

TEST_F(LogView, ClearingWhilePausedLeavesAnEmptyLogOnResume) {
  ShowLines({"one"});
  form->StartStop->click();
  form->BTLog->click();
  // Clearing acts on the hidden live log; the frozen copy stays readable until the log is resumed.
  EXPECT_EQ(form->SecondWindow->toPlainText(), "one\n\n" + kStopMark);
  form->StartStop->click();
  EXPECT_TRUE(form->MainWindow->toPlainText().isEmpty());
  EXPECT_TRUE(form->SecondWindow->toPlainText().isEmpty());
}

TEST_F(LogView, MonitorViewHidesThePanelsAndGivesTheLogTheirHeight) {
  TForm1& f = *form;
  // The heights are taken before the first click because they are the base for both checks, the
  // growth and the exact return.
  const int panels = f.LogPanel->height() + f.MainPanel->height();
  const int mainHeight = f.MainWindow->height();
  const int secondHeight = f.SecondWindow->height();

  f.MonDialog->click();
  EXPECT_EQ(f.MonDialog->text(), "D");
  EXPECT_TRUE(f.Log->View().LogOnly);
  EXPECT_TRUE(f.LogPanel->isHidden());
  EXPECT_TRUE(f.MainPanel->isHidden());
  EXPECT_EQ(f.MainWindow->height(), mainHeight + panels);
  // The hidden memo grows as well, so a pause in this view finds it at the full height.
  EXPECT_EQ(f.SecondWindow->height(), secondHeight + panels);

  f.MonDialog->click();
  EXPECT_EQ(f.MonDialog->text(), "M");
  EXPECT_FALSE(f.Log->View().LogOnly);
  EXPECT_FALSE(f.LogPanel->isHidden());
  EXPECT_FALSE(f.MainPanel->isHidden());
  EXPECT_EQ(f.MainWindow->height(), mainHeight);
  // The second click has to take away exactly what the first one added, or the logs would drift in
  // size with repeated use.
  EXPECT_EQ(f.SecondWindow->height(), secondHeight);
}

TEST_F(LogView, ColorsCyclesSixSchemesOverSixControls) {
  TForm1& f = *form;
  // The frozen log keeps its colours through all the clicks, so they are saved here to compare
  // with.
  const ColorValue secondBack = BackColor(f.SecondWindow);
  const ColorValue secondText = FontColor(f.SecondWindow);
  const logs::ColorScheme expected[] = {
      {color::kWindow, color::kWindowText},  {color::kInactiveBorder, color::kWindowText},
      {color::kMenuBar, color::kWindowText}, {color::kAqua, color::kWindowText},
      {color::kBlack, color::kLime},         {color::kRed, color::kBlue},
  };
  QWidget* const painted[] = {f.MainStrCmd, f.FastOldCmd, f.AddStrCmd,
                              f.OldCmdList, f.LBTail,     f.MainWindow};
  for (int click = 1; click <= 7; ++click) {
    f.BTPalitra->click();
    // The form starts at scheme 0 and each click moves one on: click 1 shows entry 1, click 6
    // comes back to entry 0 and click 7 shows entry 1 again.
    const logs::ColorScheme& scheme = expected[click % 6];
    EXPECT_EQ(static_cast<int>(f.Log->View().Colors), click % 6);
    for (QWidget* control : painted) {
      EXPECT_EQ(BackColor(control), scheme.back) << click << control->objectName().toStdString();
      EXPECT_EQ(FontColor(control), scheme.text) << click << control->objectName().toStdString();
    }
    EXPECT_EQ(BackColor(f.SecondWindow), secondBack);
    EXPECT_EQ(FontColor(f.SecondWindow), secondText);
  }
  // The seventh click came back to the first scheme, painted for real.
  EXPECT_EQ(f.MainWindow->palette().color(QPalette::Base), ToQColor(color::kInactiveBorder));
}

TEST_F(LogView, FontSizeArrowsStopAtTwoAndAHundred) {
  TForm1& f = *form;
  // The starting size is read from the state, so the test does not depend on a particular default.
  const int start = f.State.LogFontSize;
  f.Srift->UpButton()->click();
  EXPECT_EQ(f.State.LogFontSize, start + 1);
  EXPECT_EQ(f.SriftText->text(), QString::number(start + 1));
  EXPECT_EQ(f.MainWindow->font().pointSize(), start + 1);
  // One arrow click has to reach the stored size, the number beside it and both memos, the hidden
  // one included.
  EXPECT_EQ(f.SecondWindow->font().pointSize(), start + 1);

  // From 2 to 100 is 98 steps, so 120 clicks reach the limit from any valid start. On the way down
  // the last 22 clicks must change nothing.
  for (int i = 0; i < 120; ++i) f.Srift->UpButton()->click();
  EXPECT_EQ(f.State.LogFontSize, 100);
  EXPECT_EQ(f.SriftText->text(), "100");
  EXPECT_EQ(f.MainWindow->font().pointSize(), 100);

  for (int i = 0; i < 120; ++i) f.Srift->DownButton()->click();
  EXPECT_EQ(f.State.LogFontSize, 2);
  EXPECT_EQ(f.SriftText->text(), "2");
  EXPECT_EQ(f.MainWindow->font().pointSize(), 2);
  EXPECT_EQ(f.SecondWindow->font().pointSize(), 2);
}

}  // namespace
