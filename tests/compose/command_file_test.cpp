// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "compose/command_file.h"

namespace {

compose::CommandFile Read(const std::string& text) {
  return compose::ReadCommandFile(
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string Lines(std::size_t count, const std::string& line = "AT") {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

}  // namespace

TEST(CommandFile, SplitsLinesAtLineFeedsAndDropsCarriageReturns) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } const cases[] = {
      {"AT\r\nATI\r\n", {"AT", "ATI"}},
      {"AT\nATI", {"AT", "ATI"}},
      {"AT\r\n\r\nATI\r\n", {"AT", "", "ATI"}},  // an empty line is an empty item
      {"A\rB\nC\n", {"A", "C"}},                 // the text ends at the first CR
      {"AT\r\nATI\x1A" "ATZ\r\n", {"AT", "ATI"}},  // Ctrl+Z ends the file
      {"", {}},
      {"\n", {""}},
      {"\xCF\xF0\xE8\xE2\xE5\xF2\n", {"\xCF\xF0\xE8\xE2\xE5\xF2"}},  // code page 1251 kept
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text).lines, c.lines) << c.text;
}

TEST(CommandFile, DropsLinesOf255CharactersOrMoreButCountsThem) {
  const std::string text = "one\ntwo\n" + std::string(300, 'x') + "\nfour\n" +
                           std::string(255, 'y') + "\n" + std::string(254, 'z') + "\n";
  const compose::CommandFile file = Read(text);
  EXPECT_EQ(file.lines, (std::vector<std::string>{"one", "two", "four", std::string(254, 'z')}));
  EXPECT_EQ(file.linesRead, 6u);
}

TEST(CommandFile, ReadsAtMost500Lines) {
  EXPECT_FALSE(Read(Lines(499)).ReachedLimit());
  EXPECT_EQ(Read(Lines(499)).lines.size(), 499u);
  const compose::CommandFile exactly = Read(Lines(500));
  EXPECT_TRUE(exactly.ReachedLimit());
  EXPECT_EQ(exactly.lines.size(), 500u);
  const compose::CommandFile more = Read(Lines(500) + "LAST\r\n");
  EXPECT_TRUE(more.ReachedLimit());
  EXPECT_EQ(more.lines.size(), 500u);
  EXPECT_EQ(more.lines.back(), "AT");
  // Dropped long lines count towards the limit too.
  EXPECT_EQ(Read(Lines(500, std::string(300, 'x'))).lines.size(), 0u);
}

// A line counts as one however long it is: its bytes are skipped, not kept,
// and the lines after it follow.
TEST(CommandFile, OverLongLinesCountAsOneLineEach) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
    std::size_t linesRead;
    bool reachedLimit;
  };
  const std::string huge(200'000, 'A');
  const std::string long1000(1000, 'L');
  const Case cases[] = {
      {"three commands after a 200,000-character line", huge + "\r\nAT\r\nATI\r\nATZ\r\n",
       {"AT", "ATI", "ATZ"}, 4, false},
      {"a long line without a line feed at the end", "AT\n" + huge, {"AT"}, 2, false},
      {"a long text after a CR", "AT\r" + huge + "\nATI\n", {"AT", "ATI"}, 2, false},
      {"499 long lines", Lines(499, long1000), {}, 499, false},
      {"a line after 499 long ones is the 500th", Lines(499, long1000) + "AT\n", {"AT"}, 500,
       true},
      {"Ctrl+Z inside a long line", "AT\n" + huge + "\x1A" "ATI\n", {"AT"}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const compose::CommandFile file = Read(c.text);
    EXPECT_EQ(file.lines, c.lines);
    EXPECT_EQ(file.linesRead, c.linesRead);
    EXPECT_EQ(file.ReachedLimit(), c.reachedLimit);
  }
}

// The file comes from the disk in pieces: a piece may end anywhere, even
// between a CR and its LF, and the lines are the same.
TEST(CommandFile, PiecesGiveTheSameLinesAsTheWholeFile) {
  const std::string text = "AT\r\n" + std::string(300, 'x') + "\r\nATI\r\n\r\n" +
                           std::string(254, 'k') + "\nATZ";
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const compose::CommandFile whole = compose::ReadCommandFile(bytes);
  ASSERT_EQ(whole.lines.size(), 5u);
  for (const std::size_t pieceSize : {1u, 2u, 3u, 254u, 255u, 256u}) {
    SCOPED_TRACE(pieceSize);
    compose::CommandFileReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
      ASSERT_TRUE(reader.Feed(bytes.subspan(at, std::min(pieceSize, bytes.size() - at))));
    }
    const compose::CommandFile file = std::move(reader).Finish();
    EXPECT_EQ(file.lines, whole.lines);
    EXPECT_EQ(file.linesRead, whole.linesRead);
  }
}

// Once the 500th line or a Ctrl+Z has been read the reader wants no more,
// so a file that goes on is read no further.
TEST(CommandFile, ReaderWantsNoMoreAfterTheLastLine) {
  const auto feed = [](compose::CommandFileReader& reader, const std::string& text) {
    return reader.Feed(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  };
  compose::CommandFileReader full;
  EXPECT_TRUE(feed(full, Lines(499)));
  EXPECT_FALSE(feed(full, "LAST\nMORE\n"));
  EXPECT_FALSE(feed(full, "EVEN MORE\n"));
  const compose::CommandFile file = std::move(full).Finish();
  EXPECT_EQ(file.linesRead, 500u);
  EXPECT_EQ(file.lines.back(), "LAST");

  compose::CommandFileReader ended;
  EXPECT_FALSE(feed(ended, "AT\n\x1A"));
  EXPECT_FALSE(feed(ended, "ATI\n"));
  EXPECT_EQ(std::move(ended).Finish().lines, std::vector<std::string>{"AT"});
}
