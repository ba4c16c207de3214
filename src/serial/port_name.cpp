// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_name.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace serial {

namespace {

// Translates between the names typed or shown in the port box and the device paths or network
// addresses behind them, without opening anything. ResolvePortName turns a typed name into a path
// and ShortPortName goes the other way; they share the two prefixes and ComPortIndex, so a change
// to one direction must be matched in the other. ParseNetworkPortName takes the scheme from
// NetworkProtocolOf, then cuts the rest into host and port and checks each.
constexpr std::string_view kDevFolder = "/dev/";
constexpr std::string_view kTtyPrefix = "/dev/tty";

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The index 0..8 of COM1..COM9 in any letter case, or -1 for any other name.
int ComPortIndex(std::string_view name) {
  // Exactly four characters, so COM10 is not taken for COM1 and goes through the ordinary lookup.
  if (name.size() != 4) return -1;
  if (UpperAscii(name[0]) != 'C' || UpperAscii(name[1]) != 'O' || UpperAscii(name[2]) != 'M') {
    return -1;
  }
  const char digit = name[3];
  return (digit >= '1' && digit <= '9') ? digit - '1' : -1;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
  }
  return true;
}

constexpr std::array<std::pair<std::string_view, NetworkProtocol>, 2> kSchemes = {{
    {"tcp://", NetworkProtocol::RawTcp},
    {"rfc2217://", NetworkProtocol::Rfc2217},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsDigit(c) || (UpperAscii(c) >= 'A' && UpperAscii(c) <= 'F');
}
bool IsHostNameCharacter(char c) {
  return IsDigit(c) || (UpperAscii(c) >= 'A' && UpperAscii(c) <= 'Z') || c == '-' || c == '_' ||
         c == '.';
}

// The characters an IPv6 address may be written with (an IPv4 tail
// included); whether they make an address is the network layer's to say.
bool LooksLikeIpv6(std::string_view text) {
  if (text.find(':') == std::string_view::npos) return false;
  for (const char c : text) {
    if (!IsHexDigit(c) && c != ':' && c != '.') return false;
  }
  return true;
}

std::optional<std::uint16_t> PortNumber(std::string_view text) {
  // Five digits reach 99999 at most, so the sum cannot overflow before the range check. Leading
  // zeros count: 00080 gives 80, 000080 is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string ResolvePortName(std::string_view name, const PathExists& exists) {
#ifdef _WIN32
  (void)exists;
  return std::string(name);
#else
  if (name.empty()) return {};
  if (name.find('/') != std::string_view::npos) return std::string(name);
  if (const int com = ComPortIndex(name); com >= 0) return "/dev/ttyS" + std::to_string(com);
  std::string ttyPath = std::string(kTtyPrefix) + std::string(name);
  if (exists(ttyPath)) return ttyPath;
  // Returned without a check, so a name found nowhere still yields a path.
  return std::string(kDevFolder) + std::string(name);
#endif
}

std::string ResolvePortName(std::string_view name) {
  return ResolvePortName(name, [](const std::string& path) {
    // With an error code the lookup does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
  });
}

std::string ShortPortName(std::string_view systemLocation) {
  if (!systemLocation.starts_with(kDevFolder)) return std::string(systemLocation);
  std::string_view rest = systemLocation.substr(kDevFolder.size());
  // The size test keeps /dev/tty itself as "tty" instead of an empty name.
  if (systemLocation.starts_with(kTtyPrefix) && systemLocation.size() > kTtyPrefix.size()) {
    rest = systemLocation.substr(kTtyPrefix.size());
  }
  // A '/' would make the short name a relative path, and COMn would open
  // /dev/ttyS(n-1): both would name another device when typed back.
  if (rest.empty() || rest.find('/') != std::string_view::npos || ComPortIndex(rest) >= 0) {
    return std::string(systemLocation);
  }
  return std::string(rest);
}

std::optional<NetworkProtocol> NetworkProtocolOf(std::string_view name) {
  for (const auto& [scheme, protocol] : kSchemes) {
    if (StartsWithIgnoringCase(name, scheme)) return protocol;
  }
  return std::nullopt;
}

std::optional<NetworkAddress> ParseNetworkPortName(std::string_view name) {
  const std::optional<NetworkProtocol> protocol = NetworkProtocolOf(name);
  if (!protocol) return std::nullopt;
  // The scheme has matched, so "://" is surely found.
  std::string_view rest = name.substr(name.find("://") + 3);

  std::string_view host;
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = rest.substr(1, close - 1);
    if (!LooksLikeIpv6(host)) return std::nullopt;
    rest = rest.substr(close + 1);
  } else {
    // An unbracketed IPv6 address fails here: fe80::1:23 splits into fe80 and "::1:23", whose port
    // part is no number.
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = rest.substr(0, colon);
    rest = rest.substr(colon);
    if (host.empty()) return std::nullopt;
    for (const char c : host) {
      if (!IsHostNameCharacter(c)) return std::nullopt;
    }
  }
  if (!rest.starts_with(':')) return std::nullopt;
  const std::optional<std::uint16_t> port = PortNumber(rest.substr(1));
  if (!port) return std::nullopt;
  return NetworkAddress{.protocol = *protocol, .host = std::string(host), .port = *port};
}

}  // namespace serial
