// SPDX-License-Identifier: GPL-3.0-or-later
// The help panel in the main window: the general help at start, topics after
// a rest of the pointer (the housekeeping tick driven by hand), the macros'
// descriptions at once, and the controls that empty the panel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include "core/qt_text_codec.h"
#include "help/help_topics.h"
#include "support/form_fixture.h"
#include "ui/static_text.h"

namespace {

class HoverHelpTest : public FormFixture {
 protected:
  TForm1& Start() {
    TForm1& f = StartForm();
    return f;
  }

  QStringList Panel() const {
    QStringList lines;
    for (int i = 1; i <= 12; ++i) lines << form->STH[i]->text();
    return lines;
  }

  static QStringList Page(const HelpPage& page) {
    QStringList lines;
    for (const std::string& line : page) lines << QString::fromStdString(line);
    return lines;
  }

  static QStringList EmptyPanel() { return QStringList(12, QString()); }

  // A mouse move with no button held, at a point inside the control; the
  // pointer seam is put at the same screen point, as a real move would.
  void MoveOver(QWidget* control, QPoint local = {3, 3}) {
    pointer.pos = control->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(pointer.pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
  }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) form->HoverTick();
  }

  void SetDescription(int list, int slot, const QStringList& lines) {
    for (int i = 1; i <= 12; ++i) {
      form->State.CmdLists.SetHelp(list, slot, i, ToCp1251(lines.value(i - 1)));
    }
  }
};

}  // namespace

TEST_F(HoverHelpTest, GeneralHelpIsShownAtStart) {
  Start();
  EXPECT_EQ(Panel(), Page(GeneralHelpPage()));
  EXPECT_EQ(form->STH[1]->text(), "Краткая справка по каждой команде");
}

TEST_F(HoverHelpTest, RestingOnConnectShowsItsTopicAfterOneSecond) {
  TForm1& f = Start();
  MoveOver(f.BTConnect);
  EXPECT_EQ(Panel(), EmptyPanel());  // the move itself clears
  // Driven through the housekeeping tick, whose last step runs the countdowns.
  for (int i = 0; i < 99; ++i) f.CustomFunctionsTimer();
  EXPECT_EQ(Panel(), EmptyPanel());
  f.CustomFunctionsTimer();
  QStringList expected(12, "   ");
  expected[0] = "Создание соединения";
  EXPECT_EQ(Panel(), expected);
}

TEST_F(HoverHelpTest, EveryTopicControlShowsItsOwnTopic) {
  TForm1& f = Start();
  f.CiklSend->setEnabled(true);  // offered with a command file only
  f.CiklSend->show();
  const std::pair<QWidget*, HelpTopic> controls[] = {
      {f.BTConnect, HelpTopic::Connect},       {f.BTRescan, HelpTopic::Rescan},
      {f.AutoConnect, HelpTopic::AutoConnect}, {f.TimeOutAns, HelpTopic::TimeRX},
      {f.FiltrLog, HelpTopic::Filtr},          {f.RBManual, HelpTopic::ModeManual},
      {f.RBSel, HelpTopic::ModeSel},           {f.RBAfterAns, HelpTopic::ModeAfterAns},
      {f.RBPeriod, HelpTopic::ModePeriod},     {f.SendAsReconn, HelpTopic::ForConnect},
      {f.MainStrCmd, HelpTopic::Consol},       {f.AddStrCmd, HelpTopic::AddConsol},
      {f.CiklSend, HelpTopic::CiklSend},      {f.BTLine, HelpTopic::Line},
      {f.LampCTS, HelpTopic::Line},            {f.LampRI, HelpTopic::Line},
  };
  for (const auto& [control, topic] : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    MoveOver(control);
    Ticks(100);
    EXPECT_EQ(Panel(), Page(TopicHelpPage(topic)));
  }
}

TEST_F(HoverHelpTest, OnePixelMoveWithinTheCommandLineRestartsTheSecond) {
  TForm1& f = Start();
  MoveOver(f.MainStrCmd, {20, 5});
  Ticks(60);
  MoveOver(f.MainStrCmd, {21, 5});
  Ticks(99);
  EXPECT_EQ(Panel(), EmptyPanel());
  Ticks(1);
  EXPECT_EQ(f.STH[1]->text(), "Консольная строка");
}

TEST_F(HoverHelpTest, PassingOverRescanOnTheWayToTheLogShowsNothing) {
  TForm1& f = Start();
  MoveOver(f.BTRescan);
  Ticks(1);  // the rest starts with the pointer over "ReScan"
  MoveOver(f.MainWindow->viewport(), {100, 100});
  EXPECT_EQ(Panel(), EmptyPanel());
  Ticks(200);
  EXPECT_EQ(Panel(), EmptyPanel());
  EXPECT_EQ(f.Hover.HoverTicks[static_cast<int>(HelpTopic::Rescan)], 0);
}

TEST_F(HoverHelpTest, PointerLeavingWithoutAMoveEventShowsNothing) {
  TForm1& f = Start();
  MoveOver(f.AutoConnect);
  Ticks(50);
  pointer.pos += QPoint(0, 300);  // over a control that leaves the panel alone
  Ticks(50);
  EXPECT_EQ(Panel(), EmptyPanel());
}

TEST_F(HoverHelpTest, MacroButtonShowsItsDescriptionAtOnce) {
  TForm1& f = Start();
  QStringList description(12, QString());
  description[0] = "Сброс модема";
  description[1] = "   ATZ: restores the profile";
  description[11] = "last line";
  SetDescription(1, 10, description);
  MoveOver(f.ButtonCmd[10]);
  // No tick needed, and the move does not reach the macro area's background.
  EXPECT_EQ(Panel(), description);
}

