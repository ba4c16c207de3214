// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "log/log_file_name.h"
#include "log/log_view_rules.h"

namespace {

// Checks the rules behind the log's file and look, without a window: how a file is named and a
// line is ended, which colours follow which, and how far the font size may go. The functions keep
// no state of their own; the caller passes the current scheme or size and gets the next one back,
// so repeated clicks are played by feeding each result into the next call.
TEST(LogFileName, DateAndTimeWithoutLeadingZerosSeparatedByBlanks) {
  struct Case {
    LocalTime time;
    const char* name;
  };
  const Case cases[] = {
      {{.year = 2024, .month = 3, .day = 7, .hour = 9, .minute = 5, .second = 2},
       "LOG_2024 3 7 9 5 2.txt"},
      {{.year = 2025, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59,
        .millisecond = 999},
       "LOG_2025 12 31 23 59 59.txt"},
      {{.year = 2026, .month = 1, .day = 1, .hour = 0, .minute = 0, .second = 0},
       "LOG_2026 1 1 0 0 0.txt"},
      {{.year = 2030, .month = 10, .day = 10, .hour = 10, .minute = 10, .second = 10},
       "LOG_2030 10 10 10 10 10.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(logs::LogFileNameFor(c.time), c.name);
}

TEST(LogFileName, AnotherFileOfTheSameSecondCarriesItsNumberBeforeTheExtension) {
  const LocalTime time{.year = 2024, .month = 3, .day = 7, .hour = 9, .minute = 5, .second = 2};
  // Number 1 gives the same name as leaving the number out; the suffix starts with the second
  // file.
  EXPECT_EQ(logs::LogFileNameFor(time, 1), "LOG_2024 3 7 9 5 2.txt");
  EXPECT_EQ(logs::LogFileNameFor(time, 2), "LOG_2024 3 7 9 5 2 (2).txt");
  EXPECT_EQ(logs::LogFileNameFor(time, 17), "LOG_2024 3 7 9 5 2 (17).txt");
}

TEST(LogFileName, LineKeepsItsBytesAndEndsWithCrLf) {
  EXPECT_EQ(logs::LogFileLine(""), "\r\n");
  EXPECT_EQ(logs::LogFileLine("OK"), "OK\r\n");
  // The length is given because the text holds a NUL, at which a string built from the bare
  // literal would end. The nine bytes also cover a lone CR, a CR LF and a byte above ASCII, none
  // of which may be changed.
  const std::string withBreaks("A\rB\r\nC\0D\xFF", 9);
  EXPECT_EQ(logs::LogFileLine(withBreaks), withBreaks + "\r\n");
}

TEST(ColorSchemes, SixSchemesInTheirOrderThenBackToTheFirst) {
  const logs::ColorScheme expected[logs::kColorSchemeCount] = {
      {color::kWindow, color::kWindowText},      {color::kInactiveBorder, color::kWindowText},
      {color::kMenuBar, color::kWindowText},     {0x00FFFF00u, color::kWindowText},
      {0x00000000u, 0x0000FF00u},                {0x000000FFu, 0x00FF0000u},
  };
  using logs::ColorSchemeId;
  ColorSchemeId scheme = ColorSchemeId::Window;
  // Thirteen clicks go round twice and one further: click 6 and click 12 land on scheme 0, click
  // 13 on scheme 1.
  for (int click = 1; click <= 13; ++click) {
    scheme = logs::NextColorScheme(scheme);
    const int number = static_cast<int>(scheme);
    EXPECT_EQ(number, click % 6);
    EXPECT_EQ(logs::ColorSchemeFor(scheme).back, expected[number].back) << click;
    EXPECT_EQ(logs::ColorSchemeFor(scheme).text, expected[number].text) << click;
  }
  // A value no scheme has counts as the first.
  EXPECT_EQ(logs::NextColorScheme(static_cast<ColorSchemeId>(253)), ColorSchemeId::InactiveBorder);
  // Reducing 17 + 1 modulo six would give scheme 0. Getting scheme 1 shows that an unknown value
  // is first taken as scheme 0 and then stepped.
  EXPECT_EQ(logs::NextColorScheme(static_cast<ColorSchemeId>(17)), ColorSchemeId::InactiveBorder);
  EXPECT_EQ(logs::ColorSchemeFor(static_cast<ColorSchemeId>(9)).back, color::kWindow);
}

TEST(LogFontSize, ArrowsStayWithinTwoToAHundred) {
  EXPECT_EQ(logs::StepLogFontSize(10, true), 11);
  EXPECT_EQ(logs::StepLogFontSize(10, false), 9);
  EXPECT_EQ(logs::StepLogFontSize(99, true), 100);
  // At either limit the arrow gives back the same size; it neither wraps round nor fails.
  EXPECT_EQ(logs::StepLogFontSize(100, true), 100);
  EXPECT_EQ(logs::StepLogFontSize(3, false), 2);
  EXPECT_EQ(logs::StepLogFontSize(2, false), 2);
  EXPECT_TRUE(logs::IsLogFontSize(2) && logs::IsLogFontSize(100));
  EXPECT_FALSE(logs::IsLogFontSize(1) || logs::IsLogFontSize(101) || logs::IsLogFontSize(0) ||
               logs::IsLogFontSize(-4));
}

}  // namespace
