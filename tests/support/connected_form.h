#pragma once
// A main window connected through its own controls to a pseudo-terminal
// device, as a user connects: the device's short name typed into the port box
// and "Connect" clicked.
#include <QComboBox>
#include <QPushButton>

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

  // Waits, with the window's timers standing still, until the terminal's port
  // holds `count` received bytes that no poll has fetched yet.
  bool WaitForInput(std::size_t count) {
    return WaitFor([&] { return form->State.PortHandle->BytesWaiting() >= count; },
                   EventLoop::Stands);
  }

  PtyDevice device{PtyDevice::LinkPlace::DevTty};
};
