// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/qt_translation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

namespace {

// Looks up marked texts and switches the application between Russian and English. Russian means
// that the English translator is not installed; Translation::Use installs or removes it.
// EnglishText loads a translator of its own for each call and leaves the installed one alone.
const QString kEnglishFile = QStringLiteral(":/i18n/serival_en.qm");

}  // namespace

QString Translated(const char* context, const char* source) {
  return QCoreApplication::translate(context, source);
}

std::string TranslatedText(const char* context, const char* source) {
  return Translated(context, source).toStdString();
}

Language ProcessSystemLanguage() {
  // These arrays stay as locals because the views passed below point into their bytes.
  const QByteArray language = qgetenv("LANGUAGE");
  const QByteArray lcAll = qgetenv("LC_ALL");
  const QByteArray lcMessages = qgetenv("LC_MESSAGES");
  const QByteArray lang = qgetenv("LANG");
  const auto view = [](const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  };
  return SystemLanguage(LocaleVariables{.language = view(language),
                                        .lcAll = view(lcAll),
                                        .lcMessages = view(lcMessages),
                                        .lang = view(lang)});
}

QString EnglishText(const char* context, const char* source) {
  QTranslator english;
  if (!english.load(kEnglishFile)) return {};
  return english.translate(context, source);
}

Translation::Translation(QObject* parent) : QObject(parent) {}

Translation::~Translation() {
  // The translator may be loaded but not installed, after a return to Russian; removing it then
  // does nothing.
  if (english_) QCoreApplication::removeTranslator(english_.get());
}

void Translation::Use(Language language) {
  if (language == inUse_) return;
  if (language == Language::English) {
    if (!english_) {
      english_ = std::make_unique<QTranslator>();
      // The file is part of the program; without it the window stays Russian.
      if (!english_->load(kEnglishFile)) {
        // Dropping the empty translator lets a later call try the load again; inUse_ still names
        // the old language.
        english_.reset();
        return;
      }
    }
    QCoreApplication::installTranslator(english_.get());
  } else if (english_) {
    // Only uninstalled, not deleted, so the next switch to English needs no load.
    QCoreApplication::removeTranslator(english_.get());
  }
  // Set before the posted events go out, so a window that asks InUse() while handling them gets
  // the new language.
  inUse_ = language;
  // The windows change their texts before the caller goes on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}
