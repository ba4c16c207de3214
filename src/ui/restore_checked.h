#pragma once
// Putting a stored state back into a check box or radio button the way a
// user's click would: when the state changes, the button is clicked, so the
// handlers connected to `clicked` run. A radio button cannot be unchecked by a
// click; one restored to false is unchecked quietly and runs nothing.
class QAbstractButton;

void RestoreChecked(QAbstractButton* button, bool checked);
