// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as created: the design state of its controls, the control
// tables, the geometry snapshot and the start values of the shared state.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <limits>

#include "serial/link.h"
#include "support/form_fixture.h"
#include "ui/colors.h"
#include "ui/static_text.h"
#include "ui/tag.h"

using StartupTest = FormFixture;

// The wait labels have no measurement to show yet and read NA, while the counters start at 0. The
// comparison is exact, spacing included: MIN_T_W has two spaces after its colon, MAX_T_W one.
TEST_F(StartupTest, WindowCaptionAndStatisticsLabels) {
  TForm1& f = StartForm();
  EXPECT_EQ(f.windowTitle(), "Serival v1_13");
  EXPECT_EQ(f.MinTimeWait->text(), "MIN_T_W:  NA");
  EXPECT_EQ(f.MaxTimeWait->text(), "MAX_T_W: NA");
  EXPECT_EQ(f.LRead->text(), "Read: 0");
  EXPECT_EQ(f.LSend->text(), "Send: 0");
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 0");
  EXPECT_EQ(f.StaticText3->text(), "TX: 0, RX: 0");
  EXPECT_EQ(f.Str1->text(), QString(QChar(0x2193)));
  EXPECT_EQ(f.Str2->text(), QString(QChar(0x2193)));
  EXPECT_TRUE(f.MainWindow->toPlainText().isEmpty());
}

