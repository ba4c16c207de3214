// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <cctype>

namespace {

// Turns a setting's text or the environment's locale values into one of two languages, and a
// language back into its setting. A setting must match a whole code once the blanks are trimmed,
// while a locale value is first cut down to its language code. Both compare through SameLetters,
// so "RU" counts as "ru".
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// "ru_RU.UTF-8" and "ru" name Russian; the language is what comes before the
// territory, the code set and the modifier.
std::string_view LanguageCode(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsPlainLocale(std::string_view locale) {
  const std::string_view code = LanguageCode(locale);
  // An empty code counts as plain, so an unset variable and ".UTF-8" do too.
  return code.empty() || code == "C" || code == "POSIX";
}

Language OfCode(std::string_view code) {
  return SameLetters(code, "ru") ? Language::Russian : Language::English;
}

}  // namespace

std::optional<Language> LanguageFromSetting(std::string_view text) {
  text = Trimmed(text);
  if (SameLetters(text, "ru")) return Language::Russian;
  if (SameLetters(text, "en")) return Language::English;
  return std::nullopt;
}

std::string_view LanguageSetting(Language language) {
  return language == Language::English ? "en" : "ru";
}

Language SystemLanguage(const LocaleVariables& variables) {
  std::string_view messages;
  for (const std::string_view value : {variables.lcAll, variables.lcMessages, variables.lang}) {
    // An empty LC_ALL does not hide LC_MESSAGES or LANG.
    if (!value.empty()) {
      messages = value;
      break;
    }
  }
  if (IsPlainLocale(messages)) return Language::Russian;
  // LANGUAGE="en_GB:ru": the first that names a language.
  std::string_view preferred = variables.language;
  while (!preferred.empty()) {
    const std::size_t colon = preferred.find(':');
    const std::string_view entry = preferred.substr(0, colon);
    // For ":de:ru" the empty entry is skipped, then "de" gives English; "ru" is not reached.
    if (!IsPlainLocale(entry)) return OfCode(LanguageCode(entry));
    // Without this stop, npos + 1 would wrap to 0, remove nothing and loop forever.
    if (colon == std::string_view::npos) break;
    preferred.remove_prefix(colon + 1);
  }
  return OfCode(LanguageCode(messages));
}
