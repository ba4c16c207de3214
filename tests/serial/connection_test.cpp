// SPDX-License-Identifier: GPL-3.0-or-later
// Port list, connect button and connection watch of the main window, against
// a real pseudo-terminal device. Timer handlers are called directly.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "serial/qt_serial_port.h"
#include "serial/link.h"
#include "support/form_fixture.h"
#include "support/pty_device.h"
#include "support/wait_for.h"
#include "ui/colors.h"

namespace {

using namespace std::chrono_literals;

// On Linux the failure message names the cause after its first sentence.
QString FailedOpen(const QString& cause) { return "Что-то не открывается порт.\n" + cause; }
// The causes here must match the sentences of serial::OpenFailureCause letter for letter, since
// the tests compare whole messages.
const QString kNoDevice = "Такого устройства нет: проверьте имя порта и подключён ли адаптер.";
const QString kInUse = "Порт занят другой программой: закройте её и попробуйте снова.";
QString Refused(const QString& settings) {
  return "Порт не принимает настройки линии: " + settings + ".";
}
// This one is shown alone, without the first sentence that FailedOpen adds, because no open is
// tried for an empty name.
const QString kChoosePort = "Выбери порт!";
const QString kNoPorts = ":-(";
// Follows kNoPorts as a second message when the user's own rescan finds nothing; the scan at
// start-up shows neither.
const QString kNoPortsFound =
    "Последовательные порты не найдены.\n"
    "Подключите адаптер и нажмите ReScan; что система увидела при подключении, "
    "покажет команда dmesg.\n"
    "Для работы с портами нужно состоять в группе dialout (проверьте командой groups).\n"
    "Порт можно выбрать и вручную: COM1…COM9 — это встроенные порты /dev/ttyS0…/dev/ttyS8.";
const QString kAutoConnectWarning =
    "При включенном режиме AutoConnect в некоторых драйверах COM-порта возможны глюки!";
// What the port box offers when the system lists no port.
const QStringList kFixedPorts = {"COM1", "COM2", "COM3", "COM4", "COM5",
                                 "COM6", "COM7", "COM8", "COM9"};

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Reads the speed back from the terminal itself, so it shows what reached the device and not what
// the link believes. The result is a termios code such as B115200, not the number 115200.
speed_t OutputSpeed(const PtyDevice& device) {
  const termios settings = device.TerminalSettings();
  return cfgetospeed(&settings);
}

// The tests work the form through its widgets and compare three views of the result: the form's
// look, the link's state and the device's own terminal settings. From the base fixture, ports
// supplies the list a scan finds and counts the ports created, and dialogs gathers the messages,
// which pile up until a test clears them.
class ConnectionTest : public FormFixture {
 protected:
  // The store has to be in place before a test calls StartForm: a damaged one makes the start show
  // a message, and many tests here count messages from zero.
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }

  // The device typed into the port box by its link's path.
  PtyDevice device;

  // Only fills in the name; nothing is opened until ClickConnect.
  TForm1& StartWithDevice() {
    TForm1& f = StartForm();
    f.ComPort->setEditText(QString::fromStdString(device.LinkPath()));
    return f;
  }

  // One button does both jobs, so a second call disconnects. A test that loops must leave the form
  // idle, or its next call does the opposite of what it means.
  void ClickConnect() { form->BTConnect->click(); }

  // Whether the five settings controls are all enabled (true), all disabled
  // (false); a mixture fails the test.
  bool SettingsControlsEnabled() const {
    const QWidget* controls[] = {form->ComPort, form->BaudRate, form->BTRescan, form->ComBits,
                                 form->ComStopBits};
    // The first control is the reference for the others. The checks are EXPECT and not ASSERT
    // because ASSERT can't be used in a function that returns a value.
    const bool first = controls[0]->isEnabled();
    for (const QWidget* control : controls) {
      EXPECT_EQ(control->isEnabled(), first) << control->objectName().toStdString();
    }
    return first;
  }

