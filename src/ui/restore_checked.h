// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Check boxes and radio buttons with the click rules of the window's design.
//
// Restoring a stored state: when the state changes, the button is clicked as
// a user's click would, so the handlers connected to `clicked` run. A radio
// button cannot be unchecked by a click; one restored to false is unchecked
// quietly and runs nothing.
//
// A radio button's click handler runs only when the click chooses it: a click
// on the button already chosen changes nothing and runs nothing.
#include <functional>

class QAbstractButton;
class QObject;
class QRadioButton;

void RestoreChecked(QAbstractButton* button, bool checked);

// Connects `handler` to the clicks of `button` that choose it (a mouse click,
// a key, click() or RestoreChecked). `context` ends the connection.
void OnChoosingClick(QRadioButton* button, QObject* context, std::function<void()> handler);
