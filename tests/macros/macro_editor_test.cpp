// SPDX-License-Identifier: GPL-3.0-or-later
// The macro editor opened from an edit line of the editing mode: what it
// shows, what its typing stores, its keys and its resizing.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "core/qt_text_codec.h"
#include "support/app_fixture.h"
#include "support/type_text.h"
#include "ui/colors.h"
#include "ui/static_text.h"

namespace {

// Opens the macro editor by double-clicking the edit line of slot 5 and checks how it exchanges
// text with the form. On opening, name and command come from the slot and the twelve description
// lines from the help panel. Typing a name or command changes the store at once, whereas a
// description line reaches only the panel and is stored when the editor closes. StartEditingSlot5
// has to run before EditSlot5, whose callback acts as the user while the modal window is open.
class MacroEditorTest : public AppFixture {
 protected:
  // Editing mode on list 1 whose slot 5 is "Reset" / "AT+RST"; the help
  // panel shows the slot's description, as pointing at it does.
  TForm1& StartEditingSlot5() {
    TForm1& f = StartApp();
    dialogs.messages.clear();
    f.SetCmdName(1, 5, "Reset");
    f.SetCmd(1, 5, "AT+RST");
    f.show();
    QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
    // Each line gets its own text, so lines mixed up or left out would show. The store's
    // description stays empty at this point.
    for (int i = 1; i <= 12; ++i) f.STH[i]->setText(QString("line %1").arg(i));
    return f;
  }

  // Opens the editor on slot 5 with a double click; `whileOpen` runs in it.
  void EditSlot5(const std::function<void(TFormEditHelpCmd&)>& whileOpen) {
    dialogs.onModal = [&](QDialog& window) {
      // The cast holds only because a double click on an edit line opens this very window type.
      auto& editor = static_cast<TFormEditHelpCmd&>(window);
      editor.show();
      whileOpen(editor);
      // Closing belongs to the scenario, because that is when the description is stored.
      editor.close();
      return 0;
    };
    QTest::mouseDClick(Form().EditCmd[5], Qt::LeftButton);
    // The handler refers to whileOpen by reference and must not outlive this call.
    dialogs.onModal = nullptr;
  }
};

}  // namespace

