// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of serival-run: the options and their values, the line
// shape, and what makes a command line unusable.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "core/qt_translation.h"
#include "run/run_options.h"
#include "support/cyrillic.h"

namespace {

using run::RunRequest;
using serial::FlowControl;
using serial::Parity;
using serial::StopBits;

// Reads command lines through run::ReadRunArguments and checks the request, the options and the
// error text that come back. The request says whether to run, show help or the version, or refuse
// the line as unusable, and the tests look at it before they trust the options. Without a second
// argument the messages are Russian; passing TranslatedText gives them in the language in use. The
// last test covers the line shape, such as 8N1, on its own, from text to settings and back.
run::RunArguments Read(const std::vector<std::string_view>& arguments) {
  return run::ReadRunArguments(arguments);
}

TEST(RunOptions, DefaultsAreTheIssuedOnes) {
  const run::RunArguments parsed = Read({"--port", "/dev/ttyUSB0", "check.srv"});
  ASSERT_EQ(parsed.request, RunRequest::Run) << parsed.error;
  const run::RunOptions& o = parsed.options;
  EXPECT_EQ(o.port, "/dev/ttyUSB0");
  EXPECT_EQ(o.script, "check.srv");
  // Fields not named here must hold the defaults of LineSettings; together they make 8N1 without
  // flow control, the line the program prints at the start of a run without line options.
  EXPECT_EQ(o.line, (serial::LineSettings{.baudRate = 115200, .dataBits = 8}));
  EXPECT_EQ(o.timeoutMs, 1000);
  EXPECT_TRUE(o.logFile.empty());
  EXPECT_TRUE(o.junitFile.empty());
  EXPECT_EQ(o.encoding, run::TextEncoding::Cp1251);  // as in the window
  EXPECT_FALSE(o.quiet);
  EXPECT_FALSE(o.checkOnly);
}

TEST(RunOptions, EncodingCheckAndTheScriptFromStandardInput) {
  // The rows with --check name no port, which is accepted because the script is only checked. A
  // lone "-" is taken as the script and not as an option.
  const struct {
    std::vector<std::string_view> arguments;
    run::TextEncoding encoding;
    bool checkOnly;
    std::string script;
  } cases[] = {
      {{"--port", "x", "--encoding", "utf-8", "a.srv"}, run::TextEncoding::Utf8, false, "a.srv"},
      {{"--port", "x", "--encoding=cp1251", "-"}, run::TextEncoding::Cp1251, false, "-"},
      {{"--check", "a.srv"}, run::TextEncoding::Cp1251, true, "a.srv"},
      {{"--check", "--encoding", "utf-8", "-"}, run::TextEncoding::Utf8, true, "-"},
  };
  for (const auto& c : cases) {
    const run::RunArguments parsed = Read(c.arguments);
    // A check is not a request of its own: it arrives as Run with checkOnly set.
    ASSERT_EQ(parsed.request, RunRequest::Run) << parsed.error;
    EXPECT_EQ(parsed.options.encoding, c.encoding) << c.script;
    EXPECT_EQ(parsed.options.checkOnly, c.checkOnly) << c.script;
    EXPECT_EQ(parsed.options.script, c.script);
  }
}

TEST(RunOptions, EveryOptionInBothForms) {
  // Mixes "--name value" with "--name=value". The port's value keeps its own colons and brackets,
  // and the flow control is accepted in capitals.
  const run::RunArguments parsed =
      Read({"-q", "--port=rfc2217://[::1]:2217", "--baud", "9600", "--line=7E1", "--flow",
            "RTSCTS", "--timeout", "250", "--log", "run.log", "--junit=report.xml", "--", "-x.srv"});
  ASSERT_EQ(parsed.request, RunRequest::Run) << parsed.error;
  const run::RunOptions& o = parsed.options;
  EXPECT_EQ(o.port, "rfc2217://[::1]:2217");
  // The single value "7E1" sets data bits, parity and stop bits, while the rate comes from --baud.
  EXPECT_EQ(o.line, (serial::LineSettings{.baudRate = 9600,
                                          .dataBits = 7,
                                          .stopBits = StopBits::One,
                                          .parity = Parity::Even,
                                          .flowControl = FlowControl::RtsCts}));
  EXPECT_EQ(o.timeoutMs, 250);
  EXPECT_EQ(o.logFile, "run.log");
  EXPECT_EQ(o.junitFile, "report.xml");
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.script, "-x.srv");  // after "--" a name may start with a dash
}

TEST(RunOptions, HelpAndVersionWinOverEverythingElse) {
  // An unknown option alone would make the line unusable, yet --help after it still gets the help.
  EXPECT_EQ(Read({"--bogus", "--help"}).request, RunRequest::Help);
  EXPECT_EQ(Read({"--version"}).request, RunRequest::Version);
  // After "--" it is the script's name.
  const run::RunArguments script = Read({"--port", "x", "--", "--help"});
  EXPECT_EQ(script.request, RunRequest::Run);
  EXPECT_EQ(script.options.script, "--help");
}

