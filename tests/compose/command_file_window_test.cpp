// SPDX-License-Identifier: GPL-3.0-or-later
// The command file in the main window: reading it into the list, switching
// between the macro view and the command-file view, and choosing a line.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include "compose/sending_fixture.h"
#include "support/active_window.h"
#include "support/unique_fd.h"
#include "ui/static_text.h"

namespace {

// Drives the main window through its own controls and checks what the user would see. One button
// does two jobs: in the macro view it asks for a file and loads it, in the file view it goes back
// to the macros, so a test that loads again clicks it in between. The sender's next-line index
// outlives that return and is reset by a successful load. Messages pile up in the fixture's list,
// which is why loops that count them clear it first.
const QString kBigFile = "Большой файл";
const QString kListNameHint = "Список откроется по двойному клику";

// n lines "C1", "C2", ... each ended by CR LF.
QByteArray NumberedLines(int n) {
  QByteArray bytes;
  for (int i = 1; i <= n; ++i) bytes += "C" + QByteArray::number(i) + "\r\n";
  return bytes;
}

// The two Expect helpers describe each view completely, so a test that ends in one of them also
// shows that nothing of the other view is left over.
class CommandFileTest : public SendingFixture {
 protected:
  // The controls the file view hides, and those it shows.
  std::vector<QWidget*> MacroViewControls() const {
    return {form->CBLists, form->ListInc, form->ListDec, form->EditAllCmd, form->RBName,
            form->RbData};
  }
  std::vector<QWidget*> FileViewControls() const {
    return {form->STListName, form->CiklSend, form->OldCmdList, form->SendStart};
  }

  // Leaves the next command-file line at `index`, in the macro view: a file
  // of three lines loaded, `index` of them sent (to a closed port), and the
  // macros shown again.
  void SetCursor(std::uint32_t index) {
    // The file has its own name, so a case file written beforehand under another name is not
    // overwritten.
    LoadCommandFile(WriteCommandFile("cursor.txt", "x\ny\nz\n"));
    // Each call moves the index on by one even though the port is closed; with three lines, an
    // index of 2 stays short of the end.
    for (std::uint32_t i = 0; i < index; ++i) form->Sender->StartSendCommands();
    ASSERT_EQ(form->Sender->NextLine(), index);
    form->ButtonReadFile->click();
  }

  void ExpectMacroView() const {
    EXPECT_EQ(form->ButtonReadFile->text(), "Файл команд");
    EXPECT_FALSE(form->Sender->FileLoaded());
    // isHidden tells whether the control itself was hidden, so it works while the window is not on
    // screen; isVisible would be false for every control then.
    for (const QWidget* control : MacroViewControls()) {
      EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    }
    for (const QWidget* control : FileViewControls()) {
      EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    }
    EXPECT_EQ(form->OldCmdList->count(), 0);
    EXPECT_EQ(form->STListName->toolTip(), kListNameHint);
  }

