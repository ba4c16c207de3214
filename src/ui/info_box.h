// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the terminal's name, version and what it is for.
#include <QDialog>

class QLabel;
class QPushButton;

class TInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TInfo(QWidget* parent = nullptr);

  QPushButton* BtOk() const { return ok_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowTexts();

  QPushButton* ok_;
  QLabel* description_ = nullptr;
};
