// SPDX-License-Identifier: GPL-3.0-or-later
// serival-run as a user runs it: the built program against real peers the
// tests start themselves - the answering device (tools/answering_device),
// ser2net in front of it, and pyserial's RFC 2217 server - with its exit
// statuses, messages, JUnit report and log file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>

#include <chrono>
#include <string>
#include <vector>

#include "run/run_options.h"
#include "support/cyrillic.h"
#include "support/peer_process.h"
#include "support/pty_device.h"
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
    process_.setProcessEnvironment(environment_);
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
  void StartUntilStep(AnsweringDevice& device, const std::string& script, const std::string& step,
                      std::vector<std::string> more = {}) {
    ASSERT_TRUE(device.Ready()) << device.process.Transcript();
    more.insert(more.end(),
                {"--port", device.Path(), "--junit", Path("report.xml"), WriteScript(script)});
    Start(more);
    ASSERT_TRUE(WaitFor([&] { return Printed(step); }, EventLoop::Turns, 30s)) << out_;
  }
  Outcome Run(const std::vector<std::string>& arguments) {
    Start(arguments);
    return Finish();
  }
  // The locale the program starts in: LANG alone (none when empty), as a
  // user's session gives it. The tests run in the C locale otherwise.
  void UseLocale(const QString& lang) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      environment_.remove(name);
    }
    if (!lang.isEmpty()) environment_.insert("LANG", lang);
  }
  // Serival.ini of the working directory with [View] Language, or none.
  void KeepLanguage(const std::string& language) {
    QFile::remove(QString::fromStdString(Path("Serival.ini")));
    if (language.empty()) return;
    QFile ini(QString::fromStdString(Path("Serival.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray::fromStdString("[View]\nLanguage=" + language + "\n"));
  }

  QTemporaryDir folder_;
  QProcess process_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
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
  const Outcome outcome = Run({"--port", device.Path(), "--junit", Path("report.xml"), "--log",
                               Path("check.log"), WriteScript(ExampleScript())});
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
  // The log file as the window writes it: the same lines, each ending CR LF.
  const std::string log = ReadFile("check.log");
  for (const std::string line :
       {" > ] AT\r\r\n", " < ] OK\r\r\n", " > ] ID?\r\r\n", " < ] VERS\r\n", " < ] ION 1.2\r\r\n",
        " > ] 02 03 41 42 43 41\r\n", " < ] 06 43 42 41 46\r\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
  }
  EXPECT_TRUE(log.starts_with(" [ ")) << log;
}

// Each CSV line without its first field, the time of arrival.
std::string WithoutTimes(const std::string& csv) {
  std::string rest;
  std::size_t start = 0;
  while (start < csv.size()) {
    const std::size_t end = csv.find('\n', start);
    const std::size_t comma = csv.find(',', start);
    rest += csv.substr(comma + 1, end - comma);
    start = end + 1;
  }
  return rest;
}

TEST_F(RunProgram, TheCsvHoldsTheNumbersOfTheReceivedLines) {
  PtyDevice device;
  Start({"-q", "--port", device.LinkPath(), "--csv", Path("points.csv"),
         WriteScript("send go\nexpect done 20000\n")});
  std::string heard;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::uint8_t> bytes = device.ReadAvailable();
        heard.append(bytes.begin(), bytes.end());
        return heard.find("go") != std::string::npos;
      },
      EventLoop::Turns, 30s));
  // A line in two writes is one line; a boot message is no sample.
  device.Write("time,temp\r\n1,21.5\r\n2,");
  device.Write("x\r\nboot\r\n3,-1.5e3\r\ndone\r\n");
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::string csv = ReadFile("points.csv");
  EXPECT_TRUE(csv.starts_with("time_ms,")) << csv;
  EXPECT_EQ(WithoutTimes(csv), "sample,time,temp\n1,1,21.5\n2,2,\n3,3,-1500\n");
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
  const Outcome outcome = Run({"--port", device.Path(), "--log", Path("cyrillic.log"),
                               WriteScript("send Привет\nexpect Готово\n")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The log file in the code page, both ways.
  const std::string log = ReadFile("cyrillic.log");
  EXPECT_NE(log.find(" > ] \xCF\xF0\xE8\xE2\xE5\xF2\r\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" < ] \xC3\xEE\xF2\xEE\xE2\xEE\r\r\n"), std::string::npos) << log;
  EXPECT_TRUE(device.Heard("CF F0 E8 E2 E5 F2 0D")) << device.process.Transcript();
  // Shown to the user in UTF-8 again.
  EXPECT_NE(outcome.out.find(" < ] Готово\r"), std::string::npos) << outcome.out;
}

TEST_F(RunProgram, ALogThatCannotBeWrittenDoesNotLetTheRunPass) {
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  const Outcome outcome = Run({"--port", device.Path(), "--log", "/dev/full",
                               WriteScript("send AT\nexpect OK\nsend AT\nexpect OK\n")});
  EXPECT_EQ(outcome.status, 3) << outcome.err;
  // Every expectation was still met: the run went on, and said the loss once.
  EXPECT_EQ(outcome.err.find("запись в файл лога прекращена"),
            outcome.err.rfind("запись в файл лога прекращена"))
      << outcome.err;
  EXPECT_NE(outcome.err.find("/dev/full: запись в файл лога прекращена"), std::string::npos)
      << outcome.err;
  EXPECT_NE(outcome.out.find("строка 4: expect OK"), std::string::npos) << outcome.out;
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
      {{"--port", "x", "--log", Path("no-such-folder/x.log"), WriteScript("send A\n", "ok.srv")},
       "x.log: файл лога не создаётся: No such file or directory"},
      // The report's and the CSV's places are told before the port is
      // looked at (x would not open: exit 2).
      {{"--port", "x", "--junit", Path("no-such-folder/r.xml"), Path("ok.srv")},
       "r.xml: отчёт JUnit не записать: No such file or directory"},
      {{"--port", "x", "--junit", folder_.path().toStdString(), Path("ok.srv")},
       "отчёт JUnit не записать: Is a directory"},
      {{"--port", "x", "--csv", Path("no-such-folder/p.csv"), Path("ok.srv")},
       "p.csv: CSV не записать: No such file or directory"},
      // A text the line cannot carry goes nowhere, sent or awaited.
      {{"--port", "x", WriteScript("send A\nsend Grüße 🙂\n", "d.srv")},
       "d.srv:2: в тексте есть знаки, которых нет в кодировке cp1251"},
      {{"--port", "x", WriteScript("fail 日本\n", "e.srv")},
       "e.srv:1: в тексте есть знаки, которых нет в кодировке cp1251"},
      {{"--port", "x", WriteScript("tail  $0D\nsendhex 41 54\n", "f.srv")},
       "f.srv:2: sendhex: хвост « $0D» не годится для HEX"},
      {{"--port", "x", WriteScript("# nothing yet\n", "g.srv")},
       "g.srv: в сценарии нет ни одного шага"},
      {{"--port", "x", "--encoding", "latin1", Path("ok.srv")}, "--encoding"},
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
                 "строка 3: expect NEVER", {"--log", Path("interrupted.log")});
  if (HasFatalFailure()) return;
  ::kill(static_cast<pid_t>(process_.processId()), SIGINT);
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 130) << outcome.err;
  // The log holds what happened up to the interrupt, and nothing after it.
  const std::string log = ReadFile("interrupted.log");
  EXPECT_NE(log.find(" < ] OK\r\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find(" > ] AT"), log.rfind(" > ] AT")) << log;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"line 2: expect OK", "met"}, {"line 3: expect NEVER 60000", "error"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
}

// Whatever ends a run early, the report names it as an error, with the
// bytes received last, never as steps merely skipped.
TEST_F(RunProgram, TheReportNamesWhatBrokeTheRunOff) {
  // A port that does not open.
  const Outcome missing = Run(
      {"--port", Path("none"), "--junit", Path("report.xml"), WriteScript("send AT\nexpect OK\n")});
  EXPECT_EQ(missing.status, 2) << missing.err;
  std::vector<std::pair<std::string, std::string>> expected = {
      {"открытие порта " + Path("none"), "error"}, {"line 2: expect OK", "skipped"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
  EXPECT_NE(ReadFile("report.xml").find("Такого устройства нет"), std::string::npos);

  // A device that hangs up during a wait.
  AnsweringDevice device;
  StartUntilStep(device, "send AT\nexpect OK\nwait 30000\nexpect OK\n", "строка 3: wait");
  if (HasFatalFailure()) return;
  device.process.WriteLine("hangup");
  const Outcome lost = Finish();
  EXPECT_EQ(lost.status, 2) << lost.err;
  expected = {{"line 2: expect OK", "met"},
              {"line 3: wait 30000", "error"},
              {"line 4: expect OK", "skipped"}};
  const std::string report = ReadFile("report.xml");
  EXPECT_EQ(ReportCases(report), expected);
  // The last bytes received: the answer to AT.
  EXPECT_NE(report.find("<system-out>"), std::string::npos) << report;
  EXPECT_NE(report.find("4F 4B 0D"), std::string::npos) << report;
}

TEST_F(RunProgram, CtrlCDuringASendIsAnErrorOfTheSend) {
  // A device that reads nothing: the send waits for it.
  PtyDevice device;
  const std::string command(100000, 'x');
  Start({"--port", device.LinkPath(), "--timeout", "60000", "--junit", Path("report.xml"),
         WriteScript("send " + command + "\nexpect OK\n")});
  ASSERT_TRUE(WaitFor([&] { return Printed("строка 1: send"); }, EventLoop::Turns, 30s)) << out_;
  // The send is under way once the device has something to read.
  ASSERT_TRUE(WaitFor([&] { return !device.ReadExactly(1, 10ms).empty(); }, EventLoop::Turns, 30s));
  ::kill(static_cast<pid_t>(process_.processId()), SIGINT);
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 130) << outcome.err;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"line 1: send " + command, "error"}, {"line 2: expect OK", "skipped"}};
  EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
}

