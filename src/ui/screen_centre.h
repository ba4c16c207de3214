// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places a top-level window in the middle of the available area of the screen
// it is on (the desktop without task bars), whatever its parent.
class QWidget;

void CentreOnScreen(QWidget& window);