TEST_F(MacroEditorTest, OpensFilledFromTheSlotWithTheEditLineLime) {
  TForm1& f = StartEditingSlot5();
  // Set inside the callback, because its expectations would prove nothing if the editor never
  // opened.
  bool opened = false;
  EditSlot5([&](TFormEditHelpCmd& editor) {
    opened = true;
    EXPECT_EQ(f.State.CurCmd, 5);
    EXPECT_EQ(BackColor(f.EditCmd[5]), color::kLime);
    EXPECT_EQ(editor.CmdName()->text(), "Reset");
    EXPECT_EQ(editor.CmdData()->text(), "AT+RST");
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(editor.Edit(i)->text(), QString("line %1").arg(i));
    EXPECT_EQ(editor.focusWidget(), editor.CmdName());
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(dialogs.modalWindows, QStringList{"FormEditHelpCmd"});
  EXPECT_EQ(BackColor(f.EditCmd[5]), color::kWindow);
}

TEST_F(MacroEditorTest, TypingStoresNameAndCommandAtOnceAndDescriptionOnClosing) {
  TForm1& f = StartEditingSlot5();
  f.ListNameEDT->setText("Taken along");  // the list is written back first
  EditSlot5([&](TFormEditHelpCmd& editor) {
    // Checked while the editor is still open, so the list was written back before the window ran
    // and not on its closing.
    EXPECT_EQ(f.State.CmdLists.Name(1), "Taken along");
    editor.CmdName()->clear();
    TypeText(editor.CmdName(), QString::fromUtf8("Сброс"));
    // The store holds Windows-1251 text, one byte per letter: five bytes here, where UTF-8 would
    // take ten.
    EXPECT_EQ(f.GetCmdName(1, 5), ToCp1251(QString::fromUtf8("Сброс")));
    // The field is not cleared first, so the keys are added to "AT+RST".
    QTest::keyClicks(editor.CmdData(), "=1");
    EXPECT_EQ(f.GetCmd(1, 5), "AT+RST=1");
    editor.Edit(3)->clear();
    QTest::keyClicks(editor.Edit(3), "Restarts");
    EXPECT_EQ(f.STH[3]->text(), "Restarts");        // the help panel follows
    EXPECT_EQ(f.State.CmdLists.Help(1, 5, 3), "");  // stored on closing
  });
  EXPECT_EQ(f.EditCmd[5]->text(), QString::fromUtf8("Сброс"));
  EXPECT_EQ(f.State.CmdLists.Help(1, 5, 3), "Restarts");
  EXPECT_EQ(f.State.CmdLists.Help(1, 5, 12), "line 12");
  QTest::mouseClick(f.RbData, Qt::LeftButton);
  EXPECT_EQ(f.EditCmd[5]->text(), "AT+RST=1");
}

TEST_F(MacroEditorTest, OpeningAndClosingAtOnceKeepsEverything) {
  TForm1& f = StartEditingSlot5();
  f.State.CmdLists.SetHelp(1, 5, 2, "line 2");
  EditSlot5([](TFormEditHelpCmd&) {});
  EXPECT_EQ(f.GetCmdName(1, 5), "Reset");
  EXPECT_EQ(f.GetCmd(1, 5), "AT+RST");
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(f.State.CmdLists.Help(1, 5, i), "line " + std::to_string(i));
  }
  EXPECT_EQ(f.EditCmd[5]->text(), "Reset");
}

TEST_F(MacroEditorTest, TextsAsLongAsTheirFieldsSurviveTheEditingModeAndTheEditor) {
  TForm1& f = StartApp();
  // Name and command are one character longer than the typing limits of 50 and 250. An edit line
  // shows them cut, and that cut text must not find its way back into the store.
  const std::string listName(151, 'L'), name(51, 'N'), command(251, 'C'), help(151, 'H');
  f.State.CmdLists.SetName(1, listName);
  f.SetCmdName(1, 5, name);
  f.SetCmd(1, 5, command);
  f.show();
  // Both choices are run because the edit line shows another text under another limit in each.
  for (QRadioButton* choice : {f.RBName, f.RbData}) {
    SCOPED_TRACE(choice->objectName().toStdString());
    QTest::mouseClick(choice, Qt::LeftButton);
    QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
    for (int i = 1; i <= 12; ++i) f.STH[i]->setText(FromCp1251(help));
    EditSlot5([](TFormEditHelpCmd&) {});
    QTest::mouseClick(f.EditAllCmd, Qt::LeftButton);
    EXPECT_EQ(f.State.CmdLists.Name(1), listName);
    EXPECT_EQ(f.GetCmdName(1, 5), name);
    EXPECT_EQ(f.GetCmd(1, 5), command);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(f.State.CmdLists.Help(1, 5, i), help) << i;
  }
}

TEST_F(MacroEditorTest, EnterWalksDownAndBackspaceInAnEmptyFieldWalksUp) {
  StartEditingSlot5();
  EditSlot5([](TFormEditHelpCmd& editor) {
    std::vector<QLineEdit*> fields{editor.CmdName(), editor.CmdData()};
    for (int i = 1; i <= 12; ++i) fields.push_back(editor.Edit(i));

    // Stops before the last field, where Enter closes the window instead of moving on.
    for (std::size_t k = 0; k + 1 < fields.size(); ++k) {
      SCOPED_TRACE(fields[k]->objectName().toStdString());
      const QString before = fields[k]->text();
      fields[k]->setFocus();
      QTest::keyClick(fields[k], Qt::Key_Return);
      EXPECT_EQ(editor.focusWidget(), fields[k + 1]);
      EXPECT_EQ(fields[k]->text(), before);  // swallowed
    }
    for (std::size_t k = fields.size() - 1; k > 0; --k) {
      SCOPED_TRACE(fields[k]->objectName().toStdString());
      fields[k]->setText("x");
      fields[k]->setFocus();
      // Puts the cursor behind the x with nothing selected, so the first Backspace has exactly one
      // character to delete.
      fields[k]->end(false);
      QTest::keyClick(fields[k], Qt::Key_Backspace);  // deletes the x, stays
      EXPECT_EQ(fields[k]->text(), "");
      EXPECT_EQ(editor.focusWidget(), fields[k]);
      QTest::keyClick(fields[k], Qt::Key_Backspace);  // empty: walks up
      EXPECT_EQ(editor.focusWidget(), fields[k - 1]);
    }
    editor.CmdName()->setText("");
    // The first field has nothing above it, so the focus stays.
    QTest::keyClick(editor.CmdName(), Qt::Key_Backspace);
    EXPECT_EQ(editor.focusWidget(), editor.CmdName());

    // Key_Enter is the keypad key, while the walk above used Key_Return. Both have to be handled.
    QTest::keyClick(editor.Edit(12), Qt::Key_Enter);
    EXPECT_FALSE(editor.isVisible());
  });
}

TEST_F(MacroEditorTest, FieldsFollowTheWindowWidth) {
  StartApp();
  TFormEditHelpCmd& editor = Editor();
  editor.show();  // a hidden window gets its resize only when shown
  for (const int width : {500, 300, 368}) {
    editor.resize(width, 359);
    // Width 500 gives 132 and fields of 493, 300 gives -68 and 293. Going back to 368 has to give
    // exactly 361 again, so no rounding or drift may build up.
    const int change = width - 368;
    EXPECT_EQ(editor.CmdName()->width(), 361 + change);
    EXPECT_EQ(editor.CmdData()->width(), 361 + change);
    EXPECT_EQ(editor.Edit(1)->width(), 361 + change);
    EXPECT_EQ(editor.Edit(12)->width(), 361 + change);
  }
}
