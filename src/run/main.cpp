// SPDX-License-Identifier: GPL-3.0-or-later
// serival-run: a script of sends and expectations over one port, without a
// window. Qt Core, Network and SerialPort only, so it runs on a server or in
// CI with no display.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/qt_clock.h"
#include "core/qt_translation.h"
#include "core/translatable.h"
#include "log/log_file_writer.h"
#include "plot/csv_export.h"
#include "plot/plot_feed.h"
#include "run/junit_report.h"
#include "run/qt_interrupt_watch.h"
#include "run/qt_line_text.h"
#include "run/qt_script_runner.h"
#include "run/run_options.h"
#include "run/script.h"
#include "serial/qt_serial_port.h"
#include "store/qt_kept_language.h"
#include "store/qt_record_file.h"

namespace {

// A closed or full standard output is a failure, as for any shell tool.
int Answer(const std::string& text) {
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

void PrintLine(std::FILE* stream, const std::string& text) {
  std::fputs((text + "\n").c_str(), stream);
  std::fflush(stream);
}

void Complain(const std::string& text) { PrintLine(stderr, "serival-run: " + text); }

// "NAME: text" with the marked text in the language in force and its %1 filled.
void Complain(const std::string& name, const char* text, std::string_view part = {}) {
  Complain(name + ": " + FillText(TranslatedText("run", text), {part}));
}

constexpr std::string_view kStandardInput = "-";

// The script given as "-", to its end or one byte past the largest script.
FileBytes ReadStandardInput() {
  FileBytes result;
  QFile input;
  if (!input.open(stdin, QIODevice::ReadOnly)) {
    result.status = {.ok = false, .error = input.errorString()};
    return result;
  }
  QByteArray bytes;
  while (bytes.size() <= static_cast<qsizetype>(run::kMaxScriptBytes)) {
    const QByteArray more =
        input.read(static_cast<qint64>(run::kMaxScriptBytes) + 1 - bytes.size());
    if (more.isEmpty()) break;
    bytes += more;
  }
  if (input.error() != QFileDevice::NoError) {
    result.status = {.ok = false, .error = input.errorString()};
    return result;
  }
  result.status.ok = true;
  result.bytes.assign(bytes.begin(), bytes.end());
  return result;
}

// The script, or the complaint that it cannot be used (printed).
std::optional<run::Script> ReadScript(const std::string& path, run::TextEncoding encoding) {
  const QString name = QString::fromStdString(path);
  const bool standardInput = path == kStandardInput;
  if (!standardInput && QFileInfo(name).isDir()) {
    Complain(path, TR_NOOP("run", "это каталог, а не файл сценария"));
    return std::nullopt;
  }
  // One byte more than a script may have tells a longer file.
  const FileBytes file =
      standardInput ? ReadStandardInput() : ReadRecordFile(name, run::kMaxScriptBytes + 1);
  if (!file.status.ok) {
    Complain(path, TR_NOOP("run", "сценарий не читается: %1"), file.status.error.toStdString());
    return std::nullopt;
  }
  run::Script script = run::ParseScript(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
      TranslatedText);
  if (!script.error) script.error = run::CheckScript(script, encoding);
  if (script.error) {
    const std::string where =
        script.error->line > 0 ? path + ":" + std::to_string(script.error->line) : path;
    Complain(where + ": " + script.error->why);
    return std::nullopt;
  }
  return script;
}

// The report and the CSV are written once the run ends; a place they cannot
// be written to is told before any port opens, as the log's is.
bool CheckOutputPlaces(const run::RunOptions& options) {
  for (const std::string* path : {&options.junitFile, &options.csvFile}) {
    if (path->empty()) continue;
    if (const FileStatus place = CheckFilePlace(QString::fromStdString(*path)); !place.ok) {
      Complain(*path,
               path == &options.junitFile ? TR_NOOP("run", "отчёт JUnit не записать: %1")
                                          : TR_NOOP("run", "CSV не записать: %1"),
               place.error.toStdString());
      return false;
    }
  }
  return true;
}

bool WriteReport(const run::RunOptions& options, const run::ScriptRunner& runner) {
  const std::string suite =
      options.script == kStandardInput
          ? "stdin"
          : QFileInfo(QString::fromStdString(options.script)).fileName().toStdString();
  const std::string xml = run::JUnitReport(suite, runner.Results(), runner.ElapsedMs());
  const FileStatus status =
      WriteRecordFile(QString::fromStdString(options.junitFile),
                      std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()));
  if (!status.ok) {
    Complain(options.junitFile, TR_NOOP("run", "отчёт JUnit не записан: %1"),
             status.error.toStdString());
  }
  return status.ok;
}

bool WriteCsvFile(const std::string& path, const plot::PlotFeed& feed) {
  std::string text;
  plot::WriteCsv(feed.Samples(), feed.Parser().Names(),
                 [&](std::string_view row) { text.append(row); });
  const FileStatus status =
      WriteRecordFile(QString::fromStdString(path),
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!status.ok) Complain(path, TR_NOOP("run", "CSV не записан: %1"), status.error.toStdString());
  return status.ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("serival-run");
  // The language the window would speak here: Serival.ini of the working
  // directory, else the system's. Every text below, --help first, is in it.
  Translation language;
  language.Use(StartLanguage(QDir::currentPath()));

  const run::RunArguments parsed = run::ReadRunArguments(arguments, TranslatedText);
  switch (parsed.request) {
    case run::RunRequest::Help: return Answer(run::RunHelpText(TranslatedText));
    case run::RunRequest::Version: return Answer(VersionText(SERIVAL_VERSION, "serival-run"));
    case run::RunRequest::Unusable:
      Complain(parsed.error + "\n" +
               TranslatedText("run", TR_NOOP("run", "Подробнее: serival-run --help")));
      return run::kExitScript;
    case run::RunRequest::Run: break;
  }
  const run::RunOptions& options = parsed.options;

  std::optional<run::Script> script = ReadScript(options.script, options.encoding);
  if (!script) return run::kExitScript;
  if (options.checkOnly) return run::kExitMet;
  if (!CheckOutputPlaces(options)) return run::kExitScript;

  // The window's log file format, byte for byte, each line written to the
  // system at once so a failure is seen with the line that failed.
  logs::LogFileWriter logFile;
  if (!options.logFile.empty()) {
    if (const logs::LogFileResult made = logFile.Create(options.logFile); !made.ok) {
      Complain(options.logFile, TR_NOOP("run", "файл лога не создаётся: %1"), made.reason);
      return run::kExitScript;
    }
  }
  bool logFailed = false;

  SystemClock clock;
  serial::QtPortSystem ports;
  // The received lines through the plot window's parser, kept as its buffer
  // at its largest and written once the run ends.
  plot::PlotFeed csv(plot::kMaxCapacity);
  const std::int64_t startMs = clock.SteadyMs();
  run::ScriptRunner::Output output{
      .trafficLine =
          [&](const std::string& line) {
            if (logFile.IsOpen()) {
              if (const logs::LogFileResult written = logFile.WriteLine(line); !written.ok) {
                // Said once; the run goes on, its status tells the loss.
                Complain(options.logFile, TR_NOOP("run", "запись в файл лога прекращена: %1"),
                         written.reason);
                logFile.Close();
                logFailed = true;
              }
            }
            if (!options.quiet) {
              PrintLine(stdout,
                        run::ShownText(std::span(reinterpret_cast<const std::uint8_t*>(line.data()),
                                                 line.size()),
                                       options.encoding)
                            .toStdString());
            }
          },
      .progress = {},
      .problem = [](const std::string& text) { PrintLine(stderr, text); },
      .received = {},
  };
  if (!options.csvFile.empty()) {
    output.received = [&](std::span<const std::uint8_t> bytes) {
      csv.Feed(bytes, clock.SteadyMs() - startMs);
    };
  }
  if (!options.quiet) {
    output.progress = [](const std::string& text) { PrintLine(stdout, text); };
  }
  run::ScriptRunner runner(options, std::move(*script), ports, clock, std::move(output));
  InterruptWatch interrupts;
  QObject::connect(&interrupts, &InterruptWatch::interrupted, &runner,
                   &run::ScriptRunner::Interrupt);
  QObject::connect(&runner, &run::ScriptRunner::finished, &app, &QCoreApplication::exit);
  QTimer::singleShot(0, &runner, &run::ScriptRunner::Start);
  int status = QCoreApplication::exec();
  logFile.Close();

  // A report or a log that cannot be written must not let a run pass.
  const bool reported = options.junitFile.empty() || WriteReport(options, runner);
  const bool csvWritten = options.csvFile.empty() || WriteCsvFile(options.csvFile, csv);
  if ((!reported || logFailed || !csvWritten) && status == run::kExitMet) status = run::kExitScript;
  return status;
}
