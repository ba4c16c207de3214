// Loading and saving the settings and the sent-command history.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "log/log_view_rules.h"
#include "store/qt_record_file.h"
#include "store/record_bytes.h"
#include "store/settings_rules.h"
#include "ui/colors.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/restore_checked.h"
#include "ui/static_text.h"
#include "ui/text_codec.h"

namespace {

const QString kHistoryFile = QStringLiteral("OldCmd");
const QString kSettingsFile = QStringLiteral("ConfigTerminal");

QString ReadBeyondEndOfFile() {
  return QString::fromLatin1(kReadBeyondEndOfFile.data(),
                             static_cast<qsizetype>(kReadBeyondEndOfFile.size()));
}

// A stored index that names no item leaves the box without a selection.
void SelectItem(QComboBox* box, int index) {
  box->setCurrentIndex(index < box->count() ? index : -1);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TForm1::ReadOrCreateRecordFile(
    const QString& path, std::span<const std::uint8_t> whenMissing, std::size_t maxBytes) {
  if (!RecordFileExists(path)) {
    if (const FileStatus written = WriteRecordFile(path, whenMissing); !written.ok) {
      Env.dialogs.ShowMessage(this, written.error);
    }
    return std::nullopt;
  }
  FileBytes file = ReadRecordFile(path, maxBytes);
  if (!file.status.ok) {
    Env.dialogs.ShowMessage(this, file.status.error);
    return std::nullopt;
  }
  return std::move(file.bytes);
}

void TForm1::LoadOldCmd() {
  // A missing file is made from the history, which is all empty now.
  const std::optional<std::vector<std::uint8_t>> bytes =
      ReadOrCreateRecordFile(WorkFile(kHistoryFile), State.OldCmdBuf.Bytes(), History::kBytes);
  // A short file still gives the whole records it holds.
  if (bytes && !State.OldCmdBuf.Load(*bytes)) Env.dialogs.ShowMessage(this, ReadBeyondEndOfFile());
}

void TForm1::SaveOldCmd() {
  const QString path = WorkFile(kHistoryFile);
  // A history file removed while the program ran means the history is not kept.
  if (!RecordFileExists(path)) return;
  if (const FileStatus written = WriteRecordFile(path, State.OldCmdBuf.Bytes()); !written.ok) {
    Env.dialogs.ShowMessage(this, written.error);
  }
}

void TForm1::LoadConfig() {
  // A missing file is made from the record, all zero now; the controls keep
  // their design.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadOrCreateRecordFile(
      WorkFile(kSettingsFile), State.Config.Bytes(), TConfigTerminal::kSize);
  if (!bytes) return;
  // A record cut short is not applied at all: the controls keep their design
  // and list 1 is shown.
  if (!State.Config.Load(*bytes)) {
    Env.dialogs.ShowMessage(this, ReadBeyondEndOfFile());
    return;
  }
  ApplyConfig();
}

void TForm1::ApplyConfig() {
  const TConfigTerminal& c = State.Config;

  // A listed port is chosen as an item (its hint follows); any other name is
  // put into the box as text.
  const QString port = FromCp1251(c.Port());
  if (const int item = ComPort->findText(port, Qt::MatchExactly); item >= 0 && !port.isEmpty()) {
    ComPort->setCurrentIndex(item);
  } else {
    ComPort->setEditText(port);
  }

  SelectItem(BaudRate, c.BaudIndex());
  SelectItem(ComBits, c.BitsIndex());
  SelectItem(ComStopBits, c.StopBitsIndex());

  RestoreChecked(AutoConnect, c.AutoConnect());

  State.TimeRx = c.TimeRx();
  FiltrLog->setText(FromCp1251(c.Filter()));
  State.LogFontSize = c.FontSize();

  QWidget* const painted[] = {MainStrCmd, FastOldCmd, AddStrCmd, OldCmdList, LBTail, MainWindow};
  for (QWidget* control : painted) SetBackColor(control, c.BackColor());
  for (QWidget* control : painted) SetFontColor(control, c.FontColor());

  // A size the arrows could never give (the zero of a record written at a
  // first start) is not applied; the font size label step replaces it.
  if (IsLogFontSize(State.LogFontSize)) {
    for (QWidget* memo : {static_cast<QWidget*>(MainWindow), static_cast<QWidget*>(SecondWindow)}) {
      QFont font = memo->font();
      font.setPointSize(State.LogFontSize);
      memo->setFont(font);
    }
  }

  RestoreChecked(VisTime, c.VisTime());

  switch (static_cast<SendModeNumber>(c.SendMode())) {
    case SendModeNumber::Manual: RestoreChecked(RBManual, true); break;
    case SendModeNumber::OnSelection: RestoreChecked(RBSel, true); break;
    case SendModeNumber::AfterAnswer: RestoreChecked(RBAfterAns, true); break;
    case SendModeNumber::Periodic: RestoreChecked(RBPeriod, true); break;
    default: break;
  }
  switch (static_cast<ViewModeNumber>(c.ViewMode())) {
    case ViewModeNumber::Ascii: RestoreChecked(RBASCII, true); break;
    case ViewModeNumber::Hex: RestoreChecked(RBHEX, true); break;
    default: break;
  }

  RestoreChecked(RBName, c.EditNamesByte() != 0);
  RestoreChecked(RbData, (c.EditNamesByte() ^ 1u) != 0);

  PeriodTX->setText(QString::number(c.Period()));
  RestoreChecked(SendAsReconn, c.SendAsReconn());

  MainStrCmd->setText(FromCp1251(c.MainCmd()));
  AddStrCmd->setText(FromCp1251(c.AddCmd()));

  if (!FiltrLog->text().isEmpty()) SetBackColor(FiltrLog, color::kYellow);

  TimeOutAns->setText(QString("TimeRX: %1").arg(State.TimeRx));
  if (State.TimeRx > 0) SetBackColor(TimeOutAns, color::kYellow);

  State.CurList = RestoredList(c.CurList());
}

void TForm1::SaveConfig() {
  CollectConfig();
  const FileStatus written = WriteRecordFile(WorkFile(kSettingsFile), State.Config.Bytes());
  if (!written.ok) Env.dialogs.ShowMessage(this, written.error);
}

void TForm1::CollectConfig() {
  TConfigTerminal& c = State.Config;

  c.SetPort(ToCp1251(ComPort->currentText()));

  c.SetBaudIndex(StoredItemIndex(BaudRate->currentIndex()));
  c.SetBitsIndex(StoredItemIndex(ComBits->currentIndex()));
  c.SetStopBitsIndex(StoredItemIndex(ComStopBits->currentIndex()));

  c.SetAutoConnect(AutoConnect->isChecked());
  c.SetTimeRx(State.TimeRx);
  c.SetFilter(ToCp1251(FiltrLog->text()));
  c.SetFontSize(State.LogFontSize);
  c.SetBackColor(BackColor(MainStrCmd));
  c.SetFontColor(FontColor(MainStrCmd));
  c.SetVisTime(VisTime->isChecked());

  if (RBManual->isChecked()) {
    c.SetSendMode(static_cast<std::uint8_t>(SendModeNumber::Manual));
  } else if (RBSel->isChecked()) {
    c.SetSendMode(static_cast<std::uint8_t>(SendModeNumber::OnSelection));
  } else if (RBAfterAns->isChecked()) {
    c.SetSendMode(static_cast<std::uint8_t>(SendModeNumber::AfterAnswer));
  } else if (RBPeriod->isChecked()) {
    c.SetSendMode(static_cast<std::uint8_t>(SendModeNumber::Periodic));
  }

  if (RBASCII->isChecked()) {
    c.SetViewMode(static_cast<std::uint8_t>(ViewModeNumber::Ascii));
  } else if (RBHEX->isChecked()) {
    c.SetViewMode(static_cast<std::uint8_t>(ViewModeNumber::Hex));
  }

  c.SetPeriod(StoredPeriod(ToCp1251(PeriodTX->text())));
  c.SetSendAsReconn(SendAsReconn->isChecked());
  c.SetMainCmd(ToCp1251(MainStrCmd->text()));
  c.SetAddCmd(ToCp1251(AddStrCmd->text()));
  c.SetEditNames(RBName->isChecked());
  c.SetCurList(State.CurList);
}
