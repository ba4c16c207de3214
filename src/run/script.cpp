// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/script.h"

#include <cctype>
#include <variant>

#include "compose/tail_conversion.h"
#include "core/translatable.h"
#include "core/utf8.h"
#include "serial/line_options.h"

namespace run {

namespace {

// Turns the text of a script into a list of steps, or into the first error with its line number.
// ParseScript cuts the text into lines and gives each one that is neither blank nor a comment to a
// LineReader, which picks the step by its first word and answers with a Step or a ScriptError.
// ParseScript also carries the tail in force from line to line, since whether a send is usable
// depends on the last tail step before it. Regular expressions are only cut out here, not
// compiled. ParseMs and ParseHexBytes are the strict number and byte readers behind the steps.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The cast keeps isxdigit defined for bytes of non-ASCII text, which are negative where char is
// signed.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Only for a character IsHexDigit accepted. Setting bit 0x20 makes a letter lower case: 'F' (0x46)
// becomes 'f' (0x66), which gives 5 + 10 = 15.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// sendhex and expecthex: %1 the verb, %2 the text that is no HEX.
constexpr const char* kNotHexBytes =
    TR_NOOP("run", "%1: «%2» — не байты HEX (две цифры на байт, между байтами один пробел)");

// Only a "#" that is the first thing on the line counts, so "send #1" still sends "#1".
bool IsComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '#';
}

// An expectation's text and its time: the last word is the time when it is a
// number (for HEX, a number that is not a two-character byte) and something
// stays before it.
struct Awaited {
  // Both views point into the script's line, so they are good only while its text lives.
  std::string_view text;
  // Digits only, but not yet held against the upper limit; Expectation does that.
  std::optional<std::string_view> ms;
};

// "OK 500" gives "OK" and 500; a lone "500" is the text itself. With HEX, "06 43" stays two bytes,
// while "06 43 050" waits 50 ms. To await a text that ends in a number, write a time after it: "V
// 12 1000" awaits "V 12".
Awaited SplitTime(std::string_view rest, bool hex) {
  // Trailing blanks are dropped only to find the time. When there is none, the untrimmed rest is
  // returned, so blanks at the end stay part of the awaited text.
  std::string_view trimmed = rest;
  while (trimmed.ends_with(' ') || trimmed.ends_with('\t')) trimmed.remove_suffix(1);
  const std::size_t blank = trimmed.rfind(' ');
  // Only a space sets off the time, not a tab. A space at position 0 would leave nothing to await,
  // so the number is then taken as text.
  if (blank == std::string_view::npos || blank == 0) return {rest, std::nullopt};
  const std::string_view last = trimmed.substr(blank + 1);
  const bool number = !last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos;
  if (!number || (hex && last.size() == 2)) return {rest, std::nullopt};
  return {trimmed.substr(0, blank), last};
}

// "/REGEX/" and "/REGEX/i" are patterns, any other text is text.
struct Pattern {
  bool regex = false;
  bool ignoreCase = false;
  std::string_view text;
};

// Only the outer slashes count, so "/a/b/" is the pattern "a/b" with nothing to escape. A text
// that happens to have this form is read as a pattern too: "/dev/i" looks for "dev" in either
// case.
Pattern ReadPattern(std::string_view text) {
  // Two characters at least, or a lone "/" would serve as both slashes and the length would wrap
  // below zero. "//" passes with an empty pattern, which Watched refuses.
  if (text.size() >= 2 && text.front() == '/' && text.back() == '/') {
    return {.regex = true, .ignoreCase = false, .text = text.substr(1, text.size() - 2)};
  }
  // "/i" alone also ends with "/i"; the size test keeps it a plain text.
  if (text.size() >= 3 && text.front() == '/' && text.ends_with("/i")) {
    return {.regex = true, .ignoreCase = true, .text = text.substr(1, text.size() - 3)};
  }
  return {.regex = false, .ignoreCase = false, .text = text};
}

// A tail as a send in ASCII reads it: every "$" escapes the byte of the two
// HEX digits after it.
bool IsAsciiTail(std::string_view tail) {
  // Steps over the "$" and its two digits: in "$0D$0A" the finds are at 0 and 3. A tail without
  // "$" passes, as does an empty one, while "$0" fails for want of a second digit.
  for (std::size_t at = tail.find('$'); at != std::string_view::npos; at = tail.find('$', at + 3)) {
    if (at + 2 >= tail.size() || !IsHexDigit(tail[at + 1]) || !IsHexDigit(tail[at + 2])) {
      return false;
    }
  }
  return true;
}

// A tail as a send in HEX reads it after the command's last byte: columns of
// a separator and two digits, the checksum templates giving two digits each.
bool IsHexTail(std::string_view tail) {
  // The templates are filled as for any command; only the form counts here.
  const std::string filled = compose::ConvAddStr(tail, "00 00 00", DataMode::Hex);
  // Whole columns only, which also keeps the two indexes after each separator in range. An empty
  // tail passes; a filled " 0D 0A" has two columns, and "0D" without its separator is refused.
  if (filled.size() % 3 != 0) return false;
  for (std::size_t at = 0; at < filled.size(); at += 3) {
    if ((filled[at] != ' ' && filled[at] != '$') || !IsHexDigit(filled[at + 1]) ||
        !IsHexDigit(filled[at + 2])) {
      return false;
    }
  }
  return true;
}

// Reads one line and keeps only a view of it, so it must not outlive the script's text; the steps
// it makes own copies. It knows nothing of the lines before it, which is why the tail is checked
// in ParseScript.
class LineReader {
 public:
  LineReader(int number, std::string_view line, TextLookup lookup)
      : number_(number), line_(line), lookup_(lookup) {}

