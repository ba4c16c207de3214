// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "compose/send_scheduler.h"

namespace {

using namespace compose;

// Runs the period timer from t = 0 to `until` ms, one tick a millisecond, and
// returns what was sent: a file line index, -1 for the command line, -2 for
// the end-of-file message.
struct PeriodRun {
  // Time of the tick in ms, then what it did. A tick that neither sends nor shows the message
  // leaves no entry.
  std::vector<std::pair<std::int64_t, int>> events;
  bool timerRunning = true;
};

// Plays the part of the caller. The decision function gets all its state as arguments, so the next
// line and the last send time must be carried from one tick to the next here. The port counts as
// open throughout.
PeriodRun RunPeriodic(std::size_t lines, bool cyclic, std::int64_t period, std::int64_t until) {
  PeriodRun run;
  std::uint32_t next = 0;
  std::optional<std::int64_t> last;
  for (std::int64_t t = 0; t <= until && run.timerRunning; ++t) {
    const SendDecision d =
        PeriodTickDecision(SendMode::Periodic, {t, last}, period, true,
                           {.loaded = lines > 0, .lineCount = lines, .cyclic = cyclic, .next = next});
    next = d.nextLine;
    // An empty lastSend means "unchanged". Copying it regardless would forget the last send, and
    // the next tick would count as a first send, which goes out at once.
    if (d.lastSend) last = d.lastSend;
    if (d.fileLine) run.events.emplace_back(t, static_cast<int>(*d.fileLine));
    if (d.sendCommandLine) run.events.emplace_back(t, -1);
    if (d.showAllSent) run.events.emplace_back(t, -2);
    if (d.stopPeriodTimer) run.timerRunning = false;
  }
  return run;
}

using Events = std::vector<std::pair<std::int64_t, int>>;

}  // namespace

// A send is due when more than the period has passed, so period 100 gives steps of 101 ms. The
// message takes a period of its own after the last line, at 303. The run could go on to 10000, so
// the absence of later events shows that the timer stop took effect.
TEST(SendScheduler, PeriodicFileWithoutCycleEndsWithOneMessageAndStopsTheTimer) {
  const PeriodRun run = RunPeriodic(3, false, 100, 10000);
  EXPECT_EQ(run.events, (Events{{0, 0}, {101, 1}, {202, 2}, {303, -2}}));
  EXPECT_FALSE(run.timerRunning);
}

TEST(SendScheduler, PeriodicFileWithCycleLeavesOneEmptyPeriodThenStartsAgain) {
  const PeriodRun run = RunPeriodic(3, true, 100, 800);
  EXPECT_EQ(run.events, (Events{{0, 0}, {101, 1}, {202, 2}, {404, 0}, {505, 1}, {606, 2}}));
  EXPECT_TRUE(run.timerRunning);
}

TEST(SendScheduler, PeriodicCommandLineAndPeriodZero) {
  EXPECT_EQ(RunPeriodic(0, false, 1000, 2500).events, (Events{{0, -1}, {1001, -1}, {2002, -1}}));
  // Period 0 is valid and means every millisecond, not "off": the send at 0 is followed by one at
  // 1.
  EXPECT_EQ(RunPeriodic(0, false, 0, 3).events, (Events{{0, -1}, {1, -1}, {2, -1}, {3, -1}}));
}

TEST(SendScheduler, PeriodicSendsNothingWhileClosedPausedOrInAnotherMode) {
  const std::optional<std::int64_t> last = 500;
  const FileCursor noFile{};
  // Nothing sent, and the last send time stays.
  EXPECT_EQ(PeriodTickDecision(SendMode::Periodic, {5000, last}, 100, false, noFile), SendDecision{});
  EXPECT_EQ(PeriodTickDecision(SendMode::Periodic, {5000, last}, std::nullopt, true, noFile),
            SendDecision{});
  EXPECT_EQ(PeriodTickDecision(SendMode::Manual, {5000, last}, 100, true, noFile), SendDecision{});
  // Once open, the first tick sends as soon as the period has passed.
  const SendDecision open = PeriodTickDecision(SendMode::Periodic, {5000, last}, 100, true, noFile);
  EXPECT_TRUE(open.sendCommandLine);
  // The new send time is the tick itself, 5000, not the due time 601. Periods that went by while
  // the port was closed are therefore not made up for.
  EXPECT_EQ(open.lastSend, 5000);
}

