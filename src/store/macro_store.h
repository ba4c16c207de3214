// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro store `CmdLists`: 100 macro lists `TListCmd` kept in memory exactly
// as the file "CmdConfig" holds them, in one block reserved once for the whole
// run. Every field is found by arithmetic on list, slot and line numbers, and
// loading and saving copy the block as it stands.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace store {

// Layout of one macro list record.
struct TListCmd {
  static constexpr std::size_t kSize = 102580;
  static constexpr int kSlots = 48;
  static constexpr int kHelpLines = 12;

  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kNameCapacity = 151;
  static constexpr std::size_t kCmdOffset = 152;
  static constexpr std::size_t kCmdCapacity = 251;
  static constexpr std::size_t kCmdNameOffset = 12248;
  static constexpr std::size_t kCmdNameCapacity = 51;
  static constexpr std::size_t kHelpOffset = 14744;
  static constexpr std::size_t kHelpCapacity = 151;
  static constexpr std::size_t kHelpSlotStride = kHelpLines * (kHelpCapacity + 1);
  static constexpr std::size_t kCheckOffset = 102500;
  static constexpr std::int32_t kCheckValue = 12345;

  static_assert(kCmdOffset == kNameOffset + kNameCapacity + 1);
  static_assert(kCmdNameOffset == kCmdOffset + kSlots * (kCmdCapacity + 1));
  static_assert(kHelpOffset == kCmdNameOffset + kSlots * (kCmdNameCapacity + 1));
  static_assert(kHelpSlotStride == 1824);
  static_assert(kHelpOffset + kSlots * kHelpSlotStride == 102296);
  static_assert(kCheckOffset + 4 + 76 == kSize);
};

class MacroStore {
 public:
  static constexpr int kLists = 100;
  static constexpr std::size_t kBytes = kLists * TListCmd::kSize;
  static_assert(kBytes == 10'258'000);

  // A zeroed store, as a fresh run holds it before the file is read. The
  // block comes from the system already zero, so a page is only ever touched
  // when something is written to it.
  MacroStore();
  // Ten megabytes are never copied by accident, and a store never exists
  // without its block.
  MacroStore(const MacroStore&) = delete;
  MacroStore& operator=(const MacroStore&) = delete;

  static bool IsList(int list) { return list >= 1 && list <= kLists; }
  static bool IsSlot(int slot) { return slot >= 1 && slot <= TListCmd::kSlots; }
  static bool IsHelpLine(int line) { return line >= 1 && line <= TListCmd::kHelpLines; }

  // Lists run 1..100, slots 1..48, help lines 1..12. A number outside its
  // range names no field: reading gives an empty text (Check gives 0) and
  // writing changes nothing. Texts longer than a field's capacity keep their
  // first characters.
  std::string Name(int list) const;
  void SetName(int list, std::string_view text);
  std::string Cmd(int list, int slot) const;
  void SetCmd(int list, int slot, std::string_view text);
  std::string CmdName(int list, int slot) const;
  void SetCmdName(int list, int slot, std::string_view text);
  std::string Help(int list, int slot, int line) const;
  void SetHelp(int list, int slot, int line, std::string_view text);
  std::int32_t Check(int list) const;

  // Empties the list's name, commands, macro names and description lines by
  // their length bytes; every other byte keeps what it holds.
  void ClearList(int list);

  // Names list k "List k", empties all its strings by their length bytes and
  // sets its check value; the other bytes keep what memory holds.
  void Rebuild();

  // Reads the file's records into lists 1..100 in order and checks them.
  // Returns false (a fault) when the file holds fewer than 100 whole records
  // or one of the first 100 carries a wrong check value; reading stops at the
  // first fault, so the lists behind it keep what they held. Records after the
  // 100th are ignored. On a fault the caller reports it and rebuilds.
  [[nodiscard]] bool Load(std::span<const std::uint8_t> fileBytes);

  // Takes every byte of `other`, whatever its check values say.
  void CopyFrom(const MacroStore& other) { *block_ = *other.block_; }

  // Loading a fresh (zeroed) store without a copy: the file is read straight
  // into Block(), then Loaded(bytesRead) gives Load's verdict and zeroes the
  // lists behind the first fault again, leaving them as Load would have.
  std::span<std::uint8_t> Block() { return *block_; }
  [[nodiscard]] bool Loaded(std::size_t bytesRead);

  // The whole store, as the file holds it.
  std::span<const std::uint8_t> Bytes() const { return *block_; }

 private:
  std::span<std::uint8_t> ListBytes(int list);
  std::span<const std::uint8_t> ListBytes(int list) const;

  using Bytes_ = std::array<std::uint8_t, kBytes>;
  struct FreeBlock {
    void* mapping = nullptr;  // the system's mapping that holds the block, if any
    std::size_t length = 0;
    void operator()(Bytes_* block) const;
  };
  std::unique_ptr<Bytes_, FreeBlock> block_;
};

}  // namespace store
