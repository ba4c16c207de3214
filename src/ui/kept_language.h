// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's language as Serival.ini keeps it ([View] Language), and the
// language of a start: the kept one, else the system's.
#include <QString>
#include <optional>

#include "core/language.h"
#include "store/qt_ini_file.h"

inline const QString kLanguageIniKey = QStringLiteral("View/Language");

// The choice the values hold; none when there is none, or it is not ru or en.
std::optional<Language> KeptLanguage(const IniValues& ini);

// For what is answered before any window exists (--help): Serival.ini of the
// working directory, else the system.
Language StartLanguage(const QString& workDir);
