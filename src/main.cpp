// The terminal's entry point: no arguments, no environment; its files live in
// the working directory.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "core/qt_application.h"
#include "core/qt_clock.h"
#include "core/qt_dialogs.h"
#include "core/qt_pointer.h"
#include "serial/qt_serial_port.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Serival");
  QApplication::setStyle(QStyleFactory::create("Fusion"));

  serial::QtPortSystem ports;
  SystemClock clock;
  QtDialogs dialogs;
  CursorPointer pointer;
  SerivalApplication serival(Seams{ports, clock, dialogs, pointer, QDir::currentPath()});
  serival.Form1.show();
  return QApplication::exec();
}
