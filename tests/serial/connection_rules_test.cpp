#include <gtest/gtest.h>

#include "serial/connection_rules.h"

namespace {

using serial::StopBits;
using serial::WatchAction;

TEST(SettingNumber, TakesWholeNumbersAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> number;
  } const cases[] = {
      {"1200", 1200},        {"115200", 115200},  {"230400", 230400}, {"8", 8},
      {" 9600 ", 9600},      {"\t57600", 57600},  {"007", 7},         {"2147483647", 2147483647},
      {"", std::nullopt},    {"   ", std::nullopt}, {"0", std::nullopt},
      {"-9600", std::nullopt}, {"+9600", std::nullopt}, {"96 00", std::nullopt},
      {"9600baud", std::nullopt}, {"1,5", std::nullopt}, {"12.5", std::nullopt},
      {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serial::SettingNumber(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(StopBitsOfItem, MapsTheThreeItemsAndNothingElse) {
  EXPECT_EQ(serial::StopBitsOfItem(0), StopBits::One);
  EXPECT_EQ(serial::StopBitsOfItem(1), StopBits::OneAndHalf);
  EXPECT_EQ(serial::StopBitsOfItem(2), StopBits::Two);
  EXPECT_EQ(serial::StopBitsOfItem(-1), std::nullopt);
  EXPECT_EQ(serial::StopBitsOfItem(3), std::nullopt);
}

TEST(DecideWatchAction, ReopensOnlyWhatTheUserConnected) {
  EXPECT_EQ(serial::DecideWatchAction(true, true), WatchAction::KeepConnected);
  EXPECT_EQ(serial::DecideWatchAction(false, true), WatchAction::Reopen);
  EXPECT_EQ(serial::DecideWatchAction(false, false), WatchAction::ShowIdle);
  EXPECT_EQ(serial::DecideWatchAction(true, false), WatchAction::ShowIdle);
}

}  // namespace
