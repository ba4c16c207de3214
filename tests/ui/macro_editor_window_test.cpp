// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "ui/macro_editor_window.h"
#include "ui/window_checks.h"

// Pins the macro editor's layout to exact pixels: window size, label positions, field geometry,
// tab order, fonts and painted borders. Each test builds its own window, so none depends on
// another. Most checks read widget properties and need no visible window; the border test shows it
// and compares colours in a grabbed image. The description lines start at 112 and follow every 20
// pixels, a formula that the geometry and border tests both use and that must change in both.
TEST(MacroEditorWindow, IsASizeableWindowWithOnlyACloseBox) {
  TFormEditHelpCmd editor;
  EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Редактор макроса"));
  ExpectOnlyCloseBox(editor);
  // 384 x 397 framed, like the main window's 959 x 788 (client 943 x 750).
  EXPECT_EQ(editor.size(), QSize(384 - 16, 397 - 38));
  EXPECT_NE(editor.minimumSize(), editor.maximumSize());
  EXPECT_EQ(editor.InitWidths().form, 368);
  EXPECT_EQ(editor.InitWidths().cmd_name, 361);
  EXPECT_EQ(editor.InitWidths().cmd_data, 361);
  EXPECT_EQ(editor.InitWidths().edit1, 361);
}

TEST(MacroEditorWindow, LabelsStandAtTheirPlaces) {
  TFormEditHelpCmd editor;
  const struct {
    const char* name;
    const char* text;
    int top;
  } labels[] = {{"Label1", "Имя команды", 4},
                {"Label2", "Командная строка", 48},
                {"Label3", "Описание команды", 96}};
  // The labels must keep these object names, as the lookup goes by name and a renamed one comes
  // back null.
  for (const auto& expected : labels) {
    SCOPED_TRACE(expected.name);
    const auto* label = editor.findChild<QLabel*>(expected.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(expected.text));
    EXPECT_EQ(label->pos(), QPoint(0, expected.top));
  }
}

TEST(MacroEditorWindow, FieldsHaveTheirPlacesLimitsAndFonts) {
  TFormEditHelpCmd editor;
  struct Field {
    QString name;
    QRect place;
    int max_length;
    bool bold;
    int pixel_size;
    QLineEdit* accessor;
  };
  std::vector<Field> fields = {
      {"CmdName", {0, 20, 361, 19}, 50, true, 11, editor.CmdName()},
      {"CmdData", {0, 64, 361, 19}, 250, false, 11, editor.CmdData()},
  };
  for (int i = 1; i <= 12; ++i) {
    // The top is 112 + 20 * (i - 1): Edit1 starts at 112, Edit12 at 332. At 22 high, each line
    // reaches two pixels into the next.
    fields.push_back({QString("Edit%1").arg(i), {0, 112 + 20 * (i - 1), 361, 22}, 50, true, 13,
                      editor.Edit(i)});
  }
  for (const Field& expected : fields) {
    SCOPED_TRACE(expected.name.toStdString());
    auto* field = editor.findChild<QLineEdit*>(expected.name);
    ASSERT_NE(field, nullptr);
    // Comparing pointers shows that the accessor returns the very widget found by name, not just
    // one that looks the same.
    EXPECT_EQ(field, expected.accessor);
    EXPECT_EQ(field->geometry(), expected.place);
    EXPECT_EQ(field->maxLength(), expected.max_length);
    EXPECT_EQ(field->font().bold(), expected.bold);
    EXPECT_EQ(field->font().pixelSize(), expected.pixel_size);
  }
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(editor.Edit(i)->property("tag").toInt(), i);
}

TEST(MacroEditorWindow, TabRunsThroughDescriptionThenNameThenCommand) {
  TFormEditHelpCmd editor;
  QStringList expected;
  for (int i = 2; i <= 12; ++i) expected << QString("Edit%1").arg(i);
  expected << "CmdName" << "CmdData";

  QStringList walked;
  QWidget* at = editor.Edit(1);
  for (qsizetype step = 0; step < expected.size(); ++step) {
    // The focus chain links widgets whether or not Tab stops at them, so a label between two
    // fields would also show up in the walk.
    at = at->nextInFocusChain();
    walked << at->objectName();
  }
  EXPECT_EQ(walked.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST(MacroEditorWindow, TextsUseTheMainWindowsDesignFont) {
  TFormEditHelpCmd editor;
  for (const QWidget* control : editor.findChildren<QWidget*>()) {
    if (control->objectName().startsWith("Edit")) continue;  // bold, 13 pixels
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->font().pixelSize(), 11);
    // value(0) gives an empty string when the font has no family list, so the check fails there
    // instead of reading out of range.
    EXPECT_EQ(control->font().families().value(0), "Tahoma");
  }
}

// Every edit line shows a thin one-pixel border; the description lines, 22
// high at a 20-pixel step, share theirs like the rows of a table.
TEST(MacroEditorWindow, EditLinesAreFlatWithAThinBorder) {
  TFormEditHelpCmd editor;
  editor.show();
  const QImage shot = editor.grab().toImage();
  const QColor border = editor.CmdName()->palette().color(QPalette::WindowText);
  const QColor inside = editor.CmdName()->palette().color(QPalette::Base);
  // Were the two colours equal, the pixel checks below could not tell a border from the inside of
  // a field.
  ASSERT_NE(border, inside);
  const auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
  const int x = 300;  // right of any text
  struct Line {
    int top;
    int height;
  };
  std::vector<Line> lines = {{20, 19}, {64, 19}};
  for (int i = 1; i <= 12; ++i) lines.push_back({112 + 20 * (i - 1), i == 12 ? 22 : 20});
  for (const Line& line : lines) {
    SCOPED_TRACE(line.top);
    EXPECT_EQ(at(x, line.top), border);
    for (int y = line.top + 1; y < line.top + line.height - 1; ++y) EXPECT_EQ(at(x, y), inside) << y;
    EXPECT_EQ(at(0, line.top + line.height / 2), border);
    // A field 361 wide fills columns 0 to 360, so 360 is its right border and 361 is already the
    // window's background.
    EXPECT_EQ(at(360, line.top + line.height / 2), border);
    EXPECT_EQ(at(361, line.top + line.height / 2), editor.palette().color(QPalette::Window));
  }
  EXPECT_EQ(at(x, 112 + 20 * 11 + 21), border);  // the last line's lower border
}
