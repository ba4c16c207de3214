// SPDX-License-Identifier: GPL-3.0-or-later
// The log file and the log's view controls: clearing, freezing the view,
// hiding the lower panels, colours and font size.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "log/log_file_name.h"
#include "log/log_view_rules.h"
#include "ui/colors.h"
#include "ui/file_message.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

QString LoggingText(const std::string& name) {
  return TForm1::tr("Лог записывается в файл %1").arg(QString::fromStdString(name));
}

QString PausedText(const std::string& name) {
  return TForm1::tr("Запись в файл лога приостановлена (%1)").arg(QString::fromStdString(name));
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
    const std::string name = logs::LogFileNameFor(Env.clock.Now());
    if (LogFile == nullptr) LogFile = new QFile(this);
    LogFile->setFileName(WorkFile(QString::fromStdString(name)));
    // Unbuffered: every line reaches the system at once, so a failing write
    // is seen (and reported) with the line that failed.
    if (!LogFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
      // Nothing is being written: the button and the state stay as they were,
      // and a later "Start Log" tries again under the time of that click.
      Env.dialogs.ShowMessage(
          this, FileMessage(tr("Не удалось создать файл лога %1. Лог в файл не пишется.")
                                .arg(QString::fromStdString(name)),
                            LogFile->errorString()));
      return;
    }
    State.LogFileName = name;
  }
  State.LogView.File = LogFileState::Writing;
  ShowLogFileState();
}

void TForm1::ShowLogFileState() {
  switch (State.LogView.File) {
    case logs::LogFileState::NotStarted:
      StartLog->setText("Start Log");
      STLog->setText(tr("Запись в файл не ведётся"));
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
  if (!State.LogToFile() || LogFile == nullptr || !LogFile->isOpen()) return;
  const std::string bytes = logs::LogFileLine(line);
  const qint64 size = static_cast<qint64>(bytes.size());
  qint64 done = 0;
  while (done < size) {
    const qint64 n = LogFile->write(bytes.data() + done, size - done);
    if (n <= 0) break;
    done += n;
  }
  if (done == size) return;
  // Logging pauses before the report: the message box runs its own event
  // loop, where more lines arrive, and those must not be written or reported
  // again. "Go Log" resumes into the same file.
  const QString error = LogFile->errorString();
  State.LogView.File = logs::LogFileState::Paused;
  ShowLogFileState();
  Env.dialogs.ShowMessage(this,
                          FileMessage(tr("Не удалось записать в файл лога %1. Запись в файл "
                                         "приостановлена, \"Go Log\" продолжит её в тот же файл.")
                                          .arg(QString::fromStdString(State.LogFileName)),
                                      error));
}

void TForm1::CloseLogFile() {
  State.LogView.File = logs::LogFileState::NotStarted;
  if (LogFile != nullptr) LogFile->close();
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
