// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's entry point. Its files live in the working directory; of
// the command line only --help and --version are its own.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/qt_translation.h"
#include "store/qt_kept_language.h"
#include "ui/qt_application.h"
#include "ui/x_event_queue_waker.h"

namespace {

// A closed or full standard output is a failure, as for any shell tool.
int Answer(const std::string& text) {
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

std::string English(const char* context, const char* source) {
  const QString text = EnglishText(context, source);
  return text.isEmpty() ? std::string(source) : text.toStdString();
}

// --help speaks the language the window would start in.
std::string Help() {
  return HelpText(StartLanguage(QDir::currentPath()) == Language::English ? English : SourceText);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  switch (ReadCommandLine(arguments)) {
    case CommandLineRequest::Help: return Answer(Help());
    case CommandLineRequest::Version: return Answer(VersionText(SERIVAL_VERSION));
    case CommandLineRequest::Run: break;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("Serival");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  InstallXEventQueueWaker(app);

  SystemSeams system;
  SerivalApplication serival(system.In(QDir::currentPath()));
  serival.Form1.show();
  return QApplication::exec();
}
