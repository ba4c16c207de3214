// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_cells.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "core/qt_text_codec.h"

namespace {

// Measures the 256 byte values once for a font, then draws rows of bytes from those tables on a
// grid of equal cells. The constructor does all the measuring, so Draw only looks up what a byte
// shows and whether its glyph is exactly one cell wide. Cells that fit are gathered into runs, the
// others are painted singly. Another font needs a new object.
constexpr QChar kTabMark(u'\u2192');      // →
constexpr QChar kControlMark(u'\u25E6');  // ◦

QChar ShownChar(unsigned char byte) {
  if (byte == '\t') return kTabMark;
  const char raw = static_cast<char>(byte);
  // Every byte decodes to exactly one character.
  const QChar ch = FromCp1251(std::string_view(&raw, 1)).front();
  // A soft hyphen is shown by fonts only where a line breaks: mid-row it
  // would take no room at all.
  if (ch == QChar(u'\u00AD')) return QLatin1Char('-');
  return ch.isPrint() ? ch : kControlMark;
}

}  // namespace

LogCells::LogCells(const QFont& font) {
  const QFontMetricsF metrics(font);
  cellWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
  // Rows are whole pixels apart, as the view counts them.
  const QFontMetrics rows(font);
  rowHeight_ = std::max(1, rows.lineSpacing());
  ascent_ = rows.ascent();
  for (int byte = 0; byte < 256; ++byte) {
    const QChar ch = ShownChar(static_cast<unsigned char>(byte));
    shown_[static_cast<std::size_t>(byte)] = ch;
    fitsCell_[static_cast<std::size_t>(byte)] = metrics.horizontalAdvance(ch) == cellWidth_;
  }
}

int LogCells::ColumnsIn(int width) const {
  return std::max(1, static_cast<int>(width / cellWidth_));
}

int LogCells::NearestBoundary(qreal x) const {
  // Rounds to the nearer boundary, a tie going right: with cells 8 pixels wide, x = 11 gives 1 and
  // x = 12 gives 2. An x left of the grid can give a negative result, so the caller has to clamp
  // it.
  return static_cast<int>(std::floor(x / cellWidth_ + 0.5));
}

QString LogCells::Shown(std::string_view bytes) const {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast, bytes from 0x80 up would become negative before indexing where char is
    // signed.
    text[static_cast<qsizetype>(i)] = shown_[static_cast<unsigned char>(bytes[i])];
  }
  return text;
}

void LogCells::Draw(QPainter& painter, qreal left, qreal top, std::string_view bytes) const {
  const QString text = Shown(bytes);
  const auto cellLeft = [&](std::size_t cell) {
    return left + CellLeft(static_cast<int>(cell));
  };
  std::size_t runStart = 0;  // the cells since the last odd one share one call
  // The extra pass at i == size() paints the last run. With five bytes and only cell 2 odd, i = 2
  // draws cells 0 and 1 together, then cell 2 alone, and i = 5 draws cells 3 and 4.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && fitsCell_[static_cast<unsigned char>(bytes[i])]) continue;
    if (i > runStart) {
      const auto from = static_cast<qsizetype>(runStart);
      const auto count = static_cast<qsizetype>(i - runStart);
      painter.drawText(QPointF(cellLeft(runStart), top + ascent_),
                       runStart == 0 && i == bytes.size() ? text : text.mid(from, count));
    }
    if (i < bytes.size()) {
      painter.drawText(QRectF(cellLeft(i), top, cellWidth_, rowHeight_),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                       QString(text[static_cast<qsizetype>(i)]));
    }
    runStart = i + 1;
  }
}
