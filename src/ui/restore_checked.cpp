// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore_checked.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <memory>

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

void OnChoosingClick(QRadioButton* button, QObject* context, std::function<void()> handler) {
  // Qt reports every click, also one on the button already chosen. A click
  // that chooses the button checks it between `pressed` and `clicked`; a
  // restore of a disabled button checks it without any `pressed`. So the
  // check seen since the last press decides, and a check made by code that
  // no click followed is forgotten at the next press.
  auto chosen = std::make_shared<bool>(false);
  QObject::connect(button, &QAbstractButton::pressed, context, [chosen] { *chosen = false; });
  QObject::connect(button, &QAbstractButton::toggled, context, [chosen](bool on) {
    if (on) *chosen = true;
  });
  QObject::connect(button, &QAbstractButton::clicked, context,
                   [chosen, handler = std::move(handler)] {
                     if (!*chosen) return;
                     *chosen = false;
                     handler();
                   });
}
