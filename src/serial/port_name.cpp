#include "serial/port_name.h"

#include <filesystem>
#include <system_error>

namespace serial {

namespace {

constexpr std::string_view kDevFolder = "/dev/";
constexpr std::string_view kTtyPrefix = "/dev/tty";

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The index 0..8 of COM1..COM9 in any letter case, or -1 for any other name.
int ComPortIndex(std::string_view name) {
  if (name.size() != 4) return -1;
  if (UpperAscii(name[0]) != 'C' || UpperAscii(name[1]) != 'O' || UpperAscii(name[2]) != 'M') {
    return -1;
  }
  const char digit = name[3];
  return (digit >= '1' && digit <= '9') ? digit - '1' : -1;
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
  return std::string(kDevFolder) + std::string(name);
#endif
}

std::string ResolvePortName(std::string_view name) {
  return ResolvePortName(name, [](const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
  });
}

std::string ShortPortName(std::string_view systemLocation) {
  if (!systemLocation.starts_with(kDevFolder)) return std::string(systemLocation);
  std::string_view rest = systemLocation.substr(kDevFolder.size());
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

}  // namespace serial
