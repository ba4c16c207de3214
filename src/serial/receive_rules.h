#pragma once
// The rules of reception that do not touch the port: when a gathered packet
// is closed, and how the quiet time steps up and down.
#include <cstddef>
#include <cstdint>

namespace rx {

// Bytes a packet buffer holds; a packet is closed once it holds more than
// kCloseAbove bytes, so a packet closed by size has 1501 to 2048 bytes.
constexpr std::size_t kBufferSize = 2048;
constexpr std::size_t kCloseAbove = 1500;

// One tick's decision after the fetch. `lastRxTime` (week time of the last
// tick that found bytes) is updated: it follows a clock that went back (the
// week rolled over) and takes `now` when bytes were waiting.
bool ClosePacket(std::int32_t now, bool bytesWaiting, std::int32_t& lastRxTime,
                 std::int32_t timeRx, std::size_t gathered);

// The quiet time after one click on the up or down arrow.
std::int32_t StepTimeRx(std::int32_t timeRx, bool up);

}  // namespace rx
