// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two questions a Linux user asks a program from the shell: --help and
// --version. They are answered on the terminal before any window exists (no
// display is needed); every other argument goes to the toolkit as always.
#include <span>
#include <string>
#include <string_view>

#include "core/translatable.h"

enum class CommandLineRequest { Run, Help, Version };

// The arguments after the program's name; the first --help or --version
// decides, anything else runs the terminal.
CommandLineRequest ReadCommandLine(std::span<const std::string_view> arguments);

// What --help prints (UTF-8, ends with a line end), in Russian unless a
// translation's look-up is given.
std::string HelpText(TextLookup lookup = SourceText);
// What --version prints, for example "serival 1.13\n"; serival-run answers
// the same way under its own name.
std::string VersionText(std::string_view version, std::string_view program = "serival");
