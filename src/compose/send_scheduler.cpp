// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/send_scheduler.h"

#include <charconv>
#include <limits>

namespace compose {
namespace {

constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max();

SendDecision SendLine(std::uint32_t line) { return SendDecision{.fileLine = line, .nextLine = line + 1}; }

// Clock readings and periods may be any 64-bit values, and the difference of
// two of them needs 65 bits; so the time since the last send is kept as a
// sign and a magnitude, and the arithmetic is done on unsigned values.
std::uint64_t Unsigned(std::int64_t value) { return static_cast<std::uint64_t>(value); }

struct Elapsed {
  bool negative = false;  // the clock reads earlier than the last send
  std::uint64_t magnitude = 0;
};

Elapsed Since(std::int64_t lastSend, std::int64_t now) {
  if (now >= lastSend) return {.negative = false, .magnitude = Unsigned(now) - Unsigned(lastSend)};
  return {.negative = true, .magnitude = Unsigned(lastSend) - Unsigned(now)};
}

// The magnitude of a negative value, which for the smallest value does not
// fit the signed type.
std::uint64_t Magnitude(std::int64_t negative) { return 0U - Unsigned(negative); }

bool Exceeds(Elapsed elapsed, std::int64_t period) {
  if (period >= 0) return !elapsed.negative && elapsed.magnitude > Unsigned(period);
  return !elapsed.negative || elapsed.magnitude < Magnitude(period);
}

// a + b, or the largest signed value when the sum is larger.
std::int64_t SaturatedSum(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t room = Unsigned(kLongest);
  return a > room || b > room - a ? kLongest : static_cast<std::int64_t>(a + b);
}

}  // namespace

SendDecision StartSendDecision(SendMode mode, FileCursor file) {
  switch (mode) {
    case SendMode::Manual:
    case SendMode::AfterAnswer:
      if (file.next >= file.lineCount) return SendDecision{.showAllSent = true, .nextLine = 0};
      return SendLine(file.next);
    case SendMode::Periodic:
      return SendDecision{.startPeriodTimer = true, .nextLine = file.next};
    case SendMode::OnSelect:
      break;
  }
  return SendDecision{.nextLine = file.next};
}

SendDecision AfterAnswerDecision(SendMode mode, FileCursor file) {
  if (mode != SendMode::AfterAnswer) return SendDecision{.nextLine = file.next};
  if (!file.loaded) return SendDecision{.sendCommandLine = true, .nextLine = file.next};
  if (file.next == file.lineCount) {
    if (!file.cyclic) return SendDecision{.showAllSent = true, .nextLine = 0};
    file.next = 0;
  }
  if (file.next < file.lineCount) return SendLine(file.next);
  return SendDecision{.nextLine = file.next};
}

std::optional<std::int64_t> PeriodFromText(std::string_view text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 0 || text.front() == '+') {
    return std::nullopt;
  }
  return value;
}

SendDecision PeriodTickDecision(SendMode mode, PeriodClock clock,
                                std::optional<std::int64_t> period, bool portOpen,
                                FileCursor file) {
  const SendDecision nothing{.nextLine = file.next};
  if (mode != SendMode::Periodic || !period || !portOpen) return nothing;
  if (clock.lastSend && !Exceeds(Since(*clock.lastSend, clock.now), *period)) return nothing;

  SendDecision d = nothing;
  d.lastSend = clock.now;
  if (!file.loaded) {
    d.sendCommandLine = true;
  } else if (file.next < file.lineCount) {
    d.fileLine = file.next;
    d.nextLine = file.next + 1;
  } else {
    d.nextLine = 0;
    if (!file.cyclic) {
      d.showAllSent = true;
      d.stopPeriodTimer = true;
    }
  }
  return d;
}

std::int64_t MsUntilPeriodDue(PeriodClock clock, std::int64_t period) {
  if (!clock.lastSend) return 1;
  const Elapsed elapsed = Since(*clock.lastSend, clock.now);
  if (Exceeds(elapsed, period)) return 1;
  // Not due yet: elapsed <= period, and the wait is period - elapsed + 1.
  if (period < 0) return SaturatedSum(elapsed.magnitude - Magnitude(period), 1);
  if (elapsed.negative) return SaturatedSum(Unsigned(period) + 1, elapsed.magnitude);
  return SaturatedSum(Unsigned(period) - elapsed.magnitude, 1);
}

bool SendDueNextMs(SendMode mode, PeriodClock clock, std::optional<std::int64_t> period,
                   bool portOpen) {
  if (mode != SendMode::Periodic || !period || !portOpen || !clock.lastSend) return false;
  return !Exceeds(Since(*clock.lastSend, clock.now), *period) &&
         MsUntilPeriodDue(clock, *period) == 1;
}

}  // namespace compose
