// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pointer seam: where the mouse pointer is on the screen. Hover help reads
// it; tests move a test pointer instead of a real mouse.
#include <QCursor>
#include <QPoint>

class Pointer {
 public:
  virtual ~Pointer() = default;
  virtual QPoint ScreenPos() const = 0;
};

class CursorPointer final : public Pointer {
 public:
  QPoint ScreenPos() const override { return QCursor::pos(); }
};
