// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed texts of the help panel: the general help shown at start and the
// help topics of the window's controls. Texts are UTF-8; the window
// converts them when it writes the panel.
#include <array>
#include <string>
#include <string_view>

inline constexpr int kHelpPanelLines = 12;
inline constexpr int kHelpTopicCount = 14;

// Help topics of the window's controls, numbered as their hover countdowns.
enum class HelpTopic : int {
  Connect = 1,   // "Connect"
  Rescan,        // "ReScan"
  AutoConnect,   // "AutoConnect"
  TimeRX,        // the "TimeRX: " display
  Filtr,         // the log filter field
  ModeManual,    // "Ручная"
  ModeSel,       // "При выборе"
  ModeAfterAns,  // "После ответа"
  ModePeriod,    // "Период, мс:"
  ForConnect,    // "Отправить при соединении"
  Consol,        // the command line
  AddConsol,     // the packet tail field
  CiklSend,      // "Циклическая отправка из файла"
  Line,          // "Линия…" and the modem lamps
};

// The panel's twelve lines, line 1 (the title) first, exactly as shown,
// indents included.
using HelpPage = std::array<std::string, kHelpPanelLines>;

// The general help (page 0) and the topics (pages 1..14) in Russian, laid out.
const HelpPage& GeneralHelpPage();
// Topic 1..14; any other number gives the empty page.
const HelpPage& TopicHelpPage(int topic);
inline const HelpPage& TopicHelpPage(HelpTopic topic) {
  return TopicHelpPage(static_cast<int>(topic));
}

// A page's text as marked for translation (context "help"): its twelve lines
// without indents, joined by "\n"; nullptr for a page that does not exist.
const char* HelpPageText(int page);
// The panel's lines of a page's text, Russian or translated: one line per
// "\n", each indented as the page's lines are; lines beyond twelve are
// dropped, missing ones are empty.
HelpPage LayOutHelpPage(int page, std::string_view text);
