// SPDX-License-Identifier: GPL-3.0-or-later
// What the sending modes put on the line: the bytes that arrive at a real
// pseudo-terminal device. The period runs on the test clock and its timer
// handler is called directly.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "compose/packet_builder.h"
#include "compose/sending_fixture.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The text expected in dialogs.messages once a file without the cycle has been sent to its end.
const QString kAllSent = "Все команды отправлены";

// Connects a form to the pseudo-terminal and compares what arrives there with the packet the form
// itself builds. The tests thus check which command goes out and when, not how its bytes are made
// up.
class SendingDeviceTest : public SendingFixture {
 protected:
  TForm1& StartConnected() {
    TForm1& f = StartForm();
    Connect();
    return f;
  }

  // The bytes the window makes of a command: the command and the tail.
  Bytes Packet(const std::string& command) const {
    // Uses the current form, so a form must have been started, and its settings at the time of
    // this call decide the expected bytes.
    return form->Sender->BuildCommandPacket(command).bytes;
  }

  // Reads only as many bytes as the packet has. Extra bytes would not fail here, so tests that
  // need "once" follow with ExpectNothingArrives.
  void ExpectArrives(const std::string& command) {
    const Bytes expected = Packet(command);
    EXPECT_EQ(device->ReadExactly(expected.size(), 2s), expected) << command;
  }

  // The 100 ms pass in real time. The test clock stands still meanwhile, so this check does not
  // bring the next period closer.
  void ExpectNothingArrives() { EXPECT_EQ(device->ReadExactly(1, 100ms), Bytes{}); }

  // Calls the handler whether or not the timer runs, so a test that cares about the timer must
  // look at isActive itself.
  void Tick() { form->Sender->PeriodTick(); }
};

TEST_F(SendingDeviceTest, PeriodicModeSendsTheCommandLineOncePerPeriod) {
  TForm1& f = StartConnected();
  f.MainStrCmd->setText("AT");
  f.PeriodTX->setText("1000");
  f.RBPeriod->click();
  Tick();
  ExpectArrives("AT");
  // Exactly one period is still too early; a send needs more than 1000 ms since the last one,
  // hence the extra millisecond below.
  clock.Advance(1000);
  Tick();
  ExpectNothingArrives();
  clock.Advance(1);
  Tick();
  ExpectArrives("AT");
  // The next tick sends what the command line holds then.
  f.MainStrCmd->setText("ATI");
  clock.Advance(600);
  Tick();
  ExpectNothingArrives();
  // 600 + 401 = 1001 ms since the last send. The tick in between sent nothing and so did not start
  // the period anew.
  clock.Advance(401);
  Tick();
  ExpectArrives("ATI");
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SendingDeviceTest, PeriodicModeSendsAFileOnePeriodApart) {
  struct Case {
    bool cyclic;
    std::vector<std::string> perPeriod;  // "" for a period that sends nothing
    bool timerRuns;
    QStringList messages;
  };
  const Case cases[] = {
      {false, {"L1", "L2", "L3", ""}, false, {kAllSent}},
      {true, {"L1", "L2", "L3", "", "L1", "L2"}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cyclic ? "cyclic" : "once");
    // Each case needs a fresh form, device and message list, or the cursor and messages of the
    // previous one would leak in. The form goes before the device it is connected to.
    form.reset();
    device.reset();
    dialogs.messages.clear();
    TForm1& f = StartConnected();
    LoadCommandFile(WriteCommandFile("cmd.txt", "L1\r\nL2\r\nL3\r\n"));
    f.PeriodTX->setText("100");
    f.RBPeriod->click();
    if (c.cyclic) f.CiklSend->click();
    for (const std::string& line : c.perPeriod) {
      Tick();
      if (line.empty()) {
        ExpectNothingArrives();
      } else {
        ExpectArrives(line);
      }
      // One more than the period of 100, so that each tick of this loop is due.
      clock.Advance(101);
    }
    // In the run without a cycle the fourth tick finds no line left, shows the message and stops
    // the timer. With the cycle that tick is merely empty, and L1 follows at the fifth.
    EXPECT_EQ(f.Sender->TimerPeriod()->isActive(), c.timerRuns);
    EXPECT_EQ(dialogs.messages, c.messages);
  }
}

TEST_F(SendingDeviceTest, ClickingTheChosenPeriodicModeAgainDoesNotRestartAFinishedFile) {
  TForm1& f = StartConnected();
  f.show();
  LoadCommandFile(WriteCommandFile("cmd.txt", "L1\r\nL2\r\n"));
  f.PeriodTX->setText("100");
  // A mouse click goes through the button's own event handling, as a user's would, and that is
  // what the second click on the chosen button depends on.
  QTest::mouseClick(f.RBPeriod, Qt::LeftButton);
  for (const std::string line : {"L1", "L2"}) {
    Tick();
    ExpectArrives(line);
    clock.Advance(101);
  }
  // The third tick comes after both lines and ends the pass.
  Tick();
  EXPECT_FALSE(f.Sender->TimerPeriod()->isActive());
  EXPECT_EQ(dialogs.messages, QStringList{kAllSent});

  // The button is already checked, so this click changes no state and must not bring the timer
  // back.
  QTest::mouseClick(f.RBPeriod, Qt::LeftButton);
  EXPECT_TRUE(f.RBPeriod->isChecked());
  EXPECT_FALSE(f.Sender->TimerPeriod()->isActive());
  for (int period = 0; period < 3; ++period) {
    // Ticks only while the timer is active, as the event loop would. An unconditional Tick would
    // run the handler of a stopped timer and could send a line by itself.
    if (f.Sender->TimerPeriod()->isActive()) Tick();
    clock.Advance(101);
  }
  ExpectNothingArrives();

  // Choosing the mode anew starts the file again.
  QTest::mouseClick(f.RBManual, Qt::LeftButton);
  // Going through manual mode unchecks the periodic button first, so this click is a real change
  // of mode and the file starts again from L1.
  QTest::mouseClick(f.RBPeriod, Qt::LeftButton);
  EXPECT_TRUE(f.Sender->TimerPeriod()->isActive());
  Tick();
  ExpectArrives("L1");
}

