// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings_rules.h"

#include <gtest/gtest.h>

#include "store/config_record.h"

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
  for (const Case& c : cases)
    EXPECT_EQ(store::StoredPeriod(c.text), c.stored) << '"' << c.text << '"';
}

TEST(SettingsRules, ItemIndexIsStoredAsItsLowByte) {
  EXPECT_EQ(store::StoredItemIndex(0), 0);
  EXPECT_EQ(store::StoredItemIndex(7), 7);
  EXPECT_EQ(store::StoredItemIndex(-1), 255);
}

TEST(SettingsRules, StoredListOutsideTheHundredListsNamesListOne) {
  EXPECT_EQ(store::RestoredList(1), 1);
  EXPECT_EQ(store::RestoredList(57), 57);
  EXPECT_EQ(store::RestoredList(100), 100);
  EXPECT_EQ(store::RestoredList(0), 1);
  EXPECT_EQ(store::RestoredList(101), 1);
  EXPECT_EQ(store::RestoredList(-3), 1);
}

TEST(SettingsRules, PortNameFitsTheRecordUpToFourCharacters) {
  for (const char* name : {"", "S0", "USB0", "ACM1", "COM3"})
    EXPECT_TRUE(store::PortFitsRecord(name)) << name;
  for (const char* name : {"USB10", "COM12", "rfcomm0", "/dev/serial/by-id/usb-FTDI-if00-port0"}) {
    EXPECT_FALSE(store::PortFitsRecord(name)) << name;
  }
}

// The kept name comes back only while the record's port field still holds
// what that name put there; a record written since by someone else wins.
TEST(SettingsRules, KeptPortNameComesBackOnlyOverItsOwnRecord) {
  struct Case {
    const char* recorded;  // the name the record was last written with
    const char* kept;
    const char* restored;
  } const cases[] = {
      {"USB10", "USB10", "USB10"},
      {"USB10", "USB11", "USB11"},  // the same first characters: nothing tells them apart
      {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/serial/by-id/usb-FTDI-if00-port0",
       "/dev/serial/by-id/usb-FTDI-if00-port0"},
      {"USB1", "USB10", "USB1"},  // four characters stored whole by another copy
      {"USB0", "USB10", "USB0"},
      {"ACM10", "USB10", "ACM1"},
      {"", "USB10", ""},
      {"USB10", "", "USB1"},       // nothing kept: the record alone
      {"S0", "S0", "S0"},          // a name that fits is never taken from beside the record
  };
  for (const Case& c : cases) {
    store::TConfigTerminal record;
    record.SetPort(c.recorded);
    EXPECT_EQ(store::RestoredPortName(record, c.kept), c.restored) << c.recorded << " / " << c.kept;
  }
}

TEST(SettingsRules, OldKeptPortFileIsReadAsOneLine) {
  EXPECT_EQ(store::KeptPortFromFile("rfcomm0\n"), "rfcomm0");
  EXPECT_EQ(store::KeptPortFromFile("rfcomm0\r\n"), "rfcomm0");
  EXPECT_EQ(store::KeptPortFromFile("USB10"), "USB10");
  EXPECT_EQ(store::KeptPortFromFile("USB10\nsomething else\n"), "USB10");
  EXPECT_EQ(store::KeptPortFromFile(""), "");
}

}  // namespace
