// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version: read from the arguments, and answered by the built
// program on the terminal without a display.
#include "core/command_line.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <string>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

TEST(CommandLine, OnlyHelpAndVersionAreTheProgramsOwn) {
  struct Case {
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
  } const cases[] = {
      {{}, CommandLineRequest::Run},
      {{"--help"}, CommandLineRequest::Help},
      {{"--version"}, CommandLineRequest::Version},
      {{"-platform", "offscreen", "--help"}, CommandLineRequest::Help},
      {{"--version", "--help"}, CommandLineRequest::Version},
      // Everything else runs the terminal as before: the toolkit's own
      // options, short forms and unknown words alike.
      {{"-h"}, CommandLineRequest::Run},
      {{"-v"}, CommandLineRequest::Run},
      {{"--helpme"}, CommandLineRequest::Run},
      {{"help"}, CommandLineRequest::Run},
      {{"-style", "fusion"}, CommandLineRequest::Run},
      {{"--bogus", "COM1"}, CommandLineRequest::Run},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string_view a : c.arguments) shown += std::string(a) + ' ';
    EXPECT_EQ(ReadCommandLine(c.arguments), c.request) << shown;
  }
}

struct Answer {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the built program with no display at all: an answer that needed a
// window would fail.
Answer RunProgram(const QStringList& arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  program.setProcessEnvironment(environment);
  program.start(SERIVAL_PROGRAM, arguments);
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return {};
  }
  return {.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          .out = QString::fromUtf8(program.readAllStandardOutput()),
          .err = QString::fromUtf8(program.readAllStandardError())};
}

TEST(CommandLine, ProgramAnswersHelpOnTheTerminal) {
  const Answer answer = RunProgram({"--help"});
  EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
  EXPECT_EQ(answer.out.toStdString(), HelpText());
  EXPECT_TRUE(answer.out.startsWith("Использование: serival [--help | --version]\n"));
  EXPECT_TRUE(answer.err.isEmpty()) << answer.err.toStdString();
}

TEST(CommandLine, ProgramAnswersVersionOnTheTerminal) {
  const Answer answer = RunProgram({"--version"});
  EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
  EXPECT_EQ(answer.out, "serival 1.13\n");
  EXPECT_TRUE(answer.err.isEmpty()) << answer.err.toStdString();
}

}  // namespace
