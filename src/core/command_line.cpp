// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

// Turns the program's arguments into one request and composes the help and version texts, which
// are returned as strings and not printed here. The arguments are scanned in order and the first
// known option decides, so "--version --help" gives Version. Unknown arguments are skipped without
// an error, and an empty list gives Run.
CommandLineRequest ReadCommandLine(std::span<const std::string_view> arguments) {
  for (const std::string_view argument : arguments) {
    if (argument == "--help") return CommandLineRequest::Help;
    if (argument == "--version") return CommandLineRequest::Version;
  }
  return CommandLineRequest::Run;
}

std::string HelpText(TextLookup lookup) {
  // The whole text is looked up as one string; the context "core" stands both here and in TR_NOOP,
  // so change the two together.
  return lookup("core",
                TR_NOOP("core",
                        "Использование: serival [--help | --version]\n"
                        "\n"
                        "Serival — терминал для последовательных (COM) портов. Порт, скорость,\n"
                        "биты данных, стоп-биты, чётность и управление потоком выбираются\n"
                        "в окне программы.\n"
                        "\n"
                        "Настройки (ConfigTerminal, Serival.ini), история команд (OldCmd),\n"
                        "макросы (CmdConfig) и журналы LOG_*.txt хранятся в текущем каталоге.\n"
                        "Из меню рабочего стола программа запускается в каталоге\n"
                        "$XDG_DATA_HOME/serival (обычно ~/.local/share/serival).\n"
                        "\n"
                        "Окно говорит по-русски или по-английски: [View] Language=ru|en\n"
                        "в Serival.ini, иначе язык системы.\n"
                        "\n"
                        "  --help     показать эту справку и выйти\n"
                        "  --version  показать версию и выйти\n"));
}

std::string VersionText(std::string_view version, std::string_view program) {
  // Both views are copied into strings because std::string's + takes no string_view.
  return std::string(program) + " " + std::string(version) + "\n";
}
