// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's history drop-down: opened by releasing Down or by the
// arrow, filled newest first, choosing puts the text into the line.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "support/active_window.h"
#include "support/form_fixture.h"
#include "ui/static_text.h"

namespace {

class CommandLineTest : public FormFixture {
 protected:
  TForm1& StartWithHistory(std::initializer_list<const char*> oldestFirst) {
    TForm1& f = StartForm();
    for (const char* command : oldestFirst) f.Sender->OldCmd().RecordCommand(command);
    EXPECT_TRUE(ShowActive(f));
    f.MainStrCmd->setFocus();
    return f;
  }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < form->FastOldCmd->count(); ++i) items << form->FastOldCmd->item(i)->text();
    return items;
  }
};

}  // namespace

TEST_F(CommandLineTest, DownReleaseOpensTheHistoryNewestFirst) {
  TForm1& f = StartWithHistory({"ATZ", "ATI", "AT"});
  QTest::keyRelease(f.MainStrCmd, Qt::Key_Down);
  EXPECT_TRUE(f.FastOldCmd->isVisible());
  EXPECT_TRUE(f.FastOldCmd->hasFocus());
  EXPECT_EQ(Items(), (QStringList{"AT", "ATI", "ATZ"}));
}

TEST_F(CommandLineTest, EnterOrDoubleClickPutsTheChosenCommandIntoTheLine) {
  TForm1& f = StartWithHistory({"ATZ", "ATI"});
  f.MainStrCmd->setText("typed");
  f.Str1Click();
  f.FastOldCmd->setCurrentRow(1);
  QTest::keyClick(f.FastOldCmd, Qt::Key_Return);
  EXPECT_EQ(f.MainStrCmd->text(), "ATZ");
  EXPECT_FALSE(f.FastOldCmd->isVisible());
  EXPECT_TRUE(f.MainStrCmd->hasFocus());
  EXPECT_EQ(f.Sender->OldCmd().Entry(1), "ATI");  // nothing was sent

  f.Str1Click();
  // A real double click: press and release, then the double click itself.
  const QPoint at = f.FastOldCmd->visualItemRect(f.FastOldCmd->item(0)).center();
  QTest::mouseClick(f.FastOldCmd->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(f.FastOldCmd->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(f.MainStrCmd->text(), "ATI");
  EXPECT_FALSE(f.FastOldCmd->isVisible());
}

TEST_F(CommandLineTest, EscArrowAndFocusLossCloseTheList) {
  TForm1& f = StartWithHistory({});
  f.Str1Click();
  EXPECT_EQ(f.FastOldCmd->count(), 0);
  QTest::keyClick(f.FastOldCmd, Qt::Key_Return);  // an empty history: nothing to take
  EXPECT_TRUE(f.FastOldCmd->isVisible());
  QTest::keyClick(f.FastOldCmd, Qt::Key_Escape);
  EXPECT_FALSE(f.FastOldCmd->isVisible());
  EXPECT_TRUE(f.MainStrCmd->hasFocus());

  f.Str1Click();
  f.Str1Click();
  EXPECT_FALSE(f.FastOldCmd->isVisible());
  f.Str1Click();
  f.AddStrCmd->setFocus();
  EXPECT_FALSE(f.FastOldCmd->isVisible());
}
