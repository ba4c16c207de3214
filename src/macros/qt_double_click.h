// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a function on each left double click on a control whose class has no
// double-click signal (edit lines, the combo box's text field). The hook
// belongs to the control and leaves the event to it afterwards.
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

class DoubleClickHook final : public QObject {
 public:
  static void Attach(QWidget* control, std::function<void()> onDoubleClick) {
    control->installEventFilter(new DoubleClickHook(control, std::move(onDoubleClick)));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      onDoubleClick_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  DoubleClickHook(QObject* owner, std::function<void()> onDoubleClick)
      : QObject(owner), onDoubleClick_(std::move(onDoubleClick)) {}

  std::function<void()> onDoubleClick_;
};
