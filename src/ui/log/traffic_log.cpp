// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/traffic_log.h"

#include <QPlainTextEdit>
#include <utility>

#include "log/log_filter.h"
#include "log/log_time_mark.h"
#include "log/received_line.h"
#include "log/screen_lines.h"
#include "serial/link.h"
#include "ui/file_message.h"
#include "ui/log_memo.h"
#include "ui/qt_dialogs.h"

TrafficLog::TrafficLog(TLogMemo& live, QPlainTextEdit& frozen, Clock& clock, Dialogs& dialogs,
                       QWidget& messageParent, std::filesystem::path workDir, QObject* parent)
    : QObject(parent),
      live_(live),
      frozen_(frozen),
      clock_(clock),
      dialogs_(dialogs),
      messageParent_(messageParent),
      workDir_(std::move(workDir)) {}

void TrafficLog::SetFilter(std::string filter) { filter_ = std::move(filter); }

void TrafficLog::SetTimeMarks(bool on) { timeMarks_ = on; }

void TrafficLog::SetDataMode(DataMode mode) { mode_ = mode; }

std::string TrafficLog::TimeMark(bool sent, const LocalTime& at) const {
  if (!timeMarks_) return {};
  return logs::LogTimeMark(sent ? logs::LogDirection::Sent : logs::LogDirection::Received, at);
}

void TrafficLog::Received(const serial::ClosedPacket& packet) {
  const std::optional<std::string> line =
      logs::ReceivedLine(packet.bytes, mode_, TimeMark(false, packet.closedAt));
  if (!line || !logs::LogPass(filter_, *line)) return;
  // A line that fails the filter changes no counter, no gap and no time.
  static_cast<void>(stats_.CountRxLine(WeekTime(packet.closedAt)));
  emit countsChanged();
  Output(*line);
}

void TrafficLog::Sent(const std::string& text) {
  const std::string line = TimeMark(true, clock_.Now()) + text;
  if (logs::LogPass(filter_, line)) {
    Output(line);
    stats_.CountSentLine();
  }
  emit countsChanged();
}

void TrafficLog::BytesReceived(std::size_t count) {
  stats_.AddRxBytes(count);
  emit byteTotalsChanged();
}

void TrafficLog::BytesSent(std::size_t count) {
  stats_.AddTxBytes(count);
  emit byteTotalsChanged();
}

void TrafficLog::Output(const std::string& line) {
  // CR LF, a lone CR and a lone LF each end a screen line.
  for (const std::string_view screenLine : logs::SplitScreenLines(line)) {
    live_.AppendLine(screenLine);
  }
  CheckLineLimit();
  if (view_.File == logs::LogFileState::Writing) WriteToFile(line);
}

void TrafficLog::WriteToFile(const std::string& line) {
  if (!file_.IsOpen()) return;
  const logs::LogFileResult written = file_.WriteLine(line);
  if (written.ok) return;
  // Logging pauses before the report: the message box runs its own event
  // loop, where more lines arrive, and those must not be written or reported
  // again. "Go Log" resumes into the same file.
  view_.File = logs::LogFileState::Paused;
  emit fileStateChanged();
  dialogs_.ShowMessage(&messageParent_,
                       FileMessage(tr("Не удалось записать в файл лога %1. Запись в файл "
                                      "приостановлена, \"Go Log\" продолжит её в тот же файл.")
                                       .arg(QString::fromStdString(file_.Name())),
                                   QString::fromStdString(written.reason)));
}

void TrafficLog::Clear() { live_.clear(); }

void TrafficLog::CheckLineLimit() {
  if (live_.LineCount() > kLineLimit) live_.clear();
}

bool TrafficLog::ToggleFrozen() {
  frozen_.clear();
  view_.Frozen = !view_.Frozen;
  if (view_.Frozen) {
    live_.hide();
    frozen_.show();
    // The live log's lines, an empty line and the stop mark.
    QString frozen = live_.toPlainText();
    if (!frozen.isEmpty()) frozen += '\n';
    frozen += "\n>>>>>>>>>> STOP <<<<<<<<<<";
    frozen_.setPlainText(frozen);
  } else {
    frozen_.hide();
    live_.show();
  }
  return view_.Frozen;
}

bool TrafficLog::ToggleLogOnly() {
  view_.LogOnly = !view_.LogOnly;
  return view_.LogOnly;
}

logs::ColorSchemeId TrafficLog::NextColorScheme() {
  view_.Colors = logs::NextColorScheme(view_.Colors);
  return view_.Colors;
}

void TrafficLog::ClearStatistics() {
  stats_.ClearCounters();
  emit countsChanged();
}

void TrafficLog::StartOrPauseFile() {
  using logs::LogFileState;
  if (view_.File == LogFileState::Writing) {
    view_.File = LogFileState::Paused;
    emit fileStateChanged();
    return;
  }
  if (view_.File == LogFileState::NotStarted) {
    const LocalTime now = clock_.Now();
    const logs::LogFileResult made = file_.Create(workDir_, now);
    if (!made.ok) {
      // Nothing is being written: the button and the state stay as they were,
      // and a later "Start Log" tries again under the time of that click.
      dialogs_.ShowMessage(&messageParent_,
                           FileMessage(tr("Не удалось создать файл лога %1. Лог в файл не пишется.")
                                           .arg(QString::fromStdString(logs::LogFileNameFor(now))),
                                       QString::fromStdString(made.reason)));
      return;
    }
  }
  view_.File = LogFileState::Writing;
  emit fileStateChanged();
}

void TrafficLog::CloseFile() {
  view_.File = logs::LogFileState::NotStarted;
  file_.Close();
}

void RecordTraffic(serial::Link& link, TrafficLog& log) {
  QObject::connect(&link, &serial::Link::bytesReceived, &log, &TrafficLog::BytesReceived);
  QObject::connect(&link, &serial::Link::bytesSent, &log, &TrafficLog::BytesSent);
  QObject::connect(&link, &serial::Link::packetClosed, &log, &TrafficLog::Received);
}
