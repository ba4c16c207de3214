// SPDX-License-Identifier: GPL-3.0-or-later
// The window in English: chosen in the line window, kept in Serival.ini, or
// given by the system when nothing is kept. Switching changes every text at
// once and nothing else: not the connection, the log, the command line or
// the files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <map>

#include "core/qt_translation.h"
#include "help/help_topics.h"
#include "store/qt_ini_file.h"
#include "support/connected_form.h"
#include "ui/line_window.h"
#include "ui/static_text.h"

namespace {

const QString kIni = "Serival.ini";

class LanguageTest : public ConnectedFormFixture {
 protected:
  void PutIni(const char* text) const {
    QFile file(FilePath(kIni));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), static_cast<qint64>(std::strlen(text)));
  }
  IniValues IniOnDisk() const { return ReadIniFile(FilePath(kIni)).values; }
  // As the user chooses: the language list of the line window.
  void Choose(Language language) {
    const int index = language == Language::English ? 1 : 0;
    form->FormLine->CBLanguage->setCurrentIndex(index);
    emit form->FormLine->CBLanguage->activated(index);
  }
  QString HelpTitle() const { return form->STH[1]->text(); }
};

TEST_F(LanguageTest, KeptChoiceStartsTheWindowInItsLanguage) {
  const struct {
    const char* ini;
    const char* manual;
    const char* help;
    const char* lineTitle;
    int listed;
  } cases[] = {
      {"[View]\nLanguage=en\n", "Manual", "Quick help for every command", "Line", 1},
      {"[View]\nLanguage=ru\n", "Ручная", "Краткая справка по каждой команде", "Линия", 0},
      // An unknown value is no choice: the system (here the C locale) decides.
      {"[View]\nLanguage=fr\n", "Ручная", "Краткая справка по каждой команде", "Линия", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    PutIni(c.ini);
    TForm1& f = StartForm();
    EXPECT_EQ(f.RBManual->text(), QString::fromUtf8(c.manual));
    EXPECT_EQ(HelpTitle(), QString::fromUtf8(c.help));
    EXPECT_EQ(f.FormLine->windowTitle(), QString::fromUtf8(c.lineTitle));
    EXPECT_EQ(f.FormLine->CBLanguage->currentIndex(), c.listed);
    form.reset();
  }
}

TEST_F(LanguageTest, SwitchingWhileConnectedChangesTheTextsAndLosesNothing) {
  TForm1& f = StartConnected();
  device.Write("OK\r\n");
  ASSERT_TRUE(WaitForInput(4));
  f.SerialLink->RxTimerTimer();
  clock.Advance(1);
  f.SerialLink->RxTimerTimer();
  f.MainStrCmd->setText("AT+CSQ");
  f.RBAfterAns->click();
  f.EditAllCmd->click();  // the editing mode: its caption follows the state
  f.OutHelpPage(static_cast<int>(HelpTopic::ModePeriod));
  const QString log = f.MainWindow->toPlainText();
  ASSERT_FALSE(log.isEmpty());

  Choose(Language::English);
  EXPECT_EQ(f.RBAfterAns->text(), "After answer");
  EXPECT_EQ(f.EditAllCmd->text(), "Exit editor");
  EXPECT_EQ(f.SaveF->text(), "Save");
  EXPECT_EQ(f.BTLine->text(), QString::fromUtf8("Line…"));
  EXPECT_EQ(HelpTitle(), "Send commands periodically");
  EXPECT_EQ(f.FormLine->CBParity->itemText(0), "None");
  EXPECT_TRUE(f.SerialLink->IsOpen());
  EXPECT_EQ(f.MainWindow->toPlainText(), log);
  EXPECT_EQ(f.MainStrCmd->text(), "AT+CSQ");
  EXPECT_TRUE(f.RBAfterAns->isChecked());
  EXPECT_TRUE(f.State.EditMode);
  EXPECT_EQ(f.BTConnect->text(), "Disconnect");  // the design's English stays

  Choose(Language::Russian);
  EXPECT_EQ(f.RBAfterAns->text(), QString::fromUtf8("После ответа"));
  EXPECT_EQ(f.EditAllCmd->text(), QString::fromUtf8("Выйти из редактора"));
  EXPECT_EQ(HelpTitle(), QString::fromUtf8("Периодическая отправка команд"));
  EXPECT_TRUE(f.SerialLink->IsOpen());
  EXPECT_EQ(f.MainWindow->toPlainText(), log);

  // The choice is kept.
  Choose(Language::English);
  f.FormClose();
  EXPECT_EQ(IniOnDisk().at("View/Language"), "en");
  form.reset();
  StartForm();
  EXPECT_EQ(form->RBManual->text(), "Manual");
}

TEST_F(LanguageTest, AMacroDescriptionInThePanelStaysWhenTheLanguageChanges) {
  TForm1& f = StartForm();
  f.State.CmdLists.SetHelp(1, 1, 1, "Reset");
  f.ButtonCmdHelp(1);
  f.Translator->Use(Language::English);
  EXPECT_EQ(HelpTitle(), "Reset");
}

// The same session, once in each language with no choice kept, leaves the
// same bytes in every file.
TEST_F(LanguageTest, FilesAreTheSameWhicheverLanguageIsShown) {
  const QStringList files = {"ConfigTerminal", "OldCmd", "CmdConfig", kIni};
  std::map<QString, QByteArray> first;
  for (const Language language : {Language::Russian, Language::English}) {
    SCOPED_TRACE(static_cast<int>(language));
    for (const QString& name : files) QFile::remove(FilePath(name));
    WriteSoundMacroStore();
    TForm1& f = StartConnected();
    f.Translator->Use(language);
    f.MainStrCmd->setText("AT");
    f.ButtonSend->click();
    f.RBPeriod->click();
    f.EditAllCmd->click();
    f.EditCmd[1]->setText("Reset");
    f.EditAllCmd->click();
    f.FormClose();
    for (const QString& name : files) {
      QFile file(FilePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      const QByteArray bytes = file.readAll();
      if (language == Language::Russian) {
        first[name] = bytes;
      } else {
        EXPECT_EQ(bytes, first[name]) << name.toStdString();
      }
    }
    EXPECT_FALSE(IniOnDisk().contains("View/Language"));
    form.reset();
  }
}

// On a first start there is no macro file yet; a damaged one is another
// case, and the English message says which. (The Russian text is the
// terminal's one message for both.)
TEST_F(LanguageTest, TheStoreMessageSaysWhetherTheMacroFileWasMissingOrDamaged) {
  const QString russian = QString::fromUtf8("Проблема с файлом конфигурации, он будет перезаписан");
  const struct {
    const char* ini;
    bool damaged;
    QString message;
  } cases[] = {
      {"[View]\nLanguage=ru\n", false, russian},
      {"[View]\nLanguage=ru\n", true, russian},
      {"[View]\nLanguage=en\n", false, "There is no macro file CmdConfig yet: a new one is created."},
      {"[View]\nLanguage=en\n", true, "The macro file CmdConfig is damaged and will be rewritten."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + (c.damaged ? " damaged" : " missing"));
    form.reset();
    PutIni(c.ini);
    QFile::remove(FilePath("CmdConfig.bad"));
    QFile store(FilePath("CmdConfig"));
    store.remove();
    if (c.damaged) {
      ASSERT_TRUE(store.open(QIODevice::WriteOnly));
      ASSERT_EQ(store.write("short"), 5);
      store.close();
    }
    dialogs.messages.clear();
    StartForm();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.first(), c.message);
  }
}

TEST_F(LanguageTest, TheLanguageLabelNamesItselfInBothLanguages) {
  TForm1& f = StartForm();
  const auto* label = f.FormLine->findChild<QLabel*>("LLanguage");
  ASSERT_NE(label, nullptr);
  for (const Language language : {Language::Russian, Language::English}) {
    f.Translator->Use(language);
    EXPECT_EQ(label->text(), QString::fromUtf8("Язык / Language:"));
  }
}

// Controls the design leaves without a hint have a tooltip in either
// language; the port box shows a name too long for it whole.
TEST_F(LanguageTest, ControlsWithoutADesignHintHaveTooltipsInBothLanguages) {
  TForm1& f = StartForm();
  const struct {
    QWidget* control;
    const char* russian;
    const char* english;
  } hints[] = {
      {f.BaudRate, "Скорость, бод", "Baud rate"},
      {f.ComBits, "Биты данных", "Data bits"},
      {f.ComStopBits, "Стоп-биты", "Stop bits"},
      {f.StartLog, "Запись лога в файл LOG_….txt: начать, приостановить, продолжить",
       "Log to a file LOG_….txt: start, pause, resume"},
      {f.VisTime, "Показывать в строках лога время и направление: > отправлено, < принято",
       "Show the time and the direction on each log line: > sent, < received"},
      {f.BtInfo, "О программе", "About Serival"},
      {f.StaticText3, "Байты: TX отправлено, RX принято", "Bytes: TX sent, RX received"},
  };
  for (const Language language : {Language::Russian, Language::English}) {
    f.Translator->Use(language);
    for (const auto& h : hints) {
      EXPECT_EQ(h.control->toolTip(),
                QString::fromUtf8(language == Language::Russian ? h.russian : h.english))
          << h.control->objectName().toStdString();
    }
  }

  const QString longName = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  f.ComPort->setEditText(longName);
  EXPECT_EQ(f.ComPort->toolTip(), longName);
  f.Translator->Use(Language::English);
  EXPECT_EQ(f.ComPort->toolTip(), longName);
  f.ComPort->setEditText("");
  EXPECT_EQ(f.ComPort->toolTip(), "Port");
}

}  // namespace
