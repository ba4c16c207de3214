// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/macro_editor_window.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVariant>
#include <algorithm>

#include "core/qt_text_codec.h"
#include "ui/design.h"
#include "ui/main_window.h"
#include "ui/screen_centre.h"
#include "ui/static_text.h"
#include "ui/tag.h"
#include "ui/typing_limit.h"

namespace {

// Edits one macro in place: once a main window is attached, a change to the name, command or
// description goes straight to it, with no separate save step. The constructor lays out the
// fields, AttachMainWindow connects them, and a show requested by the program loads the slot that
// the main window's State points at. Without an attached window the loading and writing methods
// return at once. An event filter moves the focus between fields on Enter and Backspace, in an
// order of its own.
constexpr int kFieldWidth = 361;

QLabel* AddLabel(QWidget& parent, const char* name, int top) {
  auto* label = new QLabel(&parent);
  label->setObjectName(name);
  label->move(0, top);
  return label;
}

QLineEdit* AddField(QWidget& parent, const QString& name, QRect place, int max_length) {
  auto* field = new QLineEdit(&parent);
  field->setObjectName(name);
  field->setGeometry(place);
  SetTypingLimit(field, max_length);
  return field;
}

// Flat edit lines: a thin one-pixel border in the text colour (the design's
// window frame colour) and no 3D bevel. The description lines overlap by
// their lower two pixels, so each line's top border is the lower border of
// the line above, as in the rows of a table.
constexpr const char* kFlatFieldStyle =
    "QLineEdit { border: 1px solid palette(window-text); border-radius: 0px;"
    " padding: 0px 1px; }";

}  // namespace

TFormEditHelpCmd::TFormEditHelpCmd(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
      cmd_name_(nullptr),
      cmd_data_(nullptr) {
  setObjectName("FormEditHelpCmd");
  resize(design::ClientSize(384, 397));
  setFont(design::Font(font()));
  setStyleSheet(kFlatFieldStyle);

  QFont bold = font();
  bold.setBold(true);
  QFont description_font = bold;
  description_font.setPixelSize(13);

  // Created in tab order (description lines, name, command): the focus chain
  // follows creation, and Qt 6.4's setTabOrder cannot move a widget behind
  // the last one of a window.
  for (int i = 1; i <= kDescriptionLineCount; ++i) {
    QLineEdit* line = AddField(*this, QString("Edit%1").arg(i),
                               QRect(0, 112 + 20 * (i - 1), kFieldWidth, 22), 50);
    line->setFont(description_font);
    // The tag is the line's number from 1, which EditChange receives, while edits_ counts from 0.
    SetTag(line, i);
    edits_[static_cast<std::size_t>(i - 1)] = line;
  }
  cmd_name_ = AddField(*this, "CmdName", QRect(0, 20, kFieldWidth, 19), 50);
  cmd_name_->setFont(bold);
  cmd_data_ = AddField(*this, "CmdData", QRect(0, 64, kFieldWidth, 19), 250);

  labels_ = {AddLabel(*this, "Label1", 4), AddLabel(*this, "Label2", 48),
             AddLabel(*this, "Label3", 96)};
  ShowTexts();

  // Enter and Backspace walk from name to command to description, as the fields stand from top to
  // bottom. This differs from the tab order, which starts at the description lines.
  walk_[0] = cmd_name_;
  walk_[1] = cmd_data_;
  std::copy(edits_.begin(), edits_.end(), walk_.begin() + 2);
  for (QLineEdit* field : walk_) field->installEventFilter(this);

  // These starting widths are the fixed base for FormCanResize, so they are taken after every
  // field has its geometry.
  init_widths_ = {.form = width(),
                  .cmd_name = cmd_name_->width(),
                  .cmd_data = cmd_data_->width(),
                  .edit1 = edits_.front()->width()};
}

void TFormEditHelpCmd::ShowTexts() {
  setWindowTitle(tr("Редактор макроса"));
  const QString texts[] = {tr("Имя команды"), tr("Командная строка"), tr("Описание команды")};
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i]->setText(texts[i]);
    // No layout manages the labels, so each must be fitted again whenever a translation changes
    // its text.
    labels_[i]->adjustSize();
  }
}

void TFormEditHelpCmd::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QDialog::changeEvent(event);
}

