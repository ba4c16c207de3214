// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "ConfigTerminal": created at a first start, applied to
// the controls at start, collected from them and written at close.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/qt_text_codec.h"
#include "store/config_record.h"
#include "store/qt_ini_file.h"
#include "store/qt_record_file.h"
#include "serial/link.h"
#include "support/form_fixture.h"
#include "support/pty_device.h"
#include "ui/colors.h"
#include "ui/static_text.h"
#include "ui/up_down.h"

using store::TConfigTerminal;

namespace {

// Runs the form through starts and closes around the 796-byte settings record and the INI file
// that keeps the whole port name. A typical test writes a record, starts the form so that the
// controls take the stored values, may change some controls, closes and reads the record back from
// disk. A further start in the same folder plays the part of a restart of the program. Values that
// no control can show are stored as well, to pin down what is shown instead and what the next
// close writes. Messages the form reports are collected in `dialogs.messages`, so failing files
// can be checked by their text.
constexpr const char* kReadBeyond = "Read beyond end of file";
const QString kIniFile = "Serival.ini";

// The copy is needed for comparisons: std::span has no operator==, while vectors compare byte by
// byte.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> span) {
  return {span.begin(), span.end()};
}

// A record as a user's last session could have left it, every field away
// from the design values and the gap bytes not zero.
TConfigTerminal SessionRecord() {
  TConfigTerminal c;
  c.SetPort("COM3");
  c.SetBaudIndex(5);
  c.SetBitsIndex(2);
  c.SetStopBitsIndex(2);
  c.SetAutoConnect(true);
  c.SetTimeRx(25);
  c.SetFilter(ToCp1251("ОК"));
  c.SetFontSize(14);
  c.SetBackColor(color::kAqua);
  c.SetFontColor(color::kBlue);
  c.SetVisTime(true);
  c.SetViewMode(2);
  c.SetSendMode(3);
  c.SetPeriod(250);
  c.SetSendAsReconn(true);
  c.SetMainCmd(ToCp1251("AT+ПРИВЕТ"));
  c.SetAddCmd("$0D$0A");
  c.SetEditNames(false);
  c.SetCurList(7);
  std::vector<std::uint8_t> bytes = Bytes(c.Bytes());
  // The values come out as 0xA3, 0xA4, 0xA1 and 0xA3 (for example 267 % 7 = 1), none of them zero,
  // so a save that clears the gaps is noticed.
  for (const std::size_t gap : {10u, 11u, 267u, 283u}) bytes[gap] = static_cast<std::uint8_t>(0xA0 + gap % 7);
  TConfigTerminal withGaps;
  // EXPECT is used because ASSERT returns without a value and so does not compile in a function
  // that returns a record.
  EXPECT_TRUE(withGaps.Load(bytes));
  return withGaps;
}

class SettingsFile : public FormFixture {
 protected:
  // Taking raw bytes lets a test store what the setters do not give, such as a record cut to 795
  // bytes or an EditNames byte of 3. A failed ASSERT ends only this helper, not the test that
  // called it.
  void WriteSettings(std::span<const std::uint8_t> bytes) {
    ASSERT_TRUE(WriteRecordFile(FilePath("ConfigTerminal"), bytes).ok);
  }
  void WriteSettings(const TConfigTerminal& record) { WriteSettings(record.Bytes()); }

  std::vector<std::uint8_t> SettingsOnDisk() const {
    const FileBytes file = ReadRecordFile(FilePath("ConfigTerminal"));
    EXPECT_TRUE(file.status.ok);
    return file.bytes;
  }
  // The whole port name kept beside the record.
  std::string KeptPortOnDisk() const {
    const IniRead ini = ReadIniFile(FilePath(kIniFile));
    EXPECT_TRUE(ini.status.ok);
    const auto name = ini.values.find("Port/Name");
    // The marker keeps a missing key apart from a stored empty name. A missing INI file gives it
    // too, since reading one is no failure and yields no keys.
    return name == ini.values.end() ? "(none)" : name->second.toStdString();
  }
  TConfigTerminal RecordOnDisk() const {
    TConfigTerminal c;
    EXPECT_TRUE(c.Load(SettingsOnDisk()));
    return c;
  }

  // Starts on a record with every field as `c` but one change.
  TForm1& StartWith(const TConfigTerminal& c) {
    WriteSettings(c);
    return StartForm();
  }

  // Calls the close handler directly; tests that call form->close() go through closing the form
  // itself.
  void CloseForm() { form->FormClose(); }
};

