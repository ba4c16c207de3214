// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program figures of the terminal: the real main window (offscreen when
// no display is set, else on that display) on a real pseudo-terminal whose
// device side a child process plays, so the terminal's own CPU time is
// measured apart from the device's.
//
//   bench_terminal            every scenario, each in a fresh process
//   bench_terminal NAME       one scenario: flood, wide-ascii, wide-hex, idle,
//                             after-answer, period, plot, startup
//                             (plot runs each stream SERIVAL_PLOT_SECONDS, 60)
//   bench_terminal startup OTHER
//                             start-up, taking turns with another build's
//                             bench_terminal OTHER
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "process_usage.h"
#include "serial/link.h"
#include "store/macro_store.h"
#include "store/qt_record_file.h"
#include "support/pty_device.h"
#include "ui/frame_pacer.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"
#include "ui/plot_canvas.h"
#include "ui/plot_window.h"
#include "ui/qt_application.h"
#include "ui/static_text.h"

using store::MacroStore;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
double NowSeconds() { return Seconds(Clock::now().time_since_epoch()); }

// A pipe for a few numbers from the device process back to the terminal's.
struct Pipe {
  int fd[2]{-1, -1};
  Pipe() {
    if (pipe(fd) != 0) std::abort();
  }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
  void Send(const std::vector<double>& values) const {
    const auto bytes = values.size() * sizeof(double);
    if (write(fd[1], values.data(), bytes) != static_cast<ssize_t>(bytes)) std::abort();
  }
  std::vector<double> Receive(std::size_t count) const {
    std::vector<double> values(count);
    auto* out = reinterpret_cast<char*>(values.data());
    std::size_t got = 0;
    while (got < count * sizeof(double)) {
      const ssize_t n = read(fd[0], out + got, count * sizeof(double) - got);
      if (n <= 0) std::abort();
      got += static_cast<std::size_t>(n);
    }
    return values;
  }
};

