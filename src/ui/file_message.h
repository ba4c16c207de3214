// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages about the terminal's files say which file, what was not saved
// or read and what the terminal does instead; the system's own reason, when
// there is one, follows below.
#include <QCoreApplication>
#include <QString>

inline QString FileMessage(const QString& text, const QString& reason = {}) {
  if (reason.isEmpty()) return text;
  return text + "\n\n" + QCoreApplication::translate("TForm1", "Причина: %1").arg(reason);
}
