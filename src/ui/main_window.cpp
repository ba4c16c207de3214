// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <tuple>

#include "compose/checksum_templates.h"
#include "compose/command_sender.h"
#include "core/qt_text_codec.h"
#include "core/qt_translation.h"
#include "log/statistics_labels.h"
#include "serial/link.h"
#include "store/qt_folder_locks.h"
#include "ui/colors.h"
#include "ui/design.h"
#include "ui/event_callback_filter.h"
#include "ui/frame_pacer.h"
#include "ui/log/traffic_log.h"
#include "ui/log_memo.h"
#include "ui/macro_button.h"
#include "ui/static_text.h"
#include "ui/tag.h"
#include "ui/typing_limit.h"
#include "ui/up_down.h"

namespace {

template <class Control>
Control* Make(QWidget* parent, const char* name, const QRect& geometry) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

template <class Control>
Control* MakeCaptioned(QWidget* parent, const char* name, const QString& caption,
                       const QRect& geometry) {
  auto* control = Make<Control>(parent, name, geometry);
  control->setText(caption);
  return control;
}

QWidget* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
  return Make<QWidget>(parent, name, geometry);
}

void SetPixelFont(QWidget* control, int pixelHeight, bool bold) {
  QFont font = control->font();
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  control->setFont(font);
}

// The largest bold font, up to `pixelHeight`, in which every caption the
// button can show fits its face whole: the design's 32-pixel "||" is taller
// than its 25-pixel button.
void FitCaptionFont(QPushButton* button, int pixelHeight, const QStringList& captions) {
  QStyleOptionButton option;
  option.initFrom(button);
  const QRect face =
      button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  QFont font = button->font();
  font.setBold(true);
  for (; pixelHeight > 1; --pixelHeight) {
    font.setPixelSize(pixelHeight);
    const QFontMetrics metrics(font);
    const bool fits = std::ranges::all_of(captions, [&](const QString& caption) {
      return metrics.height() <= face.height() &&
             metrics.horizontalAdvance(caption) <= face.width();
    });
    if (fits) break;
  }
  button->setFont(font);
}

// A label whose text changes all the time (the counters, the clock) keeps its
// size fixed: a new text in a label of free size asks its parent for a new
// layout, an event posted at every read of the port during a flood, while
// these labels are placed by hand and never take the size their text wants.
void KeepSize(QWidget* control) { control->setFixedSize(control->size()); }

void SetBold(QWidget* control) {
  QFont font = control->font();
  font.setBold(true);
  control->setFont(font);
}

}  // namespace

TForm1::TForm1(Seams seams, QWidget* parent) : QWidget(parent), Platform(seams) {
  // The ports, the macro store and Serival.ini are read meanwhile; FormCreate
  // waits for them.
  PendingStartupReads = std::async(std::launch::async, [this] {
    return StartupReads{.ports = Platform.ports.ListPorts(),
                        .store = ReadCmdConfig(),
                        .ini = ReadIniFile(WorkFile(kSerivalIniFile))};
  });
  setObjectName("Form1");
  setWindowTitle("Serival v1_13");
  setFont(design::Font(font()));
  resize(design::kClientWidth, design::kWindowHeight);
  new FramePacer(*this, Platform.clock);  // owned by the window

  BuildTopStrip();
  BuildLogArea();
  BuildLogPanel();
  BuildMainPanel();
  BuildStatusBar();
  BuildTimers();
  WireDesignHandlers();
  Translator = new Translation(this);
  ShowTexts();

  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  FormCreate();
}

TForm1::~TForm1() {
  // The link is a child and outlives this object's own part: whatever it
  // reports while the children are taken down must not reach a window
  // that is no longer a TForm1.
  SerialLink->disconnect();
  Sender->disconnect();
}

