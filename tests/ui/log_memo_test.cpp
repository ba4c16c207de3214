// SPDX-License-Identifier: GPL-3.0-or-later
// The live log's view: exact text at once, the screen within one refresh,
// wrapping, colours, selecting and copying.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "core/qt_text_codec.h"
#include "support/form_fixture.h"
#include "ui/log_memo.h"

namespace {

class LogMemoTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    memo.resize(300, 120);
    memo.show();
  }
  bool ScreenCaughtUp() {
    return WaitFor([&] { return !memo.ScreenBehind(); }, EventLoop::Turns,
                   std::chrono::milliseconds(TLogMemo::kRefreshMs * 50));
  }
  QPoint RowPoint(int row, int column) const {
    const QFontMetrics metrics = memo.fontMetrics();
    return {column * metrics.horizontalAdvance(QLatin1Char('M')),
            row * metrics.lineSpacing() + metrics.lineSpacing() / 2};
  }
  void ExpectEveryByteInItsCell();
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, memo.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(memo.viewport(), &event);
  }

  TLogMemo memo;
};

TEST_F(LogMemoTest, TextIsExactAtOnceAndTheScreenFollowsWithinARefresh) {
  for (int i = 0; i < 200; ++i) memo.AppendLine("line " + std::to_string(i));
  EXPECT_EQ(memo.LineCount(), 200);
  EXPECT_TRUE(memo.toPlainText().startsWith("line 0\nline 1\n"));
  EXPECT_TRUE(memo.toPlainText().endsWith("\nline 199"));
  EXPECT_TRUE(memo.ScreenBehind());
  ASSERT_TRUE(ScreenCaughtUp());
  QScrollBar* bar = memo.verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(LogMemoTest, EmptyLinesAreLinesAndClearLeavesNone) {
  memo.AppendLine("");
  memo.AppendLine("x");
  EXPECT_EQ(memo.LineCount(), 2);
  EXPECT_EQ(memo.toPlainText(), "\nx");
  memo.clear();
  EXPECT_EQ(memo.LineCount(), 0);
  EXPECT_TRUE(memo.toPlainText().isEmpty());
}

// Runs of hexadecimal pairs are kept as their bytes; every line still comes
// back exactly as it was given.
TEST_F(LogMemoTest, EveryLineComesBackExactly) {
  std::string hex;
  for (int b = 0; b < 256; ++b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (b > 0) hex += ' ';
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  const std::string lines[] = {
      hex,
      " [ 12:00:00:000 < ] " + hex,
      "ab cd ef 01 23 45 67 89 ab",         // lower case stays text
      "00 11 22 33 44 55 66 77 88 99 AA",  // eleven pairs
      "X00 11 22 33 44 55 66 77 88 99",    // a pair glued to the text before it
      "00 11 22 33 44 55 66 77 88 99 ",    // a blank at the end
      "a\tb\x01\x1B[0m\x7F",               // control bytes, shown as marks, copied as bytes
      "",
  };
  for (const std::string& line : lines) memo.AppendLine(line);
  for (int i = 0; i < memo.LineCount(); ++i) EXPECT_EQ(memo.Line(i), lines[i]) << i;
  QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(memo.SelectedText(), memo.toPlainText());
  EXPECT_EQ(ToCp1251(memo.toPlainText()), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" +
                                              lines[3] + "\n" + lines[4] + "\n" + lines[5] + "\n" +
                                              lines[6] + "\n");
}

TEST_F(LogMemoTest, LongLinesWrapAtTheViewsWidth) {
  memo.AppendLine(std::string(3000, 'A'));
  ASSERT_TRUE(ScreenCaughtUp());
  const int narrowRows = memo.verticalScrollBar()->maximum();
  EXPECT_GT(narrowRows, 0);  // one line, many rows
  memo.resize(600, 120);
  EXPECT_TRUE(WaitFor([&] { return memo.verticalScrollBar()->maximum() < narrowRows; }));
}

// Rows are wrapped by counting bytes, so every byte must be drawn in one
// cell: a row as wide as the view ends with its last character in the last
// cell whatever came before it (a TAB, another control byte, a letter the
// fixed font lacks), and nothing is drawn past it. A control byte shows a
// mark in its cell.
TEST_F(LogMemoTest, EveryByteIsDrawnInTheCellItWasWrappedInto) {
  for (const QFont& font : {QFontDatabase::systemFont(QFontDatabase::FixedFont), QFont()}) {
    SCOPED_TRACE(font.family().toStdString());
    memo.clear();
    memo.setFont(font);
    ExpectEveryByteInItsCell();
  }
}

void LogMemoTest::ExpectEveryByteInItsCell() {
  constexpr std::size_t kBytesPerRow = 16;
  // A fixed-pitch font's advance is seldom a whole number of pixels.
  const qreal cell = QFontMetricsF(memo.font()).horizontalAdvance(QLatin1Char('M'));
  const int rowHeight = memo.fontMetrics().lineSpacing();
  memo.resize(300, rowHeight * 18);
  const int columns = static_cast<int>(memo.viewport()->width() / cell);
  ASSERT_GT(columns, static_cast<int>(kBytesPerRow) + 1);

  std::vector<std::string> rows;
  for (int byte = 0; byte < 256;) {
    std::string row;
    for (; byte < 256 && row.size() < kBytesPerRow; ++byte) {
      if (byte != '\r' && byte != '\n') row += static_cast<char>(byte);  // they end lines
    }
    row.resize(static_cast<std::size_t>(columns) - 1, ' ');
    rows.push_back(row + "M");
  }
  for (const std::string& row : rows) memo.AppendLine(row);
  ASSERT_TRUE(ScreenCaughtUp());
  ASSERT_EQ(memo.verticalScrollBar()->maximum(), 0);  // one row a line, all on screen

  const QImage shown = memo.viewport()->grab().toImage();
  const QColor paper = memo.palette().color(QPalette::Base);
  // Whole pixels inside the cells [fromCell, toCell), or to the right edge.
  const auto inked = [&](int row, int fromCell, int toCell) {
    const int fromX = static_cast<int>(std::ceil(fromCell * cell));
    const int toX = std::min(static_cast<int>(toCell * cell), shown.width());
    for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y) {
      for (int x = fromX; x < toX; ++x) {
        if (shown.pixelColor(x, y) != paper) return true;
      }
    }
    return false;
  };
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const std::string& bytes = rows[static_cast<std::size_t>(row)];
    SCOPED_TRACE(testing::Message() << "row from byte " << int(static_cast<unsigned char>(bytes[0])));
    EXPECT_TRUE(inked(row, columns - 1, columns));
    EXPECT_FALSE(inked(row, columns, columns + 100));
    for (std::size_t i = 0; i < kBytesPerRow; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      const int at = static_cast<int>(i);
      if (byte < 0x20 || byte == 0x7F) {
        EXPECT_TRUE(inked(row, at, at + 1)) << "byte " << int(byte);
      }
    }
  }
}

