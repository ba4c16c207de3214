// Loading and saving the settings and the sent-command history.
#include "ui/main_window.h"

void TForm1::LoadOldCmd() {}

void TForm1::SaveOldCmd() {}

void TForm1::LoadConfig() {}

void TForm1::SaveConfig() {}