// The whole text must be digits; a sign, a blank or a letter rejects it. An empty field gives no
// period at all, which differs from "0".
TEST(SendScheduler, PeriodFieldText) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> period;
  } const cases[] = {{"1000", 1000}, {"0", 0}, {"99999", 99999}, {"", std::nullopt},
                     {"12a", std::nullopt}, {"-5", std::nullopt}, {" 5", std::nullopt},
                     {"+5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PeriodFromText(c.text), c.period) << c.text;
}

TEST(SendScheduler, TimeUntilThePeriodIsDue) {
  // Without an earlier send the first one is due at once, yet the wait is 1: the result does not
  // go below one millisecond.
  EXPECT_EQ(MsUntilPeriodDue({100, std::nullopt}, 1000), 1);
  const std::optional<std::int64_t> last = 100;
  // Due at 100 + 1000 + 1 = 1101, so 1001 ms remain at 100, and 101 remain at 1000.
  EXPECT_EQ(MsUntilPeriodDue({100, last}, 1000), 1001);
  EXPECT_EQ(MsUntilPeriodDue({1000, last}, 1000), 101);
  EXPECT_EQ(MsUntilPeriodDue({1101, last}, 1000), 1);
}

TEST(SendScheduler, CommandFromFileButton) {
  FileCursor file{.loaded = true, .lineCount = 2};
  SendDecision d = StartSendDecision(SendMode::Manual, file);
  EXPECT_EQ(d.fileLine, 0u);
  // The decision does not change the cursor, so the caller has to store nextLine or the same line
  // would be sent again.
  file.next = d.nextLine;
  d = StartSendDecision(SendMode::AfterAnswer, file);
  EXPECT_EQ(d.fileLine, 1u);
  file.next = d.nextLine;
  // The cursor now equals the line count, 2. This click sends nothing, shows the message and
  // rewinds to 0, so a further click would start the file again.
  EXPECT_EQ(StartSendDecision(SendMode::Manual, file),
            (SendDecision{.showAllSent = true, .nextLine = 0}));
  file.next = 0;
  // In periodic mode the button sends no line itself; it only asks for the timer, whose ticks do
  // the sending.
  EXPECT_EQ(StartSendDecision(SendMode::Periodic, file),
            (SendDecision{.startPeriodTimer = true, .nextLine = 0}));
  EXPECT_EQ(StartSendDecision(SendMode::OnSelect, file), SendDecision{.nextLine = 0});
  // An empty list shows the message at every click.
  FileCursor empty{.loaded = true, .lineCount = 0};
  for (int i = 0; i < 3; ++i) {
    d = StartSendDecision(SendMode::Manual, empty);
    EXPECT_EQ(d, (SendDecision{.showAllSent = true, .nextLine = 0}));
    empty.next = d.nextLine;
  }
}

TEST(SendScheduler, AfterAnswerWalksTheFile) {
  for (const bool cyclic : {false, true}) {
    FileCursor file{.loaded = true, .lineCount = 3, .cyclic = cyclic};
    std::vector<int> sent;
    for (int answer = 0; answer < 8; ++answer) {
      const SendDecision d = AfterAnswerDecision(SendMode::AfterAnswer, file);
      file.next = d.nextLine;
      // -2 stands for the message as in the periodic runs. -9 marks a decision with neither a line
      // nor a message, which no expected list contains.
      sent.push_back(d.fileLine ? static_cast<int>(*d.fileLine) : (d.showAllSent ? -2 : -9));
    }
    if (cyclic) {
      EXPECT_EQ(sent, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    } else {
      // The answer after the last line ends the pass; the next starts again.
      EXPECT_EQ(sent, (std::vector<int>{0, 1, 2, -2, 0, 1, 2, -2}));
    }
  }
}

// In the other modes an answer must trigger nothing, so the whole decision is compared with a
// default one and not just the command line flag.
TEST(SendScheduler, AfterAnswerWithoutFileSendsTheCommandLineOnlyInItsMode) {
  const FileCursor noFile{};
  EXPECT_EQ(AfterAnswerDecision(SendMode::AfterAnswer, noFile), SendDecision{.sendCommandLine = true});
  for (const SendMode mode : {SendMode::Manual, SendMode::OnSelect, SendMode::Periodic}) {
    EXPECT_EQ(AfterAnswerDecision(mode, noFile), SendDecision{});
  }
}

// The rule under test is: send when now - last > period, otherwise wait last + period + 1 - now,
// held between 1 and the largest value. Computed directly in 64 bits, these rows would overflow,
// which is undefined for signed integers.
TEST(SendScheduler, PeriodArithmeticHoldsAtTheEndsOfTheRange) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t now;
    std::int64_t last;
    std::int64_t period;
    bool sends;
    // A wait of 1 does not tell whether a send is due: {kMin + 1001, kMin, 1000} sends now and
    // {kMin + 1000, kMin, 1000} sends one millisecond later, both with wait 1. That is why each
    // row also holds the sends flag.
    std::int64_t wait;
  } const cases[] = {
      {0, 0, kMax, false, kMax},                // the wait is one more than the largest value
      {0, 0, kMax - 1, false, kMax},            // exactly the largest value
      {kMax, kMax, kMax, false, kMax},
      {kMax - 3, kMax - 3, 5, false, 6},        // a due time past the range
      {kMax, kMax - 3, 5, false, 3},
      {kMax, kMin, kMax, true, 1},              // 2^64 - 1 ms since the last send
      {kMax, kMin, 0, true, 1},
      {kMin, kMax, 0, false, kMax},             // a clock far behind the last send
      {kMin, kMax, kMax, false, kMax},
      {kMin + 1000, kMin, 1000, false, 1},
      {kMin + 1001, kMin, 1000, true, 1},
      {0, 0, -1, true, 1},                      // a period below zero
      {-1, 0, -1, false, 1},
      {-10, 0, -5, false, 6},
      {kMin, 0, kMin, false, 1},
      {kMin, kMax, kMin, false, kMax},
      {kMax, 0, kMin, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "now " << c.now << ", last " << c.last << ", period "
                                    << c.period);
    const SendDecision d = PeriodTickDecision(SendMode::Periodic, {c.now, c.last}, c.period, true, {});
    EXPECT_EQ(d.sendCommandLine, c.sends);
    // A tick that does not send must leave lastSend empty rather than repeat the old time.
    EXPECT_EQ(d.lastSend, c.sends ? std::optional(c.now) : std::nullopt);
    EXPECT_EQ(MsUntilPeriodDue({c.now, c.last}, c.period), c.wait);
  }
  // The largest 64-bit value still parses; one more is rejected instead of wrapping round or being
  // cut to the limit.
  EXPECT_EQ(PeriodFromText("9223372036854775807"), kMax);
  EXPECT_EQ(PeriodFromText("9223372036854775808"), std::nullopt);
}

