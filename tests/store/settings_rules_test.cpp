#include "store/settings_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsRules, PeriodTextToStoredPeriod) {
  struct Case {
    const char* text;
    std::int32_t stored;
  };
  const Case cases[] = {
      {"", 1000},     {"250", 250},  {"0", 0},          {"99999", 99999},  {"-5", -5},
      {"12a", 1000},  {"abc", 1000}, {" 12", 1000},     {"1.5", 1000},     {"+7", 1000},
      {"2147483647", 2147483647},    {"2147483648", 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredPeriod(c.text), c.stored) << '"' << c.text << '"';
}

TEST(SettingsRules, ItemIndexIsStoredAsItsLowByte) {
  EXPECT_EQ(StoredItemIndex(0), 0);
  EXPECT_EQ(StoredItemIndex(7), 7);
  EXPECT_EQ(StoredItemIndex(-1), 255);
}

TEST(SettingsRules, StoredListOutsideTheHundredListsNamesListOne) {
  EXPECT_EQ(RestoredList(1), 1);
  EXPECT_EQ(RestoredList(57), 57);
  EXPECT_EQ(RestoredList(100), 100);
  EXPECT_EQ(RestoredList(0), 1);
  EXPECT_EQ(RestoredList(101), 1);
  EXPECT_EQ(RestoredList(-3), 1);
}

}  // namespace
