#include "serial/receive_rules.h"

namespace rx {

bool ClosePacket(std::int32_t now, bool bytesWaiting, std::int32_t& lastRxTime,
                 std::int32_t timeRx, std::size_t gathered) {
  if (now < lastRxTime) lastRxTime = now;
  if (bytesWaiting) lastRxTime = now;
  // Both times lie within one week, so the difference cannot overflow; the
  // comparison is strict and signed, a negative quiet time included.
  return now - lastRxTime > timeRx || gathered > kCloseAbove;
}

std::int32_t StepTimeRx(std::int32_t timeRx, bool up) {
  if (timeRx <= 0) return up ? timeRx + 1 : timeRx;
  if (timeRx < 10) return up ? timeRx + 1 : timeRx - 1;
  if (timeRx < 100) return up ? timeRx + 5 : timeRx - 5;
  if (timeRx < 1000) return up ? timeRx + 50 : timeRx - 50;
  if (timeRx < 10000) return up ? timeRx + 500 : timeRx - 500;
  if (timeRx < 100000) {
    if (!up) return timeRx - 5000;
    return timeRx + 5000 > 100000 ? 100000 : timeRx + 5000;
  }
  return up ? timeRx : timeRx - 50000;
}

}  // namespace rx
