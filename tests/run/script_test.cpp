// SPDX-License-Identifier: GPL-3.0-or-later
// The script parser: each kind of step with its words, the times of the
// expectations, and the lines that are no step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/qt_translation.h"
#include "run/script.h"
#include "support/cyrillic.h"

namespace {

using run::ParseScript;
using run::Step;
using run::StepKind;

struct StepCase {
  std::string line;
  StepKind kind;
  std::string text{};
  std::vector<std::uint8_t> bytes{};
  std::optional<std::int32_t> ms{};
  bool on = false;
  bool ignoreCase = false;
};

// A failing case names its line.
void PrintTo(const StepCase& c, std::ostream* out) { *out << testing::PrintToString(c.line); }

class ScriptStep : public testing::TestWithParam<StepCase> {};

TEST_P(ScriptStep, ReadsTheLineAsTyped) {
  const StepCase& c = GetParam();
  const run::Script script = ParseScript(c.line);
  ASSERT_FALSE(script.error) << script.error->why;
  ASSERT_EQ(script.steps.size(), 1u);
  const Step& step = script.steps[0];
  EXPECT_EQ(step.kind, c.kind);
  EXPECT_EQ(step.line, 1);
  EXPECT_EQ(step.source, c.line);
  EXPECT_EQ(step.text, c.text);
  EXPECT_EQ(step.bytes, c.bytes);
  EXPECT_EQ(step.ms, c.ms);
  EXPECT_EQ(step.on, c.on);
  EXPECT_EQ(step.ignoreCase, c.ignoreCase);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptStep,
    testing::Values(
        StepCase{"send AT", StepKind::Send, "AT"},
        // Everything after the one blank is the text, blanks and $ included.
        StepCase{"send  AT $0D ", StepKind::Send, " AT $0D "},
        StepCase{"send Привет", StepKind::Send, "Привет"},
        StepCase{"sendhex 02 03 41 42 43", StepKind::SendHex, "02 03 41 42 43"},
        StepCase{"sendhex ff", StepKind::SendHex, "ff"},
        // A HEX tail keeps its leading blank; "tail" alone is no tail.
        StepCase{"tail  [XOR_8 (0..n)]", StepKind::Tail, " [XOR_8 (0..n)]"},
        StepCase{"tail *[XOR_8 (1..n)]$0D$0A", StepKind::Tail, "*[XOR_8 (1..n)]$0D$0A"},
        StepCase{"tail", StepKind::Tail, ""}, StepCase{"expect OK", StepKind::Expect, "OK"},
        StepCase{"expect OK 2000", StepKind::Expect, "OK", {}, 2000},
        // The last number is the time only with something before it.
        StepCase{"expect 2000", StepKind::Expect, "2000"},
        StepCase{"expect Temp 25 1000", StepKind::Expect, "Temp 25", {}, 1000},
        StepCase{"expect OK 0", StepKind::Expect, "OK", {}, 0},
        StepCase{"expect Готово", StepKind::Expect, "Готово"},
        StepCase{"expect /VERSION [0-9]+\\.[0-9]+/ 2000",
                 StepKind::ExpectRegex,
                 "VERSION [0-9]+\\.[0-9]+",
                 {},
                 2000},
        StepCase{"expect /a b/", StepKind::ExpectRegex, "a b"},
        // Slashes that do not enclose the whole text are text.
        StepCase{"expect /dev/ttyS0", StepKind::Expect, "/dev/ttyS0"},
        StepCase{"expect /", StepKind::Expect, "/"},
        StepCase{"expecthex 06 43 42 41 46", StepKind::ExpectHex, "", {6, 0x43, 0x42, 0x41, 0x46}},
        // In HEX a two-character word is a byte, a longer number the time.
        StepCase{"expecthex 06 43 50", StepKind::ExpectHex, "", {6, 0x43, 0x50}},
        StepCase{"expecthex 06 050", StepKind::ExpectHex, "", {6}, 50},
        StepCase{"expecthex 0a 2000", StepKind::ExpectHex, "", {0x0A}, 2000},
        StepCase{"wait 0", StepKind::Wait, "", {}, 0},
        StepCase{"wait 86400000", StepKind::Wait, "", {}, 86400000},
        StepCase{"dtr on", StepKind::Dtr, "", {}, std::nullopt, true},
        StepCase{"rts off", StepKind::Rts, "", {}, std::nullopt, false},
        StepCase{"break", StepKind::Break, ""},
        StepCase{"break 10000", StepKind::Break, "", {}, 10000},
        // Blanks and tabs after a time are not seen on the screen: the time
        // is still taken, never made part of the text.
        StepCase{"expect BOOT 3000 ", StepKind::Expect, "BOOT", {}, 3000},
        StepCase{"expect BOOT 3000\t \t", StepKind::Expect, "BOOT", {}, 3000},
        StepCase{"expecthex 06 2000 ", StepKind::ExpectHex, "", {6}, 2000},
        // Without a time the text stays as typed, its blanks too.
        StepCase{"expect OK ", StepKind::Expect, "OK "},
        StepCase{"expect /ready/i", StepKind::ExpectRegex, "ready", {}, {}, false, true},
        StepCase{"expect /ready/i 500", StepKind::ExpectRegex, "ready", {}, 500, false, true},
        StepCase{"expect /a/b/", StepKind::ExpectRegex, "a/b"},
        StepCase{"fail PANIC", StepKind::Fail, "PANIC"},
        StepCase{"fail Hard fault 2", StepKind::Fail, "Hard fault 2"},
        StepCase{"fail /hard ?fault/i", StepKind::FailRegex, "hard ?fault", {}, {}, false, true},
        StepCase{"flush", StepKind::Flush, ""},
        // The first tail "$0D" ends a HEX send in the window, and so here.
        StepCase{"sendhex 41 54", StepKind::SendHex, "41 54"}));

struct ErrorCase {
  std::string script;
  int line;
  std::string says;  // a piece of the reason
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << testing::PrintToString(c.script); }

class ScriptError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptError, NamesTheLineAndWhy) {
  const ErrorCase& c = GetParam();
  const run::Script script = ParseScript(c.script);
  ASSERT_TRUE(script.error) << c.script;
  EXPECT_EQ(script.error->line, c.line);
  EXPECT_NE(script.error->why.find(c.says), std::string::npos) << script.error->why;
}

