// SPDX-License-Identifier: GPL-3.0-or-later
// serival-run as a user runs it: the built program against real peers the
// tests start themselves - the answering device (tools/answering_device),
// ser2net in front of it, and pyserial's RFC 2217 server - with its exit
// statuses, messages, JUnit report and log file.
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/peer_process.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

// The device check of the README (tools/answering_device/check.srv): modem
// commands, a regular expression over an answer that comes in two pieces,
// and a frame with its checksum from the tail template.
std::string ExampleScript() {
  QFile file(SERIVAL_EXAMPLE_SCRIPT);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll().toStdString();
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// The answering device, linked as `device` in its own folder.
struct AnsweringDevice {
  PeerProcess process{SERIVAL_PYTHON3, {SERIVAL_ANSWERING_DEVICE, "device"}};
  std::string Path() const { return process.WorkDir() + "/device"; }
  bool Ready() { return process.WaitForLine("ready device", 0, 10s); }
  // Whether the device has read these bytes (upper-case HEX, blanks between).
  bool Heard(const std::string& hex) {
    std::string heard;
    for (const std::string& line : process.OutputLines()) {
      if (line.starts_with("heard ")) heard += line.substr(6) + " ";
    }
    return heard.find(hex) != std::string::npos;
  }
};

class RunProgram : public testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return (folder_.path() + "/" + QString::fromStdString(name)).toStdString();
  }
  std::string WriteScript(const std::string& text, const std::string& name = "check.srv") {
    QFile file(QString::fromStdString(Path(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return Path(name);
  }
  std::string ReadFile(const std::string& name) const {
    QFile file(QString::fromStdString(Path(name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }

  // Starts the program; the event loop turns while it runs, so peers in this
  // process answer. `during` runs on every turn until it returns true once.
  void Start(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process_.setWorkingDirectory(folder_.path());
    process_.start(SERIVAL_RUN_PROGRAM, list);
    ASSERT_TRUE(process_.waitForStarted(10000));
  }
  // Whether the program has printed `text` so far.
  bool Printed(const std::string& text) {
    out_ += process_.readAllStandardOutput().toStdString();
    return out_.find(text) != std::string::npos;
  }
  Outcome Finish() {
    // The sanitizer build runs slowly: the bound is generous, never reached
    // by a run that works.
    const bool ended = WaitFor([&] { return process_.state() == QProcess::NotRunning; },
                               EventLoop::Turns, 60s);
    EXPECT_TRUE(ended) << "serival-run did not end";
    if (!ended) process_.kill(), process_.waitForFinished(5000);
    Outcome outcome;
    outcome.status = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    outcome.out = out_ + process_.readAllStandardOutput().toStdString();
    out_.clear();
    outcome.err = process_.readAllStandardError().toStdString();
    return outcome;
  }
  // Runs the script with an answering device until the program has begun
  // the step `step`; the device is to be told what to do then.
  void StartUntilStep(AnsweringDevice& device, const std::string& script, const std::string& step) {
    ASSERT_TRUE(device.Ready()) << device.process.Transcript();
    Start({"--port", device.Path(), "--junit", Path("report.xml"), WriteScript(script)});
    ASSERT_TRUE(WaitFor([&] { return Printed(step); }, EventLoop::Turns, 30s)) << out_;
  }
  Outcome Run(const std::vector<std::string>& arguments) {
    Start(arguments);
    return Finish();
  }

  QTemporaryDir folder_;
  QProcess process_;
  std::string out_;
};

// The test cases of a JUnit report: name -> "met", "failure", "error" or "skipped".
std::vector<std::pair<std::string, std::string>> ReportCases(const std::string& xml) {
  QDomDocument document;
  if (!document.setContent(QByteArray::fromStdString(xml))) return {};
  std::vector<std::pair<std::string, std::string>> cases;
  const QDomNodeList list = document.elementsByTagName("testcase");
  for (int i = 0; i < list.size(); ++i) {
    const QDomElement testCase = list.at(i).toElement();
    const QDomElement child = testCase.firstChildElement();
    cases.emplace_back(testCase.attribute("name").toStdString(),
                       child.isNull() ? "met" : child.tagName().toStdString());
  }
  return cases;
}

TEST_F(RunProgram, TheDeviceCheckPassesWithItsReport) {
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready()) << device.process.Transcript();
  const Outcome outcome = Run({"--port", device.Path(), "--junit", Path("report.xml"),
                               WriteScript(ExampleScript())});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(outcome.err.empty()) << outcome.err;
  // The frame went out with the XOR of its bytes from the tail template.
  EXPECT_TRUE(device.Heard("02 03 41 42 43 41")) << device.process.Transcript();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"line 4: expect OK", "met"},
      {"line 6: expect /VERSION [0-9]+\\.[0-9]+/ 2000", "met"},
      {"line 9: expecthex 06 43 42 41 46", "met"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
  // Every step and every packet is printed, the packets as the log shows them.
  EXPECT_NE(outcome.out.find("строка 3: send AT"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find(" > ] AT\r"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find(" < ] OK\r"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find(" > ] 02 03 41 42 43 41"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find(" < ] 06 43 42 41 46"), std::string::npos) << outcome.out;
}

TEST_F(RunProgram, AMissedExpectationExitsOneNamingItsLine) {
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  const Outcome outcome =
      Run({"-q", "--port", device.Path(), "--junit", Path("report.xml"),
           WriteScript("send AT\nexpect OK\nsend ATI\nexpect READY 300\nexpect OK\n")});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_TRUE(outcome.out.empty()) << outcome.out;  // quiet
  EXPECT_NE(outcome.err.find("строка 4: expect READY 300"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("текст «READY»"), std::string::npos) << outcome.err;
  // The last bytes received, as text and as HEX.
  EXPECT_NE(outcome.err.find("ERROR\\r\\n"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("45 52 52 4F 52 0D 0A"), std::string::npos) << outcome.err;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"line 2: expect OK", "met"},
      {"line 4: expect READY 300", "failure"},
      {"line 5: expect OK", "skipped"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
}

TEST_F(RunProgram, CyrillicGoesOutAndComesBackInCodePage1251) {
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  const Outcome outcome =
      Run({"--port", device.Path(), WriteScript("send Привет\nexpect Готово\n")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(device.Heard("CF F0 E8 E2 E5 F2 0D")) << device.process.Transcript();
  // Shown to the user in UTF-8 again.
  EXPECT_NE(outcome.out.find(" < ] Готово\r"), std::string::npos) << outcome.out;
}

TEST_F(RunProgram, AMissingPortExitsTwoWithTheWindowsWords) {
  const Outcome outcome =
      Run({"--port", Path("no-such-device"), WriteScript("send AT\nexpect OK\n")});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("Что-то не открывается порт.\nТакого устройства нет"),
            std::string::npos)
      << outcome.err;
}

TEST_F(RunProgram, APortLostDuringTheRunExitsTwo) {
  AnsweringDevice device;
  StartUntilStep(device, "send AT\nexpect OK\nexpect NEVER 30000\n", "строка 3: expect NEVER");
  if (HasFatalFailure()) return;
  device.process.WriteLine("hangup");
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 2) << outcome.err;
  EXPECT_NE(outcome.err.find("порт пропал"), std::string::npos) << outcome.err;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"line 2: expect OK", "met"}, {"line 3: expect NEVER 30000", "error"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
}

TEST_F(RunProgram, AScriptThatCannotBeUsedExitsThreeNamingItsLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--port", "x", WriteScript("send AT\n\nfrobnicate\n", "a.srv")},
       "a.srv:3: неизвестный шаг «frobnicate»"},
      {{"--port", "x", WriteScript("expect /([0-9]+/\n", "b.srv")},
       "b.srv:1: регулярное выражение не читается"},
      {{"--port", "x", Path("missing.srv")}, "missing.srv: сценарий не читается"},
      {{"--port", "x", folder_.path().toStdString()}, "это каталог"},
      {{"--port", "x", "--line", "8X1", "a.srv"}, "--line"},
      {{"--port", "x", WriteScript("send A\nexpect 日本\n", "c.srv")},
       "c.srv:2: в тексте есть знаки, которых нет в кодировке cp1251"},
  };
  for (const auto& [arguments, says] : cases) {
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 3) << says;
    EXPECT_NE(outcome.err.find(says), std::string::npos) << outcome.err;
  }
}

TEST_F(RunProgram, CtrlCEndsTheRunAndWritesTheReport) {
  AnsweringDevice device;
  StartUntilStep(device, "send AT\nexpect OK\nexpect NEVER 60000\nsend AT\n",
                 "строка 3: expect NEVER");
  if (HasFatalFailure()) return;
  ::kill(static_cast<pid_t>(process_.processId()), SIGINT);
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 130) << outcome.err;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"line 2: expect OK", "met"}, {"line 3: expect NEVER 60000", "error"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
}

TEST_F(RunProgram, TheDeviceCheckPassesThroughSer2Net) {
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  const std::uint16_t port = FreeLocalPort();
  PeerProcess ser2net = StartSer2NetRaw(device.Path(), port);
  ASSERT_TRUE(ser2net.WaitListening(port)) << ser2net.Transcript();
  const Outcome outcome =
      Run({"-q", "--port", "tcp://127.0.0.1:" + std::to_string(port), WriteScript(ExampleScript())});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

TEST_F(RunProgram, TheLineReachesTheRemotePortThroughRfc2217) {
  const std::uint16_t port = FreeLocalPort();
  PeerProcess server = StartRfc2217LoopbackServer(port);
  ASSERT_TRUE(server.WaitForLine("listening " + std::to_string(port), 0, 10s))
      << server.Transcript();
  const Outcome outcome = Run({"-q", "--port", "rfc2217://127.0.0.1:" + std::to_string(port),
                               "--baud", "19200", "--line", "7E1",
                               WriteScript("send ping\nexpect ping\n")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const std::string line : {"baudrate 19200", "bytesize 7", "parity E", "stopbits 1"}) {
    EXPECT_TRUE(server.WaitForLine(line)) << line << "\n" << server.Transcript();
  }
}

}  // namespace