// Plays the device in a child process once `go` is signalled; the child never
// returns (and so never runs the parent's destructors).
pid_t StartDevice(const Pipe& go, const std::function<void()>& play) {
  const pid_t pid = fork();
  if (pid == 0) {
    char c;
    if (read(go.fd[0], &c, 1) != 1) _exit(1);
    try {
      play();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "device: %s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  return pid;
}

void Signal(const Pipe& go) {
  if (write(go.fd[1], "g", 1) != 1) std::abort();
}

// A sound, full macro store, so that start-up has no message to show.
void WriteMacroStore(const QTemporaryDir& dir) {
  const auto store = std::make_unique<MacroStore>();
  store->Rebuild();
  if (!WriteRecordFile(dir.filePath("CmdConfig"), store->Bytes()).ok) std::abort();
}

// The terminal as a user starts it, in a fresh working directory.
class Terminal {
 public:
  Terminal() {
    WriteMacroStore(dir_);
    app_ = std::make_unique<SerivalApplication>(system_.In(dir_.path()));
    Form().show();
    QCoreApplication::processEvents();
  }
  TForm1& Form() { return app_->Form1; }

  void Connect(const PtyDevice& device) {
    Form().ComPort->setEditText(QString::fromStdString(device.LinkPath()));
    Form().BTConnectClick();
    if (!Form().SerialLink->IsOpen()) {
      std::fprintf(stderr, "the port did not open\n");
      std::exit(1);
    }
  }

 private:
  QTemporaryDir dir_;
  SystemSeams system_;
  std::unique_ptr<SerivalApplication> app_;
};

// Whether the window still has something to bring on screen: lines the log
// window has not shown yet, or a paint held back for the next frame.
bool ScreenBehind(const TForm1& form) {
  const auto* pacer = form.findChild<FramePacer*>();
  return form.MainWindow->ScreenBehind() || (pacer && pacer->FrameHeld());
}

// Counts the paints a widget receives.
class PaintCount final : public QObject {
 public:
  explicit PaintCount(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  long paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// Runs the event loop until every byte has been received, logged and shown,
// and returns the steady time at which the terminal went idle after that.
double RunUntilCaughtUp(TForm1& form, std::int64_t totalBytes, double limitSeconds) {
  double idleAt = 0;
  auto* dispatcher = QAbstractEventDispatcher::instance();
  const auto watch = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
    if (idleAt == 0 && form.Log->Statistics().RxBytes >= totalBytes &&
        form.SerialLink->Rx().RxLen() == 0 && !ScreenBehind(form)) {
      idleAt = NowSeconds();
      QCoreApplication::exit(0);
    }
  });
  QTimer::singleShot(static_cast<int>(limitSeconds * 1000), [] { QCoreApplication::exit(2); });
  const int result = QCoreApplication::exec();
  QObject::disconnect(watch);
  if (result != 0) {
    std::fprintf(stderr, "did not catch up within %.0f s (received %lld of %lld bytes)\n",
                 limitSeconds, static_cast<long long>(form.Log->Statistics().RxBytes),
                 static_cast<long long>(totalBytes));
    std::exit(1);
  }
  return idleAt;
}

// The device streams `total` bytes once signalled: what the terminal used
// while taking them, when the stream started, when the terminal went idle
// with every byte logged, and when the device had written its last byte.
struct StreamRun {
  Usage before;
  Usage after;
  double start = 0;
  double idleAt = 0;
  double deviceDone = 0;
};

StreamRun RunStream(TForm1& form, const Pipe& go, const Pipe& result, std::int64_t total,
                    double limitSeconds) {
  StreamRun run;
  run.before = ProcessUsage();
  run.start = NowSeconds();
  Signal(go);
  run.idleAt = RunUntilCaughtUp(form, total, limitSeconds);
  run.after = ProcessUsage();
  run.deviceDone = result.Receive(1)[0];
  wait(nullptr);
  return run;
}

void RunFor(double seconds) {
  QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// The platform the window is shown on, as the environment chooses it (main
// sets the offscreen one when there is no display).
const char* PlatformName() {
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) {
    return platform;
  }
  return std::getenv("WAYLAND_DISPLAY") ? "wayland" : "xcb";
}

// One figure, with the platform it was measured on.
void PrintFigure(const char* name, double value, const char* unit) {
  std::printf("%-58s %10.3f %-12s [%s]\n", name, value, unit, PlatformName());
  std::fflush(stdout);
}

// --- scenarios ----------------------------------------------------------

// 2.48 MB of 64-byte text lines sent as fast as the line takes them.
int Flood() {
  constexpr int kLines = 38750;
  constexpr std::int64_t kTotal = std::int64_t{kLines} * 64;
  PtyDevice device;
  Pipe go, result;
  StartDevice(go, [&] {
    std::string chunk;
    for (int i = 0; i < kLines; ++i) {
      char number[8];
      std::snprintf(number, sizeof number, "%06d ", i % 1000000);
      chunk += number;
      chunk += "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ01\r\n";  // 64 bytes in all
      if (chunk.size() >= 4096 || i + 1 == kLines) {
        device.Write(std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size()),
                     std::chrono::seconds(120));
        chunk.clear();
      }
    }
    result.Send({NowSeconds()});
  });

  Terminal t;
  t.Connect(device);
  // The log view, and the byte totals, which change with every read.
  const PaintCount* logPaints = new PaintCount(t.Form().MainWindow->viewport());
  const PaintCount* totalsPaints = new PaintCount(t.Form().StaticText3);
  const StreamRun run = RunStream(t.Form(), go, result, kTotal, 120);

  const double mb = static_cast<double>(kTotal) / 1e6;
  const double seconds = run.idleAt - run.start;
  PrintFigure("flood: CPU per MB received and logged", (run.after.cpu - run.before.cpu) / mb,
              "s/MB");
  PrintFigure("flood: device sending time", run.deviceDone - run.start, "s");
  PrintFigure("flood: busy after the device stopped", std::max(0.0, run.idleAt - run.deviceDone),
              "s");
  PrintFigure("flood: log view paints per second", logPaints->paints / seconds, "/s");
  PrintFigure("flood: byte totals paints per second", totalsPaints->paints / seconds, "/s");
  PrintFigure("flood: packets logged", t.Form().Log->Statistics().ReadCount, "");
  PrintFigure("flood: peak memory", run.after.peakKb / 1024.0, "MB");
  return 0;
}

// 20 MB of 2048-byte packets without a line break: the log fills with 10000
// full lines.
int Wide(bool hex) {
  constexpr int kPackets = 10240;
  constexpr std::int64_t kTotal = std::int64_t{kPackets} * 2048;
  PtyDevice device;
  Pipe go, result;
  StartDevice(go, [&] {
    std::vector<std::uint8_t> packet(2048);
    for (std::size_t i = 0; i < packet.size(); ++i) packet[i] = static_cast<std::uint8_t>('A' + i % 26);
    for (int i = 0; i < kPackets; ++i) device.Write(packet, std::chrono::seconds(120));
    result.Send({NowSeconds()});
  });

  Terminal t;
  if (hex) {
    t.Form().RBHEX->setChecked(true);
    t.Form().RBHEXClick();
  }
  t.Connect(device);
  const StreamRun run = RunStream(t.Form(), go, result, kTotal, 300);

  const std::string mode = hex ? "wide HEX" : "wide ASCII";
  const double mb = static_cast<double>(kTotal) / 1e6;
  PrintFigure((mode + ": sustained reception").c_str(), mb / (run.idleAt - run.start), "MB/s");
  PrintFigure((mode + ": CPU per MB").c_str(), (run.after.cpu - run.before.cpu) / mb, "s/MB");
  PrintFigure((mode + ": busy after the device stopped").c_str(),
              std::max(0.0, run.idleAt - run.deviceDone), "s");
  PrintFigure((mode + ": peak memory").c_str(), run.after.peakKb / 1024.0, "MB");
  return 0;
}

// The bare window beside this program (bench_bare_window).
std::string BareWindowProgram(const char* self) {
  return QFileInfo(QString::fromLocal8Bit(self)).dir().filePath("bench_bare_window").toStdString();
}

// An open port on which nothing arrives, for a minute, and beside it the
// yardstick: a bare window whose one label shows the time of day, the least
// a clock that changes each second costs on this platform.
int Idle(const char* self) {
  constexpr double kSeconds = 60;
  const Pipe bareReport;
  const pid_t bare = fork();
  if (bare == 0) {
    const std::string program = BareWindowProgram(self);
    const std::string fd = std::to_string(bareReport.fd[1]);
    execl(program.c_str(), program.c_str(), "--idle", fd.c_str(), static_cast<char*>(nullptr));
    _exit(1);
  }
  PtyDevice device;
  Terminal t;
  t.Connect(device);
  RunFor(1);  // let start-up work settle
  const Usage before = ProcessUsage();
  const double start = NowSeconds();
  RunFor(kSeconds);
  const Usage after = ProcessUsage();
  const double seconds = NowSeconds() - start;
  PrintFigure("idle, open port: wake-ups in 60 s", static_cast<double>(after.wakeups - before.wakeups),
              "");
  PrintFigure("idle, open port: wake-ups per second", (after.wakeups - before.wakeups) / seconds,
              "/s");
  PrintFigure("idle, open port: CPU", 100 * (after.cpu - before.cpu) / seconds, "% of a core");
  const std::vector<double> bareFigures = bareReport.Receive(2);
  waitpid(bare, nullptr, 0);
  PrintFigure("idle: a bare window with a clock label, wake-ups per second", bareFigures[1], "/s");
  PrintFigure("idle: a bare window with a clock label, CPU", bareFigures[0], "% of a core");
  return 0;
}

// Reads what the terminal sends and calls `onCommand` at each CR, until
// `seconds` have passed.
void ServeCommands(PtyDevice& device, double seconds, const std::function<void()>& onCommand) {
  const double end = NowSeconds() + seconds;
  while (NowSeconds() < end) {
    for (const std::uint8_t b : device.ReadExactly(1, std::chrono::milliseconds(50))) {
      if (b == '\r') onCommand();
    }
  }
}

// "После ответа" with a device that answers every command at once.
int AfterAnswer() {
  constexpr double kSeconds = 5;
  PtyDevice device;
  Pipe go, result;
  StartDevice(go, [&] {
    double count = 0;
    ServeCommands(device, kSeconds + 1, [&] {
      device.Write("OK\r\n");
      ++count;
    });
    result.Send({count});
  });

  Terminal t;
  TForm1& f = t.Form();
  f.RBAfterAns->setChecked(true);
  f.RBAfterAnsClick();
  f.MainStrCmd->setText("AT");
  t.Connect(device);
  Signal(go);
  f.ButtonSendClick();
  const std::int64_t sentBefore = f.Log->Statistics().TxBytes;
  const double start = NowSeconds();
  RunFor(kSeconds);
  const double seconds = NowSeconds() - start;
  const double exchanges =
      static_cast<double>(f.Log->Statistics().TxBytes - sentBefore) / 3;  // "AT\r"
  f.RBManual->setChecked(true);
  f.RBManualClick();
  result.Receive(1);
  wait(nullptr);
  PrintFigure("after answer (TimeRX 0): exchanges per second", exchanges / seconds, "/s");
  return 0;
}

// "Период, мс:" 10: the intervals between commands as the device sees them.
int Period() {
  constexpr double kSeconds = 5;
  PtyDevice device;
  Pipe go, result;
  StartDevice(go, [&] {
    std::vector<double> arrivals;
    ServeCommands(device, kSeconds, [&] { arrivals.push_back(NowSeconds()); });
    double sum = 0, sumSq = 0, longest = 0, longestIn3s = 0;
    const std::size_t n = arrivals.size() > 2 ? arrivals.size() - 2 : 0;
    for (std::size_t i = 2; i < arrivals.size(); ++i) {  // the first sends come at once
      const double gap = (arrivals[i] - arrivals[i - 1]) * 1000;
      sum += gap;
      sumSq += gap * gap;
      longest = std::max(longest, gap);
      if (arrivals[i] - arrivals[1] <= 3) longestIn3s = std::max(longestIn3s, gap);
    }
    const double mean = n ? sum / n : 0;
    result.Send({mean, n ? std::sqrt(std::max(0.0, sumSq / n - mean * mean)) : 0, longestIn3s,
                 longest});
  });

  Terminal t;
  TForm1& f = t.Form();
  f.MainStrCmd->setText("AT");
  f.PeriodTX->setText("10");
  t.Connect(device);
  Signal(go);
  f.RBPeriod->setChecked(true);
  f.RBPeriodClick();
  RunFor(kSeconds + 0.5);
  const std::vector<double> figures = result.Receive(4);
  wait(nullptr);
  PrintFigure("period 10 ms: mean interval", figures[0], "ms");
  PrintFigure("period 10 ms: standard deviation", figures[1], "ms");
  PrintFigure("period 10 ms: longest interval in the first 3 s", figures[2], "ms");
  PrintFigure("period 10 ms: longest interval in 5 s", figures[3], "ms");
  return 0;
}

// --- plot ----------------------------------------------------------------

// A line of ten channels; the first is the device's steady time of sending
// in ms, so the terminal sees how old the newest line on screen is.
std::string PlotLine(long n) {
  char line[192];
  const double x = static_cast<double>(n);
  std::snprintf(line, sizeof line,
                "%.3f %ld %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\r\n", NowSeconds() * 1000, n % 1000,
                std::sin(x / 50), std::cos(x / 70), std::sin(x / 90) * 10, x / 1000,
                std::sin(x / 7) + std::sin(x / 300), std::cos(x / 11), std::sin(x / 13) * 3,
                static_cast<double>(n % 17));
  return line;
}

// The device writes `lines` lines, as fast as the line takes them.
void WriteLinesAtOnce(PtyDevice& device, long lines) {
  std::string chunk;
  for (long i = 0; i < lines; ++i) {
    chunk += PlotLine(i);
    if (chunk.size() >= 8192 || i + 1 == lines) {
      device.Write(std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size()),
                   std::chrono::seconds(120));
      chunk.clear();
    }
  }
}

