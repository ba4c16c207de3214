// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "compose/command_file.h"
#include "compose/send_scheduler.h"
#include "core/qt_text_codec.h"
#include "ui/event_callback_filter.h"
#include "ui/file_message.h"
#include "ui/main_window.h"
#include "ui/state_captions.h"
#include "ui/static_text.h"

namespace {

// The line's bytes as the file holds them: the shown text is only their
// rendering and need not convert back to the same bytes.
constexpr int kLineBytesRole = Qt::UserRole;

QString Unreadable(const QString& path, const QString& reason) {
  return FileMessage(
      TForm1::tr("Файл команд не загружен: не удалось прочитать %1. Остаётся панель макросов.")
          .arg(path),
      reason);
}

// Opens only a regular file, and without waiting: a FIFO with no writer
// would hold up the open itself, and a FIFO or a device has no end to read a
// list up to; whatever it gave would be an accident of timing.
bool OpenRegularFile(QFile& file, const QString& path, QString& error) {
#ifdef _WIN32
  file.setFileName(path);
  if (file.open(QIODevice::ReadOnly)) return true;
  error = Unreadable(path, file.errorString());
  return false;
#else
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = Unreadable(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = TForm1::tr(
                "Файл команд не загружен: %1 не обычный файл (канал, устройство или папка), "
                "его нельзя прочитать целиком. Остаётся панель макросов.")
                .arg(path);
    return false;
  }
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  error = Unreadable(path, file.errorString());
  return false;
#endif
}

struct FileRead {
  compose::CommandFile file;
  QString error;  // the message when the file could not be read
};

// Reads the file in pieces until its lines are all read or the 500th is:
// whatever the length of its lines, no more than one piece and one line are
// held at a time.
FileRead ReadCommandFileLines(const QString& path) {
  FileRead result;
  QFile file;
  if (!OpenRegularFile(file, path, result.error)) return result;
  compose::CommandFileReader reader;
  std::array<std::uint8_t, 16 * 1024> piece{};
  for (;;) {
    const qint64 n = file.read(reinterpret_cast<char*>(piece.data()), piece.size());
    if (n < 0) {
      result.error = Unreadable(path, file.errorString());
      return result;
    }
    if (n == 0) break;
    if (!reader.Feed(std::span(piece).first(static_cast<std::size_t>(n)))) break;
  }
  result.file = std::move(reader).Finish();
  return result;
}

// The macro area shows the command-file list under the file's name.
void ShowCommandFileView(TForm1& form, const QString& path) {
  form.State.FileCmdMode = true;
  ShowReadFileCaption(form);
  form.State.FileCmdIndex = 0;

  for (QWidget* control :
       {static_cast<QWidget*>(form.CBLists), static_cast<QWidget*>(form.ListInc),
        static_cast<QWidget*>(form.ListDec), static_cast<QWidget*>(form.EditAllCmd),
        static_cast<QWidget*>(form.RBName), static_cast<QWidget*>(form.RbData)}) {
    control->hide();
  }

  form.STListName->setToolTip(QString());
  form.STListName->resize(form.STListName->x() + form.ButtonReadFile->x() - 20,
                          form.STListName->height());
  form.STListName->setText(path);
  form.STListName->show();

  const compose::SendMode mode = form.CurrentSendMode();
  form.CiklSend->show();
  form.CiklSend->setEnabled(mode == compose::SendMode::AfterAnswer ||
                            mode == compose::SendMode::Periodic);
  form.OldCmdList->show();
  form.OldCmdList->setEnabled(true);
  form.OldCmdList->raise();
  form.SendStart->show();

  // The layout pass keeps the file view's name width from now on.
  form.FormCanResize(form.width(), form.height());
}

// The macro area shows the macro panel again.
void ShowMacroView(TForm1& form) {
  form.State.FileCmdMode = false;
  ShowReadFileCaption(form);

  form.STListName->setText(FromCp1251(form.State.CmdLists.Name(form.State.CurList)));
  form.STListName->setToolTip(form.STListName->property("hint").toString());
  form.STListName->hide();

  form.OldCmdList->clear();
  form.OldCmdList->hide();
  form.CiklSend->hide();
  form.SendStart->hide();

  for (QWidget* control :
       {static_cast<QWidget*>(form.ListInc), static_cast<QWidget*>(form.ListDec),
        static_cast<QWidget*>(form.EditAllCmd), static_cast<QWidget*>(form.CBLists),
        static_cast<QWidget*>(form.RBName), static_cast<QWidget*>(form.RbData)}) {
    control->show();
  }

  // The list name gets its macro-view width back, should it be shown again.
  form.FormCanResize(form.width(), form.height());
}

}  // namespace

void ShowReadFileCaption(TForm1& form) {
  form.ButtonReadFile->setText(form.State.FileCmdMode ? TForm1::tr("Макросы")
                                                      : TForm1::tr("Файл команд"));
}

bool TForm1::LoadCommandFile(const QString& path) {
  const FileRead read = ReadCommandFileLines(path);
  if (!read.error.isEmpty()) {
    Env.dialogs.ShowMessage(this, read.error);
    return false;
  }
  const compose::CommandFile& file = read.file;

  ShowCommandFileView(*this, path);
  OldCmdList->clear();
  for (const std::string& line : file.lines) {
    auto* item = new QListWidgetItem(FromCp1251(line), OldCmdList);
    item->setData(kLineBytesRole, QByteArray(line.data(), static_cast<qsizetype>(line.size())));
  }
  if (file.ReachedLimit()) Env.dialogs.ShowMessage(this, tr("Большой файл"));
  return true;
}

void TForm1::ButtonReadFileClick() {
  if (!State.FileCmdMode) {
    const QString path = Env.dialogs.GetOpenFileName(this);
    if (path.isEmpty()) return;
    LoadCommandFile(path);
  } else {
    ShowMacroView(*this);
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