// The state expected whenever no stored session applies: at a first start, after a record that is
// too short, with a directory in the record's place, and after a restart on saved design values.
void ExpectDesignControls(const TForm1& f) {
  EXPECT_EQ(f.BaudRate->currentText(), "1200");
  EXPECT_EQ(f.ComBits->currentText(), "8");
  EXPECT_EQ(f.ComStopBits->currentText(), "1");
  EXPECT_FALSE(f.AutoConnect->isChecked());
  EXPECT_TRUE(f.RBManual->isChecked());
  EXPECT_TRUE(f.RBASCII->isChecked());
  EXPECT_TRUE(f.RBName->isChecked());
  EXPECT_FALSE(f.RbData->isChecked());
  EXPECT_FALSE(f.VisTime->isChecked());
  EXPECT_FALSE(f.SendAsReconn->isChecked());
  EXPECT_EQ(f.PeriodTX->text(), "1000");
  EXPECT_EQ(f.AddStrCmd->text(), "$0D");
  EXPECT_EQ(f.MainStrCmd->text(), "");
  EXPECT_EQ(f.FiltrLog->text(), "");
  EXPECT_EQ(f.State.CurList, 1);
  EXPECT_EQ(f.SerialLink->TimeRx(), 0);
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 0");
  // The size is compared with the window's own font, because the default point size depends on the
  // platform.
  EXPECT_EQ(f.State.LogFontSize, f.MainWindow->font().pointSize());
  EXPECT_EQ(f.SriftText->text(), QString::number(f.State.LogFontSize));
  EXPECT_EQ(BackColor(f.MainStrCmd), color::kButtonFace);
  EXPECT_NE(BackColor(f.FiltrLog), color::kYellow);
}

TEST_F(SettingsFile, FirstStartWritesAZeroRecordAndKeepsTheDesign) {
  TForm1& f = StartForm();
  const std::vector<std::uint8_t> onDisk = SettingsOnDisk();
  ASSERT_EQ(onDisk.size(), 796u);
  // The first start stores plain zeros, not the design values, so the file and the controls
  // disagree for now: CurList is 0 on disk and 1 in the form. The design values reach the disk at
  // a close.
  EXPECT_TRUE(std::ranges::all_of(onDisk, [](std::uint8_t b) { return b == 0; }));
  ExpectDesignControls(f);
  EXPECT_TRUE(dialogs.messages.filter("ConfigTerminal").isEmpty())
      << dialogs.messages.join('|').toStdString();
}

TEST_F(SettingsFile, StoredSessionComesBackIntoTheControls) {
  TForm1& f = StartWith(SessionRecord());

  EXPECT_EQ(f.ComPort->currentText(), "COM3");
  // The record holds positions in the boxes, not the numbers shown: baud index 5 is 38400, bits
  // index 2 is 7 and stop bits index 2 is 2.
  EXPECT_EQ(f.BaudRate->currentText(), "38400");
  EXPECT_EQ(f.ComBits->currentText(), "7");
  EXPECT_EQ(f.ComStopBits->currentText(), "2");
  EXPECT_TRUE(f.AutoConnect->isChecked());
  EXPECT_EQ(f.SerialLink->TimeRx(), 25);
  EXPECT_EQ(f.TimeOutAns->text(), "TimeRX: 25");
  EXPECT_EQ(BackColor(f.TimeOutAns), color::kYellow);
  EXPECT_EQ(f.FiltrLog->text(), "ОК");
  EXPECT_EQ(BackColor(f.FiltrLog), 0x0000FFFFu);
  EXPECT_EQ(f.State.LogFontSize, 14);
  EXPECT_EQ(f.MainWindow->font().pointSize(), 14);
  EXPECT_EQ(f.SecondWindow->font().pointSize(), 14);
  EXPECT_EQ(f.SriftText->text(), "14");
  for (QWidget* control : std::initializer_list<QWidget*>{f.MainStrCmd, f.FastOldCmd, f.AddStrCmd,
                                                          f.OldCmdList, f.LBTail, f.MainWindow}) {
    EXPECT_EQ(BackColor(control), color::kAqua) << control->objectName().toStdString();
    EXPECT_EQ(FontColor(control), color::kBlue) << control->objectName().toStdString();
  }
  // The stored background goes to the controls of the loop above but not to this window, which
  // takes only the font size.
  EXPECT_EQ(BackColor(f.SecondWindow), color::kInfoBackground);
  EXPECT_TRUE(f.VisTime->isChecked());
  EXPECT_TRUE(f.RBHEX->isChecked());
  EXPECT_FALSE(f.RBASCII->isChecked());
  EXPECT_TRUE(f.RBAfterAns->isChecked());
  EXPECT_FALSE(f.RBManual->isChecked());
  EXPECT_TRUE(f.RbData->isChecked());
  EXPECT_FALSE(f.RBName->isChecked());
  EXPECT_EQ(f.PeriodTX->text(), "250");
  EXPECT_TRUE(f.SendAsReconn->isChecked());
  EXPECT_EQ(f.MainStrCmd->text(), "AT+ПРИВЕТ");
  EXPECT_EQ(f.AddStrCmd->text(), "$0D$0A");
  EXPECT_EQ(f.State.CurList, 7);
  // List 7 lies inside the range 1 to 100, so there is a list to go to in both directions.
  EXPECT_TRUE(f.ListDec->isEnabled());
  EXPECT_TRUE(f.ListInc->isEnabled());
}

