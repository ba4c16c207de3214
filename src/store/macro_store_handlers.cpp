// Loading and saving the macro store.
#include "ui/main_window.h"

void TForm1::LoadCmdConfig() {}

