// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open_port_error.h"

#include <QEvent>
#include <QLabel>
#include <QShowEvent>

#include "ui/open_port_picture.h"
#include "ui/screen_centre.h"

TOpenPortError::TOpenPortError(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      image_(new QLabel(this)) {
  setObjectName("OpenPortError");
  setFixedSize(kPictureWidth, kPictureHeight);

  image_->setObjectName("Image1");
  image_->setGeometry(0, 0, kPictureWidth, kPictureHeight);
  ShowTexts();
}

void TOpenPortError::ShowTexts() {
  setWindowTitle(tr("OpenPortError"));
  const QString words = tr("ОТКРОЙ ПОРТ!");
  // The words are drawn; their text also goes to assistive tools.
  image_->setAccessibleName(words);
  // Shown now, the picture is drawn again in the new words; otherwise it is
  // drawn at the next show.
  if (isVisible()) {
    DrawPicture();
  } else {
    image_->clear();
  }
}

void TOpenPortError::DrawPicture() {
  image_->setPixmap(QPixmap::fromImage(
      DrawOpenPortPicture(kPictureWidth, kPictureHeight, image_->accessibleName())));
}

void TOpenPortError::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QDialog::changeEvent(event);
}

void TOpenPortError::showEvent(QShowEvent* event) {
  // Drawn at the first show, not at start-up: most runs never show it, and
  // drawing it took a tenth of the start.
  if (image_->pixmap().isNull()) DrawPicture();
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
