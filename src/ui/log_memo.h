// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live log: a read-only view over its stored lines. A line is kept as the
// code-page-1251 bytes it was given, one byte a character, and a run of
// hexadecimal byte pairs ("4F 4B 0D") as the bytes themselves, a third of its
// text, so 10000 long lines stay compact. Only the rows on screen are ever
// laid out and painted. Lines wrap at the view's width, character by character, in the
// fixed-pitch log font; every byte is drawn in the cell it was wrapped into
// (LogCells); the scroll bar counts wrapped rows.
//
// The stored text is exact the moment a line is appended; the screen (rows,
// scroll bar, painting) catches up once per refresh, so a flood of lines
// costs one repaint per refresh rather than one layout per line. Text can be
// selected with the mouse or Ctrl+A and copied with Ctrl+C or the context
// menu.
#include <QAbstractScrollArea>
#include <QTimer>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/log_cells.h"

class TLogMemo final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Longest the screen lags behind the stored lines, in ms.
  static constexpr int kRefreshMs = 20;

  explicit TLogMemo(QWidget* parent = nullptr);

  // Appends one screen line (code page 1251, no line break inside).
  void AppendLine(std::string_view line);
  // Lines held; an empty memo holds none.
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The text of line `index` (0 .. LineCount() - 1), code page 1251.
  std::string Line(int index) const;

  // The plain-text interface of a memo: text is split into lines at LF.
  void clear();
  void setPlainText(const QString& text);
  void appendPlainText(const QString& text);
  // The lines joined by LF.
  QString toPlainText() const;

  // Whether appended lines are not on screen yet (a refresh is due).
  bool ScreenBehind() const { return refresh_.isActive(); }
  // The selected text, lines joined by LF; empty without a selection.
  QString SelectedText() const;
  void SelectAll();
  void Copy() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Position {
    int line = 0;
    int column = 0;
    auto operator<=>(const Position&) const = default;
  };

  // Lines whose index clear() keeps for reuse: a live log's, and a little more.
  static constexpr std::size_t kKeptIndexLines = 16384;

  // One stored line: its text, or the text before a run of hexadecimal
  // pairs followed by the bytes of that run.
  struct StoredLine {
    static constexpr std::uint32_t kPlain = 0xFFFFFFFF;
    std::string bytes;
    std::uint32_t hexFrom = kPlain;  // where the bytes of the run start
    std::size_t Length() const;      // characters shown
    // Appends the characters [from, to) of the shown text to `out`.
    void AppendText(std::size_t from, std::size_t to, std::string& out) const;
  };

  int Columns() const;
  int RowsOf(const StoredLine& line) const;
  // Recounts the rows of every line, after the width or the font changed.
  void Rewrap();
  void ScheduleRefresh();
  // Brings the scroll bar and the painted rows up to the stored lines and
  // follows the newest line.
  void Refresh();
  void UpdateScrollBar();
  Position PositionAt(QPoint point) const;
  bool HasSelection() const { return anchor_ != cursor_; }

  std::vector<StoredLine> lines_;
  // rowStart_[i]: the first wrapped row of line i; one more entry than lines.
  std::vector<int> rowStart_{0};
  int columns_ = 1;
  LogCells cells_;
  QTimer refresh_;
  Position anchor_;
  Position cursor_;
};
