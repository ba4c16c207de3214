// SPDX-License-Identifier: GPL-3.0-or-later
// The line window and the modem lamps of the main window: the options of
// Serival.ini reach the device at connect, changes while connected reach it
// at once, the break, and the lamps. Timer handlers are called directly.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "serial/line_options.h"
#include "store/qt_record_file.h"
#include "support/connected_form.h"
#include "support/line_recording_port.h"
#include "support/termios_requests.h"
#include "ui/colors.h"
#include "ui/line_window.h"

namespace {

using serial::FlowControl;
using serial::ModemLines;
using serial::Parity;

class LineWindowTest : public ConnectedFormFixture {
 protected:
  void WriteIni(std::string_view text) {
    ASSERT_TRUE(WriteRecordFile(FilePath("Serival.ini"),
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                          text.size()))
                    .ok);
  }

  // The next ports record what the window does with the lines.
  void UseRecordingPorts() {
    ports.makePort = [this] {
      auto port = std::make_unique<LineRecordingPort>();
      recording = port.get();
      return port;
    };
  }

  void Disconnect() {
    form->BTConnect->click();
    ASSERT_FALSE(form->SerialLink->IsOpen());
  }

  // Chooses an item of one of the line window's lists as the user does.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  std::vector<QLabel*> Lamps() const {
    return {form->LampCTS, form->LampDSR, form->LampDCD, form->LampRI};
  }
  // Per lamp: nothing while grey, else whether it is lit.
  std::vector<std::optional<bool>> LampStates() const {
    std::vector<std::optional<bool>> states;
    for (const QLabel* lamp : Lamps()) {
      if (FontColor(lamp) == color::kInactiveBorder) {
        EXPECT_EQ(BackColor(lamp), color::kButtonFace) << lamp->objectName().toStdString();
        states.emplace_back();
      } else {
        EXPECT_EQ(FontColor(lamp), color::kWindowText) << lamp->objectName().toStdString();
        states.emplace_back(BackColor(lamp) == color::kLime);
      }
    }
    return states;
  }

  LineRecordingPort* recording = nullptr;
  // Most tests want a pseudo-terminal that keeps parity as a serial port does.
  std::optional<PseudoTerminalsKeepParity> keepParity{std::in_place};
};

// Serival.ini's line options are given to the device at every connect.
TEST_F(LineWindowTest, IniOptionsReachThePseudoTerminalAtConnect) {
  struct Case {
    const char* ini;
    bool parity;         // PARENB asked for
    tcflag_t parityFlags;
    bool rtsCts;
    bool xonXoff;
  } const cases[] = {
      {"[Line]\nParity=even\nFlowControl=rtscts\n", true, 0, true, false},
      {"[Line]\nParity=odd\nFlowControl=xonxoff\n", true, PARODD, false, true},
      {"[Line]\nParity=mark\n", true, PARODD | CMSPAR, false, false},
      {"[Line]\nParity=space\nFlowControl=rtscts\n", true, CMSPAR, true, false},
      {"[Line]\nParity=none\nFlowControl=none\n", false, 0, false, false},
      {"", false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteIni(c.ini);
    StartForm();
    ForgetTermiosRequests();
    ConnectTo(device.LinkPath());
    const std::optional<termios> asked = LastParityRequest(device.SlavePath());
    ASSERT_EQ(asked.has_value(), c.parity);
    if (asked) {
      EXPECT_EQ(asked->c_cflag & PARODD, c.parityFlags & PARODD);
    }
    const termios line = device.TerminalSettings();
    EXPECT_EQ(line.c_cflag & CMSPAR, c.parityFlags & CMSPAR);
    EXPECT_EQ((line.c_cflag & CRTSCTS) != 0, c.rtsCts);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), c.xonXoff ? (IXON | IXOFF) : 0u);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    Disconnect();
  }
}

// A pseudo-terminal drops the parity and the character size from every
// request, and the C library reports that as a refusal; it connects all the
// same, with the rest of the request taken, and carries a command.
TEST_F(LineWindowTest, APseudoTerminalConnectsWithParityItCannotKeep) {
  keepParity.reset();
  struct Case {
    const char* ini;
    const char* dataBits;
    tcflag_t cflag;  // what the pseudo-terminal keeps of the request
    tcflag_t iflag;
  } const cases[] = {
      {"[Line]\nParity=even\nFlowControl=rtscts\n", "8", CRTSCTS, 0},
      {"[Line]\nParity=odd\nFlowControl=xonxoff\n", "7", PARODD, IXON | IXOFF},
      {"[Line]\nParity=space\n", "7", CMSPAR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteIni(c.ini);
    TForm1& f = StartForm();
    f.ComBits->setCurrentIndex(f.ComBits->findText(c.dataBits));
    ForgetTermiosRequests();
    ConnectTo(device.LinkPath());
    EXPECT_TRUE(LastParityRequest(device.SlavePath())) << "the parity was asked of the kernel";
    const termios line = device.TerminalSettings();
    EXPECT_EQ(line.c_cflag & (CRTSCTS | PARODD | CMSPAR), c.cflag);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), c.iflag);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

    f.MainStrCmd->setText("AT");
    QTest::keyClick(f.MainStrCmd, Qt::Key_Return);
    const std::vector<std::uint8_t> sent = device.ReadExactly(2);
    EXPECT_EQ(std::string(sent.begin(), sent.end()), "AT");
    device.ReadAvailable();
    Disconnect();
  }
}

