// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real port on a pseudo-terminal that also plays the modem lines a
// pseudo-terminal lacks: it records what the terminal does with DTR, RTS,
// the break and the line settings, and its modem lines are the test's to
// set. Everything else is the real port's.
#include <functional>
#include <optional>
#include <vector>

#include "serial/qt_serial_port.h"

class LineRecordingPort final : public serial::SerialPort {
 public:
  bool Open(const std::string& name) override { return real_.Open(name); }
  bool ApplySettings(const serial::LineSettings& settings) override {
    applied.push_back(settings);
    refusedNow_ = refusedParity && settings.parity == *refusedParity;
    if (refusedNow_) return false;
    return real_.ApplySettings(settings);
  }
  bool Probe() override { return real_.Probe(); }
  std::size_t BytesWaiting() override { return real_.BytesWaiting(); }
  std::size_t Read(std::span<std::uint8_t> into) override { return real_.Read(into); }
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (beforeWrite) beforeWrite();
    return real_.Write(bytes);
  }
  std::optional<std::size_t> PendingOutput() override { return real_.PendingOutput(); }
  void Purge() override {
    if (beforePurge) beforePurge();
    real_.Purge();
  }
  void PurgeOutput() override {
    if (beforePurge) beforePurge();
    real_.PurgeOutput();
  }
  void Close() override { real_.Close(); }
  bool IsOpen() const override { return real_.IsOpen(); }
  serial::PortError Error() const override {
    return refusedNow_ ? serial::PortError::SettingsRefused : real_.Error();
  }
  std::string ErrorText() const override {
    return refusedNow_ ? "the device refuses this parity" : real_.ErrorText();
  }
  void SetInputNotifier(std::function<void()> notifier) override {
    real_.SetInputNotifier(std::move(notifier));
  }
  void SetOutputNotifier(std::function<void()> notifier) override {
    real_.SetOutputNotifier(std::move(notifier));
  }

  bool SetDtr(bool on) override {
    dtr.push_back(on);
    return true;
  }
  bool SetRts(bool on) override {
    rts.push_back(on);
    return true;
  }
  bool SetBreak(bool on) override {
    breaks.push_back(on);
    return true;
  }
  std::optional<serial::ModemLines> ReadModemLines() override {
    return real_.IsOpen() ? lines : std::nullopt;
  }
  void SetModemLinesNotifier(std::function<void()> notifier) override {
    notifier_ = std::move(notifier);
  }
  bool ReportsModemLineChanges() const override { return true; }

  // The device changes its modem lines; the port tells the terminal.
  void ChangeLines(const serial::ModemLines& now) {
    lines = now;
    if (notifier_) notifier_();
  }

  // Runs right before a write, as bytes arriving just then would.
  std::function<void()> beforeWrite;
  std::vector<serial::LineSettings> applied;
  std::vector<bool> dtr;
  std::vector<bool> rts;
  std::vector<bool> breaks;
  std::optional<serial::ModemLines> lines = serial::ModemLines{};
  // Settings with this parity are refused, as some devices refuse mark and
  // space.
  std::optional<serial::Parity> refusedParity;
  // Runs right before a purge acts, as bytes arriving just then would.
  std::function<void()> beforePurge;

 private:
  bool refusedNow_ = false;
  serial::QtSerialPort real_;
  std::function<void()> notifier_;
};
