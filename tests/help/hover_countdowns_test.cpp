// SPDX-License-Identifier: GPL-3.0-or-later
// The hover countdowns on their own: when a topic is shown and when the
// pointer is read.
#include <gtest/gtest.h>

#include <vector>

#include "help/hover_countdowns.h"

namespace {

struct Driver {
  HoverCountdowns hover;
  ScreenPoint pointer{10, 20};
  int reads = 0;
  std::vector<int> shown;

  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) {
      hover.Tick(
          [this] {
            ++reads;
            return pointer;
          },
          [this](int topic) { shown.push_back(topic); });
    }
  }
};

}  // namespace

TEST(HoverCountdownsTest, TopicShownOnTheHundredthTickOfRest) {
  Driver d;
  d.hover.Start(1);
  d.Tick(99);
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(d.hover.HoverTicks[1], 1);
  d.Tick();
  EXPECT_EQ(d.shown, std::vector<int>{1});
  EXPECT_EQ(d.hover.HoverTicks[1], 0);
  d.Tick(200);
  EXPECT_EQ(d.shown, std::vector<int>{1});  // shown once, then idle
}

TEST(HoverCountdownsTest, PointerIsReadOnlyWhenARestStartsAndEnds) {
  Driver d;
  d.Tick(50);
  EXPECT_EQ(d.reads, 0);
  d.hover.Start(7);
  d.Tick(100);
  EXPECT_EQ(d.reads, 2);
  d.Tick(10);
  EXPECT_EQ(d.reads, 2);
}

TEST(HoverCountdownsTest, PointerMovedDuringTheRestShowsNothing) {
  Driver d;
  d.hover.Start(2);
  d.Tick();  // the rest starts here, at (10, 20)
  d.pointer = {11, 20};
  d.Tick(99);
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(d.hover.HoverTicks[2], 0);
}

TEST(HoverCountdownsTest, PositionIsTakenAtTheFirstTickNotAtTheMove) {
  Driver d;
  d.hover.Start(11, ScreenPoint{1, 1});
  d.pointer = {5, 5};  // moved before the first tick: that is where the rest starts
  d.Tick(100);
  EXPECT_EQ(d.shown, std::vector<int>{11});
}

TEST(HoverCountdownsTest, AnotherMoveRestartsTheCount) {
  Driver d;
  d.hover.Start(11, d.pointer);
  d.Tick(60);
  d.pointer = {11, 20};
  d.hover.Start(11, d.pointer);
  d.Tick(99);
  EXPECT_TRUE(d.shown.empty());
  d.Tick();
  EXPECT_EQ(d.shown, std::vector<int>{11});
}

TEST(HoverCountdownsTest, CountdownsRunIndependentlyInTopicOrder) {
  Driver d;
  d.hover.Start(13);
  d.hover.Start(3);
  d.Tick(100);
  EXPECT_EQ(d.shown, (std::vector<int>{3, 13}));  // the later one stays in the panel
  d.shown.clear();
  d.hover.Start(4);
  d.Tick(30);
  d.hover.Start(5);
  d.Tick(70);
  EXPECT_EQ(d.shown, std::vector<int>{4});
  d.Tick(30);
  EXPECT_EQ(d.shown, (std::vector<int>{4, 5}));
}

TEST(HoverCountdownsTest, NumbersOutsideTheTopicsAreIgnored) {
  Driver d;
  d.hover.Start(0);
  d.hover.Start(kHelpTopicCount + 1, ScreenPoint{});
  d.Tick(100);
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(d.reads, 0);
}
