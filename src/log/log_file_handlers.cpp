// The log file and the log's view controls.
#include "ui/main_window.h"

void TForm1::CloseLogFile() {}


void TForm1::WireLogViewControls() {}

void TForm1::WriteLogFileLine(const std::string& /*line*/) {}
