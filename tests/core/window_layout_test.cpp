// SPDX-License-Identifier: GPL-3.0-or-later
// The layout arithmetic on its own, from the designed geometry.
#include <algorithm>
#include <gtest/gtest.h>

#include "core/window_layout.h"

namespace {

// The geometry the main window is designed with (client width 943).
InitGeometry DesignGeometry() {
  // Typed in by hand so that the arithmetic can be tested without creating a window. The values
  // have to stay in step with those the startup test reads from the real form.
  InitGeometry g;
  g.InitFormWidth = 943;
  g.InitPanel1Width = 937;
  g.InitFiltrLogWidth = 61;
  g.InitMainStrCmdWidth = 641;
  g.InitSTLogWidth = 641;
  g.InitStaticText3Width = 261;
  g.InitSTListNameWidth = 289;
  g.InitListNameEDTWidth = 289;
  g.InitCBListsWidth = 289;
  g.InitSriftLeft = 588;
  g.InitSriftTextLeft = 608;
  g.InitBTLogLeft = 640;
  g.InitStartLogLeft = 700;
  g.InitStartStopLeft = 760;
  g.InitBTPalitraLeft = 820;
  g.InitMonDialogLeft = 880;
  g.InitBtInfoLeft = 908;
  g.InitStr1Left = 636;
  g.InitStr2Left = 916;
  g.InitLPlusLeft = 652;
  g.InitAddStrCmdLeft = 668;
  g.InitRBNameLeft = 300;
  g.InitRbDataLeft = 300;
  g.InitListDecLeft = 396;
  g.InitSaveFLeft = 564;
  g.InitListIncLeft = 480;
  g.InitButtonReadFileLeft = 564;
  g.InitDelListLeft = 564;
  g.InitEditAllCmdLeft = 668;
  g.InitSendStartLeft = 668;
  g.InitButtonSendLeft = 800;
  g.InitStaticText3Left = 668;
  for (int line = 1; line <= 12; ++line) g.InitSTHLeft[line] = 668;
  for (int slot = 1; slot <= 48; ++slot) {
    // Eight slots to a column: slot 8 gives 7 / 8 + 1 = 1, slot 41 gives 40 / 8 + 1 = 6. Column 6
    // starts at 448, where the 88-pixel step would put it too; only its width of 201 breaks the
    // pattern.
    const int column = (slot - 1) / 8 + 1;
    g.InitBtnLeft[slot] = column == 6 ? 448 : 8 + 88 * (column - 1);
    g.InitBtnWidth[slot] = column == 6 ? 201 : 89;
  }
  return g;
}

// Only the width and the mode vary between tests. The fixed values come back in the expected
// results: 4 as OldCmdListLeft, 8 as StaticText1Left and 261 within OldCmdListWidth.
LayoutInputs Inputs(int width, bool fileCmdMode = false) {
  return LayoutInputs{.newWidth = width,
                      .mainWindowLeft = 4,
                      .mainStrCmdLeft = 8,
                      .addStrCmdWidth = 261,
                      .stListNameLeft = 8,
                      .fileCmdMode = fileCmdMode};
}

}  // namespace

// Integer division drops the fraction: -13 / 7 gives -1, where rounding down would give -2. Every
// delta from -6 to 6 therefore gives step 0.
TEST(WindowLayoutTest, GridStepIsASeventhTruncatedTowardZero) {
  const struct {
    int delta;
    int step;
  } cases[] = {{-70, -10}, {-13, -1}, {-7, -1}, {-6, 0}, {-1, 0}, {0, 0},
               {1, 0},     {6, 0},    {7, 1},   {13, 1}, {70, 10}, {457, 65}};
  for (const auto& c : cases) EXPECT_EQ(LayoutGridStep(c.delta), c.step) << c.delta;
}

// A column moves by one step for each column before it and widens by one step, the sixth by two.
// Five single shares and a double one make seven, hence the division by 7. Slot 41 with step 10
// goes to 448 + 50 = 498 and becomes 201 + 20 = 221 wide.
TEST(WindowLayoutTest, MacroColumnsShareTheStepOneToTwoForTheLast) {
  const struct {
    int slot, initLeft, initWidth, step;
    MacroColumnPlace place;
  } cases[] = {
      {1, 8, 89, 10, {8, 99}},      {8, 8, 89, 10, {8, 99}},     {9, 96, 89, 10, {106, 99}},
      {33, 360, 89, 10, {400, 99}}, {40, 360, 89, 10, {400, 99}}, {41, 448, 201, 10, {498, 221}},
      {48, 448, 201, -10, {398, 181}}, {17, 184, 89, 0, {184, 89}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MacroSlotLayout(c.slot, c.initLeft, c.initWidth, c.step), c.place) << c.slot;
  }
}

