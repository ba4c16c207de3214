// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_layout.h"

#include <algorithm>

std::int32_t LayoutWidthDelta(std::int32_t newWidth, const InitGeometry& init) {
  return newWidth - init.InitFormWidth;
}

// Integer division truncates toward zero, as the grid step must: -6..6 give 0.
std::int32_t LayoutGridStep(std::int32_t widthDelta) { return widthDelta / 7; }

MacroColumnPlace MacroSlotLayout(int slot, std::int32_t initLeft, std::int32_t initWidth,
                                 std::int32_t gridStep) {
  const int column = (slot - 1) / 8 + 1;
  if (column == 6) return {initLeft + 5 * gridStep, initWidth + 2 * gridStep};
  return {initLeft + (column - 1) * gridStep, initWidth + gridStep};
}

WindowLayout ComputeWindowLayout(const InitGeometry& init, const LayoutInputs& in) {
  WindowLayout l;
  l.D = LayoutWidthDelta(in.newWidth, init);
  l.A = LayoutGridStep(l.D);
  const std::int32_t D = l.D;

  l.STLogWidth = init.InitSTLogWidth + D;
  l.FiltrLogWidth = init.InitFiltrLogWidth + D;
  l.MainStrCmdWidth = init.InitMainStrCmdWidth + D;
  l.STListNameWidth = init.InitSTListNameWidth + D;
  l.ListNameEDTWidth = init.InitListNameEDTWidth + D;
  l.CBListsWidth = init.InitCBListsWidth + D;
  l.areaWidth = init.InitPanel1Width + D;

  l.StaticText3Width = init.InitStaticText3Width;

  l.SriftTextLeft = init.InitSriftTextLeft + D;
  l.SendStartLeft = init.InitSendStartLeft + D;
  l.LPlusLeft = init.InitLPlusLeft + D;
  l.SaveFLeft = init.InitSaveFLeft + D;
  l.MonDialogLeft = init.InitMonDialogLeft + D;
  l.Str1Left = init.InitStr1Left + D;
  l.Str2Left = init.InitStr2Left + D;
  l.SriftLeft = init.InitSriftLeft + D;
  l.StartStopLeft = init.InitStartStopLeft + D;
  l.StartLogLeft = init.InitStartLogLeft + D;
  l.BTLogLeft = init.InitBTLogLeft + D;
  l.AddStrCmdLeft = init.InitAddStrCmdLeft + D;
  l.BTPalitraLeft = init.InitBTPalitraLeft + D;
  l.ListIncLeft = init.InitListIncLeft + D;
  l.ListDecLeft = init.InitListDecLeft + D;
  l.DelListLeft = init.InitDelListLeft + D;
  l.EditAllCmdLeft = init.InitEditAllCmdLeft + D;
  l.ButtonReadFileLeft = init.InitButtonReadFileLeft + D;
  l.ButtonSendLeft = init.InitButtonSendLeft + D;
  l.RBNameLeft = init.InitRBNameLeft + D;
  l.RbDataLeft = init.InitRbDataLeft + D;
  l.BtInfoLeft = init.InitBtInfoLeft + D;
  for (int line = 1; line <= 12; ++line) l.STHLeft[line] = init.InitSTHLeft[line] + D;

  l.FastOldCmdWidth = l.MainStrCmdWidth;

  // The command-file list spans the macro area from the log's left edge to the
  // tail line's right edge; the log's left edge is a window coordinate used in
  // the macro area's coordinates, as the design did.
  l.OldCmdListLeft = in.mainWindowLeft;
  l.OldCmdListWidth = l.AddStrCmdLeft + in.addStrCmdWidth;

  l.LBTailLeft = l.AddStrCmdLeft;
  l.StaticText3Left = l.AddStrCmdLeft;

  if (in.fileCmdMode) {
    l.STListNameWidth = in.stListNameLeft + l.ButtonReadFileLeft - 20;
  }

  for (int slot = 1; slot <= 48; ++slot) {
    l.Btn[slot] = MacroSlotLayout(slot, init.InitBtnLeft[slot], init.InitBtnWidth[slot], l.A);
  }

  // The editing-mode note under the grid spans from the command line's left
  // edge to the right edge of the last column's top button, but stops short
  // of the save button, which shares the note's row in the editing mode.
  l.StaticText1Left = in.mainStrCmdLeft;
  l.StaticText1Width = std::min(l.Btn[41].left + l.Btn[41].width,
                                l.SaveFLeft - kSaveFGap - l.StaticText1Left);
  return l;
}

std::int32_t StretchedHeight::Follow(std::int32_t current, std::int32_t heightDelta) {
  if (!known_) {
    wanted_ = current;
    known_ = true;
  } else {
    wanted_ += current - shown_;
  }
  wanted_ += heightDelta;
  shown_ = wanted_ > 0 ? wanted_ : 0;
  return shown_;
}
