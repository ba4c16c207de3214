// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "plot/axis_ticks.h"

namespace {

// Paints the samples of a buffer it only reads, and lets the pointer inspect, zoom and pan them.
// ShownRange turns the view, or the frozen end and count, into sample indexes; painting and
// hovering both start from it and scale x the same way, so the text matches the curve under the
// pointer. The mouse handlers change the frozen state and the hover text, then ask for a repaint.
// Nothing here notices new samples, so the owner has to call update() after adding some.
constexpr int kLeftMargin = 56;
constexpr int kBottomMargin = 22;
constexpr int kMargin = 6;
constexpr int kMostTicks = 7;
// Also the floor SetFrozen puts under the frozen count, so the count is never zero while frozen.
constexpr std::size_t kFewestZoomed = 10;

// The lowest, highest, first and last value of a channel's samples in one
// pixel column.
struct Column {
  // NaN in low marks a column without samples, so callers must not pass NaN to Add. The values 3,
  // 9, 1, 5 leave first 3, low 1, high 9 and last 5.
  double low = std::numeric_limits<double>::quiet_NaN();
  double high = 0;
  double first = 0;
  double last = 0;
  bool Empty() const { return std::isnan(low); }
  void Add(double v) {
    if (Empty()) {
      low = high = first = v;
    } else {
      low = std::min(low, v);
      high = std::max(high, v);
    }
    last = v;
  }
};

QString AxisNumber(double value, bool timeAxis) {
  return timeAxis ? QString::number(value / 1000.0, 'f', 3) : QString::number(value, 'g', 10);
}

}  // namespace

PlotCanvas::PlotCanvas(const plot::SampleBuffer& samples, QWidget* parent)
    : QWidget(parent), samples_(samples) {
  setObjectName(QStringLiteral("PlotCanvas"));
  // Without tracking, Qt sends move events only while a button is held, and hovering would show
  // nothing.
  setMouseTracking(true);
  setMinimumSize(200, 120);
  // Qt no longer clears the background, so paintEvent has to fill the whole widget before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// While frozen, the new count of shown samples waits until the freeze ends; axis, scale and hidden
// channels apply at once.
void PlotCanvas::SetView(View view) {
  view_ = std::move(view);
  update();
}

// Remembers a sample number, not an index, because indexes shift when old samples leave the
// buffer. The old freeze is dropped first, so ShownRange answers with the live range even when the
// view was already frozen.
void PlotCanvas::SetFrozen(bool frozen) {
  frozenEnd_.reset();
  if (frozen) {
    // Frozen on an empty buffer, the view stays empty while points come.
    const Range range = ShownRange();
    frozenEnd_ = range.end > 0 ? samples_.Number(range.end - 1) : 0;
    frozenShown_ = std::max<std::size_t>(view_.shown, kFewestZoomed);
  }
  update();
}

QColor PlotCanvas::ChannelColor(std::size_t channel) {
  static const QColor kFirst[] = {QColor(31, 119, 180), QColor(214, 39, 40),  QColor(44, 160, 44),
                                  QColor(255, 127, 14), QColor(148, 103, 189), QColor(140, 86, 75),
                                  QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34),
                                  QColor(23, 190, 207)};
  constexpr std::size_t kFirstCount = std::size(kFirst);
  if (channel < kFirstCount) return kFirst[channel];
  // Later channels step round the hue circle: channel 10 gets 470 % 360 = 110. As 47 and 360 share
  // no factor, a hue returns only after 360 channels.
  return QColor::fromHsv(static_cast<int>((channel * 47) % 360), 200, 190);
}

PlotCanvas::Range PlotCanvas::ShownRange() const {
  const std::size_t n = samples_.size();
  if (n == 0) return {};
  std::size_t end = n;
  std::size_t count = view_.shown;
  if (frozenEnd_) {
    // With 101 as the oldest number kept and 150 frozen, end is 50. Once the frozen sample has
    // left the buffer the difference falls to zero or below, and the clamp, done while still
    // signed, makes the range empty.
    const std::int64_t fromOldest = *frozenEnd_ - samples_.Number(0) + 1;
    end = static_cast<std::size_t>(
        std::clamp<std::int64_t>(fromOldest, 0, static_cast<std::int64_t>(n)));
    count = frozenShown_;
  }
  // The smaller count keeps the unsigned subtraction from wrapping: 5 samples with 1000 asked for
  // give 0 to 5.
  return {end - std::min(count, end), end};
}

double PlotCanvas::X(std::size_t index) const {
  return static_cast<double>(view_.timeAxis ? samples_.TimeMs(index) : samples_.Number(index));
}

