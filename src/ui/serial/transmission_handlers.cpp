// SPDX-License-Identifier: GPL-3.0-or-later
// Transmission: one command becomes one packet, shown in the log and handed
// to the link, which writes it once the packets before it have drained.
#include "compose/packet_builder.h"
#include "core/busy_flag.h"
#include "serial/link.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"

namespace {

const char* const kSendQueueFull = QT_TRANSLATE_NOOP(
    "TForm1",
    "Порт ещё не передал предыдущие команды: очередь отправки заполнена (%1 команды).\n"
    "Команда не отправлена. Проверьте, принимает ли устройство данные.");

}  // namespace

bool TForm1::SendPortData(const std::string& text) {
  // A second call while the first waits in a modal window does nothing.
  if (State.SendBusy) return true;
  const BusyFlag busy(State.SendBusy);

  if (!SerialLink->IsOpen()) {
    if (Windows.OpenPortError != nullptr) Env.dialogs.ShowModal(*Windows.OpenPortError);
    return true;
  }
  if (text.empty()) return true;

  compose::Packet packet = BuildCommandPacket(text);
  // The history and the log line are written when the packet's turn comes
  // and the port has taken its bytes, so the log shows the packets in the
  // line's order and a command that never goes is in neither. The line's
  // time is the time it is written.
  const serial::Link::SendResult sent =
      SerialLink->Send(std::move(packet.bytes), [this, text, logText = std::move(packet.logText)] {
        State.OldCmdBuf.RecordCommand(text);
        Log->Sent(logText);
      });
  if (sent == serial::Link::SendResult::QueueFull) {
    Env.dialogs.ShowMessage(this, tr(kSendQueueFull).arg(serial::Link::kSendQueueLimit));
    return false;
  }
  return true;
}