  // Idle means both that the user wants no connection and that no port is open. The two differ in
  // the lost state, where the wish stays while the port is closed and the box is yellow.
  void ExpectIdle() const {
    EXPECT_EQ(form->BTConnect->text(), "Connect");
    EXPECT_FALSE(form->SerialLink->WantsConnection());
    EXPECT_FALSE(form->SerialLink->IsOpen());
    EXPECT_EQ(BackColor(form->ComPort), color::kWindow);
    EXPECT_TRUE(SettingsControlsEnabled());
    EXPECT_TRUE(form->BTConnect->isEnabled());
  }

  // The settings are locked while connected, since they take effect when the port is opened.
  void ExpectConnected() const {
    EXPECT_EQ(form->BTConnect->text(), "Disconnect");
    EXPECT_TRUE(form->SerialLink->WantsConnection());
    EXPECT_TRUE(form->SerialLink->IsOpen());
    EXPECT_EQ(BackColor(form->ComPort), color::kLime);
    EXPECT_FALSE(SettingsControlsEnabled());
    EXPECT_TRUE(form->BTConnect->isEnabled());
  }

  // Whether another program could open the device now.
  bool DeviceIsFree() const { return DeviceIsFree(device); }
  // The probe takes the same locks as another program would, so it fails while the form holds the
  // device. It is a local object and gives the device up on return, so a test can connect right
  // after asking.
  static bool DeviceIsFree(const PtyDevice& some) {
    serial::QtSerialPort other;
    return other.Open(some.LinkPath());
  }
};

TEST_F(ConnectionTest, StartsIdleWithoutOpeningAnyPort) {
  StartWithDevice();
  ExpectIdle();
  // The probe below makes its own port without going through ports, so it never adds to this
  // count.
  EXPECT_EQ(ports.portsCreated, 0);
  EXPECT_TRUE(DeviceIsFree());
}

TEST_F(ConnectionTest, ConnectsByShortNameThenDisconnects) {
  // A short name stands for a device under /dev, so the test needs a link there and is skipped
  // where it can't have one.
  SKIP_WITHOUT_DEV_LINKS();
  PtyDevice named(PtyDevice::LinkPlace::DevTty);
  TForm1& f = StartForm();
  f.ComPort->setEditText(QString::fromStdString(named.ShortName()));
  f.BaudRate->setCurrentIndex(7);  // 115200
  ClickConnect();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  ExpectConnected();
  EXPECT_FALSE(DeviceIsFree(named));
  // The link keeps the name as it was typed, not the path it leads to.
  EXPECT_EQ(f.SerialLink->PortName(), named.ShortName());
  EXPECT_EQ(f.SerialLink->PortDcb().baudRate, 115200);
  EXPECT_EQ(f.SerialLink->PortDcb().dataBits, 8);
  EXPECT_EQ(OutputSpeed(named), B115200);

  ClickConnect();
  ExpectIdle();
  EXPECT_TRUE(DeviceIsFree(named));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConnectionTest, ConnectsByPath) {
  TForm1& f = StartForm();
  f.ComPort->setEditText(QString::fromStdString(device.LinkPath()));
  ClickConnect();
  ExpectConnected();
}