QString TForm1::WorkFile(const QString& name) const {
  return QDir(Platform.workDir).filePath(name);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A second request while the first waits for the last sends closes the
  // port at once, naming what did not go; the first then closes the window.
  if (Sender->Closing()) {
    SerialLink->AbandonSends();
    event->ignore();
    return;
  }
  Sender->SetClosing(true);
  const auto closed = qScopeGuard([this] { Sender->SetClosing(false); });
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // A request while Disconnect waits for the last sends is the second one.
  SerialLink->AbandonSends();
  {
    // Qt hands a window no close request while it handles one: a second
    // request from the window system is heard at the window's handle, and
    // closes the port at once.
    std::unique_ptr<EventCallbackFilter> secondRequest;
    if (QWindow* const handle = windowHandle()) {
      secondRequest = std::make_unique<EventCallbackFilter>(handle, [this](QEvent& request) {
        if (request.type() != QEvent::Close) return false;
        SerialLink->AbandonSends();
        return true;
      });
    }
    // Commands still waiting go out first, with the window answering; the
    // history saved below holds those that went.
    SerialLink->FinishSends();
  }
  // The packet being gathered is the device's last word: it goes into the
  // log, and its file, before the file closes.
  SerialLink->CloseGatheredPacket();
  FormClose();
  // The port closes with the window: a break in progress ends, and a
  // connect still waiting for its server is called off.
  ClosePort();
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormCanResize(width(), height());
}

void TForm1::WireDesignHandlers() {
  WireConnectionControls();
  WireLineControls();
  WirePlotControls();
  WireReceptionControls();
  WireLogLineControls();
  WireLogViewControls();
  WireTailControls();
  WireCommandLineControls();
  WireSendingControls();
  WireMacroPanelControls();
  WireHelpControls();
  WireHousekeeping();
}

