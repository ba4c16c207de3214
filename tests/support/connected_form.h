// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window connected through its own controls to a pseudo-terminal
// device, as a user connects: the device's path typed into the port box and
// "Connect" clicked.
#include <cstddef>

#include "serial/link.h"
#include "support/form_fixture.h"
#include "support/pty_device.h"
#include "support/wait_for.h"

class ConnectedFormFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }

  TForm1& StartConnected() {
    TForm1& f = StartForm();
    ConnectTo(device.LinkPath());
    return f;
  }

  // Waits, with the window's timers standing still, until the terminal's port
  // holds `count` received bytes that no poll has fetched yet.
  bool WaitForInput(std::size_t count) {
    return WaitFor([&] { return form->SerialLink->Port()->BytesWaiting() >= count; },
                   EventLoop::Stands);
  }

  PtyDevice device;
};
