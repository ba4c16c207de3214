#pragma once
// A main window for the sending tests: a sound macro store (so start-up has
// nothing to report), command files written into the working directory and
// loaded through the open dialog, and a pseudo-terminal device to connect to
// when a test needs the port open.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "support/form_fixture.h"
#include "support/pty_device.h"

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

  // Opens the device through the window as a user does: its short name typed
  // into the port box, then "Connect".
  void Connect() {
    if (!device) device = std::make_unique<PtyDevice>(PtyDevice::LinkPlace::DevTty);
    form->ComPort->setEditText(QString::fromStdString(device->ShortName()));
    form->BTConnect->click();
    ASSERT_TRUE(form->State.PortOpen) << dialogs.messages.join('|').toStdString();
  }

  void Disconnect() {
    form->BTConnect->click();
    ASSERT_FALSE(form->State.PortOpen);
  }

  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::unique_ptr<PtyDevice> device;
};
