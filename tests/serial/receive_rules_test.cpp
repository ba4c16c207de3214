#include <gtest/gtest.h>

#include "serial/receive_rules.h"

TEST(ReceiveRules, QuietTimeStepsByRange) {
  struct Case {
    std::int32_t from;
    std::int32_t up;
    std::int32_t down;
  } const cases[] = {
      {-3, -2, -3},   {0, 1, 0},       {1, 2, 0},         {9, 10, 8},
      {10, 15, 5},    {99, 104, 94},   {100, 150, 50},    {999, 1049, 949},
      {1000, 1500, 500}, {9999, 10499, 9499}, {10000, 15000, 5000},
      {97000, 100000, 92000}, {100000, 100000, 50000}, {150000, 150000, 100000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rx::StepTimeRx(c.from, true), c.up) << c.from;
    EXPECT_EQ(rx::StepTimeRx(c.from, false), c.down) << c.from;
  }
}

TEST(ReceiveRules, PacketClosesAfterMoreThanTheQuietTime) {
  std::int32_t last = 0;
  EXPECT_FALSE(rx::ClosePacket(1000, true, last, 10, 3));  // bytes came in
  EXPECT_EQ(last, 1000);
  EXPECT_FALSE(rx::ClosePacket(1010, false, last, 10, 3));  // exactly the quiet time
  EXPECT_TRUE(rx::ClosePacket(1011, false, last, 10, 3));
  // Quiet time 0: the first tick without new bytes closes.
  last = 0;
  EXPECT_FALSE(rx::ClosePacket(2000, true, last, 0, 1));
  EXPECT_TRUE(rx::ClosePacket(2001, false, last, 0, 1));
  // A negative quiet time closes at once, even on the tick that fetched.
  EXPECT_TRUE(rx::ClosePacket(3000, true, last, -1, 1));
}

TEST(ReceiveRules, PacketClosesPastFifteenHundredBytes) {
  std::int32_t last = 0;
  EXPECT_FALSE(rx::ClosePacket(10, true, last, 10000, 1500));
  EXPECT_TRUE(rx::ClosePacket(11, true, last, 10000, 1501));
}

TEST(ReceiveRules, WeekRollOverRestartsTheQuietTime) {
  std::int32_t last = 604799990;
  // Monday 00:00:00.005: the clock went back, so the quiet time starts again.
  EXPECT_FALSE(rx::ClosePacket(5, false, last, 100, 4));
  EXPECT_EQ(last, 5);
  EXPECT_TRUE(rx::ClosePacket(106, false, last, 100, 4));
}
