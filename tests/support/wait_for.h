// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting on a condition with a deadline, never a fixed sleep.
#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

enum class EventLoop { Turns, Stands };

// Polls a condition until it holds or the deadline passes. The event loop
// turns meanwhile (the window's timers and the port's reading run) unless the
// caller needs them to stand still.
inline bool WaitFor(const std::function<bool()>& condition, EventLoop loop = EventLoop::Turns,
                    std::chrono::milliseconds within = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (loop == EventLoop::Turns) QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
