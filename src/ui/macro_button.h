#pragma once
// A macro button: its caption is a macro's name or command, often longer than
// the button is wide. A caption that does not fit is cut at its end with "…",
// so the start that tells macros apart stays readable and nothing is drawn
// beyond the button's edges. text() keeps the whole caption.
#include <QPushButton>

class TMacroButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  // The caption as the button shows it at its present width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect CaptionRect() const;
};
