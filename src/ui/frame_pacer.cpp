// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/clock.h"

namespace {

// A screen that reports no sensible rate is taken as a common 60 Hz one.
constexpr double kDefaultHz = 60;
constexpr double kMinHz = 30;
constexpr double kMaxHz = 240;

}  // namespace

FramePacer::FramePacer(QWidget& window, const Clock& clock)
    : QObject(&window), window_(window), clock_(clock) {
  held_.setSingleShot(true);
  held_.setTimerType(Qt::PreciseTimer);
  connect(&held_, &QTimer::timeout, this, &FramePacer::PaintHeldFrame);
  // Qt posts a window's repaints to the window itself as update requests:
  // one request paints and flushes every widget changed since the last.
  window.installEventFilter(this);
}

int FramePacer::FrameMs() const {
  const QScreen* screen = window_.screen();
  const double reported = screen ? screen->refreshRate() : 0;
  const double hz = reported > 0 ? std::clamp(reported, kMinHz, kMaxHz) : kDefaultHz;
  return std::max(1, static_cast<int>(1000 / hz));
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::UpdateRequest || painting_) return false;
  // While a frame is held, Qt asks no more: it still counts the held request
  // as pending, and the held frame paints every change made until then.
  if (held_.isActive()) return true;
  const std::int64_t now = clock_.SteadyMs();
  const int framesApart = streaming_ ? 2 : 1;
  const std::int64_t wait = lastFrameMs_ + framesApart * FrameMs() - now;
  if (wait <= 0) {
    lastFrameMs_ = now;
    streaming_ = false;
    return false;
  }
  held_.start(static_cast<int>(wait));
  return true;
}

void FramePacer::PaintHeldFrame() {
  lastFrameMs_ = clock_.SteadyMs();
  streaming_ = true;
  painting_ = true;
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window_, &request);
  painting_ = false;
}
