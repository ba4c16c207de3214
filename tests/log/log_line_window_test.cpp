// SPDX-License-Identifier: GPL-3.0-or-later
// Log lines in the window: output to the live log, the filter, the counters
// and gap statistics, the byte totals and the log's own controls.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/qt_text_codec.h"
#include "serial/link.h"
#include "support/active_window.h"
#include "support/form_fixture.h"
#include "ui/colors.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"
#include "ui/static_text.h"

namespace {

// Drives a whole main form and checks what the log leaves in its memo, its labels and its file.
// Lines come in by two paths: Sent takes text directly, while Receive wraps bytes as a closed
// packet stamped by the test clock, so gaps between received lines follow clock.Advance and not
// real time. The filter and the time box act on lines as they arrive, which is why the tests set
// them before the line they are meant for. Tests that use the mouse, the focus or the scroll bar
// call ShowActive first.
class LogLineWindowTest : public FormFixture {
 protected:
  // The device's bytes as a packet the link closed now.
  void Receive(TForm1& f, std::string_view bytes) {
    // The cast copies nothing, so the bytes have to stay valid until Received returns; the string
    // literals passed here do.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    f.Log->Received(serial::ClosedPacket{{data, bytes.size()}, clock.Now()});
  }
  // Reads the file from disk by a handle of its own, so it sees only what the log has already
  // written out. A failed open is a non-fatal failure, after which the text comes back empty and
  // the caller's comparison still runs.
  std::string LogFileText(TForm1& f) const {
    QFile file(FilePath(QString::fromStdString(f.Log->FileName())));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }
};

// A radio button takes clicks on its circle and caption only, not on the rest
// of its rectangle.
void ClickRadio(QRadioButton* button) {
  // QTest clicks the centre of a widget by default, which can lie to the right of a short caption.
  // Six pixels from the left at half height falls on the circle.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The count is checked beside the text because an empty text alone cannot tell a log with no line
// from one holding a single empty line.
struct ScreenLinesCase {
  const char* name;
  std::vector<std::string> lines;  // sent in this order
  QString shown;                   // the live log's text, screen lines joined by LF
  int screenLines;
};

// In the last case the first CR ends "AT", the CR LF pair after it ends an empty line, and "b"
// starts the third. A line end at the very end of a sent line adds no further screen line.
const ScreenLinesCase kScreenLinesCases[] = {
    {"received_ok_with_cr", {"OK\r"}, "OK", 1},
    {"cr_lf_inside", {"a\r\nb"}, "a\nb", 2},
    {"lone_cr_inside", {"a\rb"}, "a\nb", 2},
    {"lone_lf_inside", {"a\nb"}, "a\nb", 2},
    {"each_line_starts_a_screen_line", {"OK\r", "AT", "x\r\n"}, "OK\nAT\nx", 3},
    {"empty_first_line_is_kept", {"", "x"}, "\nx", 2},
    {"empty_line_between", {"a", "", "b"}, "a\n\nb", 3},
    {"cr_then_cr_lf", {"AT\r\r\n", "b"}, "AT\n\nb", 3},
};

TEST_F(LogLineWindowTest, EveryKindOfLineEndEndsOneScreenLine) {
  TForm1& f = StartForm();
  for (const ScreenLinesCase& c : kScreenLinesCases) {
    SCOPED_TRACE(c.name);
    // The cases share one form, so the memo has to be emptied or the lines of the previous case
    // would be counted too.
    f.MainWindow->clear();
    for (const std::string& line : c.lines) f.Log->Sent(line);
    EXPECT_EQ(f.MainWindow->toPlainText(), c.shown);
    EXPECT_EQ(f.MainWindow->LineCount(), c.screenLines);
  }
}

TEST_F(LogLineWindowTest, LinesAreAppendedNotRewritten) {
  TForm1& f = StartForm();
  f.Log->Sent("first");
  f.Log->Sent("second\r");
  f.Log->Sent("third");
  EXPECT_EQ(f.MainWindow->LineCount(), 3);
  EXPECT_EQ(f.MainWindow->Line(0), "first");
  // The CR that ends "second" is neither kept in the line nor turned into a blank line before
  // "third".
  EXPECT_EQ(f.MainWindow->Line(1), "second");
  EXPECT_EQ(f.MainWindow->toPlainText(), "first\nsecond\nthird");
}

TEST_F(LogLineWindowTest, LogTextIsDecodedFromCodePage1251) {
  TForm1& f = StartForm();
  // The log takes text as single bytes. Letters outside ASCII show whether those bytes are decoded
  // with the right table on their way to the memo.
  f.Log->Sent(ToCp1251("Ответ: ОК") + "\r");
  EXPECT_EQ(f.MainWindow->toPlainText(), "Ответ: ОК");
}

TEST_F(LogLineWindowTest, ViewFollowsTheNewestLine) {
  TForm1& f = StartForm();
  ASSERT_TRUE(ShowActive(f));
  // Enough lines to overflow the window. The check that the maximum is above zero guards this:
  // without a scroll range, value and maximum would both be 0 and the test would pass for nothing.
  for (int i = 0; i < 200; ++i) f.Log->Sent("line " + std::to_string(i));
  // The screen catches up within one refresh.
  const auto caughtUp = [&] { return !f.MainWindow->ScreenBehind(); };
  ASSERT_TRUE(WaitFor(caughtUp));
  QScrollBar* bar = f.MainWindow->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(0);  // the user scrolls back
  f.Log->Sent("newest");
  // The memo draws later than Sent returns, so the scroll bar can be judged only after another
  // wait.
  ASSERT_TRUE(WaitFor(caughtUp));
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(LogLineWindowTest, LinesGoToTheLogFileOnlyWhileLogging) {
  TForm1& f = StartForm();
  f.Log->Sent("before");
  f.StartLog->click();
  // "before" was sent while no file was being written, and starting the file does not bring it in
  // afterwards.
  EXPECT_EQ(LogFileText(f), "");
  f.Log->Sent("one");
  Receive(f, "two\r\n");
  // A received line loses only its final LF, so "two" keeps its CR and the file adds CR LF behind
  // it. "one" was sent without a CR and gets just the CR LF.
  EXPECT_EQ(LogFileText(f), "one\r\ntwo\r\r\n");
  f.FiltrLog->setText("zzz");
  Receive(f, "filtered out\r\n");
  f.Log->Sent("filtered out");
  // The filter holds back lines of both directions from the file as well as from the screen.
  EXPECT_EQ(LogFileText(f), "one\r\ntwo\r\r\n");
  f.StartLog->click();  // paused
  f.FiltrLog->clear();
  f.Log->Sent("after");
  EXPECT_EQ(LogFileText(f), "one\r\ntwo\r\r\n");
  // "after" was sent while the file was paused, so it is on the screen only; the two filtered
  // lines are in neither place.
  EXPECT_EQ(f.MainWindow->toPlainText(), "before\none\ntwo\nafter");
}

TEST_F(LogLineWindowTest, TimeMarkComesFromTheClockAndShowsOnlyWithTimeOn) {
  TForm1& f = StartForm();
  clock.SetLocal(QDateTime(QDate(2025, 12, 16), QTime(9, 5, 3, 7)));
  f.Log->Sent("AT");
  Receive(f, "OK\r\n");
  // The mark is added when a line arrives. The two lines already shown stay bare after the box is
  // checked.
  f.VisTime->setChecked(true);
  f.Log->Sent("AT");
  Receive(f, "OK\r\n");
  EXPECT_EQ(f.MainWindow->toPlainText(), "AT\nOK\n [ 09:05:03:007 > ] AT\n [ 09:05:03:007 < ] OK");
}

TEST_F(LogLineWindowTest, SentLinesAreCountedWhenTheyPassTheFilter) {
  TForm1& f = StartForm();
  f.Log->Sent("AT\r");
  EXPECT_EQ(f.LSend->text(), "Send: 1");
  f.FiltrLog->setText("OK");
  // "AT" does not contain "OK", so the line is neither shown nor counted.
  f.Log->Sent("AT\r");
  EXPECT_EQ(f.LSend->text(), "Send: 1");
  EXPECT_EQ(f.MainWindow->toPlainText(), "AT");
  // With the time shown, the direction mark lets every sent line through.
  f.VisTime->setChecked(true);
  f.FiltrLog->setText(">");
  f.Log->Sent("ATI");
  EXPECT_EQ(f.LSend->text(), "Send: 2");
  Receive(f, "OK\r\n");
  // A received line carries "<" in its mark, so the filter ">" stops it and the read count stays
  // at zero.
  EXPECT_EQ(f.LRead->text(), "Read: 0");
  EXPECT_EQ(f.MainWindow->LineCount(), 2);
}

TEST_F(LogLineWindowTest, ReceivedLinesMeasureTheGapsBetweenThem) {
  TForm1& f = StartForm();
  Receive(f, "OK\r\n");
  EXPECT_EQ(f.LRead->text(), "Read: 1");
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  NA");  // the first line has no predecessor
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: NA");

  clock.Advance(250);
  Receive(f, "OK\r\n");
  EXPECT_EQ(f.LRead->text(), "Read: 2");
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  250");
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: 250");

  clock.Advance(100);
  Receive(f, "OK\r\n");
  clock.Advance(900);
  Receive(f, "OK\r\n");
  EXPECT_EQ(f.LRead->text(), "Read: 4");
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  100");
  // The gaps were 250, 100 and 900 ms, so the second line after the first lowered the least gap
  // and the last one raised the largest.
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: 900");
  EXPECT_EQ(f.MainWindow->LineCount(), 4);
}

TEST_F(LogLineWindowTest, FilteredReceivedLineChangesNoStatistic) {
  TForm1& f = StartForm();
  f.FiltrLog->setText("OK");
  Receive(f, "OK\r\n");
  clock.Advance(300);
  Receive(f, "ERROR\r\n");
  EXPECT_EQ(f.LRead->text(), "Read: 1");
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  NA");
  EXPECT_EQ(f.MainWindow->toPlainText(), "OK");
  // The gap runs from the last shown line, not from the filtered one.
  clock.Advance(200);
  Receive(f, "OK again\r\n");
  // The filtered line came 300 ms after "OK" and left the remembered time alone; 300 + 200 gives
  // 500. Had it been remembered, the gap would be 200.
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  500");
}

TEST_F(LogLineWindowTest, ZeroButtonResetsCountersButNotTheLastLineTime) {
  TForm1& f = StartForm();
  ASSERT_TRUE(ShowActive(f));
  f.Log->Sent("AT");
  Receive(f, "a\r\n");
  clock.Advance(250);
  Receive(f, "b\r\n");
  f.Log->BytesSent(3);
  f.Log->BytesReceived(4);

  QTest::mouseClick(f.BTClrStat, Qt::LeftButton);
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  NA");
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: NA");
  EXPECT_EQ(f.LRead->text(), "Read: 0");
  EXPECT_EQ(f.LSend->text(), "Send: 0");
  // The button clears line counts and gaps, while the byte totals and their caption go on from
  // where they were.
  EXPECT_EQ(f.Log->Statistics().TxBytes, 3);
  EXPECT_EQ(f.Log->Statistics().RxBytes, 4);
  EXPECT_EQ(f.StaticText3->text(), "TX: 3 RX: 4");

  clock.Advance(400);
  Receive(f, "c\r\n");
  EXPECT_EQ(f.LRead->text(), "Read: 1");
  // The 400 ms run from "b", shown before the reset. If the button forgot that time, "c" would
  // count as a first line and the label would stay at NA.
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  400");
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: 400");
}

TEST_F(LogLineWindowTest, ByteTotalsHaveNoComma) {
  TForm1& f = StartForm();
  EXPECT_EQ(f.StaticText3->text(), "TX: 0, RX: 0");  // the design caption until the first refresh
  // Even a report of zero bytes rewrites the caption, which is what replaces the design text.
  f.Log->BytesSent(0);
  EXPECT_EQ(f.StaticText3->text(), "TX: 0 RX: 0");
  f.Log->BytesSent(3);
  f.Log->BytesReceived(1500);
  EXPECT_EQ(f.StaticText3->text(), "TX: 3 RX: 1500");
}

TEST_F(LogLineWindowTest, ChoosingTheDataModeSetsTheTail) {
  TForm1& f = StartForm();
  ASSERT_TRUE(ShowActive(f));
  ClickRadio(f.RBHEX);
  EXPECT_TRUE(f.RBHEX->isChecked());
  EXPECT_EQ(f.AddStrCmd->text(), "");
  EXPECT_EQ(f.CurrentDataMode(), DataMode::Hex);
  EXPECT_EQ(f.Log->Mode(), DataMode::Hex);

  // Clicking the mode already chosen keeps what the user typed.
  f.AddStrCmd->setText("$0A");
  // The handler sets the tail only when the mode changes: HEX empties it and ASCII puts "$0D"
  // there. A repeated click changes no state and so must not overwrite the field.
  ClickRadio(f.RBHEX);
  EXPECT_EQ(f.AddStrCmd->text(), "$0A");

  ClickRadio(f.RBASCII);
  EXPECT_TRUE(f.RBASCII->isChecked());
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
  EXPECT_EQ(f.CurrentDataMode(), DataMode::Ascii);
  EXPECT_EQ(f.Log->Mode(), DataMode::Ascii);
  f.AddStrCmd->setText("*[XOR_8 (1..n)]$0D$0A");
  ClickRadio(f.RBASCII);
  EXPECT_EQ(f.AddStrCmd->text(), "*[XOR_8 (1..n)]$0D$0A");
}

TEST_F(LogLineWindowTest, RestoringHexByClickRunsItsHandler) {
  TForm1& f = StartForm();
  // click() works without an active window and without a mouse position, so neither ShowActive nor
  // ClickRadio is needed.
  f.RBHEX->click();  // as the settings restore does when the state differs
  EXPECT_EQ(f.AddStrCmd->text(), "");
  f.RBASCII->click();
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
}

TEST_F(LogLineWindowTest, FilterFieldIsYellowWhileInEffect) {
  TForm1& f = StartForm();
  ASSERT_TRUE(ShowActive(f));
  EXPECT_EQ(BackColor(f.FiltrLog), color::kButtonFace);

  // Entering the field turns it yellow even while it is empty. Leaving it decides by the text:
  // empty goes back to the button colour, "OK" stays yellow.
  QTest::mouseClick(f.FiltrLog, Qt::LeftButton);
  EXPECT_EQ(BackColor(f.FiltrLog), color::kYellow);
  // Without the focus here, moving it to MainStrCmd would send this field no focus-out event, and
  // the next colour check would test nothing.
  ASSERT_TRUE(f.FiltrLog->hasFocus());
  f.MainStrCmd->setFocus();  // leaves it empty
  EXPECT_EQ(BackColor(f.FiltrLog), color::kButtonFace);

  QTest::mouseClick(f.FiltrLog, Qt::LeftButton);
  QTest::keyClicks(f.FiltrLog, "OK");
  f.MainStrCmd->setFocus();
  EXPECT_EQ(BackColor(f.FiltrLog), color::kYellow);

  // Emptied and left again: back to the form's own colour, not the log's.
  SetBackColor(f.MainWindow, color::kBlack);
  f.FiltrLog->setFocus();
  f.FiltrLog->clear();
  f.MainStrCmd->setFocus();
  EXPECT_EQ(BackColor(f.FiltrLog), color::kButtonFace);
}

}  // namespace
