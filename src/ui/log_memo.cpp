// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <optional>

#include "core/qt_text_codec.h"

namespace {

// Hexadecimal pairs shorter than this stay text: storing them as bytes would
// not pay.
constexpr std::size_t kMinHexPairs = 8;

// Qt's raster engine hands a fill of more than about a hundred scan lines to
// its thread pool and waits for it; for a plain colour the hand-over costs
// more than the fill, and the log view is filled at every frame of a flood.
constexpr int kFillBandHeight = 64;

void FillInBands(QPainter& painter, const QRect& rect, const QColor& color) {
  for (int top = rect.top(); top <= rect.bottom(); top += kFillBandHeight) {
    painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(kFillBandHeight,
                                                                    rect.bottom() + 1 - top)),
                     color);
  }
}

int UpperHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The start of the longest run "HH HH ... HH" (upper-case digits, single
// blanks) that ends the line, and the number of its pairs.
std::size_t HexRunStart(std::string_view line, std::size_t& pairs) {
  pairs = 0;
  std::size_t start = line.size();
  while (true) {
    const std::size_t pairEnd = pairs == 0 ? line.size() : start - 1;
    if (pairs > 0 && (start == 0 || line[start - 1] != ' ')) break;
    if (pairEnd < 2 || UpperHexValue(line[pairEnd - 1]) < 0 ||
        UpperHexValue(line[pairEnd - 2]) < 0) {
      break;
    }
    start = pairEnd - 2;
    ++pairs;
  }
  return start;
}

// The log's scroll bar asks for a repaint only when what it shows changes.
// During a flood its range grows at every refresh, yet once the log is long
// the slider sits at the bottom at its least length and every pixel stays
// as it was: repainting it cost a fill of its whole height per frame, which
// Qt's raster engine hands to its thread pool.
class LogScrollBar final : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

  // Changes between these two calls (a new range, then the value at its
  // end) ask for one repaint at the release, and only if the look changed:
  // the range alone would move the slider off the end for a moment.
  void HoldRepaint() { held_ = true; }
  void ReleaseRepaint() {
    held_ = false;
    if (Look() != painted_) update();
  }

 protected:
  void sliderChange(SliderChange change) override {
    if (change != SliderOrientationChange && (held_ || Look() == painted_)) return;
    QScrollBar::sliderChange(change);
  }
  void paintEvent(QPaintEvent* event) override {
    painted_ = Look();
    QScrollBar::paintEvent(event);
  }

 private:
  // What the style draws from the slider's values: the slider's place and
  // whether either end is reached.
  struct Shown {
    QRect slider;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Shown&) const = default;
  };
  Shown Look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            option.sliderValue == option.minimum, option.sliderValue == option.maximum};
  }

  std::optional<Shown> painted_;
  bool held_ = false;
};

}  // namespace

std::size_t TLogMemo::StoredLine::Length() const {
  if (hexFrom == kPlain) return bytes.size();
  return hexFrom + 3 * (bytes.size() - hexFrom) - 1;
}

void TLogMemo::StoredLine::AppendText(std::size_t from, std::size_t to, std::string& out) const {
  to = std::min(to, Length());
  if (hexFrom == kPlain) {
    if (from < to) out.append(bytes, from, to - from);
    return;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = from; i < to; ++i) {
    if (i < hexFrom) {
      out += bytes[i];
      continue;
    }
    const std::size_t k = i - hexFrom;
    const auto byte = static_cast<unsigned char>(bytes[hexFrom + k / 3]);
    switch (k % 3) {
      case 0: out += kDigits[byte >> 4]; break;
      case 1: out += kDigits[byte & 0xF]; break;
      default: out += ' ';
    }
  }
}

TLogMemo::TLogMemo(QWidget* parent) : QAbstractScrollArea(parent), cells_(font()) {
  setVerticalScrollBar(new LogScrollBar(Qt::Vertical, this));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  // paintEvent fills the whole view itself: the background Qt would paint
  // first is painted over at once.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  refresh_.setSingleShot(true);
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &TLogMemo::Refresh);
}

int TLogMemo::Columns() const { return cells_.ColumnsIn(viewport()->width()); }

int TLogMemo::RowsOf(const StoredLine& line) const {
  const int length = static_cast<int>(line.Length());
  return length == 0 ? 1 : (length + columns_ - 1) / columns_;
}

