#pragma once
// Design sizes of the main window that more than one place needs.
#include <QRect>

namespace design {

// Client area of the main window as designed (the framed window is 959 x 788).
constexpr int kClientWidth = 943;
constexpr int kClientHeight = 750;
constexpr int kFontPixelSize = 11;
constexpr int kLogFontPointSize = 10;

// Macro slot S (1..48): six columns of eight, running down the columns.
constexpr QRect MacroSlotPlace(int slot) {
  const int column = (slot - 1) / 8 + 1;
  const int row = (slot - 1) % 8 + 1;
  const int top = 72 + 24 * (row - 1);
  if (column == 6) return QRect(448, top, 201, 25);
  return QRect(8 + 88 * (column - 1), top, 89, 25);
}

}  // namespace design