TEST_F(SettingsFile, StoredRecordIsWrittenBackByteForByteGapsIncluded) {
  const TConfigTerminal stored = SessionRecord();
  StartWith(stored);
  CloseForm();
  // The gap bytes have no control to come back from, so they survive only if the close updates the
  // loaded record instead of building a new one. The comparison also needs every control to return
  // exactly the value it was given.
  EXPECT_EQ(SettingsOnDisk(), Bytes(stored.Bytes()));
}

TEST_F(SettingsFile, RecordOfTheDesignValuesRoundTrips) {
  StartForm();
  CloseForm();
  const std::vector<std::uint8_t> first = SettingsOnDisk();
  const TConfigTerminal design = RecordOnDisk();
  // Box indexes count from 0, so 8 data bits is index 3, while SendMode, ViewMode and CurList
  // count from 1.
  EXPECT_EQ(design.BaudIndex(), 0);
  EXPECT_EQ(design.BitsIndex(), 3);
  EXPECT_EQ(design.StopBitsIndex(), 0);
  EXPECT_EQ(design.SendMode(), 1);
  EXPECT_EQ(design.ViewMode(), 1);
  EXPECT_TRUE(design.EditNames());
  EXPECT_EQ(design.Period(), 1000);
  EXPECT_EQ(design.AddCmd(), "$0D");
  EXPECT_EQ(design.CurList(), 1);
  EXPECT_EQ(design.FontSize(), form->MainWindow->font().pointSize());
  EXPECT_EQ(design.BackColor(), color::kButtonFace);
  EXPECT_EQ(design.FontColor(), color::kWindowText);
  for (const std::size_t gap : {10u, 11u, 267u, 283u}) EXPECT_EQ(first[gap], 0) << gap;

  StartForm();
  ExpectDesignControls(*form);
  CloseForm();
  // Loading what was saved and saving it again must give the same bytes, or the settings would
  // drift with each restart.
  EXPECT_EQ(SettingsOnDisk(), first);
}

TEST_F(SettingsFile, SendModeChoosesItsRadioButton) {
  struct Case {
    std::uint8_t stored;
    const char* checked;
  };
  // 1 to 4 name the buttons in this order; 0 and 9 lie on either side of the range and leave the
  // design choice, RBManual, checked.
  const Case cases[] = {{1, "RBManual"}, {2, "RBSel"},    {3, "RBAfterAns"},
                        {4, "RBPeriod"}, {0, "RBManual"}, {9, "RBManual"}};
  for (const Case& c : cases) {
    TConfigTerminal record = SessionRecord();
    record.SetSendMode(c.stored);
    StartWith(record);
    for (QRadioButton* rb : {form->RBManual, form->RBSel, form->RBAfterAns, form->RBPeriod}) {
      // All four buttons are looked at in each round, so a second checked button fails as surely
      // as a missing one.
      EXPECT_EQ(rb->isChecked(), rb->objectName() == c.checked)
          << "SendMode " << int{c.stored} << ": " << rb->objectName().toStdString();
    }
    CloseForm();
    // A value naming no button is replaced by the button that stayed checked.
    EXPECT_EQ(RecordOnDisk().SendMode(), c.stored >= 1 && c.stored <= 4 ? c.stored : 1);
  }
}

TEST_F(SettingsFile, ViewModeChoosesItsRadioButton) {
  struct Case {
    std::uint8_t stored;
    bool hex;
  };
  // Only 2 selects HEX. 0 and 3 name no button, so RBASCII stays checked as in the design.
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{0, false}, Case{3, false}}) {
    TConfigTerminal record = SessionRecord();
    record.SetViewMode(c.stored);
    StartWith(record);
    EXPECT_EQ(form->RBHEX->isChecked(), c.hex) << int{c.stored};
    EXPECT_EQ(form->RBASCII->isChecked(), !c.hex) << int{c.stored};
  }
}

