// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's shared state: every value several subsystems read and
// write, owned by the main window for the whole run and touched only on the
// user-interface thread. Start values are those the window's creation gives.
// The record of the traffic (statistics, log view, log file) is the traffic
// log's (ui/log/traffic_log.h); the name and settings the port was opened
// with are the link's (serial::Link::PortName, PortDcb).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/language.h"
#include "serial/line_options.h"
#include "store/config_record.h"
#include "store/history.h"
#include "store/macro_store.h"

struct MainState {
  std::int32_t CurList = 1;        // macro list shown on the macro panel, 1..100
  store::MacroStore CmdLists;      // the 100 macro lists, mirrored by "CmdConfig"
  store::TConfigTerminal Config;   // image of "ConfigTerminal"
  store::History OldCmdBuf;        // sent-command history, mirrored by "OldCmd"
  std::int32_t LogFontSize = 0;    // font size of the two log memos
  bool FileCmdMode = false;        // the command-file list replaces the macro panel
  std::uint32_t FileCmdIndex = 0;  // next command-file line to send, from 0
  // Steady-clock ms of the last periodic send; unset until the first one, so
  // the first periodic tick sends at once.
  std::optional<std::int64_t> LastPeriodTime;

  bool SendBusy = false;   // re-entry guard of the sending routine
  // The bytes a device that takes nothing has not taken yet (none while it
  // reads), and the commands refused since the port opened or closed (the
  // device gone): what the status line says of sending.
  std::optional<std::size_t> StalledBytes;
  int RefusedSends = 0;
  bool Closing = false;    // the window's close waits for the last sends
  bool QuietScan = false;  // the port scan shows no message
  // The user's parity, flow control, DTR, RTS and break length (Serival.ini).
  serial::LineOptions Line;
  // The language the user chose (Serival.ini); none lets the system decide.
  std::optional<Language> ChosenLanguage;
  // Serival.ini was no text this program reads: it is left as it is.
  bool IniLeftAlone = false;
  std::string SelCmd;       // command taken from a macro or the file list
  std::int32_t CurCmd = 0;  // slot whose macro editor is open
  bool EditMode = false;    // the macro panel's edit lines replace its buttons
};
