// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/design.h"

namespace {

// The lists show the choices in the order of the file's words.
constexpr const char* kParityCaptions[] = {"нет", "чётная (even)", "нечётная (odd)",
                                           "всегда 1 (mark)", "всегда 0 (space)"};
constexpr const char* kFlowCaptions[] = {"нет", "аппаратное RTS/CTS", "программное XON/XOFF"};
static_assert(std::size(kParityCaptions) == serial::kParityTexts.size());
static_assert(std::size(kFlowCaptions) == serial::kFlowControlTexts.size());

template <typename Value, std::size_t N>
int IndexOf(const std::array<std::pair<Value, std::string_view>, N>& choices, Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (choices[i].first == value) return static_cast<int>(i);
  }
  return 0;
}

template <typename Value, std::size_t N>
Value ValueAt(const std::array<std::pair<Value, std::string_view>, N>& choices, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? choices[index].first
                                                           : choices.front().first;
}

}  // namespace

TFormLine::TFormLine(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormLine");
  setWindowTitle("Линия");
  setFont(design::Font(font()));

  CBParity = new QComboBox(this);
  CBParity->setObjectName("CBParity");
  for (const char* caption : kParityCaptions) CBParity->addItem(caption);
  CBFlowControl = new QComboBox(this);
  CBFlowControl->setObjectName("CBFlowControl");
  for (const char* caption : kFlowCaptions) CBFlowControl->addItem(caption);

  LineDTR = new QCheckBox("DTR", this);
  LineDTR->setObjectName("LineDTR");
  LineDTR->setToolTip("Выход DTR включён");
  LineRTS = new QCheckBox("RTS", this);
  LineRTS->setObjectName("LineRTS");

  BreakLength = new QSpinBox(this);
  BreakLength->setObjectName("BreakLength");
  BreakLength->setRange(serial::kMinBreakMs, serial::kMaxBreakMs);
  BreakLength->setValue(serial::kDefaultBreakMs);
  BTBreak = new QPushButton("Break", this);
  BTBreak->setObjectName("BTBreak");
  BTBreak->setToolTip("Послать Break: линия передачи в нуле указанное время");

  auto* outputs = new QHBoxLayout;
  outputs->addWidget(LineDTR);
  outputs->addWidget(LineRTS);
  outputs->addStretch();
  auto* breakRow = new QHBoxLayout;
  breakRow->addWidget(BreakLength);
  breakRow->addWidget(BTBreak);

  auto* form = new QFormLayout;
  form->addRow("Чётность:", CBParity);
  form->addRow("Управление потоком:", CBFlowControl);
  form->addRow("Выходы:", outputs);
  form->addRow("Break, мс:", breakRow);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  setLayout(layout);
  setFixedSize(sizeHint());

  FollowFlowControl();
  const auto changed = [this] { emit optionsChanged(); };
  connect(CBParity, &QComboBox::activated, this, changed);
  connect(CBFlowControl, &QComboBox::activated, this, [this, changed] {
    FollowFlowControl();
    changed();
  });
  connect(LineDTR, &QCheckBox::clicked, this, changed);
  connect(LineRTS, &QCheckBox::clicked, this, changed);
  connect(BreakLength, &QSpinBox::valueChanged, this, changed);
  connect(BTBreak, &QPushButton::clicked, this, &TFormLine::breakClicked);
}

void TFormLine::Show(const serial::LineOptions& options) {
  const QSignalBlocker quiet(BreakLength);
  CBParity->setCurrentIndex(IndexOf(serial::kParityTexts, options.parity));
  CBFlowControl->setCurrentIndex(IndexOf(serial::kFlowControlTexts, options.flowControl));
  LineDTR->setChecked(options.dtr);
  LineRTS->setChecked(options.rts);
  BreakLength->setValue(options.breakMs);
  FollowFlowControl();
}

serial::LineOptions TFormLine::Options() const {
  return serial::LineOptions{
      .parity = ValueAt(serial::kParityTexts, CBParity->currentIndex()),
      .flowControl = ValueAt(serial::kFlowControlTexts, CBFlowControl->currentIndex()),
      .dtr = LineDTR->isChecked(),
      .rts = LineRTS->isChecked(),
      .breakMs = BreakLength->value(),
  };
}

void TFormLine::FollowFlowControl() {
  const bool driverDrivesRts =
      ValueAt(serial::kFlowControlTexts, CBFlowControl->currentIndex()) ==
      serial::FlowControl::RtsCts;
  LineRTS->setEnabled(!driverDrivesRts);
  LineRTS->setToolTip(driverDrivesRts ? "При управлении потоком RTS/CTS линией RTS управляет драйвер"
                                      : "Выход RTS включён");
}
