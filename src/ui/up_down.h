// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two arrow buttons, one above the other, that report "up" or "down" per
// click; the control keeps no position of its own.
#include <QWidget>

class QToolButton;

enum class UpDownButton { Up, Down };

class TUpDown final : public QWidget {
  Q_OBJECT

 public:
  explicit TUpDown(QWidget* parent);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 signals:
  void clicked(UpDownButton button);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};
