/*
 * Polls a condition about once a millisecond, running Qt events between checks if asked, until it
 * holds or the time is up.
 */
#include "support/wait_for.h"

#include <QCoreApplication>
#include <thread>

bool WaitFor(const std::function<bool()>& condition, EventLoop loop,
             std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    // Checked before the deadline, so even a zero wait tests it once.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (loop == EventLoop::Turns) QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
