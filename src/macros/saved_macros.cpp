// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/saved_macros.h"

using store::MacroStore;
using store::TListCmd;

namespace {

bool SameList(const MacroStore& a, const MacroStore& b, int list) {
  if (a.Name(list) != b.Name(list)) return false;
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
    if (a.Cmd(list, slot) != b.Cmd(list, slot)) return false;
    if (a.CmdName(list, slot) != b.CmdName(list, slot)) return false;
    for (int line = 1; line <= TListCmd::kHelpLines; ++line) {
      if (a.Help(list, slot, line) != b.Help(list, slot, line)) return false;
    }
  }
  return true;
}

}  // namespace

void SavedMacros::Remember(const MacroStore& store) {
  // Every list, also those behind one whose check value is wrong: Load
  // would stop at that one.
  saved_.CopyFrom(store);
  remembered_ = true;
}

bool SavedMacros::SameTexts(const MacroStore& store) const {
  if (!remembered_) return false;
  for (int list = 1; list <= MacroStore::kLists; ++list) {
    if (!SameList(saved_, store, list)) return false;
  }
  return true;
}

void SavedMacros::NameGiven(int list, const std::string& name) {
  if (remembered_ && saved_.Name(list).empty()) saved_.SetName(list, name);
}
