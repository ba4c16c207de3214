// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's shared state: every value several subsystems read and
// write, owned by the main window for the whole run and touched only on the
// user-interface thread. Start values are those the window's creation gives.
#include <cstdint>
#include <optional>
#include <string>

#include "core/language.h"
#include "log/log_statistics.h"
#include "log/log_view_rules.h"
#include "serial/line_options.h"
#include "serial/line_settings.h"
#include "store/config_record.h"
#include "store/history.h"
#include "store/macro_store.h"

struct MainState {
  std::int32_t CurList = 1;          // macro list shown on the macro panel, 1..100
  store::MacroStore CmdLists;        // the 100 macro lists, mirrored by "CmdConfig"
  store::TConfigTerminal Config;     // image of "ConfigTerminal"
  store::History OldCmdBuf;          // sent-command history, mirrored by "OldCmd"
  std::int32_t LogFontSize = 0;      // font size of the two log memos
  bool FileCmdMode = false;          // the command-file list replaces the macro panel
  std::uint32_t FileCmdIndex = 0;    // next command-file line to send, from 0
  // Steady-clock ms of the last periodic send; unset until the first one, so
  // the first periodic tick sends at once.
  std::optional<std::int64_t> LastPeriodTime;

  // SendCount, ReadCount, MinGap, MaxGap, the packet times, TxBytes, RxBytes.
  logs::LogStatistics Stats;

  bool SendBusy = false;             // re-entry guard of the sending routine
  bool QuietScan = false;            // the port scan shows no message
  // Read from the four port boxes by the last open.
  std::string PortName;
  std::int32_t PortBaud = 0;
  std::int32_t PortBits = 0;
  serial::StopBits PortStopBits = serial::StopBits::One;
  // The user's parity, flow control, DTR, RTS and break length (Serival.ini).
  serial::LineOptions Line;
  // The language the user chose (Serival.ini); none lets the system decide.
  std::optional<Language> ChosenLanguage;
  // The log file, the frozen view, the log-only view and the colour scheme,
  // as the log's view controls show them.
  logs::LogViewState LogView;
  std::string LogFileName;
  std::string SelCmd;                // command taken from a macro or the file list
  std::int32_t CurCmd = 0;           // slot whose macro editor is open
  bool EditMode = false;             // the macro panel's edit lines replace its buttons

  // The log file has been made in this run.
  bool LogFileOpen() const { return LogView.File != logs::LogFileState::NotStarted; }
  // Shown lines are copied to the log file now.
  bool LogToFile() const { return LogView.File == logs::LogFileState::Writing; }
};
