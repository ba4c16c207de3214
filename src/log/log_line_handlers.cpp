// Log lines, the filter and the statistics beside the log.
#include "ui/main_window.h"

void TForm1::WireLogLineControls() {}
