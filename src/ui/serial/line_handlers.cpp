// The line beyond the port boxes: the line window's options (parity, flow
// control, DTR, RTS), the break, and the modem lines' lamps. Everything that
// reaches the port goes through the few calls the connection makes
// (LineOpened, LineClosed) and the options' own handlers.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "serial/port.h"
#include "ui/colors.h"
#include "ui/line_window.h"
#include "ui/main_window.h"

namespace {

// A lamp lit, dark, or greyed out while the line's state is unknown. It
// stays enabled, so that its hint and help still answer the pointer.
void ShowLamp(QLabel* lamp, std::optional<bool> on) {
  SetBackColor(lamp, !on ? color::kButtonFace : *on ? color::kLime : color::kWindow);
  SetFontColor(lamp, on ? color::kWindowText : color::kInactiveBorder);
}

QString RefusedOptionsMessage(const std::string& reason) {
  QString text =
      "Порт не принял настройки линии (чётность, управление потоком); остались прежние.";
  if (!reason.empty()) text += "\n\nПричина: " + QString::fromStdString(reason);
  return text;
}

}  // namespace

void TForm1::WireLineControls() {
  FormLine = new TFormLine(this);
  BreakTimer = new QTimer(this);
  BreakTimer->setObjectName("BreakTimer");
  BreakTimer->setSingleShot(true);
  BreakTimer->setTimerType(Qt::PreciseTimer);
  connect(BreakTimer, &QTimer::timeout, this, &TForm1::BreakTimerTimer);
  connect(BTLine, &QPushButton::clicked, this, &TForm1::BTLineClick);
  connect(FormLine, &TFormLine::optionsChanged, this, &TForm1::LineOptionsChanged);
  connect(FormLine, &TFormLine::breakClicked, this, &TForm1::BTBreakClick);
  FormLine->Show(State.Line);
  ShowModemLines(std::nullopt);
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
  if (!State.PortOpen) return;
  const bool lineChanged = State.Line.parity != before.parity ||
                           State.Line.flowControl != before.flowControl;
  if (lineChanged && !ApplyLineOptions()) {
    State.Line.parity = before.parity;
    State.Line.flowControl = before.flowControl;
    FormLine->Show(State.Line);
  }
  if (State.Line.dtr != before.dtr) static_cast<void>(State.PortHandle->SetDtr(State.Line.dtr));
  // RTS is the user's again when RTS/CTS flow control ends.
  const bool rtsGivenBack = before.flowControl == serial::FlowControl::RtsCts &&
                            State.Line.flowControl != serial::FlowControl::RtsCts;
  if (State.Line.rts != before.rts || rtsGivenBack) ApplyRts();
}

bool TForm1::ApplyLineOptions() {
  const serial::LineSettings before = State.PortDcb;
  State.PortDcb = serial::WithOptions(State.PortDcb, State.Line);
  if (State.PortHandle->ApplySettings(State.PortDcb)) return true;
  const std::string reason = State.PortHandle->ErrorText();
  State.PortDcb = before;
  static_cast<void>(State.PortHandle->ApplySettings(State.PortDcb));
  Env.dialogs.ShowMessage(this, RefusedOptionsMessage(reason));
  return false;
}

// A device without the lines (a pseudo-terminal) refuses them; that is no
// error.
void TForm1::ApplyOutputLines() {
  static_cast<void>(State.PortHandle->SetDtr(State.Line.dtr));
  ApplyRts();
}

void TForm1::ApplyRts() {
  // With RTS/CTS flow control RTS belongs to the driver.
  if (State.Line.flowControl == serial::FlowControl::RtsCts) return;
  static_cast<void>(State.PortHandle->SetRts(State.Line.rts));
}

void TForm1::BTBreakClick() {
  if (!State.PortOpen || BreakTimer->isActive()) return;
  if (!State.PortHandle->SetBreak(true)) return;
  FormLine->BTBreak->setEnabled(false);
  BreakTimer->start(State.Line.breakMs);
}

void TForm1::BreakTimerTimer() {
  BreakTimer->stop();
  if (State.PortOpen) static_cast<void>(State.PortHandle->SetBreak(false));
  FormLine->BTBreak->setEnabled(true);
}

void TForm1::LineOpened() {
  ApplyOutputLines();
  State.PortHandle->SetModemLinesNotifier([this] { ModemLinesChanged(); });
  ModemLinesChanged();
}

void TForm1::LineClosed() {
  // Closing the port has ended the break with it.
  if (BreakTimer->isActive()) BreakTimerTimer();
  ShowModemLines(std::nullopt);
}

void TForm1::ModemLinesChanged() {
  ShowModemLines(State.PortOpen ? State.PortHandle->ReadModemLines() : std::nullopt);
}

void TForm1::ShowModemLines(std::optional<serial::ModemLines> lines) {
  const auto line = [&lines](bool serial::ModemLines::*which) -> std::optional<bool> {
    if (!lines) return std::nullopt;
    return (*lines).*which;
  };
  ShowLamp(LampCTS, line(&serial::ModemLines::cts));
  ShowLamp(LampDSR, line(&serial::ModemLines::dsr));
  ShowLamp(LampDCD, line(&serial::ModemLines::dcd));
  ShowLamp(LampRI, line(&serial::ModemLines::ri));
}
