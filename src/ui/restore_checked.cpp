#include "ui/restore_checked.h"

#include <QAbstractButton>
#include <QRadioButton>

void RestoreChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() == checked) return;
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  if (radio && !checked) {
    // Clicking a checked radio button keeps it checked and still reports a
    // click; taking it out of its exclusive group for a moment lets it go off.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
    return;
  }
  if (button->isEnabled()) {
    button->click();
    return;
  }
  // A disabled button ignores click(); the stored state still counts and its
  // handler still runs.
  button->setChecked(checked);
  emit button->clicked(checked);
}
