// The packet tail field and the checksum template list.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "ui/event_callback_filter.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/text_codec.h"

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

  // The list itself is captured: a focus change while the window is being
  // destroyed must not read the form's members (IsControlExit turns it away).
  OnEvents(LBTail, [this, list = LBTail](QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
      return LBTailKeyPress(static_cast<QKeyEvent&>(event).key());
    }
    if (IsControlExit(*list, event)) LBTailExit();
    return false;
  });
  connect(LBTail, &QListWidget::itemDoubleClicked, this, &TForm1::LBTailDblClick);
}

DataMode TForm1::CurrentDataMode() const {
  return RBASCII->isChecked() ? DataMode::Ascii : DataMode::Hex;
}

Packet TForm1::BuildCommandPacket(const std::string& command) const {
  return BuildPacket(command, ToCp1251(AddStrCmd->text()), CurrentDataMode());
}

bool TForm1::AddStrCmdKeyPress(int key) {
  if (IsEnter(key)) return true;
  if (key == Qt::Key_Escape) {
    AddStrCmd->clear();
    return true;
  }
  return false;
}

void TForm1::AddStrCmdKeyUp(int key) {
  if (key == Qt::Key_Down) ShowTailTemplates();
}

void TForm1::Str2Click() {
  if (LBTail->isVisible()) {
    LBTail->hide();
  } else {
    ShowTailTemplates();
  }
}

void TForm1::ShowTailTemplates() {
  LBTail->show();
  // It lies over the help panel and the macro grid, built before it or not.
  LBTail->raise();
  LBTail->setFocus();
}

bool TForm1::LBTailKeyPress(int key) {
  if (IsEnter(key)) {
    const QList<QListWidgetItem*> chosen = LBTail->selectedItems();
    if (!chosen.isEmpty()) LBTailDblClick(chosen.first());
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The focus leaves first, so no other control takes it in passing while
    // the list disappears; losing it hides the list.
    AddStrCmd->setFocus();
    LBTail->hide();
    return true;
  }
  return false;
}

void TForm1::LBTailDblClick(QListWidgetItem* item) {
  if (item == nullptr) return;
  // The template replaces the whole tail; the user types the rest around it.
  AddStrCmd->setText(item->text());
  AddStrCmd->setFocus();
  LBTail->hide();
}

void TForm1::LBTailExit() { LBTail->hide(); }
