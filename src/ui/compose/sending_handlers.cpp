// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "compose/send_scheduler.h"
#include "core/qt_text_codec.h"
#include "ui/event_callback_filter.h"
#include "serial/link.h"
#include "ui/main_window.h"
#include "ui/mode_buttons.h"
#include "ui/restore_checked.h"

namespace {

const char* const kAllSent = QT_TRANSLATE_NOOP("TForm1", "Все команды отправлены");

// The period timer wakes only when a send can be due. While none can be (the
// period field is empty or no number, or the port is closed) it looks again
// at this pace, so a port that opens or a period typed in is seen at once.
constexpr int kWaitingTickMs = 10;
// In another mode its ticks do nothing; choosing "Период, мс:" restarts it.
constexpr int kIdleTickMs = 50;
// An upper bound, so that a long period never needs more than an int.
constexpr std::int64_t kLongestTickMs = 100000;

// The command-file list as the scheduler sees it.
compose::FileCursor CommandFileCursor(const TForm1& form) {
  return compose::FileCursor{.loaded = form.State.FileCmdMode,
                             .lineCount = static_cast<std::size_t>(form.OldCmdList->count()),
                             .cyclic = form.CiklSend->isChecked(),
                             .next = form.State.FileCmdIndex};
}

}  // namespace

ModeButtons<compose::SendMode, 4> TForm1::SendModeButtons() const {
  return {{{{compose::SendMode::Manual, RBManual},
            {compose::SendMode::OnSelect, RBSel},
            {compose::SendMode::AfterAnswer, RBAfterAns},
            {compose::SendMode::Periodic, RBPeriod}}}};
}

compose::SendMode TForm1::CurrentSendMode() const {
  return SendModeButtons().Chosen(compose::SendMode::Manual);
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

void TForm1::CarryOut(const compose::SendDecision& decision) {
  // The new state is in place before anything is sent: a send or a message
  // may run a nested event loop in which another step reads it.
  State.FileCmdIndex = decision.nextLine;
  if (decision.lastSend) State.LastPeriodTime = decision.lastSend;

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
  if (decision.showAllSent) Env.dialogs.ShowMessage(this, tr(kAllSent));
}

void TForm1::StartSendCommands() {
  CarryOut(compose::StartSendDecision(CurrentSendMode(), CommandFileCursor(*this)));
}

void TForm1::AfterAnswerStep() {
  // An answer that comes while a packet still drains sends nothing: an
  // automatic send is not queued behind the user's. Nor does the device's
  // last packet, closed as the window closes.
  if (State.Closing || SerialLink->Sending()) return;
  CarryOut(compose::AfterAnswerDecision(CurrentSendMode(), CommandFileCursor(*this)));
}

void TForm1::TimerPeriodTimer() {
  // The timer's waits end on whole milliseconds counted from wherever in a
  // millisecond it was set, so it is planned to wake within the millisecond
  // before a send falls due, and the rest of that millisecond is waited out
  // here: every send then leaves at the start of its millisecond, not
  // anywhere up to one later, and a wake a little late still sends in the
  // right millisecond.
  if (const std::int64_t now = Env.clock.SteadyMs();
      !SerialLink->Sending() &&
      compose::SendDueNextMs(CurrentSendMode(), {now, State.LastPeriodTime},
                             compose::PeriodFromText(ToCp1251(PeriodTX->text())), SerialLink->IsOpen())) {
    Env.clock.SleepUntilSteadyMs(now + 1);
  }
  PeriodTick();
}

void TForm1::PeriodTick() {
  // While a packet drains no tick sends and none is queued: the first tick
  // after the drain (SendsDrained) sends what is due, as the first tick
  // after a write that held the program did.
  if (SerialLink->Sending()) {
    if (TimerPeriod->isActive()) TimerPeriod->start(kWaitingTickMs);
    return;
  }
  const compose::SendMode mode = CurrentSendMode();
  const std::optional<std::int64_t> period = compose::PeriodFromText(ToCp1251(PeriodTX->text()));
  CarryOut(compose::PeriodTickDecision(mode, {Env.clock.SteadyMs(), State.LastPeriodTime}, period,
                                       SerialLink->IsOpen(), CommandFileCursor(*this)));

  // A message box shown above may have run for a while, and the timer may
  // have been stopped meanwhile: plan the next tick from now.
  if (!TimerPeriod->isActive()) return;
  std::int64_t next = kIdleTickMs;
  if (mode == compose::SendMode::Periodic) {
    // One less than the time until the send falls due: the wake comes within
    // the millisecond before.
    next = period && SerialLink->IsOpen()
               ? compose::MsUntilPeriodDue({Env.clock.SteadyMs(), State.LastPeriodTime}, *period) - 1
               : kWaitingTickMs;
  }
  // Started again even with an unchanged interval, so that the wait counts
  // from now and not from when the timer was due, which may be up to a
  // millisecond earlier.
  TimerPeriod->start(static_cast<int>(std::clamp<std::int64_t>(next, 0, kLongestTickMs)));
}

void TForm1::SendsDrained() {
  if (TimerPeriod->isActive()) TimerPeriod->start(0);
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
  OnChoosingClick(RBManual, this, [this] { RBManualClick(); });
  OnChoosingClick(RBSel, this, [this] { RBSelClick(); });
  OnChoosingClick(RBAfterAns, this, [this] { RBAfterAnsClick(); });
  OnChoosingClick(RBPeriod, this, [this] { RBPeriodClick(); });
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