TEST_F(SettingsFile, EditNamesByteRestoresNamesOrCommands) {
  // RBName takes the byte as a flag, RbData the byte with its lowest bit
  // inverted; the later of the two wins when both come out true.
  struct Case {
    std::uint8_t stored;
    bool names;
  };
  // A stored 2 is non-zero, which checks RBName, and with its lowest bit inverted it is 3, which
  // then checks RbData, so commands win. A stored 3 gives 3 and 2 with the same result. A stored 1
  // gives 1 and 0 and is the one value here that ends in names.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    std::vector<std::uint8_t> bytes = Bytes(SessionRecord().Bytes());
    // The byte is set directly, because a true or false given to the setter cannot express 2 or 3.
    bytes[TConfigTerminal::kEditNamesOffset] = c.stored;
    WriteSettings(bytes);
    StartForm();
    EXPECT_EQ(form->RBName->isChecked(), c.names) << int{c.stored};
    EXPECT_EQ(form->RbData->isChecked(), !c.names) << int{c.stored};
  }
}

TEST_F(SettingsFile, RestoredButtonsAreClickedInTheirOrderBeforeTheTextsAreSet) {
  TForm1& f = StartForm();
  QStringList clicks;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           f.AutoConnect, f.VisTime, f.RBManual, f.RBSel, f.RBAfterAns, f.RBPeriod, f.RBASCII,
           f.RBHEX, f.RBName, f.RbData, f.SendAsReconn}) {
    // The slots are connected after the start, so only clicks made by the ApplyConfig calls below
    // are recorded.
    QObject::connect(b, &QAbstractButton::clicked, &f, [&clicks, b] { clicks << b->objectName(); });
  }
  // As the data-mode handler does: switching to HEX empties the tail line.
  QObject::connect(f.RBHEX, &QAbstractButton::clicked, &f, [&f] { f.AddStrCmd->clear(); });

  // Setting the record in the state and applying it by hand leaves the disk out, so the order of
  // clicks and texts can be watched on a running form.
  f.State.Config = SessionRecord();
  f.ApplyConfig();
  // Only buttons that become checked appear. RBManual, RBASCII and RBName lose their check to a
  // neighbour, which is no click, and RBSel and RBPeriod never change.
  EXPECT_EQ(clicks, (QStringList{"AutoConnect", "VisTime", "RBAfterAns", "RBHEX", "RbData",
                                 "SendAsReconn"}));
  // The HEX click has emptied this line by now, so the text is here only because the texts are set
  // after the buttons.
  EXPECT_EQ(f.AddStrCmd->text(), "$0D$0A");

  // Applying the same record again changes nothing and so clicks nothing.
  clicks.clear();
  f.ApplyConfig();
  EXPECT_TRUE(clicks.isEmpty()) << clicks.join(",").toStdString();
}

TEST_F(SettingsFile, IndexNamingNoItemLeavesNoSelectionAndIsSavedAs255) {
  TConfigTerminal record = SessionRecord();
  // Each value lies past the end of its box: baud index 7 is still 115200 and bits index 3 is
  // still 8, so 8 and 4 are the first ones that name nothing.
  record.SetBaudIndex(8);
  record.SetBitsIndex(4);
  record.SetStopBitsIndex(200);
  TForm1& f = StartWith(record);
  EXPECT_EQ(f.BaudRate->currentIndex(), -1);
  EXPECT_EQ(f.ComBits->currentIndex(), -1);
  EXPECT_EQ(f.ComStopBits->currentIndex(), -1);
  CloseForm();
  const std::vector<std::uint8_t> onDisk = SettingsOnDisk();
  // A box without a selection has currentIndex() -1, and -1 stored in an unsigned byte is 255. The
  // invalid 8, 4 and 200 are therefore not kept.
  EXPECT_EQ(onDisk[6], 255);
  EXPECT_EQ(onDisk[7], 255);
  EXPECT_EQ(onDisk[8], 255);
}

