// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_seams.h"

#include "core/qt_clock.h"
#include "serial/qt_serial_port.h"

TestClock::TestClock() : local_(QDate(2025, 12, 15), QTime(12, 0)) {}

LocalTime TestClock::Now() const { return ToLocalTime(local_); }

void TestClock::Advance(std::int64_t ms) {
  local_ = local_.addMSecs(ms);
  steady_ += ms;
}

void TestClock::SleepUntilSteadyMs(std::int64_t ms) {
  // A time already reached changes nothing, so the steady clock never runs back. From 1,000,000, a
  // wait until 1,000,250 advances both clocks by 250 ms.
  if (ms > steady_) Advance(ms - steady_);
}

void RecordingDialogs::ShowMessageBox(QWidget*, const QString& text) {
  // Stored before the callback runs, so onMessage already finds this text last in the list.
  messages << text;
  if (onMessage) onMessage(text);
}

namespace {

// The next scripted answer of a file dialog; none left is a cancel.
QString NextAnswer(std::deque<QString>& answers) {
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

QString RecordingDialogs::GetOpenFileName(QWidget*) { return NextAnswer(openFileAnswers); }

QString RecordingDialogs::GetSaveFileName(QWidget*, const QString&, const QString&,
                                          const QString&) {
  return NextAnswer(saveFileAnswers);
}

int RecordingDialogs::ShowModal(QDialog& dialog) {
  modalWindows << dialog.objectName();
  // Without a handler the window is never run and counts as dismissed.
  return onModal ? onModal(dialog) : QDialog::Rejected;
}

std::unique_ptr<serial::SerialPort> TestPortSystem::CreatePort(const std::string& name) {
  // Count and name are noted before the choice below, so they cover ports from makePort as well.
  ++portsCreated;
  lastPortName = name;
  if (makePort) return makePort();
  return serial::QtPortSystem().CreatePort(name);
}
