// SPDX-License-Identifier: GPL-3.0-or-later
// Reception: the link gathers arriving bytes into packets, closed by the
// quiet time or by size; each closed packet becomes a log line and hands the
// answer to the sending modes.
#include <optional>

#include "core/color_value.h"
#include "log/log_time_mark.h"
#include "log/received_line.h"
#include "serial/link.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

void TForm1::WireReceptionControls() {
  connect(TimeOutRx, &TUpDown::clicked, this, &TForm1::TimeOutRxClick);
}

void TForm1::ReadBufRxInLog(const serial::ClosedPacket& packet) {
  const std::optional<std::string> line =
      logs::ReceivedLine(packet.bytes, CurrentDataMode(),
                         LogLinePrefix(logs::LogDirection::Received, packet.closedAt));
  if (!line) return;
  OutReceivedLine(*line, packet.closedAt);
  if (SerialLink->IsOpen() && !SerialLink->InputWaiting()) AfterAnswerStep();
}

void TForm1::TimeOutRxClick(UpDownButton direction) {
  SerialLink->SetTimeRx(rx::StepTimeRx(SerialLink->TimeRx(), direction == UpDownButton::Up));
  ShowTimeRx();
  SetBackColor(TimeOutAns, SerialLink->TimeRx() != 0 ? color::kYellow : color::kButtonFace);
}

void TForm1::ShowTimeRx() {
  TimeOutAns->setText(QString("TimeRX: %1").arg(SerialLink->TimeRx()));
}
