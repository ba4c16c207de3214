#pragma once
// A main window built on a temporary working directory with test doubles for
// every seam. Tests find controls by their design names.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "support/store_file.h"
#include "support/test_seams.h"
#include "ui/log_memo.h"
#include "ui/main_window.h"

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Creates the main window; its creation handler runs as part of it.
  TForm1& StartForm() {
    form = std::make_unique<TForm1>(Seams{ports, clock, dialogs, pointer, dir.path()});
    return *form;
  }

  template <class Control>
  Control* Find(const char* name) const {
    auto* control = form->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  QString FilePath(const QString& name) const { return dir.filePath(name); }

  enum class EventLoop { Turns, Stands };

  // Polls a condition until it holds or a deadline passes. The event loop
  // turns meanwhile (the window's own timers run) unless the test drives the
  // timers itself.
  static bool WaitFor(const std::function<bool()>& condition, EventLoop loop = EventLoop::Turns,
                      std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      if (loop == EventLoop::Turns) QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A sound macro store in the working directory, so that start-up has
  // nothing to report and a test sees only the messages it causes.
  void WriteSoundMacroStore() {
    std::vector<std::uint8_t> image = store_file::Image(100);
    for (int list = 1; list <= 100; ++list) {
      store_file::PutName(image, list, "List " + std::to_string(list));
    }
    QFile file(FilePath("CmdConfig"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(image.data()),
                         static_cast<qint64>(image.size())),
              static_cast<qint64>(image.size()));
  }

  QTemporaryDir dir;
  TestClock clock;
  RecordingDialogs dialogs;
  TestPointer pointer;
  TestPortSystem ports;
  std::unique_ptr<TForm1> form;
};
