// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's shared state: every value several subsystems read and
// write, owned by the main window for the whole run and touched only on the
// user-interface thread. Start values are those the window's creation gives.
// The record of the traffic (statistics, log view, log file) is the traffic
// log's (ui/log/traffic_log.h); the name and settings the port was opened
// with are the link's (serial::Link::PortName, PortDcb); the sending modes'
// state, the command file and the history are the command sender's
// (compose/command_sender.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/language.h"
#include "serial/line_options.h"
#include "store/config_record.h"
#include "store/macro_store.h"

struct MainState {
  std::int32_t CurList = 1;        // macro list shown on the macro panel, 1..100
  store::MacroStore CmdLists;      // the 100 macro lists, mirrored by "CmdConfig"
  store::TConfigTerminal Config;   // image of "ConfigTerminal"
  std::int32_t LogFontSize = 0;    // font size of the two log memos
  bool QuietScan = false;  // the port scan shows no message
  // The user's parity, flow control, DTR, RTS and break length (Serival.ini).
  serial::LineOptions Line;
  // The language the user chose (Serival.ini); none lets the system decide.
  std::optional<Language> ChosenLanguage;
  // Serival.ini was no text this program reads: it is left as it is.
  bool IniLeftAlone = false;
  std::int32_t CurCmd = 0;  // slot whose macro editor is open
  bool EditMode = false;    // the macro panel's edit lines replace its buttons
};
