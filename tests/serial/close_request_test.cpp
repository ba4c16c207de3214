// SPDX-License-Identifier: GPL-3.0-or-later
// A close request from the window system (a window manager's close button)
// while a device streams and the periodic mode sends: the window closes at
// once, its sends finished, as it does with an idle line.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "serial/link.h"
#include "support/connected_form.h"

namespace {

using namespace std::chrono_literals;

class CloseRequestTest : public ConnectedFormFixture {};

TEST_F(CloseRequestTest, AWindowSystemCloseRequestClosesTheWindowWhileADeviceStreams) {
  TForm1& f = StartConnected();
  f.show();
  ASSERT_NE(f.windowHandle(), nullptr);
  f.MainStrCmd->setText("AT");
  f.PeriodTX->setText("10");
  f.RBPeriod->click();

  // The device sends 60-byte lines as fast as the event loop turns (several
  // kilobytes a second) and reads what the terminal sends; the test clock
  // runs on, so the period falls due again and again.
  const std::string line = std::string(58, 'D') + "\r\n";
  QTimer device_side;
  QObject::connect(&device_side, &QTimer::timeout, [&] {
    device.Write(line);
    device.ReadAvailable();
    clock.Advance(5);
  });
  device_side.start(2);
  ASSERT_TRUE(WaitFor([&] { return f.Log->Statistics().RxBytes > static_cast<std::int64_t>(20 * line.size()); }, EventLoop::Turns));

  // The window system's request reaches the window as a queued close event,
  // as the platform plugin delivers WM_DELETE_WINDOW.
  QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent);
  EXPECT_TRUE(WaitFor([&] { return !f.isVisible(); }, EventLoop::Turns, 5s));
  device_side.stop();
  EXPECT_FALSE(f.SerialLink->Sending());
}

}  // namespace
