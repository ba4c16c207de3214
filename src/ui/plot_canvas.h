// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing of the plot window: the newest samples of every shown channel
// as curves. Each pixel column draws the lowest and highest value of the
// samples falling in it, joined to the next column, so a frame draws as many
// lines as the plot is wide, whatever the number of samples; a peak of one
// sample among thousands still shows. The pointer shows the x and every
// channel's value under it; while the plot stands still (paused), the wheel
// zooms and dragging pans.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "plot/sample_buffer.h"

class PlotCanvas final : public QWidget {
  Q_OBJECT

 public:
  PlotCanvas(const plot::SampleBuffer& samples, QWidget* parent);

  // What is shown.
  struct View {
    bool timeAxis = false;      // x is the time of arrival, else the sample number
    std::size_t shown = 1000;   // how many of the newest samples
    bool autoscale = true;
    double yMin = 0;
    double yMax = 100;
    std::vector<bool> hidden;   // by channel
    std::vector<QString> names;  // by channel
  };
  void SetView(View view);
  const View& CurrentView() const { return view_; }

  // Holds the view on the samples now shown (zoom and pan then work), or
  // follows the newest samples again.
  void SetFrozen(bool frozen);

  // The colour of a channel's curve and legend.
  static QColor ChannelColor(std::size_t channel);

  // The x and every shown channel's value at the pointer; empty when the
  // pointer is not over the samples.
  QString HoverText() const { return hoverText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The indexes of the first and the past-the-last sample shown.
  struct Range {
    std::size_t first = 0;
    std::size_t end = 0;
  };
  Range ShownRange() const;
  double X(std::size_t index) const;
  QRect PlotArea() const;
  void UpdateHover(QPoint pos);

  const plot::SampleBuffer& samples_;
  View view_;
  // While frozen: the number of the last sample shown and how many are shown.
  std::optional<std::int64_t> frozenEnd_;
  std::size_t frozenShown_ = 0;
  std::optional<QPoint> hover_;
  QString hoverText_;
  QPoint dragFrom_;
  std::int64_t dragEnd_ = 0;
};
