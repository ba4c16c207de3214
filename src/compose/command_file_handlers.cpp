// The command file: the button that switches the macro area between the
// macro panel and the command-file list, reading the file into the list, and
// choosing a line of it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "compose/command_file.h"
#include "ui/event_callback_filter.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/tag.h"
#include "ui/text_codec.h"

namespace {

// The line's bytes as the file holds them: the shown text is only their
// rendering and need not convert back to the same bytes.
constexpr int kLineBytesRole = Qt::UserRole;

struct FileRead {
  std::vector<std::uint8_t> bytes;
  QString error;  // the system's text when the file could not be read
};

// Reads as much of the file as the line limit can use: reading stops at the
// end of the file, at Ctrl+Z, or once the 500 lines have all ended, so a huge
// file is not read whole for its first lines.
FileRead ReadCommandFileBytes(const QString& path) {
  FileRead result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString();
    return result;
  }
  constexpr qint64 kChunk = 64 * 1024;
  std::size_t lineEnds = 0;
  while (lineEnds < CommandFile::kMaxLines) {
    const std::size_t had = result.bytes.size();
    result.bytes.resize(had + kChunk);
    const qint64 n = file.read(reinterpret_cast<char*>(result.bytes.data() + had), kChunk);
    if (n < 0) {
      result.error = file.errorString();
      result.bytes.clear();
      return result;
    }
    result.bytes.resize(had + static_cast<std::size_t>(n));
    if (n == 0) break;
    const auto fresh = result.bytes.begin() + static_cast<std::ptrdiff_t>(had);
    if (std::find(fresh, result.bytes.end(), std::uint8_t{0x1A}) != result.bytes.end()) break;
    lineEnds += static_cast<std::size_t>(std::count(fresh, result.bytes.end(), std::uint8_t{'\n'}));
  }
  return result;
}

}  // namespace

bool TForm1::LoadCommandFile(const QString& path) {
  const FileRead read = ReadCommandFileBytes(path);
  if (!read.error.isEmpty()) {
    Env.dialogs.ShowMessage(this, read.error);
    return false;
  }
  const CommandFile file = ReadCommandFile(read.bytes);

  ShowCommandFileView(path);
  OldCmdList->clear();
  for (const std::string& line : file.lines) {
    auto* item = new QListWidgetItem(FromCp1251(line), OldCmdList);
    item->setData(kLineBytesRole,
                  QByteArray(line.data(), static_cast<qsizetype>(line.size())));
  }
  if (file.ReachedLimit()) Env.dialogs.ShowMessage(this, QStringLiteral("Большой файл"));
  return true;
}

void TForm1::ShowCommandFileView(const QString& path) {
  ButtonReadFile->setText(QStringLiteral("Макросы"));
  SetTag(ButtonReadFile, 1);
  State.FileCmdMode = true;
  State.FileCmdIndex = 0;

  for (QWidget* control : {static_cast<QWidget*>(CBLists), static_cast<QWidget*>(ListInc),
                           static_cast<QWidget*>(ListDec), static_cast<QWidget*>(EditAllCmd),
                           static_cast<QWidget*>(RBName), static_cast<QWidget*>(RbData)}) {
    control->hide();
  }

  STListName->setToolTip(QString());
  STListName->resize(STListName->x() + ButtonReadFile->x() - 20, STListName->height());
  STListName->setText(path);
  STListName->show();

  const compose::SendMode mode = CurrentSendMode();
  CiklSend->show();
  CiklSend->setEnabled(mode == compose::SendMode::AfterAnswer ||
                       mode == compose::SendMode::Periodic);
  OldCmdList->show();
  OldCmdList->setEnabled(true);
  OldCmdList->raise();
  SendStart->show();

  // The layout pass keeps the file view's name width from now on.
  FormCanResize(width(), height());
}

void TForm1::ShowMacroView() {
  ButtonReadFile->setText(QStringLiteral("Файл команд"));
  SetTag(ButtonReadFile, 0);
  State.FileCmdMode = false;

  STListName->setText(FromCp1251(State.CmdLists.Name(State.CurList)));
  STListName->setToolTip(STListName->property("hint").toString());
  STListName->hide();

  OldCmdList->clear();
  OldCmdList->hide();
  CiklSend->hide();
  SendStart->hide();

  for (QWidget* control : {static_cast<QWidget*>(ListInc), static_cast<QWidget*>(ListDec),
                           static_cast<QWidget*>(EditAllCmd), static_cast<QWidget*>(CBLists),
                           static_cast<QWidget*>(RBName), static_cast<QWidget*>(RbData)}) {
    control->show();
  }

  // The list name gets its macro-view width back, should it be shown again.
  FormCanResize(width(), height());
}

void TForm1::ButtonReadFileClick() {
  if (Tag(ButtonReadFile) == 0) {
    const QString path = Env.dialogs.GetOpenFileName(this);
    if (path.isEmpty()) return;
    LoadCommandFile(path);
  } else {
    ShowMacroView();
  }
}

void TForm1::SendCommandFileLine(std::uint32_t index) {
  const QListWidgetItem* item = OldCmdList->item(static_cast<int>(index));
  if (item == nullptr) return;
  SendPortData(item->data(kLineBytesRole).toByteArray().toStdString());
}

void TForm1::OldCmdListClick() {
  const QListWidgetItem* item = OldCmdList->currentItem();
  if (item == nullptr) return;
  OldCmdList->setEnabled(false);
  State.SelCmd = item->data(kLineBytesRole).toByteArray().toStdString();
  if (RBSel->isChecked()) {
    SendPortData(State.SelCmd);
  } else {
    MainStrCmd->setText(item->text());
  }
  OldCmdList->setEnabled(true);
  MainStrCmd->setFocus();
}

void TForm1::WireCommandFileList() {
  connect(OldCmdList, &QListWidget::itemClicked, this, [this] { OldCmdListClick(); });
  // A key that moves the selection chooses the line it moves to. The list
  // handles the key first, so the choice is the line the key led to.
  OnEvents(OldCmdList, [this](QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const int before = OldCmdList->currentRow();
    static_cast<QObject*>(OldCmdList)->event(&event);
    if (OldCmdList->currentRow() != before) OldCmdListClick();
    return true;
  });
}
