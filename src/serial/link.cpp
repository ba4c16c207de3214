// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/link.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

#include "core/busy_flag.h"
#include "serial/connection_rules.h"
#include "serial/port.h"

namespace serial {

namespace {

// A short pause before every open: a device closed a moment ago gets time to
// be released by its driver.
constexpr std::chrono::milliseconds kBeforeOpen{5};

// The largest transfer a USB serial adapter reports progress by, and the bits
// a character takes on the line at most (start, 8 data, parity, 2 stop).
constexpr std::int64_t kUsbTransferBytes = 512;
constexpr std::int64_t kBitsPerCharacter = 12;

// A stalled device is asked how far it got at this pace rather than every
// millisecond: it may stay stalled for minutes, and the port reports the
// bytes it hands on by itself.
constexpr int kStalledDrainPollMs = 20;

QTimer* MakeTimer(QObject* parent, const char* name, int interval, Qt::TimerType type) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(interval);
  timer->setTimerType(type);
  return timer;
}

}  // namespace

Link::Link(PortSystem& ports, Clock& clock, QObject* parent,
           std::chrono::milliseconds writeStallGrace)
    : QObject(parent), ports_(ports), clock_(clock), writeStallGrace_(writeStallGrace) {
  setObjectName("SerialLink");
  rxTimer_ = MakeTimer(this, "RxTimer", 1, Qt::PreciseTimer);
  checkConnect_ = MakeTimer(this, "CheckConnect", kCheckConnectMs, Qt::CoarseTimer);
  reconnectSendDelay_ = MakeTimer(this, "ReconnectSendDelay", kReconnectSettleMs, Qt::CoarseTimer);
  reconnectSendDelay_->setSingleShot(true);
  drainPoll_ = MakeTimer(this, "TxDrain", 1, Qt::PreciseTimer);
  breakEnd_ = MakeTimer(this, "BreakEnd", 0, Qt::PreciseTimer);
  breakEnd_->setSingleShot(true);
  modemLinesPoll_ = MakeTimer(this, "ModemLinesPoll", kModemLinesPollMs, Qt::CoarseTimer);

  connect(rxTimer_, &QTimer::timeout, this, &Link::RxTimerTimer);
  connect(checkConnect_, &QTimer::timeout, this, &Link::CheckConnectTimer);
  connect(reconnectSendDelay_, &QTimer::timeout, this, &Link::ReconnectSendDelayTimer);
  connect(drainPoll_, &QTimer::timeout, this, &Link::FollowDrain);
  connect(breakEnd_, &QTimer::timeout, this, [this] {
    if (portOpen_) port_->SetBreak(false);
  });
  connect(modemLinesPoll_, &QTimer::timeout, this, [this] {
    const std::optional<serial::ModemLines> now = portOpen_ ? port_->ReadModemLines() : std::nullopt;
    // A port without modem lines (a pseudo-terminal) is not asked again
    // until the next connection.
    if (!now) {
      modemLinesPoll_->stop();
      return;
    }
    if (now == lastModemLines_) return;
    lastModemLines_ = now;
    emit modemLinesChanged();
  });
  // The poll runs from the start; its first tick finds the port closed and
  // sleeps until an open.
  rxTimer_->start();
}

Link::~Link() {
  // The port's notifiers call back into this object.
  if (port_) {
    port_->SetInputNotifier({});
    port_->SetOutputNotifier({});
    port_->SetModemLinesNotifier({});
    port_->SetFailureNotifier({});
  }
  // Whoever hears the events may be going as well: nothing is reported,
  // and no send is announced.
  blockSignals(true);
  current_.reset();
  queue_.clear();
  // A break in progress is ended, and what is on its way to a network port
  // goes out before the connection ends.
  Close();
}

// --- connection ---

