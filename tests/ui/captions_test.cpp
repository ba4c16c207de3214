// Captions wider than their buttons: macro names cut at their end, and the
// pause button's glyph drawn whole.
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/qt_text_codec.h"
#include "support/form_fixture.h"
#include "ui/macro_button.h"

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
    f.FormCanResize(943 + D, 750);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const QString name = QString::fromUtf8(c.name);
      f.SetCmdName(1, c.slot, ToCp1251(name));
      f.ReadListCmd(1);
      auto* button = static_cast<TMacroButton*>(f.ButtonCmd[c.slot]);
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
  auto* first = static_cast<TMacroButton*>(f.ButtonCmd[1]);
  f.FormCanResize(943, 750);
  const qsizetype narrow = first->ShownText().size();
  f.FormCanResize(943 + 140, 750);
  EXPECT_GT(first->ShownText().size(), narrow);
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
