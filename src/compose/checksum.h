// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checksums over the bytes of a command, as the tail's templates ask for them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/data_mode.h"

namespace compose {

// The checksum that `templateText` (exactly one of kChecksumTemplates) stands
// for over the command's bytes: the characters in ASCII mode, the columns
// "XX " in HEX mode. Every byte of the command counts, however long it is.
// Text that is no template has no checksum.
std::optional<std::uint8_t> CalcCsum(std::string_view templateText, std::string_view command,
                                     DataMode mode);

}  // namespace compose
