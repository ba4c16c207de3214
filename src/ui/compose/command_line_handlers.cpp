// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the history drop-down.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "serial/link.h"
#include "ui/drop_down_list.h"
#include "ui/event_callback_filter.h"
#include "ui/main_window.h"
#include "ui/static_text.h"

namespace {

// Refills the history drop-down, newest first.
void ShowOldCmd(TForm1& form) {
  form.FastOldCmd->clear();
  for (const std::string& entry : form.Sender->OldCmd().Entries()) {
    form.FastOldCmd->addItem(FromCp1251(entry));
  }
}

}  // namespace

void TForm1::WireCommandLineControls() {
  OnEvents(MainStrCmd, [this](QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
      const auto& key = static_cast<QKeyEvent&>(event);
      return MainStrCmdKeyPress(key.key(), key.modifiers().testFlag(Qt::ControlModifier));
    }
    if (event.type() == QEvent::KeyRelease) {
      // Holding the key down repeats releases; only the real one counts.
      const auto& key = static_cast<QKeyEvent&>(event);
      if (!key.isAutoRepeat()) MainStrCmdKeyUp(key.key());
    }
    return false;
  });
  connect(ButtonSend, &QPushButton::clicked, this, &TForm1::ButtonSendClick);
  connect(Str1, &TStaticText::clicked, this, &TForm1::Str1Click);
  dropdown::Wire(*FastOldCmd, *MainStrCmd);
}

bool TForm1::MainStrCmdKeyPress(int key, bool control) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const bool taken = Sender->SendPortData(ToCp1251(MainStrCmd->text()));
    // Enter empties the line once sent; Ctrl+Enter keeps it for the next send.
    // A command that was not sent (the send queue full, the device gone)
    // stays to be sent again, and the user has been told.
    if (!control && taken && SerialLink->IsOpen()) MainStrCmd->clear();
    return true;
  }
  if (key == Qt::Key_Escape) {
    MainStrCmd->clear();
    return true;
  }
  return false;
}

void TForm1::MainStrCmdKeyUp(int key) {
  if (key != Qt::Key_Down) return;
  ShowOldCmd(*this);
  dropdown::Show(*FastOldCmd);
}

void TForm1::ButtonSendClick() { Sender->SendPortData(ToCp1251(MainStrCmd->text())); }

void TForm1::Str1Click() {
  ShowOldCmd(*this);
  dropdown::Toggle(*FastOldCmd);
}
