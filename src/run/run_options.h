// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of serival-run: serival-run [OPTIONS] SCRIPT.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/translatable.h"
#include "serial/line_settings.h"

namespace run {

// The exit statuses, which scripts and CI jobs test.
enum ExitStatus : int {
  kExitMet = 0,            // every step ran and every expectation was met
  kExitNotMet = 1,         // an expectation was not met in time
  kExitPort = 2,           // the port did not open or was lost
  kExitScript = 3,         // the script (or the command line) cannot be used
  kExitInterrupted = 130,  // Ctrl+C: 128 + SIGINT (other signals: ExitForSignal)
};

// 128 + the signal's number, as the shell reports a program the signal ended.
inline constexpr int ExitForSignal(int signal) { return 128 + signal; }

// How the texts of the script go on the line and the received bytes are read.
enum class TextEncoding : std::uint8_t {
  Cp1251,  // the window's code page
  Utf8,
};

inline constexpr std::int32_t kDefaultBaudRate = 115200;
inline constexpr std::int32_t kDefaultTimeoutMs = 1000;

struct RunOptions {
  std::string port{};
  serial::LineSettings line{.baudRate = kDefaultBaudRate, .dataBits = 8};
  std::int32_t timeoutMs = kDefaultTimeoutMs;
  std::string logFile{};    // empty: no log file
  std::string junitFile{};  // empty: no report
  std::string csvFile{};    // empty: no CSV of the received numbers
  TextEncoding encoding = TextEncoding::Cp1251;
  bool quiet = false;
  // Only read and check the script: no port is opened, none need be named.
  bool checkOnly = false;
  std::string script{};  // "-": standard input
};

enum class RunRequest { Run, Help, Version, Unusable };

struct RunArguments {
  RunRequest request = RunRequest::Run;
  RunOptions options{};
  std::string error{};  // Unusable: what is wrong (UTF-8, in the look-up's language)
};

// The arguments after the program's name. "--name VALUE" and "--name=VALUE"
// are both taken; "--" ends the options. The first --help or --version
// decides before anything else is looked at. What is wrong is told in
// Russian unless a translation's look-up is given.
RunArguments ReadRunArguments(std::span<const std::string_view> arguments,
                              TextLookup lookup = SourceText);

// "8N1": data bits 5..8, parity N, E, O, M or S, stop bits 1, 1.5 or 2.
// Letters in either case; nothing for anything else.
std::optional<serial::LineSettings> ParseLineShape(std::string_view text,
                                                   serial::LineSettings settings);

// The line shape as --line takes it: "8N1", "7E1.5".
std::string LineShapeText(const serial::LineSettings& settings);

// What --help prints (UTF-8, with a final line end), in Russian unless a
// translation's look-up is given; --version answers with VersionText of
// core/command_line.h.
std::string RunHelpText(TextLookup lookup = SourceText);

}  // namespace run
