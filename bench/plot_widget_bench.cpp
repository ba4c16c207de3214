// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's drawing beside QCustomPlot's on the same points: 10 channels of
// 100,000 samples each, drawn into a shown widget of the same size, frame
// after frame. Ours draws the lowest and highest value of each pixel column;
// QCustomPlot is given its own best settings for the job (adaptive sampling
// on, antialiasing off, one graph per channel, data sorted by x). Each figure
// names its platform; run by scripts/bench.sh plot-widgets, offscreen and on
// an X server.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "plot/sample_buffer.h"
#include "ui/plot_canvas.h"

#include <qcustomplot.h>

namespace {

constexpr int kChannels = 10;
constexpr int kPoints = 100'000;
constexpr int kFrames = 200;
constexpr int kWidth = 1000;
constexpr int kHeight = 500;

// The same curves the terminal benchmark's device prints.
double Value(int channel, int n) {
  const double x = n;
  switch (channel) {
    case 0: return std::sin(x / 50);
    case 1: return std::cos(x / 70);
    case 2: return std::sin(x / 90) * 10;
    case 3: return x / 1000;
    case 4: return std::sin(x / 7) + std::sin(x / 300);
    case 5: return std::cos(x / 11);
    case 6: return std::sin(x / 13) * 3;
    case 7: return n % 17;
    case 8: return n % 1000;
    default: return std::sin(x / 3) * 0.5;
  }
}

double Percentile(std::vector<double> values, double part) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(part * static_cast<double>(values.size() - 1))];
}

void Report(const char* widget, const std::vector<double>& frames) {
  const QString platform = QGuiApplication::platformName();
  std::printf("%-12s %-11s 10 x 100000 points: frame time median %7.2f ms, 99th percentile %7.2f ms\n",
              widget, qPrintable(platform), Percentile(frames, 0.5), Percentile(frames, 0.99));
}

std::vector<double> TimeFrames(const std::function<void()>& frame) {
  std::vector<double> frames;
  for (int i = 0; i < kFrames; ++i) {
    QElapsedTimer timer;
    timer.start();
    frame();
    frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return frames;
}

void OurCanvas() {
  plot::SampleBuffer samples(kPoints);
  plot::LineValues line(kChannels);
  for (int n = 0; n < kPoints; ++n) {
    for (int c = 0; c < kChannels; ++c) line[static_cast<std::size_t>(c)] = Value(c, n);
    samples.Add(n, line);
  }
  PlotCanvas canvas(samples, nullptr);
  PlotCanvas::View view;
  view.shown = kPoints;
  canvas.SetView(view);
  canvas.resize(kWidth, kHeight);
  canvas.show();
  QApplication::processEvents();
  Report("own canvas", TimeFrames([&] { canvas.repaint(); }));
}

void TheirPlot() {
  QCustomPlot plot;
  plot.setNotAntialiasedElements(QCP::aeAll);
  plot.setPlottingHints(QCP::phFastPolylines);
  QVector<double> keys(kPoints);
  for (int n = 0; n < kPoints; ++n) keys[n] = n;
  for (int c = 0; c < kChannels; ++c) {
    QVector<double> values(kPoints);
    for (int n = 0; n < kPoints; ++n) values[n] = Value(c, n);
    QCPGraph* graph = plot.addGraph();
    graph->setAdaptiveSampling(true);
    graph->setData(keys, values, true);
  }
  plot.rescaleAxes();
  plot.resize(kWidth, kHeight);
  plot.show();
  QApplication::processEvents();
  Report("QCustomPlot", TimeFrames([&] { plot.replot(QCustomPlot::rpImmediateRefresh); }));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  OurCanvas();
  TheirPlot();
  return 0;
}
