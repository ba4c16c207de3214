// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the start reads from the system before the first frame can show it:
// the list of serial ports, the macro store file and Serival.ini (the
// language, the line options and the whole port name). Both are read on a
// thread of their own while the main window builds its controls, which takes
// about as long; the creation handler takes each result at the step of the
// start that uses it, so the messages come in the order of the steps.
#include <vector>

#include "serial/port.h"
#include "store/qt_ini_file.h"
#include "store/qt_record_file.h"

// How reading the macro store file went.
struct MacroStoreRead {
  bool exists = false;
  FileStatus read;      // when the file exists
  bool loaded = false;  // read whole and sound; the store holds it and it is remembered as saved
  FileStamp stamp;      // of the file as read, when it was
};

struct StartupReads {
  std::vector<serial::PortListing> ports;
  MacroStoreRead store;
  IniRead ini;
};
