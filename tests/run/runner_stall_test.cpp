// SPDX-License-Identifier: GPL-3.0-or-later
// A device that stops reading for two seconds (a flash erase with CTS held)
// while a send of 20,000 or 100,000 bytes goes out (more than a
// pseudo-terminal holds): the send waits for it as long as the step's time
// allows, and then the run ends with exit 2 naming the bytes that did not
// go, the send an error of the report; either way the log's sent line is
// the wire, byte for byte.
#include <gtest/gtest.h>
#include <QObject>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/qt_clock.h"
#include "run/qt_script_runner.h"
#include "serial/qt_serial_port.h"
#include "support/pty_device.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

struct StallCase {
  const char* name;
  int size;
  std::int32_t timeoutMs;
  int status;
};

class RunnerStall : public ::testing::TestWithParam<StallCase> {};

TEST_P(RunnerStall, ASendWaitsForTheDeviceWhileTheStepsTimeAllows) {
  const StallCase& c = GetParam();
  PtyDevice device;
  std::string command;
  for (int i = 0; i < c.size; ++i) command += static_cast<char>('0' + (i * 7 + i / 10) % 10);
  const run::Script script = run::ParseScript("send " + command + "\n");
  ASSERT_FALSE(script.error);
  SystemClock clock;
  serial::QtPortSystem ports;
  std::string problems;
  std::string logged;
  run::ScriptRunner runner({.port = device.LinkPath(), .timeoutMs = c.timeoutMs}, script, ports,
                           clock,
                           {.trafficLine =
                                [&](const std::string& line) {
                                  // The sent text follows the time mark " [ hh:mm:ss:zzz > ] ".
                                  const std::size_t mark = line.find("> ] ");
                                  ASSERT_NE(mark, std::string::npos) << line;
                                  logged += line.substr(mark + 4);
                                },
                            .problem = [&](const std::string& text) { problems += text; }});

  // The device reads nothing for two seconds, then everything that comes.
  const std::string whole = command + "\r";
  std::atomic<bool> stop = false;
  std::atomic<std::size_t> got = 0;
  std::string wire;  // the reader's until it is joined
  std::thread reader([&] {
    std::this_thread::sleep_for(2s);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!stop && wire.size() < whole.size() && std::chrono::steady_clock::now() < deadline) {
      const std::vector<std::uint8_t> taken = device.ReadExactly(whole.size() - wire.size(), 100ms);
      wire.append(taken.begin(), taken.end());
      got = wire.size();
    }
  });
  runner.Start();
  const bool ended = WaitFor([&] { return !runner.Running(); }, EventLoop::Turns, 30s);
  // What the device reads of a run that ended early comes within a moment.
  WaitFor([&] { return got == whole.size(); }, EventLoop::Turns,
          c.status == run::kExitMet ? 20s : 3s);
  stop = true;
  reader.join();
  ASSERT_TRUE(ended);
  EXPECT_EQ(runner.Status(), c.status) << problems;
  EXPECT_EQ(logged.size(), wire.size());
  EXPECT_TRUE(logged == wire);
  EXPECT_TRUE(whole.compare(0, wire.size(), wire) == 0);
  if (c.status == run::kExitMet) {
    EXPECT_EQ(wire.size(), whole.size());
    EXPECT_TRUE(problems.empty()) << problems;
  } else {
    EXPECT_LT(wire.size(), whole.size());
    EXPECT_NE(problems.find("не отправлено байт: " + std::to_string(whole.size() - wire.size())),
              std::string::npos)
        << problems.substr(problems.size() - std::min<std::size_t>(problems.size(), 300));
    ASSERT_EQ(runner.Results().size(), 1u);
    EXPECT_EQ(runner.Results()[0].line, 1);
    EXPECT_EQ(runner.Results()[0].outcome, run::ExpectationResult::Outcome::Aborted);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerStall,
                         ::testing::Values(StallCase{"ShortStepTime", 100000, 300, run::kExitPort},
                                           StallCase{"EnoughTime", 100000, 10000, run::kExitMet},
                                           StallCase{"ShortStepTime20k", 20000, 300,
                                                     run::kExitPort},
                                           StallCase{"EnoughTime20k", 20000, 10000, run::kExitMet}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
