// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs seam: message boxes, the open-file dialog and the modal windows.
// The real implementation runs Qt's modal windows (a nested event loop in which
// timers keep ticking); tests record the calls and script the answers.
#include <QString>

class QDialog;
class QWidget;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain modal message box with one OK button; returns once dismissed.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The open-file dialog without a file-type filter; empty when cancelled.
  virtual QString GetOpenFileName(QWidget* parent) = 0;
  // Runs a modal window until it closes; returns its result code.
  virtual int ShowModal(QDialog& dialog) = 0;
};

class QtDialogs final : public Dialogs {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override;
  QString GetOpenFileName(QWidget* parent) override;
  int ShowModal(QDialog& dialog) override;
};
