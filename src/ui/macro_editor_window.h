// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro editor window: the name, the command text and the twelve
// description lines of one macro of the main window's current list. The name
// and the command go into the store at every keystroke; the description lines
// go to the main window's help panel lines, from which the main window stores
// them when the editor closes.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QResizeEvent;
class QShowEvent;
class TForm1;

class TFormEditHelpCmd : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDescriptionLineCount = 12;

  // Widths at creation; a resize moves every field's right edge by as much
  // as the window's width differs from the first one.
  struct InitialWidths {
    int form;
    int cmd_name;
    int cmd_data;
    int edit1;
  };

  explicit TFormEditHelpCmd(QWidget* parent = nullptr);

  // The title and the labels in the window's language.
  void ShowTexts();

  QLineEdit* CmdName() const { return cmd_name_; }
  QLineEdit* CmdData() const { return cmd_data_; }
  // Description line i, 1..12 (`Edit1`..`Edit12`); its tag is i.
  QLineEdit* Edit(int i) const { return edits_.at(static_cast<std::size_t>(i - 1)); }
  const InitialWidths& InitWidths() const { return init_widths_; }

  // The main window whose store and help panel the editor works on; the
  // editor does nothing with its fields until it has one.
  void AttachMainWindow(TForm1& form);

  // Fills the fields from the macro being edited and focuses the name; runs
  // whenever the window is shown (opening it makes it the active window).
  void FormActivate();
  void CmdNameChange();
  void CmdDataChange();
  // Description line `line` (1..12) changed: its help panel line follows.
  void EditChange(int line);
  // Fields widen or narrow by as much as the window's width differs from
  // its width at creation.
  void FormCanResize(int newWidth);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Enter walks down the fields (and closes the editor in the last line);
  // Backspace in an empty field walks up.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fields in walking order: name, command, description lines 1..12.
  std::array<QLineEdit*, 2 + kDescriptionLineCount> walk_{};
  TForm1* form_ = nullptr;
  // "Имя команды", "Командная строка", "Описание команды".
  std::array<QLabel*, 3> labels_{};
  QLineEdit* cmd_name_;
  QLineEdit* cmd_data_;
  std::array<QLineEdit*, kDescriptionLineCount> edits_{};
  InitialWidths init_widths_{};
};