bool Link::Open(const std::string& name, const std::optional<LineSettings>& settings) {
  const BusyFlag opening(openBusy_);
  // A handle of an earlier open that is still held goes first. (Asking it
  // to take its settings again, as a liveness test, would cost a network
  // port a round trip to its server.)
  if (port_ && port_->IsOpen()) port_->Close();

  openError_ = PortError::SettingsRefused;
  openErrorText_.clear();
  openRefused_.reset();
  if (!settings) return false;

  std::this_thread::sleep_for(kBeforeOpen);
  port_ = ports_.CreatePort(name);
  const auto noteFailure = [this] {
    openError_ = port_->Error();
    openErrorText_ = port_->ErrorText();
    openRefused_ = port_->RefusedSetting();
  };
  if (!port_->Open(name)) {
    noteFailure();
    return false;
  }
  // The port counts as open only once its line is set: until then nothing
  // is sent or received, whatever runs while a network port waits.
  if (!port_->ApplySettings(*settings)) {
    // Refused settings must not keep the device: the next try opens it anew.
    noteFailure();
    port_->Close();
    return false;
  }
  portDcb_ = *settings;
  portOpen_ = true;
  openError_ = PortError::None;
  deviceGone_ = false;
  goneTold_ = false;
  portName_ = name;
  port_->SetOutputNotifier([this] { FollowDrain(); });
  port_->SetFailureNotifier([this] { PortFailed(); });
  StartReceiving();
  StartModemLinesWatch();
  return true;
}

void Link::Close() { CloseLosing(SendLoss::Closed); }

void Link::CloseLosing(SendLoss why) {
  // A hook held back for a reopen belongs to that connection only.
  reconnectSendDelay_->stop();
  if (!portOpen_) {
    // An open waiting for its server is called off.
    if (openBusy_ && port_) port_->Close();
    return;
  }
  // What the device sent last goes into the packet being gathered, which is
  // closed once the port is: no step answers it on a port about to close.
  if (const std::size_t waiting = port_->BytesWaiting(); waiting > 0) FetchInto(waiting);
  // The packet draining and the sends waiting belong to this connection as
  // well; they are told once the port is closed. What the port still holds
  // of the packet has not gone: the close discards it.
  const std::size_t pending =
      current_ ? std::min(port_->PendingOutput().value_or(lastPending_), current_->size) : 0;
  drainPoll_->stop();
  modemLinesPoll_->stop();
  if (breakEnd_->isActive()) {
    breakEnd_->stop();
    port_->SetBreak(false);
  }
  port_->Purge();
  port_->Close();
  portOpen_ = false;
  ShowStall(false, 0);
  LoseSends(why, pending);
  ClosePacket();
}

bool Link::Connect(const std::string& name, const std::optional<LineSettings>& settings) {
  if (!Open(name, settings)) return false;
  wantsConnection_ = true;
  return true;
}

void Link::Disconnect() {
  FinishSends();
  Close();
  wantsConnection_ = false;
}

void Link::FinishSends() {
  // A close asked for while a packet is being handed over (its
  // announcement's message box is open) cannot wait for what follows it.
  if (SendsSettled() || writing_) return;
  ++finishing_;
  QEventLoop waiting;
  connect(this, &Link::sendsSettled, &waiting, &QEventLoop::quit);
  // The drain is followed by the port's progress and by its own poll, and a
  // device that has gone by the connection watch.
  FollowDrain();
  if (!SendsSettled()) waiting.exec();
  --finishing_;
}

void Link::AbandonSends() {
  if (finishing_ > 0) CloseLosing(SendLoss::Closed);
}

void Link::CloseGatheredPacket() {
  if (portOpen_) {
    if (const std::size_t waiting = port_->BytesWaiting(); waiting > 0) FetchInto(waiting);
  }
  ClosePacket();
}

bool Link::SendsSettled() const { return !portOpen_ || (!draining_ && queue_.empty()); }

void Link::SetWatching(bool on) {
  if (on == checkConnect_->isActive()) return;
  if (on) {
    checkConnect_->start();
  } else {
    checkConnect_->stop();
  }
}

bool Link::Watching() const { return checkConnect_->isActive(); }

void Link::CheckConnectTimer() {
  // A message about lost sends may hold a tick in a modal window while the
  // timer ticks on.
  if (openBusy_ || watchBusy_) return;
  const BusyFlag watching(watchBusy_);
  const bool present = port_ && port_->Probe();
  if (!present) CloseLosing(SendLoss::DeviceGone);

  switch (DecideWatchAction(present, wantsConnection_)) {
    case WatchAction::ShowIdle:
      emit watchIdle();
      return;
    case WatchAction::KeepConnected:
      return;
    case WatchAction::Reopen:
      if (Open(portName_, portDcb_)) {
        emit reopened();
        // The device gets its settling time while the program runs on,
        // counted from when its line is set (the hook may have set more).
        if (portOpen_) reconnectSendDelay_->start();
      } else if (!wantsConnection_) {
        // The user disconnected while the reopen waited.
        emit watchIdle();
      } else {
        emit reopenFailed();
      }
      return;
  }
}

