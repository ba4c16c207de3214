// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The languages of the window and of serival-run: the English translation
// (translations/serival_en.ts, compiled into both programs) and the look-up
// of texts marked in code without Qt (core/translatable.h). Russian needs no
// translation, so a Russian program loads nothing.
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "core/language.h"

class QTranslator;

// The marked text as the user reads it in the language in force.
QString Translated(const char* context, const char* source);
// The same as UTF-8, a TextLookup for code without Qt.
std::string TranslatedText(const char* context, const char* source);

// The system's language, from the locale variables of this process.
Language ProcessSystemLanguage();

// The English texts on their own, for what is answered before the
// application exists (--help); empty when the translation cannot be loaded.
QString EnglishText(const char* context, const char* source);

// Puts a language in force for the whole application. Every window hears
// of a change (QEvent::LanguageChange) before Use returns.
class Translation final : public QObject {
 public:
  explicit Translation(QObject* parent = nullptr);
  ~Translation() override;

  void Use(Language language);
  Language InUse() const { return inUse_; }

 private:
  std::unique_ptr<QTranslator> english_;  // loaded when English is first used
  Language inUse_ = Language::Russian;
};
