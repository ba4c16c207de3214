// The terminal's entry point: no arguments, no environment; its files live in
// the working directory.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include "core/qt_application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Serival");
  QApplication::setStyle(QStyleFactory::create("Fusion"));

  SystemSeams system;
  SerivalApplication serival(system.In(QDir::currentPath()));
  serival.Form1.show();
  return QApplication::exec();
}
