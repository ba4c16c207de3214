// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line window, opened by "Линия…" in the top bar: parity, flow control,
// the DTR and RTS outputs and the break. It only shows and takes the
// options; the main window applies them (src/ui/serial/line_handlers.cpp).
#include <QDialog>

#include "serial/line_options.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class TFormLine final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormLine(QWidget* parent = nullptr);

  // Shows the options without announcing a change.
  void Show(const serial::LineOptions& options);
  serial::LineOptions Options() const;

  QComboBox* CBParity = nullptr;
  QComboBox* CBFlowControl = nullptr;
  QCheckBox* LineDTR = nullptr;
  QCheckBox* LineRTS = nullptr;
  QSpinBox* BreakLength = nullptr;
  QPushButton* BTBreak = nullptr;

 signals:
  // The user changed an option.
  void optionsChanged();
  void breakClicked();

 private:
  // With RTS/CTS flow control the driver drives RTS itself.
  void FollowFlowControl();
};
