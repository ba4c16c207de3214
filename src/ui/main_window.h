// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the terminal, the shared state and the
// event handlers. Handlers are defined in the folder of the subsystem that
// owns them (src/ui/<subsystem>/*_handlers.cpp); this file only declares them and
// src/ui/main_window*.cpp builds the controls as designed.
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/color_value.h"
#include "core/data_mode.h"
#include "core/init_geometry.h"
#include "core/language.h"
#include "core/window_layout.h"
#include "help/hover_countdowns.h"
#include "macros/saved_macros.h"
#include "store/qt_ini_file.h"
#include "ui/main_state.h"
#include "ui/qt_seams.h"
#include "ui/startup_reads.h"

// Named here only in declarations; the files that use them include their
// headers, so a change to one of them rebuilds only those files.
namespace compose {
enum class SendMode : std::uint8_t;
class CommandSender;
}  // namespace compose
namespace serial {
class Link;
struct ClosedPacket;
}  // namespace serial
template <typename Mode, std::size_t N>
struct ModeButtons;

class QCheckBox;
class QComboBox;
class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class TFormLine;
class TFormPlot;
class TLogMemo;
class TrafficLog;
class QPushButton;
class QRadioButton;
class QTimer;
class TMacroButton;
class TStaticText;
class TUpDown;
class Translation;
class FolderOwnership;
enum class UpDownButton;

// The dialog windows the main window opens; created after it in the start
// sequence and handed over then.
struct DialogWindows {
  QDialog* EditHelpCmd = nullptr;  // "Редактор макроса"
  QDialog* Info = nullptr;         // "Info"
  QDialog* OpenPortError = nullptr;
};