// True only when the port is open, the mode is periodic and the due time is exactly one
// millisecond away. A send that is already due gives false, since there is nothing left to wait
// for.
TEST(SendScheduler, ASendDueInTheNextMillisecondIsWaitedFor) {
  struct Case {
    SendMode mode;
    std::int64_t now;
    std::optional<std::int64_t> last;
    std::optional<std::int64_t> period;
    bool open;
    bool waits;
  } const cases[] = {
      {SendMode::Periodic, 1100, 1000, 100, true, true},    // due at 1101
      {SendMode::Periodic, 1099, 1000, 100, true, false},   // two milliseconds early
      {SendMode::Periodic, 1101, 1000, 100, true, false},   // due now: sends without waiting
      {SendMode::Periodic, 1000, 1000, 0, true, true},      // period 0: the next millisecond
      {SendMode::Periodic, 1100, std::nullopt, 100, true, false},  // the first send is at once
      {SendMode::Periodic, 1100, 1000, 100, false, false},  // port closed
      {SendMode::Periodic, 1100, 1000, std::nullopt, true, false},  // empty period field
      {SendMode::AfterAnswer, 1100, 1000, 100, true, false},
  };
  for (const Case& c : cases) {
    // The -1 is only for the trace text of an empty period; the call below still gets the optional
    // itself.
    SCOPED_TRACE(testing::Message() << "now " << c.now << ", period " << c.period.value_or(-1));
    EXPECT_EQ(SendDueNextMs(c.mode, {c.now, c.last}, c.period, c.open), c.waits);
  }
}
