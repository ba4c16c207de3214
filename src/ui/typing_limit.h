// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edit line's maximum length limits typing only, as in the window's
// design: text the program puts into the line stays whole, however long,
// and typing cannot make a text longer than the limit (nor longer than it
// already is, when the program put in a longer one).
//
// Qt's maximum length also cuts text given to setText, so the line's maximum
// length is kept at the larger of the typing limit and the text's length.
#include <QString>

class QLineEdit;

void SetTypingLimit(QLineEdit* edit, int limit);
// setText for a line with a typing limit.
void SetWholeText(QLineEdit* edit, const QString& text);
