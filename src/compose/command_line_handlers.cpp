// The command line and the history drop-down.
#include "ui/main_window.h"

void TForm1::WireCommandLineControls() {}
