// SPDX-License-Identifier: GPL-3.0-or-later
// A macro click on a connected terminal: sent at once in "При выборе",
// taken into the command line in the other modes.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/connected_form.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class MacroSendTest : public ConnectedFormFixture {
 protected:
  TForm1& StartWithMacro() {
    TForm1& f = StartConnected();
    f.SetCmd(1, 2, "ATZ");
    f.ReadListCmd(1);
    f.MainStrCmd->setText("keep me");
    return f;
  }
};

}  // namespace

TEST_F(MacroSendTest, OnChoiceTheMacroGoesOutWithItsTail) {
  TForm1& f = StartWithMacro();
  f.RBSel->click();
  QTest::mouseClick(f.ButtonCmd[2], Qt::LeftButton);
  EXPECT_EQ(device.ReadExactly(4), (Bytes{'A', 'T', 'Z', '\r'}));
  EXPECT_EQ(f.MainStrCmd->text(), "keep me");
  EXPECT_EQ(f.Sender->OldCmd().Entry(1), "ATZ");
}

TEST_F(MacroSendTest, ByHandTheMacroOnlyFillsTheCommandLine) {
  TForm1& f = StartWithMacro();
  QTest::mouseClick(f.ButtonCmd[2], Qt::LeftButton);
  EXPECT_EQ(f.MainStrCmd->text(), "ATZ");
  EXPECT_TRUE(device.ReadExactly(1, std::chrono::milliseconds(100)).empty());
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  EXPECT_EQ(device.ReadExactly(4), (Bytes{'A', 'T', 'Z', '\r'}));
}