// The record keeps its bytes whatever the name: other copies of the program
// read it. The name the record cannot hold is kept whole beside it.
TEST_F(SettingsFile, FiveCharacterPortComesBackWholeWhileTheRecordAloneHoldsFour) {
  TForm1& f = StartForm();
  f.ComPort->setEditText("COM12");
  CloseForm();
  const std::vector<std::uint8_t> onDisk = SettingsOnDisk();
  // The length byte counts the five characters typed, although the field has room for four, in
  // bytes 1 to 4. The "2" is dropped and must not spill into byte 5.
  EXPECT_EQ(onDisk[0], 5);
  EXPECT_EQ(std::string(onDisk.begin() + 1, onDisk.begin() + 5), "COM1");
  EXPECT_EQ(onDisk[5], 0);
  EXPECT_EQ(KeptPortOnDisk(), "COM12");

  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "COM12");

  // With the INI file gone the record is the only source. Its length of 5 is held to the four
  // characters of the field, which gives "COM1".
  ASSERT_TRUE(QFile::remove(FilePath(kIniFile)));
  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "COM1");
}

TEST_F(SettingsFile, LongPortNameIsCutToFiveCharactersFirst) {
  StartForm().ComPort->setEditText("ttyUSB10");
  CloseForm();
  const std::vector<std::uint8_t> onDisk = SettingsOnDisk();
  // The name has eight characters, but the length byte says 5: the cut to five comes before the
  // length is stored, and the field then keeps four of those.
  EXPECT_EQ(onDisk[0], 5);
  EXPECT_EQ(std::string(onDisk.begin() + 1, onDisk.begin() + 5), "ttyU");
  EXPECT_EQ(onDisk[5], 0);
  EXPECT_EQ(onDisk[6], 0);  // BaudIndex right behind stays the box's own
}

TEST_F(SettingsFile, RecordWrittenSinceByAnotherCopyWinsOverTheKeptName) {
  StartForm().ComPort->setEditText("USB10");
  CloseForm();
  ASSERT_EQ(KeptPortOnDisk(), "USB10");
  // A kept "USB10" leaves length 5 and "USB1" in the record. The first name here has the same four
  // characters and differs in its length of 4 alone, the second has other characters, and the
  // third is empty. Each mismatch shows that the record was written after the INI file, so the
  // record's name counts.
  for (const char* written : {"USB1", "ACM0", ""}) {
    TConfigTerminal record = RecordOnDisk();
    record.SetPort(written);
    WriteSettings(record);
    StartForm();
    EXPECT_EQ(form->ComPort->currentText(), written);
  }
}

TEST_F(SettingsFile, NameThatFitsTheRecordReplacesTheKeptOne) {
  StartForm().ComPort->setEditText("USB10");
  CloseForm();
  ASSERT_EQ(KeptPortOnDisk(), "USB10");
  StartForm().ComPort->setEditText("USB1");
  CloseForm();
  // A short name is written to the INI file too, so that no longer name from an earlier session
  // stays there.
  EXPECT_EQ(KeptPortOnDisk(), "USB1");
  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "USB1");
}

// Start, type the name of a device whose name is longer than the record's
// port field, close; the next start connects to that same device.
TEST_F(SettingsFile, LongPortNameOpensTheSameDeviceAfterARestart) {
  const std::filesystem::path byId = std::filesystem::path(dir.path().toStdString()) / "by-id";
  std::filesystem::create_directories(byId);
  PtyDevice linkedByPath(byId / "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  // Left empty until the second round, so the round that uses a path needs no link in the system's
  // device folder.
  std::optional<PtyDevice> linkedByName;
  for (const bool byName : {false, true}) {
    if (byName) {
      // This can end the test early; the round with the path has already run by then.
      SKIP_WITHOUT_DEV_LINKS();
      linkedByName.emplace(PtyDevice::LinkPlace::DevTty);
    }
    PtyDevice& device = byName ? *linkedByName : linkedByPath;
    const std::string name = byName ? device.ShortName() : device.LinkPath();
    SCOPED_TRACE(name);
    // A name of four characters or fewer would fit the record and prove nothing about the kept
    // name.
    ASSERT_GT(name.size(), 4u);
    TForm1& f = StartForm();
    f.ComPort->setEditText(QString::fromStdString(name));
    form->close();

    TForm1& g = StartForm();
    EXPECT_EQ(g.ComPort->currentText().toStdString(), name);
    g.BTConnect->click();
    ASSERT_TRUE(g.SerialLink->IsOpen()) << dialogs.messages.join(" | ").toStdString();
    const std::uint8_t ping[] = {'h', 'i'};
    // An open port alone does not tell which device was opened, so two bytes are sent and have to
    // arrive at this one.
    g.SerialLink->Port()->Write(ping);
    EXPECT_EQ(device.ReadExactly(2), (std::vector<std::uint8_t>{'h', 'i'}));
    g.BTConnect->click();
  }
}

TEST_F(SettingsFile, KeptNameThatCannotBeWrittenIsReportedAndTheRecordStands) {
  // A directory under the INI file's name makes writing that file fail while the record can still
  // be written.
  ASSERT_TRUE(QDir(dir.path()).mkdir(kIniFile));
  StartForm().ComPort->setEditText("USB10");
  // Messages from the start are dropped, so the counts below belong to the close alone.
  dialogs.messages.clear();
  CloseForm();
  EXPECT_EQ(dialogs.messages.filter("directory", Qt::CaseInsensitive).size(), 1)
      << dialogs.messages.join(" | ").toStdString();
  EXPECT_EQ(dialogs.messages.filter(kIniFile).size(), 1);
  // The record is saved although the INI file fails, and the next start makes do with the four
  // characters it holds.
  EXPECT_EQ(RecordOnDisk().Port(), "USB1");
  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "USB1");
}

