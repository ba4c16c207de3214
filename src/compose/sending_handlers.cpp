// The sending modes: the mode switch, the button "Команда из файла", the
// period timer, the after-answer step and the sending hook after a
// connection. What to send when is decided by compose/send_scheduler; this
// file only reads the controls and carries the decisions out.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "ui/event_callback_filter.h"
#include "ui/main_window.h"
#include "ui/text_codec.h"

namespace {

const QString kAllSent = QStringLiteral("Все команды отправлены");

// The period timer wakes only when a send can be due. While none can be (the
// period field is empty or no number, or the port is closed) it looks again
// at this pace, so a port that opens or a period typed in is seen at once.
constexpr int kWaitingTickMs = 10;
// In another mode its ticks do nothing; choosing "Период, мс:" restarts it.
constexpr int kIdleTickMs = 50;
// An upper bound, so that a long period never needs more than an int.
constexpr std::int64_t kLongestTickMs = 100000;

}  // namespace

SendMode TForm1::CurrentSendMode() const {
  if (RBSel->isChecked()) return SendMode::OnSelect;
  if (RBAfterAns->isChecked()) return SendMode::AfterAnswer;
  if (RBPeriod->isChecked()) return SendMode::Periodic;
  return SendMode::Manual;
}

void TForm1::RBManualClick() {
  SendStart->setEnabled(true);
  CiklSend->setEnabled(false);
}

void TForm1::RBSelClick() {
  SendStart->setEnabled(false);
  CiklSend->setEnabled(false);
}

void TForm1::RBAfterAnsClick() {
  SendStart->setEnabled(true);
  CiklSend->setEnabled(true);
}

void TForm1::RBPeriodClick() {
  SendStart->setEnabled(true);
  CiklSend->setEnabled(true);
  // The first tick comes at once and finds out itself when the next is due.
  TimerPeriod->setInterval(1);
  TimerPeriod->start();
}

FileCursor TForm1::CommandFileCursor() {
  return FileCursor{.loaded = State.FileCmdMode,
                    .lineCount = static_cast<std::size_t>(OldCmdList->count()),
                    .cyclic = CiklSend->isChecked(),
                    .next = State.FileCmdIndex};
}

void TForm1::CarryOut(const SendDecision& decision) {
  if (decision.stopPeriodTimer) {
    TimerPeriod->stop();
    // Whoever starts it again (the housekeeping rule, once this handler is
    // done) gets a prompt tick.
    TimerPeriod->setInterval(1);
    QTimer::singleShot(0, this, &TForm1::KeepCyclicPeriodTimer);
  }
  if (decision.startPeriodTimer) {
    TimerPeriod->setInterval(1);
    TimerPeriod->start();
  }
  if (decision.fileLine) SendCommandFileLine(*decision.fileLine);
  if (decision.sendCommandLine) SendPortData(ToCp1251(MainStrCmd->text()));
  if (decision.showAllSent) Env.dialogs.ShowMessage(this, kAllSent);
}

void TForm1::StartSendCommands() { CarryOut(::StartSendCommands(CurrentSendMode(), CommandFileCursor())); }

void TForm1::AfterAnswerStep() { CarryOut(::AfterAnswerStep(CurrentSendMode(), CommandFileCursor())); }

void TForm1::TimerPeriodTimer() {
  const SendMode mode = CurrentSendMode();
  const std::optional<std::int64_t> period = PeriodFromText(ToCp1251(PeriodTX->text()));
  CarryOut(PeriodTick(mode, PeriodClock{Env.clock.SteadyMs(), State.LastPeriodTime}, period,
                      State.PortOpen, CommandFileCursor()));

  // A message box shown above may have run for a while, and the timer may
  // have been stopped meanwhile: plan the next tick from now.
  if (!TimerPeriod->isActive()) return;
  std::int64_t next = kIdleTickMs;
  if (mode == SendMode::Periodic) {
    next = period && State.PortOpen
               ? MsUntilPeriodDue(PeriodClock{Env.clock.SteadyMs(), State.LastPeriodTime}, *period)
               : kWaitingTickMs;
  }
  const int interval = static_cast<int>(std::clamp<std::int64_t>(next, 1, kLongestTickMs));
  // Setting the interval restarts the timer, so only a change is set.
  if (TimerPeriod->interval() != interval) TimerPeriod->setInterval(interval);
}

bool TForm1::PeriodTXKeyPress(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Backspace) return false;
  // Enter and Escape type characters too; the other special keys (arrows,
  // Home, End, Delete, Tab, the modifiers alone) move and edit without
  // typing one and are left alone.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
  if (key >= Qt::Key_Escape && key != Qt::Key_unknown) return false;
  // With Ctrl a key types a control character, such as the paste key, which
  // would bring in any text.
  if ((event.modifiers() & Qt::ControlModifier) != 0) return true;
  const QString text = event.text();
  const bool digit = text.size() == 1 && text.front() >= QLatin1Char('0') &&
                     text.front() <= QLatin1Char('9');
  return !digit;
}

void TForm1::CheckSendDataAftConnect() {
  if (State.FileCmdMode) {
    StartSendCommands();
  } else {
    SendPortData(ToCp1251(MainStrCmd->text()));
  }
}

void TForm1::WireSendingControls() {
  connect(RBManual, &QRadioButton::clicked, this, &TForm1::RBManualClick);
  connect(RBSel, &QRadioButton::clicked, this, &TForm1::RBSelClick);
  connect(RBAfterAns, &QRadioButton::clicked, this, &TForm1::RBAfterAnsClick);
  connect(RBPeriod, &QRadioButton::clicked, this, &TForm1::RBPeriodClick);
  connect(SendStart, &QPushButton::clicked, this, &TForm1::SendStartClick);
  connect(ButtonReadFile, &QPushButton::clicked, this, &TForm1::ButtonReadFileClick);

  TimerPeriod->setTimerType(Qt::PreciseTimer);
  connect(TimerPeriod, &QTimer::timeout, this, &TForm1::TimerPeriodTimer);
  // A new period is looked at by the next tick at once, not after the wait
  // planned for the old one.
  connect(PeriodTX, &QLineEdit::textChanged, this, [this] {
    if (TimerPeriod->isActive() && TimerPeriod->interval() != 1) TimerPeriod->setInterval(1);
  });
  OnEvents(PeriodTX, [this](QEvent& event) {
    return event.type() == QEvent::KeyPress && PeriodTXKeyPress(static_cast<QKeyEvent&>(event));
  });

  WireCommandFileList();
}
