// SPDX-License-Identifier: GPL-3.0-or-later
// Serival.ini: what the settings record cannot hold, kept beside it — the
// line options (group Line), the whole port name (group Port) and the
// window's language (group View).
#include <QFile>

#include "core/qt_text_codec.h"
#include "serial/line_options.h"
#include "store/qt_ini_file.h"
#include "store/qt_kept_language.h"
#include "store/settings_rules.h"
#include "ui/file_message.h"
#include "ui/line_window.h"
#include "ui/main_window.h"
#include "ui/plot_window.h"

namespace {

const QString kLineGroup = QStringLiteral("Line/");
const QString kPortNameKey = QStringLiteral("Port/Name");
const QString kPlotGroup = QStringLiteral("Plot/");
// Where versions before Serival.ini kept a long port name.
const QString kOldKeptPortFile = QStringLiteral("ConfigTerminal.port");
// A port name is a device path at most; a bigger file is not one of ours.
constexpr qint64 kOldKeptPortMaxBytes = 4096;

const char* const kIniNotRead = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось прочитать файл Serival.ini с настройками линии и полным именем порта. "
    "Настройки линии взяты по умолчанию, имя порта — из файла настроек ConfigTerminal, где оно "
    "может быть укорочено до 4 символов.");
const char* const kIniForeign = QT_TRANSLATE_NOOP(
    "TForm1",
    "Файл Serival.ini с настройками линии и полным именем порта не прочитан: это не текст в "
    "кодировке UTF-8 или UTF-16. Настройки линии взяты по умолчанию; файл останется как есть, "
    "и настройки линии в него не сохранятся.");
const char* const kIniNotSaved = QT_TRANSLATE_NOOP(
    "TForm1",
    "Настройки линии и полное имя порта не сохранены: не удалось записать файл Serival.ini. При "
    "следующем запуске будут прежние.");
const char* const kOldKeptPortNotRead = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось прочитать файл ConfigTerminal.port с полным именем порта. Порт взят из файла "
    "настроек ConfigTerminal, где его имя может быть укорочено до 4 символов.");
const char* const kOldKeptPortNotRemoved = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось удалить прежний файл ConfigTerminal.port. Полное имя порта теперь хранится в "
    "файле Serival.ini.");

// The port name an older version kept in its side file.
std::string LoadOldKeptPortName(TForm1& form) {
  const QString path = form.WorkFile(kOldKeptPortFile);
  if (!RecordFileExists(path)) return {};
  const FileBytes file = ReadRecordFile(path, kOldKeptPortMaxBytes);
  if (!file.status.ok) {
    form.Platform.dialogs.ShowMessage(
        &form, FileMessage(TForm1::tr(kOldKeptPortNotRead), file.status.error));
    return {};
  }
  return store::KeptPortFromFile(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

}  // namespace

std::string TForm1::LoadIniFile(const IniRead& ini) {
  if (!ini.status.ok)
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kIniNotRead), ini.status.error));
  State.IniLeftAlone = ini.foreign;
  if (ini.foreign) Platform.dialogs.ShowMessage(this, tr(kIniForeign));

  // Keys and texts are plain ASCII words; anything else is no option.
  serial::LineOptionTexts texts;
  for (const auto& [key, value] : ini.values) {
    if (key.startsWith(kLineGroup)) {
      texts[key.mid(kLineGroup.size()).toStdString()] = value.toStdString();
    }
  }
  State.Line = serial::ReadLineOptions(texts);
  for (const auto& [key, value] : ini.values) {
    if (key.startsWith(kPlotGroup)) PlotIni[key] = value;
  }
  FormLine->Show(State.Line);

  if (const auto name = ini.values.find(kPortNameKey); name != ini.values.end()) {
    return ToCp1251(name->second);
  }
  return LoadOldKeptPortName(*this);
}

void TForm1::SaveIniFile(const std::optional<QString>& portName) {
  // As said at start: a file that is no text stays byte for byte.
  if (State.IniLeftAlone) return;
  IniValues changes;
  for (const auto& [key, text] : serial::LineOptionsTexts(State.Line)) {
    changes[kLineGroup + QString::fromStdString(key)] = QString::fromStdString(text);
  }
  if (portName) changes[kPortNameKey] = *portName;
  if (FormPlot) changes.merge(FormPlot->Settings());
  // Without a choice the file stays as it was: the system goes on deciding.
  if (State.ChosenLanguage) {
    changes[kLanguageIniKey] = QString::fromLatin1(LanguageSetting(*State.ChosenLanguage));
  }
  if (const FileStatus written = WriteIniFile(WorkFile(kSerivalIniFile), changes); !written.ok) {
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kIniNotSaved), written.error));
    return;
  }
  // The program keeps one side file: the old one goes once the INI file
  // holds the name.
  const QString oldFile = WorkFile(kOldKeptPortFile);
  if (portName && RecordFileExists(oldFile)) {
    QFile file(oldFile);
    if (!file.remove()) {
      Platform.dialogs.ShowMessage(this,
                                   FileMessage(tr(kOldKeptPortNotRemoved), file.errorString()));
    }
  }
}
