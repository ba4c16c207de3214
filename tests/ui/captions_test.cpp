// SPDX-License-Identifier: GPL-3.0-or-later
// Captions wider than their buttons: macro names cut at their end, and the
// pause button's glyph drawn whole. Typed text shown as typed.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/qt_text_codec.h"
#include "support/active_window.h"
#include "support/form_fixture.h"
#include "ui/design.h"
#include "ui/macro_button.h"
#include "ui/static_text.h"

namespace {

using CaptionsTest = FormFixture;

TEST_F(CaptionsTest, AMacroCaptionThatDoesNotFitIsCutAtItsEnd) {
  TForm1& f = StartForm();
  const QString ellipsis = QString::fromUtf8("…");
  const struct {
    int slot;  // 1: an 89-pixel column, 41: the 201-pixel column
    const char* name;
    bool whole;
  } cases[] = {{1, "AT", true},
               {1, "Чтение регистра статуса", false},
               {2, "Скорость 115200", false},
               {41, "Чтение регистра статуса", true},
               {41, "Чтение регистра статуса и всех флагов ошибок", false}};
  for (const int D : {0, 70}) {
    f.FormCanResize(943 + D, design::kWindowHeight);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const QString name = QString::fromUtf8(c.name);
      f.SetCmdName(1, c.slot, ToCp1251(name));
      f.ReadListCmd(1);
      TMacroButton* button = f.ButtonCmd[c.slot];
      EXPECT_EQ(button->text(), name);  // the whole name stays
      const QString shown = button->ShownText();
      EXPECT_LE(button->fontMetrics().horizontalAdvance(shown), button->width() - 4);
      if (c.whole && D == 0) {
        EXPECT_EQ(shown, name);
      } else if (!c.whole && D == 0) {
        ASSERT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
        const QString start = shown.chopped(1);
        EXPECT_GE(start.size(), 4);
        EXPECT_TRUE(name.startsWith(start)) << shown.toStdString();
      }
      button->grab();  // painting the cut caption
    }
  }
  // A wider button shows more of the same name.
  f.SetCmdName(1, 1, ToCp1251(QString::fromUtf8("Чтение регистра статуса")));
  f.ReadListCmd(1);
  TMacroButton* first = f.ButtonCmd[1];
  f.FormCanResize(943, design::kWindowHeight);
  const qsizetype narrow = first->ShownText().size();
  f.FormCanResize(943 + 140, design::kWindowHeight);
  EXPECT_GT(first->ShownText().size(), narrow);
}

// An engineer types AT&F, AT&W, AT&C: the caption shows the ampersand, and
// no Alt shortcut hides behind it, so Alt with the letter clicks nothing.
TEST_F(CaptionsTest, AmpersandInAMacroCaptionIsShownAndMakesNoShortcut) {
  TForm1& f = StartForm();
  ASSERT_TRUE(ShowActive(f));
  const struct {
    QRadioButton* shown;  // names or commands on the buttons
    int slot;
    const char* text;
    Qt::Key key;
  } cases[] = {{f.RBName, 1, "AT&F", Qt::Key_F},
               {f.RbData, 2, "AT&W", Qt::Key_W},
               {f.RBName, 41, "&C", Qt::Key_C}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    f.SetCmdName(1, c.slot, c.text);
    f.SetCmd(1, c.slot, c.text);
    c.shown->click();
    f.ReadListCmd(1);
    TMacroButton* button = f.ButtonCmd[c.slot];
    EXPECT_EQ(button->text(), c.text);
    EXPECT_EQ(button->ShownText(), c.text);
    EXPECT_TRUE(button->shortcut().isEmpty());

    const QSignalSpy pressed(button, &QPushButton::pressed);
    f.MainStrCmd->setFocus();
    QTest::keyClick(f.MainStrCmd, c.key, Qt::AltModifier);
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(f.MainStrCmd->hasFocus());
  }
}

// A list name that looks like markup is shown as its characters, not
// rendered: the caption is as wide as the text typed.
TEST_F(CaptionsTest, ListNameIsShownAsTypedNotAsMarkup) {
  TForm1& f = StartForm();
  const QString name = "<b>AT&F</b>";
  f.State.CmdLists.SetName(1, ToCp1251(name));
  f.ReadListCmd(1);
  EXPECT_EQ(f.STListName->text(), name);
  EXPECT_GE(f.STListName->sizeHint().width(),
            f.STListName->fontMetrics().horizontalAdvance(name));
}

TEST_F(CaptionsTest, PauseButtonGlyphFitsItsButtonWhole) {
  TForm1& f = StartForm();
  EXPECT_EQ(f.StartStop->size(), QSize(61, 25));
  EXPECT_TRUE(f.StartStop->font().bold());
  QStyleOptionButton option;
  option.initFrom(f.StartStop);
  const QRect face =
      f.StartStop->style()->subElementRect(QStyle::SE_PushButtonContents, &option, f.StartStop);
  for (const char* caption : {"||", ">"}) {
    SCOPED_TRACE(caption);
    const QFontMetrics metrics(f.StartStop->font());
    EXPECT_LE(metrics.height(), face.height());
    EXPECT_LE(metrics.horizontalAdvance(caption), face.width());
  }
  // Still a large glyph, not the window's small font.
  EXPECT_GE(f.StartStop->font().pixelSize(), 16);
}

}  // namespace
