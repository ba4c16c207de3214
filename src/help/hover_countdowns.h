// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hover-help countdowns: one per help topic, started by a mouse move over
// the topic's control and run down by the 10 ms housekeeping tick. A topic is
// shown when its count runs out with the pointer where it was at the start of
// the rest. The pointer is read only when a rest starts and when it ends.
#include <array>
#include <cstdint>

#include "help/help_topics.h"

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct HoverCountdowns {
  // Ticks of rest before a topic is shown: one second at the 10 ms tick.
  static constexpr std::uint8_t kRestTicks = 100;

  // Index 1..13 as the topics are numbered; index 0 unused. 0 is idle.
  std::array<std::uint8_t, kHelpTopicCount + 1> HoverTicks{};
  std::array<ScreenPoint, kHelpTopicCount + 1> HoverPos{};

  static bool IsTopic(int topic) { return topic >= 1 && topic <= kHelpTopicCount; }

  // Whether any rest is being counted down: only then does a tick change
  // anything.
  bool Running() const {
    for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
      if (HoverTicks[topic] > 0) return true;
    }
    return false;
  }

  // A mouse move over the topic's control: the rest starts again.
  void Start(int topic) {
    if (IsTopic(topic)) HoverTicks[topic] = kRestTicks;
  }
  // The same, with the pointer's position taken at once.
  void Start(int topic, ScreenPoint pointer) {
    if (!IsTopic(topic)) return;
    HoverTicks[topic] = kRestTicks;
    HoverPos[topic] = pointer;
  }

  // One tick, topics in order. readPointer() -> ScreenPoint is called only at
  // the start and at the end of a rest; show(topic) for each topic whose rest
  // ended with the pointer unmoved.
  template <class ReadPointer, class Show>
  void Tick(ReadPointer&& readPointer, Show&& show) {
    for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
      std::uint8_t& ticks = HoverTicks[topic];
      if (ticks == kRestTicks) HoverPos[topic] = readPointer();
      if (ticks > 0) {
        --ticks;
        if (ticks == 0 && readPointer() == HoverPos[topic]) show(topic);
      }
    }
  }
};
