// SPDX-License-Identifier: GPL-3.0-or-later
// Log lines, the filter and the statistics beside the log: the controls hand
// their values to the traffic log as they change, and show what it counts.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/qt_text_codec.h"
#include "log/statistics_labels.h"
#include "ui/colors.h"
#include "ui/event_callback_filter.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"
#include "ui/restore_checked.h"
#include "ui/static_text.h"

namespace {

// The four labels follow the counters; a line changes one or three of
// them, and a label told its own text again is left alone.
void ShowCounts(TForm1& form) {
  const logs::LogStatistics& stats = form.Log->Statistics();
  const auto show = [](QLabel* label, const std::string& text) {
    const QString shown = FromCp1251(text);
    if (label->text() != shown) label->setText(shown);
  };
  show(form.LSend, logs::SendCountText(stats));
  show(form.LRead, logs::ReadCountText(stats));
  show(form.MinTimeWait, logs::MinGapText(stats));
  show(form.MaxTimeWait, logs::MaxGapText(stats));
}

}  // namespace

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

  // What the traffic log takes from the controls, whenever it changes
  // (typed, restored from the settings or set by a handler).
  connect(FiltrLog, &QLineEdit::textChanged, Log,
          [log = Log](const QString& text) { log->SetFilter(ToCp1251(text)); });
  connect(VisTime, &QCheckBox::toggled, Log, &TrafficLog::SetTimeMarks);
  for (QRadioButton* mode : {RBASCII, RBHEX}) {
    connect(mode, &QRadioButton::toggled, Log, [this] { Log->SetDataMode(CurrentDataMode()); });
  }
  Log->SetFilter(ToCp1251(FiltrLog->text()));
  Log->SetTimeMarks(VisTime->isChecked());
  Log->SetDataMode(CurrentDataMode());

  // What the window shows of it.
  connect(Log, &TrafficLog::countsChanged, this, [this] { ShowCounts(*this); });
  connect(Log, &TrafficLog::byteTotalsChanged, this,
          [this] { StaticText3->setText(FromCp1251(logs::ByteTotalsText(Log->Statistics()))); });
}

void TForm1::BTClrStatClick() { Log->ClearStatistics(); }

void TForm1::RBASCIIClick() { AddStrCmd->setText("$0D"); }

void TForm1::RBHEXClick() { AddStrCmd->clear(); }

void TForm1::FiltrLogClick() { SetBackColor(FiltrLog, color::kYellow); }

void TForm1::FiltrLogExit() {
  SetBackColor(FiltrLog, FiltrLog->text().isEmpty() ? color::kButtonFace : color::kYellow);
}
