// SPDX-License-Identifier: GPL-3.0-or-later
// The macro panel: showing a list, choosing and stepping lists, names or
// commands on the buttons, and taking a macro into the command line.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/qt_text_codec.h"
#include "support/form_fixture.h"
#include "support/store_file.h"
#include "support/type_text.h"
#include "ui/static_text.h"

using store::MacroStore;

namespace {

// Loads a prepared store file and checks how the macro panel shows it, steps through its lists and
// hands a macro to the command line. The store is the source throughout: buttons, edit lines,
// tooltips and the list chooser are filled from it, and switching between names and commands only
// changes which text goes where. Lists count from 1 and the chooser's items from 0, so list 7 is
// item 6. Showing a list can still change the store in one way, by giving a nameless list its
// number as a name.
class MacroPanelTest : public FormFixture {
 protected:
  // A store whose list 1 has macros in slots 1 and 48, list 7 no name and
  // lists 40 and 4 names that begin alike.
  TForm1& StartWithMacros() {
    std::vector<std::uint8_t> file = store_file::Image(100);
    for (int list = 1; list <= 100; ++list) {
      store_file::PutName(file, list, "List " + std::to_string(list));
    }
    // These names replace the ones set by the loop, so they have to come after it.
    store_file::PutName(file, 7, "");
    store_file::PutName(file, 9, "");
    store_file::PutName(file, 3, ToCp1251(QString::fromUtf8("Модем")));
    store_file::PutCmdName(file, 1, 1, "Reset");
    store_file::PutCmd(file, 1, 1, "AT+RST");
    // The last slot has a name but no command, for the cases where a button has nothing to hand
    // over.
    store_file::PutCmdName(file, 1, 48, "Empty command");
    store_file::PutHelp(file, 1, 1, 1, "Resets");
    EXPECT_TRUE(store_file::Write(FilePath("CmdConfig"), file));
    TForm1& f = StartForm();
    // A readable store loads without a message, so any message found later comes from the test's
    // own steps.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    return f;
  }
};

}  // namespace

