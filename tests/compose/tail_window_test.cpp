// SPDX-License-Identifier: GPL-3.0-or-later
// The packet tail in the window: the tail field's keys, the template list
// and the packet the window builds from a command and the tail.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <vector>

#include "compose/checksum_templates.h"
#include "compose/packet_builder.h"
#include "core/qt_text_codec.h"
#include "support/active_window.h"
#include "support/form_fixture.h"
#include "ui/static_text.h"

namespace {

// Drives the tail field and its drop-down template list with real key and mouse events, then reads
// back the field's text, the list's visibility and where the focus went. Most tests begin with
// StartShown, because those checks need an active window with the focus in the tail field, whose
// text starts as "$0D". Choosing a template overwrites that text, closes the list and hands the
// focus back. The last two tests ask the window's Sender for the finished packet, so they cover
// the way from field text to bytes with no device connected.
class TailWindowTest : public FormFixture {
 protected:
  // Qt gives keyboard focus only inside an active window, so the form is shown and activated
  // before setFocus. Without that order the hasFocus checks in the tests could not hold.
  TForm1& StartShown() {
    TForm1& f = StartForm();
    EXPECT_TRUE(ShowActive(f));
    f.AddStrCmd->setFocus();
    return f;
  }

  // The event is built by hand because QTest's key functions offer no auto-repeat flag. sendEvent
  // delivers it before returning, so the caller can check the result at once.
  static void ReleaseDown(QWidget* target, bool autoRepeat) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
  }

  static void DoubleClickItem(QListWidget* list, int row) {
    // visualItemRect answers in viewport coordinates, which is why the clicks go to the viewport
    // and not to the list itself.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A real double click: press and release, then the double click itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
};

TEST_F(TailWindowTest, EnterInTheTailFieldIsSwallowed) {
  TForm1& f = StartShown();
  // QLineEdit emits returnPressed when it handles either Enter key itself, so a count of 0 shows
  // that the keys were stopped before reaching it.
  QSignalSpy returnPressed(f.AddStrCmd, &QLineEdit::returnPressed);
  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(f.AddStrCmd, enter);
  }
  EXPECT_EQ(returnPressed.count(), 0);
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
  EXPECT_FALSE(f.LBTail->isVisible());
}

TEST_F(TailWindowTest, EscEmptiesTheTailField) {
  TForm1& f = StartShown();
  QTest::keyClicks(f.AddStrCmd, "$0A");
  // Typing adds to the starting "$0D", so Esc has to remove both the original and the typed part.
  ASSERT_EQ(f.AddStrCmd->text(), "$0D$0A");
  QTest::keyClick(f.AddStrCmd, Qt::Key_Escape);
  EXPECT_EQ(f.AddStrCmd->text(), "");
}

TEST_F(TailWindowTest, ReleasingDownOpensTheTemplateList) {
  TForm1& f = StartShown();
  ASSERT_FALSE(f.LBTail->isVisible());
  QTest::keyPress(f.AddStrCmd, Qt::Key_Down);
  EXPECT_FALSE(f.LBTail->isVisible());  // the press alone does nothing
  ReleaseDown(f.AddStrCmd, true);
  EXPECT_FALSE(f.LBTail->isVisible());  // nor does a repeated release while held
  ReleaseDown(f.AddStrCmd, false);
  EXPECT_TRUE(f.LBTail->isVisible());
  EXPECT_TRUE(f.LBTail->hasFocus());
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
}

TEST_F(TailWindowTest, ArrowBesideTheTailTogglesTheList) {
  TForm1& f = StartShown();
  QTest::mouseClick(f.Str2, Qt::LeftButton);
  EXPECT_TRUE(f.LBTail->isVisible());
  EXPECT_TRUE(f.LBTail->hasFocus());
  // The list also hides on losing the focus. If this click first took the focus away and then
  // toggled, the list would open again, so the check below guards against that too.
  QTest::mouseClick(f.Str2, Qt::LeftButton);
  EXPECT_FALSE(f.LBTail->isVisible());
  QTest::mouseClick(f.Str2, Qt::LeftButton);
  EXPECT_TRUE(f.LBTail->isVisible());
}

TEST_F(TailWindowTest, ListOpensAboveTheControlsItCovers) {
  TForm1& f = StartShown();
  // Controls raised later would hide a list that is merely shown.
  for (QWidget* below : {static_cast<QWidget*>(f.STH[3]), static_cast<QWidget*>(f.FastOldCmd)}) {
    below->show();
    below->raise();
  }
  f.Str2Click();
  // The heights probe above, on and below STH[3], whose row starts at 72 + 16 * 2 = 104; the
  // middle probe is at 112. childAt returns the deepest child, which may be the list's viewport,
  // hence the isAncestorOf test.
  for (const int y : {40, 72 + 16 * 2 + 8, 200}) {
    QWidget* top = f.MainPanel->childAt(f.LBTail->x() + 30, y);
    ASSERT_NE(top, nullptr) << y;
    EXPECT_TRUE(top == f.LBTail || f.LBTail->isAncestorOf(top)) << y;
  }
}

