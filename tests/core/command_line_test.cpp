// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version: read from the arguments, and answered by the built
// program on the terminal without a display.
#include "core/command_line.h"
#include "core/qt_translation.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>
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
// `locale` replaces the locale variables, `workDir` the working directory.
Answer RunProgram(const QStringList& arguments, const QStringList& locale = {},
                  const QString& workDir = {}) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  if (!locale.isEmpty()) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      environment.remove(name);
    }
    for (const QString& variable : locale) {
      environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
  }
  program.setProcessEnvironment(environment);
  if (!workDir.isEmpty()) program.setWorkingDirectory(workDir);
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

// Both languages' --help say the same things: the same paragraphs, each with
// the same lines of options and the same names of files and settings.
TEST(CommandLine, HelpSaysTheSameInBothLanguages) {
  const std::string russian = HelpText();
  const std::string english = HelpText([](const char* context, const char* source) {
    const QString text = EnglishText(context, source);
    return text.isEmpty() ? std::string(source) : text.toStdString();
  });
  ASSERT_NE(russian, english);
  const auto paragraphs = [](const std::string& text) {
    return QString::fromStdString(text).split("\n\n").size();
  };
  EXPECT_EQ(paragraphs(russian), paragraphs(english));
  for (const char* name : {"ConfigTerminal", "Serival.ini", "OldCmd", "CmdConfig", "LOG_*.txt",
                           "$XDG_DATA_HOME/serival", "[View] Language=ru|en", "--help",
                           "--version"}) {
    EXPECT_NE(russian.find(name), std::string::npos) << name;
    EXPECT_NE(english.find(name), std::string::npos) << name;
  }
  EXPECT_NE(english.find("log files LOG_*.txt"), std::string::npos);
}

// --help speaks the language the window would start in: the one kept in
// Serival.ini of the working directory, else the system's.
TEST(CommandLine, ProgramAnswersHelpInTheWindowsLanguage) {
  QTemporaryDir english;
  QTemporaryDir russian;
  ASSERT_TRUE(english.isValid() && russian.isValid());
  for (const auto& [dir, kept] : {std::pair{&english, "en"}, std::pair{&russian, "ru"}}) {
    QFile ini(dir->filePath("Serival.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[View]\nLanguage=") + kept + "\n");
  }
  const QString englishStart = "Usage: serival [--help | --version]\n";
  const QString russianStart = QString::fromUtf8("Использование: serival");
  const struct {
    QStringList locale;
    QString workDir;
    QString start;
  } cases[] = {
      {{"LANG=en_US.UTF-8"}, {}, englishStart},
      {{"LANG=de_DE.UTF-8"}, {}, englishStart},
      {{"LANG=ru_RU.UTF-8"}, {}, russianStart},
      {{"LANG=C.UTF-8"}, {}, russianStart},
      {{"LANG=ru_RU.UTF-8"}, english.path(), englishStart},
      {{"LANG=en_US.UTF-8"}, russian.path(), russianStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.join(' ').toStdString() + " in " + c.workDir.toStdString());
    const Answer answer = RunProgram({"--help"}, c.locale, c.workDir);
    EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    EXPECT_TRUE(answer.out.startsWith(c.start)) << answer.out.toStdString();
    EXPECT_TRUE(answer.out.endsWith("\n"));
  }
}

TEST(CommandLine, ProgramAnswersVersionOnTheTerminal) {
  const Answer answer = RunProgram({"--version"});
  EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
  EXPECT_EQ(answer.out, "serival 1.14\n");
  EXPECT_TRUE(answer.err.isEmpty()) << answer.err.toStdString();
}

}  // namespace
