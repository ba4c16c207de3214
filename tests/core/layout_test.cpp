// SPDX-License-Identifier: GPL-3.0-or-later
// The layout pass in the main window: controls where the width puts them,
// heights anchored as designed, and any road to a size giving one layout.
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "support/form_fixture.h"
#include "ui/design.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

// Calls FormCanResize with a width and height and compares the resulting control rectangles with
// numbers worked out from the design. Calling it directly runs the layout pass without resizing
// the window or waiting for events; one test resizes a shown window to prove that the real event
// leads to the same pass. D is the width beyond the designed 943, and A = D / 7 is the share
// handed to the macro columns. Places collects the rectangles by control name, so that two windows
// brought to one size by different steps can be compared.
class LayoutTest : public FormFixture {
 protected:
  // Every named control's place, hidden ones included.
  static QMap<QString, QRect> Places(const QWidget& form) {
    QMap<QString, QRect> places;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
      // Names are the map's keys, so unnamed children are left out. Each rectangle is relative to
      // the control's own parent.
      if (!w->objectName().isEmpty()) places.insert(w->objectName(), w->geometry());
    }
    return places;
  }
};

}  // namespace

TEST_F(LayoutTest, ControlsFollowTheWidth) {
  TForm1& f = StartForm();
  for (const int D : {-70, -6, 0, 6, 70}) {
    SCOPED_TRACE(D);
    f.FormCanResize(943 + D, design::kWindowHeight);
    // Integer division drops the remainder toward zero, so D = 6 and D = -6 both give A = 0 and
    // the macro columns stay put while the right-hand controls still move by 6.
    const int A = D / 7;
    for (QWidget* area : {f.Panel1, f.LogPanel, f.MainPanel, f.StatusBar,
                          static_cast<QWidget*>(f.MainWindow),
                          static_cast<QWidget*>(f.SecondWindow)}) {
      // The top and height are taken from the control itself, so only the left edge and width are
      // tested here.
      EXPECT_EQ(area->geometry(), QRect(4, area->y(), 937 + D, area->height()));
    }
    EXPECT_EQ(f.MainStrCmd->geometry(), QRect(8, 6, 641 + D, 19));
    EXPECT_EQ(f.FastOldCmd->width(), 641 + D);
    EXPECT_EQ(f.AddStrCmd->geometry(), QRect(668 + D, 6, 261, 19));
    EXPECT_EQ(f.LBTail->x(), 668 + D);
    EXPECT_EQ(f.Str2->x(), 916 + D);
    // At D = -70 the formula gives 61 - 70 = -9, which becomes 0.
    EXPECT_EQ(f.FiltrLog->width(), std::max(0, 61 + D));  // a widget is never narrower than 0
    EXPECT_EQ(f.BtInfo->x(), 908 + D);
    EXPECT_EQ(f.MonDialog->x(), 880 + D);
    EXPECT_EQ(f.ButtonSend->x(), 800 + D);
    EXPECT_EQ(f.CBLists->width(), 289 + D);
    EXPECT_EQ(f.STLog->geometry(), QRect(8, 272, 641 + D, 17));
    EXPECT_EQ(f.StaticText3->geometry(), QRect(668 + D, 272, 261, 17));
    for (int line = 1; line <= 12; ++line) {
      EXPECT_EQ(f.STH[line]->geometry(), QRect(668 + D, 72 + 16 * (line - 1), 261, 17));
    }
    EXPECT_EQ(f.OldCmdList->geometry(), QRect(4, 72, 668 + D + 261, 193));
    for (int slot = 1; slot <= 48; ++slot) {
      // Slots count from 1 down the columns, eight to each: slot 10 is column 2, row 2, and slots
      // 41 to 48 form column 6.
      const int column = (slot - 1) / 8 + 1;
      const int row = (slot - 1) % 8 + 1;
      // Five columns take one share each and the sixth takes two, which uses up all seven. At D =
      // 70 the sixth starts at 448 + 50 = 498 and is 201 + 20 = 221 wide.
      const QRect expected = column == 6
                                 ? QRect(448 + 5 * A, 72 + 24 * (row - 1), 201 + 2 * A, 25)
                                 : QRect(8 + (88 + A) * (column - 1), 72 + 24 * (row - 1),
                                         89 + A, 25);
      // A macro's button and its edit field occupy the same place, so both must follow the same
      // formula.
      EXPECT_EQ(f.ButtonCmd[slot]->geometry(), expected) << slot;
      EXPECT_EQ(f.EditCmd[slot]->geometry(), expected) << slot;
    }
    EXPECT_EQ(f.SaveF->geometry(), QRect(564 + D, 272, 85, 17));
    // For each D tried here 553 + D is the smaller value. The text then ends at 561 + D, 3 px
    // before SaveF, which starts at 564 + D.
    EXPECT_EQ(f.StaticText1->geometry(),
              QRect(8, 272, std::min(f.ButtonCmd[41]->x() + f.ButtonCmd[41]->width(), 553 + D),
                    17));
    // The statistics stay at the right end of the log options bar.
    EXPECT_EQ(f.PStats->x() + f.PStats->width(), f.LogPanel->width());
    // The line button and the modem lamps stand in the status bar below the
    // designed area, at its left end.
    EXPECT_EQ(f.StatusBar->geometry(), QRect(4, 749, 937 + D, 23));
    EXPECT_EQ(f.BTLine->geometry(), QRect(8, 0, 54, 23));
    EXPECT_EQ(f.ModemLamps->geometry(), QRect(66, 3, 110, 17));
    // The notice takes what is left of the bar after its start at 270, less 8 px at the right end:
    // 659 wide at D = 0.
    EXPECT_EQ(f.STSendNotice->geometry(), QRect(270, 3, 937 + D - 270 - 8, 17));
    // Controls left of the command line keep their design places.
    EXPECT_EQ(f.BTConnect->geometry(), QRect(226, 0, 72, 25));
    EXPECT_EQ(f.InputMode->geometry(), QRect(184, 0, 477, 45));
  }
}