void TLogMemo::AppendLine(std::string_view line) {
  StoredLine stored;
  std::size_t pairs = 0;
  const std::size_t run = HexRunStart(line, pairs);
  if (pairs >= kMinHexPairs) {
    stored.bytes.reserve(run + pairs);
    stored.bytes.append(line.substr(0, run));
    for (std::size_t i = 0; i < pairs; ++i) {
      const std::size_t at = run + 3 * i;
      stored.bytes += static_cast<char>(UpperHexValue(line[at]) * 16 + UpperHexValue(line[at + 1]));
    }
    stored.hexFrom = static_cast<std::uint32_t>(run);
  } else {
    stored.bytes.assign(line);
  }
  lines_.push_back(std::move(stored));
  rowStart_.push_back(rowStart_.back() + RowsOf(lines_.back()));
  ScheduleRefresh();
}

std::string TLogMemo::Line(int index) const {
  std::string text;
  const StoredLine& line = lines_[static_cast<std::size_t>(index)];
  line.AppendText(0, line.Length(), text);
  return text;
}

void TLogMemo::clear() {
  // The texts are freed: a full log can hold tens of megabytes. The index of
  // a log-sized memo stays for the lines that follow, as a flood empties the
  // log every few seconds and growing it again touches fresh memory page by
  // page; a larger one is released too.
  if (lines_.capacity() > kKeptIndexLines) {
    std::vector<StoredLine>().swap(lines_);
    std::vector<int>().swap(rowStart_);
  } else {
    lines_.clear();
  }
  rowStart_.assign(1, 0);
  anchor_ = cursor_ = {};
  ScheduleRefresh();
}

void TLogMemo::setPlainText(const QString& text) {
  clear();
  appendPlainText(text);
}

void TLogMemo::appendPlainText(const QString& text) {
  for (const QString& line : text.split(QLatin1Char('\n'))) AppendLine(ToCp1251(line));
}

QString TLogMemo::toPlainText() const {
  std::string joined;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) joined += '\n';
    lines_[i].AppendText(0, lines_[i].Length(), joined);
  }
  return FromCp1251(joined);
}

void TLogMemo::Rewrap() {
  columns_ = Columns();
  rowStart_.assign(1, 0);
  rowStart_.reserve(lines_.size() + 1);
  for (const StoredLine& line : lines_) rowStart_.push_back(rowStart_.back() + RowsOf(line));
}

void TLogMemo::ScheduleRefresh() {
  if (!refresh_.isActive()) refresh_.start();
}

void TLogMemo::Refresh() {
  refresh_.stop();
  auto* bar = static_cast<LogScrollBar*>(verticalScrollBar());
  bar->HoldRepaint();
  UpdateScrollBar();
  // A log follows its newest line, as the design's memo does on every append.
  bar->setValue(bar->maximum());
  bar->ReleaseRepaint();
  viewport()->update();
}

void TLogMemo::UpdateScrollBar() {
  const int rowHeight = std::max(1, fontMetrics().lineSpacing());
  const int visibleRows = std::max(1, viewport()->height() / rowHeight);
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(visibleRows);
  bar->setSingleStep(1);
  bar->setRange(0, std::max(0, rowStart_.back() - visibleRows));
}

void TLogMemo::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (Columns() != columns_) Rewrap();
  UpdateScrollBar();
}

void TLogMemo::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    cells_ = LogCells(font());
    Rewrap();
    UpdateScrollBar();
    viewport()->update();
  }
}

void TLogMemo::scrollContentsBy(int, int) {
  // While a refresh is due it repaints anyway.
  if (!refresh_.isActive()) viewport()->update();
}