void TForm1::BuildTopStrip() {
  Panel1 = MakePanel(this, "Panel1", {4, 0, 937, 25});

  ComPort = Make<QComboBox>(Panel1, "ComPort", {2, 2, 62, 21});
  ComPort->setEditable(true);
  ComPort->setInsertPolicy(QComboBox::NoInsert);
  // A long name (/dev/serial/by-id/usb-FTDI_…-port0) shows only in part in
  // the box; its tooltip shows it whole.
  connect(ComPort, &QComboBox::editTextChanged, ComPort, [box = ComPort](const QString& name) {
    box->setToolTip(name.isEmpty() ? box->property("hint").toString() : name);
  });

  BaudRate = Make<QComboBox>(Panel1, "BaudRate", {66, 2, 68, 21});
  // Editable so that a rate beyond the list (230400) can be typed.
  BaudRate->setEditable(true);
  BaudRate->setInsertPolicy(QComboBox::NoInsert);
  BaudRate->addItems({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
  BaudRate->setCurrentIndex(0);

  ComBits = Make<QComboBox>(Panel1, "ComBits", {136, 2, 38, 21});
  ComBits->setEditable(true);
  ComBits->setInsertPolicy(QComboBox::NoInsert);
  ComBits->addItems({"5", "6", "7", "8"});
  ComBits->setCurrentIndex(3);

  ComStopBits = Make<QComboBox>(Panel1, "ComStopBits", {176, 2, 46, 21});
  ComStopBits->addItems({"1", "1,5", "2"});
  ComStopBits->setCurrentIndex(0);

  BTConnect = MakeCaptioned<QPushButton>(Panel1, "BTConnect", "Connect", {226, 0, 72, 25});
  BTRescan = MakeCaptioned<QPushButton>(Panel1, "BTRescan", "ReScan", {300, 0, 60, 25});
  AutoConnect = MakeCaptioned<QCheckBox>(Panel1, "AutoConnect", "AutoConnect", {366, 4, 96, 17});
  FiltrLog = Make<QLineEdit>(Panel1, "FiltrLog", {520, 4, 61, 19});
  SetTypingLimit(FiltrLog, 250);
  SetBold(FiltrLog);

  Srift = Make<TUpDown>(Panel1, "Srift", {588, 0, 17, 25});
  SriftText = Make<TStaticText>(Panel1, "SriftText", {608, 4, 28, 17});

  BTLog = MakeCaptioned<QPushButton>(Panel1, "BTLog", "Clear", {640, 0, 61, 25});
  StartLog = MakeCaptioned<QPushButton>(Panel1, "StartLog", "Start Log", {700, 0, 61, 25});
  StartStop = MakeCaptioned<QPushButton>(Panel1, "StartStop", "||", {760, 0, 61, 25});
  FitCaptionFont(StartStop, 32, {"||", ">"});
  BTPalitra = MakeCaptioned<QPushButton>(Panel1, "BTPalitra", "Colors", {820, 0, 61, 25});
  MonDialog = MakeCaptioned<QPushButton>(Panel1, "MonDialog", "M", {880, 0, 29, 25});
  BtInfo = MakeCaptioned<QPushButton>(Panel1, "BtInfo", "I", {908, 0, 29, 25});
}

void TForm1::BuildLogArea() {
  const QRect logPlace{4, 28, 937, 373};
  QFont logFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  logFont.setPointSize(design::kLogFontPointSize);

  MainWindow = Make<TLogMemo>(this, "MainWindow", logPlace);
  MainWindow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MainWindow->setFont(logFont);
  MainWindow->setPlainText("MainWindow");

  SecondWindow = Make<QPlainTextEdit>(this, "SecondWindow", logPlace);
  SecondWindow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SecondWindow->setFont(logFont);
  SetBackColor(SecondWindow, color::kInfoBackground);
  SecondWindow->hide();

  Log = new TrafficLog(*MainWindow, *SecondWindow, Platform.clock, Platform.dialogs, *this,
                       QDir(Platform.workDir).filesystemPath(), this);
}

void TForm1::BuildLogPanel() {
  LogPanel = MakePanel(this, "LogPanel", {4, 404, 937, 45});

  TextTime = Make<TStaticText>(LogPanel, "TextTime", {4, 4, 53, 17});
  TextTime->SetSunken(true);
  TextTime->setAlignment(Qt::AlignCenter);
  KeepSize(TextTime);  // the clock: a new text every second
  VisTime = MakeCaptioned<QCheckBox>(LogPanel, "VisTime", "TIME + ", {4, 24, 58, 17});

  OutMode = MakePanel(LogPanel, "OutMode", {64, 0, 117, 45});
  RBASCII = MakeCaptioned<QRadioButton>(OutMode, "RBASCII", "ASCII", {8, 4, 100, 17});
  RBASCII->setChecked(true);
  RBHEX = MakeCaptioned<QRadioButton>(OutMode, "RBHEX", "HEX", {8, 24, 100, 17});

  InputMode = MakePanel(LogPanel, "InputMode", {184, 0, 477, 45});
  LSendMode = Make<QLabel>(InputMode, "LSendMode", {4, 4, 56, 17});
  RBManual = Make<QRadioButton>(InputMode, "RBManual", {62, 4, 62, 17});
  RBManual->setChecked(true);
  RBSel = Make<QRadioButton>(InputMode, "RBSel", {126, 4, 84, 17});
  RBAfterAns = Make<QRadioButton>(InputMode, "RBAfterAns", {212, 4, 94, 17});
  RBPeriod = Make<QRadioButton>(InputMode, "RBPeriod", {308, 4, 88, 17});
  PeriodTX = Make<QLineEdit>(InputMode, "PeriodTX", {398, 3, 50, 19});
  SetTypingLimit(PeriodTX, 5);
  PeriodTX->setText("1000");
  SendAsReconn = Make<QCheckBox>(InputMode, "SendAsReconn", {62, 24, 172, 17});
  CiklSend = Make<QCheckBox>(InputMode, "CiklSend", {238, 24, 210, 17});
  CiklSend->setEnabled(false);
  CiklSend->hide();

  TimeOutAns = Make<TStaticText>(LogPanel, "TimeOutAns", {664, 14, 82, 17});
  TimeOutAns->setText("TimeRX: 10000");
  TimeOutRx = Make<TUpDown>(LogPanel, "TimeOutRx", {746, 10, 15, 25});

  // The statistics labels get the width of the widest text each can show
  // (counters up to the largest count, either sign, gaps up to nine digits),
  // one under the other, so that even the longest numbers stand whole at the
  // design width, clear of the time-out controls on their left. The "0"
  // button keeps its design place at the panel's right end.
  const QFontMetrics metrics(font());
  int labelWidth = 0;
  for (const std::string& text : logs::WidestStatisticsTexts()) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(text)));
  }
  const int statsWidth = 4 + labelWidth + 3 + 17 + 3;
  PStats = MakePanel(LogPanel, "PStats", {937 - statsWidth, 0, statsWidth, 45});
  const auto statRow = [labelWidth](int row) { return QRect(4, 1 + 11 * row, labelWidth, 11); };
  LSend = MakeCaptioned<QLabel>(PStats, "LSend", "Send: 0", statRow(0));
  LRead = MakeCaptioned<QLabel>(PStats, "LRead", "Read: 0", statRow(1));
  MinTimeWait = MakeCaptioned<QLabel>(PStats, "MinTimeWait", "MIN_T_W:", statRow(2));
  MaxTimeWait = MakeCaptioned<QLabel>(PStats, "MaxTimeWait", "MAX_T_W:", statRow(3));
  BTClrStat = MakeCaptioned<QPushButton>(PStats, "BTClrStat", "0", {statsWidth - 20, 4, 17, 37});
  for (QLabel* counter : {LSend, LRead, MinTimeWait, MaxTimeWait}) KeepSize(counter);
}

