// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets a handler file react to the events of a control built elsewhere
// without subclassing it: the callback sees every event the control receives
// and returns true to swallow it. Several callbacks on one control chain.
#include <QObject>
#include <functional>
#include <utility>

class QEvent;
class QWidget;

class EventCallbackFilter final : public QObject {
 public:
  using Callback = std::function<bool(QEvent& event)>;

  // Parented to `watched`, so it lives exactly as long as the control.
  EventCallbackFilter(QObject* watched, Callback callback);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Callback callback_;
};

// Installs a callback on a control; Qt's parent ownership frees it.
inline void OnEvents(QObject* watched, EventCallbackFilter::Callback callback) {
  new EventCallbackFilter(watched, std::move(callback));
}

// The focus left a shown control for another control of the same window.
// Focus lost to another application or to a context menu is no exit: the
// control still holds the window's focus and gets it back. A control that is
// no longer shown (its window closing) has nothing left to react to.
bool IsControlExit(const QWidget& control, const QEvent& event);
