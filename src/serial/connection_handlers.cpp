// Port discovery and connection.
#include "ui/main_window.h"

void TForm1::ScanPorts() {}


void TForm1::WireConnectionControls() {}
