// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole start sequence (main window, macro editor, about box, port-error
// window) on a temporary working directory with the test doubles of
// FormFixture. Restart() ends the run and starts a new one on the same
// directory, as a user restarting the program would.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "support/test_seams.h"
#include "ui/qt_application.h"

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  TForm1& StartApp() {
    app.reset();
    app = std::make_unique<SerivalApplication>(Seams{ports, clock, dialogs, pointer, dir.path()});
    return app->Form1;
  }
  TForm1& Restart() { return StartApp(); }

  TForm1& Form() { return app->Form1; }
  TFormEditHelpCmd& Editor() { return app->FormEditHelpCmd; }
  QString FilePath(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  TestClock clock;
  RecordingDialogs dialogs;
  TestPointer pointer;
  TestPortSystem ports;
  std::unique_ptr<SerivalApplication> app;
};
