#include <gtest/gtest.h>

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
