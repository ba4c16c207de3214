// SPDX-License-Identifier: GPL-3.0-or-later
// The sending modes' controls: the mode switch, the button "Команда из
// файла", the period field and the flags, pushed into the command sender
// whenever they change (typed, restored from the settings or set by a
// handler), and what the sender tells shown to the user.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "serial/link.h"
#include "ui/compose/command_file_list.h"
#include "ui/event_callback_filter.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"
#include "ui/mode_buttons.h"
#include "ui/restore_checked.h"

namespace {

const char* const kAllSent = QT_TRANSLATE_NOOP("TForm1", "Все команды отправлены");

const char* const kSendQueueFull = QT_TRANSLATE_NOOP(
    "TForm1",
    "Порт ещё не передал предыдущие команды: очередь отправки заполнена (%1 команды).\n"
    "Команда не отправлена. Проверьте, принимает ли устройство данные.");

// Typing into the period field; true when the key is swallowed.
bool SwallowsPeriodKey(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Backspace) return false;
  // Enter and Escape type characters too; the other special keys (arrows,
  // Home, End, Delete, Tab, the modifiers alone) move and edit without
  // typing one and are left alone.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
  if (key >= Qt::Key_Escape && key != Qt::Key_unknown) return false;
  // With Ctrl a key types a control character, such as the paste key, which
  // would bring in any text.
  if ((event.modifiers() & Qt::ControlModifier) != 0) return true;
  const QString text = event.text();
  const bool digit =
      text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
  return !digit;
}

}  // namespace

ModeButtons<compose::SendMode, 4> TForm1::SendModeButtons() const {
  return {{{{compose::SendMode::Manual, RBManual},
            {compose::SendMode::OnSelect, RBSel},
            {compose::SendMode::AfterAnswer, RBAfterAns},
            {compose::SendMode::Periodic, RBPeriod}}}};
}

void TForm1::RBManualClick() {
  SendStart->setEnabled(true);
  CiklSend->setEnabled(false);
}

void TForm1::RBSelClick() {
  SendStart->setEnabled(false);
  CiklSend->setEnabled(false);
}

void TForm1::RBAfterAnsClick() {
  SendStart->setEnabled(true);
  CiklSend->setEnabled(true);
}

void TForm1::RBPeriodClick() {
  SendStart->setEnabled(true);
  CiklSend->setEnabled(true);
  Sender->StartPeriod();
}

void TForm1::SendStartClick() { Sender->StartSendCommands(); }

void TForm1::WireSendingControls() {
  compose::CommandSender* const sender = Sender;
  // What the sender takes from the controls, whenever it changes.
  for (QRadioButton* mode : {RBManual, RBSel, RBAfterAns, RBPeriod}) {
    connect(mode, &QRadioButton::toggled, sender,
            [this] { Sender->SetMode(SendModeButtons().Chosen(compose::SendMode::Manual)); });
  }
  for (QRadioButton* mode : {RBASCII, RBHEX}) {
    connect(mode, &QRadioButton::toggled, sender,
            [this] { Sender->SetDataMode(CurrentDataMode()); });
  }
  connect(PeriodTX, &QLineEdit::textChanged, sender,
          [sender](const QString& text) { sender->SetPeriodText(ToCp1251(text)); });
  connect(MainStrCmd, &QLineEdit::textChanged, sender,
          [sender](const QString& text) { sender->SetCommand(ToCp1251(text)); });
  connect(AddStrCmd, &QLineEdit::textChanged, sender,
          [sender](const QString& text) { sender->SetTail(ToCp1251(text)); });
  connect(CiklSend, &QCheckBox::toggled, sender, &compose::CommandSender::SetCyclic);
  connect(SendAsReconn, &QCheckBox::toggled, sender, &compose::CommandSender::SetSendOnConnect);
  sender->SetMode(SendModeButtons().Chosen(compose::SendMode::Manual));
  sender->SetDataMode(CurrentDataMode());
  sender->SetPeriodText(ToCp1251(PeriodTX->text()));
  sender->SetCommand(ToCp1251(MainStrCmd->text()));
  sender->SetTail(ToCp1251(AddStrCmd->text()));
  sender->SetCyclic(CiklSend->isChecked());
  sender->SetSendOnConnect(SendAsReconn->isChecked());

  // What the window shows of it.
  connect(sender, &compose::CommandSender::commandSent, Log, &TrafficLog::Sent);
  connect(sender, &compose::CommandSender::portClosed, this, [this] {
    if (DialogForms.OpenPortError != nullptr)
      Platform.dialogs.ShowModal(*DialogForms.OpenPortError);
  });
  connect(sender, &compose::CommandSender::queueFull, this, [this] {
    Platform.dialogs.ShowMessage(this, tr(kSendQueueFull).arg(serial::Link::kSendQueueLimit));
  });
  connect(sender, &compose::CommandSender::allSent, this,
          [this] { Platform.dialogs.ShowMessage(this, tr(kAllSent)); });
  connect(sender, &compose::CommandSender::noticeChanged, this, &TForm1::ShowSendNotice);

  OnChoosingClick(RBManual, this, [this] { RBManualClick(); });
  OnChoosingClick(RBSel, this, [this] { RBSelClick(); });
  OnChoosingClick(RBAfterAns, this, [this] { RBAfterAnsClick(); });
  OnChoosingClick(RBPeriod, this, [this] { RBPeriodClick(); });
  connect(SendStart, &QPushButton::clicked, this, &TForm1::SendStartClick);
  OnEvents(PeriodTX, [](QEvent& event) {
    return event.type() == QEvent::KeyPress && SwallowsPeriodKey(static_cast<QKeyEvent&>(event));
  });
  WireCommandFileList(*this);
}
