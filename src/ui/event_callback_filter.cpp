// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/event_callback_filter.h"

#include <QFocusEvent>
#include <QWidget>

// Hands a control's events to a callback before the control handles them; Qt runs the filter
// installed last first, so a later callback returning true hides the event from earlier ones.
EventCallbackFilter::EventCallbackFilter(QObject* watched, Callback callback)
    : QObject(watched), callback_(std::move(callback)) {
  watched->installEventFilter(this);
}

bool EventCallbackFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && callback_(*event)) return true;
  return QObject::eventFilter(watched, event);
}

bool IsControlExit(const QWidget& control, const QEvent& event) {
  // Turning away other event types first is what makes the cast to QFocusEvent below valid.
  if (event.type() != QEvent::FocusOut || !control.isVisible()) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
