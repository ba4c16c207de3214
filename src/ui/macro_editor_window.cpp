#include "ui/macro_editor_window.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVariant>

#include "ui/screen_centre.h"

namespace {

constexpr int kFieldWidth = 361;

QLabel* AddLabel(QWidget& parent, const char* name, const char* text, int top) {
  auto* label = new QLabel(QString::fromUtf8(text), &parent);
  label->setObjectName(name);
  label->move(0, top);
  label->adjustSize();
  return label;
}

QLineEdit* AddField(QWidget& parent, const QString& name, QRect place, int max_length) {
  auto* field = new QLineEdit(&parent);
  field->setObjectName(name);
  field->setGeometry(place);
  field->setMaxLength(max_length);
  field->setFrame(false);
  return field;
}

}  // namespace

TFormEditHelpCmd::TFormEditHelpCmd(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
      cmd_name_(nullptr),
      cmd_data_(nullptr) {
  setObjectName("FormEditHelpCmd");
  setWindowTitle(QString::fromUtf8("Редактор макроса"));
  resize(384, 397);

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
    line->setProperty("tag", i);
    edits_[static_cast<std::size_t>(i - 1)] = line;
  }
  cmd_name_ = AddField(*this, "CmdName", QRect(0, 20, kFieldWidth, 19), 50);
  cmd_name_->setFont(bold);
  cmd_data_ = AddField(*this, "CmdData", QRect(0, 64, kFieldWidth, 19), 250);

  AddLabel(*this, "Label1", "Имя команды", 4);
  AddLabel(*this, "Label2", "Командная строка", 48);
  AddLabel(*this, "Label3", "Описание команды", 96);

  init_widths_ = {.form = width(),
                  .cmd_name = cmd_name_->width(),
                  .cmd_data = cmd_data_->width(),
                  .edit1 = edits_.front()->width()};
}

void TFormEditHelpCmd::showEvent(QShowEvent* event) {
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
