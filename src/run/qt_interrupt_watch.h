// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+C (SIGINT) and SIGTERM turned into a Qt signal on the event loop, so a
// run can end in order: the port closed, the log and the report written.
#include <QObject>

class QSocketNotifier;

class InterruptWatch final : public QObject {
  Q_OBJECT

 public:
  // One watch per process: it owns the handlers of both signals.
  explicit InterruptWatch(QObject* parent = nullptr);
  ~InterruptWatch() override;

 signals:
  void interrupted();

 private:
  QSocketNotifier* notifier_ = nullptr;
};
