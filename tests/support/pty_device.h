// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial device for tests: a real pseudo-terminal whose master side the test
// holds, while the terminal opens the slave side by its path or through a
// symbolic link. Closing the master "unplugs" the device: every handle of the
// slave is hung up and the link is removed, as when a USB adapter is pulled. Bytes pass unchanged both
// ways (raw mode: no echo, no CR/LF translation).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <termios.h>

#include "support/unique_fd.h"

// Skips the running test where a /dev/tty<NAME> link cannot be made, as for a
// user without write access to /dev. Only the tests of short port names need
// one; every other test links its device in a temporary folder.
#define SKIP_WITHOUT_DEV_LINKS()                                                        \
  if (!PtyDevice::CanLinkInDev())                                                       \
  GTEST_SKIP() << "a short port name needs a /dev/tty<NAME> link, and /dev is not "     \
                  "writable for this user (run the tests as root to include this one)"

class PtyDevice {
 public:
  enum class LinkPlace {
    // A link in a fresh temporary folder; the terminal opens it by path.
    TempDir,
    // A link /dev/tty<NAME> with a unique NAME, so the short name NAME opens
    // it the way a user types a port name. Needs write access to /dev.
    DevTty,
  };

  explicit PtyDevice(LinkPlace place = LinkPlace::TempDir);
  // Whether this process may make a LinkPlace::DevTty device.
  static bool CanLinkInDev();
  // A link at a path the test chooses; it must not exist yet.
  explicit PtyDevice(std::filesystem::path linkPath);
  ~PtyDevice();
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  // The slave side of the current pair (/dev/pts/N).
  const std::string& SlavePath() const { return slavePath_; }
  // The symbolic link to the slave side; gone while unplugged, it follows PlugBack.
  std::string LinkPath() const { return linkPath_.string(); }
  // NAME of a /dev/tty<NAME> link; empty for a link elsewhere.
  const std::string& ShortName() const { return shortName_; }
  bool Plugged() const { return master_.Valid(); }

  // Bytes the device sends: the terminal receives them. Throws when they
  // cannot all be passed on within `within`.
  void Write(std::span<const std::uint8_t> bytes,
             std::chrono::milliseconds within = std::chrono::seconds(5));
  void Write(std::string_view text);
  // What the terminal has sent and the device has not read yet; never waits.
  std::vector<std::uint8_t> ReadAvailable();
  // Waits until `count` bytes have come or `within` has passed, and returns
  // what came (fewer than `count` on time-out, never more).
  std::vector<std::uint8_t> ReadExactly(std::size_t count,
                                        std::chrono::milliseconds within = std::chrono::seconds(5));

  // The terminal settings of the slave side, as the terminal last set them
  // (read through the master, which shares them).
  termios TerminalSettings() const;

  // Closes the master side, so the slave's handles are hung up, and removes
  // the link.
  void Unplug();
  // A new pseudo-terminal pair; the link is re-pointed to its slave side.
  void PlugBack();

 private:
  void OpenPair();
  void CreateLink();
  void RepointLink();

  UniqueFd master_;
  std::string slavePath_;
  std::filesystem::path linkPath_;
  std::filesystem::path tempDir_;  // removed with the fixture when it made one
  std::string shortName_;
};
