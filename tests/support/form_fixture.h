// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window built on a temporary working directory with test doubles for
// every seam. Tests find controls by their design names.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "compose/command_sender.h"
#include "serial/link.h"
#include "support/store_file.h"
#include "support/test_seams.h"
#include "support/wait_for.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"
#include "ui/macro_button.h"
#include "ui/main_window.h"

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Creates the main window; its creation handler runs as part of it. A
  // window of an earlier start is gone first, as a restarted program's is.
  TForm1& StartForm() {
    form.reset();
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

  // Opens a port through the window as a user does: `portName` (a device's
  // link path, or a short name) typed into the port box, then "Connect".
  void ConnectTo(const std::string& portName) {
    form->ComPort->setEditText(QString::fromStdString(portName));
    form->BTConnect->click();
    ASSERT_TRUE(form->SerialLink->IsOpen()) << portName << ": " << dialogs.messages.join('|').toStdString();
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