  std::variant<Step, ScriptError> Read() const;

 private:
  // The marked text in the user's language, its %1, %2 ... filled.
  ScriptError Error(const char* why, std::initializer_list<std::string_view> parts = {}) const {
    return {number_, FillText(lookup_("run", why), parts)};
  }
  // The base of every step. A line gives at most one step, so the line number also identifies the
  // step, and the runner keeps its compiled patterns by it.
  Step Made(StepKind kind) const {
    Step step;
    step.kind = kind;
    step.line = number_;
    step.source = std::string(line_);
    return step;
  }
  std::variant<Step, ScriptError> Expectation(std::string_view verb, std::string_view rest) const;
  std::variant<Step, ScriptError> Switch(StepKind kind, std::string_view rest) const;
  // expect and fail: a text, or a regular expression between slashes.
  std::variant<Step, ScriptError> Watched(std::string_view verb, std::string_view text,
                                          StepKind plain, StepKind regex) const;

  int number_;
  std::string_view line_;
  TextLookup lookup_;
};

// Splits off the time first, so that it becomes part of neither the bytes nor the pattern. Without
// one, ms stays unset, which is not the same as a time of 0.
std::variant<Step, ScriptError> LineReader::Expectation(std::string_view verb,
                                                       std::string_view rest) const {
  const bool hex = verb == "expecthex";
  const Awaited awaited = SplitTime(rest, hex);
  std::optional<std::int32_t> ms;
  if (awaited.ms) {
    ms = ParseMs(*awaited.ms);
    if (!ms) return Error(TR_NOOP("run", "время ожидания «%1» больше суток"), {*awaited.ms});
  }
  if (awaited.text.empty()) return Error(TR_NOOP("run", "%1: не сказано, что ждать"), {verb});
  if (hex) {
    auto bytes = ParseHexBytes(awaited.text);
    if (!bytes) return Error(kNotHexBytes, {verb, awaited.text});
    Step step = Made(StepKind::ExpectHex);
    step.bytes = std::move(*bytes);
    step.ms = ms;
    return step;
  }
  auto step = Watched(verb, awaited.text, StepKind::Expect, StepKind::ExpectRegex);
  // Watched may have answered with an error, which is passed on as it is.
  if (auto* made = std::get_if<Step>(&step)) made->ms = ms;
  return step;
}

// Shared by expect and fail. A fail step comes here without SplitTime, so "fail ERR 500" watches
// for the whole "ERR 500".
std::variant<Step, ScriptError> LineReader::Watched(std::string_view verb, std::string_view text,
                                                    StepKind plain, StepKind regex) const {
  if (text.empty()) return Error(TR_NOOP("run", "%1: не сказано, что ждать"), {verb});
  const Pattern pattern = ReadPattern(text);
  if (pattern.regex && pattern.text.empty()) {
    return Error(TR_NOOP("run", "%1: пустое регулярное выражение"), {verb});
  }
  Step step = Made(pattern.regex ? regex : plain);
  step.text = std::string(pattern.text);
  step.ignoreCase = pattern.ignoreCase;
  return step;
}

// The word must match exactly: "ON", or "on" with a blank after it, is refused.
std::variant<Step, ScriptError> LineReader::Switch(StepKind kind, std::string_view rest) const {
  if (rest != "on" && rest != "off") {
    return Error(TR_NOOP("run", "%1: ждётся on или off, а не «%2»"),
                 {kind == StepKind::Dtr ? "dtr" : "rts", rest});
  }
  Step step = Made(kind);
  step.on = rest == "on";
  return step;
}

std::variant<Step, ScriptError> LineReader::Read() const {
  // The verb runs from the first column to the first space, so a step cannot be indented. Only
  // that one space is dropped: "send  A" with two spaces sends a space and "A".
  const std::size_t blank = line_.find(' ');
  const std::string_view verb = line_.substr(0, blank);
  const bool hasRest = blank != std::string_view::npos;
  const std::string_view rest = hasRest ? line_.substr(blank + 1) : std::string_view{};

  if (verb == "send" || verb == "sendhex") {
    if (rest.empty()) return Error(TR_NOOP("run", "%1: нечего отправлять"), {verb});
    // Parsed here only to refuse bad HEX early; the step keeps the text, not the bytes.
    if (verb == "sendhex" && !ParseHexBytes(rest)) return Error(kNotHexBytes, {verb, rest});
    Step step = Made(verb == "send" ? StepKind::Send : StepKind::SendHex);
    step.text = std::string(rest);
    return step;
  }
  // No check here, as the two kinds of send accept different tails; ParseScript tests the tail at
  // each send that uses it. "tail" alone sets an empty one.
  if (verb == "tail") {
    Step step = Made(StepKind::Tail);
    step.text = std::string(rest);
    return step;
  }
  if (verb == "expect" || verb == "expecthex") return Expectation(verb, rest);
  if (verb == "fail") return Watched(verb, rest, StepKind::Fail, StepKind::FailRegex);
  if (verb == "flush") {
    // Even a single space after the word counts as something written.
    if (hasRest) return Error(TR_NOOP("run", "flush: после шага ничего не пишется"));
    return Made(StepKind::Flush);
  }
  if (verb == "wait") {
    // A missing time is refused like a wrong one, since ParseMs takes no empty text; 0 is allowed.
    const auto ms = ParseMs(rest);
    if (!ms) {
      return Error(TR_NOOP("run", "wait: ждётся время в мс от 0 до суток, а не «%1»"), {rest});
    }
    Step step = Made(StepKind::Wait);
    step.ms = ms;
    return step;
  }
  if (verb == "dtr") return Switch(StepKind::Dtr, rest);
  if (verb == "rts") return Switch(StepKind::Rts, rest);
  if (verb == "break") {
    Step step = Made(StepKind::Break);
    // A bare "break" leaves ms unset. Once a space follows, a duration must too, and unlike wait
    // it may not be 0.
    if (hasRest) {
      step.ms = ParseMs(rest, serial::kMaxBreakMs);
      if (!step.ms || *step.ms == 0) {
        return Error(TR_NOOP("run", "break: ждётся длительность в мс от 1 до %1, а не «%2»"),
                     {std::to_string(serial::kMaxBreakMs), rest});
      }
    }
    return step;
  }
  return Error(TR_NOOP("run",
                       "неизвестный шаг «%1» (шаги: send, sendhex, tail, expect, expecthex, "
                       "fail, flush, wait, dtr, rts, break)"),
               {verb});
}

}  // namespace

