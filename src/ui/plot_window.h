// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot window ("График"), opened from the status bar: the numbers in the
// lines a device sends, as curves, live. It reads the link's received bytes
// as they are fetched, whatever packets they close into, and keeps reading
// while hidden once opened; the log and the sending modes know nothing of
// it. Its settings and geometry are kept in Serival.ini under [Plot].
#include <QTimer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "plot/plot_feed.h"
#include "store/qt_ini_file.h"

class Clock;
class Dialogs;
class PlotCanvas;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace serial {
class Link;
}

class TFormPlot final : public QWidget {
  Q_OBJECT

 public:
  // A redraw waits at least this long after the last one: at most 60 a second.
  static constexpr int kFrameMs = 17;

  TFormPlot(serial::Link& link, Clock& clock, Dialogs& dialogs, QWidget* parent);

  // The settings and the geometry as "Plot/Key" values, and back; a value
  // that is no setting leaves the setting as it is.
  IniValues Settings() const;
  void ApplySettings(const IniValues& values);

  const plot::PlotFeed& Feed() const { return feed_; }
  PlotCanvas* Canvas() const { return canvas_; }
  // The check boxes of the legend, one per channel, captioned with its name.
  const std::vector<QCheckBox*>& LegendBoxes() const { return legend_; }
  // Whether a redraw is due (the frame timer runs only then).
  bool RedrawPending() const { return frame_.isActive(); }

  QPushButton* BTPause = nullptr;
  QPushButton* BTClear = nullptr;
  QCheckBox* CBAutoscale = nullptr;
  QDoubleSpinBox* YMin = nullptr;
  QDoubleSpinBox* YMax = nullptr;
  QSpinBox* Shown = nullptr;
  QSpinBox* Capacity = nullptr;
  QComboBox* CBXAxis = nullptr;
  QPushButton* BTCsv = nullptr;
  QPushButton* BTPng = nullptr;
  QLabel* Notice = nullptr;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Received(std::span<const std::uint8_t> bytes);
  void ShowTexts();
  void ShowView();
  void ChangedNow();
  void Redraw();
  void SyncLegend();
  void ExportCsv();
  void ExportPng();

  Clock& clock_;
  Dialogs& dialogs_;
  plot::PlotFeed feed_;
  std::int64_t startMs_;
  PlotCanvas* canvas_ = nullptr;
  QHBoxLayout* legendRow_ = nullptr;
  std::vector<QCheckBox*> legend_;
  QTimer frame_;
  bool overflowTold_ = false;
  QLabel* PointsLabel = nullptr;
  QLabel* KeptLabel = nullptr;
  QStringList hiddenNames_;  // channels the legend hides, by name
};
