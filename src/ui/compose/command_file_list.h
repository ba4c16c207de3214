// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-file list of the macro area.
class TForm1;

// Binds the list's clicks and keys, and the button that loads a file into
// it or leaves it, to their handlers.
void WireCommandFileList(TForm1& form);
