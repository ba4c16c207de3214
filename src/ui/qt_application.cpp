// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_application.h"

// The dialogs get the main window as parent so that they stay above it and
// end with it; the members are built in declaration order, main window first.
SerivalApplication::SerivalApplication(Seams seams)
    : Form1(seams), FormEditHelpCmd(&Form1), Info(&Form1), OpenPortError(&Form1) {
  Form1.AttachDialogs(DialogWindows{
      .EditHelpCmd = &FormEditHelpCmd, .Info = &Info, .OpenPortError = &OpenPortError});
  FormEditHelpCmd.AttachMainWindow(Form1);
}
