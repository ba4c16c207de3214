// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the real main window after a short exchange with a device and
// saves it as a PNG: the picture of the README, made again whenever the
// window changes (scripts/screenshot.sh). Given a second file, it then opens
// the plot window, lets the device print a few hundred lines of named
// measurements and saves that window too.
//
// The device is a pseudo-terminal that answers each command as a modem
// would. Where /dev is writable it is linked as the first free
// /dev/ttyUSB<n>, so the port box shows a name a user would see; otherwise
// the port box holds the path of a link in a temporary folder.
//
// The run is also a test of the suite (tools.screenshot): a shown window
// that takes a device's bursts on the real clock, with nothing but its own
// polling to fetch them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "core/qt_clock.h"
#include "core/qt_text_codec.h"
#include "serial/link.h"
#include "serial/qt_serial_port.h"
#include "support/pty_device.h"
#include "support/test_seams.h"
#include "support/wait_for.h"
#include "ui/log_memo.h"
#include "ui/plot_window.h"
#include "ui/qt_application.h"

namespace {

using namespace std::chrono_literals;

struct Exchange {
  const char* command;
  const char* answer;
};
constexpr Exchange kExchanges[] = {
    {"AT", "OK\r\n"},
    {"AT+CSQ", "+CSQ: 21,0\r\nOK\r\n"},
};

// The user's own names, in the user's language.
struct Macro {
  const char* name;
  const char* englishName;
  const char* command;
};
constexpr Macro kMacros[] = {
    {"Связь", "Link", "AT"},          {"Модем", "Modem", "ATI"},   {"Сигнал", "Signal", "AT+CSQ"},
    {"Сеть", "Network", "AT+COPS?"},  {"Сброс", "Reset", "ATZ"},   {"Эхо выкл.", "Echo off", "ATE0"},
};

std::unique_ptr<PtyDevice> MakeDevice(std::string& portName) {
  // The test suite's run keeps out of /dev: a /dev/ttyUSB<n> appearing
  // would change the port lists other tests read at the same time.
  if (::access("/dev", W_OK) == 0 && std::getenv("SERIVAL_SCREENSHOT_TEMP_LINK") == nullptr) {
    for (int n = 0; n < 100; ++n) {
      const std::string link = "/dev/ttyUSB" + std::to_string(n);
      std::error_code error;
      if (std::filesystem::exists(std::filesystem::symlink_status(link, error))) continue;
      portName = "USB" + std::to_string(n);
      return std::make_unique<PtyDevice>(std::filesystem::path(link));
    }
  }
  auto device = std::make_unique<PtyDevice>();
  portName = device->LinkPath();
  return device;
}

// A sensor board's output: a temperature drifting up, a humidity that
// swings and a fan's duty cycle that steps, as "label:value" lines.
std::string MeasurementLines(int count) {
  std::string lines = "boot: sensor board v1.4\r\n";
  for (int n = 0; n < count; ++n) {
    const double temp = 21.5 + 0.01 * n + 0.4 * std::sin(n / 9.0);
    const double hum = 40.0 + 6.0 * std::sin(n / 31.0) + 0.8 * std::cos(n / 4.0);
    const int fan = 20 + 10 * ((n / 60) % 3);
    char line[64];
    std::snprintf(line, sizeof line, "temp:%.2f,hum:%.1f,fan:%d\r\n", temp, hum, fan);
    lines += line;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const bool english = argc >= 3 && std::string_view(argv[2]) == "en";
  if (argc < 2 || argc > 4 || (argc >= 3 && !english && std::string_view(argv[2]) != "ru")) {
    std::fprintf(stderr, "usage: %s MAIN.png [ru|en [PLOT.png]]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));

  QTemporaryDir workDir;
  if (!workDir.isValid()) return 1;
  {
    // The choice as the line window keeps it, whatever the system's language.
    QFile ini(QDir(workDir.path()).filePath("Serival.ini"));
    const QByteArray choice = english ? "[View]\nLanguage=en\n" : "[View]\nLanguage=ru\n";
    if (!ini.open(QIODevice::WriteOnly) || ini.write(choice) != choice.size()) return 1;
  }
  std::string portName;
  const std::unique_ptr<PtyDevice> device = MakeDevice(portName);

  // The device: every command line that ends in CR gets its answer.
  std::string heard;
  QTimer modem;
  QObject::connect(&modem, &QTimer::timeout, [&] {
    for (const std::uint8_t byte : device->ReadAvailable()) heard.push_back(static_cast<char>(byte));
    for (std::size_t end; (end = heard.find('\r')) != std::string::npos;) {
      const std::string command = heard.substr(0, end);
      heard.erase(0, end + 1);
      for (const Exchange& exchange : kExchanges) {
        if (command == exchange.command) device->Write(exchange.answer);
      }
    }
  });
  modem.start(5);

  serial::QtPortSystem ports;
  SystemClock clock;
  RecordingDialogs dialogs;
  TestPointer pointer;
  SerivalApplication serival(Seams{ports, clock, dialogs, pointer, workDir.path()});
  TForm1& form = serival.Form1;
  // A first start in a fresh folder says that it makes a new macro store;
  // that is all it may say.
  dialogs.messages.removeAll(TForm1::tr("Проблема с файлом конфигурации, он будет перезаписан",
                                        "there is no macro file yet"));
  for (std::int32_t slot = 1; const Macro& macro : kMacros) {
    form.SetCmdName(1, slot,
                    ToCp1251(QString::fromUtf8(english ? macro.englishName : macro.name)));
    form.SetCmd(1, slot, macro.command);
    ++slot;
  }
  form.ReadListCmd(1);
  form.show();

  form.VisTime->click();
  form.ComPort->setEditText(QString::fromStdString(portName));
  form.BaudRate->setCurrentText("115200");
  form.BTConnect->click();
  if (!form.SerialLink->IsOpen()) {
    std::fprintf(stderr, "the port did not open: %s\n", dialogs.messages.join(" | ").toLocal8Bit().constData());
    return 1;
  }

  qsizetype answers = 0;
  for (const Exchange& exchange : kExchanges) {
    form.MainStrCmd->setText(exchange.command);
    QTest::keyClick(form.MainStrCmd, Qt::Key_Return);
    ++answers;  // every answer ends in OK
    if (!WaitFor([&] { return form.MainWindow->toPlainText().count("OK") == answers; })) {
      std::fprintf(stderr, "no answer to %s in the log\n", exchange.command);
      return 1;
    }
  }
  form.MainStrCmd->setText("AT+COPS?");
  WaitFor([] { return false; }, EventLoop::Turns, 200ms);  // the window settles

  if (!dialogs.messages.isEmpty()) {
    std::fprintf(stderr, "unexpected messages: %s\n", dialogs.messages.join(" | ").toLocal8Bit().constData());
    return 1;
  }
  if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 4) {
    form.BTPlot->click();
    TFormPlot* const plot = form.FormPlot;
    plot->resize(760, 420);
    constexpr int kLines = 600;
    // In pieces a terminal's buffer takes, as a device at 115200 baud would.
    const std::string lines = MeasurementLines(kLines);
    std::size_t written = 0;
    QTimer sensor;
    QObject::connect(&sensor, &QTimer::timeout, [&] {
      const std::size_t piece = std::min<std::size_t>(1024, lines.size() - written);
      device->Write(lines.substr(written, piece));
      written += piece;
      if (written == lines.size()) sensor.stop();
    });
    sensor.start(5);
    if (!WaitFor([&] { return plot->Feed().Samples().size() == kLines; }, EventLoop::Turns, 10s)) {
      std::fprintf(stderr, "the plot took %zu of the device's %d lines\n",
                   plot->Feed().Samples().size(), kLines);
      return 1;
    }
    WaitFor([] { return false; }, EventLoop::Turns, 200ms);  // the next frame is drawn
    if (!plot->grab().save(QString::fromLocal8Bit(argv[3]), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", argv[3]);
      return 1;
    }
  }
  form.BTConnect->click();
  return 0;
}
