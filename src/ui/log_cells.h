// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the log view draws its characters: every byte of a line takes one cell
// of the fixed-pitch grid the rows are wrapped on, whatever the glyph the
// font has for it. A control byte received as it is (TAB, ESC, ...) shows as
// a visible mark in its cell: a TAB as "→", any other as "◦"; the line's text,
// and so copying and the log file, keep the byte itself.
//
// A cell is as wide as the font's advance, fractions of a pixel included: a
// fixed-pitch font's advance is seldom a whole number of pixels, and a grid of
// rounded cells would drift from the text by a pixel every few characters.
// A row whose characters all have the cell's width in the font is drawn in
// one call; a character of another width (a control mark or a glyph taken
// from another font) is drawn alone, in its cell and clipped to it, so it can
// never push the rest of the row aside.
#include <QFont>
#include <QString>
#include <array>
#include <string_view>

class QPainter;

class LogCells {
 public:
  explicit LogCells(const QFont& font);

  // The whole cells that fit into `width` pixels, at least one.
  int ColumnsIn(int width) const;
  // The left edge of cell `column`.
  qreal CellLeft(int column) const { return column * cellWidth_; }
  // The cell boundary nearest to `x`.
  int NearestBoundary(qreal x) const;
  // Draws `bytes` in the cells from `left` on, in the row whose top is `top`.
  // The painter's font is this grid's font.
  void Draw(QPainter& painter, qreal left, qreal top, std::string_view bytes) const;

 private:
  // What the cells show for `bytes` (code page 1251), one character a byte.
  QString Shown(std::string_view bytes) const;

  std::array<QChar, 256> shown_{};
  std::array<bool, 256> fitsCell_{};
  qreal cellWidth_ = 1;
  int rowHeight_ = 1;
  int ascent_ = 0;
};
