// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a close request from waiting in Qt's X event queue.
//
// Qt's X11 platform reads X events on a thread of its own and has the main
// thread's event loop handle them when that thread wakes it. A close request
// (WM_DELETE_WINDOW, from a window manager or any other client) counts as
// user input: one that comes while the loop turns holding user input back
// (a wait for a network port's answer does so, and waits inside Qt may)
// is set aside, and handled only the next time the loop is woken for X
// events, that is, when the next X event arrives. Without a window manager
// or a user at the pointer none may come, and the window would stay open.
//
// The waker wakes the loop from the main thread at most once every
// kWakeInterval while timer events are delivered, which has the loop look at
// its X queue again. A busy loop delivers them all the time, and the
// window's clock one each second even on a quiet line; between them the
// waker costs nothing.
#include <QElapsedTimer>
#include <QObject>
#include <chrono>

class QCoreApplication;

class XEventQueueWaker final : public QObject {
 public:
  static constexpr std::chrono::milliseconds kWakeInterval{50};

  explicit XEventQueueWaker(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QElapsedTimer sinceWake_;
};

// Installs a waker on the application when it runs on X11; elsewhere the
// platform needs none and nothing is installed.
void InstallXEventQueueWaker(QCoreApplication& app);