TEST_F(TailWindowTest, EnterOnATemplateReplacesTheWholeTail) {
  TForm1& f = StartShown();
  for (int row = 0; row < static_cast<int>(compose::kChecksumTemplates.size()); ++row) {
    SCOPED_TRACE(row);
    // Every round starts from "$0D" again, so a template left by the previous row cannot satisfy
    // the check.
    f.AddStrCmd->setText("$0D");
    f.AddStrCmd->setFocus();
    ReleaseDown(f.AddStrCmd, false);
    ASSERT_TRUE(f.LBTail->hasFocus());
    f.LBTail->setCurrentRow(row);
    QTest::keyClick(f.LBTail, Qt::Key_Return);
    EXPECT_EQ(ToCp1251(f.AddStrCmd->text()),
              compose::kChecksumTemplates[static_cast<std::size_t>(row)].text);
    EXPECT_FALSE(f.LBTail->isVisible());
    EXPECT_TRUE(f.AddStrCmd->hasFocus());
  }
}

TEST_F(TailWindowTest, EnterWithoutASelectedTemplateChangesNothing) {
  TForm1& f = StartShown();
  // With nothing selected, Enter has no text to put in the tail, and the list stays open for a
  // choice.
  f.LBTail->clearSelection();
  f.Str2Click();
  QTest::keyClick(f.LBTail, Qt::Key_Enter);
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
  EXPECT_TRUE(f.LBTail->isVisible());
}

TEST_F(TailWindowTest, KeysChooseATemplateInTheList) {
  TForm1& f = StartShown();
  f.AddStrCmd->setText("$0D");
  ReleaseDown(f.AddStrCmd, false);
  // From row 0 two Down presses reach row 2, the template expected below.
  f.LBTail->setCurrentRow(0);
  QTest::keyClick(f.LBTail, Qt::Key_Down);
  QTest::keyClick(f.LBTail, Qt::Key_Down);
  QTest::keyClick(f.LBTail, Qt::Key_Enter);
  EXPECT_EQ(f.AddStrCmd->text(), "[SUM_8(2..n)]");
}

TEST_F(TailWindowTest, DoubleClickOnATemplateReplacesTheWholeTail) {
  TForm1& f = StartShown();
  QTest::keyClicks(f.AddStrCmd, "$0A");
  f.Str2Click();
  DoubleClickItem(f.LBTail, 6);
  EXPECT_EQ(f.AddStrCmd->text(), "[FF - SUM_8(0..n)]");
  EXPECT_FALSE(f.LBTail->isVisible());
  EXPECT_TRUE(f.AddStrCmd->hasFocus());
}

TEST_F(TailWindowTest, EscClosesTheListAndReturnsToTheTail) {
  TForm1& f = StartShown();
  f.Str2Click();
  f.LBTail->setCurrentRow(3);
  QTest::keyClick(f.LBTail, Qt::Key_Escape);
  EXPECT_FALSE(f.LBTail->isVisible());
  EXPECT_TRUE(f.AddStrCmd->hasFocus());
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
}

TEST_F(TailWindowTest, ListHidesWhenItLosesTheFocus) {
  TForm1& f = StartShown();
  f.Str2Click();
  ASSERT_TRUE(f.LBTail->hasFocus());
  QTest::mouseClick(f.MainStrCmd, Qt::LeftButton);
  EXPECT_TRUE(f.MainStrCmd->hasFocus());
  EXPECT_FALSE(f.LBTail->isVisible());
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
}

TEST_F(TailWindowTest, TemplateChosenThenTypedOnGivesTheChecksummedPacket) {
  TForm1& f = StartShown();
  ASSERT_EQ(f.CurrentDataMode(), DataMode::Ascii);
  EXPECT_EQ(f.Sender->BuildCommandPacket("AT").bytes,
            (std::vector<std::uint8_t>{0x41, 0x54, 0x0D}));

  f.Str2Click();
  f.LBTail->setCurrentRow(4);  // [XOR_8 (1..n)]
  QTest::keyClick(f.LBTail, Qt::Key_Return);
  // The choice returned the focus to the field, so the keys land after the template: "[XOR_8
  // (1..n)]$0D".
  QTest::keyClicks(f.AddStrCmd, "$0D");  // the "$0D" the choice replaced
  const compose::Packet ascii = f.Sender->BuildCommandPacket("abc");
  // The XOR starts at index 1 and skips 'a': 0x62 ^ 0x63 = 0x01. ASCII mode writes it as the two
  // characters "01", 0x30 0x31.
  EXPECT_EQ(ascii.bytes, (std::vector<std::uint8_t>{0x61, 0x62, 0x63, 0x30, 0x31, 0x0D}));
  EXPECT_EQ(ascii.logText, "abc01\r");

  f.RBHEX->click();
  ASSERT_EQ(f.CurrentDataMode(), DataMode::Hex);
  f.AddStrCmd->setText(" [SUM_8(0..n)]");
  const compose::Packet hex = f.Sender->BuildCommandPacket("61 62 63");
  // 0x61 + 0x62 + 0x63 = 0x126, and the 8-bit sum keeps 0x26. Hex mode sends it as one byte.
  EXPECT_EQ(hex.bytes, (std::vector<std::uint8_t>{0x61, 0x62, 0x63, 0x26}));
  EXPECT_EQ(hex.logText, "61 62 63 26");
}

TEST_F(TailWindowTest, TailTextReachesThePacketInCodePage1251) {
  TForm1& f = StartForm();
  // In code page 1251 each of these letters is one byte, Ж 0xC6 and Я 0xDF; UTF-8 would give two
  // bytes for each. No focus is needed, so the window stays hidden.
  f.AddStrCmd->setText("Я$0D");
  EXPECT_EQ(f.Sender->BuildCommandPacket(ToCp1251("Ж")).bytes,
            (std::vector<std::uint8_t>{0xC6, 0xDF, 0x0D}));
}

}  // namespace
