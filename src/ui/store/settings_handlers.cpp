// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the settings and the sent-command history.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "log/log_view_rules.h"
#include "serial/link.h"
#include "store/qt_folder_locks.h"
#include "store/qt_record_file.h"
#include "store/record_bytes.h"
#include "store/settings_rules.h"
#include "ui/colors.h"
#include "ui/file_message.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/mode_buttons.h"
#include "ui/restore_checked.h"
#include "ui/static_text.h"
#include "ui/typing_limit.h"

namespace {

const QString kHistoryFile = QStringLiteral("OldCmd");
const QString kSettingsFile = QStringLiteral("ConfigTerminal");

QString ReadBeyondEndOfFile() {
  return QString::fromLatin1(store::kReadBeyondEndOfFile.data(),
                             static_cast<qsizetype>(store::kReadBeyondEndOfFile.size()));
}

const char* const kSettingsNotCreated = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось создать файл настроек ConfigTerminal. Настройки взяты по умолчанию, при выходе "
    "программа попробует записать их снова.");
const char* const kSettingsNotRead = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось прочитать файл настроек ConfigTerminal. Настройки взяты по умолчанию, при выходе "
    "они будут записаны в этот файл.");
const char* const kSettingsShort = QT_TRANSLATE_NOOP(
    "TForm1",
    "Файл настроек ConfigTerminal короче записи настроек (796 байт). Настройки взяты по "
    "умолчанию, при выходе файл будет записан заново.");
const char* const kSettingsNotSaved = QT_TRANSLATE_NOOP(
    "TForm1",
    "Настройки не сохранены: не удалось записать файл ConfigTerminal. При следующем запуске "
    "будут прежние настройки.");
const char* const kHistoryNotCreated = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось создать файл истории команд OldCmd. История отправленных команд в этот раз не "
    "сохранится.");
const char* const kHistoryNotRead = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось прочитать файл истории команд OldCmd. История команд начинается пустой, при "
    "выходе она будет записана в этот файл.");
const char* const kHistoryShort = QT_TRANSLATE_NOOP(
    "TForm1",
    "Файл истории команд OldCmd короче 50 записей: прочитаны только целые записи, при выходе "
    "файл будет записан заново.");
const char* const kHistoryNotSaved = QT_TRANSLATE_NOOP(
    "TForm1",
    "История команд не сохранена: не удалось записать файл OldCmd. При следующем запуске будет "
    "прежняя история.");

// A stored index that names no item leaves the box without a selection.
void SelectItem(QComboBox* box, int index) {
  box->setCurrentIndex(index < box->count() ? index : -1);
}

// The bytes of a record file, or nothing when it was missing (it is then
// created from `whenMissing`) or could not be read; a failure is reported
// with `notCreated` or `notRead` and the system's reason.
std::optional<std::vector<std::uint8_t>> ReadOrCreateRecordFile(
    TForm1& form, const QString& path, std::span<const std::uint8_t> whenMissing,
    std::size_t maxBytes, const QString& notCreated, const QString& notRead) {
  if (!RecordFileExists(path)) {
    if (const FileStatus written = WriteRecordFile(path, whenMissing); !written.ok) {
      form.Platform.dialogs.ShowMessage(&form, FileMessage(notCreated, written.error));
    }
    return std::nullopt;
  }
  FileBytes file = ReadRecordFile(path, maxBytes);
  if (!file.status.ok) {
    form.Platform.dialogs.ShowMessage(&form, FileMessage(notRead, file.status.error));
    return std::nullopt;
  }
  return std::move(file.bytes);
}

}  // namespace

bool TForm1::OwnsFolderSettings() const { return FolderOwner == nullptr || FolderOwner->Owner(); }

void TForm1::LoadOldCmd() {
  // A missing file is made from the history, which is all empty now.
  const std::optional<std::vector<std::uint8_t>> bytes =
      ReadOrCreateRecordFile(*this, WorkFile(kHistoryFile), Sender->OldCmd().Bytes(),
                             store::History::kBytes, tr(kHistoryNotCreated), tr(kHistoryNotRead));
  // A short file still gives the whole records it holds.
  if (bytes && !Sender->OldCmd().Load(*bytes)) {
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kHistoryShort), ReadBeyondEndOfFile()));
  }
}

void TForm1::SaveOldCmd() {
  const QString path = WorkFile(kHistoryFile);
  // A history file removed while the program ran means the history is not kept.
  if (!RecordFileExists(path)) return;
  FileStatus written;
  {
    const SaveTurn turn(path);
    // Another copy of the program in this folder may have saved its commands
    // since: they stay, with this run's own over them. A file that cannot be
    // read now is replaced by this run's history.
    if (const FileBytes file = ReadRecordFile(path, store::History::kBytes); file.status.ok) {
      Sender->OldCmd().Rebase(file.bytes);
    }
    written = WriteRecordFile(path, Sender->OldCmd().Bytes());
  }
  if (!written.ok)
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kHistoryNotSaved), written.error));
}

