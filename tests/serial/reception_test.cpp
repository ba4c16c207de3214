// Receiving: bytes from the device gathered into packets by the quiet time
// and the size rule, shown as log lines, counted and timed; the poll sleeps
// while nothing can change.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include "compose/packet_builder.h"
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
    form->RxTimerTimer();
  }
  // Polls with the clock moved on by `ms` first.
  void PollAfter(int ms) {
    clock.Advance(ms);
    form->RxTimerTimer();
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

TEST_F(ReceptionTest, QuietTimeSplitsOrJoinsPackets) {
  TForm1& f = StartConnected();
  // Quiet time 0: a tick between the two parts finds nothing, so two lines.
  Receive("AB");
  PollAfter(1);
  Receive("CD");
  PollAfter(1);
  EXPECT_EQ(Log(), "A\nC");

  // Quiet time 10: parts 5 ms apart join; the packet closes after more than
  // 10 ms of silence.
  f.MainWindow->clear();
  f.State.TimeRx = 10;
  Receive("EF");
  clock.Advance(5);
  Receive("GH");
  PollAfter(10);
  EXPECT_TRUE(Log().isEmpty());
  PollAfter(1);
  EXPECT_EQ(Log(), "EFG");
}

TEST_F(ReceptionTest, ContinuousStreamClosesALinePastFifteenHundredBytes) {
  TForm1& f = StartConnected();
  f.RBHEX->click();
  f.State.TimeRx = 10000;
  device.Write(std::string(4000, 'U'));
  ASSERT_TRUE(WaitForInput(4000));
  std::vector<int> lineBytes;
  for (int tick = 0; tick < 3; ++tick) {
    f.MainWindow->clear();
    PollAfter(1);
    // A HEX line shows each byte as two digits and a blank, less the last blank.
    if (!Log().isEmpty()) lineBytes.push_back(static_cast<int>((Log().size() + 1) / 3));
  }
  EXPECT_EQ(lineBytes, (std::vector<int>{2048, 1952}));
  EXPECT_EQ(f.State.Rx.RxLen(), 0u);
  EXPECT_EQ(f.StaticText3->text(), "TX: 0 RX: 4000");
}

// The event loop's 1 ms timer fires late; under a queued stream a late tick
// fetches a buffer for every millisecond it missed, and no more than is there.
TEST_F(ReceptionTest, LateTickCatchesUpWithAQueuedStream) {
  TForm1& f = StartConnected();
  f.State.TimeRx = 10000;
  device.Write(std::string(4 * 2048, 'U'));
  ASSERT_TRUE(WaitForInput(4 * 2048));
  PollAfter(1);
  EXPECT_EQ(f.LRead->text(), "Read: 1");
  PollAfter(1);  // on time: one buffer
  EXPECT_EQ(f.LRead->text(), "Read: 2");
  PollAfter(3);  // two ticks late, but only two buffers are left
  EXPECT_EQ(f.LRead->text(), "Read: 4");
  EXPECT_EQ(f.StaticText3->text(), "TX: 0 RX: 8192");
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
    f.State.TimeRx = c.timeRx;
    Receive(c.answer);
    PollAfter(1);
    const auto sent = static_cast<std::int64_t>(f.BuildCommandPacket("AT").bytes.size());
    EXPECT_EQ(f.State.Stats.TxBytes, c.sends ? sent : 0);
  }
}

TEST_F(ReceptionTest, PollSleepsWhileNothingCanChangeAndWakesOnInput) {
  TForm1& f = StartForm();
  f.RxTimerTimer();
  EXPECT_FALSE(f.RxTimer->isActive());  // closed port: nothing to poll

  f.ComPort->setEditText(QString::fromStdString(device.LinkPath()));
  f.BTConnect->click();
  ASSERT_TRUE(f.State.PortOpen);
  f.RxTimerTimer();
  EXPECT_FALSE(f.RxTimer->isActive());  // open but silent

  device.Write("xy");
  ASSERT_TRUE(WaitFor([&] { return f.RxTimer->isActive(); }));
  // The real poll now gathers the bytes and closes the packet on its own
  // once the (test) clock shows a quiet millisecond.
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(1);
    return Log() == "x";
  }));
  EXPECT_EQ(f.LRead->text(), "Read: 1");
}

TEST_F(ReceptionTest, QuietTimeArrowsStepByRangeAndColourTheDisplay) {
  TForm1& f = StartForm();
  f.State.TimeRx = 100000;
  f.TimeOutRxClick(UpDownButton::Down);
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 50000");
  EXPECT_EQ(BackColor(f.TimeOutAns), color::kYellow);
  f.State.TimeRx = 10;
  f.TimeOutRxClick(UpDownButton::Up);
  EXPECT_EQ(f.State.TimeRx, 15);
  f.State.TimeRx = 1;
  f.TimeOutRxClick(UpDownButton::Down);
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 0");
  EXPECT_EQ(BackColor(f.TimeOutAns), color::kButtonFace);
  f.TimeOutRxClick(UpDownButton::Down);
  EXPECT_EQ(f.State.TimeRx, 0);
}
