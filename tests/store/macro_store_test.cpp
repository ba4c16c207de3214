// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/macro_store.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using store::MacroStore;

namespace {

// One list's record: a name of 152 bytes, 48 commands of 252 up to 12248, 48 command names of 52
// up to 14744, 48 x 12 help lines of 152 up to 102296, 204 reserved bytes, the four-byte check at
// 102500 and 76 more reserved bytes.
constexpr std::size_t kRecord = 102580;

// Lists count from 1: At(2, 0) is 102580, the first byte of the second record. A list below 1
// would wrap to a huge offset.
std::size_t At(int list, std::size_t offsetInList) { return kRecord * (list - 1) + offsetInList; }

// A file image of `records` records, each with a valid check and its reserved
// areas and the bytes behind its strings filled with a pattern.
std::vector<std::uint8_t> FileImage(std::size_t records) {
  std::vector<std::uint8_t> file(records * kRecord);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 3);
  for (std::size_t k = 0; k < records; ++k) {
    // Lowest byte first, 39 30 00 00 is 0x3039 = 12345, the check value a record needs to load.
    const std::size_t check = k * kRecord + 102500;
    file[check] = 0x39;
    file[check + 1] = 0x30;
    file[check + 2] = 0;
    file[check + 3] = 0;
  }
  return file;
}

// Gives a bare bool, so a mismatch in the ten-million-byte block fails without printing both
// images. Different lengths count as unequal.
bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return std::ranges::equal(a, b);
}

}  // namespace

TEST(MacroStore, FieldsLandAtTheirFileOffsets) {
  auto store = std::make_unique<MacroStore>();
  store->SetName(2, "Nm");
  store->SetCmd(3, 1, "AT");
  store->SetCmd(3, 48, "Z");
  store->SetCmdName(4, 2, "Q");
  store->SetCmdName(4, 48, "W");
  store->SetHelp(5, 2, 3, "H");
  store->SetHelp(100, 48, 12, "E");
  const auto b = store->Bytes();
  ASSERT_EQ(b.size(), 10'258'000u);

  EXPECT_EQ(b[At(2, 0)], 2);
  EXPECT_EQ(b[At(2, 1)], 'N');
  EXPECT_EQ(b[At(2, 2)], 'm');
  EXPECT_EQ(b[At(3, 152)], 2);
  EXPECT_EQ(b[At(3, 153)], 'A');
  EXPECT_EQ(b[At(3, 152 + 252 * 47)], 1);
  EXPECT_EQ(b[At(3, 152 + 252 * 47 + 1)], 'Z');
  EXPECT_EQ(b[At(4, 12248 + 52)], 1);
  EXPECT_EQ(b[At(4, 12248 + 52 + 1)], 'Q');
  EXPECT_EQ(b[At(4, 12248 + 52 * 47 + 1)], 'W');
  EXPECT_EQ(b[At(5, 14744 + 1824 + 152 * 2)], 1);
  EXPECT_EQ(b[At(5, 14744 + 1824 + 152 * 2 + 1)], 'H');
  EXPECT_EQ(b[At(100, 14744 + 1824 * 47 + 152 * 11)], 1);
  EXPECT_EQ(b[At(100, 14744 + 1824 * 47 + 152 * 11 + 1)], 'E');
  EXPECT_EQ(b[At(100, 102296 - 1)], 0) << "last help field ends before the reserved area";

  EXPECT_EQ(store->Name(2), "Nm");
  EXPECT_EQ(store->Cmd(3, 48), "Z");
  EXPECT_EQ(store->CmdName(4, 2), "Q");
  EXPECT_EQ(store->Help(5, 2, 3), "H");
  EXPECT_EQ(store->Help(100, 48, 12), "E");
  EXPECT_EQ(store->Help(5, 3, 2), "") << "slot and line are not interchangeable";
}

TEST(MacroStore, LongTextsKeepTheirFieldCapacity) {
  auto store = std::make_unique<MacroStore>();
  const std::string text(300, 'c');
  store->SetCmd(1, 1, text);
  store->SetCmdName(1, 1, text);
  store->SetName(1, text);
  store->SetHelp(1, 1, 1, text);
  // Each capacity is the field's stride less its length byte: 252, 52 and 152 leave 251, 51 and
  // 151.
  EXPECT_EQ(store->Cmd(1, 1), std::string(251, 'c'));
  EXPECT_EQ(store->CmdName(1, 1), std::string(51, 'c'));
  EXPECT_EQ(store->Name(1), std::string(151, 'c'));
  EXPECT_EQ(store->Help(1, 1, 1), std::string(151, 'c'));
  EXPECT_EQ(store->CmdName(1, 2), "") << "a cut text does not spill into the next field";
}

TEST(MacroStore, OutOfRangeNumbersNameNoField) {
  auto store = std::make_unique<MacroStore>();
  // Gives each list a name and a check, so that a stray ClearList or write would change the bytes
  // compared at the end.
  store->Rebuild();
  const std::vector<std::uint8_t> before(store->Bytes().begin(), store->Bytes().end());
  for (const int list : {0, -1, 101}) {
    store->SetName(list, "x");
    store->SetCmd(list, 1, "x");
    store->ClearList(list);
    EXPECT_EQ(store->Name(list), "");
    EXPECT_EQ(store->Check(list), 0);
  }
  for (const int slot : {0, 49}) {
    store->SetCmd(1, slot, "x");
    store->SetCmdName(1, slot, "x");
    store->SetHelp(1, slot, 1, "x");
    EXPECT_EQ(store->Cmd(1, slot), "");
  }
  for (const int line : {0, 13}) {
    store->SetHelp(1, 1, line, "x");
    EXPECT_EQ(store->Help(1, 1, line), "");
  }
  EXPECT_TRUE(SameBytes(before, store->Bytes()));
}