TEST_F(LayoutTest, WideningBySeventy) {
  TForm1& f = StartForm();
  f.FormCanResize(1013, design::kWindowHeight);
  for (int slot = 1; slot <= 40; ++slot) EXPECT_EQ(f.ButtonCmd[slot]->width(), 99) << slot;
  for (int slot = 41; slot <= 48; ++slot) {
    EXPECT_EQ(f.ButtonCmd[slot]->width(), 221) << slot;
    EXPECT_EQ(f.ButtonCmd[slot]->x(), 498) << slot;
  }
  EXPECT_EQ(f.STH[1]->x(), 738);
  EXPECT_EQ(f.AddStrCmd->x(), 738);
  // Left edges at the designed width. These controls move by the whole 70 px, not by a seventh of
  // it.
  const std::pair<QWidget*, int> rightButtons[] = {
      {f.EditAllCmd, 668}, {f.SendStart, 668}, {f.ButtonSend, 800}, {f.ListInc, 480},
      {f.ListDec, 396},    {f.SaveF, 564},     {f.DelList, 564},    {f.ButtonReadFile, 564},
      {f.StartLog, 700},   {f.BtInfo, 908}};
  for (const auto& [button, designLeft] : rightButtons) {
    EXPECT_EQ(button->x(), designLeft + 70) << button->objectName().toStdString();
  }
  EXPECT_EQ(f.MainStrCmd->width(), 711);
  EXPECT_EQ(f.MainWindow->width(), 1007);
}

