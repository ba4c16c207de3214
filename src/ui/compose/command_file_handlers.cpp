// SPDX-License-Identifier: GPL-3.0-or-later
// The command file's view: the button that switches the macro area between
// the macro panel and the command-file list, the list filled with the lines
// the command sender read, and choosing a line of it.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "ui/compose/command_file_list.h"
#include "ui/event_callback_filter.h"
#include "ui/file_message.h"
#include "ui/main_window.h"
#include "ui/state_captions.h"
#include "ui/static_text.h"

namespace {

// The line's bytes as the file holds them: the shown text is only their
// rendering and need not convert back to the same bytes.
constexpr int kLineBytesRole = Qt::UserRole;

// Why a command file was not loaded; empty when it was.
QString LoadFailure(const compose::CommandFileRead& read, const QString& path) {
  using Failure = compose::CommandFileRead::Failure;
  switch (read.failure) {
    case Failure::None: break;
    case Failure::Unreadable:
      return FileMessage(
          TForm1::tr("Файл команд не загружен: не удалось прочитать %1. Остаётся панель макросов.")
              .arg(path),
          read.reason);
    case Failure::NotRegular:
      return TForm1::tr(
                 "Файл команд не загружен: %1 не обычный файл (канал, устройство или папка), "
                 "его нельзя прочитать целиком. Остаётся панель макросов.")
          .arg(path);
  }
  return {};
}

// The macro area shows the command-file list under the file's name.
void ShowCommandFileView(TForm1& form, const QString& path) {
  ShowReadFileCaption(form);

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

  const compose::SendMode mode = form.Sender->Mode();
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
  form.Sender->UnloadFile();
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

// Reads a command file into the sender and the list; the system's text is
// shown when it cannot be read, and then nothing has changed.
void LoadCommandFile(TForm1& form, const QString& path) {
  const compose::CommandFileRead read = form.Sender->LoadFile(path);
  if (const QString failure = LoadFailure(read, path); !failure.isEmpty()) {
    form.Platform.dialogs.ShowMessage(&form, failure);
    return;
  }
  ShowCommandFileView(form, path);
  form.OldCmdList->clear();
  for (const std::string& line : form.Sender->FileLines()) {
    auto* item = new QListWidgetItem(FromCp1251(line), form.OldCmdList);
    item->setData(kLineBytesRole, QByteArray(line.data(), static_cast<qsizetype>(line.size())));
  }
  if (read.file.ReachedLimit())
    form.Platform.dialogs.ShowMessage(&form, TForm1::tr("Большой файл"));
}

}  // namespace

void ShowReadFileCaption(TForm1& form) {
  form.ButtonReadFile->setText(form.Sender->FileLoaded() ? TForm1::tr("Макросы")
                                                         : TForm1::tr("Файл команд"));
}

void TForm1::ButtonReadFileClick() {
  if (!Sender->FileLoaded()) {
    const QString path = Platform.dialogs.GetOpenFileName(this);
    if (path.isEmpty()) return;
    LoadCommandFile(*this, path);
  } else {
    ShowMacroView(*this);
  }
}

void TForm1::OldCmdListClick() {
  const QListWidgetItem* item = OldCmdList->currentItem();
  if (item == nullptr) return;
  OldCmdList->setEnabled(false);
  if (RBSel->isChecked()) {
    Sender->SendPortData(item->data(kLineBytesRole).toByteArray().toStdString());
  } else {
    MainStrCmd->setText(item->text());
  }
  OldCmdList->setEnabled(true);
  MainStrCmd->setFocus();
}

void WireCommandFileList(TForm1& form) {
  QObject::connect(form.ButtonReadFile, &QPushButton::clicked, &form, &TForm1::ButtonReadFileClick);
  QListWidget* const list = form.OldCmdList;
  QObject::connect(list, &QListWidget::itemClicked, &form, [&form] { form.OldCmdListClick(); });
  // A key that moves the selection chooses the line it moves to. The list
  // handles the key first, so the choice is the line the key led to.
  OnEvents(list, [&form, list](QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const int before = list->currentRow();
    static_cast<QObject*>(list)->event(&event);
    if (list->currentRow() != before) form.OldCmdListClick();
    return true;
  });
}