TEST_F(StartupTest, SharedStateStartValues) {
  const MainState& s = StartForm().State;
  // The fixture's form is used only after StartForm() has run, here on the line before; the other
  // tests that touch form keep the same order.
  const serial::Link& link = *form->SerialLink;
  EXPECT_EQ(s.CurList, 1);
  const logs::LogStatistics& stats = form->Log->Statistics();
  // The smallest gap starts at the top of the int32 range and the largest at 0, the neutral values
  // for a running minimum and maximum of gaps that are not negative.
  EXPECT_EQ(stats.MinGap, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(stats.MaxGap, 0);
  EXPECT_EQ(stats.SendCount + stats.ReadCount + stats.TxBytes + stats.RxBytes +
                static_cast<std::int32_t>(link.Rx().RxLen()),
            0);
  EXPECT_EQ(link.TimeRx(), 0);
  EXPECT_EQ(form->Sender->NextLine(), 0u);
  EXPECT_FALSE(link.IsOpen() || link.WantsConnection() || s.QuietScan);
  EXPECT_FALSE(form->Sender->FileLoaded());
  // An empty optional, not a time of 0: no period has been timed yet.
  EXPECT_FALSE(form->Sender->LastPeriodTime().has_value());
  EXPECT_EQ(form->Log->FileState(), logs::LogFileState::NotStarted);
  // Compared with the widget's own font instead of a fixed number, since the default size can
  // differ between systems. The state, the log and the text field have to agree on it.
  EXPECT_EQ(s.LogFontSize, form->MainWindow->font().pointSize());
  EXPECT_EQ(form->SriftText->text(), QString::number(s.LogFontSize));
}

TEST_F(StartupTest, DesignStateOfTheControls) {
  StartForm();
  struct Expect {
    const char* name;
    const char* caption;  // nullptr: not checked
    bool visible;
    bool enabled;
  };
  // ListDec is disabled and ListInc enabled, which fits CurList starting at 1. SendStart, DelList
  // and SaveF are hidden but enabled: Qt keeps the two properties apart, so each row states both.
  const Expect expected[] = {
      {"BTConnect", "Connect", true, true},
      {"BTRescan", "ReScan", true, true},
      {"StartLog", "Start Log", true, true},
      {"StartStop", "||", true, true},
      {"BTPalitra", "Colors", true, true},
      {"MonDialog", "M", true, true},
      {"BtInfo", "I", true, true},
      {"BTLog", "Clear", true, true},
      {"BTClrStat", "0", true, true},
      {"EditAllCmd", "Редактор", true, true},
      {"ButtonReadFile", "Файл команд", true, true},
      {"ButtonSend", "Отправить", true, true},
      {"ListDec", "<<<<<", true, false},
      {"ListInc", ">>>>>", true, true},
      {"SendStart", "Команда из файла", false, true},
      {"DelList", "Очистить", false, true},
      {"SaveF", "Сохранить", false, true},
  };
  // isVisible() is true only when the widget and its parents up to the window are shown. Without
  // this call the rows expecting a visible button would fail, and the checks for hidden widgets
  // below would prove nothing.
  form->show();
  for (const auto& e : expected) {
    auto* b = Find<QPushButton>(e.name);
    // ASSERT ends the test on a name that finds no button, before the null pointer is
    // dereferenced.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QString::fromUtf8(e.caption)) << e.name;
    EXPECT_EQ(b->isVisible(), e.visible) << e.name;
    EXPECT_EQ(b->isEnabled(), e.enabled) << e.name;
  }
  // Looked up as plain QWidget, so that one loop can cover controls of different classes.
  for (const char* hidden : {"SecondWindow", "FastOldCmd", "LBTail", "OldCmdList", "STListName",
                             "ListNameEDT", "StaticText1", "CiklSend", "Edit1", "Edit48"}) {
    EXPECT_FALSE(Find<QWidget>(hidden)->isVisible()) << hidden;
  }
  EXPECT_TRUE(form->RBASCII->isChecked());
  EXPECT_TRUE(form->RBManual->isChecked());
  EXPECT_TRUE(form->RBName->isChecked());
  EXPECT_FALSE(form->CiklSend->isEnabled());
  EXPECT_EQ(form->BaudRate->currentText(), "1200");
  EXPECT_EQ(form->BaudRate->count(), 8);
  EXPECT_EQ(form->ComBits->currentText(), "8");
  EXPECT_EQ(form->ComStopBits->currentText(), "1");
  EXPECT_EQ(form->ComStopBits->itemText(1), "1,5");
  EXPECT_EQ(form->PeriodTX->text(), "1000");
  EXPECT_EQ(form->PeriodTX->maxLength(), 5);
  EXPECT_EQ(form->AddStrCmd->text(), "$0D");
  EXPECT_EQ(form->FiltrLog->maxLength(), 250);
  // The count has to be right before the items are read: QListWidget::item() returns null for a
  // row past the end. Rows 0, 4 and 8 are then the first, middle and last of the nine.
  ASSERT_EQ(form->LBTail->count(), 9);
  EXPECT_EQ(form->LBTail->item(0)->text(), "[SUM_8(0..n)]");
  EXPECT_EQ(form->LBTail->item(4)->text(), "[XOR_8 (1..n)]");
  EXPECT_EQ(form->LBTail->item(8)->text(), "[FF - SUM_8(2..n)]");
  EXPECT_EQ(form->STLog->text(), "Запись в файл не ведётся");
  EXPECT_EQ(Tag(form->BTConnect), 0);
  // The log file not started, the live log shown with the panels in the first
  // colour scheme, the macro buttons shown: what the captions above say.
  const logs::LogViewState& view = form->Log->View();
  EXPECT_EQ(view.File, logs::LogFileState::NotStarted);
  EXPECT_FALSE(view.Frozen || view.LogOnly || form->State.EditMode);
  EXPECT_EQ(view.Colors, logs::ColorSchemeId::Window);
}

TEST_F(StartupTest, ColoursTakenAtCreation) {
  StartForm();
  for (const char* name : {"FiltrLog", "MainWindow", "MainStrCmd", "AddStrCmd", "FastOldCmd",
                           "LBTail", "CBLists"}) {
    EXPECT_EQ(BackColor(Find<QWidget>(name)), color::kButtonFace) << name;
  }
  EXPECT_EQ(FontColor(form->MainStrCmd), color::kWindowText);
  EXPECT_EQ(BackColor(form->SecondWindow), color::kInfoBackground);
}

// Slots count from 1, so index 0 of these tables is not read. The button and the edit of a slot
// carry the same tag and the same rectangle, so one can take the other's place on the form. The
// left edges and widths must also match DesignPlaces.
TEST_F(StartupTest, ControlTablesCarryTheirSlotsAndRunDownTheColumns) {
  TForm1& f = StartForm();
  for (int slot = 1; slot <= 48; ++slot) {
    // ASSERT, because a table filled in the wrong order would make the remaining checks of the
    // slot meaningless.
    ASSERT_EQ(f.ButtonCmd[slot]->objectName(), QString("Button%1").arg(slot));
    EXPECT_EQ(Tag(f.ButtonCmd[slot]), slot);
    EXPECT_EQ(Tag(f.EditCmd[slot]), slot);
    EXPECT_EQ(f.EditCmd[slot]->geometry(), f.ButtonCmd[slot]->geometry());
    EXPECT_EQ(f.DesignPlaces.InitBtnLeft[slot], f.ButtonCmd[slot]->x());
    EXPECT_EQ(f.DesignPlaces.InitBtnWidth[slot], f.ButtonCmd[slot]->width());
  }
  // Slot 9 starts column 2; slot 41 starts the wide sixth column.
  EXPECT_EQ(f.ButtonCmd[8]->geometry(), QRect(8, 72 + 24 * 7, 89, 25));
  // One column to the right is 88 pixels: 8 + 88 = 96. The buttons are 89 wide, so neighbours
  // overlap by one pixel, as they do vertically with a height of 25 on a step of 24.
  EXPECT_EQ(f.ButtonCmd[9]->geometry(), QRect(96, 72, 89, 25));
  EXPECT_EQ(f.ButtonCmd[41]->geometry(), QRect(448, 72, 201, 25));
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(Tag(f.STH[i]), i);
    // Rows 17 high on a step of 16 share a one-pixel border; row 12 starts at 72 + 16 * 11 = 248.
    EXPECT_EQ(f.STH[i]->geometry(), QRect(668, 72 + 16 * (i - 1), 261, 17));
    EXPECT_EQ(f.DesignPlaces.InitSTHLeft[i], 668);
  }
}

