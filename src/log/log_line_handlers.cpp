// Log lines, the filter and the statistics beside the log.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "log/log_filter.h"
#include "log/screen_lines.h"
#include "log/statistics_labels.h"
#include "ui/colors.h"
#include "ui/event_callback_filter.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/text_codec.h"

namespace {

// The design runs a radio button's handler when a click selects it, not when
// the button already chosen is clicked again; a click on the mode in effect
// must not throw away the tail the user typed. `pressed` comes before every
// click (mouse, keyboard, click()), so it sees the state the click started from.
void ConnectSelectingClick(QRadioButton* button, TForm1* form, void (TForm1::*handler)()) {
  auto wasChecked = std::make_shared<bool>(false);
  QObject::connect(button, &QAbstractButton::pressed, form,
                   [button, wasChecked] { *wasChecked = button->isChecked(); });
  QObject::connect(button, &QAbstractButton::clicked, form, [form, handler, wasChecked] {
    if (!*wasChecked) (form->*handler)();
  });
}

}  // namespace

void TForm1::WireLogLineControls() {
  connect(BTClrStat, &QPushButton::clicked, this, &TForm1::BTClrStatClick);
  ConnectSelectingClick(RBASCII, this, &TForm1::RBASCIIClick);
  ConnectSelectingClick(RBHEX, this, &TForm1::RBHEXClick);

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

std::string TForm1::LogTimeMark(LogDirection direction) const {
  return ::LogTimeMark(direction, Env.clock.Now());
}

std::string TForm1::LogLinePrefix(LogDirection direction) const {
  return VisTime->isChecked() ? LogTimeMark(direction) : std::string();
}

bool TForm1::PassesLogFilter(const std::string& line) const {
  return LogPass(ToCp1251(FiltrLog->text()), line);
}

void TForm1::OutLogLine(const std::string& line) {
  for (const std::string_view screenLine : SplitScreenLines(line)) {
    MainWindow->AppendLine(screenLine);
  }
  CheckLogLineLimit();

  if (State.LogToFile) {
    ++LogFileLineCount;
    WriteLogFileLine(line);
  }
}

void TForm1::OutSentLine(const std::string& line) {
  if (PassesLogFilter(line)) {
    OutLogLine(line);
    State.Stats.CountSentLine();
  }
  LSend->setText(FromCp1251(SendCountText(State.Stats)));
}

void TForm1::OutReceivedLine(const std::string& line) {
  if (!PassesLogFilter(line)) return;
  CountRxLine();
  OutLogLine(line);
}

void TForm1::CountRxLine() {
  const bool gapMeasured = State.Stats.CountRxLine(WeekTime(Env.clock.Now()));
  LRead->setText(FromCp1251(ReadCountText(State.Stats)));
  if (gapMeasured) {
    MinTimeWait->setText(FromCp1251(MinGapText(State.Stats)));
    MaxTimeWait->setText(FromCp1251(MaxGapText(State.Stats)));
  }
}

void TForm1::ShowByteTotals() { StaticText3->setText(FromCp1251(ByteTotalsText(State.Stats))); }

void TForm1::BTClrStatClick() {
  State.Stats.ClearCounters();
  MinTimeWait->setText(FromCp1251(MinGapText(State.Stats)));
  MaxTimeWait->setText(FromCp1251(MaxGapText(State.Stats)));
  LRead->setText(FromCp1251(ReadCountText(State.Stats)));
  LSend->setText(FromCp1251(SendCountText(State.Stats)));
}

void TForm1::RBASCIIClick() { AddStrCmd->setText("$0D"); }

void TForm1::RBHEXClick() { AddStrCmd->clear(); }

void TForm1::FiltrLogClick() { SetBackColor(FiltrLog, color::kYellow); }

void TForm1::FiltrLogExit() {
  SetBackColor(FiltrLog, FiltrLog->text().isEmpty() ? color::kButtonFace : color::kYellow);
}
