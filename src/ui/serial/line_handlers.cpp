// SPDX-License-Identifier: GPL-3.0-or-later
// The line beyond the port boxes: the line window's options (parity, flow
// control, DTR, RTS), the break, and the modem lines' lamps. The link owns
// the port; the connection calls LineOpened and LineClosed, and the link's
// modem-lines event calls ModemLinesChanged.
#include <QLabel>
#include <QPushButton>
#include <chrono>

#include "compose/command_sender.h"
#include "core/qt_translation.h"
#include "serial/link.h"
#include "serial/port.h"
#include "ui/colors.h"
#include "ui/file_message.h"
#include "ui/line_window.h"
#include "ui/main_window.h"

namespace {

// A lamp lit, dark, or greyed out while the line's state is unknown. It
// stays enabled, so that its hint and help still answer the pointer.
void ShowLamp(QLabel* lamp, std::optional<bool> on) {
  const ColorValue back = !on ? color::kButtonFace : *on ? color::kLime : color::kWindow;
  const ColorValue text = on ? color::kWindowText : color::kInactiveBorder;
  // Told again and again while nothing changes (the idle watch): no repaint.
  if (BackColor(lamp) != back) SetBackColor(lamp, back);
  if (FontColor(lamp) != text) SetFontColor(lamp, text);
}

// The lamps: lit or dark per line, grey while the lines are unknown.
void ShowModemLines(TForm1& form, std::optional<serial::ModemLines> lines) {
  const auto line = [&lines](bool serial::ModemLines::*which) -> std::optional<bool> {
    if (!lines) return std::nullopt;
    return (*lines).*which;
  };
  ShowLamp(form.LampCTS, line(&serial::ModemLines::cts));
  ShowLamp(form.LampDSR, line(&serial::ModemLines::dsr));
  ShowLamp(form.LampDCD, line(&serial::ModemLines::dcd));
  ShowLamp(form.LampRI, line(&serial::ModemLines::ri));
}

// DTR and RTS of the open port as the options say. A device without the
// lines (a pseudo-terminal) refuses them; that is no error.
void ApplyOutputLines(TForm1& form) {
  static_cast<void>(form.SerialLink->SetDtr(form.State.Line.dtr));
  form.ApplyRts();
}

// `restored`: whether the port took its old settings back.
QString RefusedOptionsMessage(const std::string& reason, bool restored) {
  const QString text =
      restored ? TForm1::tr(
                     "Порт не принял настройки линии (чётность, управление потоком); "
                     "остались прежние.")
               : TForm1::tr(
                     "Порт не принял настройки линии (чётность, управление потоком), и "
                     "прежние вернуть не удалось. Отключитесь и подключитесь к порту снова.");
  return FileMessage(text, QString::fromStdString(reason));
}

}  // namespace

void TForm1::WireLineControls() {
  FormLine = new TFormLine(this);
  connect(BTLine, &QPushButton::clicked, this, &TForm1::BTLineClick);
  connect(FormLine, &TFormLine::optionsChanged, this, &TForm1::LineOptionsChanged);
  connect(FormLine, &TFormLine::breakClicked, this, &TForm1::BTBreakClick);
  // The user's choice is kept in Serival.ini.
  connect(FormLine, &TFormLine::languageChosen, this, [this](Language language) {
    State.ChosenLanguage = language;
    Translator->Use(language);
  });
  FormLine->Show(State.Line);
  ShowModemLines(*this, std::nullopt);
}

void TForm1::BTLineClick() {
  FormLine->Show(State.Line);
  FormLine->show();
  FormLine->raise();
  FormLine->activateWindow();
}

void TForm1::LineOptionsChanged() {
  const serial::LineOptions before = State.Line;
  State.Line = FormLine->Options();
  if (!SerialLink->IsOpen()) return;
  const bool lineChanged =
      State.Line.parity != before.parity || State.Line.flowControl != before.flowControl;
  if (lineChanged) static_cast<void>(ApplyLineOptions());
  if (State.Line.dtr != before.dtr) static_cast<void>(SerialLink->SetDtr(State.Line.dtr));
  // RTS is the user's again when RTS/CTS flow control ends.
  const bool rtsGivenBack = before.flowControl == serial::FlowControl::RtsCts &&
                            State.Line.flowControl != serial::FlowControl::RtsCts;
  if (State.Line.rts != before.rts || rtsGivenBack) ApplyRts();
}

bool TForm1::ApplyLineOptions() {
  const serial::LineSettings before = SerialLink->PortDcb();
  if (SerialLink->ApplyLineSettings(serial::WithOptions(before, State.Line))) return true;
  // The port closed while it waited (its server gone): nothing to put back.
  if (!SerialLink->IsOpen()) return false;
  const std::string reason = SerialLink->Port()->ErrorText();
  // The port may have taken part of the refused settings: it is given the
  // old ones back, and the window shows those; should that fail too, the
  // message says the line is uncertain.
  const bool restored = SerialLink->ApplyLineSettings(before);
  State.Line.parity = before.parity;
  State.Line.flowControl = before.flowControl;
  FormLine->Show(State.Line);
  Platform.dialogs.ShowMessage(this, RefusedOptionsMessage(reason, restored));
  return false;
}

void TForm1::ApplyRts() {
  // With RTS/CTS flow control RTS belongs to the driver.
  if (State.Line.flowControl == serial::FlowControl::RtsCts) return;
  static_cast<void>(SerialLink->SetRts(State.Line.rts));
}

void TForm1::BTBreakClick() {
  // The link ends the break itself; a click during one does nothing.
  static_cast<void>(SerialLink->SendBreak(std::chrono::milliseconds(State.Line.breakMs)));
}

void TForm1::LineOpened() {
  // The watch reopens a port with what the last open gave it; options chosen
  // meanwhile follow.
  const serial::LineSettings given = SerialLink->PortDcb();
  if (serial::WithOptions(given, State.Line) != given) static_cast<void>(ApplyLineOptions());
  ApplyOutputLines(*this);
  ModemLinesChanged();
  Sender->ForgetRefusedSends();
  ShowSendNotice();
}

void TForm1::LineClosed() {
  ShowModemLines(*this, std::nullopt);
  Sender->ForgetRefusedSends();
  ShowSendNotice();
}

void TForm1::ModemLinesChanged() { ShowModemLines(*this, SerialLink->ModemLines()); }