TEST_F(SendingDeviceTest, FileButtonSendsTheNextLineAndAnEmptyLineSendsNothing) {
  TForm1& f = StartConnected();
  LoadCommandFile(WriteCommandFile("cmd.txt", "a\n\nb\n"));
  f.SendStart->click();
  ExpectArrives("a");
  f.SendStart->click();
  ExpectNothingArrives();
  // The empty line used up a click and moved the cursor from 1 to 2. If it did not count, the next
  // click would meet it again and never reach "b".
  EXPECT_EQ(f.Sender->NextLine(), 2U);
  f.SendStart->click();
  ExpectArrives("b");
}

TEST_F(SendingDeviceTest, SelectionModeSendsAChosenLineAtOnce) {
  TForm1& f = StartConnected();
  LoadCommandFile(WriteCommandFile("cmd.txt", "L1\nL2\n\xCF\xF0\xE8\n"));
  f.RBSel->click();
  f.OldCmdList->setCurrentRow(2);
  // Setting the row from code is no click, so the click handler is called by hand.
  f.OldCmdListClick();
  ExpectArrives("\xCF\xF0\xE8");  // the file's own bytes
  // Sending a chosen line leaves the file cursor alone: row 2 went out, yet the next line is still
  // 0. The text is not copied to the command line either.
  EXPECT_EQ(f.Sender->NextLine(), 0U);
  EXPECT_TRUE(f.MainStrCmd->text().isEmpty());
}

class AfterAnswerDeviceTest : public SendingDeviceTest {
 protected:
  // The device answers; waits for `expected` bytes while the receive poll
  // runs on the event loop and the test clock moves on, so the answer's
  // quiet time passes.
  Bytes AnswerAndRead(std::size_t expected) {
    // The answer is written before the wait, since it is what triggers the send.
    device->Write("OK\r\n");
    Bytes got;
    WaitFor([&] {
      clock.Advance(1);
      const Bytes fresh = device->ReadAvailable();
      // A packet may arrive in pieces over several turns, so they are collected until enough bytes
      // are there.
      got.insert(got.end(), fresh.begin(), fresh.end());
      return got.size() >= expected;
    }, EventLoop::Turns, 3s);
    // After 3 s without enough bytes this returns what has come so far, possibly nothing. The
    // result of the wait is not checked here, so callers must compare the bytes.
    return got;
  }
};

TEST_F(AfterAnswerDeviceTest, EachAnswerSendsTheNextFileLineAndTheCycleWraps) {
  TForm1& f = StartConnected();
  LoadCommandFile(WriteCommandFile("cmd.txt", "L1\r\nL2\r\nL3\r\n"));
  f.RBAfterAns->click();
  f.CiklSend->click();
  // The device has not answered yet, so the button sends the first line and each answer then
  // brings one more. After L3 the next answer gives L1 straight away.
  f.SendStart->click();
  ExpectArrives("L1");
  for (const std::string line : {"L2", "L3", "L1", "L2"}) {
    const Bytes got = AnswerAndRead(Packet(line).size());
    EXPECT_EQ(got, Packet(line)) << line;
  }
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(AfterAnswerDeviceTest, WithoutAFileEachAnswerSendsTheCommandLine) {
  TForm1& f = StartConnected();
  f.RBAfterAns->click();
  f.MainStrCmd->setText("AT");
  const Bytes got = AnswerAndRead(Packet("AT").size());
  EXPECT_EQ(got, Packet("AT"));

  // An empty command line sends nothing.
  f.MainStrCmd->clear();
  // Counted beforehand to show that the second answer was really received. Without this, an answer
  // that got lost would look the same as an empty command line that sends nothing.
  const int answers = f.Log->Statistics().ReadCount;
  // Asks for one byte that should not come, so this waits out the full 3 s.
  EXPECT_EQ(AnswerAndRead(1), Bytes{});
  EXPECT_GT(f.Log->Statistics().ReadCount, answers);
}

TEST_F(SendingDeviceTest, ConnectingSendsOnceWhenAskedTo) {
  struct Case {
    const char* what;
    bool sendOnConnect;
    bool withFile;
    std::string arrives;  // empty: nothing
  };
  const Case cases[] = {
      {"command line", true, false, "AT"},
      {"first file line", true, true, "L1"},
      {"not asked", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.reset();
    device.reset();
    TForm1& f = StartConnected();
    // StartConnected has already connected once, before the options are set. Dropping that
    // connection lets the Connect below be the one under test.
    Disconnect();
    f.MainStrCmd->setText("AT");
    if (c.withFile) LoadCommandFile(WriteCommandFile("cmd.txt", "L1\r\nL2\r\n"));
    // A click toggles the box, so it is made only when the current state differs from the wanted
    // one.
    if (f.SendAsReconn->isChecked() != c.sendOnConnect) f.SendAsReconn->click();
    Connect();
    if (c.arrives.empty()) {
      ExpectNothingArrives();
    } else {
      ExpectArrives(c.arrives);
      ExpectNothingArrives();  // once
    }
    // The line sent on connecting counts as sent from the file, so the cursor stands at 1 and L2
    // would come next.
    EXPECT_EQ(f.Sender->NextLine(), c.withFile ? 1U : 0U);
  }
}

}  // namespace