TEST(RunOptions, UnusableCommandLinesSayWhy) {
  // Each text is a piece that the error must contain: the full wording in some rows, just the
  // option's name in others. The "-1" after --timeout is read as its value and refused as such,
  // not as an unknown option. "--port=" and "--log=" give an empty value, which is refused too.
  // With --check alone the complaint is about the script, as no port is needed.
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"check.srv"}, "не указан порт"},
      {{"--port", "x"}, "не указан файл сценария"},
      {{"--port", "x", "a.srv", "b.srv"}, "лишний аргумент «b.srv»"},
      {{"--port", "x", "--speed", "9600", "a"}, "неизвестный параметр «--speed»"},
      {{"--port", "x", "-v", "a"}, "неизвестный параметр «-v»"},
      {{"--port", "x", "a", "--baud"}, "--baud: не указано значение"},
      {{"--port", "x", "--baud", "fast", "a"}, "--baud"},
      {{"--port", "x", "--baud", "0", "a"}, "--baud"},
      {{"--port", "x", "--line", "9N1", "a"}, "--line"},
      {{"--port", "x", "--line", "8X1", "a"}, "--line"},
      {{"--port", "x", "--line", "8N3", "a"}, "--line"},
      {{"--port", "x", "--flow", "hardware", "a"}, "--flow"},
      {{"--port", "x", "--timeout", "-1", "a"}, "--timeout"},
      {{"--port=", "a"}, "--port"},
      {{"--port", "x", "--log=", "a"}, "--log"},
      {{"--port", "x", "--encoding", "koi8-r", "a"}, "--encoding: ждётся cp1251 или utf-8"},
      {{"--check"}, "не указан файл сценария"},
  };
  for (const auto& [arguments, says] : cases) {
    const run::RunArguments parsed = Read(arguments);
    EXPECT_EQ(parsed.request, RunRequest::Unusable) << says;
    EXPECT_NE(parsed.error.find(says), std::string::npos) << parsed.error;
  }
  // In English, with no Russian left in what is wrong.
  Translation language;
  // The language has to be set before the lines are read again, because the error text is composed
  // during reading.
  language.Use(Language::English);
  // The expected pieces are Russian, so this pass cannot search for them; it asks only that there
  // is a message and that it holds no Cyrillic. The arguments in the table are all Latin, so a
  // Cyrillic letter could come only from the program's own words.
  for (const auto& [arguments, says] : cases) {
    const run::RunArguments parsed = run::ReadRunArguments(arguments, TranslatedText);
    EXPECT_EQ(parsed.request, RunRequest::Unusable) << says;
    EXPECT_FALSE(parsed.error.empty()) << says;
    EXPECT_FALSE(HasCyrillic(parsed.error)) << parsed.error;
  }
}

TEST(RunOptions, LineShapes) {
  // The shape says nothing about the rate, so ParseLineShape has to carry the 9600 over from here
  // into its result.
  const serial::LineSettings base{.baudRate = 9600};
  // A row that leaves out stopBits relies on the default being one stop bit, as for "7e1" and
  // "8S1".
  const std::vector<std::pair<std::string_view, serial::LineSettings>> good = {
      {"8N1", {.baudRate = 9600, .dataBits = 8, .stopBits = StopBits::One}},
      {"7e1", {.baudRate = 9600, .dataBits = 7, .parity = Parity::Even}},
      {"5O1.5", {.baudRate = 9600, .dataBits = 5, .stopBits = StopBits::OneAndHalf, .parity = Parity::Odd}},
      {"6M2", {.baudRate = 9600, .dataBits = 6, .stopBits = StopBits::Two, .parity = Parity::Mark}},
      {"8S1", {.baudRate = 9600, .dataBits = 8, .parity = Parity::Space}},
  };
  for (const auto& [text, settings] : good) {
    EXPECT_EQ(run::ParseLineShape(text, base), settings) << text;
    // And back, with the letter in upper case.
    std::string shown(text);
    // The data bits are a single digit, so the parity letter is at index 1: "7e1" has to come back
    // as "7E1". The cast to unsigned char is needed because toupper is undefined for negative
    // values other than EOF.
    shown[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[1])));
    EXPECT_EQ(run::LineShapeText(settings), shown);
  }
  // Data bits run from 5 to 8, and stop bits must be written exactly as 1, 1.5 or 2: "8N1.0" is
  // refused though the number is equal, and "8N15" is not read as 1.5 or as 1 with a rest.
  for (const std::string_view bad : {"", "8N", "4N1", "9N1", "8N1.0", "8N15", "8NN1", "N81"}) {
    EXPECT_FALSE(run::ParseLineShape(bad, base)) << bad;
  }
}

}  // namespace
