// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks of the start-up and idle figures: the cheapest Qt program
// that shows a window of the terminal's size and title, one QWidget in the
// same style.
//
//   bench_bare_window FD          the empty window; writes the steady time of
//                                 its first paint to the file descriptor FD
//                                 and ends there, as the terminal's start-up
//                                 run does
//   bench_bare_window --idle FD   the window with one label showing the time
//                                 of day, changed as each second begins, as
//                                 the terminal's clock is; writes its CPU (%
//                                 of a core) and wake-ups per second over 60 s
//                                 to FD and ends
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStyleFactory>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "process_usage.h"
#include "ui/design.h"

namespace {

class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(int fd) : fd_(fd) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const double at =
          std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      _exit(write(fd_, &at, sizeof at) == sizeof at ? 0 : 1);
    }
    return false;
  }

 private:
  int fd_;
};

// Shows the time of day in `clock` from the next second on, each second.
void TickEverySecond(QLabel& clock, QTimer& tick) {
  tick.setSingleShot(true);
  QObject::connect(&tick, &QTimer::timeout, &clock, [&clock, &tick] {
    const QTime now = QTime::currentTime();
    clock.setText(now.toString(QStringLiteral("HH:mm:ss")));
    tick.start(1000 - now.msec());
  });
  tick.start(0);
}

// The clock's cost over a minute, after a second to settle.
void MeasureIdle(int fd) {
  constexpr double kSeconds = 60;
  QTimer::singleShot(1000, [fd] {
    const Usage before = ProcessUsage();
    const auto start = std::chrono::steady_clock::now();
    QTimer::singleShot(static_cast<int>(kSeconds * 1000), [fd, before, start] {
      const Usage after = ProcessUsage();
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const double figures[] = {100 * (after.cpu - before.cpu) / seconds,
                                static_cast<double>(after.wakeups - before.wakeups) / seconds};
      _exit(write(fd, figures, sizeof figures) == sizeof figures ? 0 : 1);
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  const bool idle = argc == 3 && std::strcmp(argv[1], "--idle") == 0;
  if (argc != 2 && !idle) return 2;
  const int fd = std::atoi(argv[argc - 1]);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Serival");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QWidget window;
  window.setWindowTitle("Serival v1_13");
  window.resize(design::kClientWidth, design::kWindowHeight);
  FirstPaint firstPaint(fd);
  QLabel clock(&window);
  QTimer tick;
  if (idle) {
    clock.setGeometry(8, 8, 80, 20);
    TickEverySecond(clock, tick);
    MeasureIdle(fd);
  } else {
    window.installEventFilter(&firstPaint);
  }
  window.show();
  return QApplication::exec();
}
