#pragma once
// When commands are sent: the decisions of the sending modes, kept apart from
// the window so every rule is a plain function. The caller carries out a
// decision: it sends the named command-file line or the command line, shows
// "Все команды отправлены", starts or stops the period timer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Codes as the settings file stores them.
enum class SendMode : std::uint8_t { Manual = 1, OnSelect = 2, AfterAnswer = 3, Periodic = 4 };

struct SendDecision {
  std::optional<std::uint32_t> fileLine = std::nullopt;  // the command-file line to send
  bool sendCommandLine = false;
  bool showAllSent = false;
  bool startPeriodTimer = false;
  bool stopPeriodTimer = false;

  bool operator==(const SendDecision&) const = default;
};

// The loaded command file as the scheduler sees it. `next` is the index of
// the next line to send; every decision that sends a line moves it on.
struct FileCursor {
  bool loaded = false;
  std::size_t lineCount = 0;
  bool cyclic = false;  // "Циклическая отправка из файла"
  std::uint32_t& next;
};

// The button "Команда из файла" (and the hook after a connection while a
// command file is loaded).
SendDecision StartSendCommands(SendMode mode, FileCursor file);

// One answer of the device has been received and logged.
SendDecision AfterAnswerStep(SendMode mode, FileCursor file);

// The period field: a whole number of milliseconds, or nothing for an empty
// field or text that is no whole number (sending then pauses).
std::optional<std::int64_t> PeriodFromText(std::string_view text);

struct PeriodClock {
  std::int64_t now = 0;                        // steady clock, ms
  std::optional<std::int64_t>& lastSend;       // unset until the first periodic send
};

// One tick of the period timer.
SendDecision PeriodTick(SendMode mode, PeriodClock clock, std::optional<std::int64_t> period,
                        bool portOpen, FileCursor file);

// Milliseconds until the next tick that can send (at least 1), so the period
// timer need not wake every millisecond while no send can be due.
std::int64_t MsUntilPeriodDue(PeriodClock clock, std::int64_t period);
