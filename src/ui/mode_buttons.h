// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A group of radio buttons that choose one mode each: the one table from
// which the window reads the chosen mode and finds the button of a stored one.
#include <QRadioButton>
#include <array>
#include <cstddef>
#include <utility>

template <typename Mode, std::size_t N>
struct ModeButtons {
  std::array<std::pair<Mode, QRadioButton*>, N> rows;

  // The mode of the checked button; `none` when no button is checked.
  Mode Chosen(Mode none) const {
    for (const auto& [mode, button] : rows) {
      if (button->isChecked()) return mode;
    }
    return none;
  }

  // The button of a mode, or nullptr for a value that names no mode.
  QRadioButton* ButtonOf(Mode wanted) const {
    for (const auto& [mode, button] : rows) {
      if (mode == wanted) return button;
    }
    return nullptr;
  }
};
