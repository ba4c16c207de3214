// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/design.h"

namespace {

// The lists show the choices in the order of the file's words.
constexpr const char* kParityCaptions[] = {QT_TRANSLATE_NOOP("TFormLine", "нет"),
                                           QT_TRANSLATE_NOOP("TFormLine", "чётная (even)"),
                                           QT_TRANSLATE_NOOP("TFormLine", "нечётная (odd)"),
                                           QT_TRANSLATE_NOOP("TFormLine", "всегда 1 (mark)"),
                                           QT_TRANSLATE_NOOP("TFormLine", "всегда 0 (space)")};
// An entry's position is its meaning: the combo index is looked up in serial::kFlowControlTexts,
// so both must keep the same order. The macro only marks the text for translation, and ShowTexts
// translates it with tr.
constexpr const char* kFlowCaptions[] = {QT_TRANSLATE_NOOP("TFormLine", "нет"),
                                         QT_TRANSLATE_NOOP("TFormLine", "аппаратное RTS/CTS"),
                                         QT_TRANSLATE_NOOP("TFormLine", "программное XON/XOFF")};
// The language list's order.
constexpr Language kLanguages[] = {Language::Russian, Language::English};
// These checks compare lengths only. An entry added on one side stops the build, but two swapped
// entries would still compile and show the wrong caption for a value.
static_assert(std::size(kParityCaptions) == serial::kParityTexts.size());
static_assert(std::size(kFlowCaptions) == serial::kFlowControlTexts.size());

// Linear search from an option's value to its row in the combo box. A value that is not in the
// table gives row 0, so the list always has a row selected.
template <typename Value, std::size_t N>
int IndexOf(const std::array<std::pair<Value, std::string_view>, N>& choices, Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (choices[i].first == value) return static_cast<int>(i);
  }
  return 0;
}

// The reverse of IndexOf. With the five parity choices, indexes 0 to 4 give their own entry, while
// 5, or the -1 Qt reports for no selection, gives the first one. The sign is tested before the
// cast, which would turn -1 into a huge number.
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
  setFont(design::Font(font()));

  CBParity = new QComboBox(this);
  CBParity->setObjectName("CBParity");
  // The items are added blank to fix the number of rows. ShowTexts fills them by index and can do
  // so again after a language change without losing the selection.
  for (std::size_t i = 0; i < std::size(kParityCaptions); ++i) CBParity->addItem({});
  CBFlowControl = new QComboBox(this);
  CBFlowControl->setObjectName("CBFlowControl");
  for (std::size_t i = 0; i < std::size(kFlowCaptions); ++i) CBFlowControl->addItem({});

  LineDTR = new QCheckBox("DTR", this);
  LineDTR->setObjectName("LineDTR");
  LineRTS = new QCheckBox("RTS", this);
  LineRTS->setObjectName("LineRTS");

  BreakLength = new QSpinBox(this);
  BreakLength->setObjectName("BreakLength");
  BreakLength->setRange(serial::kMinBreakMs, serial::kMaxBreakMs);
  // Set before valueChanged is connected below, so building the window emits no optionsChanged.
  BreakLength->setValue(serial::kDefaultBreakMs);
  BTBreak = new QPushButton("Break", this);
  BTBreak->setObjectName("BTBreak");

  CBLanguage = new QComboBox(this);
  CBLanguage->setObjectName("CBLanguage");
  CBLanguage->addItems({QString::fromUtf8("Русский"), QStringLiteral("English")});

  auto* outputs = new QHBoxLayout;
  outputs->addWidget(LineDTR);
  outputs->addWidget(LineRTS);
  outputs->addStretch();
  auto* breakRow = new QHBoxLayout;
  breakRow->addWidget(BreakLength);
  breakRow->addWidget(BTBreak);

  for (QLabel*& label : RowLabels) label = new QLabel(this);
  RowLabels[4]->setObjectName("LLanguage");
  auto* form = new QFormLayout;
  form->addRow(RowLabels[0], CBParity);
  form->addRow(RowLabels[1], CBFlowControl);
  form->addRow(RowLabels[2], outputs);
  form->addRow(RowLabels[3], breakRow);
  form->addRow(RowLabels[4], CBLanguage);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  setLayout(layout);
  ShowTexts();
  // The combo boxes use activated and the check boxes clicked, which Qt emits for user actions but
  // not for setCurrentIndex or setChecked. That lets Show fill them silently.
  const auto changed = [this] { emit optionsChanged(); };
  connect(CBParity, &QComboBox::activated, this, changed);
  // The RTS box is brought in line with the new flow control first, so whoever receives
  // optionsChanged finds the window already consistent.
  connect(CBFlowControl, &QComboBox::activated, this, [this, changed] {
    FollowFlowControl();
    changed();
  });
  connect(LineDTR, &QCheckBox::clicked, this, changed);
  connect(LineRTS, &QCheckBox::clicked, this, changed);
  // Unlike the signals above, valueChanged also fires when code calls setValue, which is why Show
  // blocks this spin box's signals.
  connect(BreakLength, &QSpinBox::valueChanged, this, changed);
  connect(BTBreak, &QPushButton::clicked, this, &TFormLine::breakClicked);
  connect(CBLanguage, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < std::size(kLanguages)) {
      emit languageChosen(kLanguages[index]);
    }
  });
}

