#include "compose/send_scheduler.h"

#include <charconv>

namespace {

SendDecision SendLine(std::uint32_t& next) {
  SendDecision d;
  d.fileLine = next;
  ++next;
  return d;
}

}  // namespace

SendDecision StartSendCommands(SendMode mode, FileCursor file) {
  switch (mode) {
    case SendMode::Manual:
    case SendMode::AfterAnswer:
      if (file.next >= file.lineCount) {
        file.next = 0;
        return SendDecision{.showAllSent = true};
      }
      return SendLine(file.next);
    case SendMode::Periodic:
      return SendDecision{.startPeriodTimer = true};
    case SendMode::OnSelect:
      break;
  }
  return {};
}

SendDecision AfterAnswerStep(SendMode mode, FileCursor file) {
  if (mode != SendMode::AfterAnswer) return {};
  if (!file.loaded) return SendDecision{.sendCommandLine = true};
  if (file.next == file.lineCount) {
    file.next = 0;
    if (!file.cyclic) return SendDecision{.showAllSent = true};
  }
  if (file.next < file.lineCount) return SendLine(file.next);
  return {};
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

SendDecision PeriodTick(SendMode mode, PeriodClock clock, std::optional<std::int64_t> period,
                        bool portOpen, FileCursor file) {
  if (mode != SendMode::Periodic || !period || !portOpen) return {};
  if (clock.lastSend && clock.now - *clock.lastSend <= *period) return {};
  clock.lastSend = clock.now;
  if (!file.loaded) return SendDecision{.sendCommandLine = true};
  if (file.next < file.lineCount) return SendLine(file.next);
  file.next = 0;
  if (file.cyclic) return {};
  return SendDecision{.showAllSent = true, .stopPeriodTimer = true};
}

std::int64_t MsUntilPeriodDue(PeriodClock clock, std::int64_t period) {
  if (!clock.lastSend) return 1;
  const std::int64_t due = *clock.lastSend + period + 1;
  return due > clock.now ? due - clock.now : 1;
}