// Runs one form through several connections, so it also shows that a reopened port takes the new
// settings and keeps nothing of the last ones: the second row sets two stop bits and the third
// must clear them again.
TEST_F(ConnectionTest, GivesTheDeviceTheChosenLineSettings) {
  struct Case {
    int baudItem;
    int bitsItem;
    int stopItem;
    speed_t speed;
    tcflag_t size;
    bool stopFlag;
  } const cases[] = {
      {0, 3, 0, B1200, CS8, false},
      {3, 3, 2, B9600, CS8, true},
      {7, 3, 0, B115200, CS8, false},
  };
  TForm1& f = StartWithDevice();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "items " << c.baudItem << '/' << c.bitsItem << '/'
                                    << c.stopItem);
    f.BaudRate->setCurrentIndex(c.baudItem);
    f.ComBits->setCurrentIndex(c.bitsItem);
    f.ComStopBits->setCurrentIndex(c.stopItem);
    ClickConnect();
    ExpectConnected();
    const termios settings = device.TerminalSettings();
    EXPECT_EQ(cfgetospeed(&settings), c.speed);
    // On Linux a pseudo-terminal keeps CS8 whatever size is asked for, so a row with another size
    // would not read its own value back.
    EXPECT_EQ(settings.c_cflag & CSIZE, c.size);
    EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, c.stopFlag);
    EXPECT_EQ(settings.c_cflag & (PARENB | CRTSCTS), 0u);
    // The cast relies on the values of serial::StopBits following the order of the box's items:
    // item 0 is One, item 2 is Two.
    EXPECT_EQ(f.SerialLink->PortDcb().stopBits, static_cast<serial::StopBits>(c.stopItem));
    ClickConnect();
    ExpectIdle();
  }
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConnectionTest, TypedRateAndSizeAreUsedWhenNoItemMatches) {
  TForm1& f = StartWithDevice();
  f.BaudRate->lineEdit()->selectAll();
  QTest::keyClicks(f.BaudRate->lineEdit(), "230400");
  // Index -1 means no item is selected, so the connection has to take its rate from the text and
  // not from an item.
  EXPECT_EQ(f.BaudRate->currentIndex(), -1);
  EXPECT_EQ(f.BaudRate->currentText(), "230400");
  EXPECT_EQ(f.BaudRate->count(), 8);  // typing adds no item

  ClickConnect();
  ExpectConnected();
  EXPECT_EQ(f.SerialLink->PortDcb().baudRate, 230400);
  EXPECT_EQ(OutputSpeed(device), B230400);
  // Disconnecting enables the boxes again, which the typing below needs: a disabled widget ignores
  // keys.
  ClickConnect();

  // Typing an item's text selects that item again.
  f.ComBits->lineEdit()->selectAll();
  QTest::keyClicks(f.ComBits->lineEdit(), "5");
  EXPECT_EQ(f.ComBits->currentIndex(), 0);
  f.ComBits->lineEdit()->selectAll();
  QTest::keyClicks(f.ComBits->lineEdit(), "8");
  EXPECT_EQ(f.ComBits->currentIndex(), 3);
  EXPECT_EQ(f.ComBits->currentText(), "8");
}

TEST_F(ConnectionTest, TypedTextThatIsNoNumberFailsTheOpen) {
  struct Case {
    const char* box;
    const char* text;
    const char* settings;
  } const cases[] = {
      {"BaudRate", "fast", "скорость fast, 8 бит данных, 1 стоп-бит"},
      {"BaudRate", "", "скорость не задана, 8 бит данных, 1 стоп-бит"},
      {"ComBits", "x", "скорость 1200, x бит данных, 1 стоп-бит"},
  };
  StartWithDevice();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
    auto* box = Find<QComboBox>(c.box);
    // Remembered so that the box can be put back after the case and just one setting is wrong at a
    // time: the ComBits row expects the rate 1200, which BaudRate shows again only because it was
    // restored.
    const int designIndex = box->currentIndex();
    box->lineEdit()->selectAll();
    // Typing an empty string would press no key and leave the selected text standing, so the
    // Delete key empties the box.
    if (*c.text == '\0') {
      QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    } else {
      QTest::keyClicks(box->lineEdit(), c.text);
    }
    EXPECT_EQ(box->currentIndex(), -1);
    dialogs.messages.clear();
    ClickConnect();
    EXPECT_EQ(dialogs.messages, QStringList{FailedOpen(Refused(c.settings))});
    ExpectIdle();
    EXPECT_TRUE(DeviceIsFree());
    box->setCurrentIndex(designIndex);
  }
}

TEST_F(ConnectionTest, NameOfNoDeviceSaysThereIsNone) {
  TForm1& f = StartForm();
  for (const QString name : {"COM12", "USB99x", "/dev/serial/by-id/usb-none-if00-port0"}) {
    dialogs.messages.clear();
    f.ComPort->setEditText(name);
    ClickConnect();
    EXPECT_EQ(dialogs.messages, QStringList{FailedOpen(kNoDevice)}) << name.toStdString();
    ExpectIdle();
    // The name reached the port system as typed, so the message comes from a real attempt to open
    // it and not from a look at the box's list.
    EXPECT_EQ(ports.lastPortName, name.toStdString());
  }
}

