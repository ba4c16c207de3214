// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list that drops down under an edit line and fills it: the history under
// the command line, the checksum templates under the tail field. Enter on a
// chosen item or a double click puts the item's text into the line; Esc goes
// back to the line; the list hides whenever it loses the focus.
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace dropdown {

// Shows the list over the controls below the line and gives it the focus.
void Show(QListWidget& list);
// Shown: hide it; hidden: show it.
void Toggle(QListWidget& list);
// Handles a key of the list; returns true when the key is swallowed.
bool KeyPress(QListWidget& list, QLineEdit& line, int key);
// The whole text of the line becomes the item's; the list hides.
void Take(QListWidget& list, QLineEdit& line, const QListWidgetItem* item);
// Wires the list's keys, double click and focus loss to the rules above.
void Wire(QListWidget& list, QLineEdit& line);

}  // namespace dropdown
