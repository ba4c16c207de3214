// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

[[noreturn]] void ThrowSystemError(const std::string& what) {
  throw std::runtime_error("PtyDevice: " + what + ": " + std::strerror(errno));
}

std::atomic<int> nextLinkNumber{0};

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

}  // namespace

PtyDevice::PtyDevice(LinkPlace place) {
  OpenPair();
  if (place == LinkPlace::TempDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "serival-pty-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ThrowSystemError("mkdtemp");
    tempDir_ = pattern;
    linkPath_ = tempDir_ / "port";
    CreateLink();
    return;
  }
  // A unique name, skipping any left behind by a run that was killed.
  for (;;) {
    shortName_ = "Q" + std::to_string(::getpid()) + "x" + std::to_string(nextLinkNumber++);
    linkPath_ = "/dev/tty" + shortName_;
    if (::symlink(slavePath_.c_str(), linkPath_.c_str()) == 0) return;
    if (errno != EEXIST) ThrowSystemError("symlink " + linkPath_.string());
  }
}

bool PtyDevice::CanLinkInDev() { return ::access("/dev", W_OK) == 0; }

PtyDevice::PtyDevice(std::filesystem::path linkPath) : linkPath_(std::move(linkPath)) {
  OpenPair();
  CreateLink();
}

PtyDevice::~PtyDevice() {
  std::error_code ignored;
  std::filesystem::remove(linkPath_, ignored);
  if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ignored);
}

void PtyDevice::OpenPair() {
  UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!master.Valid()) ThrowSystemError("posix_openpt");
  if (::grantpt(master.Get()) != 0) ThrowSystemError("grantpt");
  if (::unlockpt(master.Get()) != 0) ThrowSystemError("unlockpt");
  std::array<char, 128> name{};
  if (::ptsname_r(master.Get(), name.data(), name.size()) != 0) ThrowSystemError("ptsname_r");
  // On Linux the master's terminal settings are the slave's: raw, so bytes
  // arrive as sent from the first one on, before the terminal sets its own.
  termios raw{};
  if (::tcgetattr(master.Get(), &raw) != 0) ThrowSystemError("tcgetattr");
  ::cfmakeraw(&raw);
  if (::tcsetattr(master.Get(), TCSANOW, &raw) != 0) ThrowSystemError("tcsetattr");
  master_ = std::move(master);
  slavePath_ = name.data();
}

void PtyDevice::CreateLink() {
  if (::symlink(slavePath_.c_str(), linkPath_.c_str()) != 0) {
    ThrowSystemError("symlink " + linkPath_.string());
  }
}

// A new link beside the old one renamed over it, so the link never vanishes.
void PtyDevice::RepointLink() {
  const std::string fresh = linkPath_.string() + ".new";
  ::unlink(fresh.c_str());
  if (::symlink(slavePath_.c_str(), fresh.c_str()) != 0) ThrowSystemError("symlink " + fresh);
  if (::rename(fresh.c_str(), linkPath_.c_str()) != 0) ThrowSystemError("rename " + fresh);
}

void PtyDevice::Write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds within) {
  if (!Plugged()) throw std::logic_error("PtyDevice: Write while unplugged");
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_.Get(), bytes.data(), bytes.size());
    if (written > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) ThrowSystemError("write");
    pollfd room{.fd = master_.Get(), .events = POLLOUT, .revents = 0};
    if (::poll(&room, 1, RemainingMs(deadline)) == 0) {
      throw std::runtime_error("PtyDevice: the terminal did not take the bytes in time");
    }
  }
}

void PtyDevice::Write(std::string_view text) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> PtyDevice::ReadAvailable() {
  std::vector<std::uint8_t> bytes;
  if (!Plugged()) return bytes;
  std::array<std::uint8_t, 4096> chunk{};
  for (;;) {
    const ssize_t count = ::read(master_.Get(), chunk.data(), chunk.size());
    if (count <= 0) break;  // EAGAIN: nothing more; EIO: the slave is closed
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  return bytes;
}

std::vector<std::uint8_t> PtyDevice::ReadExactly(std::size_t count,
                                                 std::chrono::milliseconds within) {
  std::vector<std::uint8_t> bytes;
  if (!Plugged()) return bytes;
  const auto deadline = std::chrono::steady_clock::now() + within;
  std::vector<std::uint8_t> chunk(count);
  while (bytes.size() < count) {
    const ssize_t got = ::read(master_.Get(), chunk.data(), count - bytes.size());
    if (got > 0) {
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
      continue;
    }
    const int left = RemainingMs(deadline);
    if (left == 0) break;
    pollfd ready{.fd = master_.Get(), .events = POLLIN, .revents = 0};
    ::poll(&ready, 1, left);
    // With no slave handle open the master reports a hang-up at once; wait
    // for the terminal to open it again instead of spinning.
    if ((ready.revents & POLLIN) == 0 && (ready.revents & POLLHUP) != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return bytes;
}

termios PtyDevice::TerminalSettings() const {
  termios settings{};
  if (::tcgetattr(master_.Get(), &settings) != 0) ThrowSystemError("tcgetattr");
  return settings;
}

// The link goes with the device, as a USB adapter's node does: once the
// terminal lets go of the old slave, its /dev/pts number is free for any other
// process, and a link still pointing there could open a stranger's terminal.
void PtyDevice::Unplug() {
  master_.Reset();
  std::error_code ignored;
  std::filesystem::remove(linkPath_, ignored);
}

void PtyDevice::PlugBack() {
  master_.Reset();
  OpenPair();
  RepointLink();
}
