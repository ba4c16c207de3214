// Transmission: building, logging and writing one packet.
#include "ui/main_window.h"

void TForm1::SendPortData(const std::string& /*text*/) {}
