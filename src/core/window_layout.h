// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The horizontal layout of the main window for a client width: every place is
// computed afresh from the geometry taken at creation, so the same width
// always gives the same layout, however the window got there.
#include <array>
#include <cstdint>

#include "core/init_geometry.h"

// Extra width against the designed one, and the macro grid's step: a seventh
// of it, truncated toward zero, so the six columns share it 1:1:1:1:1:2.
std::int32_t LayoutWidthDelta(std::int32_t newWidth, const InitGeometry& init);
std::int32_t LayoutGridStep(std::int32_t widthDelta);

struct MacroColumnPlace {
  std::int32_t left = 0;
  std::int32_t width = 0;
  friend bool operator==(const MacroColumnPlace&, const MacroColumnPlace&) = default;
};
// Place of macro slot S (1..48) from its designed place and the grid step.
MacroColumnPlace MacroSlotLayout(int slot, std::int32_t initLeft, std::int32_t initWidth,
                                 std::int32_t gridStep);

// Values the pass reads from controls it does not move.
struct LayoutInputs {
  std::int32_t newWidth = 0;
  std::int32_t mainWindowLeft = 0;  // in the window's coordinates
  std::int32_t mainStrCmdLeft = 0;
  std::int32_t addStrCmdWidth = 0;
  std::int32_t stListNameLeft = 0;
  bool fileCmdMode = false;
};

// Lefts and widths the pass sets, in their parents' coordinates. Arrays are
// indexed like the control tables (help lines 1..12, slots 1..48).
struct WindowLayout {
  std::int32_t D = 0;
  std::int32_t A = 0;

  // The top bar, the log memos, the log options bar and the macro area.
  std::int32_t areaWidth = 0;
  std::int32_t STLogWidth = 0, FiltrLogWidth = 0, MainStrCmdWidth = 0, STListNameWidth = 0,
               ListNameEDTWidth = 0, CBListsWidth = 0, StaticText3Width = 0;
  std::int32_t SriftTextLeft = 0, SendStartLeft = 0, LPlusLeft = 0, SaveFLeft = 0,
               MonDialogLeft = 0, Str1Left = 0, Str2Left = 0, SriftLeft = 0, StartStopLeft = 0,
               StartLogLeft = 0, BTLogLeft = 0, AddStrCmdLeft = 0, BTPalitraLeft = 0,
               ListIncLeft = 0, ListDecLeft = 0, DelListLeft = 0, EditAllCmdLeft = 0,
               ButtonReadFileLeft = 0, ButtonSendLeft = 0, RBNameLeft = 0, RbDataLeft = 0,
               BtInfoLeft = 0;
  std::array<std::int32_t, 13> STHLeft{};
  std::int32_t FastOldCmdWidth = 0;
  std::int32_t OldCmdListLeft = 0, OldCmdListWidth = 0;
  std::int32_t LBTailLeft = 0, StaticText3Left = 0;
  std::array<MacroColumnPlace, 49> Btn{};  // the edit lines take the same places
  std::int32_t StaticText1Left = 0, StaticText1Width = 0;
};

// Space between the editing-mode note and the save button at its right.
inline constexpr std::int32_t kSaveFGap = 3;

// The layout pass, in its steps' order; later steps use what earlier ones set.
WindowLayout ComputeWindowLayout(const InitGeometry& init, const LayoutInputs& inputs);

// A height that follows the window's height, as a control anchored at top and
// bottom does. A widget's height cannot go below zero, so the unclamped value
// is kept: shrinking a window far and growing it back restores the height.
// Changes made by others between two passes (the log-only view) are taken
// over.
class StretchedHeight {
 public:
  // current: the control's height now; returns the height to give it.
  std::int32_t Follow(std::int32_t current, std::int32_t heightDelta);

 private:
  bool known_ = false;
  std::int32_t wanted_ = 0;
  std::int32_t shown_ = 0;
};

// What the vertical part of the layout remembers between passes.
struct VerticalAnchors {
  std::int32_t laidOutHeight = 0;  // client height of the last pass; 0 before the first
  StretchedHeight mainWindow;
  StretchedHeight secondWindow;
};
