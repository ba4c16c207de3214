// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/save_macros_query.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "ui/screen_centre.h"

namespace {

// Builds a fixed-size question whose three buttons end the dialog through done(), each with its
// own result code; every show centres the window again and puts the focus back on Yes.
QPushButton* AddButton(QWidget& parent, const char* name, const QString& caption, int left) {
  auto* button = new QPushButton(caption, &parent);
  button->setObjectName(name);
  button->setGeometry(left, 32, 75, 25);
  return button;
}

}  // namespace

TSaveMacrosQuery::TSaveMacrosQuery(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      yes_(AddButton(*this, "Yes", tr("Да"), 8)),
      no_(AddButton(*this, "No", tr("Нет"), 86)),
      cancel_(AddButton(*this, "Cancel", tr("Отмена"), 164)) {
  setObjectName("SaveMacrosQuery");
  // The width follows from the buttons: 8 + 75 + 3 = 86, 86 + 75 + 3 = 164, and 164 + 75 = 239
  // leaves a margin of 8.
  setFixedSize(247, 63);

  auto* text = new QLabel(tr("Сохранить изменения  макросов?"), this);
  text->setObjectName("Question");
  text->setGeometry(0, 8, 247, 17);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  yes_->setDefault(true);
  connect(yes_, &QPushButton::clicked, this, [this] { done(Yes); });
  // No is 2, neither Accepted nor Rejected, so done() emits finished() alone; the result code
  // tells this answer apart.
  connect(no_, &QPushButton::clicked, this, [this] { done(No); });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(Cancel); });
}

void TSaveMacrosQuery::showEvent(QShowEvent* event) {
  CentreOnScreen(*this);
  QDialog::showEvent(event);
  yes_->setFocus();
}