// These numbers also stand in DesignGeometry() of the layout tests, so a change to the form's
// design has to reach both places. The form width is compared with the live form here, while the
// layout tests use 943.
TEST_F(StartupTest, GeometrySnapshotHoldsTheDesignPlaces) {
  const InitGeometry& g = StartForm().DesignPlaces;
  EXPECT_EQ(g.InitFormWidth, form->width());
  EXPECT_EQ(g.InitPanel1Width, 937);
  EXPECT_EQ(g.InitFiltrLogWidth, 61);
  EXPECT_EQ(g.InitMainStrCmdWidth, 641);
  EXPECT_EQ(g.InitAddStrCmdLeft, 668);
  EXPECT_EQ(g.InitStr1Left, 636);
  EXPECT_EQ(g.InitStr2Left, 916);
  EXPECT_EQ(g.InitSriftLeft, 588);
  EXPECT_EQ(g.InitSriftTextLeft, 608);
  EXPECT_EQ(g.InitBTLogLeft, 640);
  EXPECT_EQ(g.InitStartLogLeft, 700);
  EXPECT_EQ(g.InitStartStopLeft, 760);
  EXPECT_EQ(g.InitBTPalitraLeft, 820);
  EXPECT_EQ(g.InitMonDialogLeft, 880);
  EXPECT_EQ(g.InitBtInfoLeft, 908);
  EXPECT_EQ(g.InitListDecLeft, 396);
  EXPECT_EQ(g.InitSaveFLeft, 564);
  EXPECT_EQ(g.InitListIncLeft, 480);
  EXPECT_EQ(g.InitButtonReadFileLeft, 564);
  EXPECT_EQ(g.InitDelListLeft, 564);
  EXPECT_EQ(g.InitEditAllCmdLeft, 668);
  EXPECT_EQ(g.InitSendStartLeft, 668);
  EXPECT_EQ(g.InitButtonSendLeft, 800);
  EXPECT_EQ(g.InitStaticText3Left, 668);
  EXPECT_EQ(g.InitStaticText3Width, 261);
  EXPECT_EQ(g.InitSTLogWidth, 641);
  EXPECT_EQ(g.InitCBListsWidth, 289);
  EXPECT_EQ(g.InitSTListNameWidth, 289);
  EXPECT_EQ(g.InitListNameEDTWidth, 289);
  EXPECT_EQ(g.InitRBNameLeft, 300);
  EXPECT_EQ(g.InitRbDataLeft, 300);
}

// Intervals are in milliseconds. The two 1 ms timers checked for their type must be precise, as
// Qt's default coarse type allows an error of about five percent. TimerPeriod is set up but not
// running, while RxTimer and CustomFunctions already run.
TEST_F(StartupTest, TimersHaveTheirDesignIntervals) {
  TForm1& f = StartForm();
  EXPECT_EQ(f.findChild<QTimer*>("CheckConnect")->interval(), 1000);
  EXPECT_EQ(f.findChild<QTimer*>("RxTimer")->interval(), 1);
  EXPECT_EQ(f.Sender->TimerPeriod()->interval(), 1);
  EXPECT_EQ(f.CustomFunctions->interval(), 10);
  EXPECT_TRUE(f.CustomFunctions->isActive());
  EXPECT_TRUE(f.findChild<QTimer*>("RxTimer")->isActive());
  EXPECT_FALSE(f.Sender->TimerPeriod()->isActive());
  EXPECT_EQ(f.findChild<QTimer*>("RxTimer")->timerType(), Qt::PreciseTimer);
  EXPECT_EQ(f.Sender->TimerPeriod()->timerType(), Qt::PreciseTimer);
}
