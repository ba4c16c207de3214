// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Types any text into a widget key by key. QTest::keyClicks knows only
// Latin-1 keys; the terminal's texts are Russian.
#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}