// In English the same line is named, and the reason has no Russian left in it.
TEST_P(ScriptError, IsToldInEnglishWithTheTranslationsLookUp) {
  const ErrorCase& c = GetParam();
  Translation language;
  language.Use(Language::English);
  const run::Script script = ParseScript(c.script, TranslatedText);
  ASSERT_TRUE(script.error) << c.script;
  EXPECT_EQ(script.error->line, c.line);
  EXPECT_FALSE(script.error->why.empty());
  EXPECT_FALSE(HasCyrillic(script.error->why)) << script.error->why;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptError,
    testing::Values(
        ErrorCase{"send AT\nexpect OK\nfrobnicate 3\n", 3, "неизвестный шаг «frobnicate»"},
        ErrorCase{"Send AT", 1, "неизвестный шаг «Send»"},
        ErrorCase{"\tsend AT", 1, "неизвестный шаг"},
        ErrorCase{"sendAT", 1, "неизвестный шаг «sendAT»"},
        ErrorCase{"send", 1, "нечего отправлять"}, ErrorCase{"send ", 1, "нечего отправлять"},
        ErrorCase{"sendhex 0102", 1, "не байты HEX"},
        ErrorCase{"sendhex 01  02", 1, "не байты HEX"}, ErrorCase{"sendhex 0G", 1, "не байты HEX"},
        ErrorCase{"sendhex 01 ", 1, "не байты HEX"},
        ErrorCase{"expect", 1, "не сказано, что ждать"},
        ErrorCase{"expect //", 1, "пустое регулярное выражение"},
        ErrorCase{"expect OK 86400001", 1, "больше суток"},
        ErrorCase{"expecthex 06 4G", 1, "не байты HEX"},
        ErrorCase{"expecthex 2000", 1, "не байты HEX"}, ErrorCase{"wait", 1, "wait"},
        ErrorCase{"wait -5", 1, "wait"}, ErrorCase{"wait 1s", 1, "wait"},
        ErrorCase{"dtr yes", 1, "on или off"}, ErrorCase{"rts", 1, "on или off"},
        ErrorCase{"break 0", 1, "break"}, ErrorCase{"break 10001", 1, "break"},
        ErrorCase{"# a comment\n\nsend A\n\xC0\xAF\n", 4, "UTF-8"},
        ErrorCase{"send \xFF", 1, "UTF-8"}, ErrorCase{"send AT\rexpect OK\r", 1, "символ CR"},
        ErrorCase{"send \xED\xA0\x80", 1, "UTF-8"},
        ErrorCase{"expect //i", 1, "пустое регулярное выражение"},
        ErrorCase{"fail", 1, "не сказано, что ждать"},
        ErrorCase{"fail //", 1, "пустое регулярное выражение"}, ErrorCase{"flush now", 1, "flush"},
        // A HEX tail the window would read as other bytes than written:
        // a blank too many gives 00, no blank gives D0, a word is no byte.
        ErrorCase{"tail  $0D\nsendhex 41 54\n", 2, "хвост « $0D» не годится для HEX"},
        ErrorCase{"send A\ntail 0D\nsendhex 41 54\n", 3, "хвост «0D» не годится для HEX"},
        ErrorCase{"tail  0D 0\nsendhex 41\n", 2, "не годится для HEX"},
        ErrorCase{"tail  [XOR_8 (0..n)] CR\nsendhex 41\n", 2, "не годится для HEX"},
        // In ASCII a "$" takes two HEX digits.
        ErrorCase{"tail $0\nsend AT\n", 2, "после $ нужны две цифры HEX"},
        ErrorCase{"tail $ZZ\nsend AT\n", 2, "после $ нужны две цифры HEX"},
        ErrorCase{"", 0, "нет ни одного шага"},
        ErrorCase{"# only a comment\n\n", 0, "нет ни одного шага"}));

