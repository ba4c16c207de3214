// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places and sizes of the main window's controls as designed, taken once when
// the window is created; the layout pass for other widths starts from them.
#include <array>
#include <cstdint>

struct InitGeometry {
  std::int32_t InitFormWidth = 0;
  std::int32_t InitStr1Left = 0, InitStr2Left = 0, InitSriftTextLeft = 0, InitSendStartLeft = 0,
               InitLPlusLeft = 0, InitSaveFLeft = 0, InitSriftLeft = 0, InitAddStrCmdLeft = 0,
               InitStartStopLeft = 0, InitStartLogLeft = 0, InitBTLogLeft = 0,
               InitStaticText3Left = 0, InitListIncLeft = 0, InitListDecLeft = 0,
               InitDelListLeft = 0, InitEditAllCmdLeft = 0, InitButtonReadFileLeft = 0,
               InitButtonSendLeft = 0, InitMonDialogLeft = 0, InitRBNameLeft = 0,
               InitRbDataLeft = 0, InitBtInfoLeft = 0, InitBTPalitraLeft = 0;
  std::int32_t InitPanel1Width = 0, InitFiltrLogWidth = 0, InitMainStrCmdWidth = 0,
               InitSTLogWidth = 0, InitStaticText3Width = 0, InitSTListNameWidth = 0,
               InitListNameEDTWidth = 0, InitCBListsWidth = 0;
  // Index 0 unused: help lines run 1..12, macro slots 1..48.
  std::array<std::int32_t, 13> InitSTHLeft{};
  std::array<std::int32_t, 49> InitBtnLeft{};
  std::array<std::int32_t, 49> InitBtnWidth{};
};
