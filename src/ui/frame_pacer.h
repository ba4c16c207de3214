// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a window at most once per screen refresh. Widgets ask for a repaint
// whenever what they show changes, and the byte counters beside the log
// change with every read of the port: during a flood the window would be
// painted and pushed to the display hundreds of times a second, each push on
// an X server costing a round trip, while the screen shows some sixty frames.
// A repaint asked for within a frame of the last one is held back until that
// frame is over, and then everything changed meanwhile is painted at once; a
// repaint after a quiet frame is painted at once, so typing shows without
// delay. A window that changes frame after frame (a device streaming into the
// log) is painted every other refresh: nobody reads a log scrolling by at
// sixty frames a second, and the paints and pushes it saves are a fifth of
// the CPU such a stream costs. Two quiet refreshes end the stream.
// Only painting waits: the widgets' texts and values are exact at once.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <limits>

class Clock;
class QWidget;

class FramePacer final : public QObject {
  Q_OBJECT

 public:
  // Paces `window` (a top-level widget), as a child of it.
  FramePacer(QWidget& window, const Clock& clock);

  // Whether a repaint is being held back for the next frame.
  bool FrameHeld() const { return held_.isActive(); }
  // The shortest time between two paints, in ms: one refresh of the window's screen.
  int FrameMs() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintHeldFrame();

  QWidget& window_;
  const Clock& clock_;
  QTimer held_;
  std::int64_t lastFrameMs_ = std::numeric_limits<std::int64_t>::min() / 2;
  bool painting_ = false;
  // The last frame was a held one: the window changes frame after frame.
  bool streaming_ = false;
};
