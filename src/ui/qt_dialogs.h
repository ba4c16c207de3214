// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs seam: message boxes, the open-file dialog and the modal windows.
// The real implementation runs Qt's modal windows (a nested event loop in which
// timers keep ticking); tests record the calls and script the answers.
#include <QString>

class QDialog;
class QWidget;

#include <cstddef>

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain modal message box with one OK button; returns once dismissed.
  void ShowMessage(QWidget* parent, const QString& text) {
    ++messagesShown_;
    ShowMessageBox(parent, text);
  }
  // How many message boxes have been shown: the start reads the port list
  // again when a message stood open meanwhile, as a device may have been
  // plugged in while it did.
  std::size_t MessagesShown() const { return messagesShown_; }
  // The open-file dialog without a file-type filter; empty when cancelled.
  virtual QString GetOpenFileName(QWidget* parent) = 0;
  // The save-file dialog with its title, a suggested file and the filter
  // ("CSV (*.csv)"); empty when cancelled.
  virtual QString GetSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                  const QString& filter) = 0;
  // Runs a modal window until it closes; returns its result code.
  virtual int ShowModal(QDialog& dialog) = 0;

 protected:
  virtual void ShowMessageBox(QWidget* parent, const QString& text) = 0;

 private:
  std::size_t messagesShown_ = 0;
};

class QtDialogs final : public Dialogs {
 public:
  QString GetOpenFileName(QWidget* parent) override;
  QString GetSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter) override;
  int ShowModal(QDialog& dialog) override;

 protected:
  void ShowMessageBox(QWidget* parent, const QString& text) override;
};