// Takes bare digits, so a sign or a blank is refused, while leading zeros are fine: "050" is 50.
std::optional<std::int32_t> ParseMs(std::string_view text, std::int32_t max) {
  // Ten digits reach at most 9999999999, which fits the 64-bit sum; the limit is tested before the
  // value is narrowed to 32 bits.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Strict about its form: "06 43" has 5 characters and gives 2 bytes, while "0643", "06  43" and
// "06 " are refused. An empty text is refused too, so a result holds at least one byte.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
  // Columns of three: two digits and a blank, the last column without it.
  if (text.size() % 3 != 2) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 3 + 1);
  for (std::size_t at = 0; at < text.size(); at += 3) {
    if (!IsHexDigit(text[at]) || !IsHexDigit(text[at + 1])) return std::nullopt;
    if (at + 2 < text.size() && text[at + 2] != ' ') return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(HexValue(text[at]) * 16 + HexValue(text[at + 1])));
  }
  return bytes;
}

// Stops at the first error, but the steps read before it stay in the result: test error before
// using steps.
Script ParseScript(std::string_view text, TextLookup lookup) {
  Script script;
  if (text.size() > kMaxScriptBytes) {
    script.error =
        ScriptError{0, FillText(lookup("run", TR_NOOP("run", "сценарий длиннее %1 байт")),
                                {std::to_string(kMaxScriptBytes)})};
    return script;
  }
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  // Has to match the tail_ a ScriptRunner starts with, or sends before the first tail step would
  // be checked against another tail than they use.
  std::string tail = "$0D";  // the tail field's first text
  while (!text.empty()) {
    // Counted before anything is skipped, so blank lines and comments keep the numbers equal to an
    // editor's.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Removes the line end as well, so each turn shortens the text and the loop ends; a final line
    // end makes no extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    // A CR left inside a line (old Mac line ends, a stray byte) would
    // become part of a text without anyone seeing it.
    if (line.find('\r') != std::string_view::npos) {
      script.error = ScriptError{
          number,
          lookup("run", TR_NOOP("run", "символ CR внутри строки: строки кончаются LF или CR LF"))};
      return script;
    }
    // Comes before the skipping of comments, so a comment has to be UTF-8 as well.
    if (!IsUtf8(line)) {
      script.error =
          ScriptError{number, lookup("run", TR_NOOP("run", "строка не в кодировке UTF-8"))};
      return script;
    }
    if (IsBlankLine(line) || IsComment(line)) continue;
    auto read = LineReader(number, line, lookup).Read();
    if (auto* error = std::get_if<ScriptError>(&read)) {
      script.error = std::move(*error);
      return script;
    }
    Step& step = std::get<Step>(read);
    // Copied before the step is moved into the list, and in force from the next line on. A tail no
    // send can use is reported at the send, with the send's line number.
    if (step.kind == StepKind::Tail) tail = step.text;
    const bool hex = step.kind == StepKind::SendHex;
    if ((step.kind == StepKind::Send && !IsAsciiTail(tail)) || (hex && !IsHexTail(tail))) {
      script.error = ScriptError{
          number,
          FillText(lookup("run",
                          hex ? TR_NOOP("run",
                                        "sendhex: хвост «%1» не годится для HEX: в нём "
                                        "только байты из двух цифр и шаблоны контрольных "
                                        "сумм, каждый после пробела")
                              : TR_NOOP("run", "send: в хвосте «%1» после $ нужны две цифры HEX")),
                   {tail})};
      return script;
    }
    script.steps.push_back(std::move(step));
  }
  // Blank lines and comments alone make no script; without this, such a run would end as if all
  // had been met.
  if (script.steps.empty()) {
    script.error = ScriptError{0, lookup("run", TR_NOOP("run", "в сценарии нет ни одного шага"))};
  }
  return script;
}

}  // namespace run
