// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drop_down_list.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "ui/event_callback_filter.h"

namespace dropdown {

void Show(QListWidget& list) {
  list.show();
  // It lies over the help panel and the macro grid, built before it or not.
  list.raise();
  list.setFocus();
}

void Toggle(QListWidget& list) {
  if (list.isVisible()) {
    list.hide();
  } else {
    Show(list);
  }
}

bool KeyPress(QListWidget& list, QLineEdit& line, int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    if (!chosen.isEmpty()) Take(list, line, chosen.first());
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The focus leaves first, so no other control takes it in passing while
    // the list disappears; losing it hides the list.
    line.setFocus();
    list.hide();
    return true;
  }
  return false;
}

void Take(QListWidget& list, QLineEdit& line, const QListWidgetItem* item) {
  if (item == nullptr) return;
  line.setText(item->text());
  line.setFocus();
  list.hide();
}

void Wire(QListWidget& list, QLineEdit& line) {
  // The controls themselves are captured: a focus change while the window is
  // being destroyed must not reach anything else (IsControlExit turns it away).
  OnEvents(&list, [&list, &line](QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
      return KeyPress(list, line, static_cast<QKeyEvent&>(event).key());
    }
    if (IsControlExit(list, event)) list.hide();
    return false;
  });
  QObject::connect(&list, &QListWidget::itemDoubleClicked, &list,
                   [&list, &line](const QListWidgetItem* item) { Take(list, line, item); });
}

}  // namespace dropdown