// A driver that refuses the flow control (a device without RTS and CTS
// wires): the message names it, beside the settings the boxes show.
TEST_F(LineWindowTest, ARefusedFlowControlIsNamed) {
  WriteIni("[Line]\nFlowControl=rtscts\n");
  TForm1& f = StartForm();
  const TerminalsRefuse refuse(CRTSCTS);
  f.ComPort->setEditText(QString::fromStdString(device.LinkPath()));
  f.BTConnect->click();
  EXPECT_FALSE(f.SerialLink->IsOpen());
  ASSERT_EQ(dialogs.messages.size(), 1);
  const QString& message = dialogs.messages.front();
  EXPECT_TRUE(message.contains("Порт не принимает настройки линии: скорость 1200, 8 бит данных, "
                               "1 стоп-бит, управление потоком RTS/CTS. Драйвер отказал в "
                               "управлении потоком"))
      << message.toStdString();
}

TEST_F(LineWindowTest, ParityAndFlowControlChosenWhileConnectedReachTheDeviceAtOnce) {
  TForm1& f = StartConnected();
  TFormLine& w = *f.FormLine;
  Choose(w.CBParity, 2);  // odd
  EXPECT_EQ(f.State.Line.parity, Parity::Odd);
  EXPECT_EQ(device.TerminalSettings().c_cflag & (PARODD | CMSPAR), tcflag_t{PARODD});
  Choose(w.CBFlowControl, 1);  // RTS/CTS
  EXPECT_NE(device.TerminalSettings().c_cflag & CRTSCTS, 0u);
  EXPECT_FALSE(w.LineRTS->isEnabled()) << "the driver drives RTS";
  Choose(w.CBFlowControl, 2);  // XON/XOFF
  EXPECT_EQ(device.TerminalSettings().c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(device.TerminalSettings().c_iflag & (IXON | IXOFF), tcflag_t{IXON | IXOFF});
  EXPECT_TRUE(w.LineRTS->isEnabled());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

  // What was chosen is applied again at the next connect.
  Disconnect();
  ConnectTo(device.LinkPath());
  EXPECT_EQ(device.TerminalSettings().c_cflag & PARODD, tcflag_t{PARODD});
  EXPECT_EQ(device.TerminalSettings().c_iflag & (IXON | IXOFF), tcflag_t{IXON | IXOFF});
}

TEST_F(LineWindowTest, DtrAndRtsAreSetAtConnectAndFollowTheirBoxesAtOnce) {
  UseRecordingPorts();
  WriteIni("[Line]\nDTR=true\nRTS=false\n");
  TForm1& f = StartConnected();
  TFormLine& w = *f.FormLine;
  EXPECT_TRUE(w.LineDTR->isChecked());
  EXPECT_EQ(recording->dtr, std::vector<bool>{true});
  EXPECT_EQ(recording->rts, std::vector<bool>{false});

  w.LineDTR->click();
  w.LineRTS->click();
  EXPECT_EQ(recording->dtr, (std::vector<bool>{true, false}));
  EXPECT_EQ(recording->rts, (std::vector<bool>{false, true}));

  // With RTS/CTS flow control RTS is the driver's: the box cannot change it.
  Choose(w.CBFlowControl, 1);
  EXPECT_FALSE(w.LineRTS->isEnabled());
  EXPECT_EQ(recording->rts, (std::vector<bool>{false, true}));
  EXPECT_EQ(recording->applied.back().flowControl, FlowControl::RtsCts);

  // Changes while not connected wait for the next connect.
  Disconnect();
  Choose(w.CBFlowControl, 0);
  w.LineDTR->click();
  EXPECT_EQ(recording->dtr, (std::vector<bool>{true, false}));
  ConnectTo(device.LinkPath());
  EXPECT_EQ(recording->dtr, std::vector<bool>{true});
  EXPECT_EQ(recording->rts, std::vector<bool>{true});
}

TEST_F(LineWindowTest, BreakLastsItsLengthAndNeedsAnOpenPort) {
  UseRecordingPorts();
  TForm1& f = StartForm();
  TFormLine& w = *f.FormLine;
  w.BreakLength->setValue(40);
  EXPECT_EQ(f.State.Line.breakMs, 40);
  w.BTBreak->click();
  EXPECT_EQ(recording, nullptr) << "no port, no break";

  ConnectTo(device.LinkPath());
  w.BTBreak->click();
  EXPECT_EQ(recording->breaks, std::vector<bool>{true});
  const auto* end = f.SerialLink->findChild<QTimer*>("BreakEnd");
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isActive());
  EXPECT_EQ(end->interval(), 40);
  w.BTBreak->click();  // one break at a time
  EXPECT_EQ(recording->breaks, std::vector<bool>{true});
  ASSERT_TRUE(WaitFor([&] { return recording->breaks.size() == 2; }));
  EXPECT_EQ(recording->breaks, (std::vector<bool>{true, false}));
}

