// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/info_box.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label starts without a parent. Because the layout is already installed on the dialog,
// addWidget makes the dialog its parent and owner, so the returned pointer is only for later
// access and must not be deleted.
QLabel* AddLine(QVBoxLayout& layout, const char* name, const QString& text, QFont font) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(Qt::AlignHCenter);
  layout.addWidget(label);
  return label;
}

}  // namespace

TInfo::TInfo(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
      ok_(new QPushButton("OK")) {
  setObjectName("Info");
  setWindowTitle("Info");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 14);
  layout->setSpacing(6);
  // The window keeps the size its texts need; there is nothing to stretch.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  QFont title = font();
  title.setBold(true);
  title.setPixelSize(28);
  AddLine(*layout, "LName", "Serival", title);
  QFont version = font();
  version.setBold(true);
  AddLine(*layout, "LVersion", "v1_13", version);
  description_ = AddLine(*layout, "LDescription", QString(), font());
  // ShowTexts writes through description_, so this call has to come after the assignment above.
  // The label was created empty and gets its first text here.
  ShowTexts();

  layout->addSpacing(10);
  ok_->setObjectName("BtOk");
  ok_->setDefault(true);
  ok_->setMinimumWidth(90);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TInfo::ShowTexts() { description_->setText(tr("Терминал для последовательных (COM) портов")); }

// Qt sends LanguageChange when a translator is installed or removed. Only the description goes
// through tr, so it alone is set again; the event then continues to the base class.
void TInfo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QDialog::changeEvent(event);
}
