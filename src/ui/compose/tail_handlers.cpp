// SPDX-License-Identifier: GPL-3.0-or-later
// The packet tail field and the checksum template list.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "core/qt_text_codec.h"
#include "ui/drop_down_list.h"
#include "ui/event_callback_filter.h"
#include "ui/main_window.h"
#include "ui/mode_buttons.h"
#include "ui/static_text.h"

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

void TForm1::WireTailControls() {
  OnEvents(AddStrCmd, [this](QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
      return AddStrCmdKeyPress(static_cast<QKeyEvent&>(event).key());
    }
    if (event.type() == QEvent::KeyRelease) {
      // Holding the key down repeats releases; only the real one counts.
      const auto& key = static_cast<QKeyEvent&>(event);
      if (!key.isAutoRepeat()) AddStrCmdKeyUp(key.key());
    }
    return false;
  });

  connect(Str2, &TStaticText::clicked, this, &TForm1::Str2Click);
  dropdown::Wire(*LBTail, *AddStrCmd);
}

ModeButtons<DataMode, 2> TForm1::DataModeButtons() const {
  return {{{{DataMode::Ascii, RBASCII}, {DataMode::Hex, RBHEX}}}};
}

DataMode TForm1::CurrentDataMode() const { return DataModeButtons().Chosen(DataMode::Hex); }

bool TForm1::AddStrCmdKeyPress(int key) {
  if (IsEnter(key)) return true;
  if (key == Qt::Key_Escape) {
    AddStrCmd->clear();
    return true;
  }
  return false;
}

void TForm1::AddStrCmdKeyUp(int key) {
  // The template list over the help panel, with the focus.
  if (key == Qt::Key_Down) dropdown::Show(*LBTail);
}

void TForm1::Str2Click() { dropdown::Toggle(*LBTail); }