  void ExpectFileView(const QString& path) const {
    EXPECT_EQ(form->ButtonReadFile->text(), "Макросы");
    EXPECT_TRUE(form->Sender->FileLoaded());
    for (const QWidget* control : MacroViewControls()) {
      EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    }
    for (const QWidget* control : FileViewControls()) {
      EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(form->OldCmdList->isEnabled());
    EXPECT_EQ(form->STListName->text(), path);
    EXPECT_TRUE(form->STListName->toolTip().isEmpty());
    // The expected width is worked out from the current positions, not from a fixed number, so the
    // same check holds after the window has been resized.
    EXPECT_EQ(form->STListName->width(),
              form->STListName->x() + form->ButtonReadFile->x() - 20);
  }
};

TEST_F(CommandFileTest, LinesAreReadAsTheFileHoldsThem) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList items;
  };
  const QByteArray longLine(300, 'x');
  const Case cases[] = {
      {"three lines, CR LF and LF", "AT\r\nATI\nAT+X\r\n", {"AT", "ATI", "AT+X"}},
      {"no final line break", "AT\r\nATI", {"AT", "ATI"}},
      {"a line of 300 characters dropped", "a\r\nb\r\n" + longLine + "\r\nd\r\ne\r\n",
       {"a", "b", "d", "e"}},
      {"254 kept, 255 dropped", QByteArray(254, 'k') + "\n" + QByteArray(255, 'z') + "\n",
       {QString(254, 'k')}},
      {"an empty line is an item", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"Ctrl+Z ends the file", "a\r\nb\x1A" "c\r\n", {"a", "b"}},
      {"code page 1251", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n", {"Привет"}},
      {"empty file", "", {}},
  };
  StartForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = WriteCommandFile("cmd.txt", c.bytes);
    // Starting from index 2 makes the zero expected below prove that loading reset it, since a
    // fresh form could show zero anyway.
    SetCursor(2);
    LoadCommandFile(path);
    EXPECT_EQ(ListItems(), c.items);
    EXPECT_EQ(form->Sender->NextLine(), 0U);
    ExpectFileView(path);
    form->ButtonReadFile->click();  // back to the macros for the next case
  }
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(CommandFileTest, FiveHundredLinesReadMakeABigFile) {
  struct Case {
    int lines;
    int items;
    bool big;
  };
  StartForm();
  // The three counts sit just below, at and far above the limit: exactly 500 lines already bring
  // the message, and 2000 lines keep only the first 500.
  for (const Case c : {Case{499, 499, false}, Case{500, 500, true}, Case{2000, 500, true}}) {
    SCOPED_TRACE(c.lines);
    dialogs.messages.clear();
    LoadCommandFile(WriteCommandFile("many.txt", NumberedLines(c.lines)));
    // Must stop the test on a mismatch: item() gives null for a row that does not exist, and the
    // next line uses the result.
    ASSERT_EQ(form->OldCmdList->count(), c.items);
    EXPECT_EQ(form->OldCmdList->item(c.items - 1)->text(), "C" + QString::number(c.items));
    EXPECT_EQ(dialogs.messages, c.big ? QStringList{kBigFile} : QStringList{});
    form->ButtonReadFile->click();
  }
}

TEST_F(CommandFileTest, LongDroppedLinesCountTowardsTheLimit) {
  QByteArray bytes;
  // Odd lines have 255 characters and are dropped, even ones are kept, so 500 lines read leave 250
  // items. The line "after" would be the 501st and must not appear.
  for (int i = 1; i <= 500; ++i) bytes += (i % 2 ? QByteArray(255, 'x') : "k") + QByteArray("\n");
  bytes += "after\n";
  StartForm();
  LoadCommandFile(WriteCommandFile("long.txt", bytes));
  EXPECT_EQ(form->OldCmdList->count(), 250);
  EXPECT_EQ(dialogs.messages, QStringList{kBigFile});
}

// A line counts as one line however long it is, so lines after a very long
// one are taken, and 499 lines of any length make no big file.
TEST_F(CommandFileTest, LongLinesCountAsOneLineEach) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList items;
  };
  QByteArray longLines;
  // One line short of the limit, though the file holds about half a megabyte: lines are counted,
  // not bytes.
  for (int i = 0; i < 499; ++i) longLines += QByteArray(1000, 'L') + "\r\n";
  const Case cases[] = {
      {"three commands after a 200,000-character line",
       QByteArray(200'000, 'A') + "\r\nAT\r\nATI\r\nATZ\r\n", {"AT", "ATI", "ATZ"}},
      {"499 lines of 1000 characters", longLines, {}},
      {"8 MB without a line feed after a command", "AT\r\n" + QByteArray(8 * 1024 * 1024, 'B'),
       {"AT"}},
  };
  StartForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = WriteCommandFile("long.txt", c.bytes);
    LoadCommandFile(path);
    ExpectFileView(path);
    EXPECT_EQ(ListItems(), c.items);
    form->ButtonReadFile->click();
  }
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// A FIFO or a device never ends: it is turned down at once, whether anyone
// writes into it or not, and the macro view stays.
TEST_F(CommandFileTest, StreamThatNeverEndsIsTurnedDownAtOnce) {
  StartForm();
  const QString fifo = FilePath("commands.fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Opening for both reading and writing succeeds on Linux without waiting for another end.
  // Non-blocking mode makes a write to a full FIFO fail instead of hanging, so the writing thread
  // gets to look at its stop flag.
  const auto openFifo = [&] {
    return UniqueFd(::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK));
  };
  // Each kind would hold up a plain read differently: with no writer the open itself waits, with a
  // silent one the read waits, and with an endless one the end never comes.
  enum class Writer { None, Silent, Endless };
  const struct {
    const char* what;
    QString path;
    Writer writer;
  } cases[] = {
      {"FIFO without a writer", fifo, Writer::None},
      {"FIFO held open by a silent writer", fifo, Writer::Silent},
      {"FIFO whose writer never stops", fifo, Writer::Endless},
      {"device without end", "/dev/zero", Writer::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    // Declared before the thread and closed at the end of each round, so the descriptor outlives
    // the thread using it and the next case starts with no writer left.
    UniqueFd writer = c.writer == Writer::None ? UniqueFd() : openFifo();
    std::atomic<bool> stop = false;
    std::thread writing;
    if (c.writer == Writer::Endless) {
      writing = std::thread([&] {
        const QByteArray line = "AT\r\n";
        while (!stop) {
          if (::write(writer.Get(), line.constData(), static_cast<std::size_t>(line.size())) < 0) {
            // The FIFO is full, as nobody is reading it; a short sleep keeps the thread from
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }
      });
    }
    LoadCommandFile(c.path);
    stop = true;
    // The join comes before the first ASSERT, because leaving the round with a thread still
    // joinable would end the whole program.
    if (writing.joinable()) writing.join();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(c.path));
    EXPECT_TRUE(dialogs.messages.front().contains("не обычный файл"));
    ExpectMacroView();
  }
}

TEST_F(CommandFileTest, CancelledDialogChangesNothing) {
  TForm1& f = StartForm();
  // An index other than zero shows that cancelling does not reset it as a load would.
  SetCursor(2);
  f.ButtonReadFile->click();  // no answer: the dialog is cancelled
  ExpectMacroView();
  EXPECT_EQ(f.Sender->NextLine(), 2U);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CommandFileTest, UnreadableFileIsReportedAndTheMacroViewStays) {
  TForm1& f = StartForm();
  SetCursor(2);
  const QString listName = f.STListName->text();
  // A folder exists and has a valid path but cannot be read as a file, which is a different
  // failure from the missing file tried below.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  LoadCommandFile(FilePath("folder"));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().contains(FilePath("folder")));
  ExpectMacroView();
  EXPECT_EQ(f.Sender->NextLine(), 2U);
  // The label shows the path in the file view, so a failed load must not have put the folder's
  // path there.
  EXPECT_EQ(f.STListName->text(), listName);

  dialogs.messages.clear();
  LoadCommandFile(FilePath("missing.txt"));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages.front().contains(FilePath("missing.txt")));
  ExpectMacroView();
}

TEST_F(CommandFileTest, ReturningToTheMacrosRestoresTheMacroViewAndKeepsTheIndex) {
  TForm1& f = StartForm();
  f.ListDec->setEnabled(false);
  // A list other than the first makes the name that comes back recognisable: index 4 is shown as
  // "List 5".
  f.CBListsClick(4);  // list 5
  LoadCommandFile(WriteCommandFile("cmd.txt", "a\nb\nc\n"));
  f.Sender->StartSendCommands();
  f.Sender->StartSendCommands();
  f.ButtonReadFile->click();
  ExpectMacroView();
  EXPECT_EQ(f.STListName->text(), "List 5");
  EXPECT_EQ(f.Sender->NextLine(), 2U);
  // Loading a file again starts from its first line.
  LoadCommandFile(FilePath("cmd.txt"));
  EXPECT_EQ(f.Sender->NextLine(), 0U);
  EXPECT_EQ(ListItems(), (QStringList{"a", "b", "c"}));
}

TEST_F(CommandFileTest, CyclicBoxIsEnabledOnlyInTheModesThatUseIt) {
  TForm1& f = StartForm();
  const QString path = WriteCommandFile("cmd.txt", "a\n");
  for (QRadioButton* mode : {f.RBManual, f.RBSel, f.RBAfterAns, f.RBPeriod}) {
    // The mode is chosen before each load, so what is checked is the box's state as the file view
    // opens.
    mode->click();
    LoadCommandFile(path);
    const bool expected = mode == f.RBAfterAns || mode == f.RBPeriod;
    EXPECT_EQ(f.CiklSend->isEnabled(), expected) << mode->objectName().toStdString();
    f.ButtonReadFile->click();
  }
}

TEST_F(CommandFileTest, FileViewNameWidthSurvivesAResize) {
  TForm1& f = StartForm();
  f.show();
  const QString path = WriteCommandFile("cmd.txt", "a\n");
  LoadCommandFile(path);
  f.resize(1200, 760);
  const QDeadlineTimer deadline(5000);
  // A window system may carry out a resize later, so events are processed until the new width
  // arrives, for five seconds at most; the extra pass afterwards handles what is still queued.
  while (f.width() != 1200 && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QApplication::processEvents();
  ASSERT_EQ(f.width(), 1200);
  ExpectFileView(path);
  const int fileViewWidth = f.STListName->width();

  f.ButtonReadFile->click();
  EXPECT_LT(f.STListName->width(), fileViewWidth);
  // Back in the macro view the label grows pixel for pixel with the window: a form 200 wider than
  // its initial width has a label 200 wider than its initial one.
  EXPECT_EQ(f.STListName->width(),
            f.DesignPlaces.InitSTListNameWidth + 1200 - f.DesignPlaces.InitFormWidth);
}

// The window has to be shown and active here, because these tests check keyboard focus and click
// at real positions in the list.
class ChoosingLinesTest : public CommandFileTest {
 protected:
  void SetUp() override {
    CommandFileTest::SetUp();
    TForm1& f = StartForm();
    ASSERT_TRUE(ShowActive(f));
    LoadCommandFile(WriteCommandFile("cmd.txt", "first\nsecond\n\xCF\xF0\xE8\n"));
    ASSERT_EQ(f.OldCmdList->count(), 3);
    f.Sender->StartSendCommands();  // the next line is the second
  }

  void ClickLine(int row) {
    QListWidget* list = form->OldCmdList;
    const QRect place = list->visualItemRect(list->item(row));
    // The click goes to the viewport, which receives an item view's mouse events and whose
    // coordinates visualItemRect uses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }

  // Choosing a line must leave the list usable, hand the focus to the command line and not move
  // the place from which the file goes on.
  void ExpectHandled() const {
    EXPECT_TRUE(form->OldCmdList->isEnabled());
    EXPECT_TRUE(form->MainStrCmd->hasFocus());
    EXPECT_EQ(form->Sender->NextLine(), 1U);
  }
};

TEST_F(ChoosingLinesTest, ClickPutsTheLineIntoTheCommandLine) {
  // The selection mode is left out because it sends the line instead; it has its own test below.
  for (QRadioButton* mode : {form->RBManual, form->RBAfterAns, form->RBPeriod}) {
    SCOPED_TRACE(mode->objectName().toStdString());
    mode->click();
    form->MainStrCmd->clear();
    ClickLine(2);
    EXPECT_EQ(form->MainStrCmd->text(), "При");
    ExpectHandled();
    // Clicking the line already chosen chooses it again.
    form->MainStrCmd->clear();
    ClickLine(2);
    EXPECT_EQ(form->MainStrCmd->text(), "При");
  }
}

TEST_F(ChoosingLinesTest, MovingTheSelectionWithKeysChoosesTheLine) {
  QListWidget* list = form->OldCmdList;
  // Row 0 is made current first, so that Down has a row to move to and lands on "second".
  list->setCurrentRow(0);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(form->MainStrCmd->text(), "second");
  ExpectHandled();

  // A key that does not move the selection chooses nothing.
  form->MainStrCmd->setText("typed");
  // The choice above moved the focus to the command line, so the list needs it back before the
  // next key.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_F5);
  EXPECT_EQ(form->MainStrCmd->text(), "typed");
}

TEST_F(ChoosingLinesTest, SelectionModeLeavesTheCommandLineAlone) {
  // This mode sends at once, so a port must be open for the device to receive the line.
  Connect();
  form->RBSel->click();
  form->MainStrCmd->setText("typed");
  ClickLine(0);
  EXPECT_EQ(form->MainStrCmd->text(), "typed");
  // The clicked line itself goes out, not the typed text, and the index still points to the second
  // line afterwards.
  EXPECT_EQ(device->ReadExactly(5), (std::vector<std::uint8_t>{'f', 'i', 'r', 's', 't'}));
  ExpectHandled();
}

}  // namespace
