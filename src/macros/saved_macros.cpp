// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/saved_macros.h"

using store::MacroStore;
using store::TListCmd;

namespace {

// Keeps a copy of a macro store and compares or merges other stores with it, text by text.
// SameMacro and CopyMacro must cover the same texts (command, name and help lines), or Rebase
// would overwrite or lose an edit that the comparison misses. Lists, slots and help lines count
// from 1.
bool SameMacro(const MacroStore& a, const MacroStore& b, int list, int slot) {
  if (a.Cmd(list, slot) != b.Cmd(list, slot)) return false;
  if (a.CmdName(list, slot) != b.CmdName(list, slot)) return false;
  for (int line = 1; line <= TListCmd::kHelpLines; ++line) {
    if (a.Help(list, slot, line) != b.Help(list, slot, line)) return false;
  }
  return true;
}

bool SameList(const MacroStore& a, const MacroStore& b, int list) {
  if (a.Name(list) != b.Name(list)) return false;
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
    if (!SameMacro(a, b, list, slot)) return false;
  }
  return true;
}

void CopyMacro(const MacroStore& from, MacroStore& to, int list, int slot) {
  to.SetCmd(list, slot, from.Cmd(list, slot));
  to.SetCmdName(list, slot, from.CmdName(list, slot));
  for (int line = 1; line <= TListCmd::kHelpLines; ++line) {
    to.SetHelp(list, slot, line, from.Help(list, slot, line));
  }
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

// A remembered name that is not empty stays: if the user cleared "A" and the list was then named
// "1", SameTexts still reports a change.
void SavedMacros::NameGiven(int list, const std::string& name) {
  if (remembered_ && saved_.Name(list).empty()) saved_.SetName(list, name);
}

void SavedMacros::Rebase(const MacroStore& disk, MacroStore& store) {
  for (int list = 1; list <= MacroStore::kLists; ++list) {
    // Nothing remembered: everything counts as edited and stays.
    if (!remembered_) break;
    // Compares with the old remembered copy, so Remember(disk) must come last. With "A" remembered
    // and "B" on disk, a store holding "A" takes "B", while one holding "C" keeps it and then
    // differs from the remembered "B".
    if (store.Name(list) == saved_.Name(list)) store.SetName(list, disk.Name(list));
    for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
      if (SameMacro(store, saved_, list, slot)) CopyMacro(disk, store, list, slot);
    }
  }
  Remember(disk);
}
