#pragma once
// A main window built on a temporary working directory with test doubles for
// every seam. Tests find controls by their design names.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "support/test_seams.h"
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

  QTemporaryDir dir;
  TestClock clock;
  RecordingDialogs dialogs;
  TestPointer pointer;
  TestPortSystem ports;
  std::unique_ptr<TForm1> form;
};