TEST_F(LineWindowTest, LampsShowTheModemLinesWhileConnected) {
  UseRecordingPorts();
  StartForm();
  using States = std::vector<std::optional<bool>>;
  const States grey(4);
  EXPECT_EQ(LampStates(), grey);

  ConnectTo(device.LinkPath());
  EXPECT_EQ(LampStates(), (States{false, false, false, false}));
  recording->ChangeLines({.cts = true, .dcd = true});
  EXPECT_EQ(LampStates(), (States{true, false, true, false}));
  recording->ChangeLines({.dsr = true, .ri = true});
  EXPECT_EQ(LampStates(), (States{false, true, false, true}));
  recording->ChangeLines({});
  EXPECT_EQ(LampStates(), (States{false, false, false, false}));

  // A device that no longer tells its lines, and a closed port: grey.
  recording->lines.reset();
  form->ModemLinesChanged();
  EXPECT_EQ(LampStates(), grey);
  recording->ChangeLines({.cts = true});
  EXPECT_EQ(LampStates(), (States{true, false, false, false}));
  Disconnect();
  EXPECT_EQ(LampStates(), grey);
}

// The connection watch closes a port whose device has gone: the lamps turn
// grey, and a reopen shows the lines again with the outputs as chosen.
TEST_F(LineWindowTest, WatchClosingAGoneDeviceGreysTheLampsAndAReopenRestoresThem) {
  UseRecordingPorts();
  WriteIni("[Line]\nDTR=true\n");
  TForm1& f = StartConnected();
  f.AutoConnect->setChecked(true);
  recording->ChangeLines({.cts = true});
  using States = std::vector<std::optional<bool>>;
  ASSERT_EQ(LampStates(), (States{true, false, false, false}));

  device.Unplug();
  f.SerialLink->CheckConnectTimer();
  EXPECT_EQ(LampStates(), States(4));

  device.PlugBack();
  f.SerialLink->CheckConnectTimer();
  ASSERT_TRUE(f.SerialLink->IsOpen());
  EXPECT_EQ(LampStates(), (States{false, false, false, false}));
  EXPECT_EQ(recording->dtr, std::vector<bool>{true}) << "the reopened port's DTR";
}

// A pseudo-terminal has no modem lines and refuses DTR and RTS: the lamps
// stay grey and nothing is reported.
TEST_F(LineWindowTest, PseudoTerminalKeepsTheLampsGreyWithoutAnyMessage) {
  WriteIni("[Line]\nDTR=true\nRTS=true\n");
  TForm1& f = StartConnected();
  EXPECT_EQ(LampStates(), std::vector<std::optional<bool>>(4));
  f.FormLine->LineDTR->click();
  EXPECT_TRUE(f.SerialLink->IsOpen());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(LineWindowTest, ParityTheDeviceRefusesIsReportedAndTheOldOneStays) {
  UseRecordingPorts();
  TForm1& f = StartConnected();
  recording->refusedParity = Parity::Mark;
  Choose(f.FormLine->CBParity, 3);  // mark
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().startsWith("Порт не принял настройки линии"))
      << dialogs.messages.front().toStdString();
  EXPECT_EQ(f.State.Line.parity, Parity::None);
  EXPECT_EQ(f.FormLine->CBParity->currentIndex(), 0);
  EXPECT_EQ(recording->applied.back().parity, Parity::None) << "the old settings again";
  EXPECT_TRUE(f.SerialLink->IsOpen());
}

TEST_F(LineWindowTest, LineButtonOpensTheWindowShowingTheOptions) {
  WriteIni("[Line]\nParity=space\nFlowControl=xonxoff\nDTR=true\nRTS=true\nBreakMs=1200\n");
  TForm1& f = StartForm();
  EXPECT_EQ(f.BTLine->text(), "Линия…");
  EXPECT_FALSE(f.FormLine->isVisible());
  f.BTLine->click();
  EXPECT_TRUE(f.FormLine->isVisible());
  const TFormLine& w = *f.FormLine;
  EXPECT_EQ(w.CBParity->currentIndex(), 4);
  EXPECT_EQ(w.CBFlowControl->currentIndex(), 2);
  EXPECT_TRUE(w.LineDTR->isChecked());
  EXPECT_TRUE(w.LineRTS->isChecked());
  EXPECT_EQ(w.BreakLength->value(), 1200);
  EXPECT_EQ(w.Options(), f.State.Line);
}

}  // namespace
