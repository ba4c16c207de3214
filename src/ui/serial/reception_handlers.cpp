// Reception: the receive poll gathers arriving bytes into packets, closed by
// the quiet time or by size, and hands each answer to the sending modes.
#include <QTimer>
#include <optional>

#include "core/busy_flag.h"
#include "core/color_value.h"
#include "log/log_time_mark.h"
#include "log/received_line.h"
#include "serial/port.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

void TForm1::WireReceptionControls() {
  connect(RxTimer, &QTimer::timeout, this, &TForm1::RxTimerTimer);
  connect(TimeOutRx, &TUpDown::clicked, this, &TForm1::TimeOutRxClick);
}

void TForm1::StartReceiving() {
  // The port object reports arriving input; the poll then runs until the
  // packet is closed, and sleeps while the line is silent.
  State.PortHandle->SetInputNotifier([this] {
    if (RxTimer->isActive() && RxTimer->interval() <= 1) return;  // polling already
    RxTimer->start(1);
    // A sleeping poll fetches the input at once rather than a tick later: an
    // answer's quiet time then starts with its arrival.
    QTimer::singleShot(0, this, &TForm1::RxTimerTimer);
  });
  RxTimer->start(1);
}

void TForm1::RxTimerTimer() {
  if (State.RxBusy) return;
  const BusyFlag busy(State.RxBusy);

  if (!State.PortOpen) {
    // Nothing can arrive until the port opens again (StartReceiving).
    RxTimer->stop();
    return;
  }
  // A late tick stands for the polls the timer missed while input was
  // queued. A missed poll that would find nothing waiting does nothing this
  // one has not done: the last bytes came this very millisecond.
  const int polls = State.RxPace.Begin(Env.clock.SteadyMs());
  std::int32_t now = 0;
  for (int poll = 0; poll < polls && State.PortOpen; ++poll) {
    const std::size_t waiting = State.PortHandle->BytesWaiting();
    if (poll > 0 && waiting == 0) break;
    now = WeekTime(Env.clock.Now());
    if (waiting > 0) ReadComInBufRx(waiting);
    if (State.Rx.Due(now, waiting > 0, State.TimeRx)) ReadBufRxInLog();
  }

  // The next tick that can change anything: a gathering packet closes once
  // the line has been quiet for more than the quiet time; arriving input
  // wakes the poll at once. With no packet pending the poll sleeps.
  const bool inputQueued = State.PortOpen && State.PortHandle->BytesWaiting() > 0;
  State.RxPace.End(inputQueued);
  if (inputQueued) {
    KeepPolling();
  } else if (const std::optional<int> wait = State.Rx.MsUntilDue(now, State.TimeRx)) {
    RxTimer->start(*wait);
  } else {
    RxTimer->stop();
  }
}

void TForm1::ReadComInBufRx(std::size_t count) {
  const std::size_t n = State.Rx.Fetch(
      count, [this](std::span<std::uint8_t> into) { return State.PortHandle->Read(into); });
  State.Stats.AddRxBytes(n);
  ShowByteTotals();
  if (State.Rx.RxLen() > 0 && !RxTimer->isActive()) RxTimer->start(1);
}

void TForm1::KeepPolling() {
  // Restarting a running 1 ms timer would count its next millisecond from
  // the end of this tick's work; left running, it keeps its own cadence.
  if (RxTimer->isActive() && RxTimer->interval() == 1) return;
  RxTimer->start(1);
}

void TForm1::ReadBufRxInLog() {
  const std::span<const std::uint8_t> bytes = State.Rx.Take();
  if (bytes.empty()) return;
  const std::optional<std::string> line =
      logs::ReceivedLine(bytes, CurrentDataMode(), LogLinePrefix(logs::LogDirection::Received));
  if (!line) return;
  OutReceivedLine(*line);
  if (State.PortOpen && State.PortHandle->BytesWaiting() == 0) AfterAnswerStep();
}

void TForm1::TimeOutRxClick(UpDownButton direction) {
  State.TimeRx = rx::StepTimeRx(State.TimeRx, direction == UpDownButton::Up);
  TimeOutAns->setText(QString("TimeRX: %1").arg(State.TimeRx));
  SetBackColor(TimeOutAns, State.TimeRx != 0 ? color::kYellow : color::kButtonFace);
}
