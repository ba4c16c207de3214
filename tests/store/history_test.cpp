// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/history.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The history file image with entry k holding texts[k-1].
std::vector<std::uint8_t> FileWith(const std::vector<std::string>& texts) {
  std::vector<std::uint8_t> file(12800, 0);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    file[k * 256] = static_cast<std::uint8_t>(texts[k].size());
    std::ranges::copy(texts[k], file.begin() + static_cast<std::ptrdiff_t>(k * 256 + 1));
  }
  return file;
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> texts;
  for (int k = 1; k <= count; ++k) texts.push_back("c" + std::to_string(k));
  return texts;
}

std::vector<std::string> AllEntries(const store::History& history) {
  std::vector<std::string> entries;
  for (int k = 1; k <= store::History::kEntries; ++k) entries.push_back(history.Entry(k));
  return entries;
}

}  // namespace

struct RecordCase {
  const char* what;
  std::vector<std::string> before;  // entries 1.. of the loaded file
  std::string command;
  std::vector<std::string> after;   // all 50 entries afterwards
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }

class HistoryRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(HistoryRecord, FollowsTheMoveToTopRule) {
  const RecordCase& c = GetParam();
  store::History history;
  ASSERT_TRUE(history.Load(FileWith(c.before)));
  history.RecordCommand(c.command);
  std::vector<std::string> expected = c.after;
  expected.resize(store::History::kEntries);
  EXPECT_EQ(AllEntries(history), expected) << c.what;
}

namespace {

std::vector<std::string> Entry7OnTop() {
  auto v = Numbered(50);
  std::rotate(v.begin(), v.begin() + 6, v.begin() + 7);
  return v;
}

std::vector<std::string> NewOnTopOfFull() {
  auto v = Numbered(49);
  v.insert(v.begin(), "new");
  return v;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Rule, HistoryRecord,
    testing::Values(
        RecordCase{"entry 7 moves to the top", Numbered(50), "c7", Entry7OnTop()},
        RecordCase{"a new command on a full history drops entry 50", Numbered(50), "new",
                   NewOnTopOfFull()},
        RecordCase{"a new command on an empty history", {}, "AT", {"AT"}},
        RecordCase{"the newest command again changes nothing", {"a", "b"}, "a", {"a", "b"}},
        RecordCase{"letter case makes a different command", {"at"}, "AT", {"AT", "at"}},
        RecordCase{"254 characters are recorded", {"x"}, std::string(254, 'z'),
                   {std::string(254, 'z'), "x"}},
        RecordCase{"255 characters are not recorded", {"x"}, std::string(255, 'z'), {"x"}},
        RecordCase{"the last of equal entries is the one dropped",
                   {"a", "dup", "b", "dup", "c"},
                   "dup",
                   {"dup", "a", "dup", "b", "c"}},
        RecordCase{"empty places move down like others",
                   {"a", "", "b"},
                   "new",
                   {"new", "a", "", "b"}}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(History, EntriesListsNonEmptyNewestFirst) {
  auto texts = Numbered(50);
  texts[2].clear();
  texts[6].clear();
  store::History history;
  ASSERT_TRUE(history.Load(FileWith(texts)));
  const auto entries = history.Entries();
  ASSERT_EQ(entries.size(), 48u);
  EXPECT_EQ(entries.front(), "c1");
  EXPECT_EQ(entries[2], "c4");
  EXPECT_EQ(entries.back(), "c50");
}

TEST(History, SavedBytesKeepEmptyPlacesAndBytesBehindTheLength) {
  auto file = FileWith({"a", "", "b"});
  file[1 * 256 + 10] = 0x5A;  // junk behind an empty entry
  file[2 * 256 + 200] = 0xA5;
  store::History history;
  ASSERT_TRUE(history.Load(file));
  EXPECT_TRUE(std::ranges::equal(history.Bytes(), file));
}

TEST(History, ShortFileIsAnErrorKeepingTheWholeRecordsItHolds) {
  auto file = FileWith(Numbered(50));
  file.resize(10 * 256 + 100);
  store::History history;
  EXPECT_FALSE(history.Load(file));
  EXPECT_EQ(history.Entry(10), "c10");
  EXPECT_EQ(history.Entry(11), "");
  EXPECT_EQ(history.Entry(0), "");
  EXPECT_EQ(history.Entry(51), "");
}

// Another copy of the program saved its history since this one was loaded:
// this run's commands go over the file's, oldest first, each once, as they
// were recorded, and the file's own stay behind them.
TEST(History, RebaseKeepsTheFilesCommandsUnderThisRunsOwn) {
  store::History history;
  ASSERT_TRUE(history.Load(FileWith({"old"})));
  for (const char* command : {"A", "B", "A", "C"}) history.RecordCommand(command);
  history.RecordCommand(std::string(255, 'x'));  // never recorded

  history.Rebase(FileWith({"other 2", "C", "other 1", "old"}));
  EXPECT_EQ(history.Entries(),
            (std::vector<std::string>{"C", "A", "B", "other 2", "other 1", "old"}));

  // A short file gives its whole records; the places behind them are empty.
  std::vector<std::uint8_t> shortFile = FileWith({"kept"});
  shortFile.resize(256 + 100);
  history.Rebase(shortFile);
  EXPECT_EQ(history.Entries(), (std::vector<std::string>{"C", "A", "B", "kept"}));
}

// Only the last 50 different commands of a run can stand in the history;
// older ones give way to the file's as they would to this run's.
TEST(History, RebaseAfterALongRunKeepsItsLastFiftyCommands) {
  store::History history;
  for (int k = 1; k <= 60; ++k) history.RecordCommand("c" + std::to_string(k));
  history.Rebase(FileWith({"other"}));
  std::vector<std::string> expected;
  for (int k = 60; k >= 11; --k) expected.push_back("c" + std::to_string(k));
  EXPECT_EQ(history.Entries(), expected);
}
