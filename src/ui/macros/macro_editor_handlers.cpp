// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the macro editor for one slot of the editing mode, and the question
// about unsaved macros when the main window closes.
#include <QDialog>
#include <QLineEdit>

#include "core/qt_text_codec.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/save_macros_query.h"
#include "ui/static_text.h"
#include "ui/tag.h"

void TForm1::ShowWindowEdtHelp(QObject* sender) {
  const int slot = Tag(sender);
  if (!store::MacroStore::IsSlot(slot)) return;
  State.CurCmd = slot;
  SetBackColor(EditCmd[slot], color::kLime);
  WriteListCmd(State.CurList);
  if (DialogForms.EditHelpCmd != nullptr) Platform.dialogs.ShowModal(*DialogForms.EditHelpCmd);
  ReadListCmd(State.CurList);
  // The editor left the description in the help panel's lines.
  for (int line = 1; line <= store::TListCmd::kHelpLines; ++line) {
    State.CmdLists.SetHelp(State.CurList, slot, line, ToCp1251(STH[line]->text()));
  }
  SetBackColor(EditCmd[slot], color::kWindow);
}

bool TForm1::FormCloseQuery() {
  if (!HasUnsavedMacros()) return true;
  TSaveMacrosQuery query(this);
  switch (Platform.dialogs.ShowModal(query)) {
    case TSaveMacrosQuery::Yes:
      // A save that failed has been reported; the window stays open so that
      // the changes are not lost with it.
      return SaveCmdConfig();
    case TSaveMacrosQuery::No:
      return true;
    default:
      return false;
  }
}
