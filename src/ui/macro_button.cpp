// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/macro_button.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Room kept free at each side of the caption, inside the button's frame.
constexpr int kCaptionMargin = 2;

}  // namespace

void TMacroButton::SetCaption(const QString& caption) {
  setText(caption);
  // setText has just made a mnemonic of the character after an '&'; this
  // button has none.
  setShortcut(QKeySequence());
}

QRect TMacroButton::CaptionRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()
      ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
      .adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
}

QString TMacroButton::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, CaptionRect().width());
}

void TMacroButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setClipRect(CaptionRect());
  painter.drawItemText(CaptionRect(), Qt::AlignCenter | Qt::TextSingleLine, palette(),
                       isEnabled(), ShownText(), QPalette::ButtonText);
}
