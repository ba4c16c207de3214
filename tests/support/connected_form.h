#pragma once
// A main window connected through its own controls to a pseudo-terminal
// device, as a user connects: the device's short name typed into the port box
// and "Connect" clicked.
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <thread>

#include "support/form_fixture.h"
#include "support/pty_device.h"

class ConnectedFormFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }

  TForm1& StartConnected() {
    TForm1& f = StartForm();
    f.ComPort->setEditText(QString::fromStdString(device.ShortName()));
    f.BTConnect->click();
    EXPECT_TRUE(f.State.PortOpen);
    return f;
  }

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

  // Waits, with the window's timers standing still, until the terminal's port
  // holds `count` received bytes that no poll has fetched yet.
  bool WaitForInput(std::size_t count) {
    return WaitFor([&] { return form->State.PortHandle->BytesWaiting() >= count; },
                   EventLoop::Stands);
  }

  PtyDevice device{PtyDevice::LinkPlace::DevTty};
};
