#include "core/qt_text_codec.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// The code page maps each byte to one BMP character; the reverse table is
// built once from the system's decoder, so encoding is a lookup and a
// character outside the code page can never turn into a wrong byte.
const QHash<char16_t, char>& EncodeTable() {
  static const QHash<char16_t, char> table = [] {
    QHash<char16_t, char> t;
    QStringDecoder decoder("windows-1251");
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const QString ch = decoder.decode(QByteArrayView(&byte, 1));
      if (ch.size() == 1 && ch[0] != QChar::ReplacementCharacter) t.insert(ch[0].unicode(), byte);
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
  QStringDecoder decoder("windows-1251");
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
