// Transmission: one command becomes one packet, shown in the log and written
// to the port.
#include "compose/packet_builder.h"
#include "core/busy_flag.h"
#include "log/log_time_mark.h"
#include "serial/port.h"
#include "ui/main_window.h"

void TForm1::SendPortData(const std::string& text) {
  // A second call while the first waits in a modal window does nothing.
  if (State.SendBusy) return;
  const BusyFlag busy(State.SendBusy);

  if (!State.PortOpen) {
    if (Windows.OpenPortError != nullptr) Env.dialogs.ShowModal(*Windows.OpenPortError);
    return;
  }
  if (text.empty()) return;

  State.OldCmdBuf.RecordCommand(text);
  const compose::Packet packet = BuildCommandPacket(text);
  OutSentLine(LogLinePrefix(logs::LogDirection::Sent) + packet.logText);

  // Input that has arrived but not been fetched yet goes into the packet
  // being received instead of being thrown away by the purge; only when the
  // packet buffer is full is nothing purged, so no received byte is lost.
  const std::size_t waiting = State.PortHandle->BytesWaiting();
  if (waiting > 0) ReadComInBufRx(waiting);
  if (State.PortHandle->BytesWaiting() == 0) State.PortHandle->Purge();

  State.Stats.AddTxBytes(packet.bytes.size());
  ShowByteTotals();
  State.PortHandle->Write(packet.bytes);
}
