// SPDX-License-Identifier: GPL-3.0-or-later
// The modem-line watch: a worker asleep in the driver, woken by a change or
// by Stop; a driver that cannot wait is asked at intervals; a device without
// modem lines is not watched at all. The driver's calls are played by a pipe
// the test writes to, so the worker really blocks and really wakes.
#include "serial/qt_modem_line_watch.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

#include "serial/qt_serial_port.h"
#include "support/pty_device.h"
#include "support/unique_fd.h"
#include "support/wait_for.h"

namespace {

std::size_t ThreadsOfThisProcess() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                std::filesystem::directory_iterator{}));
}

// A driver whose modem lines the test sets. Its wait blocks in a read of a
// pipe: a byte written by the test is a line change, a signal ends the read
// with EINTR as it ends the driver's wait.
class FakeDriver {
 public:
  FakeDriver() {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    readEnd_ = UniqueFd(ends[0]);
    writeEnd_ = UniqueFd(ends[1]);
  }

  serial::ModemLineCalls Calls(bool canWait = true) {
    return serial::ModemLineCalls{
        .get = [this](int, int* bits) {
          if (gone) {
            errno = EIO;
            return -1;
          }
          *bits = lines.load();
          return 0;
        },
        .wait = [this, canWait](int, int) {
          ++waits;
          if (!canWait) {
            errno = ENOTTY;
            return -1;
          }
          char byte = 0;
          const ssize_t n = ::read(readEnd_.Get(), &byte, 1);
          if (n == 1 && byte == 'x') {
            errno = EIO;
            return -1;
          }
          return n == 1 ? 0 : -1;  // errno from the read: EINTR when woken
        },
    };
  }

  // A line changes while the worker sleeps in the driver.
  void Change(int newLines) {
    lines = newLines;
    ASSERT_EQ(::write(writeEnd_.Get(), "c", 1), 1);
  }
  // The device goes away under the worker's wait.
  void Vanish() {
    gone = true;
    ASSERT_EQ(::write(writeEnd_.Get(), "x", 1), 1);
  }

  std::atomic<int> lines{0};
  std::atomic<bool> gone{false};
  std::atomic<int> waits{0};

 private:
  UniqueFd readEnd_;
  UniqueFd writeEnd_;
};

TEST(ModemLineWatch, EachChangeReachesTheStartingThreadAndStopWakesTheSleepingWorker) {
  FakeDriver driver;
  serial::ModemLineWatch watch(driver.Calls());
  int changes = 0;
  ASSERT_TRUE(watch.Start(0, [&changes] { ++changes; }));
  ASSERT_TRUE(WaitFor([&] { return driver.waits >= 1; }));

  driver.Change(TIOCM_CTS);
  ASSERT_TRUE(WaitFor([&] { return changes == 1; }));
  driver.Change(TIOCM_CTS | TIOCM_CD);
  ASSERT_TRUE(WaitFor([&] { return changes == 2; }));

  // Asleep in the driver's wait with nothing changing: Stop still returns.
  ASSERT_TRUE(WaitFor([&] { return driver.waits >= 3; }));
  watch.Stop();
  driver.Change(TIOCM_DSR);
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 2) << "nothing is told after Stop";
}

TEST(ModemLineWatch, DriverThatCannotWaitIsAskedAtIntervalsAndOnlyChangesAreTold) {
  FakeDriver driver;
  serial::ModemLineWatch watch(driver.Calls(/*canWait=*/false));
  int changes = 0;
  ASSERT_TRUE(watch.Start(0, [&changes] { ++changes; }));
  driver.lines = TIOCM_DSR;
  ASSERT_TRUE(WaitFor([&] { return changes == 1; }));
  driver.lines = TIOCM_DSR | TIOCM_RNG;
  ASSERT_TRUE(WaitFor([&] { return changes == 2; }));
  driver.lines = TIOCM_DSR | TIOCM_RNG | TIOCM_DTR;  // an output line: no change of the inputs
  const int before = changes;
  watch.Stop();
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, before);
  EXPECT_EQ(driver.waits, 1) << "the driver is not asked to wait again";
}

TEST(ModemLineWatch, DeviceThatGoesAwayIsToldOnceAndEndsTheWatch) {
  FakeDriver driver;
  serial::ModemLineWatch watch(driver.Calls());
  int changes = 0;
  ASSERT_TRUE(watch.Start(0, [&changes] { ++changes; }));
  driver.Vanish();
  ASSERT_TRUE(WaitFor([&] { return changes == 1; }));
  watch.Stop();
  EXPECT_EQ(changes, 1);
}

TEST(ModemLineWatch, DeviceWithoutModemLinesIsNotWatched) {
  FakeDriver driver;
  driver.gone = true;
  serial::ModemLineWatch watch(driver.Calls());
  EXPECT_FALSE(watch.Start(0, [] {}));
  EXPECT_EQ(driver.waits, 0);
  watch.Stop();
}

// A pseudo-terminal has no modem lines: no lamps, no error, and no thread
// left spinning or waiting for it.
TEST(ModemLineWatch, PseudoTerminalPortReportsNoLinesAndStartsNoThread) {
  PtyDevice device;
  serial::QtSerialPort port;
  int notified = 0;
  port.SetModemLinesNotifier([&notified] { ++notified; });
  const std::size_t threads = ThreadsOfThisProcess();
  ASSERT_TRUE(port.Open(device.LinkPath()));
  ASSERT_TRUE(port.ApplySettings({.baudRate = 9600, .dataBits = 8}));
  EXPECT_EQ(ThreadsOfThisProcess(), threads);
  EXPECT_FALSE(port.ReportsModemLineChanges());
  EXPECT_EQ(port.ReadModemLines(), std::nullopt);
  EXPECT_EQ(port.Error(), serial::PortError::None);
  QCoreApplication::processEvents();
  EXPECT_EQ(notified, 0);
  port.Close();
  EXPECT_FALSE(port.ReportsModemLineChanges());
}

}  // namespace