TEST_F(HoverHelpTest, DescriptionComesFromTheCurrentList) {
  TForm1& f = Start();
  SetDescription(1, 48, {"first list"});
  SetDescription(7, 48, {"seventh list", "x"});
  f.State.CurList = 7;
  MoveOver(f.ButtonCmd[48]);
  EXPECT_EQ(f.STH[1]->text(), "seventh list");
  EXPECT_EQ(f.STH[2]->text(), "x");
}

TEST_F(HoverHelpTest, MacroButtonWithoutDescriptionEmptiesThePanel) {
  TForm1& f = Start();
  ASSERT_EQ(Panel(), Page(GeneralHelpPage()));
  MoveOver(f.ButtonCmd[5]);
  EXPECT_EQ(Panel(), EmptyPanel());
}

TEST_F(HoverHelpTest, EditLineShowsItsDescriptionOnMoveAndOnFocus) {
  TForm1& f = Start();
  SetDescription(1, 17, {"seventeen"});
  SetDescription(1, 18, {"eighteen"});
  MoveOver(f.EditCmd[17]);
  EXPECT_EQ(f.STH[1]->text(), "seventeen");
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(f.EditCmd[18], &focusIn);
  EXPECT_EQ(f.STH[1]->text(), "eighteen");
  // The window coming back to the front returns the focus without an entry.
  QFocusEvent windowBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(f.EditCmd[17], &windowBack);
  EXPECT_EQ(f.STH[1]->text(), "eighteen");
}

TEST_F(HoverHelpTest, ClearingControlsEmptyThePanel) {
  TForm1& f = Start();
  for (QWidget* control :
       {static_cast<QWidget*>(f.EditAllCmd), static_cast<QWidget*>(f.DelList),
        static_cast<QWidget*>(f.ListInc), static_cast<QWidget*>(f.ListDec),
        static_cast<QWidget*>(f.ButtonReadFile), static_cast<QWidget*>(f.SendStart),
        static_cast<QWidget*>(f.ButtonSend), f.MainWindow->viewport(),
        f.SecondWindow->viewport()}) {
    SCOPED_TRACE(control->objectName().toStdString());
    f.OutHelpHelp();
    MoveOver(control);
    EXPECT_EQ(Panel(), EmptyPanel());
  }
}

TEST_F(HoverHelpTest, PanelsClearOnlyOverTheirOwnBackground) {
  TForm1& f = Start();
  const std::pair<QWidget*, QPoint> backgrounds[] = {
      {f.Panel1, {363, 12}}, {f.LogPanel, {60, 8}}, {f.MainPanel, {658, 45}}};
  for (const auto& [panel, point] : backgrounds) {
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_EQ(panel->childAt(point), nullptr);
    f.OutHelpHelp();
    MoveOver(panel, point);
    EXPECT_EQ(Panel(), EmptyPanel());
  }
  // A move that a child passes on to its panel leaves the panel alone: the
  // description shown by the macro button stays.
  SetDescription(1, 1, {"kept"});
  const QPoint overButton = f.ButtonCmd[1]->geometry().center();
  MoveOver(f.ButtonCmd[1]);
  MoveOver(f.MainPanel, overButton);
  EXPECT_EQ(f.STH[1]->text(), "kept");
}

TEST_F(HoverHelpTest, OtherControlsLeaveThePanelUnchanged) {
  TForm1& f = Start();
  for (QWidget* control : {static_cast<QWidget*>(f.ComPort), static_cast<QWidget*>(f.RBHEX),
                           static_cast<QWidget*>(f.PeriodTX), static_cast<QWidget*>(f.STH[4])}) {
    SCOPED_TRACE(control->objectName().toStdString());
    MoveOver(control);
    EXPECT_EQ(Panel(), Page(GeneralHelpPage()));
  }
}

TEST_F(HoverHelpTest, AMoveElsewhereDoesNotStopAnotherCountdown) {
  TForm1& f = Start();
  MoveOver(f.RBSel);
  Ticks(1);
  const QPoint restingAt = pointer.pos;
  Ticks(40);
  MoveOver(f.ButtonSend);  // clears, and touches no countdown
  pointer.pos = restingAt;
  Ticks(59);
  EXPECT_EQ(f.STH[1]->text(), "Отправка команд при выборе");
}

TEST_F(HoverHelpTest, InfoButtonOpensTheAboutBoxModally) {
  TForm1& f = Start();
  QTest::mouseClick(f.BtInfo, Qt::LeftButton);  // no about box handed over yet: nothing
  EXPECT_TRUE(dialogs.modalWindows.isEmpty());
  QDialog info;
  info.setObjectName("Info");
  f.AttachDialogs(DialogWindows{.Info = &info});
  QTest::mouseClick(f.BtInfo, Qt::LeftButton);
  EXPECT_EQ(dialogs.modalWindows, QStringList{"Info"});
}

TEST_F(HoverHelpTest, DescriptionsAreShownAsPlainText) {
  TForm1& f = Start();
  SetDescription(1, 3, {"<b>bold?</b>  two  blanks"});
  MoveOver(f.ButtonCmd[3]);
  EXPECT_EQ(f.STH[1]->textFormat(), Qt::PlainText);
  EXPECT_EQ(f.STH[1]->text(), "<b>bold?</b>  two  blanks");
}
