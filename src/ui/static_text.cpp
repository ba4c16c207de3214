// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/static_text.h"

#include <QMouseEvent>

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
  // List names, file names and macro descriptions are shown as typed, never
  // read as markup.
  setTextFormat(Qt::PlainText);
}

void TStaticText::SetSunken(bool sunken) {
  setFrameStyle(sunken ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
  setLineWidth(1);
}

void TStaticText::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked();
}

void TStaticText::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}
