// SPDX-License-Identifier: GPL-3.0-or-later
// The log file and the log's view controls: clearing, freezing the view,
// hiding the lower panels, colours and font size.
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "log/log_file_writer.h"
#include "log/log_view_rules.h"
#include "ui/colors.h"
#include "ui/file_message.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

QString LoggingText(const std::string& name) {
  return "Лог записывается в файл " + QString::fromStdString(name);
}

QString PausedText(const std::string& name) {
  return "Запись в файл лога приостановлена (" + QString::fromStdString(name) + ")";
}

void SetLogFontSize(QWidget* memo, int size) {
  QFont font = memo->font();
  font.setPointSize(size);
  memo->setFont(font);
}

}  // namespace

void TForm1::WireLogViewControls() {
  connect(BTLog, &QPushButton::clicked, this, &TForm1::BTLogClick);
  connect(StartLog, &QPushButton::clicked, this, &TForm1::StartLogClick);
  connect(StartStop, &QPushButton::clicked, this, &TForm1::StartStopClick);
  connect(MonDialog, &QPushButton::clicked, this, &TForm1::MonDialogClick);
  connect(BTPalitra, &QPushButton::clicked, this, &TForm1::BTPalitraClick);
  connect(Srift, &TUpDown::clicked, this, &TForm1::SriftClick);
}

void TForm1::BTLogClick() { MainWindow->clear(); }

void TForm1::StartLogClick() {
  using logs::LogFileState;
  if (State.LogView.File == LogFileState::Writing) {
    State.LogView.File = LogFileState::Paused;
    ShowLogFileState();
    return;
  }

  if (State.LogView.File == LogFileState::NotStarted) {
    const LocalTime now = Env.clock.Now();
    const logs::LogFileResult made = LogFile.Create(QDir(Env.workDir).filesystemPath(), now);
    if (!made.ok) {
      // Nothing is being written: the button and the state stay as they were,
      // and a later "Start Log" tries again under the time of that click.
      Env.dialogs.ShowMessage(
          this, FileMessage(QString("Не удалось создать файл лога %1. Лог в файл не пишется.")
                                .arg(QString::fromStdString(logs::LogFileNameFor(now))),
                            QString::fromStdString(made.reason)));
      return;
    }
    State.LogFileName = LogFile.Name();
  }
  State.LogView.File = LogFileState::Writing;
  ShowLogFileState();
}

void TForm1::ShowLogFileState() {
  switch (State.LogView.File) {
    case logs::LogFileState::NotStarted:
      StartLog->setText("Start Log");
      STLog->setText("Запись в файл не ведётся");
      return;
    case logs::LogFileState::Writing:
      StartLog->setText("Pause Log");
      STLog->setText(LoggingText(State.LogFileName));
      return;
    case logs::LogFileState::Paused:
      StartLog->setText("Go Log");
      STLog->setText(PausedText(State.LogFileName));
      return;
  }
}

void TForm1::WriteLogFileLine(const std::string& line) {
  if (!State.LogToFile() || !LogFile.IsOpen()) return;
  const logs::LogFileResult written = LogFile.WriteLine(line);
  if (written.ok) return;
  // Logging pauses before the report: the message box runs its own event
  // loop, where more lines arrive, and those must not be written or reported
  // again. "Go Log" resumes into the same file.
  State.LogView.File = logs::LogFileState::Paused;
  ShowLogFileState();
  Env.dialogs.ShowMessage(
      this, FileMessage(QString("Не удалось записать в файл лога %1. Запись в файл "
                                "приостановлена, \"Go Log\" продолжит её в тот же файл.")
                            .arg(QString::fromStdString(State.LogFileName)),
                        QString::fromStdString(written.reason)));
}

void TForm1::CloseLogFile() {
  State.LogView.File = logs::LogFileState::NotStarted;
  LogFile.Close();
}

void TForm1::StartStopClick() {
  SecondWindow->clear();
  State.LogView.Frozen = !State.LogView.Frozen;
  StartStop->setText(State.LogView.Frozen ? ">" : "||");
  if (State.LogView.Frozen) {
    MainWindow->hide();
    SecondWindow->show();
    // The live log's lines, an empty line and the stop mark.
    QString frozen = MainWindow->toPlainText();
    if (!frozen.isEmpty()) frozen += '\n';
    frozen += "\n>>>>>>>>>> STOP <<<<<<<<<<";
    SecondWindow->setPlainText(frozen);
    return;
  }
  SecondWindow->hide();
  MainWindow->show();
}

void TForm1::MonDialogClick() {
  const int panels = LogPanel->height() + MainPanel->height();
  State.LogView.LogOnly = !State.LogView.LogOnly;
  const bool showPanels = !State.LogView.LogOnly;
  const int change = showPanels ? -panels : panels;
  LogPanel->setVisible(showPanels);
  MainPanel->setVisible(showPanels);
  for (QWidget* memo : {static_cast<QWidget*>(MainWindow), static_cast<QWidget*>(SecondWindow)}) {
    memo->resize(memo->width(), memo->height() + change);
  }
  MonDialog->setText(showPanels ? "M" : "D");
}

void TForm1::BTPalitraClick() {
  State.LogView.Colors = logs::NextColorScheme(State.LogView.Colors);
  const logs::ColorScheme colors = logs::ColorSchemeFor(State.LogView.Colors);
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
