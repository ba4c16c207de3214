// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything of the outside world the main window uses, handed to its
// constructor so that a test can build the window on a temporary directory
// with test doubles.
#include <QString>

#include "core/clock.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_pointer.h"

namespace serial {
class PortSystem;
}

struct Seams {
  serial::PortSystem& ports;
  Clock& clock;
  Dialogs& dialogs;
  Pointer& pointer;
  QString workDir;  // where the terminal keeps its files
};