void Link::ReconnectSendDelayTimer() {
  reconnectSendDelay_->stop();
  emit reconnectSettled();
}

bool Link::ReconnectSettling() const { return reconnectSendDelay_->isActive(); }

bool Link::ApplyLineSettings(const LineSettings& settings) {
  if (!portOpen_) return false;
  bool applied = false;
  {
    // A network port waits for its server: no packet goes out on a line
    // half changed.
    const BusyFlag setting(settingLine_);
    applied = port_->ApplySettings(settings);
  }
  if (applied) portDcb_ = settings;
  if (!draining_ && !writing_) SendNextQueued();
  return applied;
}

void Link::PortFailed() {
  if (!portOpen_ || port_->Probe()) return;
  CloseLosing(SendLoss::DeviceGone);
  emit portFailed(port_->Error());
}

// --- reception ---

void Link::StartReceiving() {
  // The port object reports arriving input; the poll then runs until the
  // packet is closed, and sleeps while the line is silent.
  port_->SetInputNotifier([this] {
    // A packet being gathered is fetched by the next tick of its poll.
    const bool polling = rxTimer_->isActive() && rxTimer_->interval() <= 1;
    if (polling && rx_.RxLen() > 0) return;
    KeepPolling();
    // A sleeping poll, or one that has nothing gathered (the last packet was
    // just taken), fetches the input at once rather than a tick later: an
    // answer's quiet time then starts with its arrival, and a quick exchange
    // is not paced by the tick.
    QTimer::singleShot(0, this, &Link::RxTimerTimer);
  });
  rxTimer_->start(1);
}

void Link::SetTimeRx(std::int32_t ms) {
  timeRx_ = ms;
  // A poll sleeping towards the old quiet time wakes for the new one. One
  // that polls every millisecond, or is running now, plans its own next tick.
  if (!portOpen_ || rxBusy_ || (rxTimer_->isActive() && rxTimer_->interval() <= 1)) return;
  if (const std::optional<int> wait = rx_.MsUntilDue(WeekTime(clock_.Now()), timeRx_)) {
    rxTimer_->start(*wait);
  }
}

void Link::RxTimerTimer() {
  if (rxBusy_) return;
  const BusyFlag busy(rxBusy_);

  if (!portOpen_) {
    // Nothing can arrive until the port opens again (StartReceiving).
    rxTimer_->stop();
    return;
  }
  // A late tick stands for the polls the timer missed while input was
  // queued. A missed poll that would find nothing waiting does nothing this
  // one has not done: the last bytes came this very millisecond.
  const int polls = rxPace_.Begin(clock_.SteadyMs());
  std::int32_t now = 0;
  for (int poll = 0; poll < polls && portOpen_; ++poll) {
    const std::size_t waiting = port_->BytesWaiting();
    if (poll > 0 && waiting == 0) break;
    now = WeekTime(clock_.Now());
    if (waiting > 0) FetchInto(waiting);
    if (rx_.Due(now, waiting > 0, timeRx_)) ClosePacket();
  }

  // The next tick that can change anything: a gathering packet closes once
  // the line has been quiet for more than the quiet time; arriving input
  // wakes the poll at once. With no packet pending the poll sleeps.
  const bool inputQueued = portOpen_ && port_->BytesWaiting() > 0;
  rxPace_.End(inputQueued);
  if (inputQueued) {
    KeepPolling();
  } else if (const std::optional<int> wait = rx_.MsUntilDue(now, timeRx_)) {
    rxTimer_->start(*wait);
  } else {
    rxTimer_->stop();
  }
}

bool Link::InputWaiting() { return portOpen_ && port_->BytesWaiting() > 0; }

void Link::ResetReception() { rx_.Reset(); }

void Link::FetchInto(std::size_t count) {
  const std::size_t n =
      rx_.Fetch(count, [this](std::span<std::uint8_t> into) { return port_->Read(into); });
  emit bytesReceived(n);
  if (n > 0) emit bytesFetched(rx_.Gathered().last(n));
  if (rx_.RxLen() > 0 && !rxTimer_->isActive()) rxTimer_->start(1);
}

