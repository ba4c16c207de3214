// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window with unsaved macros asks whether to save them.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "support/form_fixture.h"
#include "support/store_file.h"
#include "ui/save_macros_query.h"

using CloseQueryTest = FormFixture;

// Drives the main form's close path and checks when it puts up the modal question and what each
// answer leads to. The fixture's dialogs object plays the user: it records the names of modal
// windows in modalWindows and takes their result from onModal. Three things are compared: the
// macros held in memory, what HasUnsavedMacros says of them, and the store file read back from
// disk. The last test needs no form and clicks through the question window itself.
TEST_F(CloseQueryTest, NothingUnsavedClosesWithoutAsking) {
  TForm1& f = StartForm();
  f.show();
  f.SetCmd(1, 1, "AT");
  f.SetCmd(1, 1, "");  // typed and taken back
  // The argument is a zero-based index, so 20 shows list 21.
  f.CBListsClick(20);  // showing lists changes nothing that matters
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs.modalWindows.isEmpty());
}

TEST_F(CloseQueryTest, UnsavedMacrosAskAndTheAnswerDecides) {
  const struct {
    const char* answer;
    int result;
    bool closes;
    bool saved;
  } cases[] = {{"Да", TSaveMacrosQuery::Yes, true, true},
               {"Нет", TSaveMacrosQuery::No, true, false},
               {"Отмена", TSaveMacrosQuery::Cancel, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Names pile up over the rounds, so the list is emptied for the exact one-entry comparison
    // below.
    dialogs.modalWindows.clear();
    TForm1& f = StartForm();
    f.show();
    // The answer doubles as the macro name, so each round writes a different text and a name saved
    // by an earlier round cannot pass for this one's.
    f.SetCmdName(2, 2, c.answer);  // a list not shown: saving keeps it
    dialogs.onModal = [&](QDialog&) { return c.result; };
    EXPECT_EQ(f.close(), c.closes);
    EXPECT_EQ(f.isVisible(), !c.closes);
    EXPECT_EQ(dialogs.modalWindows, QStringList{"SaveMacrosQuery"});
    const auto disk = store_file::Parse(store_file::Read(FilePath("CmdConfig")));
    EXPECT_EQ(disk->CmdName(2, 2) == c.answer, c.saved);
    // Destroys this round's form with its edits before the next one starts.
    form.reset();
  }
}

TEST_F(CloseQueryTest, AListNameTypedInTheEditingModeCountsAsUnsaved) {
  TForm1& f = StartForm();
  f.EditAllCmdClick();
  EXPECT_FALSE(f.HasUnsavedMacros());
  // A typed list name waits in this field until the list is written back, so the check has to look
  // at the field as well as at the store.
  f.ListNameEDT->setText("New name");
  EXPECT_TRUE(f.HasUnsavedMacros());
}

TEST_F(CloseQueryTest, WhatTheProgramChangedOnItsOwnAsksNothing) {
  const struct {
    const char* what;
    std::function<void()> prepare;
  } cases[] = {
      {"a shown list without a name",
       [this] {
         std::vector<std::uint8_t> image = store_file::Image(100);
         // Only list 2 gets a name. List 1, the one shown at the start, has none and is named
         // "[1]" by the program.
         store_file::PutName(image, 2, "Second");
         ASSERT_TRUE(store_file::Write(FilePath("CmdConfig"), image));
       }},
      // A folder in the store file's place: the rebuilt store cannot be saved.
      {"a rebuilt store that could not be saved",
       [this] { ASSERT_TRUE(QDir(dir.path()).mkdir("CmdConfig")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.modalWindows.clear();
    c.prepare();
    TForm1& f = StartForm();
    f.show();
    EXPECT_FALSE(f.HasUnsavedMacros());
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(dialogs.modalWindows.isEmpty());
    // Still the user's edits count.
    f.SetCmd(1, 1, "AT");
    EXPECT_TRUE(f.HasUnsavedMacros());
    form.reset();
    // Each case leaves either a file or a folder under this name. One of the two calls removes it
    // and the other fails without effect.
    QFile::remove(FilePath("CmdConfig"));
    QDir(dir.path()).rmdir("CmdConfig");
  }
}

TEST(SaveMacrosQuery, IsASmallFramelessQuestionWithThreeAnswers) {
  TSaveMacrosQuery query;
  EXPECT_EQ(query.size(), QSize(247, 63));
  EXPECT_EQ(query.minimumSize(), query.maximumSize());
  EXPECT_TRUE(query.windowFlags().testFlag(Qt::FramelessWindowHint));
  const auto* text = query.findChild<QLabel*>("Question");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), QString::fromUtf8("Сохранить изменения  макросов?"));
  EXPECT_EQ(query.YesButton()->text(), QString::fromUtf8("Да"));
  EXPECT_EQ(query.NoButton()->text(), QString::fromUtf8("Нет"));
  EXPECT_EQ(query.CancelButton()->text(), QString::fromUtf8("Отмена"));
  EXPECT_EQ(query.YesButton()->y(), query.NoButton()->y());
  EXPECT_LT(query.YesButton()->x(), query.NoButton()->x());
  EXPECT_LT(query.NoButton()->x(), query.CancelButton()->x());

  const struct {
    QPushButton* button;
    int result;
  } answers[] = {{query.YesButton(), TSaveMacrosQuery::Yes},
                 {query.NoButton(), TSaveMacrosQuery::No},
                 {query.CancelButton(), TSaveMacrosQuery::Cancel}};
  for (const auto& a : answers) {
    query.show();
    // Focus has to be on Yes at every showing, even after the round before clicked another button.
    EXPECT_EQ(query.focusWidget(), query.YesButton());
    QTest::mouseClick(a.button, Qt::LeftButton);
    EXPECT_FALSE(query.isVisible());
    EXPECT_EQ(query.result(), a.result);
  }
}