QRect PlotCanvas::PlotArea() const {
  return rect().adjusted(kLeftMargin, kMargin, -kMargin, -kBottomMargin);
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  const QRect area = PlotArea();
  painter.setPen(palette().mid().color());
  painter.drawRect(area);
  const Range range = ShownRange();
  // Leaves after the frame is drawn, so an empty plot still shows its border.
  if (range.end == range.first || area.width() < 2 || area.height() < 2) return;

  const double x0 = X(range.first);
  // A single sample, or samples all of one time, would give a zero span; at least 1 keeps the
  // divisions below valid.
  const double x1 = std::max(X(range.end - 1), x0 + 1);
  const int width = area.width();
  const std::size_t channels = samples_.Channels();
  // A channel may have samples before the view lists it; until then it counts as shown.
  auto shown = [&](std::size_t c) { return c >= view_.hidden.size() || !view_.hidden[c]; };

  // One pass over the samples gathers each column; everything after works
  // per column.
  std::vector<std::vector<Column>> columns(channels);
  // A hidden channel keeps an empty vector, which the later loops take as the sign to skip it.
  for (std::size_t c = 0; c < channels; ++c) {
    if (shown(c)) columns[c].resize(static_cast<std::size_t>(width));
  }
  // The column of each sample shown, then each channel's values walked in
  // memory order: no ring-buffer index arithmetic per value.
  std::vector<std::uint32_t> columnOf;
  columnOf.reserve(range.end - range.first);
  // Maps the last sample to the last column. 1001 numbered samples on 501 columns give 0.5, so
  // samples 0 and 1 share column 0 and sample 1000 lands in column 500.
  const double perX = (width - 1) / (x1 - x0);
  if (view_.timeAxis) {
    for (const auto& run : samples_.TimeRuns(range.first, range.end)) {
      for (const std::int64_t t : run) {
        // Arrival times only grow; the clamp keeps any that did not in the plot.
        const double at = std::clamp((static_cast<double>(t) - x0) * perX, 0.0, static_cast<double>(width - 1));
        columnOf.push_back(static_cast<std::uint32_t>(at));
      }
    }
  } else {
    // Sample numbers follow one another.
    for (std::size_t i = 0; i < range.end - range.first; ++i) {
      columnOf.push_back(static_cast<std::uint32_t>(static_cast<double>(i) * perX));
    }
  }
  for (std::size_t c = 0; c < channels; ++c) {
    if (columns[c].empty()) continue;
    std::vector<Column>& into = columns[c];
    // Counts on across the runs, in step with columnOf. It must advance for a NaN too, or every
    // later value would go to the wrong column.
    std::size_t i = 0;
    for (const auto& run : samples_.ValueRuns(c, range.first, range.end)) {
      for (const double v : run) {
        if (!std::isnan(v)) into[columnOf[i]].Add(v);
        ++i;
      }
    }
  }

  double low = view_.yMin;
  double high = view_.yMax;
  if (view_.autoscale) {
    // Inverted infinities let the first value replace both limits; if no shown channel has a
    // value, low stays infinite and the scale becomes 0 to 1.
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const auto& channel : columns) {
      for (const Column& column : channel) {
        if (column.Empty()) continue;
        low = std::min(low, column.low);
        high = std::max(high, column.high);
      }
    }
    if (!std::isfinite(low)) low = 0, high = 1;
    // Five percent of room at each end: 0 to 100 becomes -5 to 105.
    const double pad = (high - low) * 0.05;
    low -= pad;
    high += pad;
  }
  // A flat signal of 5 gets no padding and would divide by zero in y(); it is drawn on a scale
  // from 4 to 6.
  if (!(high > low)) low -= 1, high += 1;

  // Screen y grows downwards, so low maps to the bottom edge and high to the top.
  auto y = [&](double v) {
    return area.bottom() - (v - low) / (high - low) * (area.height() - 1);
  };

  // Marks on round values, each with a faint grid line across the plot.
  const QFontMetrics metrics(font());
  const QColor gridColor = palette().mid().color().lighter(130);
  const plot::AxisTicks yTicks = plot::NiceTicks(low, high, kMostTicks);
  for (const double v : yTicks.values) {
    const int py = static_cast<int>(y(v));
    painter.setPen(gridColor);
    painter.drawLine(area.left() + 1, py, area.right() - 1, py);
    painter.setPen(palette().text().color());
    painter.drawLine(area.left() - 3, py, area.left(), py);
    painter.drawText(QRect(0, py - metrics.height() / 2, kLeftMargin - 5, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(v, 'f', yTicks.decimals));
  }
  // The time axis is marked in seconds, the sample axis in whole samples.
  const double scale = view_.timeAxis ? 1000.0 : 1.0;
  const plot::AxisTicks xTicks = plot::NiceTicks(x0 / scale, x1 / scale, kMostTicks);
  for (const double v : xTicks.values) {
    // A short range can get marks such as 2.5, and there is no half sample to label.
    if (!view_.timeAxis && v != std::floor(v)) continue;
    const int px = area.left() +
                   static_cast<int>(std::lround((v * scale - x0) / (x1 - x0) * (area.width() - 1)));
    painter.setPen(gridColor);
    painter.drawLine(px, area.top() + 1, px, area.bottom() - 1);
    painter.setPen(palette().text().color());
    painter.drawLine(px, area.bottom(), px, area.bottom() + 3);
    const QString label = QString::number(v, 'f', view_.timeAxis ? xTicks.decimals : 0);
    const int half = metrics.horizontalAdvance(label) / 2 + 1;
    // A label at either end stays inside the canvas.
    const int left = std::clamp(px - half, 0, std::max(0, this->width() - 2 * half));
    painter.drawText(QRect(left, area.bottom() + 4, 2 * half, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, label);
  }

  // With fixed limits a curve can run beyond the scale; the clip keeps it off the labels.
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t c = 0; c < channels; ++c) {
    if (columns[c].empty()) continue;
    painter.setPen(QPen(ChannelColor(c), 1));
    // Four points per column: the vertical stroke covers low to high, and last leads to the first
    // value of the next filled column. Empty columns are skipped, so the line bridges them.
    QPolygonF line;
    for (int col = 0; col < width; ++col) {
      const Column& column = columns[c][static_cast<std::size_t>(col)];
      if (column.Empty()) continue;
      const double px = area.left() + col;
      line << QPointF(px, y(column.first)) << QPointF(px, y(column.low))
           << QPointF(px, y(column.high)) << QPointF(px, y(column.last));
    }
    painter.drawPolyline(line);
  }
  if (hover_ && area.contains(*hover_)) {
    painter.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
    painter.drawLine(hover_->x(), area.top(), hover_->x(), area.bottom());
    painter.setPen(palette().text().color());
    painter.drawText(area.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, hoverText_);
  }
}

