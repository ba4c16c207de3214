// The sending modes and the command file.
#include "ui/main_window.h"

void TForm1::WireSendingControls() {}

void TForm1::CheckSendDataAftConnect() {}

void TForm1::AfterAnswerStep() {}
