// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro store as the user last had it saved: as loaded from or saved to
// its file, or as the program built it when the file could not be used. What
// the store in memory holds beyond it are the user's edits, which closing the
// window must not lose without asking; changes the program makes on its own
// (a rebuilt store, an empty list name replaced by the list's number) are
// not among them.
// Texts are compared, not bytes: the bytes behind a string's length carry no
// meaning, and typing a character and deleting it again changes nothing.
#include "store/macro_store.h"

class SavedMacros {
 public:
  // Nothing remembered yet: every store counts as changed.
  SavedMacros() = default;

  void Remember(const store::MacroStore& store);
  bool SameTexts(const store::MacroStore& store) const;
  // The program has named a list whose name was empty: when the remembered
  // name is empty too, the emptiness was not the user's edit, and the name
  // counts as remembered.
  void NameGiven(int list, const std::string& name);

  // Another copy of the program saved `disk` over the file this store came
  // from. Every list name and every macro (its name, command and description
  // together) that `store` holds unedited takes the text `disk` holds; the
  // user's edits stay. `disk` is then what is remembered, so the edits count
  // as unsaved still and nothing else does.
  void Rebase(const store::MacroStore& disk, store::MacroStore& store);

 private:
  store::MacroStore saved_;
  bool remembered_ = false;
};
