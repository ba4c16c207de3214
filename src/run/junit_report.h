// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JUnit XML report of a run: one testcase per expectation and per fail
// step of the script, named by its line, as CI systems (Jenkins, GitLab,
// GitHub actions) read it. What broke a run off (a port that did not open, a
// device gone during a wait or a send, a signal) is a case of its own with
// an error, so a broken run never shows as merely skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace run {

struct ExpectationResult {
  enum class Outcome : std::uint8_t {
    Met,
    NotMet,   // failure: not met in time
    Aborted,  // error: the port failed or was lost, or the run was interrupted, during it
    NotRun,   // skipped: the run ended before it
  };
  int line = 0;          // 0: no line of the script (the port's opening)
  std::string source{};  // the script line (UTF-8)
  Outcome outcome = Outcome::NotRun;
  std::int64_t ms = 0;  // how long it waited
  std::string message{};  // NotMet, Aborted: why (UTF-8)
  // NotMet: what was awaited and received; Aborted: the bytes received last
  // (UTF-8).
  std::string details{};
};

// The whole document; `suite` names the script. Texts are UTF-8; characters
// XML cannot carry (controls, U+FFFE, U+FFFF) and bytes that are no UTF-8
// become U+FFFD, so the document always parses.
std::string JUnitReport(std::string_view suite, const std::vector<ExpectationResult>& results,
                        std::int64_t totalMs);

}  // namespace run
