// SPDX-License-Identifier: GPL-3.0-or-later
// Port discovery and connection: the port list, opening and closing the port,
// the connect button and the connection watch that reopens a port whose
// device has gone.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "core/qt_translation.h"
#include "serial/connection_rules.h"
#include "serial/line_options.h"
#include "serial/link.h"
#include "serial/port.h"
#include "serial/port_name.h"
#include "ui/colors.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"

namespace {

constexpr int kFixedPortCount = 9;  // COM1..COM9 when the system lists none

// The text a baud-rate or data-bits box gives: its selected item's, or what
// was typed by hand when no item is selected.
QString SettingShown(const QComboBox* box) {
  const int index = box->currentIndex();
  return index >= 0 ? box->itemText(index) : box->currentText();
}

std::string SettingText(const QComboBox* box) { return ToCp1251(SettingShown(box)); }

// The stop bits the box chooses; with no item chosen, those of the last open.
serial::StopBits ChosenStopBits(const TForm1& form) {
  return serial::StopBitsOfItem(form.ComStopBits->currentIndex())
      .value_or(form.SerialLink->PortDcb().stopBits);
}

// What the connect button says when the port does not open. Windows names
// its ports itself and keeps the old words.
QString OpenFailureMessage(const TForm1& form) {
#ifdef _WIN32
  (void)form;
  return TForm1::tr("Что-то не открывается порт. Программа может работать только с COM1..COM9.");
#else
  const serial::AskedSettings asked{.baudRate = SettingShown(form.BaudRate).toStdString(),
                                    .dataBits = SettingShown(form.ComBits).toStdString(),
                                    .stopBits = ChosenStopBits(form),
                                    .parity = form.State.Line.parity,
                                    .flowControl = form.State.Line.flowControl,
                                    .refused = form.SerialLink->OpenRefusedSetting()};
  return QString::fromStdString(serial::OpenFailureMessage(
      form.SerialLink->OpenError(), asked, form.SerialLink->OpenErrorText(), TranslatedText));
#endif
}

// Said after a scan that found no port. On Linux no administrator helps:
// the adapter, the kernel's messages and the user's groups do.
QString NoPortsMessage() {
#ifdef _WIN32
  return TForm1::tr("Запустите программу от имени администратора или выберите порт вручную");
#else
  return TForm1::tr(
      "Последовательные порты не найдены.\n"
      "Подключите адаптер и нажмите ReScan; что система увидела при подключении, "
      "покажет команда dmesg.\n"
      "Для работы с портами нужно состоять в группе dialout (проверьте командой groups).\n"
      "Порт можно выбрать и вручную: COM1…COM9 — это встроенные порты /dev/ttyS0…/dev/ttyS8.");
#endif
}

// Typing into an editable box leaves its selection behind unless the typed
// text is an item: as in the system's combo boxes, text that is no item means
// no selected item, so the typed number is what the open uses.
void FollowTypedText(QComboBox* box, const QString& text) {
  const int matching = box->findText(text, Qt::MatchExactly);
  if (matching == box->currentIndex()) return;
  QLineEdit* edit = box->lineEdit();
  const int cursor = edit->cursorPosition();
  box->setCurrentIndex(matching);
  if (box->currentText() != text) box->setEditText(text);
  edit->setCursorPosition(cursor);
}

void SetPortBoxColor(QComboBox* box, ColorValue value) {
  if (BackColor(box) != value) SetBackColor(box, value);
}

const char* const kSendsLostDeviceGone = QT_TRANSLATE_NOOP(
    "TForm1",
    "Устройство отключено. Не отправлено команд: %1.\n"
    "Их нет ни в логе, ни в истории команд; до нового соединения команды не отправляются.");
const char* const kSendsLostServerGone = QT_TRANSLATE_NOOP(
    "TForm1",
    "Сервер закрыл соединение. Не отправлено команд: %1.\n"
    "Их нет ни в логе, ни в истории команд; до нового соединения команды не отправляются.");
const char* const kSendsLostStalled =
    QT_TRANSLATE_NOOP("TForm1",
                      "Устройство не принимает данные, порт закрыт. Не отправлено команд: %1.\n"
                      "Их нет ни в логе, ни в истории команд.");
const char* const kSendsLostClosed =
    QT_TRANSLATE_NOOP("TForm1",
                      "Порт закрыт раньше, чем до команд дошла очередь. Не отправлено команд: %1.\n"
                      "Их нет ни в логе, ни в истории команд.");

// Sends that never went, or went in part: how many commands and bytes, and
// why.
QString SendsLostMessage(const serial::LostSends& lost, const std::string& portName) {
  const char* const text = lost.why == serial::SendLoss::Stalled  ? kSendsLostStalled
                           : lost.why == serial::SendLoss::Closed ? kSendsLostClosed
                           : serial::NetworkProtocolOf(portName)  ? kSendsLostServerGone
                                                                  : kSendsLostDeviceGone;
  QString message = TForm1::tr(text).arg(lost.commands);
  if (lost.cutSize > 0) {
    message += '\n' + TForm1::tr(
                          "Команда ушла не целиком: отправлено %1 байт из %2, "
                          "в логе только отправленная часть.")
                          .arg(lost.cutSent)
                          .arg(lost.cutSize);
  }
  return message + '\n' + TForm1::tr("Всего не отправлено байт: %1.").arg(lost.bytes);
}

}  // namespace

