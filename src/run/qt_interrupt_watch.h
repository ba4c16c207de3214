// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+C (SIGINT), SIGTERM, SIGHUP (the terminal closed) and SIGPIPE (the
// reader of standard output gone, as `| head -1` does) turned into a Qt
// signal on the event loop, so a run ends in order whatever stops it: the
// port closed, the log and the report written.
#include <QObject>
#include <string>

// "SIGTERM" for the signals the watch handles, else the number.
std::string SignalName(int signal);

class QSocketNotifier;

class InterruptWatch final : public QObject {
  Q_OBJECT

 public:
  // One watch per process: it owns the handlers of these signals.
  explicit InterruptWatch(QObject* parent = nullptr);
  ~InterruptWatch() override;

 signals:
  void interrupted(int signal);

 private:
  QSocketNotifier* notifier_ = nullptr;
};