// SIGTERM, SIGHUP (the terminal closed) and SIGPIPE (the reader of the
// output gone) end a run as Ctrl+C does: the port closed, the log and the
// report written, the status 128 + the signal's number.
TEST_F(RunProgram, SignalsEndTheRunWithItsReport) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    AnsweringDevice device;
    StartUntilStep(device, "send AT\nexpect OK\nexpect NEVER 60000\n", "строка 3: expect NEVER",
                   {"--log", Path("signalled.log")});
    if (HasFatalFailure()) return;
    ::kill(static_cast<pid_t>(process_.processId()), signal);
    const Outcome outcome = Finish();
    EXPECT_EQ(outcome.status, 128 + signal) << outcome.err;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"line 2: expect OK", "met"}, {"line 3: expect NEVER 60000", "error"}};
    EXPECT_EQ(ReportCases(ReadFile("report.xml")), expected);
    EXPECT_NE(ReadFile("signalled.log").find(" < ] OK\r\r\n"), std::string::npos);
  }

  // `serival-run ... | head -1`: the pipe closes after the first line.
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  std::string script;
  for (int i = 0; i < 50; ++i) script += "send AT\nexpect OK\nwait 50\n";
  process_.setWorkingDirectory(folder_.path());
  process_.start("bash", {"-c", "set -o pipefail; \"$@\" | head -1 >/dev/null", "bash",
                          SERIVAL_RUN_PROGRAM, "--port", QString::fromStdString(device.Path()),
                          "--junit", QString::fromStdString(Path("report.xml")),
                          QString::fromStdString(WriteScript(script))});
  ASSERT_TRUE(process_.waitForStarted(10000));
  const Outcome piped = Finish();
  EXPECT_EQ(piped.status, 128 + SIGPIPE) << piped.err;
  const std::vector<std::pair<std::string, std::string>> cases =
      ReportCases(ReadFile("report.xml"));
  ASSERT_FALSE(cases.empty()) << ReadFile("report.xml");
  int errors = 0;
  for (const auto& [name, outcome] : cases) errors += outcome == "error";
  EXPECT_EQ(errors, 1) << ReadFile("report.xml");
}

