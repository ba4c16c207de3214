// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the tests of what only a real X server shows: the
// window runs on the xcb platform, on an Xvfb of the tests' own with no
// window manager, as on a kiosk or a CI machine. Without Xvfb every test is
// skipped with the reason.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "ui/x_event_queue_waker.h"
#include "x11/x11_test_env.h"
#include "x11/x_server.h"

namespace {

std::string noXReason;

}  // namespace

const std::string& NoXServerReason() { return noXReason; }

int main(int argc, char** argv) {
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const auto server = std::make_unique<XvfbServer>();
  if (server->Display().empty()) {
    noXReason = server->Failure();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else {
    setenv("DISPLAY", server->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    // As the program does at its start.
    InstallXEventQueueWaker(app);
    result = RUN_ALL_TESTS();
  }
  return result;
}
