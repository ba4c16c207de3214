// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JUnit XML report of a run: one testcase per expectation of the script,
// named by its line, as CI systems (Jenkins, GitLab, GitHub actions) read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace run {

struct ExpectationResult {
  enum class Outcome : std::uint8_t {
    Met,
    NotMet,   // failure: not met in time
    Aborted,  // error: the port was lost or the run interrupted while it waited
    NotRun,   // skipped: the run ended before it
  };
  int line = 0;
  std::string source{};  // the script line (UTF-8)
  Outcome outcome = Outcome::NotRun;
  std::int64_t ms = 0;  // how long it waited
  std::string message{};  // NotMet, Aborted: why (UTF-8)
  std::string details{};  // NotMet: what was awaited and received (UTF-8)
};

// The whole document; `suite` names the script. Texts are UTF-8; characters
// XML cannot carry become U+FFFD.
std::string JUnitReport(std::string_view suite, const std::vector<ExpectationResult>& results,
                        std::int64_t totalMs);

}  // namespace run
