// SPDX-License-Identifier: GPL-3.0-or-later
// Creation and close of the main window: the start values of the shared
// state, the geometry snapshot, and the order in which the files are read and
// the subsystems first called.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstddef>

#include "core/qt_translation.h"
#include "log/log_view_rules.h"
#include "serial/link.h"
#include "store/qt_folder_locks.h"
#include "store/qt_ini_file.h"
#include "store/qt_kept_language.h"
#include "ui/colors.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"
#include "ui/macro_button.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/tag.h"
#include "ui/up_down.h"

namespace {

const char* const kAnotherCopyWorksHere = QT_TRANSLATE_NOOP(
    "TForm1",
    "В этой папке уже работает другая копия программы. Настройки и параметры линии этой копии "
    "не будут сохранены в этой папке; макросы и история команд сохраняются, как обычно.");

}  // namespace

void TForm1::FormCreate() {
  // The traffic log starts with its counters and byte totals at 0.
  MinTimeWait->setText("MIN_T_W:  NA");
  MaxTimeWait->setText("MAX_T_W: NA");
  LRead->setText("Read: 0");
  LSend->setText("Send: 0");

  // The design's "Symbol" glyph 0xAF is a downward arrow.
  Str1->setText(QString(QChar(0x2193)));
  Str2->setText(QString(QChar(0x2193)));
  DesignPlaces.InitStr1Left = Str1->x();
  DesignPlaces.InitStr2Left = Str2->x();

  SetBackColor(FiltrLog, color::kButtonFace);

  SerialLink->ResetReception();  // RxLen and LastRxTime
  SerialLink->SetTimeRx(0);

  State.LogFontSize = MainWindow->font().pointSize();
  MainWindow->clear();

  for (QWidget* control : {static_cast<QWidget*>(MainWindow), static_cast<QWidget*>(MainStrCmd),
                           static_cast<QWidget*>(AddStrCmd), static_cast<QWidget*>(FastOldCmd)}) {
    SetBackColor(control, color::kButtonFace);
  }

  DesignPlaces.InitPanel1Width = Panel1->width();
  DesignPlaces.InitSriftTextLeft = SriftText->x();
  DesignPlaces.InitSendStartLeft = SendStart->x();
  DesignPlaces.InitLPlusLeft = LPlus->x();
  DesignPlaces.InitSaveFLeft = SaveF->x();
  DesignPlaces.InitFiltrLogWidth = FiltrLog->width();

  SetBackColor(LBTail, color::kButtonFace);
  SetBackColor(CBLists, color::kButtonFace);

  DesignPlaces.InitSriftLeft = Srift->x();
  DesignPlaces.InitFormWidth = width();
  DesignPlaces.InitMainStrCmdWidth = MainStrCmd->width();
  DesignPlaces.InitAddStrCmdLeft = AddStrCmd->x();
  DesignPlaces.InitStartStopLeft = StartStop->x();
  DesignPlaces.InitStartLogLeft = StartLog->x();
  DesignPlaces.InitBTLogLeft = BTLog->x();
  DesignPlaces.InitSTLogWidth = STLog->width();
  DesignPlaces.InitStaticText3Width = StaticText3->width();
  DesignPlaces.InitStaticText3Left = StaticText3->x();
  DesignPlaces.InitListIncLeft = ListInc->x();
  DesignPlaces.InitListDecLeft = ListDec->x();
  DesignPlaces.InitDelListLeft = DelList->x();
  DesignPlaces.InitEditAllCmdLeft = EditAllCmd->x();
  DesignPlaces.InitButtonReadFileLeft = ButtonReadFile->x();
  DesignPlaces.InitButtonSendLeft = ButtonSend->x();
  DesignPlaces.InitMonDialogLeft = MonDialog->x();
  DesignPlaces.InitSTListNameWidth = STListName->width();
  DesignPlaces.InitListNameEDTWidth = ListNameEDT->width();
  DesignPlaces.InitRBNameLeft = RBName->x();
  DesignPlaces.InitRbDataLeft = RbData->x();
  DesignPlaces.InitBtInfoLeft = BtInfo->x();
  DesignPlaces.InitCBListsWidth = CBLists->width();
  DesignPlaces.InitBTPalitraLeft = BTPalitra->x();

  BTConnect->setFocus();

  ShowTimeRx();

  for (int i = 1; i <= 12; ++i) {
    DesignPlaces.InitSTHLeft[i] = STH[i]->x();
    SetTag(STH[i], i);
  }

  StartupReads reads = PendingStartupReads.get();
  const std::size_t messagesBeforeTheList = Platform.dialogs.MessagesShown();
  // What a Serival.ini that is no text seems to hold means nothing.
  if (reads.ini.foreign) reads.ini.values.clear();
  // The language before anything is said: the one kept in Serival.ini,
  // else the system's.
  State.ChosenLanguage = KeptLanguage(reads.ini.values);
  Translator->Use(State.ChosenLanguage.value_or(ProcessSystemLanguage()));
  // Taken before anything is written into the folder.
  FolderOwner = std::make_unique<FolderOwnership>(Platform.workDir);
  if (!FolderOwner->Owner()) Platform.dialogs.ShowMessage(this, tr(kAnotherCopyWorksHere));
  LoadCmdConfig(reads.store);
  LoadOldCmd();

  State.QuietScan = true;
  // The list read meanwhile is stale once a message has stood open: a device
  // may have been plugged in while it did.
  ShowPorts(Platform.dialogs.MessagesShown() == messagesBeforeTheList ? reads.ports
                                                                      : Platform.ports.ListPorts());
  State.QuietScan = false;

  OutHelpHelp();

  State.CurList = 1;
  LoadConfig(reads.ini);

  ReadListCmd(State.CurList);

  for (int slot = 1; slot <= 48; ++slot) {
    DesignPlaces.InitBtnWidth[slot] = ButtonCmd[slot]->width();
    DesignPlaces.InitBtnLeft[slot] = ButtonCmd[slot]->x();
    SetTag(ButtonCmd[slot], slot);
    SetTag(EditCmd[slot], slot);
  }
  // Bound only now, after the list has filled the edit lines, so that filling
  // them stores nothing.
  WireMacroControls();

  ListDec->setEnabled(State.CurList != 1);
  ListInc->setEnabled(State.CurList != 100);

  // A stored font size the arrows could never give (always so when no
  // settings were read) gives way to the log memo's own size.
  if (!logs::IsLogFontSize(State.Config.FontSize())) {
    State.Config.SetFontSize(MainWindow->font().pointSize());
    State.LogFontSize = State.Config.FontSize();
  }
  SriftText->setText(QString::number(State.Config.FontSize()));
}

void TForm1::FormClose() {
  SaveOldCmd();
  if (Log->FileState() != logs::LogFileState::NotStarted) Log->CloseFile();
  SaveConfig();
}
