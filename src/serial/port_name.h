// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a port name typed into the port box becomes a device path, and how a
// device path becomes the short name the port box shows. On Linux the short
// names ("USB0", "S0") fit the 4-character port field of the settings file and
// the old Windows names COM1..COM9 still open the first serial ports. A name
// of a network form (tcp://HOST:PORT, rfc2217://HOST:PORT) names a port
// served across the network instead of a device.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace serial {

// Tells whether a device path exists (a symbolic link counts when its target
// exists). Injected so the resolution rules can be tested without devices.
using PathExists = std::function<bool(const std::string& path)>;

// The device path for a port name as the user typed it; empty for an empty
// name, which names no port.
// Linux: a name containing '/' is a path, used as typed; "COM1".."COM9" (any
// letter case, as Windows accepts) are /dev/ttyS0../dev/ttyS8; any other name
// is /dev/tty<NAME> when that exists, else /dev/<NAME>.
// Windows: the name passes unchanged.
std::string ResolvePortName(std::string_view name, const PathExists& exists);

// ResolvePortName with the real file system.
std::string ResolvePortName(std::string_view name);

// The name shown in the port box for a device path: /dev/ttyUSB0 -> "USB0",
// /dev/ttyS0 -> "S0", /dev/rfcomm0 -> "rfcomm0". A path whose short form
// would resolve to another device (one outside /dev, one in a subfolder of
// /dev, or one that would read as COM1..COM9) is shown whole.
std::string ShortPortName(std::string_view systemLocation);

// How a port across the network is spoken to: raw bytes over TCP (a device
// server, ser2net in raw mode), or Telnet with the COM port control option of
// RFC 2217, which also carries the line settings and the modem lines.
enum class NetworkProtocol : std::uint8_t { RawTcp, Rfc2217 };

// The protocol of a name that begins with "tcp://" or "rfc2217://" (letter
// case ignored, as in URLs); nothing for any other name, which stays a device
// name or path. Says nothing about whether the rest of the name is sound.
std::optional<NetworkProtocol> NetworkProtocolOf(std::string_view name);

struct NetworkAddress {
  NetworkProtocol protocol = NetworkProtocol::RawTcp;
  // A host name, an IPv4 address, or an IPv6 address without its brackets.
  std::string host;
  std::uint16_t port = 0;

  friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

// The address of a network port name, "tcp://HOST:PORT" or
// "rfc2217://HOST:PORT": HOST a name of letters, digits, '-', '_' and '.', an
// IPv4 address, or an IPv6 address in brackets ("[::1]"); PORT a decimal
// number 1..65535. Nothing for a name of another form or with anything more
// (a path, a user, blanks).
std::optional<NetworkAddress> ParseNetworkPortName(std::string_view name);

}  // namespace serial
