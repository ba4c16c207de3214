// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/qt_kept_language.h"

#include <QDir>

#include "core/qt_translation.h"

std::optional<Language> KeptLanguage(const IniValues& ini) {
  // The map compares keys exactly, letter case included.
  const auto kept = ini.find(kLanguageIniKey);
  if (kept == ini.end()) return std::nullopt;
  return LanguageFromSetting(kept->second.toStdString());
}

Language StartLanguage(const QString& workDir) {
  const IniRead ini = ReadIniFile(QDir(workDir).filePath(kSerivalIniFile));
  // The read status is not consulted: a missing or unreadable file leaves the values empty, so the
  // system's language is taken.
  return KeptLanguage(ini.values).value_or(ProcessSystemLanguage());
}
