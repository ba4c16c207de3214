// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question asked when the main window closes while macro changes are
// unsaved: a small frameless window, centred on the screen, with "Да"
// (focused), "Нет" and "Отмена". Its result says which was chosen; closing it
// any other way (Esc) counts as "Отмена".
#include <QDialog>

class QPushButton;

class TSaveMacrosQuery final : public QDialog {
  Q_OBJECT

 public:
  enum Answer { Cancel = QDialog::Rejected, Yes = QDialog::Accepted, No = 2 };

  explicit TSaveMacrosQuery(QWidget* parent = nullptr);

  QPushButton* YesButton() const { return yes_; }
  QPushButton* NoButton() const { return no_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* yes_;
  QPushButton* no_;
  QPushButton* cancel_;
};
