// SPDX-License-Identifier: GPL-3.0-or-later
// Log lines, the filter and the statistics beside the log.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/qt_text_codec.h"
#include "log/log_filter.h"
#include "log/log_time_mark.h"
#include "log/screen_lines.h"
#include "log/statistics_labels.h"
#include "ui/colors.h"
#include "ui/event_callback_filter.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/restore_checked.h"
#include "ui/static_text.h"

void TForm1::WireLogLineControls() {
  connect(BTClrStat, &QPushButton::clicked, this, &TForm1::BTClrStatClick);
  // A click on the mode in effect must not throw away the tail the user typed.
  OnChoosingClick(RBASCII, this, [this] { RBASCIIClick(); });
  OnChoosingClick(RBHEX, this, [this] { RBHEXClick(); });

  // The control itself is captured: a focus change while the window is being
  // destroyed must not read the form's members (IsControlExit turns it away).
  OnEvents(FiltrLog, [this, field = FiltrLog](QEvent& event) {
    if (event.type() == QEvent::MouseButtonPress) {
      FiltrLogClick();
    } else if (IsControlExit(*field, event)) {
      FiltrLogExit();
    }
    return false;
  });
}

std::string TForm1::LogTimeMark(logs::LogDirection direction) const {
  return logs::LogTimeMark(direction, Env.clock.Now());
}

std::string TForm1::LogLinePrefix(logs::LogDirection direction) const {
  return LogLinePrefix(direction, Env.clock.Now());
}

std::string TForm1::LogLinePrefix(logs::LogDirection direction, const LocalTime& at) const {
  return VisTime->isChecked() ? logs::LogTimeMark(direction, at) : std::string();
}

bool TForm1::PassesLogFilter(const std::string& line) const {
  return logs::LogPass(ToCp1251(FiltrLog->text()), line);
}

void TForm1::OutLogLine(const std::string& line) {
  for (const std::string_view screenLine : logs::SplitScreenLines(line)) {
    MainWindow->AppendLine(screenLine);
  }
  CheckLogLineLimit();

  if (State.LogToFile()) {
    ++LogFileLineCount;
    WriteLogFileLine(line);
  }
}

void TForm1::OutSentLine(const std::string& line) {
  if (PassesLogFilter(line)) {
    OutLogLine(line);
    State.Stats.CountSentLine();
  }
  LSend->setText(FromCp1251(logs::SendCountText(State.Stats)));
}

void TForm1::OutReceivedLine(const std::string& line) { OutReceivedLine(line, Env.clock.Now()); }

void TForm1::OutReceivedLine(const std::string& line, const LocalTime& receivedAt) {
  if (!PassesLogFilter(line)) return;
  CountRxLine(receivedAt);
  OutLogLine(line);
}

void TForm1::CountRxLine(const LocalTime& receivedAt) {
  const bool gapMeasured = State.Stats.CountRxLine(WeekTime(receivedAt));
  LRead->setText(FromCp1251(logs::ReadCountText(State.Stats)));
  if (gapMeasured) {
    MinTimeWait->setText(FromCp1251(logs::MinGapText(State.Stats)));
    MaxTimeWait->setText(FromCp1251(logs::MaxGapText(State.Stats)));
  }
}

void TForm1::ShowByteTotals() {
  StaticText3->setText(FromCp1251(logs::ByteTotalsText(State.Stats)));
}

void TForm1::BTClrStatClick() {
  State.Stats.ClearCounters();
  MinTimeWait->setText(FromCp1251(logs::MinGapText(State.Stats)));
  MaxTimeWait->setText(FromCp1251(logs::MaxGapText(State.Stats)));
  LRead->setText(FromCp1251(logs::ReadCountText(State.Stats)));
  LSend->setText(FromCp1251(logs::SendCountText(State.Stats)));
}

void TForm1::RBASCIIClick() { AddStrCmd->setText("$0D"); }

void TForm1::RBHEXClick() { AddStrCmd->clear(); }

void TForm1::FiltrLogClick() { SetBackColor(FiltrLog, color::kYellow); }

void TForm1::FiltrLogExit() {
  SetBackColor(FiltrLog, FiltrLog->text().isEmpty() ? color::kButtonFace : color::kYellow);
}