// A report given a FIFO or a device is written into it; it is never
// replaced by a file (as root, --junit /dev/null would replace the
// system's /dev/null).
TEST_F(RunProgram, TheReportGoesIntoAFifoAsItIs) {
  const std::string fifo = Path("report.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  Start({"-q", "--port", device.Path(), "--junit", fifo, WriteScript("send AT\nexpect OK\n")});
  std::string xml;
  const auto readFifo = [&] {
    char bytes[4096];
    ssize_t got = 0;
    while ((got = ::read(reader, bytes, sizeof bytes)) > 0)
      xml.append(bytes, static_cast<std::size_t>(got));
  };
  ASSERT_TRUE(WaitFor(
      [&] {
        readFifo();
        return process_.state() == QProcess::NotRunning;
      },
      EventLoop::Turns, 60s));
  readFifo();
  ::close(reader);
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  struct stat after {};
  ASSERT_EQ(::stat(fifo.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  const std::vector<std::pair<std::string, std::string>> expected = {{"line 2: expect OK", "met"}};
  EXPECT_EQ(ReportCases(xml), expected) << xml;
}

// --check reads and checks a script without a port; "-" reads it from
// standard input, for a check as for a run.
TEST_F(RunProgram, TheScriptIsCheckedAloneAndReadFromStandardInput) {
  const std::string good = "send AT\nexpect /ok/i\n";
  const std::string bad = "send AT\nexpect OK 86400001\n";
  const auto runWithInput = [&](const std::vector<std::string>& arguments,
                                const std::string& input) {
    Start(arguments);
    process_.write(input.data(), static_cast<qint64>(input.size()));
    process_.closeWriteChannel();
    return Finish();
  };
  const Outcome checked = Run({"--check", WriteScript(good)});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_TRUE(checked.out.empty() && checked.err.empty()) << checked.out << checked.err;
  EXPECT_EQ(Run({"--check", WriteScript(bad)}).status, 3);
  EXPECT_EQ(runWithInput({"--check", "-"}, good).status, 0);
  const Outcome badInput = runWithInput({"--check", "-"}, bad);
  EXPECT_EQ(badInput.status, 3);
  EXPECT_NE(badInput.err.find("-:2: время ожидания"), std::string::npos) << badInput.err;

  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  const Outcome run =
      runWithInput({"-q", "--port", device.Path(), "--junit", Path("stdin.xml"), "-"}, good);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadFile("stdin.xml").find("testsuite name=\"stdin\""), std::string::npos);
}

// Much firmware speaks UTF-8: the texts go out and are awaited in it, and
// the log holds the line's bytes.
TEST_F(RunProgram, TextsGoOutAndComeBackInUtf8) {
  PtyDevice device;
  Start({"--encoding", "utf-8", "--port", device.LinkPath(), "--log", Path("utf8.log"),
         WriteScript("send Grüße 🙂\nexpect /ГОТОВО/i 20000\n")});
  const std::string sent =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xF0\x9F\x99\x82\r";
  std::string heard;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<std::uint8_t> bytes = device.ReadAvailable();
        heard.append(bytes.begin(), bytes.end());
        return heard.size() >= sent.size();
      },
      EventLoop::Turns, 30s));
  EXPECT_EQ(heard, sent);
  device.Write("\xD0\xB3\xD0\xBE\xD1\x82\xD0\xBE\xD0\xB2\xD0\xBE\r\n");  // "готово"
  const Outcome outcome = Finish();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find(" < ] готово"), std::string::npos) << outcome.out;
  EXPECT_NE(ReadFile("utf8.log").find(" > ] " + sent + "\r\n"), std::string::npos);
}

