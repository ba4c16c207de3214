// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/command_sender.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "compose/packet_send.h"
#include "core/busy_flag.h"
#include "log/received_line.h"
#include "serial/link.h"

namespace compose {
namespace {

// The period timer wakes only when a send can be due. While none can be (the
// period field is empty or no number, or the port is closed) it looks again
// at this pace, so a port that opens or a period typed in is seen at once.
constexpr int kWaitingTickMs = 10;
// In another mode its ticks do nothing; choosing "Период, мс:" restarts it.
constexpr int kIdleTickMs = 50;
// An upper bound, so that a long period never needs more than an int.
constexpr std::int64_t kLongestTickMs = 100000;

}  // namespace

CommandSender::CommandSender(serial::Link& link, Clock& clock, QObject* parent)
    : QObject(parent), link_(link), clock_(clock), timerPeriod_(new QTimer(this)) {
  timerPeriod_->setObjectName(QStringLiteral("TimerPeriod"));
  timerPeriod_->setInterval(1);
  timerPeriod_->setTimerType(Qt::PreciseTimer);
  connect(timerPeriod_, &QTimer::timeout, this, &CommandSender::TimerPeriodTimer);
  connect(&link_, &serial::Link::sendsDrained, this, &CommandSender::SendsDrained);
  connect(&link_, &serial::Link::sendStallChanged, this, &CommandSender::StallChanged);
  connect(&link_, &serial::Link::reconnectSettled, this, &CommandSender::Connected);
}

void CommandSender::SetMode(SendMode mode) {
  mode_ = mode;
  KeepCyclicPeriodTimer();
}

void CommandSender::SetPeriodText(std::string_view text) {
  period_ = PeriodFromText(text);
  if (timerPeriod_->isActive() && timerPeriod_->interval() != 1) timerPeriod_->setInterval(1);
}

void CommandSender::SetCyclic(bool on) {
  cyclic_ = on;
  KeepCyclicPeriodTimer();
}

void CommandSender::SetSendOnConnect(bool on) { sendOnConnect_ = on; }

void CommandSender::SetCommand(std::string command) { command_ = std::move(command); }

void CommandSender::SetTail(std::string tail) { tail_ = std::move(tail); }

void CommandSender::SetDataMode(DataMode mode) { dataMode_ = mode; }

bool CommandSender::SendPortData(const std::string& text) {
  // A second call while the first waits in a modal window (one a signal
  // below opened) does nothing.
  if (busy_) return true;
  const BusyFlag busy(busy_);

  if (!link_.IsOpen()) {
    emit portClosed();
    return true;
  }
  if (text.empty()) return true;

  // A command that never goes is neither in the history nor in the log; a
  // packet a close cut short is logged with the bytes that went, and is no
  // sent command.
  const serial::Link::SendResult sent =
      SendPacket(link_, BuildCommandPacket(text), dataMode_,
                 [this, text](const std::string& logText, bool whole) {
                   if (whole) oldCmd_.RecordCommand(text);
                   emit commandSent(logText);
                 });
  switch (sent) {
    case serial::Link::SendResult::QueueFull: emit queueFull(); return false;
    case serial::Link::SendResult::DeviceGone:
      // The first refusal is told by the link (sendsLost); every one is
      // counted, so each command that cannot go is answered.
      ++refusedSends_;
      emit noticeChanged();
      return false;
    default: return true;
  }
}

Packet CommandSender::BuildCommandPacket(std::string_view command) const {
  return BuildPacket(command, tail_, dataMode_);
}

FileCursor CommandSender::Cursor() const {
  return FileCursor{
      .loaded = fileLoaded_, .lineCount = lines_.size(), .cyclic = cyclic_, .next = next_};
}

void CommandSender::ActOn(const SendDecision& decision) {
  // The new state is in place before anything is sent: a send or a message
  // may run a nested event loop in which another step reads it.
  next_ = decision.nextLine;
  if (decision.lastSend) lastPeriodTime_ = decision.lastSend;

  if (decision.stopPeriodTimer) {
    timerPeriod_->stop();
    // Whoever starts it again (the cyclic rule, once this step is done)
    // gets a prompt tick.
    timerPeriod_->setInterval(1);
    QTimer::singleShot(0, this, &CommandSender::KeepCyclicPeriodTimer);
  }
  if (decision.startPeriodTimer) {
    timerPeriod_->setInterval(1);
    timerPeriod_->start();
  }
  if (decision.fileLine) SendFileLine(*decision.fileLine);
  if (decision.sendCommandLine) SendPortData(command_);
  if (decision.showAllSent) emit allSent();
}

void CommandSender::SendFileLine(std::uint32_t index) {
  if (index < lines_.size()) SendPortData(lines_[index]);
}

void CommandSender::StartSendCommands() { ActOn(StartSendDecision(mode_, Cursor())); }

void CommandSender::AfterAnswerStep() {
  // An answer that comes while a packet still drains sends nothing: an
  // automatic send is not queued behind the user's. Nor does the device's
  // last packet, closed as the window closes.
  if (closing_ || link_.Sending()) return;
  ActOn(AfterAnswerDecision(mode_, Cursor()));
}

void CommandSender::CheckSendDataAftConnect() {
  if (fileLoaded_) {
    StartSendCommands();
  } else {
    SendPortData(command_);
  }
}

void CommandSender::Connected() {
  if (!sendOnConnect_) return;
  ++afterConnectRuns_;
  CheckSendDataAftConnect();
}

void CommandSender::ListenForAnswers() {
  connect(&link_, &serial::Link::packetClosed, this, &CommandSender::PacketClosed);
}

void CommandSender::PacketClosed(const serial::ClosedPacket& packet) {
  // Asking the port whether more input waits costs system calls, on every
  // packet of a flood: only the mode that answers asks. A packet that makes
  // no log line is no answer.
  if (mode_ != SendMode::AfterAnswer || !logs::MakesLogLine(packet.bytes, dataMode_)) return;
  if (link_.IsOpen() && !link_.InputWaiting()) AfterAnswerStep();
}

CommandFileRead CommandSender::LoadFile(const QString& path) {
  CommandFileRead read = ReadCommandFileAt(path);
  if (read.failure != CommandFileRead::Failure::None) return read;
  fileLoaded_ = true;
  next_ = 0;
  lines_ = std::move(read.file.lines);
  read.file.lines.clear();
  return read;
}

void CommandSender::UnloadFile() {
  fileLoaded_ = false;
  lines_.clear();
}

void CommandSender::StartPeriod() {
  timerPeriod_->setInterval(1);
  timerPeriod_->start();
}

void CommandSender::KeepCyclicPeriodTimer() {
  if (cyclic_ && mode_ == SendMode::Periodic && !timerPeriod_->isActive()) timerPeriod_->start();
}

void CommandSender::TimerPeriodTimer() {
  // The timer's waits end on whole milliseconds counted from wherever in a
  // millisecond it was set, so it is planned to wake within the millisecond
  // before a send falls due, and the rest of that millisecond is waited out
  // here: every send then leaves at the start of its millisecond, not
  // anywhere up to one later, and a wake a little late still sends in the
  // right millisecond.
  if (const std::int64_t now = clock_.SteadyMs();
      !link_.Sending() && SendDueNextMs(mode_, {now, lastPeriodTime_}, period_, link_.IsOpen())) {
    clock_.SleepUntilSteadyMs(now + 1);
  }
  PeriodTick();
}

void CommandSender::PeriodTick() {
  // While a packet drains no tick sends and none is queued: the first tick
  // after the drain (SendsDrained) sends what is due.
  if (link_.Sending()) {
    if (timerPeriod_->isActive()) timerPeriod_->start(kWaitingTickMs);
    return;
  }
  const SendMode mode = mode_;
  const std::optional<std::int64_t> period = period_;
  ActOn(PeriodTickDecision(mode, {clock_.SteadyMs(), lastPeriodTime_}, period, link_.IsOpen(),
                           Cursor()));

  // A message shown above may have run for a while, and the timer may have
  // been stopped meanwhile: plan the next tick from now.
  if (!timerPeriod_->isActive()) return;
  std::int64_t next = kIdleTickMs;
  if (mode == SendMode::Periodic) {
    // One less than the time until the send falls due: the wake comes within
    // the millisecond before.
    next = period && link_.IsOpen()
               ? MsUntilPeriodDue({clock_.SteadyMs(), lastPeriodTime_}, *period) - 1
               : kWaitingTickMs;
  }
  // Started again even with an unchanged interval, so that the wait counts
  // from now and not from when the timer was due, which may be up to a
  // millisecond earlier.
  timerPeriod_->start(static_cast<int>(std::clamp<std::int64_t>(next, 0, kLongestTickMs)));
}

void CommandSender::SendsDrained() {
  if (timerPeriod_->isActive()) timerPeriod_->start(0);
}

void CommandSender::StallChanged(const serial::SendStall& stall) {
  stalledBytes_ = stall.stalled ? std::optional<std::size_t>(stall.waitingBytes) : std::nullopt;
  emit noticeChanged();
}

void CommandSender::ForgetRefusedSends() { refusedSends_ = 0; }

}  // namespace compose
