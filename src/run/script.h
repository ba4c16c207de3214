// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serival-run script: UTF-8 text, one step per line. Blank lines and lines
// whose first non-blank character is '#' are skipped. A step is a verb, one
// blank and the rest of the line, taken as typed; the expectations may end
// in a time in milliseconds after a blank.
//   send TEXT            TEXT and the packet tail, as the window sends in ASCII
//   sendhex HEX          HEX (two-digit bytes, one blank between) and the tail,
//                        as the window sends in HEX mode
//   tail TAIL            the tail of the sends that follow, as typed into the
//                        tail field ("tail" alone: no tail); "$0D" at start
//   expect TEXT [MS]     wait until the unconsumed received bytes hold TEXT
//   expect /REGEX/ [MS]  ... match REGEX; /REGEX/i ignores case
//   expecthex HEX [MS]   ... hold the bytes HEX
//   fail TEXT | /REGEX/[i]  from here on the run fails once the device sends it
//   flush                drop the received bytes no expectation has used
//   wait MS | dtr on|off | rts on|off | break [MS]
// The time of an expectation is its last word when that is a number and
// something is left before it: "expect Temp 25" waits 25 ms for "Temp",
// "expect Temp 25 1000" waits 1000 ms for "Temp 25". Blanks and tabs after
// the time are dropped: a line whose end cannot be seen must not change what
// is awaited. In expecthex a two-character word is always a byte, so 50 ms
// is written 050 there.
// A tail in force where a send uses it is checked as that send reads it: in
// ASCII each "$" takes two HEX digits; in HEX the tail holds bytes of two
// digits and checksum templates, each after a blank ("$" counts as the
// blank, so the first tail "$0D" ends a HEX send with 0D as in the window).
// Nothing here knows the code page: the texts stay UTF-8 as written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/translatable.h"

namespace run {

enum class StepKind : std::uint8_t {
  Send,
  SendHex,
  Tail,
  Expect,       // text: the awaited text
  ExpectRegex,  // text: the pattern between the slashes
  ExpectHex,    // bytes: the awaited bytes
  Fail,         // text: the text that fails the run
  FailRegex,    // text: the pattern that fails the run
  Flush,
  Wait,
  Dtr,
  Rts,
  Break,
};

struct Step {
  StepKind kind = StepKind::Send;
  int line = 0;        // 1-based line of the script
  std::string source;  // the line as written, for messages and reports
  std::string text;    // send, sendhex, tail, expect: the text; regex: the pattern
  std::vector<std::uint8_t> bytes;  // expecthex
  // expect*: the wait (nothing: the run's default); wait, break: the length
  // (break without one: nothing, the line's default length).
  std::optional<std::int32_t> ms;
  bool on = false;  // dtr, rts
  bool ignoreCase = false;  // regular expressions: /REGEX/i

  bool IsExpectation() const {
    return kind == StepKind::Expect || kind == StepKind::ExpectRegex ||
           kind == StepKind::ExpectHex;
  }
  bool IsFail() const { return kind == StepKind::Fail || kind == StepKind::FailRegex; }
  bool IsRegex() const { return kind == StepKind::ExpectRegex || kind == StepKind::FailRegex; }
  // Whether the step has a test case of its own in the report.
  bool IsReported() const { return IsExpectation() || IsFail(); }
  friend bool operator==(const Step&, const Step&) = default;
};

// The first line that is no step, and why (UTF-8, for the user, in the
// language of the look-up it was read with).
struct ScriptError {
  int line = 0;
  std::string why;
  friend bool operator==(const ScriptError&, const ScriptError&) = default;
};

struct Script {
  std::vector<Step> steps;
  std::optional<ScriptError> error;  // set: the script is not run at all
};

// Longest wait an expectation, a wait or a break may ask for: one day.
inline constexpr std::int32_t kMaxStepMs = 24 * 60 * 60 * 1000;
// A script is a short text; a file larger than this is refused unread.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Reads the whole script. Lines end at LF; a CR before it is dropped, and a
// UTF-8 byte-order mark at the start is skipped. A line that is no step, or
// a script with no step at all (line 0), is told in Russian unless a
// translation's look-up is given.
Script ParseScript(std::string_view text, TextLookup lookup = SourceText);

// Two-digit hexadecimal bytes separated by single blanks ("02 03 4A"), the
// way the window reads HEX text in columns of three; nothing for anything else.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// A whole decimal number within 0..max.
std::optional<std::int32_t> ParseMs(std::string_view text, std::int32_t max = kMaxStepMs);

}  // namespace run
