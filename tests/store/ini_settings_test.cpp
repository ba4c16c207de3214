// SPDX-License-Identifier: GPL-3.0-or-later
// Serival.ini beside the settings record: the line options and the whole
// port name are read at start and written at close; the old side file of
// the port name moves into it once.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QFile>

#include "serial/line_options.h"
#include "store/config_record.h"
#include "store/qt_ini_file.h"
#include "support/form_fixture.h"
#include "support/read_only_folder.h"
#include "ui/line_window.h"

namespace {

using serial::FlowControl;
using serial::LineOptions;
using serial::Parity;

const QString kIni = "Serival.ini";
const QString kOldSideFile = "ConfigTerminal.port";

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class IniSettings : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteSoundMacroStore();
  }
  void Put(const QString& name, std::string_view text) const {
    ASSERT_TRUE(WriteRecordFile(FilePath(name), Bytes(text)).ok);
  }
  std::vector<std::uint8_t> OnDisk(const QString& name) const {
    return ReadRecordFile(FilePath(name)).bytes;
  }
  IniValues IniOnDisk() const {
    const IniRead read = ReadIniFile(FilePath(kIni));
    EXPECT_TRUE(read.status.ok);
    EXPECT_FALSE(read.damaged);
    return read.values;
  }
  // A settings record as an older version left it, holding the first
  // characters of a long port name.
  void PutRecordWithPort(const char* port) const {
    store::TConfigTerminal record;
    record.SetPort(port);
    record.SetCurList(3);
    ASSERT_TRUE(WriteRecordFile(FilePath("ConfigTerminal"), record.Bytes()).ok);
  }
};

TEST_F(IniSettings, LineOptionsComeBackIntoTheWindowAndAreWrittenAtClose) {
  Put(kIni, "[Line]\nParity=even\nFlowControl=rtscts\nDTR=true\nRTS=false\nBreakMs=700\n");
  TForm1& f = StartForm();
  const LineOptions stored{.parity = Parity::Even,
                           .flowControl = FlowControl::RtsCts,
                           .dtr = true,
                           .rts = false,
                           .breakMs = 700};
  EXPECT_EQ(f.State.Line, stored);
  EXPECT_EQ(f.FormLine->Options(), stored);

  f.FormLine->BreakLength->setValue(90);
  f.FormLine->LineDTR->click();
  f.FormClose();
  EXPECT_EQ(IniOnDisk(), (IniValues{{"Line/Parity", "even"},
                                    {"Line/FlowControl", "rtscts"},
                                    {"Line/DTR", "false"},
                                    {"Line/RTS", "false"},
                                    {"Line/BreakMs", "90"},
                                    {"Port/Name", f.ComPort->currentText()}}));
  StartForm();
  EXPECT_EQ(form->State.Line, (LineOptions{.parity = Parity::Even,
                                          .flowControl = FlowControl::RtsCts,
                                          .breakMs = 90}));
}

// Unknown values fall back each to its own default, and the file is left as
// it is until the close writes it again.
TEST_F(IniSettings, DamagedValuesFallBackAndTheFileWaitsForTheClose) {
  const std::string damaged =
      "[Line]\nParity=evenish\nFlowControl=xonxoff\nDTR=maybe\nBreakMs=0\n[Port\n\x01\x02\n";
  Put(kIni, damaged);
  TForm1& f = StartForm();
  EXPECT_EQ(f.State.Line, (LineOptions{.flowControl = FlowControl::XonXoff}));
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  EXPECT_EQ(OnDisk(kIni), Bytes(damaged));
  f.FormClose();
  const IniValues written = IniOnDisk();
  EXPECT_EQ(written.at("Line/Parity"), "none");
  EXPECT_EQ(written.at("Line/FlowControl"), "xonxoff");
  EXPECT_EQ(written.at("Line/BreakMs"), "250");
}

TEST_F(IniSettings, OldSideFilesPortNameMovesIntoTheIniFileOnce) {
  PutRecordWithPort("USB10");
  Put(kOldSideFile, "USB10\n");
  TForm1& f = StartForm();
  EXPECT_EQ(f.ComPort->currentText(), "USB10");
  f.FormClose();
  EXPECT_EQ(IniOnDisk().at("Port/Name"), "USB10");
  EXPECT_FALSE(QFile::exists(FilePath(kOldSideFile)));
  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "USB10");

  // A side file that turns up again is no match for the name the INI file
  // already holds.
  Put(kOldSideFile, "USB11\n");
  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "USB10");
}