TEST(MacroStore, RebuildNamesListsAndEmptiesStringsByLengthOnly) {
  auto store = std::make_unique<MacroStore>();
  // Loading the patterned image first gives Rebuild leftovers to empty; on a fresh store the
  // checks below on kept reserved bytes would prove nothing.
  ASSERT_TRUE(store->Load(FileImage(100)));
  store->SetCmd(7, 5, "ATZ");
  store->Rebuild();
  const auto b = store->Bytes();
  for (int list = 1; list <= 100; ++list) {
    ASSERT_EQ(store->Name(list), "List " + std::to_string(list));
    ASSERT_EQ(store->Check(list), 12345);
  }
  EXPECT_EQ(store->Cmd(7, 5), "");
  EXPECT_EQ(store->CmdName(7, 48), "");
  EXPECT_EQ(store->Help(7, 48, 12), "");
  // The characters behind an emptied length stay, and so do reserved areas.
  const auto file = FileImage(100);
  // Slot 5 starts at 152 + 252 * 4 = 1160, so 1161 still holds the 'A' of "ATZ".
  EXPECT_EQ(b[At(7, 152 + 252 * 4 + 1)], 'A');
  EXPECT_TRUE(SameBytes(b.subspan(At(9, 102296), 204), std::span(file).subspan(At(9, 102296), 204)));
  EXPECT_TRUE(SameBytes(b.subspan(At(9, 102504), 76), std::span(file).subspan(At(9, 102504), 76)));
}

TEST(MacroStore, ClearListEmptiesOnlyThatList) {
  auto store = std::make_unique<MacroStore>();
  store->Rebuild();
  for (const int list : {4, 5}) {
    store->SetCmd(list, 48, "c");
    store->SetCmdName(list, 1, "n");
    store->SetHelp(list, 48, 12, "h");
  }
  store->ClearList(4);
  EXPECT_EQ(store->Name(4), "");
  EXPECT_EQ(store->Cmd(4, 48), "");
  EXPECT_EQ(store->CmdName(4, 1), "");
  EXPECT_EQ(store->Help(4, 48, 12), "");
  // The check stays valid, so a cleared list does not stop a saved file from loading.
  EXPECT_EQ(store->Check(4), 12345);
  EXPECT_EQ(store->Name(5), "List 5");
  EXPECT_EQ(store->Cmd(5, 48), "c");
  EXPECT_EQ(store->Help(5, 48, 12), "h");
}

struct LoadCase {
  const char* what;
  std::size_t fileBytes;
  int badCheckRecord;         // 0: none
  bool ok;
  // A record is taken before its check is judged, so a bad check in record 50 gives 50, not 49; an
  // incomplete record at the end is not counted.
  std::size_t recordsTaken;   // records that reach memory
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class MacroStoreLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(MacroStoreLoad, FollowsTheRecordByRecordRule) {
  const LoadCase& c = GetParam();
  // Makes one record more than the whole ones in the file, so the resize only cuts and a partial
  // record holds pattern bytes, not zeros.
  std::vector<std::uint8_t> file = FileImage(c.fileBytes / kRecord + 1);
  file.resize(c.fileBytes);
  if (c.badCheckRecord > 0) file[At(c.badCheckRecord, 102500)] = 0x3A;  // 12346

  // Copied from the file's bytes, or read straight into a fresh store's
  // block (as far as it holds) and then checked: the same outcome.
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "read in place" : "copied");
    auto store = std::make_unique<MacroStore>();
    if (inPlace) {
      const std::size_t read = std::min(file.size(), store->Block().size());
      std::copy_n(file.begin(), read, store->Block().begin());
      // In place, the bytes behind the fault are already in the block: with a bad record 50,
      // Loaded has to zero records 51 to 100 again, and likewise the half record behind 99 whole
      // ones.
      EXPECT_EQ(store->Loaded(read), c.ok) << c.what;
    } else {
      EXPECT_EQ(store->Load(file), c.ok) << c.what;
    }
    const auto b = store->Bytes();
    const std::size_t taken = c.recordsTaken * kRecord;
    EXPECT_TRUE(SameBytes(b.first(taken), std::span(file).first(taken))) << c.what;
    EXPECT_TRUE(std::all_of(b.begin() + static_cast<std::ptrdiff_t>(taken), b.end(),
                            [](std::uint8_t v) { return v == 0; }))
        << c.what << ": lists behind the fault keep what they held";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MacroStoreLoad,
    testing::Values(LoadCase{"100 valid records", 100 * kRecord, 0, true, 100},
                    LoadCase{"101 records", 101 * kRecord, 0, true, 100},
                    LoadCase{"99 whole records", 99 * kRecord, 0, false, 99},
                    LoadCase{"99 and a half records", 99 * kRecord + kRecord / 2, 0, false, 99},
                    LoadCase{"empty file", 0, 0, false, 0},
                    LoadCase{"record 50 with check 12346", 100 * kRecord, 50, false, 50},
                    LoadCase{"record 1 with a bad check", 100 * kRecord, 1, false, 1},
                    LoadCase{"record 100 with a bad check", 101 * kRecord, 100, false, 100}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(MacroStore, SavedBytesAreTheLoadedFileWithReservedAreasKept) {
  const auto file = FileImage(100);
  auto store = std::make_unique<MacroStore>();
  // Load leaves even oversized lengths alone: the pattern puts 235 in the length byte of list 1's
  // first command name, past its 51 characters, and it must come back as it was.
  ASSERT_TRUE(store->Load(file));
  EXPECT_TRUE(SameBytes(store->Bytes(), file));
}
