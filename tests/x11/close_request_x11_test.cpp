// SPDX-License-Identifier: GPL-3.0-or-later
// A close request sent by another X client (WM_DELETE_WINDOW, as a window
// manager's close button or a kiosk's supervisor sends it) to the main
// window while a device streams and the periodic mode sends, on an X server
// with no window manager: every request closes the window, the first one.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <memory>
#include <string>

#include "support/connected_form.h"
#include "x11/x11_test_env.h"

namespace {

using namespace std::chrono_literals;

// A second client of the X server, as a window manager would be.
class XClient {
 public:
  XClient() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~XClient() { xcb_disconnect(connection_); }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return xcb_connection_has_error(connection_) == 0; }

  void SendDeleteWindow(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
  }

 private:
  xcb_atom_t Atom(const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  xcb_connection_t* connection_;
};

// Runs the event loop as the program does (blocking in the system between
// events, not polled) until `condition` holds or `within` has passed.
bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds within) {
  QEventLoop loop;
  QTimer check;
  const auto deadline = std::chrono::steady_clock::now() + within;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (condition() || std::chrono::steady_clock::now() >= deadline) loop.quit();
  });
  check.start(20);
  loop.exec();
  return condition();
}

// Sends the window a close request, which comes while the main thread turns
// its loop holding user input back, as a wait for a network port's answer
// does: Qt sets the request aside with the user's input, to be handled when
// its X queue is next looked at. Then runs the loop as the program does;
// true when the window closed.
bool CloseRequestCloses(XClient& manager, QWidget& window) {
  manager.SendDeleteWindow(static_cast<xcb_window_t>(window.winId()));
  const auto heldBack = std::chrono::steady_clock::now() + 200ms;
  while (std::chrono::steady_clock::now() < heldBack) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(1ms);
  }
  if (RunUntil([&] { return !window.isVisible(); }, 3s)) return true;
  window.close();
  return false;
}

constexpr int kTries = 5;

TEST(CloseRequestX11, ABareWindowWithABusyMainThreadClosesAtEveryRequest) {
  SKIP_WITHOUT_X_SERVER();
  XClient manager;
  ASSERT_TRUE(manager.Connected());
  int ignored = 0;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    QPlainTextEdit window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // 0.3 ms of work every millisecond.
    QTimer work;
    work.setTimerType(Qt::PreciseTimer);
    QObject::connect(&work, &QTimer::timeout, [] {
      const auto end = std::chrono::steady_clock::now() + 300us;
      while (std::chrono::steady_clock::now() < end) {
      }
    });
    work.start(1);
    RunUntil([] { return false; }, 100ms);
    if (!CloseRequestCloses(manager, window)) ++ignored;
  }
  EXPECT_EQ(ignored, 0) << "of " << kTries << " close requests";
}

class CloseRequestX11Test : public ConnectedFormFixture {};

TEST_F(CloseRequestX11Test, EveryCloseRequestClosesTheWindowWhileADeviceStreams) {
  SKIP_WITHOUT_X_SERVER();
  XClient manager;
  ASSERT_TRUE(manager.Connected());
  int ignored = 0;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    SCOPED_TRACE(attempt);
    TForm1& f = StartConnected();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.RBHEX->click();
    f.MainStrCmd->setText("AT");
    f.PeriodTX->setText("10");
    f.RBPeriod->click();

    // Firmware that streams bursts of lines and reads what the terminal
    // sends; the test clock runs on, so the period falls due again and again.
    const std::string line = std::string(58, 'D') + "\r\n";
    QTimer deviceSide;
    QObject::connect(&deviceSide, &QTimer::timeout, [&] {
      for (int i = 0; i < 5; ++i) device.Write(line);
      device.ReadAvailable();
      clock.Advance(5);
    });
    deviceSide.start(2);
    ASSERT_TRUE(RunUntil(
        [&] { return f.Log->Statistics().RxBytes > static_cast<std::int64_t>(100 * line.size()); },
        5s));

    if (!CloseRequestCloses(manager, f)) ++ignored;
    deviceSide.stop();
    device.ReadAvailable();
  }
  EXPECT_EQ(ignored, 0) << "of " << kTries << " close requests";
}

}  // namespace