void TForm1::BuildMainPanel() {
  MainPanel = MakePanel(this, "MainPanel", {4, 450, 937, 297});

  MainStrCmd = Make<QLineEdit>(MainPanel, "MainStrCmd", {8, 6, 641, 19});
  Str1 = Make<TStaticText>(MainPanel, "Str1", {636, 8, 12, 15});
  LPlus = MakeCaptioned<QLabel>(MainPanel, "LPlus", "+", {652, 4, 12, 19});
  LPlus->setAlignment(Qt::AlignCenter);
  AddStrCmd = Make<QLineEdit>(MainPanel, "AddStrCmd", {668, 6, 261, 19});
  AddStrCmd->setText("$0D");
  Str2 = Make<TStaticText>(MainPanel, "Str2", {916, 8, 12, 15});

  CBLists = Make<QComboBox>(MainPanel, "CBLists", {8, 32, 289, 33});
  CBLists->setEditable(true);
  SetPixelFont(CBLists, 20, true);
  STListName = Make<TStaticText>(MainPanel, "STListName", {8, 32, 289, 33});
  STListName->SetSunken(true);
  SetPixelFont(STListName, 24, true);
  STListName->hide();
  ListNameEDT = Make<QLineEdit>(MainPanel, "ListNameEDT", {8, 32, 289, 32});
  SetTypingLimit(ListNameEDT, 150);
  SetPixelFont(ListNameEDT, 20, true);
  ListNameEDT->hide();

  RBName = Make<QRadioButton>(MainPanel, "RBName", {300, 32, 92, 17});
  RBName->setChecked(true);
  RbData = Make<QRadioButton>(MainPanel, "RbData", {300, 48, 92, 17});

  ListDec = MakeCaptioned<QPushButton>(MainPanel, "ListDec", "<<<<<", {396, 32, 85, 33});
  SetPixelFont(ListDec, 19, true);
  ListDec->setEnabled(false);
  ListInc = MakeCaptioned<QPushButton>(MainPanel, "ListInc", ">>>>>", {480, 32, 85, 33});
  SetPixelFont(ListInc, 19, true);
  // The stepping buttons' row has no free place for the save button; it
  // stands in the editing mode's own row instead, at the right end of the
  // note under the grid, below "Очистить", and moves with the right edge.
  SaveF = Make<QPushButton>(MainPanel, "SaveF", {564, 272, 85, 17});
  SaveF->hide();
  ButtonReadFile = Make<QPushButton>(MainPanel, "ButtonReadFile", {564, 32, 85, 33});
  DelList = Make<QPushButton>(MainPanel, "DelList", {564, 32, 85, 33});
  DelList->hide();
  EditAllCmd = Make<QPushButton>(MainPanel, "EditAllCmd", {668, 32, 129, 33});
  SendStart = Make<QPushButton>(MainPanel, "SendStart", {668, 32, 129, 33});
  SendStart->hide();
  ButtonSend = Make<QPushButton>(MainPanel, "ButtonSend", {800, 32, 129, 33});

  for (int i = 1; i <= 12; ++i) {
    auto* line = Make<TStaticText>(MainPanel, "", {668, 72 + 16 * (i - 1), 261, 17});
    line->setObjectName(QString("STH%1").arg(i));
    SetBackColor(line, color::kCream);
    if (i == 1) {
      line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      SetBold(line);
    }
    STH[i] = line;
  }

  BuildMacroGrid();

  OldCmdList = Make<QListWidget>(MainPanel, "OldCmdList", {8, 72, 921, 193});
  OldCmdList->hide();

  STLog = Make<TStaticText>(MainPanel, "STLog", {8, 272, 641, 17});
  StaticText1 = Make<TStaticText>(MainPanel, "StaticText1", {8, 272, 641, 17});
  StaticText1->SetSunken(true);
  SetBackColor(StaticText1, color::kYellow);
  StaticText1->hide();
  StaticText3 = Make<TStaticText>(MainPanel, "StaticText3", {668, 272, 261, 17});
  StaticText3->setText("TX: 0, RX: 0");
  KeepSize(StaticText3);

  // The drop-down lists open over everything below the command row.
  FastOldCmd = Make<QListWidget>(MainPanel, "FastOldCmd", {8, 24, 641, 241});
  FastOldCmd->hide();
  LBTail = Make<QListWidget>(MainPanel, "LBTail", {668, 24, 261, 241});
  for (const compose::ChecksumTemplate& checksum : compose::kChecksumTemplates) {
    LBTail->addItem(FromCp1251(checksum.text));
  }
  LBTail->hide();
}

