// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "serial/port_listing.h"
#include "serial/port_name.h"

namespace {

using serial::ResolvePortName;
using serial::ShortPortName;

// A file system that holds exactly the given device paths.
serial::PathExists DevicesPresent(std::set<std::string> paths) {
  return [paths = std::move(paths)](const std::string& path) { return paths.contains(path); };
}

TEST(ResolvePortName, MapsTypedNamesToDevicePaths) {
  const auto exists = DevicesPresent({"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyQ0", "/dev/ttyCOM12"});
  struct Case {
    const char* typed;
    const char* path;
  } const cases[] = {
      {"USB0", "/dev/ttyUSB0"},
      {"S0", "/dev/ttyS0"},
      {"Q0", "/dev/ttyQ0"},
      // No /dev/tty<NAME>: the name is taken from /dev itself.
      {"rfcomm0", "/dev/rfcomm0"},
      {"USB1", "/dev/USB1"},
      // Windows names of the first nine ports, whatever the letter case.
      {"COM1", "/dev/ttyS0"},
      {"COM9", "/dev/ttyS8"},
      {"com3", "/dev/ttyS2"},
      {"Com2", "/dev/ttyS1"},
      // Beyond COM9 the name is an ordinary one.
      {"COM12", "/dev/ttyCOM12"},
      {"COM10", "/dev/COM10"},
      {"COM0", "/dev/COM0"},
      // A path, absolute or relative, is used as typed.
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/tmp/link", "/tmp/link"},
      {"pts/3", "pts/3"},
      {"./port", "./port"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePortName(c.typed, exists), c.path) << c.typed;
}

TEST(ResolvePortName, EmptyNameNamesNoDevice) {
  // "/dev/tty" exists on every system (the controlling terminal); an empty
  // port box must not open it.
  EXPECT_EQ(ResolvePortName("", DevicesPresent({"/dev/tty"})), "");
}

TEST(ShortPortName, DropsTheTtyPrefix) {
  struct Case {
    const char* location;
    const char* shown;
  } const cases[] = {
      {"/dev/ttyUSB0", "USB0"},
      {"/dev/ttyACM0", "ACM0"},
      {"/dev/ttyS0", "S0"},
      {"/dev/ttyS31", "S31"},
      {"/dev/rfcomm0", "rfcomm0"},
      {"/dev/tty", "tty"},
      // Shown whole where the short form would open another device.
      {"/dev/pts/3", "/dev/pts/3"},
      {"/dev/serial/by-id/usb-FTDI-if00", "/dev/serial/by-id/usb-FTDI-if00"},
      {"/dev/ttyCOM1", "/dev/ttyCOM1"},
      {"/tmp/port", "/tmp/port"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortPortName(c.location), c.shown) << c.location;
}

TEST(ShortPortName, ResolvesBackToTheSameDevice) {
  const std::set<std::string> devices = {"/dev/ttyUSB0", "/dev/ttyS0",  "/dev/rfcomm0",
                                         "/dev/pts/3",   "/dev/ttyCOM1", "/dev/tty"};
  for (const auto& device : devices) {
    EXPECT_EQ(ResolvePortName(ShortPortName(device), DevicesPresent(devices)), device);
  }
}

TEST(ParseNetworkPortName, ReadsHostAndPortOfBothForms) {
  using serial::NetworkAddress;
  using serial::NetworkProtocol;
  struct Case {
    const char* typed;
    NetworkAddress address;
  } const cases[] = {
      {"tcp://127.0.0.1:2000", {NetworkProtocol::RawTcp, "127.0.0.1", 2000}},
      {"rfc2217://127.0.0.1:2217", {NetworkProtocol::Rfc2217, "127.0.0.1", 2217}},
      {"tcp://lab-server.example.org:4001", {NetworkProtocol::RawTcp, "lab-server.example.org", 4001}},
      {"tcp://moxa_1:1", {NetworkProtocol::RawTcp, "moxa_1", 1}},
      {"tcp://[::1]:65535", {NetworkProtocol::RawTcp, "::1", 65535}},
      {"rfc2217://[fe80::1:2]:23", {NetworkProtocol::Rfc2217, "fe80::1:2", 23}},
      {"rfc2217://[::ffff:10.0.0.1]:7000", {NetworkProtocol::Rfc2217, "::ffff:10.0.0.1", 7000}},
      // The scheme's letter case does not matter, as in URLs.
      {"TCP://host:23", {NetworkProtocol::RawTcp, "host", 23}},
      {"RFC2217://host:0023", {NetworkProtocol::Rfc2217, "host", 23}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serial::ParseNetworkPortName(c.typed), c.address) << c.typed;
  }
}

TEST(ParseNetworkPortName, TurnsDownMalformedNames) {
  const char* const malformed[] = {
      "tcp://",                // nothing at all
      "tcp://host",            // no port
      "tcp://host:",           // an empty port
      "tcp://:2000",           // no host
      "tcp://host:0",          // ports start at 1
      "tcp://host:65536",      // and end at 65535
      "tcp://host:123456",
      "tcp://host:20x0",
      "tcp://host:+23",
      "tcp://host:23/dev/ttyS0",  // a path after the port
      "tcp://user@host:23",
      "tcp://ho st:23",
      "tcp://host:23 ",
      "tcp://::1:23",          // an IPv6 address needs its brackets
      "tcp://[::1:23",
      "tcp://[::1]",
      "tcp://[::1]23",
      "tcp://[]:23",
      "tcp://[host]:23",
      "rfc2217://host:-1",
  };
  for (const char* name : malformed) {
    EXPECT_EQ(serial::ParseNetworkPortName(name), std::nullopt) << name;
    // Still a network name: its open fails with the cause, never as a path.
    EXPECT_TRUE(serial::NetworkProtocolOf(name).has_value()) << name;
  }
}

TEST(NetworkProtocolOf, LeavesDeviceNamesAndPathsAlone) {
  for (const char* name : {"USB0", "COM1", "/dev/ttyUSB0", "tcp", "tcp:/host:23", "./tcp://x:1",
                           "telnet://host:23", ""}) {
    EXPECT_EQ(serial::NetworkProtocolOf(name), std::nullopt) << name;
  }
  EXPECT_EQ(serial::NetworkProtocolOf("tcp://x"), serial::NetworkProtocol::RawTcp);
  EXPECT_EQ(serial::NetworkProtocolOf("Rfc2217://x"), serial::NetworkProtocol::Rfc2217);
}

TEST(PortTooltip, JoinsDescriptionAndUsbIdentifiers) {
  struct Case {
    const char* description;
    std::optional<std::uint16_t> vendor;
    std::optional<std::uint16_t> product;
    const char* tooltip;
  } const cases[] = {
      {"FT232R USB UART", 0x0403, 0x6001, "FT232R USB UART 0403:6001"},
      {"", 0x1a86, 0x7523, "1a86:7523"},
      {"ttyS0", std::nullopt, std::nullopt, "ttyS0"},
      {"CDC", 0x2341, std::nullopt, "CDC"},
      {"", 0x0001, 0x00ab, "0001:00ab"},
      {"", std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serial::PortTooltip(c.description, c.vendor, c.product), c.tooltip) << c.tooltip;
  }
}

}  // namespace
