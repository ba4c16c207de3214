// The macro panel.
#include "ui/main_window.h"

void TForm1::ReadListCmd(std::int32_t /*list*/) {}

void TForm1::WireMacroControls() {}


void TForm1::WireMacroPanelControls() {}
