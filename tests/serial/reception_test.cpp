// SPDX-License-Identifier: GPL-3.0-or-later
// Reception through the window: a packet the link closes becomes a log line,
// counted and timed, and hands the answer to the after-answer step.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "compose/packet_builder.h"
#include "serial/link.h"
#include "support/connected_form.h"
#include "ui/colors.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

class ReceptionTest : public ConnectedFormFixture {
 protected:
  // The device sends `text`; one poll fetches it.
  void Receive(std::string_view text) {
    device.Write(text);
    ASSERT_TRUE(WaitForInput(text.size()));
    form->SerialLink->RxTimerTimer();
  }
  // Polls with the clock moved on by `ms` first.
  void PollAfter(int ms) {
    clock.Advance(ms);
    form->SerialLink->RxTimerTimer();
  }
  QString Log() const { return form->MainWindow->toPlainText(); }
};

}  // namespace

TEST_F(ReceptionTest, AnswerBecomesOneLogLineOnceTheLineIsQuiet) {
  TForm1& f = StartConnected();
  Receive("OK\r\n");
  EXPECT_TRUE(Log().isEmpty());  // still gathering
  PollAfter(1);                  // quiet time 0: the first tick without bytes closes
  EXPECT_EQ(Log(), "OK");
  EXPECT_EQ(f.LRead->text(), "Read: 1");
  EXPECT_EQ(f.StaticText3->text(), "TX: 0 RX: 4");
}

TEST_F(ReceptionTest, HexLinesTimePrefixAndGaps) {
  TForm1& f = StartConnected();
  f.RBHEX->click();
  f.VisTime->setChecked(true);
  clock.SetLocal(QDateTime(QDate(2025, 12, 15), QTime(12, 0)));
  Receive("OK\r\n");
  PollAfter(1);
  EXPECT_EQ(Log(), " [ 12:00:00:001 < ] 4F 4B 0D 0A");
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  NA");
  clock.Advance(250);
  Receive("!");
  PollAfter(1);
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  251");
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: 251");
}

TEST_F(ReceptionTest, FilteredPacketStillCountsItsBytes) {
  TForm1& f = StartConnected();
  f.FiltrLog->setText("ERROR");
  Receive("OK\r\n");
  PollAfter(1);
  EXPECT_TRUE(Log().isEmpty());
  EXPECT_EQ(f.LRead->text(), "Read: 0");
  EXPECT_EQ(f.StaticText3->text(), "TX: 0 RX: 4");
}

// Every packet that gives a log line, shown or hidden by the filter, hands
// over to the after-answer step once no further byte is waiting; in "После
// ответа" the step sends the command line again, in the tick that closed
// the packet.
TEST_F(ReceptionTest, ClosedPacketHandsOverToTheAfterAnswerStep) {
  struct Case {
    const char* what;
    const char* filter;
    std::string answer;
    std::int32_t timeRx;
    bool sends;
  };
  const Case cases[] = {
      {"a shown answer", "", "OK\r\n", 0, true},
      {"an answer the filter hides", "ERROR", "OK\r\n", 0, true},
      {"line feeds only, which give no line", "", "\n\n", 0, false},
      {"closed by size with nothing more waiting", "", std::string(1600, 'U'), 10000, true},
      {"closed by size while the device goes on", "", std::string(2100, 'U'), 10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.reset();
    TForm1& f = StartConnected();
    f.RBAfterAns->click();
    f.MainStrCmd->setText("AT");
    f.FiltrLog->setText(c.filter);
    f.SerialLink->SetTimeRx(c.timeRx);
    Receive(c.answer);
    PollAfter(1);
    const auto sent = static_cast<std::int64_t>(f.Sender->BuildCommandPacket("AT").bytes.size());
    EXPECT_EQ(f.Log->Statistics().TxBytes, c.sends ? sent : 0);
  }
}

TEST_F(ReceptionTest, QuietTimeArrowsStepByRangeAndColourTheDisplay) {
  TForm1& f = StartForm();
  f.SerialLink->SetTimeRx(100000);
  f.TimeOutRxClick(UpDownButton::Down);
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 50000");
  EXPECT_EQ(BackColor(f.TimeOutAns), color::kYellow);
  f.SerialLink->SetTimeRx(10);
  f.TimeOutRxClick(UpDownButton::Up);
  EXPECT_EQ(f.SerialLink->TimeRx(), 15);
  f.SerialLink->SetTimeRx(1);
  f.TimeOutRxClick(UpDownButton::Down);
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 0");
  EXPECT_EQ(BackColor(f.TimeOutAns), color::kButtonFace);
  f.TimeOutRxClick(UpDownButton::Down);
  EXPECT_EQ(f.SerialLink->TimeRx(), 0);
}

// The device's last words come within the quiet time of Disconnect or of the
// window's close: the packet being gathered is closed first, as the quiet
// time would have closed it, into the log and its file.
TEST_F(ReceptionTest, ThePacketBeingGatheredIsLoggedByDisconnectAndClose) {
  for (const bool closeWindow : {false, true}) {
    SCOPED_TRACE(closeWindow ? "close" : "Disconnect");
    TForm1& f = StartConnected();
    f.SerialLink->SetTimeRx(200);
    f.StartLog->click();
    const QString fileName = QString::fromStdString(f.Log->FileName());
    ASSERT_FALSE(fileName.isEmpty());
    Receive("PANIC hard fault\r\n");
    PollAfter(20);
    ASSERT_TRUE(Log().isEmpty());  // still gathering
    if (closeWindow) {
      EXPECT_TRUE(f.close());
    } else {
      f.BTConnect->click();
      EXPECT_EQ(Log(), "PANIC hard fault");
      f.close();
    }
    EXPECT_FALSE(f.SerialLink->IsOpen());
    QFile file(FilePath(fileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line keeps the device's CR; the file ends each line with CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("PANIC hard fault\r\r\n"));
    file.remove();
    form.reset();
    device.PlugBack();
  }
}
