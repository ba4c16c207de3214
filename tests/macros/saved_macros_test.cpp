// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/saved_macros.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/store_file.h"

using store::MacroStore;
using store::TListCmd;

TEST(SavedMacros, NothingRememberedCountsAsChanged) {
  auto saved = std::make_unique<SavedMacros>();
  auto store = std::make_unique<MacroStore>();
  EXPECT_FALSE(saved->SameTexts(*store));
  saved->Remember(*store);
  EXPECT_TRUE(saved->SameTexts(*store));
}

TEST(SavedMacros, EveryKindOfTextCountsAndTheBytesBehindThemDoNot) {
  const struct {
    const char* what;
    std::function<void(MacroStore&)> change;
    bool changed;
  } cases[] = {
      {"list name", [](MacroStore& s) { s.SetName(100, "X"); }, true},
      {"command", [](MacroStore& s) { s.SetCmd(1, 48, "AT"); }, true},
      {"macro name", [](MacroStore& s) { s.SetCmdName(50, 1, "N"); }, true},
      {"description line", [](MacroStore& s) { s.SetHelp(7, 9, 12, "H"); }, true},
      {"the same text again", [](MacroStore& s) { s.SetName(2, "List 2"); }, false},
      {"a text typed and deleted",
       [](MacroStore& s) {
         s.SetCmd(3, 3, "typed");
         s.SetCmd(3, 3, "");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_unique<MacroStore>();
    store->Rebuild();
    auto saved = std::make_unique<SavedMacros>();
    saved->Remember(*store);
    c.change(*store);
    EXPECT_EQ(saved->SameTexts(*store), !c.changed);
    saved->Remember(*store);
    EXPECT_TRUE(saved->SameTexts(*store));
  }
}

// The store in memory may hold a list with a wrong check value (it was read
// from a damaged file before the fault was found); the lists behind it are
// remembered all the same.
TEST(SavedMacros, ListsBehindAWrongCheckValueAreRememberedToo) {
  std::vector<std::uint8_t> image = store_file::Image(100);
  store_file::PutCmd(image, 70, 1, "AT+KEPT");
  auto store = std::make_unique<MacroStore>();
  ASSERT_TRUE(store->Load(image));
  std::vector<std::uint8_t> damaged = store_file::Image(100);
  damaged[49 * TListCmd::kSize + TListCmd::kCheckOffset] = 0x3A;  // 12346
  ASSERT_FALSE(store->Load(damaged));
  ASSERT_EQ(store->Cmd(70, 1), "AT+KEPT");

  auto saved = std::make_unique<SavedMacros>();
  saved->Remember(*store);
  EXPECT_TRUE(saved->SameTexts(*store));
  store->SetCmd(70, 1, "AT+CHANGED");
  EXPECT_FALSE(saved->SameTexts(*store));
}

TEST(SavedMacros, AListNamedByTheProgramCountsAsChangedOnlyWhenTheUserEmptiedIt) {
  const struct {
    const char* rememberedName;  // list 7's name when remembered
    bool changed;
  } cases[] = {{"", false}, {"Pumps", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rememberedName);
    auto store = std::make_unique<MacroStore>();
    store->Rebuild();
    store->SetName(7, c.rememberedName);
    auto saved = std::make_unique<SavedMacros>();
    saved->Remember(*store);
    store->SetName(7, "");  // emptied (by the user when it had a name)
    store->SetName(7, "[7]");
    saved->NameGiven(7, "[7]");
    EXPECT_EQ(saved->SameTexts(*store), !c.changed);
  }
}

// Another copy of the program saved the store since it was remembered: every
// list name and macro not edited here takes the other copy's text, the edits
// made here stay, and only they count as unsaved afterwards.
TEST(SavedMacros, RebaseTakesTheOtherCopysMacrosUnderTheEditsMadeHere) {
  auto store = std::make_unique<MacroStore>();
  store->Rebuild();
  store->SetCmd(1, 1, "AT");
  auto saved = std::make_unique<SavedMacros>();
  saved->Remember(*store);

  // Edited here: slot 2's name, slot 4's description, list 9's name.
  store->SetCmdName(1, 2, "Mine");
  store->SetHelp(1, 4, 12, "my line");
  store->SetName(9, "My list");

  auto disk = std::make_unique<MacroStore>();
  disk->CopyFrom(*store);
  disk->Rebuild();
  disk->SetCmd(1, 1, "ATZ");             // changed there only
  disk->SetCmd(1, 2, "AT+OTHER");        // changed there, its name here
  disk->SetHelp(1, 4, 1, "their line");  // changed there, another line here
  disk->SetName(9, "Their list");
  disk->SetName(10, "Their tenth");

  saved->Rebase(*disk, *store);
  EXPECT_EQ(store->Cmd(1, 1), "ATZ");
  // A macro is its name, command and description together: the one edited
  // here stays whole.
  EXPECT_EQ(store->CmdName(1, 2), "Mine");
  EXPECT_EQ(store->Cmd(1, 2), "");
  EXPECT_EQ(store->Help(1, 4, 12), "my line");
  EXPECT_EQ(store->Help(1, 4, 1), "");
  EXPECT_EQ(store->Name(9), "My list");
  EXPECT_EQ(store->Name(10), "Their tenth");
  EXPECT_EQ(store->Check(1), TListCmd::kCheckValue);

  EXPECT_FALSE(saved->SameTexts(*store));
  for (const auto& undo : {std::function<void()>([&] { store->SetCmdName(1, 2, ""); }),
                           std::function<void()>([&] { store->SetCmd(1, 2, "AT+OTHER"); }),
                           std::function<void()>([&] { store->SetHelp(1, 4, 12, ""); }),
                           std::function<void()>([&] { store->SetHelp(1, 4, 1, "their line"); })}) {
    EXPECT_FALSE(saved->SameTexts(*store));
    undo();
  }
  EXPECT_FALSE(saved->SameTexts(*store));
  store->SetName(9, "Their list");
  EXPECT_TRUE(saved->SameTexts(*store));
}
