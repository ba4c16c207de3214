// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/qt_script_runner.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <span>
#include <utility>

#include "compose/packet_builder.h"
#include "compose/packet_send.h"
#include "core/qt_text_codec.h"
#include "core/qt_translation.h"
#include "core/translatable.h"
#include "log/log_time_mark.h"
#include "log/received_line.h"
#include "run/qt_interrupt_watch.h"
#include "run/qt_line_text.h"
#include "serial/connection_rules.h"
#include "serial/line_options.h"
#include "serial/link.h"

namespace run {

namespace {

// A text of the run in the language in force, its %1, %2 ... filled.
std::string Said(const char* text, std::initializer_list<std::string_view> parts = {}) {
  return FillText(TranslatedText("run", text), parts);
}

// How a step reads in messages: "строка 4: expect OK".
std::string StepName(const Step& step) {
  return Said(TR_NOOP("run", "строка %1: %2"), {std::to_string(step.line), step.source});
}

std::vector<std::uint8_t> EncodedBytes(const std::string& utf8, TextEncoding encoding) {
  const std::string bytes = LineText(utf8, encoding);
  return {bytes.begin(), bytes.end()};
}

// What an expectation waits for, or a fail step looks out for, as a message
// names it.
std::string Awaited(const Step& step) {
  switch (step.kind) {
    case StepKind::Expect:
    case StepKind::Fail: return Said(TR_NOOP("run", "текст «%1»"), {step.text});
    case StepKind::ExpectRegex:
    case StepKind::FailRegex:
      return Said(TR_NOOP("run", "совпадение с %1"),
                  {"/" + step.text + (step.ignoreCase ? "/i" : "/")});
    case StepKind::ExpectHex: return Said(TR_NOOP("run", "байты %1"), {HexText(step.bytes)});
    default: return {};
  }
}

QRegularExpression PatternOf(const Step& step) {
  return QRegularExpression(QString::fromStdString(step.text),
                            step.ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                            : QRegularExpression::NoPatternOption);
}

// The end of the first match in the bytes, as a byte count.
std::optional<std::size_t> MatchEnd(const QRegularExpression& pattern,
                                    std::span<const std::uint8_t> bytes, TextEncoding encoding) {
  const MatchedText text = TextForMatching(bytes, encoding);
  const QRegularExpressionMatch match = pattern.match(text.text);
  if (!match.hasMatch()) return std::nullopt;
  const qsizetype end = match.capturedEnd(0);
  return end == 0 ? 0 : text.byteEnds[static_cast<std::size_t>(end - 1)];
}

}  // namespace

std::optional<ScriptError> CheckScript(const Script& script, TextEncoding encoding) {
  for (const Step& step : script.steps) {
    // A character the encoding lacks would go, or be awaited, as '?': a
    // text that can never be meant.
    const bool text = step.kind == StepKind::Send || step.kind == StepKind::Tail ||
                      step.kind == StepKind::Expect || step.kind == StepKind::Fail;
    if (text && !LineCarries(step.text, encoding)) {
      return ScriptError{step.line,
                         Said(TR_NOOP("run", "в тексте есть знаки, которых нет в кодировке %1"),
                              {encoding == TextEncoding::Utf8 ? "utf-8" : "cp1251"})};
    }
    if (!step.IsRegex()) continue;
    const QRegularExpression pattern = PatternOf(step);
    if (!pattern.isValid()) {
      return ScriptError{step.line,
                         Said(TR_NOOP("run", "регулярное выражение не читается: %1 (позиция %2)"),
                              {pattern.errorString().toStdString(),
                               std::to_string(pattern.patternErrorOffset())})};
    }
  }
  return std::nullopt;
}

ScriptRunner::ScriptRunner(RunOptions options, Script script, serial::PortSystem& ports,
                           Clock& clock, Output output, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      script_(std::move(script)),
      clock_(clock),
      output_(std::move(output)),
      // A send waits for a device that takes nothing for as long as an
      // expectation waits by default; then the run ends, naming what did
      // not go.
      link_(std::make_unique<serial::Link>(ports, clock, this,
                                           std::chrono::milliseconds(options_.timeoutMs))),
      stepTimer_(new QTimer(this)) {
  stepTimer_->setSingleShot(true);
  stepTimer_->setTimerType(Qt::PreciseTimer);
  connect(stepTimer_, &QTimer::timeout, this, [this] {
    if (waiting_ == Waiting::Expectation) {
      ExpectationTimedOut();
    } else if (waiting_ == Waiting::Timer) {
      StepDone();
    }
  });
  for (const Step& step : script_.steps) {
    if (!step.IsReported()) continue;
    results_.push_back({.line = step.line, .source = step.source});
    if (step.IsRegex()) patterns_.emplace(step.line, PatternOf(step));
  }
  // A packet closes on the first poll that finds the line quiet, as the log
  // has always shown them; the expectations do not wait for it.
  link_->SetTimeRx(0);
  connect(link_.get(), &serial::Link::packetClosed, this,
          [this](const serial::ClosedPacket& packet) { PacketReceived(packet.bytes); });
  connect(link_.get(), &serial::Link::bytesFetched, this, &ScriptRunner::BytesFetched);
  connect(link_.get(), &serial::Link::watchIdle, this, [this] {
    if (running_ && !link_->IsOpen()) PortLost();
  });
  connect(link_.get(), &serial::Link::sendsDrained, this, [this] {
    if (waiting_ != Waiting::Drain) return;
    waiting_ = Waiting::Nothing;
    QTimer::singleShot(0, this, &ScriptRunner::RunSteps);
  });
  connect(link_.get(), &serial::Link::sendStallChanged, this,
          [this](const serial::SendStall& stall) {
            if (stall.stalled && waiting_ == Waiting::Drain) SendStalled();
          });
  connect(link_.get(), &serial::Link::sendsLost, this, [this](const serial::LostSends& lost) {
    const std::string said =
        Said(TR_NOOP("run", "не отправлено байт: %1 (команд не ушло совсем: %2)"),
             {std::to_string(lost.bytes), std::to_string(lost.commands)});
    output_.problem(options_.port + ": " + said);
    // The case the run broke off in tells it too.
    for (ExpectationResult& result : results_) {
      if (result.outcome == ExpectationResult::Outcome::Aborted) result.message += "; " + said;
    }
  });
}

ScriptRunner::~ScriptRunner() = default;

std::int64_t ScriptRunner::ElapsedMs() const {
  return (endMs_ >= 0 ? endMs_ : clock_.SteadyMs()) - startMs_;
}

void ScriptRunner::Start() {
  startMs_ = clock_.SteadyMs();
  running_ = true;
  if (!link_->Open(options_.port, options_.line)) {
    const serial::AskedSettings asked{.baudRate = std::to_string(options_.line.baudRate),
                                      .dataBits = std::to_string(options_.line.dataBits),
                                      .stopBits = options_.line.stopBits};
    const std::string why = serial::OpenFailureMessage(link_->OpenError(), asked,
                                                       link_->OpenErrorText(), TranslatedText);
    output_.problem(options_.port + ": " + why);
    Finish(kExitPort, why);
    return;
  }
  // Ctrl+C while a network port waited for its server.
  if (!running_) {
    link_->Close();
    return;
  }
  if (output_.progress) {
    output_.progress(
        Said(TR_NOOP("run", "порт %1 открыт: %2 бод, %3, управление потоком %4"),
             {options_.port, std::to_string(options_.line.baudRate), LineShapeText(options_.line),
              serial::FlowControlText(options_.line.flowControl)}));
  }
  // The watch notices a device unplugged or a server gone.
  link_->SetWatching(true);
  RunSteps();
}

void ScriptRunner::Interrupt(int signal) {
  if (!running_) return;
  Finish(ExitForSignal(signal),
         signal == SIGINT ? Said(TR_NOOP("run", "прервано (Ctrl+C)"))
                          : Said(TR_NOOP("run", "прервано сигналом %1"), {SignalName(signal)}));
}

void ScriptRunner::RunSteps() {
  while (running_ && waiting_ == Waiting::Nothing && next_ < script_.steps.size()) {
    const Step& step = script_.steps[next_++];
    if (output_.progress) output_.progress(StepName(step));
    stepStartMs_ = clock_.SteadyMs();
    if (!RunStep(step)) return;
  }
  if (running_ && waiting_ == Waiting::Nothing && next_ == script_.steps.size()) {
    Finish(kExitMet);
  }
}

bool ScriptRunner::RunStep(const Step& step) {
  switch (step.kind) {
    case StepKind::Send:
    case StepKind::SendHex:
      Send(step);
      return waiting_ == Waiting::Nothing;
    case StepKind::Tail:
      tail_ = step.text;
      return true;
    case StepKind::Flush:
      // What the port holds already was sent before this step too.
      if (link_->InputWaiting()) link_->RxTimerTimer();
      unconsumed_.Consume(unconsumed_.Bytes().size());
      return running_;
    case StepKind::Fail:
    case StepKind::FailRegex: {
      // In force until the end; met while the device never sends it.
      failSteps_.push_back(&step);
      ExpectationResult& result = ResultOf(step);
      result.outcome = ExpectationResult::Outcome::Met;
      return true;
    }
    case StepKind::Expect:
    case StepKind::ExpectRegex:
    case StepKind::ExpectHex:
      StartExpectation(step);
      return waiting_ == Waiting::Nothing;
    case StepKind::Wait:
      waiting_ = Waiting::Timer;
      stepTimer_->start(*step.ms);
      return false;
    case StepKind::Dtr:
    case StepKind::Rts: {
      // A device without the line (a pseudo-terminal, a raw TCP port) is no
      // failure, as in the window.
      const bool set = step.kind == StepKind::Dtr ? link_->SetDtr(step.on) : link_->SetRts(step.on);
      if (!set && output_.progress) {
        output_.progress(Said(TR_NOOP("run", "  у порта нет этой линии: шаг пропущен")));
      }
      return true;
    }
    case StepKind::Break: {
      const int ms = step.ms.value_or(serial::kDefaultBreakMs);
      if (!link_->SendBreak(std::chrono::milliseconds(ms)) && output_.progress) {
        output_.progress(
            Said(TR_NOOP("run", "  порт не передаёт break: шаг только выдерживает время")));
      }
      // The next step follows the end of the break.
      waiting_ = Waiting::Timer;
      stepTimer_->start(ms);
      return false;
    }
  }
  return true;
}

void ScriptRunner::Send(const Step& step) {
  const bool hex = step.kind == StepKind::SendHex;
  shownMode_ = hex ? DataMode::Hex : DataMode::Ascii;
  // The command is typed text in the run's encoding (cp1251 unless
  // --encoding says otherwise, as the window's command line gives it); the
  // tail is taken as typed, its escapes and templates too.
  const std::string command = LineText(step.text, options_.encoding);
  const std::string tail = LineText(tail_, options_.encoding);
  // The log line follows once the bytes have gone; a packet the end of the
  // run cut short shows the bytes that went.
  const auto result = compose::SendPacket(
      *link_, compose::BuildPacket(command, tail, shownMode_), shownMode_,
      [this](const std::string& logText, bool /*whole*/) {
        if (output_.trafficLine) {
          output_.trafficLine(logs::LogTimeMark(logs::LogDirection::Sent, clock_.Now()) + logText);
        }
      });
  if (result == serial::Link::SendResult::NotOpen) {
    PortLost();
    return;
  }
  if (link_->Sending()) waiting_ = Waiting::Drain;
}

void ScriptRunner::StartExpectation(const Step& step) {
  shownMode_ = step.kind == StepKind::ExpectHex ? DataMode::Hex : DataMode::Ascii;
  // An answer the port already holds is fetched now: the receive poll's
  // next tick, a millisecond on, would pace every quick exchange.
  if (link_->InputWaiting()) {
    link_->RxTimerTimer();
    if (!running_) return;  // a fail step saw its text in it
  }
  if (ExpectationMet(step)) {
    // The answer is logged before whatever the next step sends.
    link_->CloseGatheredPacket();
    return;
  }
  waiting_ = Waiting::Expectation;
  stepTimer_->start(step.ms.value_or(options_.timeoutMs));
}

ExpectationResult& ScriptRunner::ResultOf(const Step& step) {
  for (ExpectationResult& result : results_) {
    if (result.line == step.line) return result;
  }
  return results_.front();  // every expectation has its result
}

bool ScriptRunner::ExpectationMet(const Step& step) {
  bool met = false;
  switch (step.kind) {
    case StepKind::Expect:
      met = unconsumed_.ConsumeThrough(EncodedBytes(step.text, options_.encoding));
      break;
    case StepKind::ExpectHex: met = unconsumed_.ConsumeThrough(step.bytes); break;
    case StepKind::ExpectRegex: {
      const std::optional<std::size_t> end =
          MatchEnd(patterns_.at(step.line), unconsumed_.Bytes(), options_.encoding);
      met = end.has_value();
      if (met) unconsumed_.Consume(*end);
      break;
    }
    default: return true;
  }
  if (!met) return false;
  ExpectationResult& result = ResultOf(step);
  result.outcome = ExpectationResult::Outcome::Met;
  result.ms = clock_.SteadyMs() - stepStartMs_;
  if (output_.progress) {
    output_.progress(Said(TR_NOOP("run", "  выполнено за %1 мс"), {std::to_string(result.ms)}));
  }
  return true;
}

void ScriptRunner::ExpectationTimedOut() {
  const Step& step = script_.steps[next_ - 1];
  ExpectationResult& result = ResultOf(step);
  result.outcome = ExpectationResult::Outcome::NotMet;
  result.ms = clock_.SteadyMs() - stepStartMs_;
  result.message =
      Said(TR_NOOP("run", "не дождались за %1 мс: %2"), {std::to_string(result.ms), Awaited(step)});
  result.details = ReceivedDetails();
  output_.problem(StepName(step) + "\n" + result.message + "\n" + result.details);
  Finish(kExitNotMet);
}

std::string ScriptRunner::ReceivedDetails() const {
  std::string details;
  const std::span<const std::uint8_t> last = unconsumed_.LastReceived();
  if (last.empty()) {
    details = Said(TR_NOOP("run", "ничего не принято"));
  } else {
    const std::string escaped = EscapedText(last);
    details = Said(
        TR_NOOP("run", "последние принятые байты (%1):\nтекст: %2\nHEX: %3"),
        {std::to_string(last.size()),
         ShownText(std::span(reinterpret_cast<const std::uint8_t*>(escaped.data()), escaped.size()),
                   options_.encoding)
             .toStdString(),
         HexText(last)});
  }
  details += '\n';
  details += Said(TR_NOOP("run", "не разобрано байт: %1"),
                  {std::to_string(unconsumed_.Bytes().size())});
  if (unconsumed_.Dropped() > 0) {
    details += Said(TR_NOOP("run", " (ещё %1 байт отброшено сверх предела %2)"),
                    {std::to_string(unconsumed_.Dropped()), std::to_string(unconsumed_.Cap())});
  }
  return details;
}

void ScriptRunner::PacketReceived(std::span<const std::uint8_t> bytes) {
  if (output_.received) output_.received(bytes);
  // Shown as the log shows a received packet in the mode of the last send
  // or expectation; a packet of line feeds alone has no log line.
  if (output_.trafficLine) {
    const std::optional<std::string> line = logs::ReceivedLine(
        bytes, shownMode_, logs::LogTimeMark(logs::LogDirection::Received, clock_.Now()));
    if (line) output_.trafficLine(*line);
  }
}

void ScriptRunner::BytesFetched(std::span<const std::uint8_t> bytes) {
  if (!running_) return;
  unconsumed_.Append(bytes);
  if (!failSteps_.empty()) {
    failSeen_.Append(bytes);
    if (const Step* seen = FailSeen()) {
      ExpectationResult& result = ResultOf(*seen);
      result.outcome = ExpectationResult::Outcome::NotMet;
      result.ms = clock_.SteadyMs() - startMs_;
      result.message = Said(TR_NOOP("run", "устройство прислало %1"), {Awaited(*seen)});
      result.details = ReceivedDetails();
      output_.problem(StepName(*seen) + "\n" + result.message + "\n" + result.details);
      Finish(kExitNotMet);
      return;
    }
  }
  if (waiting_ != Waiting::Expectation) return;
  if (!ExpectationMet(script_.steps[next_ - 1])) return;
  stepTimer_->stop();
  waiting_ = Waiting::Nothing;
  // The next step runs once the link has finished its own step.
  QTimer::singleShot(0, this, &ScriptRunner::MatchFound);
}

const Step* ScriptRunner::FailSeen() {
  for (const Step* step : failSteps_) {
    const std::span<const std::uint8_t> seen = failSeen_.Bytes();
    if (step->kind == StepKind::FailRegex) {
      if (MatchEnd(patterns_.at(step->line), seen, options_.encoding)) return step;
    } else {
      const std::vector<std::uint8_t> text = EncodedBytes(step->text, options_.encoding);
      if (std::search(seen.begin(), seen.end(), text.begin(), text.end()) != seen.end()) {
        return step;
      }
    }
  }
  return nullptr;
}

void ScriptRunner::MatchFound() {
  // The answer is logged before whatever the next step sends.
  if (running_) link_->CloseGatheredPacket();
  RunSteps();
}

void ScriptRunner::SendStalled() {
  const Step& step = script_.steps[next_ - 1];
  output_.problem(StepName(step) + "\n" +
                  Said(TR_NOOP("run", "устройство не принимает данные дольше %1 мс"),
                       {std::to_string(options_.timeoutMs)}));
  Finish(kExitPort, Said(TR_NOOP("run", "устройство не принимает данные")));
}

void ScriptRunner::StepDone() {
  waiting_ = Waiting::Nothing;
  RunSteps();
}

void ScriptRunner::PortLost() {
  output_.problem(
      options_.port + ": " +
      Said(TR_NOOP("run", "порт пропал: устройство отключено или сервер закрыл соединение")));
  Finish(kExitPort, Said(TR_NOOP("run", "порт пропал")));
}

ExpectationResult& ScriptRunner::BrokenCase() {
  using Outcome = ExpectationResult::Outcome;
  // The step in hand: an expectation waiting, or a send, wait or break,
  // which has no case until now; between two steps, the next one.
  const Step* broken = nullptr;
  if (next_ > 0) {
    const Step& current = script_.steps[next_ - 1];
    if (!current.IsReported() || ResultOf(current).outcome == Outcome::NotRun) broken = &current;
  }
  if (broken == nullptr && next_ > 0 && next_ < script_.steps.size()) {
    broken = &script_.steps[next_];
  }
  if (broken != nullptr && broken->IsReported()) return ResultOf(*broken);
  ExpectationResult made;
  if (broken != nullptr) {
    made.line = broken->line;
    made.source = broken->source;
  } else if (next_ == 0) {
    made.source = Said(TR_NOOP("run", "открытие порта %1"), {options_.port});
  } else {
    // Every step had run; the port was lost or a signal came before the end.
    made.source = Said(TR_NOOP("run", "завершение после последнего шага"));
    return results_.emplace_back(std::move(made));
  }
  const auto at = std::find_if(results_.begin(), results_.end(),
                               [&](const auto& result) { return result.line > made.line; });
  return *results_.insert(at, std::move(made));
}

void ScriptRunner::Finish(int status, const std::string& abortReason) {
  if (!running_) return;
  running_ = false;
  status_ = status;
  endMs_ = clock_.SteadyMs();
  stepTimer_->stop();
  if (!abortReason.empty()) {
    ExpectationResult& result = BrokenCase();
    result.outcome = ExpectationResult::Outcome::Aborted;
    result.ms = endMs_ - (next_ > 0 ? stepStartMs_ : startMs_);
    result.message = abortReason;
    result.details = ReceivedDetails();
  }
  waiting_ = Waiting::Nothing;
  link_->SetWatching(false);
  // The port closes once the link has finished the step it may be in.
  QTimer::singleShot(0, this, [this] {
    link_->Close();
    emit finished(status_);
  });
}

}  // namespace run
