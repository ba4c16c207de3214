// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start sequence: the main window first (its creation handler runs while
// it is built, before any other window exists), then the macro editor, the
// about box and the port-error window, all living until the program ends.
#include "core/qt_clock.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_pointer.h"
#include "serial/qt_serial_port.h"
#include "ui/info_box.h"
#include "ui/macro_editor_window.h"
#include "ui/main_window.h"
#include "ui/open_port_error.h"
#include "ui/qt_seams.h"

// The real system behind the seams, as the program runs on it.
struct SystemSeams {
  serial::QtPortSystem ports;
  SystemClock clock;
  QtDialogs dialogs;
  CursorPointer pointer;

  Seams In(const QString& workDir) { return Seams{ports, clock, dialogs, pointer, workDir}; }
};

class SerivalApplication {
 public:
  explicit SerivalApplication(Seams seams);

  TForm1 Form1;
  TFormEditHelpCmd FormEditHelpCmd;
  TInfo Info;
  TOpenPortError OpenPortError;
};
