// SPDX-License-Identifier: GPL-3.0-or-later
// The expectations and fail steps see the received bytes as they are read,
// not when a packet closes: the test clock stands still, so no packet ever
// closes by the quiet time, as none does while a device keeps talking.
#include <gtest/gtest.h>
#include <QObject>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "run/qt_script_runner.h"
#include "serial/qt_serial_port.h"
#include "support/pty_device.h"
#include "support/test_seams.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;
using Outcome = run::ExpectationResult::Outcome;

struct MatchCase {
  const char* name;
  std::string script;
  // The device's writes, one after another, each once this many reported
  // steps have an outcome (a fail step has one once it is in force).
  std::vector<std::pair<std::size_t, std::string>> writes;
  int status;
  std::vector<Outcome> outcomes;  // of the reported steps, in order
};

class RunnerMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(RunnerMatch, LooksAtTheBytesOfEveryRead) {
  const MatchCase& c = GetParam();
  PtyDevice device;
  const run::Script script = run::ParseScript(c.script);
  ASSERT_FALSE(script.error) << script.error->why;
  TestClock clock;
  serial::QtPortSystem ports;
  std::string problems;
  std::vector<std::string> log;
  run::ScriptRunner runner({.port = device.LinkPath(), .timeoutMs = 20000}, script, ports, clock,
                           {.trafficLine = [&](const std::string& line) { log.push_back(line); },
                            .problem = [&](const std::string& text) { problems += text; }});
  runner.Start();
  ASSERT_TRUE(runner.Running()) << problems;
  const auto decided = [&] {
    return static_cast<std::size_t>(
        std::count_if(runner.Results().begin(), runner.Results().end(),
                      [](const auto& result) { return result.outcome != Outcome::NotRun; }));
  };
  for (const auto& [after, bytes] : c.writes) {
    ASSERT_TRUE(WaitFor([&] { return decided() >= after; }, EventLoop::Turns, 20s)) << problems;
    device.Write(bytes);
    // Each write is read on its own.
    WaitFor([] { return false; }, EventLoop::Turns, 100ms);
  }
  ASSERT_TRUE(WaitFor([&] { return !runner.Running(); }, EventLoop::Turns, 30s)) << problems;
  EXPECT_EQ(runner.Status(), c.status) << problems;
  std::vector<Outcome> outcomes;
  for (const run::ExpectationResult& result : runner.Results()) outcomes.push_back(result.outcome);
  EXPECT_EQ(outcomes, c.outcomes) << problems;

  // The answer is logged before what the script sends after it.
  std::size_t received = log.size();
  std::size_t sent = log.size();
  for (std::size_t i = log.size(); i-- > 0;) {
    if (log[i].find(" < ] ") != std::string::npos) received = i;
    if (log[i].find(" > ] ") != std::string::npos) sent = i;
  }
  if (sent < log.size()) {
    EXPECT_LT(received, sent) << testing::PrintToString(log);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerMatch,
    testing::Values(MatchCase{"AStreamingDevice",
                              "expect tick 00005\nsend NEXT\n",
                              {{0, "tick 00001\r\ntick 00002\r\ntick 00003\r\ntick 00004\r\n"},
                               {0, "tick 00005\r\n"}},
                              run::kExitMet,
                              {Outcome::Met}},
                    MatchCase{"ARegexIgnoringCase",
                              "expect /ready/i\n",
                              {{0, "boot\r\nREADY\r\n"}},
                              run::kExitMet,
                              {Outcome::Met}},
                    // The text the fail step looks for comes in two reads, and wins over
                    // the expectation met by the same read.
                    MatchCase{"AFailTextInTwoReads",
                              "expect OK\nfail PANIC\nexpect DONE\n",
                              {{0, "OK\r\n"}, {2, "PAN"}, {2, "IC\r\nDONE\r\n"}},
                              run::kExitNotMet,
                              {Outcome::Met, Outcome::NotMet, Outcome::NotRun}},
                    MatchCase{"AFailPattern",
                              "fail /hard ?fault/i\nexpect DONE\n",
                              {{1, "Hard Fault at 0x0800\r\n"}},
                              run::kExitNotMet,
                              {Outcome::NotMet, Outcome::NotRun}},
                    // What came before the fail step cannot fail the run.
                    MatchCase{"AFailTextBeforeTheFailStep",
                              "expect PANIC\nfail PANIC\nexpect DONE\n",
                              {{0, "PANIC\r\n"}, {2, "DONE\r\n"}},
                              run::kExitMet,
                              {Outcome::Met, Outcome::Met, Outcome::Met}},
                    // flush drops what no expectation used: B came with A.
                    MatchCase{"AFlush",
                              "expect A\nflush\nexpect B 300\n",
                              {{0, "A B\r\n"}},
                              run::kExitNotMet,
                              {Outcome::Met, Outcome::NotMet}},
                    MatchCase{"NoFlush",
                              "expect A\nexpect B 300\n",
                              {{0, "A B\r\n"}},
                              run::kExitMet,
                              {Outcome::Met, Outcome::Met}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
