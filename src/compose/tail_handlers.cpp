// The packet tail field and the checksum template list.
#include "ui/main_window.h"

void TForm1::WireTailControls() {}