// Turns the event loop until `done`, within `limitSeconds`.
void RunUntil(const std::function<bool()>& done, double limitSeconds) {
  const double end = NowSeconds() + limitSeconds;
  while (!done()) {
    if (NowSeconds() > end) {
      std::fprintf(stderr, "plot: not done within %.0f s\n", limitSeconds);
      std::exit(1);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

double Percentile(std::vector<double> values, double part) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(part * static_cast<double>(values.size() - 1));
  return values[at];
}

// Before each paint of the plot: how old the newest line it is about to show is.
class LagProbe final : public QObject {
 public:
  LagProbe(PlotCanvas* canvas, const TFormPlot& plot) : QObject(canvas), plot_(plot) {
    canvas->installEventFilter(this);
  }
  std::vector<double> lags;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const plot::SampleBuffer& samples = plot_.Feed().Samples();
    if (event->type() == QEvent::Paint && samples.size() > 0) {
      if (const auto sent = samples.Value(0, samples.size() - 1)) {
        lags.push_back(NowSeconds() * 1000 - *sent);
      }
    }
    return false;
  }

 private:
  const TFormPlot& plot_;
};

// 10 channels at `rate` lines a second for `seconds`: the age of the newest
// line at each frame (in the first and the last tenth of the run, so a
// growing lag shows) and the CPU of the whole program per 1,000 lines.
void PlotStream(int rate, double seconds) {
  PtyDevice device;
  Pipe go, result;
  StartDevice(go, [&] {
    const double start = NowSeconds();
    long sent = 0;
    std::string chunk;
    for (double elapsed = 0; elapsed < seconds; elapsed = NowSeconds() - start) {
      const auto due = static_cast<long>(elapsed * rate);
      for (; sent < due; ++sent) chunk += PlotLine(sent);
      if (!chunk.empty()) {
        device.Write(std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size()),
                     std::chrono::seconds(10));
        chunk.clear();
      }
      usleep(1000);
    }
    result.Send({static_cast<double>(sent)});
  });
  Terminal t;
  t.Connect(device);
  t.Form().BTPlotClick();
  const TFormPlot& plot = *t.Form().FormPlot;
  auto* probe = new LagProbe(plot.Canvas(), plot);
  const Usage before = ProcessUsage();
  Signal(go);
  RunFor(seconds + 0.5);
  const Usage after = ProcessUsage();
  const double sent = result.Receive(1)[0];
  wait(nullptr);
  // Gone before the window, which paints no more once it is being taken down.
  const std::vector<double> lags = std::move(probe->lags);
  delete probe;
  const std::size_t tenth = lags.size() / 10;
  const std::vector<double> first(lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(tenth));
  const std::vector<double> last(lags.end() - static_cast<std::ptrdiff_t>(tenth), lags.end());
  const std::string name = "plot " + std::to_string(rate) + " lines/s: ";
  PrintFigure((name + "newest line's age, median, first tenth").c_str(), Percentile(first, 0.5), "ms");
  PrintFigure((name + "newest line's age, median, last tenth").c_str(), Percentile(last, 0.5), "ms");
  PrintFigure((name + "newest line's age, worst").c_str(), Percentile(lags, 1), "ms");
  PrintFigure((name + "frames per second").c_str(), static_cast<double>(lags.size()) / seconds, "/s");
  PrintFigure((name + "CPU per 1000 lines").c_str(), (after.cpu - before.cpu) / sent * 1000 * 1000, "ms");
}

