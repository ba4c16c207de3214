// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/run_options.h"

#include <array>
#include <cctype>
#include <utility>

#include "run/script.h"
#include "serial/connection_rules.h"
#include "serial/line_options.h"

namespace run {

namespace {

// Turns the command line's arguments into RunOptions or one error text, and writes the line shape
// and the help. ReadRunArguments goes over the arguments twice: first only for --help and
// --version, then to gather the options, where TakesValue lets an option name through and
// TakeOption stores its value, up to the first error. What depends on the whole command line, such
// as a port being named, is tested after that. ParseLineShape and LineShapeText use the same two
// tables, so a row added there is both read and written; parity letters must be capitals, as the
// reader raises the letter before comparing.
constexpr std::array<std::pair<char, serial::Parity>, 5> kParityLetters = {{
    {'N', serial::Parity::None},
    {'E', serial::Parity::Even},
    {'O', serial::Parity::Odd},
    {'M', serial::Parity::Mark},
    {'S', serial::Parity::Space},
}};

constexpr std::array<std::pair<std::string_view, serial::StopBits>, 3> kStopBits = {{
    {"1", serial::StopBits::One},
    {"1.5", serial::StopBits::OneAndHalf},
    {"2", serial::StopBits::Two},
}};

// Applies one option with its value; the error text, or empty when taken.
std::string TakeOption(std::string_view name, std::string_view value, RunOptions& options,
                       TextLookup lookup) {
  // The refused value takes the place of %1, so each text given to it needs that mark.
  const auto refused = [&](const char* text) { return FillText(lookup("run", text), {value}); };
  if (name == "--port") {
    // An empty value can come from "--port=" or from an empty argument after the name.
    if (value.empty()) return lookup("run", TR_NOOP("run", "--port: не указан порт"));
    options.port = std::string(value);
  } else if (name == "--baud") {
    const auto baud = serial::SettingNumber(value);
    if (!baud) return refused(TR_NOOP("run", "--baud: ждётся скорость в бодах, а не «%1»"));
    options.line.baudRate = *baud;
  } else if (name == "--line") {
    const auto line = ParseLineShape(value, options.line);
    if (!line) {
      return refused(TR_NOOP("run",
                             "--line: ждётся вид 8N1 (биты 5–8, чётность N/E/O/M/S, стоп-биты 1, "
                             "1.5, 2), а не «%1»"));
    }
    options.line = *line;
  } else if (name == "--flow") {
    const auto flow = serial::FlowControlFromText(value);
    if (!flow) return refused(TR_NOOP("run", "--flow: ждётся none, rtscts или xonxoff, а не «%1»"));
    options.line.flowControl = *flow;
  } else if (name == "--timeout") {
    const auto ms = ParseMs(value);
    if (!ms) {
      return refused(TR_NOOP("run", "--timeout: ждётся время в мс от 0 до суток, а не «%1»"));
    }
    options.timeoutMs = *ms;
  } else if (name == "--encoding") {
    if (value == "cp1251") {
      options.encoding = TextEncoding::Cp1251;
    } else if (value == "utf-8" || value == "utf8") {
      options.encoding = TextEncoding::Utf8;
    } else {
      return refused(TR_NOOP("run", "--encoding: ждётся cp1251 или utf-8, а не «%1»"));
    }
  } else if (name == "--log" || name == "--junit" || name == "--csv") {
    if (value.empty()) return FillText(lookup("run", TR_NOOP("run", "%1: не указан файл")), {name});
    // A reference to the field the name selects, so the three file options share one test and one
    // assignment.
    std::string& file = name == "--log"     ? options.logFile
                        : name == "--junit" ? options.junitFile
                                            : options.csvFile;
    file = std::string(value);
  }
  // Reached after a value was stored, but also for a name no branch knows: a name added to
  // TakesValue needs its branch above, or its value would be dropped without an error.
  return {};
}

// Tells the options that need a value from the switches. Names are compared whole, so "-q=1" or
// "--check=1" arrives here as "-q" or "--check" and is refused as unknown.
bool TakesValue(std::string_view name) {
  for (const std::string_view known : {"--port", "--baud", "--line", "--flow", "--timeout",
                                       "--encoding", "--log", "--junit", "--csv"}) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

// Works on its own copy of the settings: a refused shape leaves the caller's untouched, and the
// baud rate and flow control pass through unchanged. "7e1.5" gives 7 data bits, even parity and
// one and a half stop bits.
std::optional<serial::LineSettings> ParseLineShape(std::string_view text,
                                                   serial::LineSettings settings) {
  // Three characters are the shortest shape, and the test of the length comes first because the
  // indexing here and below relies on it.
  if (text.size() < 3 || text[0] < '5' || text[0] > '8') return std::nullopt;
  settings.dataBits = text[0] - '0';
  // The cast matters: toupper is undefined for a negative char, which a byte of a non-ASCII letter
  // can be.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
  bool parityKnown = false;
  for (const auto& [parityLetter, parity] : kParityLetters) {
    if (letter == parityLetter) {
      settings.parity = parity;
      parityKnown = true;
    }
  }
  if (!parityKnown) return std::nullopt;
  for (const auto& [stopText, stopBits] : kStopBits) {
    // The whole rest must match, so "8N1.5" is not taken for "8N1" and "8N15" is refused.
    if (text.substr(2) == stopText) {
      settings.stopBits = stopBits;
      return settings;
    }
  }
  return std::nullopt;
}

// The reverse of ParseLineShape: each table holds a value once, so at most one letter and one stop
// text are added. A value that is in no row adds nothing.
std::string LineShapeText(const serial::LineSettings& settings) {
  std::string text = std::to_string(settings.dataBits);
  for (const auto& [letter, parity] : kParityLetters) {
    if (parity == settings.parity) text += letter;
  }
  for (const auto& [stopText, stopBits] : kStopBits) {
    if (stopBits == settings.stopBits) text += stopText;
  }
  return text;
}

RunArguments ReadRunArguments(std::span<const std::string_view> arguments, TextLookup lookup) {
  RunArguments result;
  for (const std::string_view argument : arguments) {
    // What follows "--" is no option, so a script may itself be named "--help".
    if (argument == "--") break;
    // This pass does not know which arguments are values: "--port --help" also asks for the help.
    // The answer is a fresh result, without any options.
    if (argument == "--help") return {.request = RunRequest::Help};
    if (argument == "--version") return {.request = RunRequest::Version};
  }
  // Marks the result and returns a copy of it; the options gathered before the error stay in it,
  // so the caller has to look at request first.
  const auto unusable = [&result](std::string error) {
    result.request = RunRequest::Unusable;
    result.error = std::move(error);
    return result;
  };

  bool optionsEnded = false;
  // A flag of its own rather than a test for an empty name: an empty argument also counts as the
  // script, and a second one after it is refused.
  bool haveScript = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "-q") {
      result.options.quiet = true;
    } else if (!optionsEnded && argument == "--check") {
      // The size test lets a lone "-" fall through to the script's name, where it means standard
      // input.
      result.options.checkOnly = true;
    } else if (!optionsEnded && argument.starts_with("-") && argument.size() > 1) {
      // Only the first "=" divides: "--log=a=b" gives the name "--log" and the value "a=b".
      // Without one, find gives npos and substr takes the whole argument as the name.
      const std::size_t equals = argument.find('=');
      const std::string_view name = argument.substr(0, equals);
      if (!TakesValue(name)) {
        return unusable(
            FillText(lookup("run", TR_NOOP("run", "неизвестный параметр «%1»")), {argument}));
      }
      std::string_view value;
      if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // Takes the next argument whatever it looks like, even one starting with "-", and moves
        // the index so the loop does not read it again. An option given twice keeps its last
        // value.
        value = arguments[++i];
      } else {
        return unusable(FillText(lookup("run", TR_NOOP("run", "%1: не указано значение")), {name}));
      }
      if (std::string error = TakeOption(name, value, result.options, lookup); !error.empty()) {
        return unusable(std::move(error));
      }
    } else if (haveScript) {
      return unusable(FillText(
          lookup("run", TR_NOOP("run", "лишний аргумент «%1»: сценарий уже указан")), {argument}));
    } else {
      result.options.script = std::string(argument);
      haveScript = true;
    }
  }
  // Tested after the loop because --check may stand after the script or before it. When both the
  // port and the script are missing, the port is the one reported.
  if (result.options.port.empty() && !result.options.checkOnly) {
    return unusable(lookup("run", TR_NOOP("run", "не указан порт (--port ИМЯ)")));
  }
  if (!haveScript) return unusable(lookup("run", TR_NOOP("run", "не указан файл сценария")));
  return result;
}

