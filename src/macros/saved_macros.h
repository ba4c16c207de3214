#pragma once
// The macro store as it was last loaded from or saved to its file, to tell
// whether the store in memory holds changes that the file does not have.
// Texts are compared, not bytes: the bytes behind a string's length carry no
// meaning, and typing a character and deleting it again changes nothing.
#include "store/macro_store.h"

class SavedMacros {
 public:
  // Nothing remembered yet: every store counts as changed.
  SavedMacros() = default;

  void Remember(const MacroStore& store);
  // Forgets the remembered store, so that every store counts as changed
  // (the file could not be written, or holds something else).
  void Forget() { remembered_ = false; }
  bool SameTexts(const MacroStore& store) const;

 private:
  MacroStore saved_;
  bool remembered_ = false;
};
