#include <gtest/gtest.h>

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

// However the file goes on, no more than the byte limit is looked at; a file
// cut by it is read like one of more than 500 lines.
TEST(CommandFile, ReadsNoFurtherThanTheByteLimit) {
  const std::size_t limit = compose::CommandFile::kMaxBytes;
  ASSERT_EQ(limit, 500u * 257u);
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
    std::size_t linesRead;
    bool reachedLimit;
  };
  const Case cases[] = {
      {"no line feed, one byte past the limit", std::string(limit + 1, 'A'), {}, 0, true},
      {"no line feed, exactly the limit", std::string(limit, 'A'), {}, 1, false},
      {"a line, then no line feed for good", "short\n" + std::string(2 * limit, 'A'), {"short"},
       1, true},
      {"long lines past the limit", Lines(200, std::string(1000, 'x')), {}, 128, true},
      {"Ctrl+Z before the limit ends the file", "AT\n\x1A" + std::string(2 * limit, 'A'), {"AT"},
       1, false},
      {"500 lines of 254 characters fit", Lines(500, std::string(254, 'z')),
       std::vector<std::string>(500, std::string(254, 'z')), 500, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const compose::CommandFile file = Read(c.text);
    EXPECT_EQ(file.lines, c.lines);
    EXPECT_EQ(file.linesRead, c.linesRead);
    EXPECT_EQ(file.ReachedLimit(), c.reachedLimit);
  }
}
