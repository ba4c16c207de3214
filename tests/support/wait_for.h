#pragma once
// Waiting in tests for something another party does: a device's bytes
// arriving, a timer of the window firing.
#include <chrono>
#include <functional>

enum class EventLoop { Turns, Stands };

// Polls a condition until it holds or `within` has passed. The event loop
// turns meanwhile, as it does in the program between timer ticks, unless the
// test drives the timers itself or needs the port's own reading to stand still.
bool WaitFor(const std::function<bool()>& condition, EventLoop loop = EventLoop::Turns,
             std::chrono::milliseconds within = std::chrono::seconds(5));