void TLogMemo::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colors = palette();
  FillInBands(painter, viewport()->rect(), colors.color(QPalette::Base));
  painter.setFont(font());

  const QFontMetrics metrics = fontMetrics();
  const int rowHeight = std::max(1, metrics.lineSpacing());
  const int topRow = verticalScrollBar()->value();
  const int visibleRows = viewport()->height() / rowHeight + 1;
  const Position from = std::min(anchor_, cursor_);
  const Position to = std::max(anchor_, cursor_);

  auto line = static_cast<std::size_t>(
      std::upper_bound(rowStart_.begin(), rowStart_.end(), topRow) - rowStart_.begin() - 1);
  for (int row = topRow, y = 0; row < topRow + visibleRows && line < lines_.size(); ++row) {
    while (line < lines_.size() && row >= rowStart_[line + 1]) ++line;
    if (line >= lines_.size()) break;
    const StoredLine& text = lines_[line];
    const int length = static_cast<int>(text.Length());
    const int first = (row - rowStart_[line]) * columns_;
    const int last = std::min(length, first + columns_);
    std::string part;
    text.AppendText(static_cast<std::size_t>(first), static_cast<std::size_t>(last), part);
    painter.setPen(colors.color(QPalette::Text));
    cells_.Draw(painter, 0, y, part);

    // The selected part of this row: a line break inside the selection shows
    // as one selected column after the line's end.
    const int index = static_cast<int>(line);
    if (HasSelection() && index >= from.line && index <= to.line) {
      const int selFrom = std::max(first, index == from.line ? from.column : 0);
      const bool wholeEnd = index < to.line && last == length;
      const int selTo = std::min(last + (wholeEnd ? 1 : 0), index == to.line ? to.column : last + 1);
      if (selTo > selFrom) {
        const qreal left = cells_.CellLeft(selFrom - first);
        const QRectF band(left, y, cells_.CellLeft(selTo - first) - left, rowHeight);
        painter.fillRect(band, colors.color(QPalette::Highlight));
        painter.setPen(colors.color(QPalette::HighlightedText));
        const auto selected = std::string_view(part).substr(
            static_cast<std::size_t>(selFrom - first),
            static_cast<std::size_t>(std::max(0, std::min(selTo, last) - selFrom)));
        cells_.Draw(painter, band.x(), y, selected);
      }
    }
    y += rowHeight;
  }
}

TLogMemo::Position TLogMemo::PositionAt(QPoint point) const {
  if (lines_.empty()) return {};
  const QFontMetrics metrics = fontMetrics();
  const int rowHeight = std::max(1, metrics.lineSpacing());
  const int row = verticalScrollBar()->value() + std::max(0, point.y()) / rowHeight;
  if (row >= rowStart_.back()) {
    return {LineCount() - 1, static_cast<int>(lines_.back().Length())};
  }
  const auto line = static_cast<std::size_t>(
      std::upper_bound(rowStart_.begin(), rowStart_.end(), row) - rowStart_.begin() - 1);
  const int column = (row - rowStart_[line]) * columns_ +
                     std::clamp(cells_.NearestBoundary(point.x()), 0, columns_);
  return {static_cast<int>(line), std::min(column, static_cast<int>(lines_[line].Length()))};
}

void TLogMemo::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  cursor_ = PositionAt(event->position().toPoint());
  if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
  viewport()->update();
}

void TLogMemo::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  cursor_ = PositionAt(event->position().toPoint());
  viewport()->update();
}

QString TLogMemo::SelectedText() const {
  if (!HasSelection()) return {};
  const Position from = std::min(anchor_, cursor_);
  const Position to = std::max(anchor_, cursor_);
  std::string text;
  for (int line = from.line; line <= to.line; ++line) {
    const StoredLine& whole = lines_[static_cast<std::size_t>(line)];
    const auto begin = static_cast<std::size_t>(line == from.line ? from.column : 0);
    const std::size_t end = line == to.line ? static_cast<std::size_t>(to.column) : whole.Length();
    whole.AppendText(begin, end, text);
    if (line < to.line) text += '\n';
  }
  return FromCp1251(text);
}

void TLogMemo::SelectAll() {
  anchor_ = {};
  cursor_ = lines_.empty() ? Position{}
                          : Position{LineCount() - 1, static_cast<int>(lines_.back().Length())};
  viewport()->update();
}

void TLogMemo::Copy() const {
  if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

void TLogMemo::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    Copy();
  } else if (event == QKeySequence::SelectAll) {
    SelectAll();
  } else {
    QAbstractScrollArea::keyPressEvent(event);
  }
}

void TLogMemo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QStringLiteral("&Copy"), this, &TLogMemo::Copy);
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(HasSelection());
  QAction* all = menu.addAction(QStringLiteral("Select All"), this, &TLogMemo::SelectAll);
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(!lines_.empty());
  menu.exec(event->globalPos());
}
