// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/packet_send.h"

#include <utility>
#include <vector>

namespace compose {

serial::Link::SendResult SendPacket(serial::Link& link, Packet packet, DataMode mode,
                                    PacketRecord record) {
  std::vector<std::uint8_t> bytes = packet.bytes;
  // The line's time is the time it is recorded, once the bytes have gone:
  // the log shows the packets in the line's order.
  return link.Send(std::move(bytes), [mode, packet = std::move(packet),
                                      record = std::move(record)](std::size_t sent) {
    record(SentLogText(packet, sent, mode), sent == packet.bytes.size());
  });
}

}  // namespace compose
