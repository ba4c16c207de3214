// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unattended run of a script over one port: the window's link, packet
// builder, code page and receive rules without the window. Steps run in the
// script's order on the event loop; a send goes on once its bytes have
// drained, an expectation once the received bytes hold what it awaits (or
// its time is up), so the whole run is driven by the port and two timers.
// The expectations and fail steps look at the bytes of every read from the
// port, not at closed packets: a device that keeps talking closes packets
// only at their size limit. The packets logged are gathered as the window
// gathers them, except that a met expectation closes the packet in hand, so
// the log shows the answer before the send that follows it.
#include <QObject>
#include <QRegularExpression>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/data_mode.h"
#include "run/junit_report.h"
#include "run/run_options.h"
#include "run/script.h"
#include "run/unconsumed_bytes.h"

class QTimer;

namespace serial {
class Link;
class PortSystem;
}  // namespace serial

namespace run {

// What only the encoding and the regular-expression engine can tell of a
// script: the first send, tail, expectation or fail step whose text the
// encoding cannot carry, or whose regular expression does not compile (with
// the engine's words).
std::optional<ScriptError> CheckScript(const Script& script,
                                       TextEncoding encoding = TextEncoding::Cp1251);

class ScriptRunner final : public QObject {
  Q_OBJECT

 public:
  struct Output {
    // A log line of a packet sent or received: the time mark and the text,
    // the line's own bytes (code page 1251 unless the run is in UTF-8), as
    // the window's log shows it.
    std::function<void(const std::string& line)> trafficLine{};
    // What the run is doing, for the user (UTF-8); not called when quiet.
    std::function<void(const std::string& text)> progress{};
    // Why the run failed (UTF-8), for standard error.
    std::function<void(const std::string& text)> problem{};
    // Every received packet's bytes, as they closed.
    std::function<void(std::span<const std::uint8_t> bytes)> received{};
  };

  ScriptRunner(RunOptions options, Script script, serial::PortSystem& ports, Clock& clock,
               Output output, QObject* parent = nullptr);
  ~ScriptRunner() override;

  // Opens the port and runs the steps; finished() tells the end. Call it
  // from the event loop: opening a network port turns the loop meanwhile.
  void Start();
  // A signal (Ctrl+C, SIGTERM, SIGHUP, a closed standard output): ends the
  // run now with 128 + its number, the port closed; the step it broke off
  // is an error of the report.
  void Interrupt(int signal);

  bool Running() const { return running_; }
  int Status() const { return status_; }
  // One per expectation and fail step of the script, in its order, and one
  // for the step or the opening the run broke off in.
  const std::vector<ExpectationResult>& Results() const { return results_; }
  std::int64_t ElapsedMs() const;
  const UnconsumedBytes& Unconsumed() const { return unconsumed_; }

 signals:
  void finished(int status);

 private:
  enum class Waiting { Nothing, Drain, Timer, Expectation };
  static constexpr std::size_t kFailLookBack = 4096;

  void RunSteps();
  bool RunStep(const Step& step);  // false: the step waits for something
  void Send(const Step& step);
  void StartExpectation(const Step& step);
  bool ExpectationMet(const Step& step);
  void ExpectationTimedOut();
  void PacketReceived(std::span<const std::uint8_t> bytes);
  void BytesFetched(std::span<const std::uint8_t> bytes);
  // The first fail step in force whose text the received bytes hold.
  const Step* FailSeen();
  void MatchFound();
  // What was received last, for a report.
  std::string ReceivedDetails() const;
  // The case of the step the run broke off in (or of the opening).
  ExpectationResult& BrokenCase();
  void StepDone();
  // The device took nothing for the step's time while a send drained.
  void SendStalled();
  void PortLost();
  void Finish(int status, const std::string& abortReason = {});
  ExpectationResult& ResultOf(const Step& step);

  RunOptions options_;
  Script script_;
  Clock& clock_;
  Output output_;
  std::unique_ptr<serial::Link> link_;
  QTimer* stepTimer_;
  std::map<int, QRegularExpression> patterns_;  // by script line
  std::vector<const Step*> failSteps_;          // in force, in the script's order

  std::size_t next_ = 0;  // the step to run after the current one
  Waiting waiting_ = Waiting::Nothing;
  std::string tail_ = "$0D";
  DataMode shownMode_ = DataMode::Ascii;  // how received packets are shown
  UnconsumedBytes unconsumed_;
  // The bytes received since the first fail step, as far back as a line a
  // fail step looks for may reach.
  UnconsumedBytes failSeen_{kFailLookBack};
  std::vector<ExpectationResult> results_;
  std::int64_t startMs_ = 0;
  std::int64_t stepStartMs_ = 0;
  std::int64_t endMs_ = -1;
  bool running_ = false;
  int status_ = kExitMet;
};

}  // namespace run
