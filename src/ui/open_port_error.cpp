// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open_port_error.h"

#include <QLabel>
#include <QShowEvent>

#include "ui/open_port_picture.h"
#include "ui/screen_centre.h"

TOpenPortError::TOpenPortError(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
      image_(new QLabel(this)) {
  setObjectName("OpenPortError");
  setWindowTitle("OpenPortError");
  setFixedSize(kPictureWidth, kPictureHeight);

  image_->setObjectName("Image1");
  image_->setGeometry(0, 0, kPictureWidth, kPictureHeight);
}

void TOpenPortError::showEvent(QShowEvent* event) {
  // Drawn at the first show, not at start-up: most runs never show it, and
  // drawing it took a tenth of the start.
  if (image_->pixmap().isNull()) {
    image_->setPixmap(QPixmap::fromImage(DrawOpenPortPicture(kPictureWidth, kPictureHeight)));
  }
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