// The help is one message for the look-up, so a translation replaces the whole text. Its numbers
// are written by hand: 115200 and 1000 repeat kDefaultBaudRate and kDefaultTimeoutMs, and the exit
// codes repeat ExitStatus, so a change there has to be made here too.
std::string RunHelpText(TextLookup lookup) {
  return lookup(
      "run",
      TR_NOOP("run",
              "Использование: serival-run [ПАРАМЕТРЫ] СЦЕНАРИЙ\n"
              "\n"
              "Выполняет сценарий отправок и ожиданий через последовательный или сетевой\n"
              "порт без окна: проверка устройства после сборки прошивки, в CI, на стенде.\n"
              "\n"
              "  --port ИМЯ        порт (обязателен): /dev/ttyUSB0, /dev/serial/by-id/…,\n"
              "                    USB0 (как в списке портов окна), tcp://УЗЕЛ:ПОРТ,\n"
              "                    rfc2217://УЗЕЛ:ПОРТ\n"
              "  --baud N          скорость, бод (115200)\n"
              "  --line 8N1        биты данных 5–8, чётность N/E/O/M/S, стоп-биты 1, 1.5, 2\n"
              "  --flow ВИД        none, rtscts или xonxoff (none)\n"
              "  --timeout МС      сколько ждёт expect без своего времени и сколько\n"
              "                    отправка ждёт устройство, которое не принимает (1000)\n"
              "  --encoding ВИД    cp1251 или utf-8: кодировка текстов на линии (cp1251)\n"
              "  --log ФАЙЛ        файл лога в формате окна, со временем, в кодировке\n"
              "                    линии\n"
              "  --junit ФАЙЛ      отчёт JUnit XML: по testcase на каждое ожидание\n"
              "  --csv ФАЙЛ        числа принятых строк в CSV, как экспорт окна «График»\n"
              "                    (последние 1000000 строк)\n"
              "  -q                не печатать шаги и принятые пакеты\n"
              "  --check           только прочитать и проверить сценарий, порт не открывать\n"
              "  --help            показать эту справку и выйти\n"
              "  --version         показать версию и выйти\n"
              "\n"
              "Сценарий в UTF-8, по шагу в строке (СЦЕНАРИЙ - читается из стандартного\n"
              "ввода); пустые строки и строки с # пропускаются:\n"
              "  send ТЕКСТ            текст и хвост пакета (как в режиме ASCII)\n"
              "  sendhex 02 03 41      байты и хвост пакета (как в режиме HEX)\n"
              "  tail ХВОСТ            хвост следующих отправок, как в поле хвоста ($0D)\n"
              "  expect ТЕКСТ [МС]     ждать текст в ещё не разобранных принятых байтах\n"
              "  expect /РЕГВЫР/ [МС]  ждать совпадения с регулярным выражением\n"
              "                        (/РЕГВЫР/i: без учёта регистра)\n"
              "  expecthex 06 43 [МС]  ждать байты (время меньше 100 мс пишется как 050)\n"
              "  fail ТЕКСТ|/РЕГВЫР/   дальше прогон проваливается, как только устройство\n"
              "                        пришлёт это\n"
              "  flush                 забыть принятое и ещё не разобранное\n"
              "  wait МС, dtr on|off, rts on|off, break [МС]\n"
              "\n"
              "Код выхода: 0 все ожидания выполнены; 1 ожидание не выполнено вовремя\n"
              "или сработал fail; 2 порт не открылся или пропал, или устройство не приняло\n"
              "отправку; 3 сценарий или параметры не годятся; 128+N прервано сигналом N\n"
              "(130 Ctrl+C, 129 SIGHUP, 141 SIGPIPE, 143 SIGTERM).\n"));
}

}  // namespace run