// Another program holding the device: by the same name (its lock file) or
// by another name of the same device (the lock on the device itself).
TEST_F(ConnectionTest, DeviceHeldByAnotherProgramSaysItIsInUse) {
  TForm1& f = StartWithDevice();
  for (const std::string& heldAs : {device.LinkPath(), device.SlavePath()}) {
    SCOPED_TRACE(heldAs);
    serial::QtSerialPort other;
    // The other program must hold the device before the click. After its Close the same name
    // connects, which shows that the refused attempt left no lock behind.
    ASSERT_TRUE(other.Open(heldAs));
    dialogs.messages.clear();
    ClickConnect();
    EXPECT_EQ(dialogs.messages, QStringList{FailedOpen(kInUse)});
    ExpectIdle();
    other.Close();
    ClickConnect();
    ExpectConnected();
    // Back to idle, so that the next name starts with a device nobody holds.
    ClickConnect();
  }
  EXPECT_EQ(f.BTConnect->text(), "Connect");
}

// Before it opens a device, the port makes a lock file named after the
// whole path (less "/dev/"), which fits a file name only up to 250 bytes: a
// longer name is refused as too long, not as a port in use.
TEST_F(ConnectionTest, NameTooLongToOpenIsRefusedAsSuch) {
  TForm1& f = StartForm();
  const QString tooLong =
      FailedOpen("Слишком длинное имя порта: путь к устройству не может быть длиннее 250 байт.");
  // Links to the device at paths of 250 and 251 bytes.
  const std::string folder = dir.filePath(QString(100, 'd')).toStdString();
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const auto linkOf = [&](std::size_t length) {
    // The slash counts too: with a folder path of 120 bytes, 250 - 120 - 1 = 129 letters make a
    // path of exactly 250. The folder's path must be shorter than length - 1, or the unsigned
    // subtraction wraps round.
    const std::string link = folder + "/" + std::string(length - folder.size() - 1, 'l');
    EXPECT_EQ(::symlink(device.SlavePath().c_str(), link.c_str()), 0) << link;
    return link;
  };
  const std::string longest = linkOf(250);
  const std::string oneMore = linkOf(251);

  // The limit holds for a bare name as well as for a path, and at 251 bytes the link exists and
  // leads to a real device, so length alone is the reason for the refusal.
  for (const std::string& name : {std::string(300, 'X'), oneMore}) {
    dialogs.messages.clear();
    f.ComPort->setEditText(QString::fromStdString(name));
    ClickConnect();
    EXPECT_EQ(dialogs.messages, QStringList{tooLong}) << name.size();
    ExpectIdle();
  }
  dialogs.messages.clear();
  // 250 bytes is the longest name that still opens.
  f.ComPort->setEditText(QString::fromStdString(longest));
  ClickConnect();
  ExpectConnected();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(ConnectionTest, EmptyNameAsksForAPortOnly) {
  TForm1& f = StartForm();
  ASSERT_TRUE(f.ComPort->currentText().isEmpty());
  ClickConnect();
  EXPECT_EQ(dialogs.messages, QStringList{kChoosePort});
  ExpectIdle();
}

TEST_F(ConnectionTest, RefusedLineSettingsFailNamedAndLeaveTheDeviceFree) {
  TForm1& f = StartWithDevice();
  f.BaudRate->setCurrentIndex(3);     // 9600
  f.ComStopBits->setCurrentIndex(1);  // 1.5 stop bits: no line has them with 8 data bits
  ClickConnect();
  EXPECT_EQ(dialogs.messages,
            QStringList{FailedOpen(Refused("скорость 9600, 8 бит данных, 1,5 стоп-бита"))});
  ExpectIdle();
  // The device had to be opened before its settings could be refused, so the failure must also
  // close it and release its locks.
  EXPECT_TRUE(DeviceIsFree());

  f.ComStopBits->setCurrentIndex(0);
  ClickConnect();
  // Still the one message of the refused attempt; the second click added none.
  EXPECT_EQ(dialogs.messages.size(), 1);
  ExpectConnected();
}

TEST_F(ConnectionTest, ConnectRunsTheSendingHookOnlyWhenAsked) {
  for (const bool sendOnConnect : {false, true}) {
    SCOPED_TRACE(sendOnConnect ? "send on connect" : "no sending");
    // Each pass has its own device and form, so the count of hook runs starts from zero.
    PtyDevice fresh;
    TForm1& f = StartForm();
    f.ComPort->setEditText(QString::fromStdString(fresh.LinkPath()));
    f.SendAsReconn->setChecked(sendOnConnect);
    ClickConnect();
    ExpectConnected();
    // After a click the hook has already run when the click returns; the settling time belongs to
    // a reopening by the watch.
    EXPECT_EQ(f.Sender->AfterConnectRuns(), sendOnConnect ? 1 : 0);
    EXPECT_FALSE(f.SerialLink->ReconnectSettling());  // not held back on a click
  }
}

TEST_F(ConnectionTest, RescanWithoutSystemPortsOffersComOneToNineAfterTwoMessages) {
  TForm1& f = StartForm();
  // The scan at start-up: the same list, but quietly.
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(Items(f.ComPort), kFixedPorts);
  EXPECT_EQ(f.ComPort->currentIndex(), -1);
  EXPECT_TRUE(f.ComPort->currentText().isEmpty());

  // Typed text must not survive the rescan, even though the list it finds is the same as before.
  f.ComPort->setEditText("typed");
  f.BTRescan->click();
  EXPECT_EQ(dialogs.messages, (QStringList{kNoPorts, kNoPortsFound}));
  EXPECT_EQ(Items(f.ComPort), kFixedPorts);
  EXPECT_EQ(f.ComPort->currentIndex(), -1);
  EXPECT_TRUE(f.ComPort->currentText().isEmpty());
  // A flag left on would silence the user's next rescan.
  EXPECT_FALSE(f.State.QuietScan);
}

TEST_F(ConnectionTest, RescanListsTheSystemPortsInOrderWithTooltips) {
  TForm1& f = StartForm();
  ports.listing = {{"USB0", "FT232R USB UART 0403:6001"}, {"S0", ""}, {"ACM1", "2341:0043"}};
  f.BTRescan->click();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(Items(f.ComPort), (QStringList{"USB0", "S0", "ACM1"}));
  // A list from the system selects its first port, while the fixed COM names leave the box empty.
  EXPECT_EQ(f.ComPort->currentIndex(), 0);
  EXPECT_EQ(f.ComPort->currentText(), "USB0");
  EXPECT_EQ(f.ComPort->itemData(0, Qt::ToolTipRole).toString(), "FT232R USB UART 0403:6001");
  // A port without a description gets no tooltip data at all, not an empty string.
  EXPECT_FALSE(f.ComPort->itemData(1, Qt::ToolTipRole).isValid());
  EXPECT_EQ(f.ComPort->itemData(2, Qt::ToolTipRole).toString(), "2341:0043");

  // A later scan replaces the list rather than adding to it.
  ports.listing = {{"USB1", ""}};
  f.BTRescan->click();
  EXPECT_EQ(Items(f.ComPort), QStringList{"USB1"});
  EXPECT_EQ(f.ComPort->currentText(), "USB1");
}

TEST_F(ConnectionTest, ADevicePluggedInWhileAStartupMessageStandsIsListed) {
  // A macro store cut short: the start says so in a message, and an adapter
  // is plugged in while it stands open.
  QFile store(FilePath("CmdConfig"));
  ASSERT_TRUE(store.resize(1000));
  ports.listing = {{"USB0", ""}};
  // The second adapter joins the list only once a message is shown, so finding USB1 in the box
  // proves that the list was read after the message and not before it.
  dialogs.onMessage = [this](const QString&) { ports.listing = {{"USB0", ""}, {"USB1", ""}}; };
  TForm1& f = StartForm();
  // The callback is taken off so that later messages leave the listing alone.
  dialogs.onMessage = nullptr;
  ASSERT_FALSE(dialogs.messages.isEmpty());
  EXPECT_EQ(Items(f.ComPort), (QStringList{"USB0", "USB1"}));
  EXPECT_EQ(f.ComPort->currentText(), "USB0");
}

TEST_F(ConnectionTest, ListedDeviceIsPickedAndConnected) {
  SKIP_WITHOUT_DEV_LINKS();
  PtyDevice named(PtyDevice::LinkPlace::DevTty);
  ports.listing = {{named.ShortName(), "pseudo-terminal"}};
  TForm1& f = StartForm();
  EXPECT_EQ(f.ComPort->currentText(), QString::fromStdString(named.ShortName()));
  ClickConnect();
  ExpectConnected();
}

TEST_F(ConnectionTest, AutoConnectWarnsOnlyWhenChecked) {
  TForm1& f = StartForm();
  // click() emits clicked() and setChecked() does not, which is why the other tests can switch the
  // watch on with setChecked() and get no warning.
  f.AutoConnect->click();
  EXPECT_EQ(dialogs.messages, QStringList{kAutoConnectWarning});
  f.AutoConnect->click();
  EXPECT_EQ(dialogs.messages.size(), 1);
  // Setting the box without a click (as the watch's tick reads it) says nothing.
  f.AutoConnect->setChecked(true);
  EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(ConnectionTest, WatchOnlyKeepsTheNormalColourWhileTheUserHasNotConnected) {
  TForm1& f = StartWithDevice();
  f.AutoConnect->click();
  // Yellow is set by hand as a leftover of a lost connection; one tick must restore the normal
  // colour, and the second tick must change nothing.
  SetBackColor(f.ComPort, color::kYellow);
  f.SerialLink->CheckConnectTimer();
  ExpectIdle();
  f.SerialLink->CheckConnectTimer();
  ExpectIdle();
  EXPECT_EQ(ports.portsCreated, 0);
  EXPECT_TRUE(DeviceIsFree());

  // Also after a disconnect: the handle of the last open is kept but closed.
  ClickConnect();
  ClickConnect();
  f.SerialLink->CheckConnectTimer();
  ExpectIdle();
  // The one port comes from the click; none of the ticks made another.
  EXPECT_EQ(ports.portsCreated, 1);
}

// Follows the watch through its states: connected (lime), lost (yellow, port closed, wish kept),
// reopened (lime, settling) and settled. The ticks are called by hand, so no step depends on real
// time.
TEST_F(ConnectionTest, UnpluggedDeviceTurnsYellowThenLimeAndSendsAfterTheSettlingTime) {
  for (const bool sendOnConnect : {false, true}) {
    SCOPED_TRACE(sendOnConnect ? "send on connect" : "no sending");
    PtyDevice adapter;
    TForm1& f = StartForm();
    dialogs.messages.clear();
    f.ComPort->setEditText(QString::fromStdString(adapter.LinkPath()));
    f.AutoConnect->setChecked(true);
    ClickConnect();
    ExpectConnected();
    f.SendAsReconn->setChecked(sendOnConnect);
    // Counted after the click, because connecting may run the hook too; the checks below look only
    // at what the reopening adds.
    const int runsAtConnect = f.Sender->AfterConnectRuns();

    adapter.Unplug();
    f.SerialLink->CheckConnectTimer();
    EXPECT_EQ(BackColor(f.ComPort), color::kYellow);
    EXPECT_FALSE(f.SerialLink->IsOpen());
    EXPECT_EQ(f.BTConnect->text(), "Disconnect");
    EXPECT_TRUE(f.SerialLink->WantsConnection());
    // The settings stay locked while the device is away, since the user still counts as connected
    // and the watch will reopen the port by itself.
    EXPECT_FALSE(SettingsControlsEnabled());
    f.SerialLink->CheckConnectTimer();  // still gone: tries again, stays yellow
    EXPECT_EQ(BackColor(f.ComPort), color::kYellow);

    adapter.PlugBack();
    f.SerialLink->CheckConnectTimer();
    ExpectConnected();
    // Settling begins whether or not sending is asked for; the box decides only if the hook runs
    // when the time is up.
    EXPECT_TRUE(f.SerialLink->ReconnectSettling());
    EXPECT_EQ(f.findChild<QTimer*>("ReconnectSendDelay")->interval(), 2000);
    EXPECT_EQ(f.Sender->AfterConnectRuns(), runsAtConnect);  // not before the 2 s are up

    f.SerialLink->CheckConnectTimer();  // a tick meanwhile neither reopens nor cancels
    EXPECT_TRUE(f.SerialLink->ReconnectSettling());
    // Stands for the two seconds passing. It must end the settling in both passes, including the
    // one that sends nothing.
    f.SerialLink->ReconnectSendDelayTimer();
    EXPECT_FALSE(f.SerialLink->ReconnectSettling());
    EXPECT_EQ(f.Sender->AfterConnectRuns(), runsAtConnect + (sendOnConnect ? 1 : 0));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

    // The reopened port is the device's new self: bytes reach it.
    const std::uint8_t probe[] = {0x55};
    f.SerialLink->Port()->Write(probe);
    EXPECT_EQ(adapter.ReadExactly(1), std::vector<std::uint8_t>{0x55});
  }
}

TEST_F(ConnectionTest, HeldBackHookRunsFromItsTimer) {
  TForm1& f = StartWithDevice();
  f.AutoConnect->setChecked(true);
  f.SendAsReconn->setChecked(true);
  ClickConnect();
  const int runsAtConnect = f.Sender->AfterConnectRuns();
  device.Unplug();
  f.SerialLink->CheckConnectTimer();
  device.PlugBack();
  f.SerialLink->CheckConnectTimer();
  ASSERT_TRUE(f.SerialLink->ReconnectSettling());
  // Starting the running timer again replaces its interval. Unlike the test above, which calls the
  // handler itself, this one needs the timer to be really connected to it.
  f.findChild<QTimer*>("ReconnectSendDelay")->start(1);  // the test does not wait the full 2 s
  EXPECT_TRUE(WaitFor([&] { return f.Sender->AfterConnectRuns() == runsAtConnect + 1; }));
  EXPECT_FALSE(f.SerialLink->ReconnectSettling());
}

TEST_F(ConnectionTest, DisconnectFromTheLostStateReturnsToIdle) {
  TForm1& f = StartWithDevice();
  f.AutoConnect->setChecked(true);
  ClickConnect();
  device.Unplug();
  f.SerialLink->CheckConnectTimer();
  ASSERT_EQ(BackColor(f.ComPort), color::kYellow);
  // In the lost state the button still says Disconnect, so this click withdraws the wish and opens
  // nothing.
  ClickConnect();
  ExpectIdle();
  device.PlugBack();
  // The device is back and can be opened, yet the tick must leave it alone: with the wish gone,
  // DecideWatchAction(false, false) is ShowIdle.
  f.SerialLink->CheckConnectTimer();
  ExpectIdle();
  EXPECT_TRUE(DeviceIsFree());
}

TEST_F(ConnectionTest, WithoutAutoConnectAVanishedDeviceGoesUnnoticed) {
  TForm1& f = StartWithDevice();
  ClickConnect();
  device.Unplug();
  f.CustomFunctionsTimer();  // the tick stops the watch while the box is unchecked
  EXPECT_FALSE(f.SerialLink->Watching());
  // Without the watch nothing moves the form out of the connected state, so the link still counts
  // as open although the device is gone.
  ExpectConnected();

  // The program runs on with the hung-up line; a send that cannot go is
  // named once, and stays out of the history.
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  // The turns of the event loop above give the port time to notice the hang-up before this send.
  f.Sender->SendPortData("lost");
  ExpectConnected();
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(dialogs.messages.front().startsWith("Устройство отключено. Не отправлено команд: 1."))
      << dialogs.messages.front().toStdString();
  EXPECT_NE(f.Sender->OldCmd().Entry(1), "lost");
  // A second failed send is not announced again while the same dead connection lasts.
  f.Sender->SendPortData("lost again");
  EXPECT_EQ(dialogs.messages.size(), 1) << "told once";
  dialogs.messages.clear();

  // The user disconnects, plugs the device back and connects again.
  ClickConnect();
  ExpectIdle();
  device.PlugBack();
  ClickConnect();
  ExpectConnected();
  f.Sender->SendPortData("AT");
  // Three bytes: the two letters and the CR that the send adds. Reading them from the device shows
  // that the new connection works, and that neither "lost" nor "lost again" was kept and sent
  // ahead of them.
  const std::vector<std::uint8_t> arrived = device.ReadExactly(3);
  EXPECT_EQ(std::string(arrived.begin(), arrived.end()), "AT\r");
}

}  // namespace
