// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A static text that reports clicks and double clicks, like the design's
// static texts (the drop-down openers, the list-name caption).
#include <QLabel>

class TStaticText final : public QLabel {
  Q_OBJECT

 public:
  explicit TStaticText(QWidget* parent);
  // A sunken one-pixel panel border, as the design's "sunken" static texts.
  void SetSunken(bool sunken);

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
