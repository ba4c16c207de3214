// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/x_event_queue_waker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

// Timer events seen by an application-wide filter wake the main thread's dispatcher, limited by a
// clock that starts here, so the first wake also waits out the interval.
XEventQueueWaker::XEventQueueWaker(QObject* parent) : QObject(parent) { sinceWake_.start(); }

bool XEventQueueWaker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Timer && sinceWake_.elapsed() >= kWakeInterval.count()) {
    sinceWake_.restart();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
      dispatcher->wakeUp();
    }
  }
  // The base filter returns false, so the timer event still reaches its receiver.
  return QObject::eventFilter(watched, event);
}

void InstallXEventQueueWaker(QCoreApplication& app) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  app.installEventFilter(new XEventQueueWaker(&app));  // owned by the application
}
