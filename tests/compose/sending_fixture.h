// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window for the sending tests: a sound macro store (so start-up has
// nothing to report), command files written into the working directory and
// loaded through the open dialog, and a pseudo-terminal device to connect to
// when a test needs the port open.
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "serial/link.h"
#include "support/form_fixture.h"
#include "support/pty_device.h"
#include "support/wait_for.h"

class SendingFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }

  // Writes a file of exactly these bytes into the working directory.
  QString WriteCommandFile(const QString& name, const QByteArray& bytes) {
    const QString path = FilePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
  }

  // Clicks "Файл команд" and answers the open dialog with `path`.
  void LoadCommandFile(const QString& path) {
    dialogs.openFileAnswers.push_back(path);
    form->ButtonReadFile->click();
  }

  QStringList ListItems() const {
    QStringList items;
    for (int row = 0; row < form->OldCmdList->count(); ++row) {
      items << form->OldCmdList->item(row)->text();
    }
    return items;
  }

  // Opens the device through the window, making it first when the test has none.
  void Connect() {
    if (!device) device = std::make_unique<PtyDevice>();
    ConnectTo(device->LinkPath());
  }

  void Disconnect() {
    form->BTConnect->click();
    ASSERT_FALSE(form->SerialLink->IsOpen());
  }

  std::unique_ptr<PtyDevice> device;
};
