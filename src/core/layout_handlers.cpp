// The main window's layout for other widths than the designed one.
#include "ui/main_window.h"

void TForm1::FormCanResize(int /*newWidth*/, int /*newHeight*/) {}
