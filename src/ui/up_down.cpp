// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/up_down.h"

#include <QToolButton>

// Both buttons' clicks are forwarded through one signal that carries the direction, and each
// resize shares the height out between them.
TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName("Up");
  down_->setObjectName("Down");
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { emit clicked(UpDownButton::Up); });
  connect(down_, &QToolButton::clicked, this, [this] { emit clicked(UpDownButton::Down); });
}

void TUpDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // An odd height leaves the spare pixel to the lower button: 21 gives 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}
