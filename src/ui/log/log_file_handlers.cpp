// SPDX-License-Identifier: GPL-3.0-or-later
// The log file and the log's view controls: clearing, freezing the view,
// hiding the lower panels, colours and font size. The traffic log keeps the
// file, the frozen copy and the view's state; the handlers show them.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "log/log_view_rules.h"
#include "ui/colors.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/state_captions.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

void SetLogFontSize(QWidget* memo, int size) {
  QFont font = memo->font();
  font.setPointSize(size);
  memo->setFont(font);
}

}  // namespace

void ShowLogFileState(TForm1& form) {
  const QString name = QString::fromStdString(form.Log->FileName());
  QString status;
  switch (form.Log->FileState()) {
    case logs::LogFileState::NotStarted:
      form.StartLog->setText("Start Log");
      status = TForm1::tr("Запись в файл не ведётся");
      break;
    case logs::LogFileState::Writing:
      form.StartLog->setText("Pause Log");
      status = TForm1::tr("Лог записывается в файл %1").arg(name);
      break;
    case logs::LogFileState::Paused:
      form.StartLog->setText("Go Log");
      status = TForm1::tr("Запись в файл лога приостановлена (%1)").arg(name);
      break;
  }
  // What sending has to say (a device that takes nothing) matters more
  // while it lasts, and the line says it in place of the file's state.
  form.STLog->setText(status);
}

void TForm1::WireLogViewControls() {
  connect(BTLog, &QPushButton::clicked, this, &TForm1::BTLogClick);
  connect(StartLog, &QPushButton::clicked, this, &TForm1::StartLogClick);
  connect(StartStop, &QPushButton::clicked, this, &TForm1::StartStopClick);
  connect(MonDialog, &QPushButton::clicked, this, &TForm1::MonDialogClick);
  connect(BTPalitra, &QPushButton::clicked, this, &TForm1::BTPalitraClick);
  connect(Srift, &TUpDown::clicked, this, &TForm1::SriftClick);
  connect(Log, &TrafficLog::fileStateChanged, this, [this] { ShowLogFileState(*this); });
}

void TForm1::BTLogClick() { Log->Clear(); }

void TForm1::StartLogClick() { Log->StartOrPauseFile(); }

void TForm1::StartStopClick() { StartStop->setText(Log->ToggleFrozen() ? ">" : "||"); }

void TForm1::MonDialogClick() {
  const int panels = LogPanel->height() + MainPanel->height();
  const bool showPanels = !Log->ToggleLogOnly();
  const int change = showPanels ? -panels : panels;
  LogPanel->setVisible(showPanels);
  MainPanel->setVisible(showPanels);
  for (QWidget* memo : {static_cast<QWidget*>(MainWindow), static_cast<QWidget*>(SecondWindow)}) {
    memo->resize(memo->width(), memo->height() + change);
  }
  MonDialog->setText(showPanels ? "M" : "D");
}

void TForm1::BTPalitraClick() {
  const logs::ColorScheme colors = logs::ColorSchemeFor(Log->NextColorScheme());
  SetSchemeColors(colors.back, colors.text);
}

void TForm1::SetSchemeColors(ColorValue back, ColorValue text) {
  QWidget* const painted[] = {MainStrCmd, FastOldCmd, AddStrCmd, OldCmdList, LBTail, MainWindow};
  for (QWidget* control : painted) SetBackColor(control, back);
  for (QWidget* control : painted) SetFontColor(control, text);
}

void TForm1::SriftClick(UpDownButton direction) {
  State.LogFontSize = logs::StepLogFontSize(State.LogFontSize, direction == UpDownButton::Up);
  SriftText->setText(QString::number(State.LogFontSize));
  SetLogFontSize(MainWindow, State.LogFontSize);
  SetLogFontSize(SecondWindow, State.LogFontSize);
}
