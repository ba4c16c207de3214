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
