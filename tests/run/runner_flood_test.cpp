// SPDX-License-Identifier: GPL-3.0-or-later
// A device that floods while the script waits: the runner keeps at most its
// cap of unconsumed bytes, whatever the device sends, and still finds what
// the script waits for once it comes.
#include <QObject>
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(RunnerFlood, TheUnconsumedBytesStayWithinTheirCap) {
  PtyDevice device;
  const run::Script script = run::ParseScript("send GO\nexpect END 30000\n");
  ASSERT_FALSE(script.error);
  SystemClock clock;
  serial::QtPortSystem ports;
  std::string problems;
  run::ScriptRunner runner({.port = device.LinkPath()}, script, ports, clock,
                           {.problem = [&](const std::string& text) { problems += text; }});
  runner.Start();
  ASSERT_TRUE(runner.Running()) << problems;

  // The device floods from a thread of its own once it hears GO: two
  // megabytes of text that never holds END, then END.
  constexpr std::size_t kFlood = 2 << 20;
  std::atomic<bool> flooded = false;
  std::thread flood([&] {
    if (device.ReadExactly(3, 10s).size() != 3) return;
    const std::vector<std::uint8_t> chunk(4096, 'x');
    for (std::size_t sent = 0; sent < kFlood; sent += chunk.size()) device.Write(chunk, 30s);
    device.Write("END\r\n");
    flooded = true;
  });

  std::size_t largest = 0;
  const bool ended = WaitFor(
      [&] {
        largest = std::max(largest, runner.Unconsumed().Bytes().size());
        return !runner.Running();
      },
      EventLoop::Turns, 60s);
  flood.join();
  ASSERT_TRUE(ended);
  EXPECT_TRUE(flooded);
  EXPECT_EQ(runner.Status(), run::kExitMet) << problems;
  EXPECT_LE(largest, runner.Unconsumed().Cap());
  EXPECT_GT(runner.Unconsumed().Dropped(), kFlood - runner.Unconsumed().Cap() - 1);
}

}  // namespace
