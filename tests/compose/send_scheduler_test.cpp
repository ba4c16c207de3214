#include <gtest/gtest.h>

#include <vector>

#include "compose/send_scheduler.h"

namespace {

// Runs the period timer from t = 0 to `until` ms, one tick a millisecond, and
// returns what was sent: a file line index, -1 for the command line, -2 for
// the end-of-file message.
struct PeriodRun {
  std::vector<std::pair<std::int64_t, int>> events;
  bool timerRunning = true;
};

PeriodRun RunPeriodic(std::size_t lines, bool cyclic, std::int64_t period, std::int64_t until) {
  PeriodRun run;
  std::uint32_t next = 0;
  std::optional<std::int64_t> last;
  for (std::int64_t t = 0; t <= until && run.timerRunning; ++t) {
    const SendDecision d = PeriodTick(SendMode::Periodic, {t, last}, period, true,
                                      {.loaded = lines > 0, .lineCount = lines, .cyclic = cyclic, .next = next});
    if (d.fileLine) run.events.emplace_back(t, static_cast<int>(*d.fileLine));
    if (d.sendCommandLine) run.events.emplace_back(t, -1);
    if (d.showAllSent) run.events.emplace_back(t, -2);
    if (d.stopPeriodTimer) run.timerRunning = false;
  }
  return run;
}

using Events = std::vector<std::pair<std::int64_t, int>>;

}  // namespace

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
  EXPECT_EQ(RunPeriodic(0, false, 0, 3).events, (Events{{0, -1}, {1, -1}, {2, -1}, {3, -1}}));
}

TEST(SendScheduler, PeriodicSendsNothingWhileClosedPausedOrInAnotherMode) {
  std::uint32_t next = 0;
  std::optional<std::int64_t> last = 500;
  const FileCursor noFile{.next = next};
  EXPECT_EQ(PeriodTick(SendMode::Periodic, {5000, last}, 100, false, noFile), SendDecision{});
  EXPECT_EQ(PeriodTick(SendMode::Periodic, {5000, last}, std::nullopt, true, noFile), SendDecision{});
  EXPECT_EQ(PeriodTick(SendMode::Manual, {5000, last}, 100, true, noFile), SendDecision{});
  EXPECT_EQ(last, 500);  // nothing sent, the last send time stays
  // Once open, the first tick sends as soon as the period has passed.
  EXPECT_TRUE(PeriodTick(SendMode::Periodic, {5000, last}, 100, true, noFile).sendCommandLine);
  EXPECT_EQ(last, 5000);
}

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
  std::optional<std::int64_t> last;
  EXPECT_EQ(MsUntilPeriodDue({100, last}, 1000), 1);
  last = 100;
  EXPECT_EQ(MsUntilPeriodDue({100, last}, 1000), 1001);
  EXPECT_EQ(MsUntilPeriodDue({1000, last}, 1000), 101);
  EXPECT_EQ(MsUntilPeriodDue({1101, last}, 1000), 1);
}

TEST(SendScheduler, CommandFromFileButton) {
  std::uint32_t next = 0;
  FileCursor file{.loaded = true, .lineCount = 2, .next = next};
  EXPECT_EQ(StartSendCommands(SendMode::Manual, file).fileLine, 0u);
  EXPECT_EQ(StartSendCommands(SendMode::AfterAnswer, file).fileLine, 1u);
  EXPECT_EQ(StartSendCommands(SendMode::Manual, file), SendDecision{.showAllSent = true});
  EXPECT_EQ(next, 0u);
  EXPECT_EQ(StartSendCommands(SendMode::Periodic, file), SendDecision{.startPeriodTimer = true});
  EXPECT_EQ(StartSendCommands(SendMode::OnSelect, file), SendDecision{});
  EXPECT_EQ(next, 0u);
  // An empty list shows the message at every click.
  std::uint32_t emptyNext = 0;
  FileCursor empty{.loaded = true, .lineCount = 0, .next = emptyNext};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(StartSendCommands(SendMode::Manual, empty), SendDecision{.showAllSent = true});
  }
}

TEST(SendScheduler, AfterAnswerWalksTheFile) {
  for (const bool cyclic : {false, true}) {
    std::uint32_t next = 0;
    FileCursor file{.loaded = true, .lineCount = 3, .cyclic = cyclic, .next = next};
    std::vector<int> sent;
    for (int answer = 0; answer < 8; ++answer) {
      const SendDecision d = AfterAnswerStep(SendMode::AfterAnswer, file);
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

TEST(SendScheduler, AfterAnswerWithoutFileSendsTheCommandLineOnlyInItsMode) {
  std::uint32_t next = 0;
  const FileCursor noFile{.next = next};
  EXPECT_EQ(AfterAnswerStep(SendMode::AfterAnswer, noFile), SendDecision{.sendCommandLine = true});
  for (const SendMode mode : {SendMode::Manual, SendMode::OnSelect, SendMode::Periodic}) {
    EXPECT_EQ(AfterAnswerStep(mode, noFile), SendDecision{});
  }
}
