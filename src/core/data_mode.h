// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a command becomes bytes and how bytes are shown: chosen by the radio
// buttons "ASCII" and "HEX".
#include <cstdint>

enum class DataMode : std::uint8_t { Ascii = 1, Hex = 2 };