void TFormLine::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QDialog::changeEvent(event);
}

void TFormLine::ShowTexts() {
  setWindowTitle(tr("Линия"));
  for (int i = 0; i < CBParity->count(); ++i) CBParity->setItemText(i, tr(kParityCaptions[i]));
  for (int i = 0; i < CBFlowControl->count(); ++i) {
    CBFlowControl->setItemText(i, tr(kFlowCaptions[i]));
  }
  LineDTR->setToolTip(tr("Выход DTR включён"));
  BTBreak->setToolTip(tr("Послать Break: линия передачи в нуле указанное время"));
  RowLabels[0]->setText(tr("Чётность:"));
  RowLabels[1]->setText(tr("Управление потоком:"));
  RowLabels[2]->setText(tr("Выходы:"));
  RowLabels[3]->setText(tr("Break, мс:"));
  // Found by a reader of either language.
  // In both languages, so that whoever switched by mistake finds the way back.
  RowLabels[4]->setText(tr("Язык / Language:"));
  // The RTS tooltip depends on the flow control as well as the language, so FollowFlowControl sets
  // it rather than the lines above.
  FollowFlowControl();
  // The window is as large as its texts need, in either language.
  setMinimumSize(0, 0);
  // The setFixedSize call of an earlier pass pinned both the minimum and the maximum. Both are
  // released before the window is measured for the new texts.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Recalculates the layout at once instead of waiting for the posted layout request, so sizeHint
  // below already counts the new captions.
  layout()->activate();
  setFixedSize(sizeHint());
}

// setCurrentIndex does not emit activated, so languageChosen stays silent. A language missing from
// kLanguages leaves the selection as it was.
void TFormLine::ShowLanguage(Language language) {
  for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
    if (kLanguages[i] == language) CBLanguage->setCurrentIndex(static_cast<int>(i));
  }
}

void TFormLine::Show(const serial::LineOptions& options) {
  // Holds back the spin box's signals until the function returns; the other controls need no
  // blocker.
  const QSignalBlocker quiet(BreakLength);
  CBParity->setCurrentIndex(IndexOf(serial::kParityTexts, options.parity));
  CBFlowControl->setCurrentIndex(IndexOf(serial::kFlowControlTexts, options.flowControl));
  LineDTR->setChecked(options.dtr);
  LineRTS->setChecked(options.rts);
  // The spin box clamps the value to kMinBreakMs..kMaxBreakMs, so Options can return a different
  // break length than the one passed in.
  BreakLength->setValue(options.breakMs);
  // Setting the combo box from code does not run its activated handler, so the RTS box has to be
  // updated here.
  FollowFlowControl();
}

// Reads the controls afresh on each call. The dtr and rts values are the check marks themselves,
// so rts is reported as ticked even while its box is disabled.
serial::LineOptions TFormLine::Options() const {
  return serial::LineOptions{
      .parity = ValueAt(serial::kParityTexts, CBParity->currentIndex()),
      .flowControl = ValueAt(serial::kFlowControlTexts, CBFlowControl->currentIndex()),
      .dtr = LineDTR->isChecked(),
      .rts = LineRTS->isChecked(),
      .breakMs = BreakLength->value(),
  };
}

// Only the box's enabled state and tooltip change, never its check mark, so the user's RTS choice
// is back in use once another flow control is selected.
void TFormLine::FollowFlowControl() {
  const bool driverDrivesRts =
      ValueAt(serial::kFlowControlTexts, CBFlowControl->currentIndex()) ==
      serial::FlowControl::RtsCts;
  LineRTS->setEnabled(!driverDrivesRts);
  LineRTS->setToolTip(driverDrivesRts
                          ? tr("При управлении потоком RTS/CTS линией RTS управляет драйвер")
                          : tr("Выход RTS включён"));
}
