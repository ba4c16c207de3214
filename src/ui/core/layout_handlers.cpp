// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout for other sizes than the designed one. Widths are
// laid out by rule from the geometry taken at creation; heights follow the
// window as anchored controls would: the log memos take up the change and the
// panels below them keep their distance to the bottom edge.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "compose/command_sender.h"
#include "core/window_layout.h"
#include "ui/design.h"
#include "ui/log_memo.h"
#include "ui/macro_button.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

namespace {

void SetLeft(QWidget* control, int left) { control->move(left, control->y()); }
void SetWidth(QWidget* control, int width) {
  // A control of fixed size (the byte totals) stays fixed, at the new width.
  if (control->minimumWidth() == control->maximumWidth()) {
    control->setFixedWidth(width);
  } else {
    control->resize(width, control->height());
  }
}
void SetTop(QWidget* control, int top) { control->move(control->x(), top); }

}  // namespace

void TForm1::FormCanResize(int newWidth, int newHeight) {
  // The controls start out laid out for the designed height.
  if (Anchors.laidOutHeight == 0) Anchors.laidOutHeight = design::kWindowHeight;
  const int heightDelta = newHeight - Anchors.laidOutHeight;
  Anchors.laidOutHeight = newHeight;
  if (heightDelta != 0) {
    SetTop(MainPanel, MainPanel->y() + heightDelta);
    SetTop(LogPanel, LogPanel->y() + heightDelta);
    SetTop(StatusBar, StatusBar->y() + heightDelta);
  }
  MainWindow->resize(MainWindow->width(),
                     Anchors.mainWindow.Follow(MainWindow->height(), heightDelta));
  SecondWindow->resize(SecondWindow->width(),
                       Anchors.secondWindow.Follow(SecondWindow->height(), heightDelta));

  SetTop(LogPanel, MainPanel->y() - LogPanel->height());

  const WindowLayout l =
      ComputeWindowLayout(DesignPlaces, LayoutInputs{.newWidth = newWidth,
                                                     .mainWindowLeft = MainWindow->x(),
                                                     .mainStrCmdLeft = MainStrCmd->x(),
                                                     .addStrCmdWidth = AddStrCmd->width(),
                                                     .stListNameLeft = STListName->x(),
                                                     .fileCmdMode = Sender->FileLoaded()});

  SetWidth(STLog, l.STLogWidth);
  SetWidth(FiltrLog, l.FiltrLogWidth);
  SetWidth(MainStrCmd, l.MainStrCmdWidth);
  SetWidth(STListName, l.STListNameWidth);
  SetWidth(ListNameEDT, l.ListNameEDTWidth);
  SetWidth(CBLists, l.CBListsWidth);
  for (QWidget* area : {Panel1, LogPanel, MainPanel, StatusBar, static_cast<QWidget*>(MainWindow),
                        static_cast<QWidget*>(SecondWindow)}) {
    SetWidth(area, l.areaWidth);
  }
  // The statistics stay at the right end of the log options bar.
  SetLeft(PStats, LogPanel->width() - PStats->width());

  SetWidth(StaticText3, l.StaticText3Width);
  SetWidth(STSendNotice, StatusBar->width() - STSendNotice->x() - 8);

  SetLeft(SriftText, l.SriftTextLeft);
  SetLeft(SendStart, l.SendStartLeft);
  SetLeft(LPlus, l.LPlusLeft);
  SetLeft(SaveF, l.SaveFLeft);
  SetLeft(MonDialog, l.MonDialogLeft);
  SetLeft(Str1, l.Str1Left);
  SetLeft(Str2, l.Str2Left);
  SetLeft(Srift, l.SriftLeft);
  SetLeft(StartStop, l.StartStopLeft);
  SetLeft(StartLog, l.StartLogLeft);
  SetLeft(BTLog, l.BTLogLeft);
  SetLeft(AddStrCmd, l.AddStrCmdLeft);
  SetLeft(BTPalitra, l.BTPalitraLeft);
  SetLeft(ListInc, l.ListIncLeft);
  SetLeft(ListDec, l.ListDecLeft);
  SetLeft(DelList, l.DelListLeft);
  SetLeft(EditAllCmd, l.EditAllCmdLeft);
  SetLeft(ButtonReadFile, l.ButtonReadFileLeft);
  SetLeft(ButtonSend, l.ButtonSendLeft);
  SetLeft(RBName, l.RBNameLeft);
  SetLeft(RbData, l.RbDataLeft);
  SetLeft(BtInfo, l.BtInfoLeft);
  for (int line = 1; line <= 12; ++line) SetLeft(STH[line], l.STHLeft[line]);

  SetWidth(FastOldCmd, l.FastOldCmdWidth);

  SetLeft(OldCmdList, l.OldCmdListLeft);
  SetWidth(OldCmdList, l.OldCmdListWidth);

  SetLeft(LBTail, l.LBTailLeft);
  SetLeft(StaticText3, l.StaticText3Left);

  for (int slot = 1; slot <= 48; ++slot) {
    const MacroColumnPlace place = l.Btn[slot];
    ButtonCmd[slot]->setGeometry(place.left, ButtonCmd[slot]->y(), place.width,
                                 ButtonCmd[slot]->height());
    EditCmd[slot]->setGeometry(place.left, EditCmd[slot]->y(), place.width,
                               EditCmd[slot]->height());
  }

  SetLeft(StaticText1, l.StaticText1Left);
  SetWidth(StaticText1, l.StaticText1Width);
}