// The tails a send reads as written: bytes after blanks and the checksum
// templates in HEX, "$XX" escapes and any text in ASCII.
TEST(Script, TakesTheTailsThatSayWhatTheyMean) {
  for (const std::string script : {
           "tail  0D 0A\nsendhex 41 54\n",
           "tail  [XOR_8 (0..n)]\nsendhex 02 03 41\n",
           "tail  [FF - SUM_8(1..n)] 0D\nsendhex 02 03 41\n",
           "tail $0D$0A\nsendhex 41\n",
           "tail\nsendhex 41\n",
           "tail *[XOR_8 (1..n)]$0D$0A\nsend $GPGGA\n",
           "tail  $0D\nsend AT\n",
           // A tail no send uses is not read at all.
           "tail 0D\nsend AT\ntail\nsendhex 41\n",
       }) {
    const run::Script parsed = ParseScript(script);
    EXPECT_FALSE(parsed.error) << script << parsed.error->why;
  }
}

TEST(Script, SkipsBlankLinesAndCommentsAndKeepsLineNumbers) {
  const run::Script script =
      ParseScript("\xEF\xBB\xBF# check\r\n\r\n   \nsend AT\r\n  # indented comment\nexpect OK\n");
  ASSERT_FALSE(script.error);
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].line, 4);
  EXPECT_EQ(script.steps[0].text, "AT");  // the CR of a CR LF line end is no text
  EXPECT_EQ(script.steps[1].line, 6);
  EXPECT_TRUE(script.steps[1].IsExpectation());
}

TEST(Script, TheIssueExampleIsSevenSteps) {
  const run::Script script = ParseScript(
      "send AT\nexpect OK\nsend ID?\nexpect /VERSION [0-9]+\\.[0-9]+/ 2000\n"
      "tail  [XOR_8 (0..n)]\nsendhex 02 03 41 42 43\nexpecthex 06 43 42 41 46\n");
  ASSERT_FALSE(script.error);
  ASSERT_EQ(script.steps.size(), 7u);
  const std::vector<StepKind> kinds = {StepKind::Send,    StepKind::Expect, StepKind::Send,
                                       StepKind::ExpectRegex, StepKind::Tail,
                                       StepKind::SendHex, StepKind::ExpectHex};
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(script.steps[i].kind, kinds[i]) << i;
}

TEST(Script, StopsAtTheFirstBadLine) {
  const run::Script script = ParseScript("send A\nbogus\nalso bogus\n");
  ASSERT_TRUE(script.error);
  EXPECT_EQ(script.error->line, 2);
}

TEST(Script, RefusesAScriptLongerThanTheLimit) {
  const run::Script script = ParseScript(std::string(run::kMaxScriptBytes + 1, '#'));
  ASSERT_TRUE(script.error);
  EXPECT_EQ(script.error->line, 0);
}

}  // namespace
