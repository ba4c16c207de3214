// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/macro_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "store/record_bytes.h"

namespace store {
namespace {

constexpr std::size_t CmdOffset(int slot) {
  return TListCmd::kCmdOffset + (TListCmd::kCmdCapacity + 1) * static_cast<std::size_t>(slot - 1);
}

constexpr std::size_t CmdNameOffset(int slot) {
  return TListCmd::kCmdNameOffset +
         (TListCmd::kCmdNameCapacity + 1) * static_cast<std::size_t>(slot - 1);
}

constexpr std::size_t HelpOffset(int slot, int line) {
  return TListCmd::kHelpOffset + TListCmd::kHelpSlotStride * static_cast<std::size_t>(slot - 1) +
         (TListCmd::kHelpCapacity + 1) * static_cast<std::size_t>(line - 1);
}

}  // namespace

MacroStore::MacroStore() : block_(nullptr, FreeBlock{.mapping = nullptr, .length = 0}) {
#if defined(__linux__)
  // A mapping of its own: its pages are zero until written and go back to
  // the system when the store goes. The whole block is written when the file
  // is read, and the first touches of its 2,505 small pages cost faults that
  // made most of start-up; on huge pages the block takes four faults and a
  // few dozen for its tail. So the block starts on a huge-page boundary
  // inside a mapping one huge page longer.
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t length = sizeof(Bytes_) + kHugePage;
  void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping != MAP_FAILED) {
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    auto* start = reinterpret_cast<std::uint8_t*>((address + kHugePage - 1) & ~(kHugePage - 1));
    // Only a hint: without huge pages the block works the same on small ones.
    static_cast<void>(madvise(start, sizeof(Bytes_), MADV_HUGEPAGE));
    block_ = std::unique_ptr<Bytes_, FreeBlock>(reinterpret_cast<Bytes_*>(start),
                                                FreeBlock{.mapping = mapping, .length = length});
    return;
  }
#endif
  block_.reset(static_cast<Bytes_*>(std::calloc(1, sizeof(Bytes_))));
  if (!block_) throw std::bad_alloc();
}

void MacroStore::FreeBlock::operator()(Bytes_* block) const {
#if defined(__linux__)
  if (mapping != nullptr) {
    munmap(mapping, length);
    return;
  }
#endif
  std::free(block);
}

std::span<std::uint8_t> MacroStore::ListBytes(int list) {
  if (!IsList(list)) return {};
  return std::span<std::uint8_t>(*block_).subspan(
      TListCmd::kSize * static_cast<std::size_t>(list - 1), TListCmd::kSize);
}

std::span<const std::uint8_t> MacroStore::ListBytes(int list) const {
  if (!IsList(list)) return {};
  return std::span<const std::uint8_t>(*block_).subspan(
      TListCmd::kSize * static_cast<std::size_t>(list - 1), TListCmd::kSize);
}

// An out-of-range list gives an empty span, and the field helpers treat a
// field outside their span as absent; slots and lines are checked here.

std::string MacroStore::Name(int list) const {
  return ReadShortString(ListBytes(list), TListCmd::kNameOffset, TListCmd::kNameCapacity);
}

void MacroStore::SetName(int list, std::string_view text) {
  WriteShortString(ListBytes(list), TListCmd::kNameOffset, TListCmd::kNameCapacity, text);
}

std::string MacroStore::Cmd(int list, int slot) const {
  if (!IsSlot(slot)) return {};
  return ReadShortString(ListBytes(list), CmdOffset(slot), TListCmd::kCmdCapacity);
}

void MacroStore::SetCmd(int list, int slot, std::string_view text) {
  if (!IsSlot(slot)) return;
  WriteShortString(ListBytes(list), CmdOffset(slot), TListCmd::kCmdCapacity, text);
}

std::string MacroStore::CmdName(int list, int slot) const {
  if (!IsSlot(slot)) return {};
  return ReadShortString(ListBytes(list), CmdNameOffset(slot), TListCmd::kCmdNameCapacity);
}

void MacroStore::SetCmdName(int list, int slot, std::string_view text) {
  if (!IsSlot(slot)) return;
  WriteShortString(ListBytes(list), CmdNameOffset(slot), TListCmd::kCmdNameCapacity, text);
}

std::string MacroStore::Help(int list, int slot, int line) const {
  if (!IsSlot(slot) || !IsHelpLine(line)) return {};
  return ReadShortString(ListBytes(list), HelpOffset(slot, line), TListCmd::kHelpCapacity);
}

void MacroStore::SetHelp(int list, int slot, int line, std::string_view text) {
  if (!IsSlot(slot) || !IsHelpLine(line)) return;
  WriteShortString(ListBytes(list), HelpOffset(slot, line), TListCmd::kHelpCapacity, text);
}

std::int32_t MacroStore::Check(int list) const {
  return GetInt32Le(ListBytes(list), TListCmd::kCheckOffset);
}

void MacroStore::ClearList(int list) {
  const auto bytes = ListBytes(list);
  if (bytes.empty()) return;
  ClearShortString(bytes, TListCmd::kNameOffset);
  for (int slot = 1; slot <= TListCmd::kSlots; ++slot) {
    ClearShortString(bytes, CmdOffset(slot));
    ClearShortString(bytes, CmdNameOffset(slot));
    for (int line = 1; line <= TListCmd::kHelpLines; ++line) {
      ClearShortString(bytes, HelpOffset(slot, line));
    }
  }
}

void MacroStore::Rebuild() {
  for (int list = 1; list <= kLists; ++list) {
    ClearList(list);
    SetName(list, "List " + std::to_string(list));
    PutInt32Le(ListBytes(list), TListCmd::kCheckOffset, TListCmd::kCheckValue);
  }
}

namespace {

// How many whole records the record-by-record reading takes in: up to and
// including the first one with a wrong check. `fault` tells whether there
// was one, or fewer than the lists.
std::size_t RecordsTaken(std::span<const std::uint8_t> fileBytes, bool& fault) {
  const std::size_t wholeRecords =
      std::min<std::size_t>(fileBytes.size() / TListCmd::kSize, MacroStore::kLists);
  std::size_t taken = 0;
  fault = wholeRecords < static_cast<std::size_t>(MacroStore::kLists);
  for (std::size_t k = 0; k < wholeRecords; ++k) {
    ++taken;
    const auto record = fileBytes.subspan(k * TListCmd::kSize, TListCmd::kSize);
    if (GetInt32Le(record, TListCmd::kCheckOffset) != TListCmd::kCheckValue) {
      fault = true;
      break;
    }
  }
  return taken;
}

}  // namespace

bool MacroStore::Load(std::span<const std::uint8_t> fileBytes) {
  bool fault = false;
  const std::size_t taken = RecordsTaken(fileBytes, fault);
  std::copy_n(fileBytes.begin(), static_cast<std::ptrdiff_t>(taken * TListCmd::kSize),
              block_->begin());
  return !fault;
}

bool MacroStore::Loaded(std::size_t bytesRead) {
  bool fault = false;
  const std::size_t taken =
      RecordsTaken(std::span<const std::uint8_t>(*block_).first(std::min(bytesRead, kBytes)), fault);
  std::fill(block_->begin() + static_cast<std::ptrdiff_t>(taken * TListCmd::kSize), block_->end(),
            std::uint8_t{0});
  return !fault;
}

}  // namespace store
