// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line window, opened by "Линия…" in the top bar: parity, flow control,
// the DTR and RTS outputs and the break, and the window's language. It only
// shows and takes the choices; the main window applies them
// (src/ui/serial/line_handlers.cpp, src/ui/main_window_texts.cpp).
#include <QDialog>
#include <array>

#include "core/language.h"
#include "serial/line_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TFormLine final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormLine(QWidget* parent = nullptr);

  // Shows the options without announcing a change.
  void Show(const serial::LineOptions& options);
  serial::LineOptions Options() const;
  // Shows the language in force without announcing a choice.
  void ShowLanguage(Language language);

  QComboBox* CBParity = nullptr;
  QComboBox* CBFlowControl = nullptr;
  QCheckBox* LineDTR = nullptr;
  QCheckBox* LineRTS = nullptr;
  QSpinBox* BreakLength = nullptr;
  QPushButton* BTBreak = nullptr;
  // Each language named in itself, so that it can be found whatever the
  // window speaks.
  QComboBox* CBLanguage = nullptr;

 signals:
  // The user changed an option.
  void optionsChanged();
  void breakClicked();
  void languageChosen(Language language);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The captions and hints in the window's language; the window's size
  // follows them.
  void ShowTexts();
  // With RTS/CTS flow control the driver drives RTS itself.
  void FollowFlowControl();

  // Parity, flow control, outputs, break, language.
  std::array<QLabel*, 5> RowLabels{};
};
