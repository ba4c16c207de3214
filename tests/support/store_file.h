// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Macro store files for tests: an image of "CmdConfig" built record by
// record, with helpers to put texts into it and to read them back.
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/macro_store.h"

namespace store_file {

// `records` whole records (plus `extraBytes` of a cut one), every check value
// valid, every string empty, and the reserved areas and the bytes behind the
// strings filled with a pattern.
inline std::vector<std::uint8_t> Image(std::size_t records, std::size_t extraBytes = 0) {
  std::vector<std::uint8_t> file(records * store::TListCmd::kSize + extraBytes);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 13 + 5);
  for (std::size_t k = 0; k < records; ++k) {
    std::uint8_t* record = file.data() + k * store::TListCmd::kSize;
    record[store::TListCmd::kNameOffset] = 0;
    for (int slot = 1; slot <= store::TListCmd::kSlots; ++slot) {
      record[store::TListCmd::kCmdOffset + (store::TListCmd::kCmdCapacity + 1) * (slot - 1)] = 0;
      record[store::TListCmd::kCmdNameOffset +
             (store::TListCmd::kCmdNameCapacity + 1) * (slot - 1)] = 0;
      for (int line = 1; line <= store::TListCmd::kHelpLines; ++line) {
        record[store::TListCmd::kHelpOffset + store::TListCmd::kHelpSlotStride * (slot - 1) +
               (store::TListCmd::kHelpCapacity + 1) * (line - 1)] = 0;
      }
    }
    record[store::TListCmd::kCheckOffset] = 0x39;
    record[store::TListCmd::kCheckOffset + 1] = 0x30;
    record[store::TListCmd::kCheckOffset + 2] = 0;
    record[store::TListCmd::kCheckOffset + 3] = 0;
  }
  return file;
}

inline void PutText(std::vector<std::uint8_t>& file, int list, std::size_t offset,
                    std::string_view text) {
  const std::size_t at = store::TListCmd::kSize * static_cast<std::size_t>(list - 1) + offset;
  file.at(at) = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    file.at(at + 1 + i) = static_cast<std::uint8_t>(text[i]);
}

inline void PutName(std::vector<std::uint8_t>& file, int list, std::string_view text) {
  PutText(file, list, store::TListCmd::kNameOffset, text);
}
inline void PutCmd(std::vector<std::uint8_t>& file, int list, int slot, std::string_view text) {
  PutText(file, list,
          store::TListCmd::kCmdOffset + (store::TListCmd::kCmdCapacity + 1) * (slot - 1), text);
}
inline void PutCmdName(std::vector<std::uint8_t>& file, int list, int slot, std::string_view text) {
  PutText(file, list,
          store::TListCmd::kCmdNameOffset + (store::TListCmd::kCmdNameCapacity + 1) * (slot - 1),
          text);
}
inline void PutHelp(std::vector<std::uint8_t>& file, int list, int slot, int line,
                    std::string_view text) {
  PutText(file, list,
          store::TListCmd::kHelpOffset + store::TListCmd::kHelpSlotStride * (slot - 1) +
              (store::TListCmd::kHelpCapacity + 1) * (line - 1),
          text);
}

inline bool Write(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

inline std::vector<std::uint8_t> Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = file.readAll();
  return {all.begin(), all.end()};
}

// The store a file holds, read as the program reads it.
inline std::unique_ptr<store::MacroStore> Parse(const std::vector<std::uint8_t>& bytes) {
  auto store = std::make_unique<store::MacroStore>();
  static_cast<void>(store->Load(bytes));
  return store;
}

}  // namespace store_file