void Link::KeepPolling() {
  // Restarting a running 1 ms timer would count its next millisecond from
  // the end of this tick's work; left running, it keeps its own cadence.
  if (rxTimer_->isActive() && rxTimer_->interval() == 1) return;
  rxTimer_->start(1);
}

void Link::ClosePacket() {
  const std::span<const std::uint8_t> bytes = rx_.Take();
  if (bytes.empty()) return;
  emit packetClosed(ClosedPacket{bytes, clock_.Now()});
}

// --- transmission ---

Link::SendResult Link::Send(std::vector<std::uint8_t> bytes, Announce announce) {
  if (!portOpen_) return SendResult::NotOpen;
  if (deviceGone_) {
    LoseSends(SendLoss::DeviceGone, 0, bytes.size());
    return SendResult::DeviceGone;
  }
  if (Sending() || settingLine_) {
    if (queue_.size() >= kSendQueueLimit) return SendResult::QueueFull;
    queue_.push_back(QueuedSend{std::move(bytes), std::move(announce)});
    // A stalled device now has more waiting for it.
    if (stall_.stalled) ShowStall(true, lastPending_);
    return SendResult::Queued;
  }
  packetLost_ = false;
  WritePacket(std::move(bytes), std::move(announce));
  // The device may prove gone at once (the port refuses the bytes, or its
  // driver no longer answers): the packet never went.
  if (!packetLost_) return SendResult::Written;
  return deviceGone_ ? SendResult::DeviceGone : SendResult::NotOpen;
}

bool Link::Sending() {
  FollowDrain();
  return draining_ || !queue_.empty() || settingLine_;
}

void Link::WritePacket(std::vector<std::uint8_t> bytes, Announce announce) {
  // Input that has arrived but not been fetched yet goes into the packet
  // being received, before the packet sent. Nothing is purged: what the
  // port holds was handed to it and goes out before this packet.
  const std::size_t waiting = port_->BytesWaiting();
  if (waiting > 0) FetchInto(waiting);

  draining_ = true;
  current_ = Draining{.size = bytes.size(), .announce = std::move(announce)};
  lastPending_ = std::numeric_limits<std::size_t>::max();
  lastProgressMs_ = clock_.SteadyMs();
  bool written = false;
  {
    // The port may report progress while it takes the bytes; the drain is
    // followed once it is done.
    const BusyFlag writing(writing_);
    written = port_->Write(bytes);
  }
  if (!written) {
    // The device has gone: this packet and those behind it never reach it.
    current_.reset();
    draining_ = false;
    drainPoll_->stop();
    LoseSends(SendLoss::DeviceGone, 0, bytes.size());
    return;
  }
  if (portOpen_) FollowDrain();
}

void Link::FollowDrain() {
  if (!draining_ || writing_ || !portOpen_ || !current_) return;
  const std::optional<std::size_t> pending = port_->PendingOutput();
  if (!pending) {
    // A driver that no longer answers: the device has gone, with what it had
    // not taken of this packet and the sends waiting behind it.
    LoseSends(SendLoss::DeviceGone, std::min(lastPending_, current_->size));
    return;
  }
  if (*pending == 0) {
    EndDrain();
    return;
  }
  const std::int64_t nowMs = clock_.SteadyMs();
  if (*pending < lastPending_) lastProgressMs_ = nowMs;
  lastPending_ = *pending;
  const bool stalled = nowMs - lastProgressMs_ >= WriteStallLimit().count();
  // A port about to close waits no longer for a device that takes nothing.
  // It closes from the event loop: this may be the port's own notice of
  // progress, which must not see its port closed under it.
  if (stalled && finishing_ > 0) {
    QTimer::singleShot(0, this, [this] {
      if (finishing_ > 0 && portOpen_ && current_) CloseLosing(SendLoss::Stalled);
    });
    return;
  }
  // A stalled device keeps what it was given: the sends wait for it, and
  // the stall is shown while it lasts.
  ShowStall(stalled, *pending);
  const int pace = stalled ? kStalledDrainPollMs : 1;
  if (!drainPoll_->isActive() || drainPoll_->interval() != pace) drainPoll_->start(pace);
}

