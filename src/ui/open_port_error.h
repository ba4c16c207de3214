// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window shown when something is to be sent while no port is open: one
// picture of an angry man shaking his fist under the words "ОТКРОЙ ПОРТ!".
#include <QDialog>

class QLabel;
class QShowEvent;

class TOpenPortError : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPictureWidth = 599;
  static constexpr int kPictureHeight = 499;

  explicit TOpenPortError(QWidget* parent = nullptr);

  QLabel* Image1() const { return image_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The picture's words in the window's language.
  void ShowTexts();
  void DrawPicture();

  QLabel* image_;
};