void TFormEditHelpCmd::AttachMainWindow(TForm1& form) {
  // A second call is ignored: connecting again would run every change handler twice. The form is
  // kept as a pointer and must outlive its use here.
  if (form_ != nullptr) return;
  form_ = &form;
  connect(cmd_name_, &QLineEdit::textChanged, this, &TFormEditHelpCmd::CmdNameChange);
  connect(cmd_data_, &QLineEdit::textChanged, this, &TFormEditHelpCmd::CmdDataChange);
  for (QLineEdit* line : edits_) {
    connect(line, &QLineEdit::textChanged, this,
            [this, line] { EditChange(Tag(line)); });
  }
}

// A spontaneous show comes from the window system, for example when a minimised window is
// restored. It does not reload the fields, so the focus stays where it was.
void TFormEditHelpCmd::showEvent(QShowEvent* event) {
  CentreOnScreen(*this);
  QDialog::showEvent(event);
  // The editor is modal, so it becomes the active window exactly when it is
  // shown; the user cannot switch to another window of the program meanwhile.
  if (!event->spontaneous()) FormActivate();
}

// CurList and CurCmd must already name the macro to edit when the window is shown. The description
// is read from the main window's STH widgets, which are indexed from 1 like the lines here.
void TFormEditHelpCmd::FormActivate() {
  if (form_ == nullptr) return;
  const int list = form_->State.CurList;
  const int slot = form_->State.CurCmd;
  SetWholeText(cmd_name_, FromCp1251(form_->GetCmdName(list, slot)));
  SetWholeText(cmd_data_, FromCp1251(form_->GetCmd(list, slot)));
  for (int i = 1; i <= kDescriptionLineCount; ++i) SetWholeText(Edit(i), form_->STH[i]->text());
  cmd_name_->setFocus();
}

void TFormEditHelpCmd::CmdNameChange() {
  if (form_ == nullptr) return;
  // The slot is looked up at each change, not remembered from loading, so State must stay on the
  // same macro while the editor is open.
  form_->SetCmdName(form_->State.CurList, form_->State.CurCmd, ToCp1251(cmd_name_->text()));
}

void TFormEditHelpCmd::CmdDataChange() {
  if (form_ == nullptr) return;
  form_->SetCmd(form_->State.CurList, form_->State.CurCmd, ToCp1251(cmd_data_->text()));
}

void TFormEditHelpCmd::EditChange(int line) {
  if (form_ == nullptr || line < 1 || line > kDescriptionLineCount) return;
  // Reset before the text is set, so whatever reacts to the new text already finds ShownHelpPage
  // empty.
  form_->ShownHelpPage.reset();
  form_->STH[line]->setText(Edit(line)->text());
}

void TFormEditHelpCmd::FormCanResize(int newWidth) {
  // Working from the starting widths keeps repeated resizes from adding up: a form 40 pixels wider
  // than at first gives fields of 361 + 40 = 401, whatever sizes came between. Heights stay as
  // they are.
  const int change = newWidth - init_widths_.form;
  cmd_name_->resize(init_widths_.cmd_name + change, cmd_name_->height());
  cmd_data_->resize(init_widths_.cmd_data + change, cmd_data_->height());
  for (QLineEdit* line : edits_) line->resize(init_widths_.edit1 + change, line->height());
}

void TFormEditHelpCmd::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormCanResize(event->size().width());
}

bool TFormEditHelpCmd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto found = std::find(walk_.begin(), walk_.end(), watched);
  if (found == walk_.end()) return QDialog::eventFilter(watched, event);
  const auto place = static_cast<std::size_t>(found - walk_.begin());
  const auto* key = static_cast<QKeyEvent*>(event);

  // Ctrl+Enter is a line feed, not Enter.
  const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                     !key->modifiers().testFlag(Qt::ControlModifier);
  if (enter) {
    if (place + 1 < walk_.size()) {
      walk_[place + 1]->setFocus();
    } else {
      close();
    }
    // Enter is consumed here, so neither the field nor the dialog's own Enter handling sees it.
    return true;
  }
  // Backspace in an empty field steps back, except in the first one. The key still goes to the
  // empty field it was pressed in, so the field gaining the focus loses no character.
  if (key->key() == Qt::Key_Backspace && place > 0 && (*found)->text().isEmpty()) {
    walk_[place - 1]->setFocus();
  }
  return false;
}
