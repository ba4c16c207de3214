// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings record `TConfigTerminal`: the one 796-byte record of the file
// "ConfigTerminal". The record is kept as its bytes, so gap bytes read from a
// file go back to it unchanged; a fresh record is all zero.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

class TConfigTerminal {
 public:
  static constexpr std::size_t kSize = 796;

  static constexpr std::size_t kPortOffset = 0;
  static constexpr std::size_t kPortCapacity = 5;
  static constexpr std::size_t kBaudIndexOffset = 6;
  static constexpr std::size_t kBitsIndexOffset = 7;
  static constexpr std::size_t kStopBitsIndexOffset = 8;
  static constexpr std::size_t kAutoConnectOffset = 9;
  static constexpr std::size_t kTimeRxOffset = 12;
  static constexpr std::size_t kFilterOffset = 16;
  static constexpr std::size_t kTextCapacity = 250;
  static constexpr std::size_t kFontSizeOffset = 268;
  static constexpr std::size_t kBackColorOffset = 272;
  static constexpr std::size_t kFontColorOffset = 276;
  static constexpr std::size_t kVisTimeOffset = 280;
  static constexpr std::size_t kViewModeOffset = 281;
  static constexpr std::size_t kSendModeOffset = 282;
  static constexpr std::size_t kPeriodOffset = 284;
  static constexpr std::size_t kSendAsReconnOffset = 288;
  static constexpr std::size_t kMainCmdOffset = 289;
  static constexpr std::size_t kAddCmdOffset = 540;
  static constexpr std::size_t kEditNamesOffset = 791;
  static constexpr std::size_t kCurListOffset = 792;
  static_assert(kCurListOffset + 4 == kSize);

  // Fills the record from the start of a settings file and clears the byte
  // behind the fourth port character. A file shorter than one record is an
  // error: the record is left unchanged and false returned.
  [[nodiscard]] bool Load(std::span<const std::uint8_t> fileBytes);
  // The record as the file holds it.
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  // The stored port characters up to the first zero byte, so a five-character
  // name comes back as its first four.
  std::string Port() const;
  // Keeps the first 5 characters, then clears the byte at offset 5.
  void SetPort(std::string_view name);
  // Whether the port field holds exactly what SetPort(name) would store, its
  // length byte included: a four-character name stored by itself differs
  // from the first four characters of a longer one.
  bool PortFieldHolds(std::string_view name) const;

  std::uint8_t BaudIndex() const { return Byte(kBaudIndexOffset); }
  void SetBaudIndex(std::uint8_t index) { SetByte(kBaudIndexOffset, index); }
  std::uint8_t BitsIndex() const { return Byte(kBitsIndexOffset); }
  void SetBitsIndex(std::uint8_t index) { SetByte(kBitsIndexOffset, index); }
  std::uint8_t StopBitsIndex() const { return Byte(kStopBitsIndexOffset); }
  void SetStopBitsIndex(std::uint8_t index) { SetByte(kStopBitsIndexOffset, index); }
  bool AutoConnect() const { return Flag(kAutoConnectOffset); }
  void SetAutoConnect(bool on) { SetFlag(kAutoConnectOffset, on); }
  std::int32_t TimeRx() const { return Int32(kTimeRxOffset); }
  void SetTimeRx(std::int32_t ms) { SetInt32(kTimeRxOffset, ms); }
  std::string Filter() const { return Text(kFilterOffset); }
  void SetFilter(std::string_view text) { SetText(kFilterOffset, text); }
  std::int32_t FontSize() const { return Int32(kFontSizeOffset); }
  void SetFontSize(std::int32_t points) { SetInt32(kFontSizeOffset, points); }
  std::uint32_t BackColor() const { return Uint32(kBackColorOffset); }
  void SetBackColor(std::uint32_t colour) { SetUint32(kBackColorOffset, colour); }
  std::uint32_t FontColor() const { return Uint32(kFontColorOffset); }
  void SetFontColor(std::uint32_t colour) { SetUint32(kFontColorOffset, colour); }
  bool VisTime() const { return Flag(kVisTimeOffset); }
  void SetVisTime(bool on) { SetFlag(kVisTimeOffset, on); }
  std::uint8_t ViewMode() const { return Byte(kViewModeOffset); }
  void SetViewMode(std::uint8_t mode) { SetByte(kViewModeOffset, mode); }
  std::uint8_t SendMode() const { return Byte(kSendModeOffset); }
  void SetSendMode(std::uint8_t mode) { SetByte(kSendModeOffset, mode); }
  std::int32_t Period() const { return Int32(kPeriodOffset); }
  void SetPeriod(std::int32_t ms) { SetInt32(kPeriodOffset, ms); }
  bool SendAsReconn() const { return Flag(kSendAsReconnOffset); }
  void SetSendAsReconn(bool on) { SetFlag(kSendAsReconnOffset, on); }
  std::string MainCmd() const { return Text(kMainCmdOffset); }
  void SetMainCmd(std::string_view text) { SetText(kMainCmdOffset, text); }
  std::string AddCmd() const { return Text(kAddCmdOffset); }
  void SetAddCmd(std::string_view text) { SetText(kAddCmdOffset, text); }
  bool EditNames() const { return Flag(kEditNamesOffset); }
  // The stored byte itself: restoring the "data" radio button inverts only
  // its lowest bit.
  std::uint8_t EditNamesByte() const { return Byte(kEditNamesOffset); }
  void SetEditNames(bool names) { SetFlag(kEditNamesOffset, names); }
  std::int32_t CurList() const { return Int32(kCurListOffset); }
  void SetCurList(std::int32_t list) { SetInt32(kCurListOffset, list); }

 private:
  std::uint8_t Byte(std::size_t offset) const;
  void SetByte(std::size_t offset, std::uint8_t value);
  bool Flag(std::size_t offset) const;
  void SetFlag(std::size_t offset, bool on);
  std::int32_t Int32(std::size_t offset) const;
  void SetInt32(std::size_t offset, std::int32_t value);
  std::uint32_t Uint32(std::size_t offset) const;
  void SetUint32(std::size_t offset, std::uint32_t value);
  std::string Text(std::size_t offset) const;
  void SetText(std::size_t offset, std::string_view text);

  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace store