TEST_F(SettingsFile, PeriodThatIsNoWholeNumberIsSavedAs1000) {
  // The text counts only as a whole: "12x" is not taken as 12, and an empty field or a lone minus
  // sign is no number either.
  for (const char* text : {"", "12x", "-"}) {
    StartForm().PeriodTX->setText(text);
    CloseForm();
    EXPECT_EQ(RecordOnDisk().Period(), 1000) << '"' << text << '"';
  }
  // A valid number is saved as typed, so 1000 above is a replacement and not a fixed value.
  StartForm().PeriodTX->setText("40");
  CloseForm();
  EXPECT_EQ(RecordOnDisk().Period(), 40);
}

TEST_F(SettingsFile, TextsAreCutTo250Characters) {
  TForm1& f = StartForm();
  // This letter takes two bytes in UTF-8 but one in code page 1251. The limit therefore has to be
  // applied to characters: 250 of them fill 250 bytes of the record.
  const QString longText = QString(300, QChar(u'Ж'));
  f.MainStrCmd->setText(longText);
  f.AddStrCmd->setText(QString(260, 'A'));
  f.FiltrLog->setText(longText);  // the box itself admits 250
  CloseForm();
  const TConfigTerminal c = RecordOnDisk();
  EXPECT_EQ(c.MainCmd(), ToCp1251(longText.left(250)));
  EXPECT_EQ(c.AddCmd(), std::string(250, 'A'));
  EXPECT_EQ(c.Filter(), ToCp1251(longText.left(250)));
}

// The filter box turns yellow when it holds text, and the quiet time when it is above zero: 0 and
// -5 leave it plain, 1 is the smallest value that colours it. A negative time is still shown as
// stored.
TEST_F(SettingsFile, FilterAndQuietTimeColoursFollowTheStoredValues) {
  TConfigTerminal record = SessionRecord();
  record.SetFilter("");
  record.SetTimeRx(0);
  StartWith(record);
  EXPECT_NE(BackColor(form->FiltrLog), color::kYellow);
  EXPECT_NE(BackColor(form->TimeOutAns), color::kYellow);
  EXPECT_EQ(form->TimeOutAns->text(), "TimeRX: 0");

  record.SetFilter("ERR");
  record.SetTimeRx(-5);
  StartWith(record);
  EXPECT_EQ(BackColor(form->FiltrLog), color::kYellow);
  EXPECT_NE(BackColor(form->TimeOutAns), color::kYellow);
  EXPECT_EQ(form->TimeOutAns->text(), "TimeRX: -5");

  record.SetTimeRx(1);
  StartWith(record);
  EXPECT_EQ(BackColor(form->TimeOutAns), color::kYellow);
}

TEST_F(SettingsFile, FontSizeOutsideTheArrowsRangeGivesWayToTheMemoSize) {
  StartForm();
  // The size is taken from a running form, because it depends on the platform's default font and
  // cannot be written as a fixed number.
  const int designSize = form->MainWindow->font().pointSize();
  struct Case {
    std::int32_t stored;
    std::int32_t shown;
  };
  // Sizes 2 to 100 are accepted, both ends included; 1 and 101 are the nearest values outside and
  // give way to the design size.
  const Case cases[] = {{0, designSize}, {1, designSize},   {101, designSize}, {-7, designSize},
                        {2, 2},          {100, 100},        {37, 37}};
  for (const Case& c : cases) {
    TConfigTerminal record = SessionRecord();
    record.SetFontSize(c.stored);
    TForm1& f = StartWith(record);
    EXPECT_EQ(f.SriftText->text(), QString::number(c.shown)) << c.stored;
    EXPECT_EQ(f.State.LogFontSize, c.shown) << c.stored;
    EXPECT_EQ(f.MainWindow->font().pointSize(), c.shown) << c.stored;
    EXPECT_EQ(f.SecondWindow->font().pointSize(), c.shown) << c.stored;
    CloseForm();
    // The close saves the size in use, so a stored value outside the range is gone after one
    // session.
    EXPECT_EQ(RecordOnDisk().FontSize(), c.shown) << c.stored;
  }
}

