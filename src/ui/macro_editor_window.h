#pragma once
// The macro editor window: the name, the command text and the twelve
// description lines of one macro. This class builds the controls at their
// design places; the macro code binds their handlers.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QShowEvent;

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

  QLineEdit* CmdName() const { return cmd_name_; }
  QLineEdit* CmdData() const { return cmd_data_; }
  // Description line i, 1..12 (`Edit1`..`Edit12`); its tag is i.
  QLineEdit* Edit(int i) const { return edits_.at(static_cast<std::size_t>(i - 1)); }
  const InitialWidths& InitWidths() const { return init_widths_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* cmd_name_;
  QLineEdit* cmd_data_;
  std::array<QLineEdit*, kDescriptionLineCount> edits_{};
  InitialWidths init_widths_{};
};
