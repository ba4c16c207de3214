// Transmission and reception: the receive poll and packet assembly.
#include "ui/main_window.h"

void TForm1::WireReceptionControls() {}
