// The help panel and hover help.
#include "ui/main_window.h"

void TForm1::OutHelpHelp() {}

void TForm1::HoverTick() {}


void TForm1::WireHelpControls() {}

void TForm1::ButtonCmdHelp(int /*slot*/) {}

void TForm1::EditCmdHelp(int /*slot*/) {}

void TForm1::ShowHelpAsFocus(int /*slot*/) {}
