// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a command's packet goes to the port, in the terminal and in
// serival-run alike: handed to the link, and recorded once its bytes have
// gone.
#include <cstddef>
#include <functional>
#include <string>

#include "compose/packet_builder.h"
#include "core/data_mode.h"
#include "serial/link.h"

namespace compose {

// Runs once bytes of the packet have left the port: the log text of what
// went, and whether all of it did (a packet a close cut short did not).
using PacketRecord = std::function<void(const std::string& logText, bool whole)>;

// Hands a packet built in `mode` to `link`; `record` follows once its bytes
// have gone, and never for a packet none of whose bytes went.
serial::Link::SendResult SendPacket(serial::Link& link, Packet packet, DataMode mode,
                                    PacketRecord record);

}  // namespace compose