// 10 channels x 100,000 points shown: the time of one frame.
void PlotFrames() {
  constexpr long kPoints = 100000;
  PtyDevice device;
  Pipe go;
  StartDevice(go, [&] { WriteLinesAtOnce(device, kPoints); });
  Terminal t;
  t.Connect(device);
  t.Form().BTPlotClick();
  TFormPlot& plot = *t.Form().FormPlot;
  plot.Capacity->setValue(kPoints);
  plot.Shown->setValue(kPoints);
  Signal(go);
  RunUntil([&] { return plot.Feed().Samples().size() >= kPoints; }, 300);
  wait(nullptr);
  std::vector<double> frames;
  for (int i = 0; i < 200; ++i) {
    const double start = NowSeconds();
    plot.Canvas()->repaint();
    frames.push_back((NowSeconds() - start) * 1000);
  }
  PrintFigure("plot 10 x 100000 points shown: frame time, median", Percentile(frames, 0.5), "ms");
  PrintFigure("plot 10 x 100000 points shown: frame time, 99th percentile", Percentile(frames, 0.99),
              "ms");
}

// The memory the process holds now, in MB (the peak of getrusage would
// count the scenarios run before in the same process).
double ResidentMb() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  long size = 0;
  long resident = 0;
  if (!file || std::fscanf(file, "%ld %ld", &size, &resident) != 2) std::abort();
  std::fclose(file);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024 * 1024);
}