void Link::EndDrain() {
  drainPoll_->stop();
  ShowStall(false, 0);
  // The packet has gone. While its announcement runs (a message box of the
  // log file may turn the event loop) it still counts as draining, so a send
  // asked for meanwhile waits its turn.
  if (std::optional<Draining> done = std::exchange(current_, std::nullopt)) {
    const BusyFlag announcing(writing_);
    if (done->announce) done->announce(done->size);
    emit bytesSent(done->size);
  }
  draining_ = false;
  // A close meanwhile has told what was lost.
  if (!portOpen_) return;
  // The next packet's own drain reports the end.
  if (!queue_.empty()) {
    SendNextQueued();
    return;
  }
  emit sendsDrained();
  emit sendsSettled();
}

void Link::LoseSends(SendLoss why, std::size_t pending, std::size_t refused) {
  LostSends lost{.why = why};
  if (refused > 0) {
    lost.commands = 1;
    lost.bytes = refused;
    packetLost_ = true;
  }
  draining_ = false;
  drainPoll_->stop();
  if (std::optional<Draining> cut = std::exchange(current_, std::nullopt)) {
    const std::size_t sent = cut->size - pending;
    lost.bytes += pending;
    if (sent == 0) {
      ++lost.commands;
      packetLost_ = true;
    } else {
      // What went of it is announced, so the log holds the bytes that went
      // and no other.
      if (pending > 0) {
        lost.cutSize = cut->size;
        lost.cutSent = sent;
      }
      const BusyFlag announcing(writing_);
      if (cut->announce) cut->announce(sent);
      emit bytesSent(sent);
    }
  }
  for (const QueuedSend& waiting : queue_) {
    ++lost.commands;
    lost.bytes += waiting.bytes.size();
  }
  queue_.clear();
  ReportLost(lost);
  emit sendsSettled();
}

void Link::ReportLost(const LostSends& lost) {
  const bool any = lost.commands > 0 || lost.cutSize > 0;
  // A device that has gone is told once; the sends after it are refused
  // without a word each.
  if (lost.why == SendLoss::DeviceGone) {
    deviceGone_ = true;
    if (goneTold_) return;
    if (any) goneTold_ = true;
  }
  if (any) emit sendsLost(lost);
}

void Link::ShowStall(bool stalled, std::size_t pending) {
  const SendStall now{.stalled = stalled, .waitingBytes = stalled ? pending + QueuedBytes() : 0};
  if (now.stalled == stall_.stalled && now.waitingBytes == stall_.waitingBytes) return;
  stall_ = now;
  emit sendStallChanged(stall_);
}

std::size_t Link::QueuedBytes() const {
  std::size_t bytes = 0;
  for (const QueuedSend& waiting : queue_) bytes += waiting.bytes.size();
  return bytes;
}

void Link::SendNextQueued() {
  if (queue_.empty() || !portOpen_ || settingLine_) return;
  QueuedSend next = std::move(queue_.front());
  queue_.pop_front();
  WritePacket(std::move(next.bytes), std::move(next.announce));
}

std::chrono::milliseconds Link::WriteStallLimit() const {
  const std::int64_t baud = std::max<std::int64_t>(portDcb_.baudRate, 1);
  return writeStallGrace_ +
         std::chrono::milliseconds(kUsbTransferBytes * kBitsPerCharacter * 1000 / baud);
}

// --- the other lines ---

bool Link::SetDtr(bool on) { return portOpen_ && port_->SetDtr(on); }

bool Link::SetRts(bool on) { return portOpen_ && port_->SetRts(on); }

bool Link::SendBreak(std::chrono::milliseconds length) {
  if (!portOpen_ || breakEnd_->isActive()) return false;
  // The end follows the length whatever the start reports: a port that
  // fails to confirm a break may still have started it.
  const bool started = port_->SetBreak(true);
  breakEnd_->start(static_cast<int>(length.count()));
  return started;
}

std::optional<serial::ModemLines> Link::ModemLines() {
  return portOpen_ ? port_->ReadModemLines() : std::nullopt;
}

void Link::StartModemLinesWatch() {
  lastModemLines_ = port_->ReadModemLines();
  if (port_->ReportsModemLineChanges()) {
    port_->SetModemLinesNotifier([this] {
      emit modemLinesChanged();
    });
    return;
  }
  // Nothing to watch on a port without modem lines.
  if (lastModemLines_) modemLinesPoll_->start();
}

}  // namespace serial
