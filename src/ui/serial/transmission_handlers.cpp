// SPDX-License-Identifier: GPL-3.0-or-later
// Transmission: one command becomes one packet, shown in the log and handed
// to the link, which writes it once the packets before it have drained.
#include "compose/packet_builder.h"
#include "core/busy_flag.h"
#include "serial/link.h"
#include "serial/port_name.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"

namespace {

const QString kSendQueueFull = QStringLiteral(
    "Порт ещё не передал предыдущие команды: очередь отправки заполнена (%1 команды).\n"
    "Команда не отправлена. Проверьте, принимает ли устройство данные.");

const QString kSendsLostDeviceGone = QStringLiteral(
    "Устройство отключено. Не отправлено команд: %1.\n"
    "Их нет ни в логе, ни в истории команд; до нового соединения команды не отправляются.");
const QString kSendsLostServerGone = QStringLiteral(
    "Сервер закрыл соединение. Не отправлено команд: %1.\n"
    "Их нет ни в логе, ни в истории команд; до нового соединения команды не отправляются.");
const QString kSendsLostStalled = QStringLiteral(
    "Устройство не принимает данные, порт закрыт. Не отправлено команд: %1.\n"
    "Их нет ни в логе, ни в истории команд.");
const QString kSendsLostClosed = QStringLiteral(
    "Порт закрыт раньше, чем до команд дошла очередь. Не отправлено команд: %1.\n"
    "Их нет ни в логе, ни в истории команд.");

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

  if (SerialLink->QueuedSends() >= serial::Link::kSendQueueLimit) {
    Env.dialogs.ShowMessage(this, kSendQueueFull.arg(serial::Link::kSendQueueLimit));
    return false;
  }
  compose::Packet packet = BuildCommandPacket(text);
  // The history and the log line are written when the packet's turn comes
  // and the port has taken its bytes, so the log shows the packets in the
  // line's order and a command that never goes is in neither. The line's
  // time is the time it is written.
  SerialLink->Send(std::move(packet.bytes),
                   [this, text, logText = std::move(packet.logText)] {
                     State.OldCmdBuf.RecordCommand(text);
                     Log->Sent(logText);
                   });
  return true;
}

void TForm1::SendsLost(std::size_t count, serial::SendLoss why) {
  const QString text = why == serial::SendLoss::Stalled ? kSendsLostStalled
                       : why == serial::SendLoss::Closed ? kSendsLostClosed
                       : serial::NetworkProtocolOf(SerialLink->PortName()) ? kSendsLostServerGone
                                                                   : kSendsLostDeviceGone;
  Env.dialogs.ShowMessage(this, text.arg(count));
}
