// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed texts of the help panel: the general help shown at start and the
// help topics of the window's controls. Texts are UTF-8; the window
// converts them when it writes the panel.
#include <array>
#include <string>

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

const HelpPage& GeneralHelpPage();
// Topic 1..13; any other number gives the empty page.
const HelpPage& TopicHelpPage(int topic);
inline const HelpPage& TopicHelpPage(HelpTopic topic) {
  return TopicHelpPage(static_cast<int>(topic));
}
