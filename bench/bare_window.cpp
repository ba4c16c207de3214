// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up figure: the cheapest Qt program that shows a
// window of the terminal's size and title, one empty QWidget in the same
// style. It writes the steady time of its first paint to the file
// descriptor given as its argument and ends there, as the terminal's
// start-up run does.
//
//   bench_bare_window FD
#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdlib>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Serival");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QWidget window;
  window.setWindowTitle("Serival v1_13");
  window.resize(design::kClientWidth, design::kClientHeight);
  FirstPaint firstPaint(std::atoi(argv[1]));
  window.installEventFilter(&firstPaint);
  window.show();
  return QApplication::exec();
}
