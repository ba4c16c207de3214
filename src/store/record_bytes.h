// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Field access inside the fixed-size records of the settings, history and
// macro-store files: short strings (a length byte followed by up to N
// characters) and little-endian integers, found by byte offset. Every helper
// checks that the field lies inside the given bytes, so a wrong offset or a
// damaged length byte can never reach memory outside the record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

// The largest capacity a length byte can describe.
inline constexpr std::size_t kMaxShortStringCapacity = 255;

// The text a caller shows when a record file holds fewer bytes than a whole
// record: the run-time library's wording for a read past the end.
inline constexpr std::string_view kReadBeyondEndOfFile = "Read beyond end of file";

// The characters of the short string of capacity `capacity` at `offset`.
// A length byte above the capacity (a damaged file) is taken as the capacity,
// so the read stays inside the field. A field that does not fit in `bytes`
// reads as empty.
std::string ReadShortString(std::span<const std::uint8_t> bytes, std::size_t offset,
                            std::size_t capacity);

// Stores the first `capacity` characters of `text` and their count. The bytes
// behind the stored characters keep what they held. A field that does not fit
// in `bytes` is left alone.
void WriteShortString(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t capacity,
                      std::string_view text);

// Empties the short string at `offset` by its length byte only.
void ClearShortString(std::span<std::uint8_t> bytes, std::size_t offset);

// Little-endian 32-bit integers. A field that does not fit in `bytes` reads
// as 0 and is not written.
std::uint32_t GetUint32Le(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutUint32Le(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value);
std::int32_t GetInt32Le(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutInt32Le(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value);

// One byte; a flag is 0 for false and anything else for true, written as 0 or 1.
std::uint8_t GetByte(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value);
bool GetFlag(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutFlag(std::span<std::uint8_t> bytes, std::size_t offset, bool value);

}  // namespace store
