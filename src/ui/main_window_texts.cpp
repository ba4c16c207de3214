// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's texts in the window's language: set once it is built,
// and again whenever the language changes. Captions the design gives in
// English (Connect, ReScan, Clear, ...) are the same in both languages.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "compose/command_sender.h"
#include "core/qt_translation.h"
#include "ui/line_window.h"
#include "ui/main_window.h"
#include "ui/state_captions.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

// A hint that the design does not show as a tooltip is kept as a property,
// so the help texts stay with their controls.
void SetHint(QWidget* control, const QString& hint, bool showAsTooltip = true) {
  // The property is written in both cases, so the hint can be read back from the control. With
  // showAsTooltip false the tooltip is left as it stands, not cleared: a port box that holds a
  // port name keeps that name as its tooltip through a change of language.
  control->setProperty("hint", hint);
  if (showAsTooltip) control->setToolTip(hint);
}

}  // namespace

void TForm1::changeEvent(QEvent* event) {
  // Qt sends LanguageChange to the widgets when a translator is installed or removed, so an open
  // window changes its words without being rebuilt. The event still goes on to QWidget for its own
  // handling.
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QWidget::changeEvent(event);
}

void TForm1::ShowTexts() {
  // A port name in the box is its own tooltip (see BuildTopStrip).
  SetHint(ComPort, "Port", ComPort->currentText().isEmpty());
  // The Russian text is the lookup key as well as the fallback: tr returns it unchanged when the
  // installed translation has no entry. Editing a literal here therefore breaks its link to the
  // translated text until the translation is updated too.
  SetHint(BaudRate, tr("Скорость, бод"));
  SetHint(ComBits, tr("Биты данных"));
  SetHint(ComStopBits, tr("Стоп-биты"));
  SetHint(StartLog, tr("Запись лога в файл LOG_….txt: начать, приостановить, продолжить"));
  SetHint(BtInfo, tr("О программе"));
  BTLine->setText(tr("Линия…"));
  SetHint(BTLine, tr("Чётность, управление потоком, DTR, RTS и Break"));
  BTPlot->setText(tr("График"));
  SetHint(BTPlot, tr("Принятые числа в виде кривых"));
  SetHint(FiltrLog, tr("Фильтр сообщений"));
  SetHint(Srift, tr("Размер шрифта"));
  SetHint(BTLog, tr("Очистить окно лога"));
  SetHint(StartStop, tr("Остановить/продолжить вывод лога"));
  SetHint(BTPalitra, tr("Цвет окна лога"));
  SetHint(MonDialog, tr("Режим \"монитор-диалог\""));

  SetHint(VisTime, tr("Показывать в строках лога время и направление: > отправлено, < принято"));
  SetHint(StaticText3, tr("Байты: TX отправлено, RX принято"));
  SetHint(RBASCII, tr("Пример: \"command\""));
  SetHint(RBHEX, tr("Пример: \"00 01 02 03 0D 0E 12 13\""));
  LSendMode->setText(tr("Отправка:"));
  RBManual->setText(tr("Ручная"));
  RBSel->setText(tr("При выборе"));
  RBAfterAns->setText(tr("После ответа"));
  RBPeriod->setText(tr("Период, мс:"));
  SendAsReconn->setText(tr("Отправить при соединении"));
  CiklSend->setText(tr("Циклическая отправка из файла"));
  // Kept as the property alone, because the last argument is false.
  SetHint(TimeOutAns,
          tr("Если данные не поступают дольше указанного времени (мс), то приём данных завершён. "
             "Следует учитывать возможность переполнения приёмного буфера, если установлен "
             "большой таймаут."),
          false);
  SetHint(TimeOutRx, tr("Временнй интервал разделения пакетов, мс"));
  SetHint(LSend, tr("Число отправленных пакетов с учётом настроек фильтра"));
  SetHint(LRead, tr("Число принятых пакетов с учётом настроек фильтра"));
  SetHint(MinTimeWait, tr("Минимальное время между принятыми пакетами"));
  SetHint(MaxTimeWait, tr("Максимальное время между принятыми пакетами"));
  SetHint(BTClrStat, tr("Обнулить статистику"));

  SetHint(AddStrCmd,
          tr("Примеры: $0D$0A, *[XOR_8(1..n)]$0D$0A. Список алгоритмов расчёта контрольной "
             "суммы появляется при нажатии \"Стрелка вниз\". "));
  SetHint(CBLists, tr("Можно дважды кликнуть мышкой"));
  // Sender must be set before this runs, since it is used without a null check. While a command
  // file is loaded the double-click hint is stored but not put on the tooltip.
  SetHint(STListName, tr("Список откроется по двойному клику"), !Sender->FileLoaded());
  RBName->setText(tr("Имя "));
  RbData->setText(tr("Команда"));
  SetHint(ListDec, tr("Предыдущий список"), false);
  SetHint(ListInc, tr("Следующий список"), false);
  SaveF->setText(tr("Сохранить"));
  SetHint(SaveF, tr("Сохранить все изменения в файл"));
  DelList->setText(tr("Очистить"));
  SetHint(DelList, tr("Очистить весь список команд"));
  SendStart->setText(tr("Команда из файла"));
  ButtonSend->setText(tr("Отправить"));
  StaticText1->setText(tr("Двойной клик по команде откроет окно полного редактирования макроса"));

  // The sentence about the grey lamp is looked up once and shared by the four lamps; arg puts each
  // lamp's own text in place of %1. A translation has to keep the %1, or the lamp's own text is
  // lost.
  const QString unknown =
      tr("%1. Серая лампа: состояние неизвестно (порт закрыт или у устройства нет этой линии).");
  SetHint(LampCTS, unknown.arg(tr("CTS: устройство готово принимать данные")));
  SetHint(LampDSR, unknown.arg(tr("DSR: устройство включено и готово")));
  SetHint(LampDCD, unknown.arg(tr("DCD: есть несущая")));
  SetHint(LampRI, unknown.arg(tr("RI: входящий вызов")));

  // The captions that name a state.
  ShowEditAllCmdCaption(*this);
  // These captions depend on what the window is doing, so helpers choose them from its state; a
  // fixed text here would show the wrong state after a language change.
  ShowReadFileCaption(*this);
  ShowLogFileState(*this);
  // Rewritten just while the panel still shows a numbered page. When the value is empty the panel
  // is left alone, so a language change does not overwrite whatever else it shows.
  if (ShownHelpPage) OutHelpPage(*ShownHelpPage);
  // The line window is told the language directly, and is skipped while it has not been made.
  // Translator is needed once FormLine is set.
  if (FormLine != nullptr) FormLine->ShowLanguage(Translator->InUse());
}
