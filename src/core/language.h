// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the window speaks: Russian, its own, or English. The user's
// choice is kept in Serival.ini ([View] Language=ru or en); without one the
// system's language decides.
#include <cstdint>
#include <optional>
#include <string_view>

enum class Language : std::uint8_t { Russian, English };

// "ru" or "en", as the file holds it; letter case and blanks around it are
// forgiven, anything else is no choice.
std::optional<Language> LanguageFromSetting(std::string_view text);
std::string_view LanguageSetting(Language language);

// The locale variables of the environment, empty when unset.
struct LocaleVariables {
  std::string_view language;    // LANGUAGE: a list of languages, by preference
  std::string_view lcAll;       // LC_ALL
  std::string_view lcMessages;  // LC_MESSAGES
  std::string_view lang;        // LANG
};

// The language of the messages locale (LC_ALL, else LC_MESSAGES, else LANG):
// Russian for Russian, and for the C or POSIX locale or none, so that such a
// system keeps the window as designed; English for any other. LANGUAGE, where
// set, names the language first, except under the C locale, which ignores it.
Language SystemLanguage(const LocaleVariables& variables);
