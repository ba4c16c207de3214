// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plot_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "core/clock.h"
#include "core/qt_text_codec.h"
#include "plot/csv_export.h"
#include "serial/link.h"
#include "ui/file_message.h"
#include "ui/plot_canvas.h"
#include "ui/qt_dialogs.h"

namespace {

// Builds the plot window and carries data from the serial link to the canvas. Received bytes go to
// the feed with their time since the start or the last clearing; when that yields something new, a
// single-shot timer is started and Redraw brings the legend and canvas up to date, so a burst of
// arrivals shares one frame. Controls that affect only the look go through ShowView, which
// rebuilds the whole view from the widgets. Settings and ApplySettings turn the same widgets into
// stored values and back through one set of keys.
const QString kGeometryKey = QStringLiteral("Plot/Geometry");
const QString kPointsKey = QStringLiteral("Plot/Points");
const QString kShownKey = QStringLiteral("Plot/Shown");
const QString kAutoscaleKey = QStringLiteral("Plot/Autoscale");
const QString kYMinKey = QStringLiteral("Plot/YMin");
const QString kYMaxKey = QStringLiteral("Plot/YMax");
const QString kXAxisKey = QStringLiteral("Plot/XAxis");
const QString kHiddenKey = QStringLiteral("Plot/Hidden");
// Settings writes one of these two words; on reading, whatever is not the time word selects the
// sample number.
const QString kTimeAxis = QStringLiteral("time");
const QString kNumberAxis = QStringLiteral("number");

constexpr int kShownDefault = 1000;

// A missing key and unreadable text such as "12x" both give nothing, so the caller leaves its
// control as it was.
std::optional<int> IntValue(const IniValues& values, const QString& key) {
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  bool ok = false;
  const int value = found->second.toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// Qt also reads "inf" and "nan" as doubles; neither can be a scale limit, so they count as
// unreadable.
std::optional<double> DoubleValue(const IniValues& values, const QString& key) {
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  bool ok = false;
  const double value = found->second.toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

// Initial values are set before the signals are connected, so no slot runs on a half-built window.
// ShowTexts and ShowView come last because both use the canvas and the controls.
TFormPlot::TFormPlot(serial::Link& link, Clock& clock, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), clock_(clock), dialogs_(dialogs), startMs_(clock.SteadyMs()) {
  setObjectName(QStringLiteral("FormPlot"));
  // The program ends with the main window, whether the plot is open or not.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* column = new QVBoxLayout(this);
  auto* controls = new QHBoxLayout();
  column->addLayout(controls);

  BTPause = new QPushButton(this);
  BTPause->setObjectName(QStringLiteral("BTPause"));
  BTPause->setCheckable(true);
  BTClear = new QPushButton(this);
  BTClear->setObjectName(QStringLiteral("BTClear"));
  CBAutoscale = new QCheckBox(this);
  CBAutoscale->setObjectName(QStringLiteral("CBAutoscale"));
  CBAutoscale->setChecked(true);
  auto makeLimit = [this](const char* name, double value) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // The range has to precede the value: a new spin box ends at 99.99 and would cut 100 down. The
    // same order matters for the integer boxes below.
    box->setRange(-1e12, 1e12);
    box->setDecimals(3);
    box->setValue(value);
    return box;
  };
  YMin = makeLimit("YMin", 0);
  YMax = makeLimit("YMax", 100);
  PointsLabel = new QLabel(this);
  Shown = new QSpinBox(this);
  Shown->setObjectName(QStringLiteral("Shown"));
  // Not tied to Capacity: asking for more points than are kept simply shows all that are kept.
  Shown->setRange(10, static_cast<int>(plot::kMaxCapacity));
  Shown->setValue(kShownDefault);
  KeptLabel = new QLabel(this);
  Capacity = new QSpinBox(this);
  Capacity->setObjectName(QStringLiteral("Capacity"));
  Capacity->setRange(static_cast<int>(plot::kMinCapacity), static_cast<int>(plot::kMaxCapacity));
  Capacity->setSingleStep(1000);
  Capacity->setValue(static_cast<int>(plot::kDefaultCapacity));
  CBXAxis = new QComboBox(this);
  CBXAxis->setObjectName(QStringLiteral("CBXAxis"));
  // Two blank entries fix the indexes, 0 for number and 1 for time; ShowTexts fills in their
  // words.
  CBXAxis->addItems({QString(), QString()});
  BTCsv = new QPushButton(this);
  BTCsv->setObjectName(QStringLiteral("BTCsv"));
  BTPng = new QPushButton(this);
  BTPng->setObjectName(QStringLiteral("BTPng"));
  for (QWidget* control : std::initializer_list<QWidget*>{
           BTPause, BTClear, CBAutoscale, YMin, YMax, PointsLabel, Shown, KeptLabel, Capacity,
           CBXAxis, BTCsv, BTPng}) {
    controls->addWidget(control);
  }
  controls->addStretch();

  legendRow_ = new QHBoxLayout();
  Notice = new QLabel(this);
  Notice->setObjectName(QStringLiteral("Notice"));
  Notice->hide();
  // The stretch and the notice stay at the end of the row, since SyncLegend inserts each box at
  // its channel's index, ahead of them.
  legendRow_->addStretch();
  legendRow_->addWidget(Notice);
  column->addLayout(legendRow_);

  canvas_ = new PlotCanvas(feed_.Samples(), this);
  column->addWidget(canvas_, 1);

  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  connect(&frame_, &QTimer::timeout, this, &TFormPlot::Redraw);
  connect(&link, &serial::Link::bytesFetched, this, &TFormPlot::Received);

  // Only the canvas is held; Received goes on feeding the buffer during a pause.
  connect(BTPause, &QPushButton::toggled, this, [this](bool paused) {
    canvas_->SetFrozen(paused);
    ChangedNow();
  });
  connect(BTClear, &QPushButton::clicked, this, [this] {
    feed_.Samples().Clear();
    // Arrival times start again from zero with the emptied buffer.
    startMs_ = clock_.SteadyMs();
    // The held sample number belongs to a sample just removed, so a paused canvas is frozen anew
    // on the empty buffer.
    if (BTPause->isChecked()) canvas_->SetFrozen(true);
    ChangedNow();
  });
  connect(Capacity, &QSpinBox::valueChanged, this, [this](int points) {
    feed_.Samples().SetCapacity(static_cast<std::size_t>(points));
    ChangedNow();
  });
  connect(CBAutoscale, &QCheckBox::toggled, this, &TFormPlot::ShowView);
  connect(YMin, &QDoubleSpinBox::valueChanged, this, &TFormPlot::ShowView);
  connect(YMax, &QDoubleSpinBox::valueChanged, this, &TFormPlot::ShowView);
  connect(Shown, &QSpinBox::valueChanged, this, &TFormPlot::ShowView);
  connect(CBXAxis, &QComboBox::currentIndexChanged, this, &TFormPlot::ShowView);
  connect(BTCsv, &QPushButton::clicked, this, &TFormPlot::ExportCsv);
  connect(BTPng, &QPushButton::clicked, this, &TFormPlot::ExportPng);

  resize(900, 480);
  ShowTexts();
  ShowView();
}

// Qt sends this event when a translator is installed or removed, so the window changes language
// while open.
void TFormPlot::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QWidget::changeEvent(event);
}

// The controls get their words here and not in the constructor, so one call serves both the first
// showing and a change of language. Legend names come from the data and are left alone.
void TFormPlot::ShowTexts() {
  setWindowTitle(tr("График"));
  BTPause->setText(tr("Пауза"));
  BTPause->setToolTip(tr("Остановить картинку; точки продолжают копиться"));
  BTClear->setText(tr("Очистить"));
  CBAutoscale->setText(tr("Автомасштаб"));
  YMin->setToolTip(tr("Низ шкалы Y"));
  YMax->setToolTip(tr("Верх шкалы Y"));
  PointsLabel->setText(tr("Показать:"));
  Shown->setToolTip(tr("Сколько последних точек видно"));
  KeptLabel->setText(tr("Хранить:"));
  Capacity->setToolTip(tr("Сколько точек каждого канала хранится"));
  CBXAxis->setItemText(0, tr("Ось X: номер"));
  CBXAxis->setItemText(1, tr("Ось X: время"));
  BTCsv->setText(tr("CSV…"));
  BTCsv->setToolTip(tr("Сохранить все хранимые точки в CSV"));
  BTPng->setText(tr("PNG…"));
  BTPng->setToolTip(tr("Сохранить картинку графика в PNG"));
  canvas_->setToolTip(tr("На паузе: колесо меняет масштаб, перетаскивание сдвигает"));
  if (feed_.Parser().Overflowed()) Notice->setText(tr("Каналов больше 32: лишние значения не показаны"));
}

void TFormPlot::ShowView() {
  // Under autoscale the canvas works out its own limits, so the typed ones are locked but keep
  // their values.
  YMin->setEnabled(!CBAutoscale->isChecked());
  YMax->setEnabled(!CBAutoscale->isChecked());
  PlotCanvas::View view;
  view.timeAxis = CBXAxis->currentIndex() == 1;
  view.shown = static_cast<std::size_t>(Shown->value());
  view.autoscale = CBAutoscale->isChecked();
  view.yMin = YMin->value();
  view.yMax = YMax->value();
  // Legend boxes stand in channel order, so each position pushed here is the channel index the
  // canvas looks up.
  for (const QCheckBox* box : legend_) {
    view.hidden.push_back(!box->isChecked());
    view.names.push_back(box->text());
  }
  canvas_->SetView(std::move(view));
}

void TFormPlot::Received(std::span<const std::uint8_t> bytes) {
  // All samples completed by one block of bytes get the same arrival time. A block that completes
  // none asks for no redraw.
  if (feed_.Feed(bytes, clock_.SteadyMs() - startMs_) > 0) ChangedNow();
}

void TFormPlot::ChangedNow() {
  // A running timer is not restarted; otherwise blocks arriving faster than the interval would
  // keep putting the frame off.
  if (!frame_.isActive()) frame_.start();
}

// The legend comes first, so a channel seen for the first time has its name and hidden state in
// the view before the canvas paints.
void TFormPlot::Redraw() {
  SyncLegend();
  // The flag makes this happen once. ShowTexts sets the notice's words only after an overflow, so
  // it has to run again before the label is shown.
  if (feed_.Parser().Overflowed() && !overflowTold_) {
    overflowTold_ = true;
    ShowTexts();
    Notice->show();
  }
  canvas_->update();
}

void TFormPlot::SyncLegend() {
  const auto& names = feed_.Parser().Names();
  // Runs on every frame, so it leaves at once unless the number of channels has changed.
  if (legend_.size() == names.size()) return;
  while (legend_.size() < names.size()) {
    // The next free place in the legend is also the channel's index: with two boxes present, the
    // new one is channel 2 and is named Legend3.
    const std::size_t channel = legend_.size();
    auto* box = new QCheckBox(FromCp1251(names[channel]), this);
    box->setObjectName(QStringLiteral("Legend%1").arg(channel + 1));
    // Set before the connection below, so restoring a hidden channel does not call ShowView while
    // the box is still missing from legend_.
    box->setChecked(!hiddenNames_.contains(box->text()));
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, PlotCanvas::ChannelColor(channel));
    box->setPalette(palette);
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
      // Hidden channels are remembered by name, so the choice holds for a channel that appears
      // later or at another index. Removing the name first keeps it from being listed twice.
      hiddenNames_.removeAll(box->text());
      if (!on) hiddenNames_ << box->text();
      ShowView();
    });
    legendRow_->insertWidget(static_cast<int>(channel), box);
    legend_.push_back(box);
  }
  ShowView();
}

