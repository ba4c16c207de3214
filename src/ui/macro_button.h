// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A macro button: its caption is a macro's name or command, often longer than
// the button is wide. A caption that does not fit is cut at its end with "…",
// so the start that tells macros apart stays readable and nothing is drawn
// beyond the button's edges. text() keeps the whole caption.
//
// The caption is what the user typed: an engineer's "AT&F" is a modem command,
// not a mnemonic, so SetCaption registers no Alt shortcut from its '&'.
#include <QPushButton>

class TMacroButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  // Shows `caption` exactly as typed, with no keyboard shortcut made from it.
  void SetCaption(const QString& caption);

  // The caption as the button shows it at its present width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect CaptionRect() const;
};