TEST_F(MacroPanelTest, ButtonsShowNamesInBoldWithTheCommandAsTooltipOrTheReverse) {
  TForm1& f = StartWithMacros();
  // A copy of the bytes, to be compared after the switches with whatever the store holds then.
  const std::vector<std::uint8_t> before(f.State.CmdLists.Bytes().begin(),
                                         f.State.CmdLists.Bytes().end());
  const struct {
    QRadioButton* choice;
    QString caption, tooltip;
    bool bold;
    int limit;
  } cases[] = {{f.RbData, "AT+RST", "Reset", false, 250},
               {f.RBName, "Reset", "AT+RST", true, 50},
               {f.RbData, "AT+RST", "Reset", false, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    // The panel starts with names, so the first case is a real switch. The third goes back to
    // commands, to show that the limit rises from 50 to 250 again.
    QTest::mouseClick(c.choice, Qt::LeftButton);
    ASSERT_TRUE(c.choice->isChecked());
    EXPECT_EQ(f.ButtonCmd[1]->text(), c.caption);
    EXPECT_EQ(f.EditCmd[1]->text(), c.caption);
    EXPECT_EQ(f.ButtonCmd[1]->toolTip(), c.tooltip);
    EXPECT_EQ(f.EditCmd[1]->toolTip(), c.tooltip);
    // The first and the last slot stand for the whole row.
    for (int slot : {1, 48}) {
      EXPECT_EQ(f.ButtonCmd[slot]->font().bold(), c.bold);
      EXPECT_EQ(f.EditCmd[slot]->font().bold(), c.bold);
      EXPECT_EQ(f.EditCmd[slot]->maxLength(), c.limit);
    }
  }
  // Switching shows the store; it does not change it.
  EXPECT_TRUE(std::ranges::equal(f.State.CmdLists.Bytes(), before));
}

TEST_F(MacroPanelTest, FillingTheEditLinesAtStartStoresNothing) {
  TForm1& f = StartWithMacros();
  // Still 0 because filling the edit lines from the program must not pass for typing, which would
  // choose a slot and write to the store.
  EXPECT_EQ(f.State.CurCmd, 0);
  EXPECT_EQ(f.EditCmd[1]->text(), "Reset");
}

TEST_F(MacroPanelTest, ShowingAListWithoutNameNamesItByItsNumber) {
  TForm1& f = StartWithMacros();
  EXPECT_EQ(f.CBLists->itemText(6), "");  // not shown yet
  EXPECT_EQ(f.CBLists->itemText(2), QString::fromUtf8("Модем"));
  f.CBListsClick(6);
  EXPECT_EQ(f.State.CurList, 7);
  EXPECT_EQ(f.State.CmdLists.Name(7), "[7]");
  EXPECT_EQ(f.STListName->text(), "[7]");
  EXPECT_EQ(f.ListNameEDT->text(), "[7]");
  EXPECT_EQ(f.CBLists->currentText(), "[7]");
  // Only the list being shown gets its number as a name. Item 8 is list 9, which nobody opened.
  EXPECT_EQ(f.CBLists->itemText(8), "");  // list 9 keeps its empty name
  // The new name replaces the item's text and adds no item.
  EXPECT_EQ(f.CBLists->count(), 100);
}

TEST_F(MacroPanelTest, SteppingKeepsTheBoundsAndTheirButtons) {
  TForm1& f = StartWithMacros();
  const struct {
    int from;
    QPushButton* step;
    int to;
    bool decEnabled, incEnabled;
  } cases[] = {{1, f.ListInc, 2, true, true},      {99, f.ListInc, 100, true, false},
               {100, f.ListInc, 100, true, false}, {2, f.ListDec, 1, false, true},
               {1, f.ListDec, 1, false, true},     {100, f.ListDec, 99, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Brings the form to the starting list and sets both step buttons for it: list 99 is index 98.
    f.CBListsClick(c.from - 1);
    // A disabled button takes no clicks; the handler itself keeps the bounds.
    if (c.step->isEnabled()) {
      QTest::mouseClick(c.step, Qt::LeftButton);
    } else if (c.step == f.ListInc) {
      f.ListIncClick();
    } else {
      f.ListDecClick();
    }
    EXPECT_EQ(f.State.CurList, c.to);
    EXPECT_EQ(f.CBLists->currentIndex(), c.to - 1);
    EXPECT_EQ(f.ListDec->isEnabled(), c.decEnabled);
    EXPECT_EQ(f.ListInc->isEnabled(), c.incEnabled);
  }
}

TEST_F(MacroPanelTest, ChoosingInTheDropDownShowsTheListAndSetsTheButtons) {
  TForm1& f = StartWithMacros();
  const struct {
    int index;
    bool decEnabled, incEnabled;
  } cases[] = {{99, true, false}, {49, true, true}, {0, false, true}};
  for (const auto& c : cases) {
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand with the chosen index.
    emit f.CBLists->activated(c.index);
    EXPECT_EQ(f.State.CurList, c.index + 1);
    EXPECT_EQ(f.ListDec->isEnabled(), c.decEnabled);
    EXPECT_EQ(f.ListInc->isEnabled(), c.incEnabled);
  }
}

TEST_F(MacroPanelTest, TypingCompletesToTheFirstMatchingListAndChoosesIt) {
  TForm1& f = StartWithMacros();
  f.show();
  QLineEdit* field = f.CBLists->lineEdit();
  const struct {
    QString typed;
    int list;
    QString shown;
  } cases[] = {{"list 4", 4, "List 4"},  // before "List 40"
               {"LIST 40", 40, "List 40"},
               {QString::fromUtf8("мОд"), 3, QString::fromUtf8("Модем")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    // Starts each round from list 1, so the list found cannot be left over from the round before.
    f.CBListsClick(0);
    field->selectAll();
    TypeText(field, c.typed);
    // The choice follows each key, ignores case and takes the first match in list order. "LIST 4"
    // finds list 4, and the final 0 moves on to list 40.
    EXPECT_EQ(f.State.CurList, c.list);
    EXPECT_EQ(field->text(), c.shown);
    // The part added by completion stays selected, so the next key replaces it. After three
    // letters of "Модем" that is "ем", and after "list 4" it is nothing.
    EXPECT_EQ(field->selectedText(), c.shown.mid(c.typed.size()));
  }
  // Text that begins no list name chooses nothing and adds no item.
  field->selectAll();
  QTest::keyClicks(field, "zz");
  QTest::keyClick(field, Qt::Key_Return);
  // Still the list chosen by the last round, as no name begins with "zz".
  EXPECT_EQ(f.State.CurList, 3);
  EXPECT_EQ(f.CBLists->count(), 100);
}

TEST_F(MacroPanelTest, DoubleClicksSwitchBetweenChooserAndLargeName) {
  TForm1& f = StartWithMacros();
  f.show();
  // Index 2 is list 3, whose name the caption has to show.
  f.CBListsClick(2);
  QTest::mouseDClick(f.CBLists->lineEdit(), Qt::LeftButton);
  EXPECT_FALSE(f.CBLists->isVisible());
  EXPECT_TRUE(f.STListName->isVisible());
  EXPECT_EQ(f.STListName->text(), QString::fromUtf8("Модем"));

  // The caption shows the command file then.
  QFile file(FilePath("cmd.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("AT\n");
  file.close();
  ASSERT_EQ(f.Sender->LoadFile(FilePath("cmd.txt")).failure,
            compose::CommandFileRead::Failure::None);
  QTest::mouseDClick(f.STListName, Qt::LeftButton);
  // While a command file is loaded the double click must not bring the chooser back, since the
  // caption belongs to the file.
  EXPECT_TRUE(f.STListName->isVisible());

  f.Sender->UnloadFile();
  QTest::mouseDClick(f.STListName, Qt::LeftButton);
  EXPECT_TRUE(f.CBLists->isVisible());
  EXPECT_FALSE(f.STListName->isVisible());
}

TEST_F(MacroPanelTest, AMacroButtonTakesItsCommandIntoTheCommandLine) {
  TForm1& f = StartWithMacros();
  const struct {
    QRadioButton* shown;
    int slot;
    // With commands shown the result is the same as with names, so the text comes from the slot
    // and not from the caption. Slot 48 has no command and empties the line.
    QString command;
  } cases[] = {{f.RBName, 1, "AT+RST"}, {f.RbData, 1, "AT+RST"}, {f.RBName, 48, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    QTest::mouseClick(c.shown, Qt::LeftButton);
    f.MainStrCmd->setText("old text");
    // Moves the focus elsewhere first, so finding it in the command line afterwards proves that
    // the click put it there.
    f.BTConnect->setFocus();
    QTest::mouseClick(f.ButtonCmd[c.slot], Qt::LeftButton);
    EXPECT_EQ(f.MainStrCmd->text(), c.command);
    EXPECT_EQ(f.focusWidget(), f.MainStrCmd);
  }
}

TEST_F(MacroPanelTest, OnChoiceSendingLeavesTheCommandLineAndFocusesSend) {
  TForm1& f = StartWithMacros();
  f.RBSel->setChecked(true);
  f.MainStrCmd->setText("keep me");
  // What goes out is tested in macro_send_test.cpp.
  QTest::mouseClick(f.ButtonCmd[1], Qt::LeftButton);
  // With RBSel checked the macro does not pass through the command line, so text being typed there
  // is kept.
  EXPECT_EQ(f.MainStrCmd->text(), "keep me");
  EXPECT_EQ(f.focusWidget(), f.ButtonSend);
}

TEST_F(MacroPanelTest, ClearingEmptiesTheWholeListAtOnce) {
  TForm1& f = StartWithMacros();
  // The handler is called directly because its button is visible only in the editing mode.
  f.DelListClick();
  const MacroStore& s = f.State.CmdLists;
  // A cleared list is not left nameless but gets its number, like a nameless list when it is
  // shown.
  EXPECT_EQ(s.Name(1), "[1]");
  EXPECT_EQ(s.CmdName(1, 1), "");
  EXPECT_EQ(s.Cmd(1, 1), "");
  EXPECT_EQ(s.Help(1, 1, 1), "");
  EXPECT_EQ(f.ButtonCmd[1]->text(), "");
  EXPECT_EQ(f.CBLists->currentText(), "[1]");
  // The neighbouring list shows that clearing stops at the end of list 1.
  EXPECT_EQ(s.Name(2), "List 2");
}
