// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Cyrillic letter in a text meant to be English is a word left in Russian.
#include <QRegularExpression>
#include <QString>
#include <string_view>

inline const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

inline bool HasCyrillic(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).contains(kCyrillic);
}
