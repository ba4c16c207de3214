// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The captions that name a state of the window, in the window's language:
// set when the state changes, and again when the language does.
class TForm1;

// "Редактор" outside the editing mode, "Выйти из редактора" in it.
void ShowEditAllCmdCaption(TForm1& form);
// "Файл команд" in the macro view, "Макросы" in the command-file view.
void ShowReadFileCaption(TForm1& form);
// "Start Log" and the status line name the log file's state.
void ShowLogFileState(TForm1& form);