TEST_F(LogMemoTest, TextIsPaintedInThePalettesColours) {
  QPalette colors = memo.palette();
  colors.setColor(QPalette::Base, Qt::black);
  colors.setColor(QPalette::Text, QColor(0, 255, 0));
  memo.setPalette(colors);
  memo.AppendLine("MMMMMMMM");
  ASSERT_TRUE(ScreenCaughtUp());
  const QImage shown = memo.viewport()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), QColor(Qt::black));
  int lime = 0;  // the glyphs' cores; their edges are blended with the black
  for (int y = 0; y < memo.fontMetrics().lineSpacing(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      lime += c.green() > 200 && c.red() < 60 && c.blue() < 60;
    }
  }
  EXPECT_GT(lime, 0);
}

TEST_F(LogMemoTest, DraggingSelectsAcrossLinesAndCtrlCCopies) {
  memo.AppendLine("alpha");
  memo.AppendLine(ToCp1251("бета"));
  memo.AppendLine("gamma");
  ASSERT_TRUE(ScreenCaughtUp());
  Mouse(QEvent::MouseButtonPress, RowPoint(0, 1), Qt::LeftButton);
  Mouse(QEvent::MouseMove, RowPoint(1, 2), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, RowPoint(1, 2), Qt::NoButton);
  EXPECT_EQ(memo.SelectedText(), "lpha\nбе");

  QApplication::clipboard()->clear();
  QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "lpha\nбе");
}

TEST_F(LogMemoTest, CtrlASelectsEveryLine) {
  memo.AppendLine("one");
  memo.AppendLine("two");
  QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(memo.SelectedText(), "one\ntwo");
  memo.clear();  // a cleared log has nothing selected
  EXPECT_TRUE(memo.SelectedText().isEmpty());
}

}  // namespace
