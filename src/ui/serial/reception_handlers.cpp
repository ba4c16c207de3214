// SPDX-License-Identifier: GPL-3.0-or-later
// Reception: the link gathers arriving bytes into packets, closed by the
// quiet time or by size; each closed packet goes to the traffic log and then
// to the sending modes (WireLink).
#include "core/color_value.h"
#include "serial/link.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

void TForm1::WireReceptionControls() {
  connect(TimeOutRx, &TUpDown::clicked, this, &TForm1::TimeOutRxClick);
}

void TForm1::TimeOutRxClick(UpDownButton direction) {
  SerialLink->SetTimeRx(rx::StepTimeRx(SerialLink->TimeRx(), direction == UpDownButton::Up));
  ShowTimeRx();
  SetBackColor(TimeOutAns, SerialLink->TimeRx() != 0 ? color::kYellow : color::kButtonFace);
}

void TForm1::ShowTimeRx() {
  TimeOutAns->setText(QString("TimeRX: %1").arg(SerialLink->TimeRx()));
}
