// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the traffic without the main window: a link on a real
// pseudo-terminal wired to a traffic log and to an after-answer step, as the
// window wires them, with the test clock.
#include <gtest/gtest.h>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serial/link.h"
#include "support/pty_device.h"
#include "support/test_seams.h"
#include "support/wait_for.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

class TrafficLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    clock.SetLocal(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2, 480)));
    // The after-answer step of the command "AT": it goes out through the
    // link and its line into the log, as the sending modes send it.
    WireTraffic(link, log, [this] { return answering; }, [this] {
      ++afterAnswerRuns;
      link.Send(ToBytes("AT\r"), [this](std::size_t) { log.Sent("AT\r"); });
    });
    ASSERT_TRUE(link.Connect(device.LinkPath(), kFast));
  }

  // The device sends `text`; the poll fetches it and, the line quiet for a
  // millisecond, closes the packet.
  void Answer(std::string_view text) {
    device.Write(text);
    ASSERT_TRUE(
        WaitFor([&] { return link.Port()->BytesWaiting() >= text.size(); }, EventLoop::Stands));
    link.RxTimerTimer();
    clock.Advance(1);
    link.RxTimerTimer();
  }
  std::string FileText() const {
    QFile file(dir.filePath(QString::fromStdString(log.FileName())));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << log.FileName();
    return file.readAll().toStdString();
  }

  static constexpr serial::LineSettings kFast{
      .baudRate = 115200, .dataBits = 8, .stopBits = serial::StopBits::One};

  QTemporaryDir dir;
  TestClock clock;
  RecordingDialogs dialogs;
  TestPortSystem ports;
  PtyDevice device;
  QWidget window;
  TLogMemo* live = new TLogMemo(&window);
  QPlainTextEdit* frozen = new QPlainTextEdit(&window);
  serial::Link link{ports, clock, nullptr};
  TrafficLog log{*live, *frozen, clock, dialogs, window, dir.path().toStdString()};
  int afterAnswerRuns = 0;
  bool answering = true;  // the sending mode answers packets
};

TEST_F(TrafficLogTest, AnAnswerIsShownWrittenAndCounted) {
  QSignalSpy counts(&log, &TrafficLog::countsChanged);
  QSignalSpy totals(&log, &TrafficLog::byteTotalsChanged);
  QSignalSpy fileState(&log, &TrafficLog::fileStateChanged);
  log.SetTimeMarks(true);
  log.StartOrPauseFile();
  EXPECT_EQ(fileState.count(), 1);
  EXPECT_EQ(log.FileName(), "LOG_2024 3 7 9 5 2.txt");

  Answer("OK\r\n");
  // The answer closed at 09:05:02.481; then "AT" went out at once.
  EXPECT_EQ(live->Line(0), " [ 09:05:02:481 < ] OK");
  EXPECT_EQ(log.Statistics().RxBytes, 4);
  EXPECT_EQ(log.Statistics().ReadCount, 1);
  EXPECT_EQ(afterAnswerRuns, 1);
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  EXPECT_EQ(FileText(), " [ 09:05:02:481 < ] OK\r\r\n [ 09:05:02:481 > ] AT\r\r\n");
  EXPECT_EQ(live->toPlainText(), " [ 09:05:02:481 < ] OK\n [ 09:05:02:481 > ] AT");
  EXPECT_EQ(log.Statistics().SendCount, 1);
  EXPECT_EQ(log.Statistics().TxBytes, 3);
  EXPECT_GE(counts.count(), 2);  // the read count, then the sent count
  EXPECT_GE(totals.count(), 2);  // the bytes read, then the bytes written
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TrafficLogTest, AFilteredAnswerIsCountedInBytesOnlyAndStillAnswered) {
  log.StartOrPauseFile();
  log.SetFilter("ERROR");

  Answer("OK\r\n");
  EXPECT_EQ(live->LineCount(), 0);
  EXPECT_EQ(FileText(), "");
  EXPECT_EQ(log.Statistics().RxBytes, 4);
  EXPECT_EQ(log.Statistics().ReadCount, 0);
  EXPECT_EQ(log.Statistics().MinGap, logs::LogStatistics::kNoMinGap);
  // The answer is an answer whatever the filter shows: "AT" went out, and
  // its line did not pass the filter either.
  EXPECT_EQ(afterAnswerRuns, 1);
  EXPECT_EQ(device.ReadExactly(3), ToBytes("AT\r"));
  EXPECT_EQ(log.Statistics().SendCount, 0);
  EXPECT_EQ(log.Statistics().TxBytes, 3);

  log.SetFilter("");
  ASSERT_TRUE(WaitFor([&] { return !link.Sending(); }));
  clock.Advance(10);
  Answer("ERROR\r\n");
  EXPECT_EQ(FileText(), "ERROR\r\r\nAT\r\r\n");
  EXPECT_EQ(live->toPlainText(), "ERROR\nAT");
  EXPECT_EQ(log.Statistics().RxBytes, 11);
  EXPECT_EQ(log.Statistics().ReadCount, 1);
}

TEST_F(TrafficLogTest, TheAfterAnswerStepRunsOncePerAnswer) {
  struct Case {
    const char* what;
    DataMode mode;
    bool answering;
    std::string answer;
    int runs;
  };
  const Case cases[] = {
      {"an ASCII answer", DataMode::Ascii, true, "OK\r\n", 1},
      {"line feeds only make no line and no answer", DataMode::Ascii, true, "\n\n", 0},
      {"a line feed in HEX is an answer", DataMode::Hex, true, "\n", 1},
      {"a mode that answers nothing", DataMode::Ascii, false, "OK\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.SetDataMode(c.mode);
    answering = c.answering;
    afterAnswerRuns = 0;
    Answer(c.answer);
    EXPECT_EQ(afterAnswerRuns, c.runs);
    EXPECT_EQ(device.ReadExactly(3 * static_cast<std::size_t>(c.runs)),
              c.runs != 0 ? ToBytes("AT\r") : Bytes{});
    ASSERT_TRUE(WaitFor([&] { return !link.Sending(); }));
    clock.Advance(10);
  }

  // Two answers in one read: one packet, one send.
  log.SetDataMode(DataMode::Ascii);
  answering = true;
  afterAnswerRuns = 0;
  const auto readsBefore = log.Statistics().ReadCount;
  Answer("OK\r\nOK\r\n");
  EXPECT_EQ(afterAnswerRuns, 1);
  EXPECT_EQ(log.Statistics().ReadCount, readsBefore + 1);
}

TEST_F(TrafficLogTest, PacketsCutBeforeTheirLineEndKeepEveryCharacter) {
  answering = false;
  log.StartOrPauseFile();
  // An answer split by the quiet time, then a line dripped a byte at a time.
  Answer("VERS");
  clock.Advance(150);
  Answer("ION 1.2\r\n");
  for (const char byte : std::string_view("HELLO")) {
    clock.Advance(10);
    Answer(std::string_view(&byte, 1));
  }
  EXPECT_EQ(live->toPlainText(), "VERS\nION 1.2\nH\nE\nL\nL\nO");
  EXPECT_EQ(FileText(), "VERS\r\nION 1.2\r\r\nH\r\nE\r\nL\r\nL\r\nO\r\n");
  EXPECT_EQ(log.Statistics().RxBytes, 18);
  EXPECT_EQ(log.Statistics().ReadCount, 7);
}

}  // namespace