TEST_F(SettingsFile, StoredListOutsideTheHundredListsShowsListOne) {
  struct Case {
    std::int32_t stored;
    std::int32_t list;
    bool decEnabled;
    bool incEnabled;
  };
  // 1 and 100 are the ends of the range, and at each end the arrow leading out of it is disabled.
  // Values outside, on either side, go to list 1 and not to the nearest end, as 101 shows.
  const Case cases[] = {{0, 1, false, true},    {101, 1, false, true}, {-2, 1, false, true},
                        {1, 1, false, true},    {100, 100, true, false}, {50, 50, true, true}};
  for (const Case& c : cases) {
    TConfigTerminal record = SessionRecord();
    record.SetCurList(c.stored);
    TForm1& f = StartWith(record);
    EXPECT_EQ(f.State.CurList, c.list) << c.stored;
    EXPECT_EQ(f.ListDec->isEnabled(), c.decEnabled) << c.stored;
    EXPECT_EQ(f.ListInc->isEnabled(), c.incEnabled) << c.stored;
  }
}

TEST_F(SettingsFile, ShortFileIsReportedAndStartUpGoesOnWithTheDesign) {
  const TConfigTerminal stored = SessionRecord();
  // One byte less than a whole record is already too short; 795 is the closest such case.
  WriteSettings(stored.Bytes().first(795));
  TForm1& f = StartForm();
  const QStringList about = dialogs.messages.filter("ConfigTerminal");
  ASSERT_EQ(about.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(about.front().endsWith(kReadBeyond)) << "the system's reason last";
  // None of the 795 bytes is applied, although many fields are complete in them: a record counts
  // whole or not at all.
  ExpectDesignControls(f);
  EXPECT_FALSE(f.ListDec->isEnabled());

  // The close writes a whole record again.
  CloseForm();
  EXPECT_EQ(SettingsOnDisk().size(), 796u);
  EXPECT_EQ(RecordOnDisk().CurList(), 1);
}

TEST_F(SettingsFile, SettingsPlaceTakenByADirectoryIsReportedAtStartAndClose) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("ConfigTerminal"));
  TForm1& f = StartForm();
  // The system's reason and the file's name are looked for separately. A count of exactly 1 also
  // rules out reporting the same failure twice.
  EXPECT_EQ(dialogs.messages.filter("directory", Qt::CaseInsensitive).size(), 1)
      << dialogs.messages.join(" | ").toStdString();
  EXPECT_EQ(dialogs.messages.filter("ConfigTerminal").size(), 1);
  ExpectDesignControls(f);
  dialogs.messages.clear();
  CloseForm();
  EXPECT_EQ(dialogs.messages.filter("directory", Qt::CaseInsensitive).size(), 1)
      << dialogs.messages.join(" | ").toStdString();
  EXPECT_EQ(dialogs.messages.filter("ConfigTerminal").size(), 1);
}