TEST_F(LayoutTest, CommandFileModeGivesTheListNameItsFileWidth) {
  TForm1& f = StartForm();
  QFile file(FilePath("cmd.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // An empty file is enough, because the file mode depends on the load succeeding and not on there
  // being commands.
  ASSERT_EQ(f.Sender->LoadFile(FilePath("cmd.txt")).failure,
            compose::CommandFileRead::Failure::None);
  f.FormCanResize(1013, design::kWindowHeight);
  // With a file loaded the list name has a width of its own, 622, instead of the 359 it gets at
  // this window width otherwise; its edit field keeps 359 in both cases.
  EXPECT_EQ(f.STListName->width(), 8 + 634 - 20);
  EXPECT_EQ(f.ListNameEDT->width(), 289 + 70);
  f.Sender->UnloadFile();
  // The same size is passed again on purpose: the pass must run even when the size has not
  // changed, as it is what puts the normal width back.
  f.FormCanResize(1013, design::kWindowHeight);
  EXPECT_EQ(f.STListName->width(), 289 + 70);
}

TEST_F(LayoutTest, HeightChangesGoToTheLogAndTheLowerPanelsKeepToTheBottom) {
  TForm1& f = StartForm();
  f.FormCanResize(943, design::kWindowHeight + 100);
  // The extra 100 px go to both logs, 373 + 100 = 473, while the panels below keep their heights
  // and move down by 100.
  EXPECT_EQ(f.MainWindow->geometry(), QRect(4, 28, 937, 473));
  EXPECT_EQ(f.SecondWindow->geometry(), QRect(4, 28, 937, 473));
  EXPECT_EQ(f.MainPanel->geometry(), QRect(4, 550, 937, 297));
  EXPECT_EQ(f.LogPanel->geometry(), QRect(4, 505, 937, 45));
  EXPECT_EQ(f.StatusBar->geometry(), QRect(4, 849, 937, 23));
  EXPECT_EQ(f.Panel1->geometry(), QRect(4, 0, 937, 25));
  // Coming back to the designed height must undo every shift exactly.
  f.FormCanResize(943, design::kWindowHeight);
  EXPECT_EQ(f.MainWindow->geometry(), QRect(4, 28, 937, 373));
  EXPECT_EQ(f.MainPanel->geometry(), QRect(4, 450, 937, 297));
  EXPECT_EQ(f.LogPanel->geometry(), QRect(4, 405, 937, 45));  // directly above the macro area
  EXPECT_EQ(f.StatusBar->geometry(), QRect(4, 749, 937, 23));
}

TEST_F(LayoutTest, AVeryLowWindowGrowingBackRestoresTheLog) {
  TForm1& f = StartForm();
  f.FormCanResize(943, 200);
  // The window is too low for the panels alone, so the log's height stops at 0. Adding the later
  // growth to that 0 would make the log too tall, so the part that was cut off must be remembered.
  EXPECT_EQ(f.MainWindow->height(), 0);
  f.FormCanResize(943, design::kWindowHeight);
  EXPECT_EQ(f.MainWindow->height(), 373);
  EXPECT_EQ(f.MainPanel->y(), 450);
}

// The log-only view makes the logs taller by the two panels' heights and back;
// a resize in between must compose with it.
TEST_F(LayoutTest, HeightAnchoringComposesWithTheLogOnlyView) {
  TForm1& f = StartForm();
  const int panels = f.LogPanel->height() + f.MainPanel->height();
  // Imitates only what the view switch does to the heights of the logs; the panels themselves stay
  // as they are.
  auto toggleLogOnly = [&](int sign) {
    for (QWidget* log : {static_cast<QWidget*>(f.MainWindow), static_cast<QWidget*>(f.SecondWindow)}) {
      log->resize(log->width(), log->height() + sign * panels);
    }
  };
  toggleLogOnly(+1);
  f.FormCanResize(1013, design::kWindowHeight + 150);
  // The panels are 45 + 297 = 342 high, so the log becomes 373 + 342 + 150 = 865.
  EXPECT_EQ(f.MainWindow->height(), 373 + panels + 150);
  toggleLogOnly(-1);
  // Taking the 342 off leaves 523. Going from 150 to 50 above the design then removes another 100,
  // giving 423.
  f.FormCanResize(1013, design::kWindowHeight + 50);
  EXPECT_EQ(f.MainWindow->height(), 373 + 50);
  EXPECT_EQ(f.SecondWindow->height(), 373 + 50);
  EXPECT_EQ(f.MainPanel->y() + f.MainPanel->height(), 747 + 50);
}

TEST_F(LayoutTest, OneStepAndManySmallStepsGiveTheSameLayout) {
  TForm1& f = StartForm();
  f.FormCanResize(1400, 900);
  const QMap<QString, QRect> oneStep = Places(f);

  // A second window on the same seams and directory, alive together with the first, so both
  // layouts come from the same settings.
  TForm1 other(Seams{ports, clock, dialogs, pointer, dir.path()});
  // Steps of 13 and later 11 are not multiples of 7. A pass that added rounded shares to the
  // present places would drift a little at each step, and the comparison would show it.
  for (int width = 943, height = design::kWindowHeight; width > 600; width -= 13, height -= 3) {
    other.FormCanResize(width, height);
  }
  for (int width = 600, height = 650; width <= 1400; width += 11, height = std::min(900, height + 5)) {
    other.FormCanResize(width, height);
  }
  // The loop ends at 1392, so this call brings the second window to exactly the size of the first.
  other.FormCanResize(1400, 900);
  const QMap<QString, QRect> manySteps = Places(other);
  // Equal key sets are required first, since looking up a missing name would quietly give an empty
  // rectangle.
  ASSERT_EQ(oneStep.keys(), manySteps.keys());
  for (const QString& name : oneStep.keys()) {
    EXPECT_EQ(oneStep[name], manySteps[name]) << name.toStdString();
  }
}

TEST_F(LayoutTest, ResizingTheShownWindowRunsThePass) {
  TForm1& f = StartForm();
  f.show();
  f.resize(1013, design::kWindowHeight + 70);
  const QDeadlineTimer deadline(5000);
  // The resize may arrive through the event loop, so events are processed until the width is 641 +
  // 70 = 711 or five seconds have passed. After a timeout the checks below report the failure.
  while (f.MainStrCmd->width() != 711 && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_EQ(f.width(), 1013);
  EXPECT_EQ(f.MainStrCmd->width(), 711);
  EXPECT_EQ(f.ButtonCmd[41]->geometry(), QRect(498, 72, 221, 25));
  EXPECT_EQ(f.MainPanel->y(), 450 + 70);
}

TEST_F(LayoutTest, SaveButtonCoversNoControlInTheEditingMode) {
  TForm1& f = StartForm();
  f.EditAllCmdClick();
  // isVisibleTo asks whether the button would show if the panel did, so it works although the
  // window is never shown.
  ASSERT_TRUE(f.SaveF->isVisibleTo(f.MainPanel));
  for (const int D : {0, 6, 70, 457}) {
    SCOPED_TRACE(D);
    f.FormCanResize(943 + D, design::kWindowHeight);
    // Direct children share the panel's coordinates, so their rectangles can be compared without
    // mapping.
    for (const QWidget* control : f.MainPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control == f.SaveF || !control->isVisibleTo(f.MainPanel)) continue;
      EXPECT_FALSE(f.SaveF->geometry().intersects(control->geometry()))
          << control->objectName().toStdString();
    }
  }
}

TEST_F(LayoutTest, StatisticsShowTheirWidestValuesWholeBesideTheOtherControls) {
  TForm1& f = StartForm();
  // Both ends of the 32-bit range are tried, as the minus sign makes the negative number longer.
  const struct {
    QLabel* label;
    const char* text;
  } widest[] = {{f.LSend, "Send: 2147483647"},         {f.LSend, "Send: -2147483648"},
                {f.LRead, "Read: 2147483647"},         {f.LRead, "Read: -2147483648"},
                {f.MinTimeWait, "MIN_T_W:  604799999"}, {f.MaxTimeWait, "MAX_T_W: 999999999"},
                {f.StaticText3, "TX: 99999999999999999 RX: 99999999999999999"}};
  const QWidget* const stats[] = {f.LSend, f.LRead, f.MinTimeWait, f.MaxTimeWait, f.BTClrStat};
  for (const int D : {0, 70, 457}) {
    SCOPED_TRACE(D);
    f.FormCanResize(943 + D, design::kWindowHeight);
    for (const auto& w : widest) {
      SCOPED_TRACE(w.text);
      w.label->setText(w.text);
      // The text is measured against contentsRect, which excludes any frame, so a label that is
      // wide enough only with its frame fails.
      EXPECT_LE(w.label->fontMetrics().horizontalAdvance(w.label->text()),
                w.label->contentsRect().width());
    }
    for (const QWidget* a : stats) {
      EXPECT_TRUE(f.PStats->rect().contains(a->geometry())) << a->objectName().toStdString();
      for (const QWidget* b : stats) {
        if (a == b) continue;
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->objectName().toStdString() << " " << b->objectName().toStdString();
      }
    }
    EXPECT_TRUE(f.LogPanel->rect().contains(f.PStats->geometry()));
    // The labels were compared inside PStats; here PStats as a whole is compared with its visible
    // neighbours on the bar.
    for (const QWidget* control : f.LogPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control == f.PStats || !control->isVisibleTo(f.LogPanel)) continue;
      EXPECT_FALSE(f.PStats->geometry().intersects(control->geometry()))
          << control->objectName().toStdString();
    }
  }
}

// What a user sees at the designed width and 120 px either side: no control
// is drawn over another. The designed overlaps stay: the arrows drawn on the
// right end of the command and tail lines, and the one-pixel edges that
// neighbours of the design share (buttons 61 wide 60 apart, lines 17 high 16
// apart, neighbouring macro columns).
TEST_F(LayoutTest, NoVisibleControlDrawsOverAnother) {
  TForm1& f = StartForm();
  const auto designedOverlap = [&f](const QWidget* a, const QWidget* b) {
    // Each pair is accepted in both orders, because the order follows the child list and not the
    // design.
    if ((a == f.Str1 && b == f.MainStrCmd) || (a == f.MainStrCmd && b == f.Str1) ||
        (a == f.Str2 && b == f.AddStrCmd) || (a == f.AddStrCmd && b == f.Str2)) {
      return true;
    }
    const QRect shared = a->geometry().intersected(b->geometry());
    // The caller asks only about rectangles that do intersect, so a size of 1 means a shared edge
    // and not an empty overlap.
    return shared.width() == 1 || shared.height() == 1;
  };
  for (const int D : {-120, 0, 120}) {
    SCOPED_TRACE(D);
    f.FormCanResize(943 + D, design::kWindowHeight);
    // Walks the window level by level. Only siblings are compared, as their rectangles use the
    // same coordinates, and only the panels named below are entered, so the inner parts of
    // compound controls are not examined.
    QList<const QWidget*> containers{&f};
    while (!containers.isEmpty()) {
      const QWidget* parent = containers.takeFirst();
      QList<const QWidget*> shown;
      for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Skips unnamed and Qt-internal children, hidden or empty ones, and separate windows,
        // whose positions are not relative to this parent.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisibleTo(&f) ||
            w->width() <= 0 || w->height() <= 0 || w->isWindow()) {
          continue;
        }
        // The pass is run for a width the window itself is not given.
        EXPECT_TRUE(parent == &f || parent->rect().contains(w->geometry()))
            << w->objectName().toStdString() << " leaves " << parent->objectName().toStdString();
        shown.append(w);
        if (w == f.Panel1 || w == f.LogPanel || w == f.MainPanel || w == f.InputMode ||
            w == f.OutMode || w == f.PStats || w == f.StatusBar || w == f.ModemLamps) {
          containers.append(w);
        }
      }
      for (qsizetype i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a control with itself.
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
          const QWidget* a = shown[i];
          const QWidget* b = shown[j];
          if (!a->geometry().intersects(b->geometry()) || designedOverlap(a, b)) continue;
          // The quiet-time controls keep their designed place and the
          // statistics stay at the bar's right end; the bar's controls side by
          // side need about 900 px, so a narrower window has the statistics
          // over the quiet-time controls, and only over them.
          const auto isQuietTime = [&f](const QWidget* w) {
            return w == f.TimeOutAns || w == f.TimeOutRx;
          };
          // Only D = -120, a width of 823, gets this exception; at 943 and 1063 the same overlap
          // is a failure.
          if (D < 0 && ((a == f.PStats && isQuietTime(b)) || (b == f.PStats && isQuietTime(a)))) {
            continue;
          }
          // ADD_FAILURE lets the loops go on, so one run lists every overlap with its horizontal
          // extents.
          ADD_FAILURE() << a->objectName().toStdString() << " " << a->geometry().x() << ".."
                        << a->geometry().right() << " and " << b->objectName().toStdString() << " "
                        << b->geometry().x() << ".." << b->geometry().right() << " overlap in "
                        << parent->objectName().toStdString();
        }
      }
    }
  }
}
