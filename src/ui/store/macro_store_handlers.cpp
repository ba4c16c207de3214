// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the macro store, and the accessors through which the
// macro editor reaches it.
#include <QLineEdit>
#include <memory>

#include "core/qt_text_codec.h"
#include "store/qt_folder_locks.h"
#include "store/qt_record_file.h"
#include "ui/file_message.h"
#include "ui/main_window.h"

using store::TListCmd;

namespace {

const QString kStoreFile = QStringLiteral("CmdConfig");
// A damaged store is kept here before the fresh one replaces it.
const QString kDamagedStoreFile = QStringLiteral("CmdConfig.bad");

const char* const kStoreNotRead = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось прочитать файл макросов CmdConfig. Списки макросов открыты пустыми; файл не "
    "изменится, пока макросы не сохранены.");
const char* const kDamagedStoreNotKept = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось сохранить копию повреждённого файла макросов в CmdConfig.bad, поэтому CmdConfig "
    "не перезаписан. Списки макросов открыты пустыми.");
const char* const kStoreNotCreated = QT_TRANSLATE_NOOP(
    "TForm1",
    "Не удалось записать файл макросов CmdConfig. Списки макросов открыты пустыми и не сохранены.");
const char* const kStoreNotSaved = QT_TRANSLATE_NOOP(
    "TForm1",
    "Макросы не сохранены: не удалось записать файл CmdConfig. Изменения остаются в программе, "
    "их можно сохранить ещё раз.");

// Whether the store file is sound and the store in memory stands on it: it
// is still the file this window last read or wrote, or another copy of the
// program working in the same folder has saved it since and its macros are
// now in memory, every list name and macro this window has edited kept over
// them, and shown. A file that is missing, unreadable or damaged gives false
// and leaves the store as it is.
bool CatchUpWithStoreFile(TForm1& form, const QString& path) {
  if (!RecordFileExists(path)) return false;
  const auto disk = std::make_unique<store::MacroStore>();
  std::size_t got = 0;
  if (!ReadRecordFileInto(path, disk->Block(), got).ok) return false;
  const FileStamp stamp = StampOf(path, disk->Block().first(got));
  if (stamp == form.CmdConfigStamp) return true;
  if (!disk->Loaded(got)) return false;
  form.SavedCmdLists.Rebase(*disk, form.State.CmdLists);
  form.CmdConfigStamp = stamp;
  form.ReadListCmd(form.State.CurList);
  return true;
}

}  // namespace

MacroStoreRead TForm1::ReadCmdConfig() {
  MacroStoreRead result;
  const QString path = WorkFile(kStoreFile);
  result.exists = RecordFileExists(path);
  if (!result.exists) return result;
  // Read once, straight into the store's block (fresh at start-up); records
  // after the 100th are never looked at.
  std::size_t got = 0;
  result.read = ReadRecordFileInto(path, State.CmdLists.Block(), got);
  if (result.read.ok) result.stamp = StampOf(path, State.CmdLists.Block().first(got));
  if (result.read.ok && State.CmdLists.Loaded(got)) {
    SavedCmdLists.Remember(State.CmdLists);
    result.loaded = true;
  }
  return result;
}

void TForm1::LoadCmdConfig(const MacroStoreRead& read) {
  if (read.loaded) {
    CmdConfigStamp = read.stamp;
    return;
  }
  const QString path = WorkFile(kStoreFile);
  const bool exists = read.exists;
  if (exists && !read.read.ok) {
    // The file is there but cannot be read (locked, no permission): it may
    // well be sound, so it is not overwritten. The run goes on with fresh
    // lists; only what the user edits in them counts as unsaved.
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kStoreNotRead), read.read.error));
    static_cast<void>(State.CmdLists.Loaded(0));
    State.CmdLists.Rebuild();
    SavedCmdLists.Remember(State.CmdLists);
    return;
  }

  // One Russian text for both cases; the translation tells them apart.
  Platform.dialogs.ShowMessage(this,
                               exists ? tr("Проблема с файлом конфигурации, он будет перезаписан",
                                           "the macro file is damaged")
                                      : tr("Проблема с файлом конфигурации, он будет перезаписан",
                                           "there is no macro file yet"));
  State.CmdLists.Rebuild();
  // The rebuilt lists are the program's doing, whether or not they reach the
  // file below; only the user's edits count as unsaved.
  SavedCmdLists.Remember(State.CmdLists);
  if (exists) {
    // Whatever the damaged file still holds is kept for the user; without
    // that copy it is not replaced.
    const FileStatus kept = CopyRecordFile(path, WorkFile(kDamagedStoreFile));
    if (!kept.ok) {
      Platform.dialogs.ShowMessage(this, FileMessage(tr(kDamagedStoreNotKept), kept.error));
      return;
    }
  }
  const FileStatus written = WriteRecordFile(path, State.CmdLists.Bytes());
  if (!written.ok) {
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kStoreNotCreated), written.error));
    return;
  }
  CmdConfigStamp = StampOf(path, State.CmdLists.Bytes());
}

std::string TForm1::GetCmd(std::int32_t list, std::int32_t slot) const {
  return State.CmdLists.Cmd(list, slot);
}

void TForm1::SetCmd(std::int32_t list, std::int32_t slot, const std::string& text) {
  State.CmdLists.SetCmd(list, slot, text);
}

std::string TForm1::GetCmdName(std::int32_t list, std::int32_t slot) const {
  return State.CmdLists.CmdName(list, slot);
}

void TForm1::SetCmdName(std::int32_t list, std::int32_t slot, const std::string& text) {
  State.CmdLists.SetCmdName(list, slot, text);
}

bool TForm1::SaveCmdConfig() {
  WriteListCmd(State.CurList);
  const QString path = WorkFile(kStoreFile);
  FileStatus written;
  {
    const SaveTurn turn(path);
    // A sound file that holds the store already is not written again.
    if (CatchUpWithStoreFile(*this, path) && !HasUnsavedMacros()) return true;
    written = WriteRecordFile(path, State.CmdLists.Bytes());
    if (written.ok) CmdConfigStamp = StampOf(path, State.CmdLists.Bytes());
  }
  if (!written.ok) {
    Platform.dialogs.ShowMessage(this, FileMessage(tr(kStoreNotSaved), written.error));
    return false;
  }
  SavedCmdLists.Remember(State.CmdLists);
  return true;
}

bool TForm1::HasUnsavedMacros() const {
  if (!SavedCmdLists.SameTexts(State.CmdLists)) return true;
  // In the editing mode the list name lives in its edit line until it is
  // taken back into the store.
  if (!State.EditMode) return false;
  std::string shownName = ToCp1251(ListNameEDT->text());
  shownName.resize(std::min(shownName.size(), TListCmd::kNameCapacity));
  return shownName != State.CmdLists.Name(State.CurList);
}
