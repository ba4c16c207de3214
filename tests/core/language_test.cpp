// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the window speaks: the choice kept in Serival.ini, else the
// system's locale variables; and the parts of a text put in their places.
#include <gtest/gtest.h>

#include "core/language.h"
#include "core/translatable.h"

namespace {

TEST(LanguageTest, KeptChoiceIsRuOrEnAndNothingElse) {
  const struct {
    const char* text;
    std::optional<Language> language;
  } cases[] = {{"ru", Language::Russian}, {"en", Language::English}, {" EN ", Language::English},
               {"Ru", Language::Russian}, {"", std::nullopt},        {"de", std::nullopt},
               {"english", std::nullopt}, {"r u", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LanguageFromSetting(c.text), c.language);
  }
  for (const Language language : {Language::Russian, Language::English}) {
    EXPECT_EQ(LanguageFromSetting(LanguageSetting(language)), language);
  }
}

TEST(LanguageTest, SystemLanguageIsRussianOnlyForRussianAndThePlainLocale) {
  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; empty is unset.
  const struct {
    LocaleVariables variables;
    Language language;
  } cases[] = {
      // No locale at all, and the C and POSIX locales: the window as designed.
      {{"", "", "", ""}, Language::Russian},
      {{"", "", "", "C"}, Language::Russian},
      {{"", "", "", "C.UTF-8"}, Language::Russian},
      {{"", "", "", "POSIX"}, Language::Russian},
      {{"", "", "", "ru_RU.UTF-8"}, Language::Russian},
      {{"", "", "", "ru_UA.KOI8-U"}, Language::Russian},
      {{"", "", "", "en_US.UTF-8"}, Language::English},
      {{"", "", "", "de_DE.UTF-8"}, Language::English},
      {{"", "", "", "uk_UA.UTF-8"}, Language::English},
      // LC_ALL before LC_MESSAGES before LANG.
      {{"", "en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8"}, Language::English},
      {{"", "", "ru_RU.UTF-8", "en_US.UTF-8"}, Language::Russian},
      {{"", "C.UTF-8", "", "en_US.UTF-8"}, Language::Russian},
      // LANGUAGE names the language first, but not under the C locale.
      {{"en_US:ru", "", "", "ru_RU.UTF-8"}, Language::English},
      {{"ru:en", "", "", "en_US.UTF-8"}, Language::Russian},
      {{":ru", "", "", "en_US.UTF-8"}, Language::Russian},
      {{"en", "", "", "C.UTF-8"}, Language::Russian},
      {{"en", "", "", ""}, Language::Russian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variables.language) + "|" + std::string(c.variables.lcAll) + "|" +
                 std::string(c.variables.lcMessages) + "|" + std::string(c.variables.lang));
    EXPECT_EQ(SystemLanguage(c.variables), c.language);
  }
}

TEST(LanguageTest, PartsGoWhereTheTextNumbersThem) {
  EXPECT_EQ(FillText("скорость %1", {"9600"}), "скорость 9600");
  EXPECT_EQ(FillText("%2 and %1", {"a", "b"}), "b and a");
  // A part is not looked into again, and a number with no part stays.
  EXPECT_EQ(FillText("%1 %2", {"%2", "x"}), "%2 x");
  EXPECT_EQ(FillText("100% %3 %", {"a"}), "100% %3 %");
  EXPECT_EQ(SourceText("serial", "Порт"), "Порт");
}

}  // namespace
