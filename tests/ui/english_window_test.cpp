// SPDX-License-Identifier: GPL-3.0-or-later
// The window in English says nothing in Russian: every caption, hint, list
// item and title of the main window, its dialogs and its help topics is
// free of Cyrillic letters. In either language every caption fits its
// control, at the design's width and when the window is made narrower or
// wider.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/qt_translation.h"
#include "help/help_topics.h"
#include "support/cyrillic.h"
#include "support/form_fixture.h"
#include "ui/design.h"
#include "ui/info_box.h"
#include "ui/line_window.h"
#include "ui/macro_editor_window.h"
#include "ui/open_port_error.h"
#include "ui/save_macros_query.h"
#include "ui/static_text.h"

namespace {

// Every text a widget shows or hints at, with where it was found.
QStringList TextsOf(const QWidget& root) {
  QStringList texts;
  QList<const QWidget*> widgets{&root};
  for (const QWidget* child : root.findChildren<QWidget*>()) widgets.append(child);
  for (const QWidget* w : widgets) {
    const QString where = w->objectName() + ": ";
    texts << where + w->windowTitle() << where + w->toolTip()
          << where + w->property("hint").toString() << where + w->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      texts << where + button->text();
    if (const auto* label = qobject_cast<const QLabel*>(w)) texts << where + label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      texts << where + edit->text() << where + edit->placeholderText();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(w)) {
      for (int i = 0; i < box->count(); ++i) texts << where + box->itemText(i);
    }
  }
  return texts;
}

// The texts with a Cyrillic letter, but for the language list's item that
// names Russian in its own words, as such lists do, and the list's label,
// which names itself in both languages.
QStringList Russian(const QStringList& texts) {
  QStringList russian = texts.filter(kCyrillic);
  russian.removeAll(QStringLiteral("CBLanguage: Русский"));
  russian.removeAll(QStringLiteral("LLanguage: Язык / Language:"));
  return russian;
}

// How wide a caption's ink runs: blanks at its end ("TIME + ") show nothing.
int InkWidth(const QFontMetrics& metrics, QString text) {
  while (text.endsWith(' ')) text.chop(1);
  return metrics.horizontalAdvance(text);
}

// The caption shown whole inside the control: a push button's face, a check
// or radio box with its indicator, a label.
bool CaptionFits(const QWidget& w) {
  // A button's caption gets the part the style leaves it beside the frame or
  // the indicator.
  const auto textFits = [](const QAbstractButton& button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect text = button.style()->subElementRect(contents, &option, &button);
    return InkWidth(button.fontMetrics(), button.text()) <= text.width();
  };
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
    return textFits(*button, QStyle::SE_PushButtonContents);
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
    return textFits(*box, QStyle::SE_CheckBoxContents);
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(&w)) {
    return textFits(*radio, QStyle::SE_RadioButtonContents);
  }
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    const QRect inside = label->contentsRect();
    return InkWidth(label->fontMetrics(), label->text()) <= inside.width();
  }
  return true;
}

class EnglishWindowTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // List names are plain ASCII ("List 1"), so any Cyrillic is the program's.
    WriteSoundMacroStore();
  }
};

TEST_F(EnglishWindowTest, NoRussianIsLeftInTheWindowsOrTheHelp) {
  TForm1& f = StartForm();
  f.Translator->Use(Language::English);
  TFormEditHelpCmd editor(&f);
  editor.AttachMainWindow(f);
  TInfo info(&f);
  TOpenPortError openPort(&f);
  const TSaveMacrosQuery query(&f);

  // The general help is shown at start; the states with captions of their own.
  EXPECT_EQ(Russian(TextsOf(f)), QStringList());
  f.EditAllCmd->click();
  EXPECT_EQ(Russian(TextsOf(f)), QStringList());
  f.EditAllCmd->click();
  f.StartLog->click();
  EXPECT_EQ(Russian(TextsOf(f)), QStringList());
  for (const QWidget* window :
       std::initializer_list<const QWidget*>{f.FormLine, &editor, &info, &openPort, &query}) {
    EXPECT_EQ(Russian(TextsOf(*window)), QStringList()) << window->objectName().toStdString();
  }
  for (int page = 0; page <= kHelpTopicCount; ++page) {
    SCOPED_TRACE(page);
    f.OutHelpPage(page);
    for (int line = 1; line <= kHelpPanelLines; ++line) {
      EXPECT_FALSE(f.STH[line]->text().contains(kCyrillic)) << f.STH[line]->text().toStdString();
    }
  }
  // A message the program shows: the reason a port did not open.
  f.ComPort->setEditText("/nonexistent/ttyNONE");
  f.BTConnect->click();
  ASSERT_FALSE(dialogs.messages.isEmpty());
  EXPECT_EQ(Russian(dialogs.messages), QStringList());
}

TEST_F(EnglishWindowTest, EveryCaptionFitsItsControlInEitherLanguage) {
  TForm1& f = StartForm();
  TFormEditHelpCmd editor(&f);
  editor.AttachMainWindow(f);
  for (const Language language : {Language::Russian, Language::English}) {
    f.Translator->Use(language);
    for (const bool editing : {false, true}) {
      if (editing != f.State.EditMode) f.EditAllCmd->click();
      // The narrowest width the layout tests use, the design's, a wide one.
      for (const int D : {-70, 0, 977}) {
        f.FormCanResize(943 + D, design::kWindowHeight);
        for (const QWidget* w : f.findChildren<QWidget*>()) {
          // The macro slots cut long user names themselves; the help panel
          // lines are checked below.
          if (w->objectName().startsWith("Button") && w->objectName() != "ButtonSend" &&
              w->objectName() != "ButtonReadFile") {
            continue;
          }
          EXPECT_TRUE(CaptionFits(*w)) << w->objectName().toStdString() << " in "
                                       << static_cast<int>(language) << " at " << D;
        }
      }
    }
    for (int page = 0; page <= kHelpTopicCount; ++page) {
      f.OutHelpPage(page);
      for (int line = 1; line <= kHelpPanelLines; ++line) {
        EXPECT_TRUE(CaptionFits(*f.STH[line])) << "help page " << page << " line " << line << ": "
                                               << f.STH[line]->text().toStdString();
      }
    }
    for (const QWidget* w : f.FormLine->findChildren<QWidget*>()) {
      EXPECT_TRUE(CaptionFits(*w)) << w->objectName().toStdString();
    }
    for (const QWidget* w : editor.findChildren<QLabel*>()) {
      EXPECT_TRUE(CaptionFits(*w)) << w->objectName().toStdString();
    }
    const TSaveMacrosQuery query(&f);
    for (const QWidget* w : query.findChildren<QWidget*>()) {
      EXPECT_TRUE(CaptionFits(*w)) << w->objectName().toStdString();
    }
  }
}

}  // namespace
