// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of the traffic: every packet sent and received becomes a log
// line, which goes through the filter to the live log and, while logging, to
// the log file; the counters and gaps beside the log, the byte totals, the
// frozen copy and the log file's state are kept here too. The values it needs
// from the window's controls (filter, time marks, data mode) are pushed in
// when the controls change; what the window shows of it comes out as signals.
// It knows nothing of the window that shows it.
#include <QObject>
#include <cstddef>
#include <filesystem>
#include <string>

#include "core/clock.h"
#include "core/data_mode.h"
#include "log/log_file_writer.h"
#include "log/log_statistics.h"
#include "log/log_view_rules.h"

class Dialogs;
class QPlainTextEdit;
class QWidget;
class TLogMemo;

namespace serial {
class Link;
struct ClosedPacket;
}  // namespace serial

class TrafficLog final : public QObject {
  Q_OBJECT

 public:
  // The live log holds at most this many screen lines; the next line after
  // it empties the live log (the file is not affected).
  static constexpr int kLineLimit = 10000;

  // `live` and `frozen` are the two log views; failures of the log file are
  // reported through `dialogs` over `messageParent`; the file is made in
  // `workDir`.
  TrafficLog(TLogMemo& live, QPlainTextEdit& frozen, Clock& clock, Dialogs& dialogs,
             QWidget& messageParent, std::filesystem::path workDir, QObject* parent = nullptr);

  // --- the controls' values ---
  // The filter's whole text (code page 1251); empty lets every line through.
  void SetFilter(std::string filter);
  // Lines start with the time mark while this is on ("TIME + ").
  void SetTimeMarks(bool on);
  // How received bytes are shown.
  void SetDataMode(DataMode mode);
  DataMode Mode() const { return mode_; }

  // --- the traffic ---
  // A received packet: its line, with the time mark of when it was closed,
  // counted, timed and shown when it passes the filter. A packet of line
  // feeds only in ASCII makes no line and changes nothing.
  void Received(const serial::ClosedPacket& packet);
  // A sent command's log text: with the time mark of now, shown and counted
  // when it passes the filter; the sent count is told either way.
  void Sent(const std::string& text);
  void BytesReceived(std::size_t count);
  void BytesSent(std::size_t count);

  // --- the view and the statistics ---
  // Empties the live log; the file and the frozen copy stay.
  void Clear();
  // Empties the live log once it holds more than kLineLimit lines.
  void CheckLineLimit();
  // Freezes the view (a copy of the live log with the stop mark) or goes
  // back to the live log; returns whether the view is frozen now.
  bool ToggleFrozen();
  // The lower panels are hidden or shown again; returns whether hidden now.
  bool ToggleLogOnly();
  // The next colour scheme of the log, now applied.
  logs::ColorSchemeId NextColorScheme();
  // Counters and gaps start again; the byte totals and packet times stay.
  void ClearStatistics();

  // --- the log file ---
  // "Start Log": makes the file at the first start of the run (named by the
  // time of now), then pauses and resumes writing into it. A file that
  // cannot be made is reported and nothing changes.
  void StartOrPauseFile();
  // Closes the file at the end of the run.
  void CloseFile();
  logs::LogFileState FileState() const { return view_.File; }
  // The file's name; empty until it is made.
  std::string FileName() const { return file_.Name(); }

  const logs::LogStatistics& Statistics() const { return stats_; }
  const logs::LogViewState& View() const { return view_; }

 signals:
  // The sent or received count changed, or the gaps, or all were cleared.
  void countsChanged();
  // The bytes read or written changed.
  void byteTotalsChanged();
  // The log file was made, paused or resumed.
  void fileStateChanged();

 private:
  std::string TimeMark(bool sent, const LocalTime& at) const;
  void Output(const std::string& line);
  void WriteToFile(const std::string& line);

  TLogMemo& live_;
  QPlainTextEdit& frozen_;
  Clock& clock_;
  Dialogs& dialogs_;
  QWidget& messageParent_;
  const std::filesystem::path workDir_;

  std::string filter_;
  bool timeMarks_ = false;
  DataMode mode_ = DataMode::Ascii;

  logs::LogStatistics stats_;
  logs::LogViewState view_;
  logs::LogFileWriter file_;
};

// Connects the link's bytes and packets to `log`, once, where the window is
// put together; whatever answers the packets is connected after it, so an
// answer's line is in the log before the next command goes out.
void RecordTraffic(serial::Link& link, TrafficLog& log);