TEST_F(SettingsFile, UsersSessionSurvivesARestart) {
  TForm1& f = StartForm();
  // Four characters fit the record's port field, so this name does not depend on the INI file.
  f.ComPort->setEditText("USB0");
  f.BaudRate->setCurrentIndex(7);
  f.ComBits->setCurrentIndex(1);
  f.ComStopBits->setCurrentIndex(2);
  f.AutoConnect->click();
  f.FiltrLog->setText("ERR");
  f.SerialLink->SetTimeRx(30);
  f.Srift->UpButton()->click();
  f.Srift->UpButton()->click();
  // Read after the clicks, so the test relies neither on the default size nor on the step of the
  // arrows.
  const int fontSize = f.State.LogFontSize;
  // The fourth click must land on a black background with lime text, which is what the checks
  // after the restart expect.
  for (int i = 0; i < 4; ++i) f.BTPalitra->click();  // black on lime
  f.VisTime->click();
  f.RBHEX->click();
  f.RBPeriod->click();
  f.PeriodTX->setText("500");
  f.SendAsReconn->click();
  f.MainStrCmd->setText("AT+CSQ");
  f.AddStrCmd->setText("$0D$0A");
  f.RbData->click();
  // The list number is put straight into the state, which is where the close takes it from; no
  // arrow is clicked.
  f.State.CurList = 42;
  form->close();

  TForm1& g = StartForm();
  EXPECT_EQ(g.ComPort->currentText(), "USB0");
  EXPECT_EQ(g.BaudRate->currentText(), "115200");
  EXPECT_EQ(g.ComBits->currentText(), "6");
  EXPECT_EQ(g.ComStopBits->currentText(), "2");
  EXPECT_TRUE(g.AutoConnect->isChecked());
  EXPECT_EQ(g.FiltrLog->text(), "ERR");
  EXPECT_EQ(BackColor(g.FiltrLog), color::kYellow);
  EXPECT_EQ(g.SerialLink->TimeRx(), 30);
  EXPECT_EQ(g.TimeOutAns->text(), "TimeRX: 30");
  EXPECT_EQ(g.State.LogFontSize, fontSize);
  EXPECT_EQ(g.MainWindow->font().pointSize(), fontSize);
  EXPECT_EQ(g.SriftText->text(), QString::number(fontSize));
  EXPECT_EQ(BackColor(g.MainStrCmd), color::kBlack);
  EXPECT_EQ(FontColor(g.MainStrCmd), color::kLime);
  EXPECT_EQ(BackColor(g.MainWindow), color::kBlack);
  EXPECT_TRUE(g.VisTime->isChecked());
  EXPECT_TRUE(g.RBHEX->isChecked());
  EXPECT_TRUE(g.RBPeriod->isChecked());
  EXPECT_EQ(g.PeriodTX->text(), "500");
  EXPECT_TRUE(g.SendAsReconn->isChecked());
  EXPECT_EQ(g.MainStrCmd->text(), "AT+CSQ");
  EXPECT_EQ(g.AddStrCmd->text(), "$0D$0A");
  EXPECT_TRUE(g.RbData->isChecked());
  EXPECT_EQ(g.State.CurList, 42);
}

}  // namespace

// Text in the colour of its background could not be read, so such a pair is refused as a whole,
// and neither the stored background nor the stored text colour is used.
TEST_F(SettingsFile, EqualTextAndBackgroundColoursGiveWayToTheDesignColours) {
  // The colours each control has at a first start.
  StartForm();
  const QWidget* const painted[] = {form->MainStrCmd, form->FastOldCmd, form->AddStrCmd,
                                    form->OldCmdList, form->LBTail,     form->MainWindow};
  // The colours are copied out as values because the widgets are gone once the form is reset. They
  // are kept per control, since the design need not give all six the same pair.
  std::vector<std::pair<ColorValue, ColorValue>> design;
  for (const QWidget* control : painted) design.emplace_back(BackColor(control), FontColor(control));
  form.reset();

  // The rule is about equality, not about particular colours. Zero for both is also what the
  // record of a first start holds.
  for (const ColorValue both : {ColorValue{0}, color::kAqua, color::kWindow}) {
    SCOPED_TRACE(both);
    TConfigTerminal stored = SessionRecord();
    stored.SetBackColor(both);
    stored.SetFontColor(both);
    TForm1& f = StartWith(stored);
    // The order has to match `painted`, because the design colours are looked up by position.
    const QWidget* const shown[] = {f.MainStrCmd, f.FastOldCmd, f.AddStrCmd,
                                    f.OldCmdList, f.LBTail,     f.MainWindow};
    for (std::size_t i = 0; i < std::size(shown); ++i) {
      SCOPED_TRACE(shown[i]->objectName().toStdString());
      EXPECT_EQ(BackColor(shown[i]), design[i].first);
      EXPECT_EQ(FontColor(shown[i]), design[i].second);
    }
    CloseForm();
    // The design colours are stored; every other field stays as it was.
    TConfigTerminal expected = stored;
    // The record has room for one pair, so the close stores this one whatever colours the single
    // controls show.
    expected.SetBackColor(color::kButtonFace);
    expected.SetFontColor(color::kWindowText);
    EXPECT_EQ(SettingsOnDisk(), Bytes(expected.Bytes()));
    form.reset();
  }
}

// A length limit on a QLineEdit also cuts text set by the program. Without care 123456 would be
// shown shortened, and the close would then save the shorter number over the stored one.
TEST_F(SettingsFile, AStoredPeriodLongerThanItsFieldComesBackWhole) {
  TConfigTerminal stored = SessionRecord();
  stored.SetPeriod(123456);
  TForm1& f = StartWith(stored);
  EXPECT_EQ(f.PeriodTX->text(), "123456");
  CloseForm();
  EXPECT_EQ(SettingsOnDisk(), Bytes(stored.Bytes()));
}