void TForm1::LoadConfig(const IniRead& ini) {
  // The line options do not depend on the record; the whole port name is
  // checked against it.
  const std::string keptPortName = LoadIniFile(ini);
  // Only the folder's owner writes its settings, the record of a first
  // start included; another copy starts from the design.
  if (!OwnsFolderSettings() && !RecordFileExists(WorkFile(kSettingsFile))) return;
  // A missing file is made from the record, all zero now; the controls keep
  // their design.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadOrCreateRecordFile(
      *this, WorkFile(kSettingsFile), State.Config.Bytes(), store::TConfigTerminal::kSize,
      tr(kSettingsNotCreated), tr(kSettingsNotRead));
  if (!bytes) return;
  // A record cut short is not applied at all: the controls keep their design
  // and list 1 is shown.
  if (!State.Config.Load(*bytes)) {
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kSettingsShort), ReadBeyondEndOfFile()));
    return;
  }
  ApplyConfig(keptPortName);
}

void TForm1::ApplyConfig(std::string_view keptPortName) {
  const store::TConfigTerminal& c = State.Config;

  // A listed port is chosen as an item (its hint follows); any other name is
  // put into the box as text.
  const QString port = FromCp1251(store::RestoredPortName(c, keptPortName));
  if (const int item = ComPort->findText(port, Qt::MatchExactly); item >= 0 && !port.isEmpty()) {
    ComPort->setCurrentIndex(item);
  } else {
    ComPort->setEditText(port);
  }

  SelectItem(BaudRate, c.BaudIndex());
  SelectItem(ComBits, c.BitsIndex());
  SelectItem(ComStopBits, c.StopBitsIndex());

  RestoreChecked(AutoConnect, c.AutoConnect());

  SerialLink->SetTimeRx(c.TimeRx());
  SetWholeText(FiltrLog, FromCp1251(c.Filter()));
  State.LogFontSize = c.FontSize();

  if (store::ReadableColors(c.BackColor(), c.FontColor())) {
    SetSchemeColors(c.BackColor(), c.FontColor());
  }

  // A size the arrows could never give (the zero of a record written at a
  // first start) is not applied; the font size label step replaces it.
  if (logs::IsLogFontSize(State.LogFontSize)) {
    for (QWidget* memo : {static_cast<QWidget*>(MainWindow), static_cast<QWidget*>(SecondWindow)}) {
      QFont font = memo->font();
      font.setPointSize(State.LogFontSize);
      memo->setFont(font);
    }
  }

  RestoreChecked(VisTime, c.VisTime());

  // A stored number that names no mode leaves the design's choice.
  if (QRadioButton* mode = SendModeButtons().ButtonOf(compose::SendMode{c.SendMode()})) {
    RestoreChecked(mode, true);
  }
  if (QRadioButton* mode = DataModeButtons().ButtonOf(DataMode{c.ViewMode()})) {
    RestoreChecked(mode, true);
  }

  RestoreChecked(RBName, c.EditNamesByte() != 0);
  RestoreChecked(RbData, (c.EditNamesByte() ^ 1u) != 0);

  SetWholeText(PeriodTX, QString::number(c.Period()));
  RestoreChecked(SendAsReconn, c.SendAsReconn());

  MainStrCmd->setText(FromCp1251(c.MainCmd()));
  AddStrCmd->setText(FromCp1251(c.AddCmd()));

  if (!FiltrLog->text().isEmpty()) SetBackColor(FiltrLog, color::kYellow);

  ShowTimeRx();
  if (SerialLink->TimeRx() > 0) SetBackColor(TimeOutAns, color::kYellow);

  State.CurList = store::RestoredList(c.CurList());
}

void TForm1::SaveConfig() {
  // The owner of the folder keeps its settings; another copy's are its own
  // run's only, as it said at start.
  if (!OwnsFolderSettings()) return;
  CollectConfig();
  const FileStatus written = WriteRecordFile(WorkFile(kSettingsFile), State.Config.Bytes());
  if (!written.ok) {
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kSettingsNotSaved), written.error));
    // The name kept beside the old record still belongs to it.
    SaveIniFile(std::nullopt);
    return;
  }
  SaveIniFile(ComPort->currentText());
}

void TForm1::CollectConfig() {
  store::TConfigTerminal& c = State.Config;

  c.SetPort(ToCp1251(ComPort->currentText()));

  c.SetBaudIndex(store::StoredItemIndex(BaudRate->currentIndex()));
  c.SetBitsIndex(store::StoredItemIndex(ComBits->currentIndex()));
  c.SetStopBitsIndex(store::StoredItemIndex(ComStopBits->currentIndex()));

  c.SetAutoConnect(AutoConnect->isChecked());
  c.SetTimeRx(SerialLink->TimeRx());
  c.SetFilter(ToCp1251(FiltrLog->text()));
  c.SetFontSize(State.LogFontSize);
  c.SetBackColor(BackColor(MainStrCmd));
  c.SetFontColor(FontColor(MainStrCmd));
  c.SetVisTime(VisTime->isChecked());

  c.SetSendMode(static_cast<std::uint8_t>(Sender->Mode()));
  c.SetViewMode(static_cast<std::uint8_t>(CurrentDataMode()));

  c.SetPeriod(store::StoredPeriod(ToCp1251(PeriodTX->text())));
  c.SetSendAsReconn(SendAsReconn->isChecked());
  c.SetMainCmd(ToCp1251(MainStrCmd->text()));
  c.SetAddCmd(ToCp1251(AddStrCmd->text()));
  c.SetEditNames(RBName->isChecked());
  c.SetCurList(State.CurList);
}