void TForm1::BuildMacroGrid() {
  for (int slot = 1; slot <= 48; ++slot) {
    const QRect place = design::MacroSlotPlace(slot);
    auto* button = Make<TMacroButton>(MainPanel, "", place);
    button->setObjectName(QString("Button%1").arg(slot));
    ButtonCmd[slot] = button;
  }
  for (int slot = 1; slot <= 48; ++slot) {
    auto* edit = Make<QLineEdit>(MainPanel, "", design::MacroSlotPlace(slot));
    edit->setObjectName(QString("Edit%1").arg(slot));
    SetTypingLimit(edit, 50);
    edit->hide();
    EditCmd[slot] = edit;
  }
}

void TForm1::BuildStatusBar() {
  StatusBar = MakePanel(this, "StatusBar",
                        {4, design::kStatusBarTop, 937, design::kStatusBarHeight});
  BTLine = MakeCaptioned<QPushButton>(StatusBar, "BTLine", "Линия…",
                                      {8, 0, design::kLineButtonWidth, design::kStatusBarHeight});
  const int left = BTLine->x() + BTLine->width() + 2 * design::kLampGap;
  ModemLamps = MakePanel(StatusBar, "ModemLamps", {left, 3, design::kLampsWidth, 17});
  int lampLeft = 0;
  for (auto [lamp, name, caption] :
       {std::tuple{&LampCTS, "LampCTS", "CTS"}, std::tuple{&LampDSR, "LampDSR", "DSR"},
        std::tuple{&LampDCD, "LampDCD", "DCD"}, std::tuple{&LampRI, "LampRI", "RI"}}) {
    *lamp = MakeCaptioned<QLabel>(ModemLamps, name, caption, {lampLeft, 1, design::kLampWidth, 15});
    (*lamp)->setAlignment(Qt::AlignCenter);
    (*lamp)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    (*lamp)->setAutoFillBackground(true);
    SetPixelFont(*lamp, 9, true);
    lampLeft += design::kLampWidth + design::kLampGap;
  }
  const int plotLeft = ModemLamps->x() + ModemLamps->width() + 2 * design::kLampGap;
  BTPlot = MakeCaptioned<QPushButton>(StatusBar, "BTPlot", "График",
                                      {plotLeft, 0, design::kPlotButtonWidth,
                                       design::kStatusBarHeight});
  STSendNotice = Make<TStaticText>(
      StatusBar, "STSendNotice",
      {design::kSendNoticeLeft, 3, StatusBar->width() - design::kSendNoticeLeft - 8, 17});
}

void TForm1::BuildTimers() {
  auto makeTimer = [this](const char* name, int interval, bool precise) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    timer->setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    return timer;
  };
  // The link's timers (RxTimer, CheckConnect) are its own children.
  SerialLink = new serial::Link(Platform.ports, Platform.clock, this);
  // Made after the link, so that it is taken down after it: a packet the
  // link's close announces still finds its sender.
  Sender = new compose::CommandSender(*SerialLink, Platform.clock, this);
  CustomFunctions = makeTimer("CustomFunctions", 10, true);
  // Enabled as designed; they first tick once the event loop runs.
  SerialLink->SetWatching(true);
  CustomFunctions->start();
}