// D is the change from the design width of 943 and A the grid step made from it. Most controls
// take D in full, and only the macro grid uses A. At -6 and 6 the two part: D moves the controls
// while A is 0.
TEST(WindowLayoutTest, EverythingFollowsTheWidthDelta) {
  const InitGeometry init = DesignGeometry();
  for (const int D : {-70, -6, 0, 6, 70}) {
    SCOPED_TRACE(D);
    const WindowLayout l = ComputeWindowLayout(init, Inputs(943 + D));
    const int A = LayoutGridStep(D);
    EXPECT_EQ(l.D, D);
    EXPECT_EQ(l.A, A);
    EXPECT_EQ(l.areaWidth, 937 + D);
    EXPECT_EQ(l.MainStrCmdWidth, 641 + D);
    EXPECT_EQ(l.FastOldCmdWidth, 641 + D);
    EXPECT_EQ(l.STLogWidth, 641 + D);
    EXPECT_EQ(l.FiltrLogWidth, 61 + D);
    EXPECT_EQ(l.STListNameWidth, 289 + D);
    EXPECT_EQ(l.ListNameEDTWidth, 289 + D);
    EXPECT_EQ(l.CBListsWidth, 289 + D);
    // This one moves with D but keeps its width.
    EXPECT_EQ(l.StaticText3Width, 261);
    EXPECT_EQ(l.AddStrCmdLeft, 668 + D);
    EXPECT_EQ(l.LBTailLeft, 668 + D);
    EXPECT_EQ(l.StaticText3Left, 668 + D);
    EXPECT_EQ(l.BtInfoLeft, 908 + D);
    EXPECT_EQ(l.SriftLeft, 588 + D);
    EXPECT_EQ(l.Str1Left, 636 + D);
    EXPECT_EQ(l.Str2Left, 916 + D);
    EXPECT_EQ(l.RBNameLeft, 300 + D);
    EXPECT_EQ(l.ButtonSendLeft, 800 + D);
    for (int line = 1; line <= 12; ++line) EXPECT_EQ(l.STHLeft[line], 668 + D);
    EXPECT_EQ(l.OldCmdListLeft, 4);
    // AddStrCmd's left edge plus its width, 929 at the design size.
    EXPECT_EQ(l.OldCmdListWidth, 668 + D + 261);
    for (int slot = 1; slot <= 48; ++slot) {
      const int column = (slot - 1) / 8 + 1;
      const MacroColumnPlace expected =
          column == 6 ? MacroColumnPlace{448 + 5 * A, 201 + 2 * A}
                      : MacroColumnPlace{8 + 88 * (column - 1) + (column - 1) * A, 89 + A};
      EXPECT_EQ(l.Btn[slot], expected) << slot;
    }
    EXPECT_EQ(l.SaveFLeft, 564 + D);
    EXPECT_EQ(l.StaticText1Left, 8);
    // The note stops short of the save button at its right.
    EXPECT_EQ(l.StaticText1Width,
              std::min(l.Btn[41].left + l.Btn[41].width, 564 + D - kSaveFGap - 8));
  }
}

TEST(WindowLayoutTest, SmallDeltasLeaveTheGridAsDesigned) {
  const InitGeometry init = DesignGeometry();
  for (int D = -6; D <= 6; ++D) {
    const WindowLayout l = ComputeWindowLayout(init, Inputs(943 + D));
    for (int slot = 1; slot <= 48; ++slot) {
      EXPECT_EQ(l.Btn[slot], (MacroColumnPlace{init.InitBtnLeft[slot], init.InitBtnWidth[slot]}))
          << D << " " << slot;
    }
    // The grid's right edge stays at 448 + 201 = 649, beyond the room left before the save button,
    // so the button sets the limit for every D here.
    EXPECT_EQ(l.StaticText1Width, 564 + D - kSaveFGap - 8) << D;
  }
}

TEST(WindowLayoutTest, WideningBySeventyAsTheDesignPutsIt) {
  const WindowLayout l = ComputeWindowLayout(DesignGeometry(), Inputs(1013));
  EXPECT_EQ(l.Btn[1].width, 99);
  EXPECT_EQ(l.Btn[33].width, 99);
  EXPECT_EQ(l.Btn[41].width, 221);
  EXPECT_EQ(l.Btn[41].left, 448 + 50);
  // Neighbouring columns keep the design's one-pixel overlap.
  for (int column = 1; column <= 5; ++column) {
    // The first slot of each column stands for the whole column. For columns 1 and 2 this gives 8
    // + 99 - 106 = 1: the step widens the left column as much as it shifts the right one, so it
    // cancels out.
    const MacroColumnPlace left = l.Btn[8 * (column - 1) + 1];
    const MacroColumnPlace right = l.Btn[8 * column + 1];
    EXPECT_EQ(left.left + left.width - right.left, 1) << column;
  }
}

// In this mode the width comes from positions, not from the label's own design width: 8 + 564 - 20
// = 552 at D = 0, against 289 otherwise. The name's edit field keeps its usual width in both
// modes.
TEST(WindowLayoutTest, CommandFileModeGivesTheListNameItsFileWidth) {
  for (const int D : {-70, 0, 70}) {
    const WindowLayout l = ComputeWindowLayout(DesignGeometry(), Inputs(943 + D, true));
    EXPECT_EQ(l.STListNameWidth, 8 + 564 + D - 20) << D;
    EXPECT_EQ(l.ListNameEDTWidth, 289 + D) << D;
  }
}

// The calls build on each other through h. 473 - 500 is -27, returned as 0, but the missing 27 is
// remembered, so that 0 + 400 gives 373 and not 400.
TEST(WindowLayoutTest, StretchedHeightFollowsAndSurvivesClamping) {
  StretchedHeight h;
  EXPECT_EQ(h.Follow(373, 100), 473);
  EXPECT_EQ(h.Follow(473, -500), 0);  // cannot go below zero
  EXPECT_EQ(h.Follow(0, 400), 373);   // but growing back restores the height
  // Someone else made it taller by 342 in between (the log-only view).
  EXPECT_EQ(h.Follow(373 + 342, 10), 725);
  // The height passed in is again not the 725 returned last, so the outside change is accepted:
  // 725 - 342 - 10 = 373.
  EXPECT_EQ(h.Follow(725 - 342, -10), 373);
}
