// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/typing_limit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace {

constexpr const char* kLimitProperty = "typingLimit";

int TypingLimit(const QLineEdit* edit) {
  const QVariant limit = edit->property(kLimitProperty);
  return limit.isValid() ? limit.toInt() : edit->maxLength();
}

// Changing Qt's maximum length sets the text anew, which puts the cursor at
// the end; it is put back where it was.
void FitMaxLength(QLineEdit* edit, qsizetype textLength) {
  const int wanted = std::max(TypingLimit(edit), static_cast<int>(textLength));
  if (edit->maxLength() == wanted) return;
  const int cursor = edit->cursorPosition();
  edit->setMaxLength(wanted);
  edit->setCursorPosition(cursor);
}

}  // namespace

void SetTypingLimit(QLineEdit* edit, int limit) {
  const bool first = !edit->property(kLimitProperty).isValid();
  edit->setProperty(kLimitProperty, limit);
  FitMaxLength(edit, edit->text().size());
  if (!first) return;
  // A long text shortened by the user leaves no room to type back above
  // the limit.
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [edit] { FitMaxLength(edit, edit->text().size()); });
}

void SetWholeText(QLineEdit* edit, const QString& text) {
  // Room is made before a longer text comes and taken back after a shorter
  // one, so the text on its way out is never cut either (a cut is a change).
  if (text.size() > edit->maxLength()) FitMaxLength(edit, text.size());
  edit->setText(text);
  FitMaxLength(edit, text.size());
}
