// SPDX-License-Identifier: GPL-3.0-or-later
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <string>

#include "core/qt_text_codec.h"

TEST(TextCodec, RoundTripsEveryByteOfCodePage1251) {
  std::string all;
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // the one byte the code page leaves unassigned
    all.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(ToCp1251(FromCp1251(all)), all);
}

TEST(TextCodec, CyrillicAndUnmappableCharacters) {
  EXPECT_EQ(ToCp1251(QString::fromUtf8("Порт")), std::string("\xCF\xEE\xF0\xF2"));
  EXPECT_EQ(FromCp1251("\xC2\xFB\xE1\xE5\xF0\xE8"), QString::fromUtf8("Выбери"));
  EXPECT_EQ(ToCp1251(QString::fromUtf8("a€中b😀c")), std::string("a\x88?b?c"));
}

// Decoding byte by byte gives what the system's decoder gives for the whole
// text, the unassigned byte and NUL included.
TEST(TextCodec, DecodesEveryByteAsTheSystemDecoderDoes) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string texts[] = {all, "", std::string("\x98\x00\xFF", 3), "AT+CSQ\r"};
  for (const std::string& text : texts) {
    QStringDecoder decoder("windows-1251");
    const QString expected = decoder.decode(QByteArrayView(text.data(), std::ssize(text)));
    EXPECT_EQ(FromCp1251(text), expected) << text.size();
  }
}
