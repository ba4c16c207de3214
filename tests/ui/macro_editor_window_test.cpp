#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "ui/macro_editor_window.h"
#include "ui/window_checks.h"

TEST(MacroEditorWindow, IsASizeableWindowWithOnlyACloseBox) {
  TFormEditHelpCmd editor;
  EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Редактор макроса"));
  ExpectOnlyCloseBox(editor);
  EXPECT_EQ(editor.size(), QSize(384, 397));
  EXPECT_NE(editor.minimumSize(), editor.maximumSize());
  EXPECT_EQ(editor.InitWidths().form, 384);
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
    int pixel_size;  // -1: the application's font size
    QLineEdit* accessor;
  };
  std::vector<Field> fields = {
      {"CmdName", {0, 20, 361, 19}, 50, true, -1, editor.CmdName()},
      {"CmdData", {0, 64, 361, 19}, 250, false, -1, editor.CmdData()},
  };
  for (int i = 1; i <= 12; ++i) {
    fields.push_back({QString("Edit%1").arg(i), {0, 112 + 20 * (i - 1), 361, 22}, 50, true, 13,
                      editor.Edit(i)});
  }
  for (const Field& expected : fields) {
    SCOPED_TRACE(expected.name.toStdString());
    auto* field = editor.findChild<QLineEdit*>(expected.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field, expected.accessor);
    EXPECT_EQ(field->geometry(), expected.place);
    EXPECT_EQ(field->maxLength(), expected.max_length);
    EXPECT_FALSE(field->hasFrame());
    EXPECT_EQ(field->font().bold(), expected.bold);
    if (expected.pixel_size > 0) {
      EXPECT_EQ(field->font().pixelSize(), expected.pixel_size);
    }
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
    at = at->nextInFocusChain();
    walked << at->objectName();
  }
  EXPECT_EQ(walked.join(' ').toStdString(), expected.join(' ').toStdString());
}