void TForm1::ScanPorts() { ShowPorts(Platform.ports.ListPorts()); }

void TForm1::ShowPorts(const std::vector<serial::PortListing>& ports) {
  ComPort->clear();
  ComPort->clearEditText();

  if (ports.empty() && !State.QuietScan) {
    Platform.dialogs.ShowMessage(this, ":-(");
    Platform.dialogs.ShowMessage(this, NoPortsMessage());
  }

  for (const serial::PortListing& port : ports) {
    ComPort->addItem(FromCp1251(port.name));
    if (!port.tooltip.empty()) {
      ComPort->setItemData(ComPort->count() - 1, FromCp1251(port.tooltip), Qt::ToolTipRole);
    }
  }

  if (!ports.empty()) {
    ComPort->setCurrentIndex(0);
    return;
  }
  for (int number = 1; number <= kFixedPortCount; ++number) {
    ComPort->addItem(QString("COM%1").arg(number));
  }
  ComPort->setCurrentIndex(-1);
  ComPort->clearEditText();
}

bool TForm1::OpenPort() {
  // The link keeps what it opens with: the name and the settings it gave
  // the port.
  const std::string name = ToCp1251(ComPort->currentText());
  const std::optional<std::int32_t> baud = serial::SettingNumber(SettingText(BaudRate));
  const std::optional<std::int32_t> bits = serial::SettingNumber(SettingText(ComBits));

  if (name.empty()) Platform.dialogs.ShowMessage(this, tr("Выбери порт!"));

  // A typed rate or size that is no number leaves nothing to give the line.
  std::optional<serial::LineSettings> settings;
  if (baud && bits) {
    settings = serial::WithOptions(
        serial::LineSettings{
            .baudRate = *baud, .dataBits = *bits, .stopBits = ChosenStopBits(*this)},
        State.Line);
  }
  const bool opened = SerialLink->Connect(name, settings);
  if (opened) LineOpened();
  return opened;
}

void TForm1::ClosePort() {
  SerialLink->Disconnect();
  LineClosed();
}

void TForm1::BTRescanClick() { ScanPorts(); }

void TForm1::BTConnectClick() {
  BTConnect->setEnabled(false);
  const auto setSettingsEnabled = [this](bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(ComPort), static_cast<QWidget*>(BaudRate),
                             static_cast<QWidget*>(BTRescan), static_cast<QWidget*>(ComBits),
                             static_cast<QWidget*>(ComStopBits)}) {
      control->setEnabled(enabled);
    }
  };

  if (!SerialLink->WantsConnection()) {
    if (OpenPort()) {
      setSettingsEnabled(false);
      BTConnect->setText("Disconnect");
      SetPortBoxColor(ComPort, color::kLime);
      Sender->Connected();
    } else if (!ComPort->currentText().isEmpty() &&
               SerialLink->OpenError() != serial::PortError::Cancelled) {
      // A connect called off (the window closing meanwhile) is no failure.
      Platform.dialogs.ShowMessage(this, OpenFailureMessage(*this));
    }
  } else {
    ClosePort();
    setSettingsEnabled(true);
    BTConnect->setText("Connect");
    SetPortBoxColor(ComPort, color::kWindow);
  }

  BTConnect->setEnabled(true);
}

void TForm1::AutoConnectClick() {
  if (AutoConnect->isChecked()) {
    Platform.dialogs.ShowMessage(
        this,
        tr("При включенном режиме AutoConnect в некоторых драйверах COM-порта возможны глюки!"));
  }
}

void TForm1::WireLink() {
  serial::Link* const link = SerialLink;
  // Reception and transmission: the record of the traffic, then the
  // after-answer step.
  RecordTraffic(*link, *Log);
  Sender->ListenForAnswers();
  connect(link, &serial::Link::reopened, this, [this] {
    SetPortBoxColor(ComPort, color::kLime);
    LineOpened();
  });
  connect(link, &serial::Link::reopenFailed, this, [this] {
    SetPortBoxColor(ComPort, color::kYellow);
    LineClosed();
  });
  connect(link, &serial::Link::watchIdle, this, [this] {
    SetPortBoxColor(ComPort, color::kWindow);
    LineClosed();
  });
  connect(link, &serial::Link::modemLinesChanged, this, &TForm1::ModemLinesChanged);
  connect(link, &serial::Link::sendsLost, this, [this](const serial::LostSends& lost) {
    Platform.dialogs.ShowMessage(this, SendsLostMessage(lost, SerialLink->PortName()));
  });
  connect(link, &serial::Link::portFailed, this, [this](serial::PortError why) {
    SetPortBoxColor(ComPort, color::kYellow);
    LineClosed();
    Platform.dialogs.ShowMessage(
        this,
        tr("Связь с портом прервана.\n%1")
            .arg(QString::fromStdString(serial::OpenFailureCause(why, {}, {}, TranslatedText))));
  });
}

void TForm1::WireConnectionControls() {
  WireLink();
  connect(BTRescan, &QPushButton::clicked, this, &TForm1::BTRescanClick);
  connect(BTConnect, &QPushButton::clicked, this, &TForm1::BTConnectClick);
  connect(AutoConnect, &QCheckBox::clicked, this, &TForm1::AutoConnectClick);

  for (QComboBox* box : {BaudRate, ComBits}) {
    connect(box->lineEdit(), &QLineEdit::textEdited, this,
            [box](const QString& text) { FollowTypedText(box, text); });
  }
}