// 10 channels x 1,000,000 points kept: the memory beside the buffer's own.
void PlotMemory() {
  constexpr long kPoints = 1000000;
  PtyDevice device;
  Pipe go;
  StartDevice(go, [&] { WriteLinesAtOnce(device, kPoints); });
  Terminal t;
  t.Connect(device);
  t.Form().BTPlotClick();
  TFormPlot& plot = *t.Form().FormPlot;
  plot.Capacity->setValue(kPoints);
  QCoreApplication::processEvents();
  const double before = ResidentMb();
  Signal(go);
  RunUntil([&] { return plot.Feed().Samples().size() >= kPoints; }, 900);
  wait(nullptr);
  const double after = ResidentMb();
  const double buffer = static_cast<double>(plot.Feed().Samples().ReservedBytes()) / (1024 * 1024);
  PrintFigure("plot 10 x 1000000 points kept: the buffer", buffer, "MB");
  PrintFigure("plot 10 x 1000000 points kept: resident memory growth beside it",
              after - before - buffer, "MB");
}

int Plot() {
  const char* given = std::getenv("SERIVAL_PLOT_SECONDS");
  const double seconds = given ? std::atof(given) : 60;
  PlotStream(1000, seconds);
  PlotStream(10000, seconds);
  PlotFrames();
  PlotMemory();
  return 0;
}

