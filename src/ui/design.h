// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Design sizes of the main window that more than one place needs.
#include <QFont>
#include <QRect>
#include <QSize>

namespace design {

// The design gives a window's outer size, frame and title bar included; the
// frame of a sizeable window takes 16 pixels of the width and 38 of the
// height (title bar 30, lower edge 8).
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 38;
constexpr QSize ClientSize(int outerWidth, int outerHeight) {
  return {outerWidth - kFrameWidth, outerHeight - kFrameHeight};
}

// Client area of the main window as designed (the framed window is 959 x 788).
constexpr int kClientWidth = ClientSize(959, 788).width();
constexpr int kClientHeight = ClientSize(959, 788).height();
constexpr int kFontPixelSize = 11;
constexpr int kLogFontPointSize = 10;

// The windows' design font: a narrow 8-point sans serif; Liberation Sans has
// Arial's metrics.
inline QFont Font(QFont font) {
  font.setFamilies({"Tahoma", "Liberation Sans", "Arial"});
  font.setPixelSize(kFontPixelSize);
  return font;
}

// A status bar below the designed area holds what the design has no place
// for, the line button and the modem lamps, so every designed control keeps
// its place and size at every width. The window is that much taller than
// designed; the bar keeps to the bottom edge as the panels above it do.
constexpr int kStatusBarTop = kClientHeight - 1;
constexpr int kStatusBarHeight = 23;
constexpr int kWindowHeight = kStatusBarTop + kStatusBarHeight + 2;
constexpr int kLampWidth = 26;
constexpr int kLampGap = 2;
constexpr int kLampsWidth = 4 * kLampWidth + 3 * kLampGap;
constexpr int kLineButtonWidth = 54;
constexpr int kPlotButtonWidth = 64;
// What holds the sends back is told at the bar's right part, which follows
// the window's width.
constexpr int kSendNoticeLeft = 270;

// Macro slot S (1..48): six columns of eight, running down the columns.
constexpr QRect MacroSlotPlace(int slot) {
  const int column = (slot - 1) / 8 + 1;
  const int row = (slot - 1) % 8 + 1;
  const int top = 72 + 24 * (row - 1);
  if (column == 6) return QRect(448, top, 201, 25);
  return QRect(8 + 88 * (column - 1), top, 89, 25);
}

}  // namespace design