void TFormPlot::ExportCsv() {
  const QString path =
      dialogs_.GetSaveFileName(this, tr("Сохранить точки в CSV"), QStringLiteral("plot.csv"),
                               tr("Таблица CSV (*.csv)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  QFile file(path);
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  if (ok) {
    plot::WriteCsv(feed_.Samples(), feed_.Parser().Names(), [&](std::string_view row) {
      // After the first short write ok stays false and the remaining rows are not written.
      ok = ok && file.write(row.data(), static_cast<qint64>(row.size())) ==
                     static_cast<qint64>(row.size());
    });
    // QFile buffers its writes, so a full disk may show only here. The flush stands first in the
    // expression so that it runs even after an earlier failure.
    ok = file.flush() && ok;
  }
  if (!ok) {
    dialogs_.ShowMessage(this, FileMessage(tr("Точки не сохранены в %1.").arg(path),
                                           file.errorString()));
  }
}

void TFormPlot::ExportPng() {
  const QString path = dialogs_.GetSaveFileName(
      this, tr("Сохранить картинку в PNG"), QStringLiteral("plot.png"), tr("Картинка PNG (*.png)"));
  if (path.isEmpty()) return;
  // The grab paints the canvas alone, without controls or legend, at its present size and with the
  // pointer's line and text if they are showing.
  if (!canvas_->grab().save(path, "PNG")) {
    dialogs_.ShowMessage(this, FileMessage(tr("Картинка не сохранена в %1.").arg(path)));
  }
}

IniValues TFormPlot::Settings() const {
  const QRect frame = geometry();
  return {
      {kGeometryKey, QStringLiteral("%1,%2,%3,%4")
                         .arg(frame.x())
                         .arg(frame.y())
                         .arg(frame.width())
                         .arg(frame.height())},
      {kPointsKey, QString::number(Capacity->value())},
      {kShownKey, QString::number(Shown->value())},
      {kAutoscaleKey, CBAutoscale->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
      {kYMinKey, QString::number(YMin->value(), 'g', 17)},
      {kYMaxKey, QString::number(YMax->value(), 'g', 17)},
      {kXAxisKey, CBXAxis->currentIndex() == 1 ? kTimeAxis : kNumberAxis},
      {kHiddenKey, hiddenNames_.join(QLatin1Char(','))},
  };
}

// Each key is optional, and a missing or unreadable one leaves its control alone. The spin boxes
// pull stored numbers into their range, so 5 shown points become 10.
void TFormPlot::ApplySettings(const IniValues& values) {
  if (const auto found = values.find(kGeometryKey); found != values.end()) {
    std::vector<int> numbers;
    bool ok = true;
    for (const QString& part : found->second.split(QLatin1Char(','))) {
      // Once a part fails, the rest are not parsed; otherwise a good later number would set ok to
      // true again and "10,x,900,480" would pass.
      if (ok) numbers.push_back(part.toInt(&ok));
    }
    if (ok && numbers.size() == 4 && numbers[2] > 0 && numbers[3] > 0) {
      setGeometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
  }
  if (const auto points = IntValue(values, kPointsKey)) Capacity->setValue(*points);
  if (const auto shown = IntValue(values, kShownKey)) Shown->setValue(*shown);
  if (const auto autoscale = IntValue(values, kAutoscaleKey)) CBAutoscale->setChecked(*autoscale != 0);
  if (const auto low = DoubleValue(values, kYMinKey)) YMin->setValue(*low);
  if (const auto high = DoubleValue(values, kYMaxKey)) YMax->setValue(*high);
  if (const auto axis = values.find(kXAxisKey); axis != values.end()) {
    CBXAxis->setCurrentIndex(axis->second == kTimeAxis ? 1 : 0);
  }
  if (const auto hidden = values.find(kHiddenKey); hidden != values.end()) {
    hiddenNames_ = hidden->second.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A box that changes state runs its toggled handler, which edits hiddenNames_ during this
    // loop. It records the state just read from the list, so the set of names stays the same.
    for (QCheckBox* box : legend_) box->setChecked(!hiddenNames_.contains(box->text()));
  }
  // Controls signal only when their value changes, so this call covers settings equal to the
  // present ones.
  ShowView();
}
