// SPDX-License-Identifier: GPL-3.0-or-later
// An edit line's typing limit stops typing, never text the program sets.
#include "ui/typing_limit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "support/type_text.h"

namespace {

// Each case gets a fresh line with the limit of 50 already in force, checks that the program's
// text arrived whole, and only then types.
TEST(TypingLimit, ProgramTextStaysWholeAndTypingNeverGrowsPastTheLimit) {
  const QString longText(60, 'n');
  const struct {
    const char* what;
    QString set;
    std::function<void(QLineEdit&)> edit;
    QString shown;
  } cases[] = {
      {"typing at the limit", QString(50, 'a'), [](QLineEdit& e) { TypeText(&e, "b"); },
       QString(50, 'a')},
      {"typing below the limit", "abc", [](QLineEdit& e) { TypeText(&e, "d"); }, "abcd"},
      {"typing into a longer text", longText, [](QLineEdit& e) { TypeText(&e, "x"); }, longText},
      {"deleting from a longer text, then typing", longText,
       [](QLineEdit& e) {
         // One deletion leaves 59 characters, still above 50, so neither typed letter is accepted.
         QTest::keyClick(&e, Qt::Key_Backspace);
         TypeText(&e, "xy");
       },
       QString(59, 'n')},
      {"replacing a longer text by typing", longText,
       [](QLineEdit& e) {
         // Typing replaces the selection, so the old 60 characters free all the room and 50 of the
         // 55 typed fit.
         e.selectAll();
         TypeText(&e, QString(55, 'z'));
       },
       QString(50, 'z')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit line;
    SetTypingLimit(&line, 50);
    SetWholeText(&line, c.set);
    EXPECT_EQ(line.text(), c.set);
    c.edit(line);
    EXPECT_EQ(line.text(), c.shown);
  }
}

TEST(TypingLimit, ALongTextGivesWayToAShortOneWithoutBeingCut) {
  QLineEdit line;
  SetTypingLimit(&line, 5);
  SetWholeText(&line, "123456");
  QSignalSpy changes(&line, &QLineEdit::textChanged);
  SetWholeText(&line, "42");
  // A single change carrying the final text shows that no shortened form of the old text, such as
  // "12345", was signalled on the way.
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toString(), "42");
  // The limit of 5 holds again: "42" leaves room for three characters, so the "6" is dropped.
  TypeText(&line, "3456");
  EXPECT_EQ(line.text(), "42345");
}

TEST(TypingLimit, ALowerLimitLeavesTheTextAlone) {
  QLineEdit line;
  SetTypingLimit(&line, 250);
  SetWholeText(&line, QString(200, 'c'));
  QSignalSpy changes(&line, &QLineEdit::textChanged);
  // A plain `setMaxLength(50)` would cut these 200 characters and emit `textChanged`.
  SetTypingLimit(&line, 50);
  EXPECT_EQ(line.text(), QString(200, 'c'));
  EXPECT_EQ(changes.count(), 0);
}

}  // namespace
