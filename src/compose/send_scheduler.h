// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When commands are sent: the decisions of the sending modes, kept apart from
// the window so every rule is a plain function of values. A decision says
// what to do (send the named command-file line or the command line, show
// "Все команды отправлены", start or stop the period timer) and what the
// scheduler's state becomes (the next file line, the last periodic send);
// the caller stores the new state and carries the decision out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace compose {

// The sending modes, numbered as the settings file stores them.
enum class SendMode : std::uint8_t { Manual = 1, OnSelect = 2, AfterAnswer = 3, Periodic = 4 };

struct SendDecision {
  std::optional<std::uint32_t> fileLine = std::nullopt;  // the command-file line to send
  bool sendCommandLine = false;
  bool showAllSent = false;
  bool startPeriodTimer = false;
  bool stopPeriodTimer = false;
  // The index of the command-file line to send next, after this decision.
  std::uint32_t nextLine = 0;
  // Set when a period tick counts as a periodic send: the new time of the
  // last periodic send. Unset, the last send time stays.
  std::optional<std::int64_t> lastSend = std::nullopt;

  bool operator==(const SendDecision&) const = default;
};

// The loaded command file as the scheduler sees it.
struct FileCursor {
  bool loaded = false;
  std::size_t lineCount = 0;
  bool cyclic = false;     // "Циклическая отправка из файла"
  std::uint32_t next = 0;  // the index of the next line to send
};

// The button "Команда из файла" (and the hook after a connection while a
// command file is loaded).
SendDecision StartSendDecision(SendMode mode, FileCursor file);

// One answer of the device has been received and logged.
SendDecision AfterAnswerDecision(SendMode mode, FileCursor file);

// The period field: a whole number of milliseconds, or nothing for an empty
// field, text that is no whole number or a number beyond the 64-bit range
// (sending then pauses).
std::optional<std::int64_t> PeriodFromText(std::string_view text);

struct PeriodClock {
  std::int64_t now = 0;                              // steady clock, ms
  std::optional<std::int64_t> lastSend = std::nullopt;  // unset until the first periodic send
};

// One tick of the period timer: it sends when the clock reads more than the
// period after the last periodic send. Every value of the clock, the last
// send and the period is compared exactly, without overflow.
SendDecision PeriodTickDecision(SendMode mode, PeriodClock clock,
                                std::optional<std::int64_t> period, bool portOpen,
                                FileCursor file);

// Milliseconds until the next tick that can send (at least 1), so the period
// timer need not wake every millisecond while no send can be due. A wait
// longer than the largest 64-bit value is given as that value.
std::int64_t MsUntilPeriodDue(PeriodClock clock, std::int64_t period);

// Whether a tick at `clock.now` that sends nothing finds a send falling due
// in the very next millisecond, so that it can wait out the rest of this one
// and send at the start of the next.
bool SendDueNextMs(SendMode mode, PeriodClock clock, std::optional<std::int64_t> period,
                   bool portOpen);

}  // namespace compose
