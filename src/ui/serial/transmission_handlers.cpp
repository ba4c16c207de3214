// SPDX-License-Identifier: GPL-3.0-or-later
// Transmission: one command becomes one packet, handed to the link, which
// writes it once the packets before it have gone; its log line and history
// entry follow once its bytes have gone.
#include "compose/packet_builder.h"
#include "core/busy_flag.h"
#include "serial/link.h"
#include "ui/colors.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"
#include "ui/state_captions.h"
#include "ui/static_text.h"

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

  const DataMode mode = CurrentDataMode();
  compose::Packet packet = BuildCommandPacket(text);
  std::vector<std::uint8_t> bytes = packet.bytes;
  // The history and the log line are written once the packet's bytes have
  // gone, so the log shows the packets in the line's order and a command
  // that never goes is in neither. A packet a close cut short is logged with
  // the bytes that went, and is no sent command. The line's time is the
  // time it is written.
  const serial::Link::SendResult sent = SerialLink->Send(
      std::move(bytes), [this, text, mode, packet = std::move(packet)](std::size_t count) {
        if (count == packet.bytes.size()) {
          State.OldCmdBuf.RecordCommand(text);
          Log->Sent(packet.logText);
        } else {
          Log->Sent(compose::SentLogText(packet, count, mode));
        }
      });
  switch (sent) {
    case serial::Link::SendResult::QueueFull:
      Env.dialogs.ShowMessage(this, tr(kSendQueueFull).arg(serial::Link::kSendQueueLimit));
      return false;
    case serial::Link::SendResult::DeviceGone:
      // The first refusal is told in a message of its own (sendsLost); every
      // one is told in the status line, with its count, so each Enter that
      // cannot send answers.
      ++State.RefusedSends;
      ShowSendNotice();
      return false;
    default: return true;
  }
}

QString TForm1::SendNotice() const {
  if (State.StalledBytes) {
    return tr("Устройство не принимает данные: ждут отправки %1 байт")
        .arg(static_cast<qulonglong>(*State.StalledBytes));
  }
  if (State.RefusedSends > 0) {
    return tr("Устройство отключено: команда не отправлена и осталась в строке команд "
              "(попыток: %1)")
        .arg(State.RefusedSends);
  }
  return {};
}

void TForm1::ShowSendNotice() {
  const QString notice = SendNotice();
  STSendNotice->setText(notice);
  // Yellow while it tells of something, as the fields that are in effect.
  SetBackColor(STSendNotice, notice.isEmpty() ? color::kButtonFace : color::kYellow);
}

void TForm1::SendStallChanged(bool stalled, std::size_t waitingBytes) {
  State.StalledBytes = stalled ? std::optional<std::size_t>(waitingBytes) : std::nullopt;
  ShowSendNotice();
}
