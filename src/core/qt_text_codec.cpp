// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/qt_text_codec.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

// Each byte decodes alone to one character, so decoding is a lookup in a
// table built once from the system's decoder: opening a decoder costs far
// more than the short texts (a log row, a counter) it is mostly asked for,
// and the log view decodes every row it paints.
const std::array<char16_t, 256>& DecodeTable() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    QStringDecoder decoder("windows-1251");
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const QString ch = decoder.decode(QByteArrayView(&byte, 1));
      t[static_cast<std::size_t>(b)] =
          ch.size() == 1 ? ch[0].unicode() : char16_t{QChar::ReplacementCharacter};
    }
    return t;
  }();
  return table;
}

// The reverse of the decoding table, so encoding is a lookup too and a
// character outside the code page can never turn into a wrong byte.
const QHash<char16_t, char>& EncodeTable() {
  static const QHash<char16_t, char> table = [] {
    QHash<char16_t, char> t;
    const std::array<char16_t, 256>& decoded = DecodeTable();
    for (std::size_t b = 0; b < decoded.size(); ++b) {
      if (decoded[b] != QChar::ReplacementCharacter) t.insert(decoded[b], static_cast<char>(b));
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string ToCp1251(const QString& text) {
  const auto& table = EncodeTable();
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(table.value(c.unicode(), '?'));
  }
  return out;
}

QString FromCp1251(std::string_view bytes) {
  const auto& table = DecodeTable();
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) *out++ = QChar(table[static_cast<unsigned char>(byte)]);
  return text;
}
