// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Focus only moves inside the active window, also on the offscreen platform:
// tests of focus handlers show their window and make it active first.
class QWidget;

// True when the window is shown and active.
[[nodiscard]] bool ShowActive(QWidget& window);