// The language is the window's: Serival.ini of the working directory, else
// the locale; English for any language but Russian, Russian for Russian and
// for the C locale or none. Russian is told as before, byte for byte.
TEST_F(RunProgram, SpeaksTheLanguageKeptInSerivalIniElseTheLocales) {
  const std::string script = WriteScript("send AT\nfrobnicate\n", "bad.srv");
  const std::string good = WriteScript("send AT\nexpect OK\n", "good.srv");
  struct Said {
    std::string help;
    std::string scriptError;
    std::string portError;
  };
  const Said english{"Usage: serival-run [OPTIONS] SCRIPT\n",
                     "serival-run: " + script + ":2: unknown step \"frobnicate\" (steps:",
                     Path("none") + ": Cannot open the port.\nNo such device:"};
  const Said russian{run::RunHelpText(),
                     "serival-run: " + script + ":2: неизвестный шаг «frobnicate» (шаги:",
                     Path("none") + ": Что-то не открывается порт.\nТакого устройства нет:"};
  const struct {
    QString lang;
    std::string kept;
    const Said& says;
  } cases[] = {
      {"en_US.UTF-8", "", english},
      {"de_DE.UTF-8", "", english},
      {"ru_RU.UTF-8", "", russian},
      {"C", "", russian},
      {"", "", russian},
      {"ru_RU.UTF-8", "en", english},
      {"en_US.UTF-8", "ru", russian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("LANG=" + c.lang.toStdString() + " Language=" + c.kept);
    UseLocale(c.lang);
    KeepLanguage(c.kept);
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    if (&c.says == &russian) {
      EXPECT_EQ(help.out, c.says.help);
    } else {
      EXPECT_TRUE(help.out.starts_with(c.says.help)) << help.out;
    }
    const Outcome bad = Run({"--port", "x", script});
    EXPECT_EQ(bad.status, 3);
    EXPECT_TRUE(bad.err.starts_with(c.says.scriptError)) << bad.err;
    const Outcome port = Run({"--port", Path("none"), good});
    EXPECT_EQ(port.status, 2);
    EXPECT_TRUE(port.err.starts_with(c.says.portError)) << port.err;
  }
}

// In English not a Cyrillic letter is the program's own: the only ones
// printed or reported are the user's data, here the texts sent and awaited
// and the device's answer.
TEST_F(RunProgram, InEnglishOnlyTheUsersDataIsCyrillic) {
  UseLocale("en_US.UTF-8");
  const auto ownText = [](std::string text) {
    for (const std::string data : {"Привет", "Готово", "Пока"}) {
      std::size_t at = 0;
      while ((at = text.find(data)) != std::string::npos) text.erase(at, data.size());
    }
    return text;
  };
  const std::vector<std::pair<std::vector<std::string>, std::string>> unusable = {
      {{"--help"}, "Usage: serival-run"},
      {{"--port", "x", "--speed", "1", "a.srv"},
       "unknown option \"--speed\"\nTry 'serival-run --help' for more information.\n"},
      {{"--port", "x"}, "no script file given"},
      {{"--port", "x", WriteScript("expect /([0-9]+/\n", "b.srv")}, "b.srv:1: invalid regular"},
      {{"--port", "x", WriteScript("send Пока\nexpect 日本\n", "c.srv")},
       "c.srv:2: the text has characters that code page cp1251 cannot encode"},
      {{"--port", "x", Path("missing.srv")}, "missing.srv: cannot read the script"},
      {{"--port", "x", folder_.path().toStdString()}, "is a directory, not a script file"},
      {{"--port", "x", "--log", Path("no/x.log"), WriteScript("send A\n", "ok.srv")},
       "x.log: cannot create the log file"},
  };
  for (const auto& [arguments, says] : unusable) {
    const Outcome outcome = Run(arguments);
    EXPECT_NE((outcome.out + outcome.err).find(says), std::string::npos)
        << outcome.out << outcome.err;
    EXPECT_FALSE(HasCyrillic(ownText(outcome.out + outcome.err))) << outcome.out << outcome.err;
  }

  // A run: the port, every step, the answers and a missed expectation with
  // the bytes received, on the terminal and in the report.
  AnsweringDevice device;
  ASSERT_TRUE(device.Ready());
  const Outcome outcome = Run(
      {"--port", device.Path(), "--junit", Path("report.xml"),
       WriteScript("rts on\nsend AT\nexpect OK\nsend Привет\nexpect Готово\nexpect Пока 200\n")});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with(
      "port " + device.Path() + " open: 115200 baud, 8N1, flow control none\nline 1: rts on\n"))
      << outcome.out;
  EXPECT_NE(outcome.out.find("\n  matched in "), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.err.find("line 6: expect Пока 200\ntimed out after "), std::string::npos)
      << outcome.err;
  const std::string report = ReadFile("report.xml");
  EXPECT_NE(report.find("waiting for text &quot;Пока&quot;\">last bytes received"),
            std::string::npos)
      << report;
  for (const std::string& text : {outcome.out, outcome.err, report}) {
    EXPECT_FALSE(HasCyrillic(ownText(text))) << text;
  }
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