// Start-up to the first shown window with a full macro store, as the program
// itself starts: a fresh process each run, median of nine,
// each run next to one of the bare window.
int StartupChild(int reportFd) {
  QApplication::setApplicationName("Serival");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  SystemSeams system;
  SerivalApplication serival(system.In(QDir::currentPath()));
  struct FirstPaint : QObject {
    int fd;
    explicit FirstPaint(int f) : fd(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        const double at = NowSeconds();
        if (write(fd, &at, sizeof at) != sizeof at) _exit(1);
        _exit(0);
      }
      return false;
    }
  } firstPaint(reportFd);
  serival.Form1.installEventFilter(&firstPaint);
  serival.Form1.show();
  return QApplication::exec();
}

// One start of a program: the time from the fork to its first paint, and the
// CPU time it took until then (all its threads), in ms.
struct Start {
  double ms = 0;
  double cpuMs = 0;
};

// Starts `program` with `argument` and the report pipe's descriptor in `dir`.
Start StartOnce(const std::string& program, const char* argument, const QTemporaryDir& dir) {
  const Pipe report;
  const double start = NowSeconds();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().toLocal8Bit().constData()) != 0) _exit(1);
    const std::string fd = std::to_string(report.fd[1]);
    if (argument) {
      execl(program.c_str(), program.c_str(), argument, fd.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(program.c_str(), program.c_str(), fd.c_str(), static_cast<char*>(nullptr));
    }
    _exit(1);
  }
  const double shown = report.Receive(1)[0];
  rusage used{};
  wait4(pid, nullptr, 0, &used);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {(shown - start) * 1000, ms(used.ru_utime) + ms(used.ru_stime)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The terminal's start against the bare window's (bench_bare_window, built
// beside this program), run by turns so that both meet the same machine.
// Given another build's bench_terminal, its terminal takes turns as well,
// for a before-and-after comparison in one run.
int Startup(const char* self, const char* other) {
  constexpr int kRuns = 9;
  const QTemporaryDir dir;
  WriteMacroStore(dir);
  const std::string bare = BareWindowProgram(self);
  std::vector<Start> terminal, bareWindow, otherTerminal;
  for (int i = 0; i <= kRuns; ++i) {
    const Start t = StartOnce(self, "startup-child", dir);
    const Start b = StartOnce(bare, nullptr, dir);
    const Start o = other ? StartOnce(other, "startup-child", dir) : Start{};
    if (i == 0) continue;  // the first round warms the caches
    terminal.push_back(t);
    bareWindow.push_back(b);
    otherTerminal.push_back(o);
  }
  const auto median = [](const std::vector<Start>& runs, double Start::*figure) {
    std::vector<double> values;
    for (const Start& run : runs) values.push_back(run.*figure);
    return Median(values);
  };
  const double t = median(terminal, &Start::ms), b = median(bareWindow, &Start::ms);
  PrintFigure("start-up to the first shown window, full macro store (median)", t, "ms");
  PrintFigure("start-up of a bare Qt window of the same size (median)", b, "ms");
  PrintFigure("start-up: the terminal's over the bare window's", t / b, "times");
  PrintFigure("start-up: CPU time of the terminal (median)", median(terminal, &Start::cpuMs), "ms");
  PrintFigure("start-up: CPU time of the bare window (median)", median(bareWindow, &Start::cpuMs),
              "ms");
  if (other) {
    const double o = median(otherTerminal, &Start::ms);
    PrintFigure("start-up of the other build's terminal (median)", o, "ms");
    PrintFigure("start-up: the other build's over the bare window's", o / b, "times");
    PrintFigure("start-up: CPU time of the other build's terminal (median)",
                median(otherTerminal, &Start::cpuMs), "ms");
  }
  return 0;
}

int RunScenario(const std::string& name, int argc, char** argv) {
  QApplication app(argc, argv);
  if (name == "startup-child") return StartupChild(std::atoi(argv[2]));
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  if (name == "flood") return Flood();
  if (name == "wide-ascii") return Wide(false);
  if (name == "wide-hex") return Wide(true);
  if (name == "idle") return Idle(argv[0]);
  if (name == "after-answer") return AfterAnswer();
  if (name == "period") return Period();
  if (name == "plot") return Plot();
  std::fprintf(stderr, "unknown scenario %s\n", name.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  if (argc > 1 && std::strcmp(argv[1], "startup") == 0) {
    return Startup(argv[0], argc > 2 ? argv[2] : nullptr);
  }
  if (argc > 1) return RunScenario(argv[1], argc, argv);
  int failures = 0;
  for (const char* name : {"flood", "wide-ascii", "wide-hex", "idle", "after-answer", "period", "plot"}) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(argv[0], argv[0], name, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  failures += Startup(argv[0], nullptr) != 0;
  return failures == 0 ? 0 : 1;
}
