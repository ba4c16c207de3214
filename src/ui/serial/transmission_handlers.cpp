// SPDX-License-Identifier: GPL-3.0-or-later
// What holds the sends back, told in the status line: a device that takes
// nothing, or commands refused since the device went away.
#include "compose/command_sender.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/static_text.h"

namespace {

// Empty when there is nothing to say.
QString SendNotice(const compose::CommandSender& sender) {
  if (const std::optional<std::size_t> stalled = sender.StalledBytes()) {
    return TForm1::tr("Устройство не принимает данные: ждут отправки %1 байт")
        .arg(static_cast<qulonglong>(*stalled));
  }
  if (sender.RefusedSends() > 0) {
    return TForm1::tr(
               "Устройство отключено: команда не отправлена и осталась в строке команд "
               "(попыток: %1)")
        .arg(sender.RefusedSends());
  }
  return {};
}

}  // namespace

void TForm1::ShowSendNotice() {
  const QString notice = SendNotice(*Sender);
  STSendNotice->setText(notice);
  // Yellow while it tells of something, as the fields that are in effect.
  SetBackColor(STSendNotice, notice.isEmpty() ? color::kButtonFace : color::kYellow);
}