void PlotCanvas::UpdateHover(QPoint pos) {
  hover_ = pos;
  hoverText_.clear();
  const QRect area = PlotArea();
  const Range range = ShownRange();
  if (range.end == range.first || !area.contains(pos)) return;
  const double x0 = X(range.first);
  const double x1 = std::max(X(range.end - 1), x0 + 1);
  // Inverts the painted scale: with samples 0 to 1000 on 501 columns, 250 pixels from the left
  // edge is x 500.
  const double x = x0 + (x1 - x0) * (pos.x() - area.left()) / std::max(area.width() - 1, 1);
  // The samples' x only grows: the first at or past the pointer, or the one before.
  std::size_t lo = range.first;
  // Starting at the last sample, not past it, keeps the result a valid index.
  std::size_t hi = range.end - 1;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (X(mid) < x) lo = mid + 1; else hi = mid;
  }
  // With samples at 10 and 20, a pointer at 14 steps back to 10; at 15, a tie, it stays on 20.
  if (lo > range.first && x - X(lo - 1) < X(lo) - x) --lo;
  hoverText_ = view_.timeAxis ? tr("Время %1 с").arg(AxisNumber(X(lo), true))
                              : tr("Отсчёт %1").arg(samples_.Number(lo));
  for (std::size_t c = 0; c < samples_.Channels(); ++c) {
    if (c < view_.hidden.size() && view_.hidden[c]) continue;
    const QString name = c < view_.names.size() ? view_.names[c] : QString::number(c + 1);
    const auto value = samples_.Value(c, lo);
    hoverText_ += QStringLiteral("   %1: %2").arg(name, value ? QString::number(*value, 'g', 10)
                                                            : QStringLiteral("—"));
  }
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (frozenEnd_ && (event->buttons() & Qt::LeftButton) && frozenShown_ > 0) {
    const double perPixel = static_cast<double>(frozenShown_) / std::max(PlotArea().width(), 1);
    const auto moved = static_cast<std::int64_t>(
        std::llround((event->position().x() - dragFrom_.x()) * perPixel));
    if (samples_.size() > 0) {
      // Counted from where the drag began, so rounding does not add up over many moves. With 2
      // samples per pixel, 30 pixels to the right move the end 60 samples back, but not past the
      // oldest one kept.
      frozenEnd_ = std::clamp(dragEnd_ - moved, samples_.Number(0),
                              samples_.Number(samples_.size() - 1));
    }
  }
  UpdateHover(event->position().toPoint());
  update();
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
  dragFrom_ = event->position().toPoint();
  dragEnd_ = frozenEnd_.value_or(0);
}

void PlotCanvas::leaveEvent(QEvent*) {
  hover_.reset();
  hoverText_.clear();
  update();
}

void PlotCanvas::wheelEvent(QWheelEvent* event) {
  if (!frozenEnd_) return;
  const bool in = event->angleDelta().y() > 0;
  const auto scaled = static_cast<std::size_t>(static_cast<double>(frozenShown_) * (in ? 0.8 : 1.25));
  // The end stays put, so zooming moves the left edge: 1000 samples become 800 or 1250. The upper
  // bound is never below 10, which keeps the clamp valid when fewer samples are kept.
  frozenShown_ = std::clamp<std::size_t>(scaled, kFewestZoomed, std::max(samples_.size(), kFewestZoomed));
  // The pointer has not moved, but another sample may now lie under it.
  if (hover_) UpdateHover(*hover_);
  update();
}
