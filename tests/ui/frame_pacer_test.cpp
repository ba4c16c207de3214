// SPDX-License-Identifier: GPL-3.0-or-later
// A window is painted at most once per frame of its screen: changes within a
// frame wait for its end and are painted together, in their last state, and a
// change after a quiet frame is painted at once.
#include "ui/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "support/form_fixture.h"
#include "support/test_seams.h"
#include "support/wait_for.h"
#include "ui/static_text.h"

namespace {

// The texts a label showed each time it was painted.
class PaintedTexts final : public QObject {
 public:
  explicit PaintedTexts(QLabel* label) : QObject(label), label_(*label) {
    label->installEventFilter(this);
  }
  QStringList texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) texts << label_.text();
    return false;
  }

 private:
  QLabel& label_;
};

// Hands the window the repaints it was asked for, without running timers:
// only the pacer's own timer can paint a held frame.
void DeliverRepaintRequests() { QCoreApplication::sendPostedEvents(); }

class FramePacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(WaitFor([&] { return !pacer->FrameHeld() && !painted->texts.isEmpty(); }));
    clock.Advance(1000);  // a quiet spell since the first paint
    painted->texts.clear();
  }

  TestClock clock;
  QWidget window;
  QLabel* label = new QLabel("0", &window);
  const FramePacer* pacer = new FramePacer(window, clock);
  PaintedTexts* painted = new PaintedTexts(label);
};

TEST_F(FramePacerTest, ChangesWithinAFrameWaitForItsEndAndArePaintedInTheirLastState) {
  label->setText("1");
  DeliverRepaintRequests();
  EXPECT_EQ(painted->texts, QStringList{"1"});  // the first change after a quiet frame

  // The test clock stands still: every further change falls in the same frame.
  for (const char* text : {"2", "3", "4"}) {
    label->setText(text);
    DeliverRepaintRequests();
    EXPECT_EQ(label->text(), text);  // the text itself is exact at once
  }
  EXPECT_EQ(painted->texts, QStringList{"1"});
  EXPECT_TRUE(pacer->FrameHeld());

  ASSERT_TRUE(WaitFor([&] { return !pacer->FrameHeld(); }));
  EXPECT_EQ(painted->texts, (QStringList{"1", "4"}));
}

TEST_F(FramePacerTest, AChangeAfterAQuietFrameIsPaintedAtOnce) {
  for (const char* text : {"a", "b", "c"}) {
    label->setText(text);
    DeliverRepaintRequests();
    EXPECT_FALSE(pacer->FrameHeld());
    clock.Advance(pacer->FrameMs());
  }
  EXPECT_EQ(painted->texts, (QStringList{"a", "b", "c"}));
}

TEST_F(FramePacerTest, AWindowChangingFrameAfterFrameIsPaintedEveryOtherRefresh) {
  label->setText("1");
  DeliverRepaintRequests();
  label->setText("2");
  DeliverRepaintRequests();
  ASSERT_TRUE(WaitFor([&] { return !pacer->FrameHeld(); }));
  EXPECT_EQ(painted->texts, (QStringList{"1", "2"}));  // a held frame: the window streams

  // One refresh later the next change still waits: the stream is painted
  // every other refresh.
  clock.Advance(pacer->FrameMs());
  label->setText("3");
  DeliverRepaintRequests();
  EXPECT_TRUE(pacer->FrameHeld());
  EXPECT_EQ(painted->texts, (QStringList{"1", "2"}));
  ASSERT_TRUE(WaitFor([&] { return !pacer->FrameHeld(); }));
  EXPECT_EQ(painted->texts, (QStringList{"1", "2", "3"}));

  // Two quiet refreshes end the stream: the next change is painted at once.
  clock.Advance(2 * pacer->FrameMs());
  label->setText("4");
  DeliverRepaintRequests();
  EXPECT_FALSE(pacer->FrameHeld());
  EXPECT_EQ(painted->texts, (QStringList{"1", "2", "3", "4"}));
}

// The main window is paced: the byte totals, set at every read of the port,
// show their last value once the frame is over.
class PacedMainWindowTest : public FormFixture {};

TEST_F(PacedMainWindowTest, ByteTotalsSetManyTimesInAFrameShowTheirLastValue) {
  WriteSoundMacroStore();
  TForm1& form = StartForm();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto* formPacer = form.findChild<FramePacer*>();
  ASSERT_NE(formPacer, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !formPacer->FrameHeld(); }));
  clock.Advance(1000);
  PaintedTexts totals(form.StaticText3);

  for (int read = 0; read < 5; ++read) {
    form.Log->BytesReceived(10);
    DeliverRepaintRequests();
  }
  EXPECT_EQ(form.StaticText3->text(), "TX: 0 RX: 50");
  ASSERT_EQ(totals.texts, QStringList{"TX: 0 RX: 10"});
  ASSERT_TRUE(WaitFor([&] { return !formPacer->FrameHeld(); }));
  EXPECT_EQ(totals.texts, (QStringList{"TX: 0 RX: 10", "TX: 0 RX: 50"}));
}

}  // namespace
