// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles of the main window's seams: a clock the test drives, dialogs
// that record what they were asked and answer as scripted, a pointer the test
// moves, and a port system whose list the test chooses.
#include <QDateTime>
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_pointer.h"
#include "serial/port.h"

class TestClock final : public Clock {
 public:
  // Monday 15 December 2025, 12:00:00.000 unless set otherwise.
  TestClock();
  LocalTime Now() const override;
  std::int64_t SteadyMs() const override { return steady_; }
  // Moves both clocks on to `ms`, as the real wait ends.
  void SleepUntilSteadyMs(std::int64_t ms) override;

  void SetLocal(const QDateTime& local) { local_ = local; }
  // Moves both clocks on; the local time rolls over midnight and weeks.
  void Advance(std::int64_t ms);
  // Moves only the wall clock (the steady clock never goes back).
  void SetLocalOnly(const QDateTime& local) { local_ = local; }
  QDateTime Local() const { return local_; }

 private:
  QDateTime local_;
  std::int64_t steady_ = 1'000'000;
};

class RecordingDialogs final : public Dialogs {
 public:
  QString GetOpenFileName(QWidget* parent) override;
  QString GetSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter) override;
  int ShowModal(QDialog& dialog) override;

  QStringList messages;                 // texts of the message boxes, in order
  std::deque<QString> openFileAnswers;  // next answers of the open dialog; empty = cancel
  std::deque<QString> saveFileAnswers;  // next answers of the save dialog; empty = cancel
  QStringList modalWindows;             // object names of the modal windows run
  // Runs while a modal window is "open"; its result is ShowModal's result.
  std::function<int(QDialog&)> onModal;
  // Runs while a message box is "open".
  std::function<void(const QString&)> onMessage;

 protected:
  void ShowMessageBox(QWidget* parent, const QString& text) override;
};

class TestPointer final : public Pointer {
 public:
  QPoint ScreenPos() const override { return pos; }
  QPoint pos{0, 0};
};

// Lists what the test chooses; the ports it makes are real ones, opened on
// pseudo-terminal devices, or network ports for the network names.
class TestPortSystem final : public serial::PortSystem {
 public:
  std::vector<serial::PortListing> ListPorts() override { return listing; }
  std::unique_ptr<serial::SerialPort> CreatePort(const std::string& name) override;

  std::vector<serial::PortListing> listing;
  int portsCreated = 0;
  std::string lastPortName;  // the name the last port was made for
  // Makes the ports instead of the real port class when set.
  std::function<std::unique_ptr<serial::SerialPort>()> makePort;
};
