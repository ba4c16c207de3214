// SPDX-License-Identifier: GPL-3.0-or-later
// Sending a command: the bytes the device gets, the log line, the counters,
// the history, the port-error window and the busy flag.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "core/qt_text_codec.h"
#include "serial/link.h"
#include "support/connected_form.h"
#include "ui/static_text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

class TransmissionTest : public ConnectedFormFixture {};

}  // namespace

// The tail reaches the device and the byte counter but not the log: "AT" plus a carriage return
// makes TX 3, while the log line reads plain AT. The send counter rises by one for the whole
// command.
TEST_F(TransmissionTest, EnterSendsTheCommandWithItsTailAndEmptiesTheLine) {
  TForm1& f = StartConnected();
  QTest::keyClicks(f.MainStrCmd, "AT");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  EXPECT_TRUE(f.MainStrCmd->text().isEmpty());
  EXPECT_EQ(f.MainWindow->toPlainText(), "AT");
  EXPECT_EQ(f.LSend->text(), "Send: 1");
  EXPECT_EQ(f.StaticText3->text(), "TX: 3 RX: 0");
  EXPECT_EQ(f.Sender->OldCmd().Entry(1), "AT");
}

TEST_F(TransmissionTest, CtrlEnterAndTheSendButtonKeepTheLineEscEmptiesIt) {
  TForm1& f = StartConnected();
  f.MainStrCmd->setText("ATI");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(device.ReadExactly(4), ToBytes("ATI\r"));
  EXPECT_EQ(f.MainStrCmd->text(), "ATI");
  f.ButtonSend->click();
  EXPECT_EQ(device.ReadExactly(4), ToBytes("ATI\r"));
  EXPECT_EQ(f.MainStrCmd->text(), "ATI");
  QTest::keyClick(f.MainStrCmd, Qt::Key_Escape);
  EXPECT_TRUE(f.MainStrCmd->text().isEmpty());
  // The two reads above took the 4 bytes of each send, so an empty port here shows that Esc
  // cleared the line without sending anything.
  EXPECT_TRUE(device.ReadAvailable().empty());
}

TEST_F(TransmissionTest, HexModeSendsTheColumnsAndLogsTheTextAsTyped) {
  TForm1& f = StartConnected();
  f.RBHEX->click();
  f.AddStrCmd->setText(" [SUM_8(0..n)]");
  f.Sender->SendPortData("61 62 63");
  // The macro in the tail field adds the typed bytes and keeps the low 8 bits: 0x61 + 0x62 + 0x63
  // = 0x126, sent as 0x26. The log shows that byte too, in the same hex columns.
  EXPECT_EQ(device.ReadExactly(4), (Bytes{0x61, 0x62, 0x63, 0x26}));
  EXPECT_EQ(f.MainWindow->toPlainText(), "61 62 63 26");
}

TEST_F(TransmissionTest, TimePrefixAndFilterApplyToSentLines) {
  TForm1& f = StartConnected();
  clock.SetLocal(QDateTime(QDate(2025, 12, 15), QTime(9, 5, 3, 7)));
  f.VisTime->setChecked(true);
  f.FiltrLog->setText("ATZ");
  f.Sender->SendPortData("AT");
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));  // sent though not shown
  EXPECT_TRUE(f.MainWindow->toPlainText().isEmpty());
  EXPECT_EQ(f.LSend->text(), "Send: 0");
  // ATZ contains the filter text, AT does not. The send counter follows the lines shown and stands
  // at 1, while TX counts the bytes of both commands: 3 + 4 = 7.
  f.Sender->SendPortData("ATZ");
  EXPECT_EQ(f.MainWindow->toPlainText(), " [ 09:05:03:007 > ] ATZ");
  EXPECT_EQ(f.LSend->text(), "Send: 1");
  EXPECT_EQ(f.StaticText3->text(), "TX: 7 RX: 0");
}

TEST_F(TransmissionTest, HistoryTakesCommandsShorterThan255Characters) {
  TForm1& f = StartConnected();
  f.Sender->SendPortData(std::string(254, 'a'));
  f.Sender->SendPortData(std::string(255, 'b'));
  EXPECT_EQ(f.Sender->OldCmd().Entry(1), std::string(254, 'a'));
  EXPECT_EQ(f.Sender->OldCmd().Entry(2), "");
  // 254 + 255 characters and one carriage return per command make 511 bytes. The length limit
  // keeps the longer text out of the history but does not shorten what is sent.
  EXPECT_EQ(device.ReadExactly(254 + 255 + 2).size(), 511u);  // both sent whole
}

TEST_F(TransmissionTest, ClosedPortShowsThePortErrorWindowAndRecordsNothing) {
  TForm1& f = StartForm();
  QDialog portError;
  portError.setObjectName("OpenPortError");
  f.AttachDialogs({.OpenPortError = &portError});
  // A second send while the window is open does nothing at all.
  dialogs.onModal = [&f](QDialog&) {
    f.Sender->SendPortData("AT");
    return 0;
  };
  f.MainStrCmd->setText("AT");
  // The hook set above runs inside this key press, while the port-error window counts as open, and
  // calls SendPortData again. A single entry in modalWindows shows that the nested call opened no
  // second window.
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  EXPECT_EQ(dialogs.modalWindows, QStringList{"OpenPortError"});
  EXPECT_EQ(f.MainStrCmd->text(), "AT");
  EXPECT_EQ(f.Sender->OldCmd().Entries().size(), 0u);
  // The guard is down again: the next send is heard.
  dialogs.onModal = {};
  f.Sender->SendPortData("AT");
  EXPECT_EQ(dialogs.modalWindows, (QStringList{"OpenPortError", "OpenPortError"}));
  EXPECT_EQ(f.LSend->text(), "Send: 0");
}

// Not even the carriage return that ends a normal command goes out, and neither the history nor
// the send counter changes.
TEST_F(TransmissionTest, EmptyCommandOnAnOpenPortSendsNothing) {
  TForm1& f = StartConnected();
  QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
  EXPECT_TRUE(device.ReadAvailable().empty());
  EXPECT_EQ(f.Sender->OldCmd().Entries().size(), 0u);
  EXPECT_EQ(f.LSend->text(), "Send: 0");
}