class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  // Builds the controls as designed and runs FormCreate.
  explicit TForm1(Seams seams, QWidget* parent = nullptr);
  ~TForm1() override;

  void AttachDialogs(const DialogWindows& windows) { DialogForms = windows; }

  // --- start-up and close ---
  void FormCreate();
  void FormClose();

  // --- housekeeping tick ---
  void WireHousekeeping();
  // Every duty of the tick, then the hover countdowns; schedules the next tick.
  void CustomFunctionsTimer();
  // The duties, each also run at once by its own cause.
  void FollowAutoConnect();
  // The next tick: every 10 ms while a hover countdown runs, else when the
  // clock field's second changes.
  void ScheduleHousekeeping();
  // Ticks every 10 ms from now on, until no hover countdown runs.
  void WakeHousekeeping();

  // --- language ---
  // Every caption and hint in the window's language; those that follow the
  // state say what the state is.
  void ShowTexts();
  // Puts a language in force (Use): every window shows its texts in it at
  // once.
  Translation* Translator = nullptr;

  // Handlers and operations, grouped by the subsystem that defines them.

  // Port discovery and connection (serial/).
  void WireConnectionControls();
  void ScanPorts();
  // Fills the port box from a scan's list.
  void ShowPorts(const std::vector<serial::PortListing>& ports);
  // Reads the four port boxes and asks the link to connect.
  bool OpenPort();
  void ClosePort();
  void BTRescanClick();
  void BTConnectClick();
  void AutoConnectClick();
  // The link's events, wired once: reception and transmission to the
  // traffic log, then the closed packets to the after-answer step, the
  // watch to the port box's colour.
  void WireLink();

  // Line options, break and modem lines (serial/). The window applies the
  // options to the open port through these few calls.
  void WireLineControls();
  void BTLineClick();
  // The line window's options taken into State.Line; while connected, what
  // changed is applied to the port at once.
  void LineOptionsChanged();
  // Gives the open port the options' parity and flow control; a refusal is
  // reported, and the port and the options keep what the port had.
  bool ApplyLineOptions();
  // RTS alone, unless the driver drives it for RTS/CTS flow control.
  void ApplyRts();
  // A break of the chosen length on the open port.
  void BTBreakClick();
  // Called once the port is open (by the user or the connection watch) and
  // its settings taken: the outputs as chosen, the lamps as the lines are.
  void LineOpened();
  // Called once the port is closed (by the user, or by the watch for a
  // device that has gone): the lamps are grey.
  void LineClosed();
  // Reads the modem lines of the open port into the lamps.
  void ModemLinesChanged();
  // The line window, made at start and shown by "Линия…".
  TFormLine* FormLine = nullptr;

  // The plot (plot/): its window is made when first opened by "График" and
  // reads the received bytes from then on, while it is hidden too.
  void WirePlotControls();
  void BTPlotClick();
  TFormPlot* FormPlot = nullptr;
  // The [Plot] values read at start, for the window when it is made.
  IniValues PlotIni;

  // Transmission and reception (serial/).
  void WireReceptionControls();
  // Shows in the status bar (STSendNotice) what the status line says of
  // sending while it matters: a device that takes nothing (the bytes waiting
  // for it), or a command refused since the port opened or closed.
  void ShowSendNotice();
  void TimeOutRxClick(UpDownButton direction);
  // "TimeRX: " and the link's quiet time.
  void ShowTimeRx();
  // The owner of the port: connection, reception, transmission.
  serial::Link* SerialLink = nullptr;

  // Log lines, filter and statistics (log/).
  void WireLogLineControls();
  void BTClrStatClick();
  void RBASCIIClick();
  void RBHEXClick();
  void FiltrLogClick();
  void FiltrLogExit();

  // Log file and view controls (log/).
  void WireLogViewControls();
  void BTLogClick();
  void StartLogClick();
  void StartStopClick();
  void MonDialogClick();
  void BTPalitraClick();
  // Paints the controls that follow the log window's colour scheme: every
  // background first, then every text colour.
  void SetSchemeColors(ColorValue back, ColorValue text);
  void SriftClick(UpDownButton direction);
  // The record of the traffic: the log views' feed, the statistics, the log
  // file and the view's state.
  TrafficLog* Log = nullptr;

  // Packet tail and template list (compose/).
  void WireTailControls();
  // The radio buttons "ASCII" and "HEX" with the data mode each chooses.
  ModeButtons<DataMode, 2> DataModeButtons() const;
  // The data mode the radio buttons "ASCII" and "HEX" choose.
  DataMode CurrentDataMode() const;
  // Key handlers of the tail field; a key press handler returns true when it
  // swallowed the key.
  bool AddStrCmdKeyPress(int key);
  void AddStrCmdKeyUp(int key);
  void Str2Click();

  // Command line and history (compose/).
  void WireCommandLineControls();
  // Returns true when the key is swallowed.
  bool MainStrCmdKeyPress(int key, bool control);
  void MainStrCmdKeyUp(int key);
  void ButtonSendClick();
  void Str1Click();

  // Sending modes and the command file (compose/).
  void WireSendingControls();
  // The four radio buttons of the sending modes with the mode each chooses.
  ModeButtons<compose::SendMode, 4> SendModeButtons() const;
  void RBManualClick();
  void RBSelClick();
  void RBAfterAnsClick();
  void RBPeriodClick();
  // "Команда из файла": the next command-file line, or the period timer.
  void SendStartClick();
  // Switches between the macro view and the command-file view.
  void ButtonReadFileClick();
  // A line of the command-file list chosen by a click or by the keys.
  void OldCmdListClick();
  // What goes to the port, and when: the sending modes, the command file,
  // the period timer and the history of sent commands.
  compose::CommandSender* Sender = nullptr;

  // Macro store (store/).
  // Reads "CmdConfig" into the fresh store and remembers a sound one as
  // saved. It touches the store and its saved copy only, so it runs on the
  // start's reading thread while the controls are built.
  MacroStoreRead ReadCmdConfig();
  // Reports a store that could not be read or was damaged and rebuilds it.
  void LoadCmdConfig(const MacroStoreRead& read);
  // The store's accessors for the macro editor; texts are code page 1251 and
  // are cut to the field's capacity when stored.
  std::string GetCmd(std::int32_t list, std::int32_t slot) const;
  void SetCmd(std::int32_t list, std::int32_t slot, const std::string& text);
  std::string GetCmdName(std::int32_t list, std::int32_t slot) const;
  void SetCmdName(std::int32_t list, std::int32_t slot, const std::string& text);
  // Takes the shown list back into the store and saves it. When another copy
  // of the program has saved "CmdConfig" since, its macros are taken first,
  // with this window's edits over them. The file is replaced with the whole
  // store only when that differs from what the file holds. A failed write is
  // reported and leaves the old file whole; the edits stay in memory. Returns
  // whether the file holds the store.
  bool SaveCmdConfig();
  // Whether the macros in memory differ from what "CmdConfig" was last loaded
  // from or saved as (a list name typed in the editing mode counts too).
  bool HasUnsavedMacros() const;

  // Settings and history files (store/).
  void LoadOldCmd();
  void SaveOldCmd();
  // The settings record and, read at start-up with it, Serival.ini.
  void LoadConfig(const IniRead& ini);
  void SaveConfig();
  // Puts the settings record into the controls (a record that was read);
  // `keptPortName` is the whole port name kept beside it, if any.
  void ApplyConfig(std::string_view keptPortName = {});
  // Takes Serival.ini as read: the line options into State.Line and the line window,
  // and returns the whole port name kept beside the settings record (code
  // page 1251; empty when none is kept or it cannot be read, which is
  // reported). A name left by an older version in ConfigTerminal.port is
  // taken while the INI file holds none.
  std::string LoadIniFile(const IniRead& ini);
  // Writes the line options and, when given, the whole port name into
  // Serival.ini; a failure is reported and leaves the old file. Once the
  // name is in the INI file, the old side file is removed.
  void SaveIniFile(const std::optional<QString>& portName);
  // Takes the controls' state into the settings record.
  void CollectConfig();
  // The first copy of the program started in the working folder owns its
  // settings (the record and Serival.ini): a later copy reads them and says
  // once that it will not save its own there.
  std::unique_ptr<FolderOwnership> FolderOwner;
  bool OwnsFolderSettings() const;

  // Macro panel, editing mode and macro editor (macros/).
  void WireMacroPanelControls();
  void ReadListCmd(std::int32_t list);
  void WriteListCmd(std::int32_t list);
  void ClrListCmd(std::int32_t list);
  // Binds the 48 macro buttons and edit lines (start-up, after the first
  // list has been shown).
  void WireMacroControls();
  // The shared handlers find their slot through the sender's tag.
  void ButtonCmdClick(QObject* sender);
  void ListIncClick();
  void ListDecClick();
  // A list chosen in the drop-down (item index from 0) or by completion.
  void CBListsClick(int index);
  void CBListsDblClick();
  void STListNameDblClick();
  void DelListClick();
  void RBNameClick();
  void RbDataClick();
  // Enters the editing mode, or leaves it and saves the store.
  void EditAllCmdClick();
  void SaveEditTextCmd(QObject* sender);
  void SaveFClick(QObject* sender);
  void ShowWindowEdtHelp(QObject* sender);
  // Asked before the window closes: with unsaved macros, offers to save
  // them. False means the close is refused.
  bool FormCloseQuery();
  // The store as last loaded or saved, for HasUnsavedMacros.
  SavedMacros SavedCmdLists;
  // "CmdConfig" as this window last read or wrote it: a save first checks
  // that no other copy of the program has replaced it since.
  FileStamp CmdConfigStamp;
  // The start's reading thread, taken by FormCreate.
  std::future<StartupReads> PendingStartupReads;

  // Help panel and hover help (help/).
  void WireHelpControls();
  void OutHelpHelp();
  // Show the description of the macro in a slot (1..48) of the current list.
  void ButtonCmdHelp(int slot);
  void EditCmdHelp(int slot);
  void ShowHelpAsFocus(int slot);
  void HoverTick();
  void ClearHelp();
  // Writes the general help (0) or a fixed help topic (a HelpTopic's number:
  // Connect ... CiklSend, Line) into the panel, in the window's language.
  void OutHelpPage(int page);
  // The page OutHelpPage last wrote, while the panel still shows it.
  std::optional<int> ShownHelpPage;
  // A mouse move over a topic's control starts its rest.
  void HoverTopicMove(HelpTopic topic);
  void BtInfoClick();
  // HoverTicks and HoverPos of the thirteen topics.
  HoverCountdowns Hover;

  // Window layout (core/): lays the controls out for a new client width.
  void FormCanResize(int newWidth, int newHeight);
  VerticalAnchors Anchors;

  // Path of a file the terminal keeps in its working directory.
  QString WorkFile(const QString& name) const;

  // --- shared state ---
  // What the window uses of the system: the ports, the clock, the dialogs,
  // the pointer and the working folder (stand-ins in the tests).
  Seams Platform;
  MainState State;
  // The controls' places and widths as built, which the layout moves from.
  InitGeometry DesignPlaces;
  // The dialog windows, attached once the start has made them.
  DialogWindows DialogForms;

  // Control tables, index 1..48 and 1..12 (index 0 unused).
  std::array<TMacroButton*, 49> ButtonCmd{};
  std::array<QLineEdit*, 49> EditCmd{};
  std::array<TStaticText*, 13> STH{};

  // --- top strip ---
  QWidget* Panel1 = nullptr;
  QComboBox* ComPort = nullptr;
  QComboBox* BaudRate = nullptr;
  QComboBox* ComBits = nullptr;
  QComboBox* ComStopBits = nullptr;
  QPushButton* BTConnect = nullptr;
  QPushButton* BTRescan = nullptr;
  QCheckBox* AutoConnect = nullptr;
  QLineEdit* FiltrLog = nullptr;
  TUpDown* Srift = nullptr;
  TStaticText* SriftText = nullptr;
  QPushButton* BTLog = nullptr;
  QPushButton* StartLog = nullptr;
  QPushButton* StartStop = nullptr;
  QPushButton* BTPalitra = nullptr;
  QPushButton* MonDialog = nullptr;
  QPushButton* BtInfo = nullptr;
  QPushButton* BTLine = nullptr;  // opens the line window
  QPushButton* BTPlot = nullptr;  // opens the plot window, right of the modem lamps

  // --- log ---
  TLogMemo* MainWindow = nullptr;
  QPlainTextEdit* SecondWindow = nullptr;

  // --- log options bar ---
  QWidget* LogPanel = nullptr;
  TStaticText* TextTime = nullptr;
  QCheckBox* VisTime = nullptr;
  QWidget* OutMode = nullptr;
  QRadioButton* RBASCII = nullptr;
  QRadioButton* RBHEX = nullptr;
  QWidget* InputMode = nullptr;
  QLabel* LSendMode = nullptr;
  QRadioButton* RBManual = nullptr;
  QRadioButton* RBSel = nullptr;
  QRadioButton* RBAfterAns = nullptr;
  QRadioButton* RBPeriod = nullptr;
  QLineEdit* PeriodTX = nullptr;
  QCheckBox* SendAsReconn = nullptr;
  QCheckBox* CiklSend = nullptr;
  TStaticText* TimeOutAns = nullptr;
  TUpDown* TimeOutRx = nullptr;
  QWidget* PStats = nullptr;
  QLabel* LSend = nullptr;
  QLabel* LRead = nullptr;
  QLabel* MinTimeWait = nullptr;
  QLabel* MaxTimeWait = nullptr;
  QPushButton* BTClrStat = nullptr;

  // --- command and macro area ---
  QWidget* MainPanel = nullptr;
  // Below the designed area: the line button, the lamps and what holds the
  // sends back (a device that stops reading, a device gone).
  QWidget* StatusBar = nullptr;
  TStaticText* STSendNotice = nullptr;
  QLineEdit* MainStrCmd = nullptr;
  TStaticText* Str1 = nullptr;
  QLabel* LPlus = nullptr;
  QLineEdit* AddStrCmd = nullptr;
  TStaticText* Str2 = nullptr;
  QListWidget* FastOldCmd = nullptr;
  QListWidget* LBTail = nullptr;
  QComboBox* CBLists = nullptr;
  TStaticText* STListName = nullptr;
  QLineEdit* ListNameEDT = nullptr;
  QRadioButton* RBName = nullptr;
  QRadioButton* RbData = nullptr;
  QPushButton* ListDec = nullptr;
  QPushButton* SaveF = nullptr;
  QPushButton* ListInc = nullptr;
  QPushButton* ButtonReadFile = nullptr;
  QPushButton* DelList = nullptr;
  QPushButton* EditAllCmd = nullptr;
  QPushButton* SendStart = nullptr;
  QPushButton* ButtonSend = nullptr;
  QListWidget* OldCmdList = nullptr;
  TStaticText* STLog = nullptr;
  TStaticText* StaticText1 = nullptr;
  TStaticText* StaticText3 = nullptr;
  // The modem lines' lamps in the status line.
  QWidget* ModemLamps = nullptr;
  QLabel* LampCTS = nullptr;
  QLabel* LampDSR = nullptr;
  QLabel* LampDCD = nullptr;
  QLabel* LampRI = nullptr;

  // --- timers ---
  QTimer* CustomFunctions = nullptr;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTopStrip();
  void BuildLogArea();
  void BuildLogPanel();
  void BuildMainPanel();
  void BuildMacroGrid();
  void BuildStatusBar();
  void BuildTimers();
  // Binds the design's event handlers of every subsystem to the controls.
  void WireDesignHandlers();
};