// The old side file goes only once the INI file holds the name: a save that
// fails leaves both, and the next start still has the whole name.
TEST_F(IniSettings, FailedIniSaveKeepsTheOldSideFileAndSaysWhichFile) {
  PutRecordWithPort("USB10");
  Put(kOldSideFile, "USB10\n");
  TForm1& f = StartForm();
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  for (const QString& name : {QString("ConfigTerminal"), QString("OldCmd"), kOldSideFile}) {
    ReadOnlyFolder::SetWritable(FilePath(name), true);
  }
  {
    const ReadOnlyFolder folder(dir.path());
    ASSERT_TRUE(folder.active());
    f.FormClose();
  }
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
  EXPECT_TRUE(dialogs.messages.front().contains("Serival.ini"));
  EXPECT_TRUE(dialogs.messages.front().contains("Причина: "));
  EXPECT_FALSE(QFile::exists(FilePath(kIni)));
  EXPECT_EQ(OnDisk(kOldSideFile), Bytes("USB10\n"));
  store::TConfigTerminal record;
  ASSERT_TRUE(record.Load(OnDisk("ConfigTerminal"))) << "the record was written in place";
  EXPECT_EQ(record.Port(), "USB1");
  StartForm();
  EXPECT_EQ(form->ComPort->currentText(), "USB10");
}

// An old settings record loads as it always did and is written back byte for
// byte; what the INI file holds never reaches it.
TEST_F(IniSettings, OldRecordStaysByteIdenticalBesideTheIniFile) {
  StartForm().ComPort->setEditText("COM3");
  form->State.CurList = 3;
  form->FormClose();
  ASSERT_TRUE(QFile::remove(FilePath(kIni)));
  const std::vector<std::uint8_t> record = OnDisk("ConfigTerminal");
  Put(kIni, "[Line]\nParity=odd\nDTR=true\n");
  TForm1& f = StartForm();
  EXPECT_EQ(f.ComPort->currentText(), "COM3");
  EXPECT_EQ(f.State.CurList, 3);
  f.FormClose();
  EXPECT_EQ(OnDisk("ConfigTerminal"), record);
  EXPECT_EQ(IniOnDisk().at("Line/Parity"), "odd");
}

}  // namespace

namespace {

const QString kIniForeign = QString::fromUtf8(
    "Файл Serival.ini с настройками линии и полным именем порта не прочитан: это не текст в "
    "кодировке UTF-8 или UTF-16. Настройки линии взяты по умолчанию; файл останется как есть, "
    "и настройки линии в него не сохранятся.");

}  // namespace

// Saved by Windows Notepad as "Unicode": read as it was written, and written
// back in UTF-16 with the user's new options.
TEST_F(IniSettings, Utf16FileIsReadAndWrittenBackInUtf16) {
  // "[Line]\r\nParity=even\r\n" in UTF-16, little-endian, after its mark.
  const std::vector<std::uint8_t> utf16 = {0xFF, 0xFE, '[',  0, 'L',  0, 'i',  0, 'n', 0, 'e', 0,
                                           ']',  0,    '\r', 0, '\n', 0, 'P',  0, 'a', 0, 'r', 0,
                                           'i',  0,    't',  0, 'y',  0, '=',  0, 'e', 0, 'v', 0,
                                           'e',  0,    'n',  0, '\r', 0, '\n', 0};
  ASSERT_TRUE(WriteRecordFile(FilePath(kIni), utf16).ok);
  TForm1& f = StartForm();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
  EXPECT_EQ(f.State.Line.parity, Parity::Even);

  f.FormLine->LineDTR->click();
  f.FormClose();
  const std::vector<std::uint8_t> written = OnDisk(kIni);
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[0], 0xFF);
  EXPECT_EQ(written[1], 0xFE);
  const IniValues values = IniOnDisk();
  EXPECT_EQ(values.at("Line/Parity"), "even");
  EXPECT_EQ(values.at("Line/DTR"), "true");
}

// A file that is no text this program reads (binary bytes, another encoding)
// is said once at start, its contents mean nothing, and the close leaves it
// byte for byte.
TEST_F(IniSettings, FileThatIsNoTextIsSaidOnceAndLeftAsItIs) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"binary", {0x00, 0x9C, 0xFF, '[', 'L', 'i', 'n', 'e',  ']',  '\n', 'P',  'a', 'r',
                  'i',  't',  'y',  '=', 'o', 'd', 'd', '\n', 0x00, 0x01, 0xFE, 0x0A}},
      {"code page 1251", Bytes("[Line]\nParity=odd\n[View]\nLanguage=en\n; \xCF\xEE\xF0\xF2\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    ASSERT_TRUE(WriteRecordFile(FilePath(kIni), c.bytes).ok);
    TForm1& f = StartForm();
    EXPECT_EQ(dialogs.messages, QStringList{kIniForeign});
    EXPECT_EQ(f.State.Line, LineOptions{});
    EXPECT_EQ(f.FormLine->Options(), LineOptions{});

    f.FormLine->LineDTR->click();
    f.FormClose();
    EXPECT_EQ(OnDisk(kIni), c.bytes);
    EXPECT_EQ(dialogs.messages, QStringList{kIniForeign});
    form.reset();
  }
}
