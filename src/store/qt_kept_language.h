// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language as Serival.ini keeps it ([View] Language), and the language
// of a start: the kept one, else the system's. The window and serival-run
// choose the same way, from the Serival.ini of their working directory.
#include <QString>
#include <optional>

#include "core/language.h"
#include "store/qt_ini_file.h"

inline const QString kLanguageIniKey = QStringLiteral("View/Language");

// The choice the values hold; none when there is none, or it is not ru or en.
std::optional<Language> KeptLanguage(const IniValues& ini);

// Serival.ini of the working directory, else the system: for what is
// answered before any window exists (--help), and for serival-run.
Language StartLanguage(const QString& workDir);
