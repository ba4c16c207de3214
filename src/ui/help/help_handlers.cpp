// SPDX-License-Identifier: GPL-3.0-or-later
// The help panel and hover help: the general help, the fixed topics shown
// after the pointer has rested on a control, the macros' own descriptions and
// the controls whose mouse moves empty the panel.
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <utility>

#include "core/qt_text_codec.h"
#include "core/qt_translation.h"
#include "help/help_topics.h"
#include "ui/log_memo.h"
#include "ui/macro_button.h"
#include "ui/main_window.h"
#include "ui/static_text.h"
#include "ui/tag.h"

namespace {

// Reports mouse moves (and, when asked, focus entry) of one control without
// taking them from it: selection dragging in an edit line keeps working.
class HelpWatch final : public QObject {
 public:
  using MoveHandler = std::function<void(const QMouseEvent&)>;
  using FocusHandler = std::function<void()>;

  static void Watch(QWidget* control, MoveHandler onMove, FocusHandler onFocusIn = {}) {
    control->setMouseTracking(true);
    control->installEventFilter(new HelpWatch(control, std::move(onMove), std::move(onFocusIn)));
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && onMove_) {
      onMove_(static_cast<const QMouseEvent&>(*event));
    } else if (event->type() == QEvent::FocusIn && onFocusIn_ &&
               EntersTheControl(static_cast<const QFocusEvent&>(*event))) {
      onFocusIn_();
    }
    return false;
  }

 private:
  // The window getting active again, or a popup closing, gives the focus
  // back to the control that had it; that is no entry into the control.
  static bool EntersTheControl(const QFocusEvent& focus) {
    return focus.reason() != Qt::ActiveWindowFocusReason && focus.reason() != Qt::PopupFocusReason;
  }

  HelpWatch(QWidget* control, MoveHandler onMove, FocusHandler onFocusIn)
      : QObject(control), onMove_(std::move(onMove)), onFocusIn_(std::move(onFocusIn)) {}

  MoveHandler onMove_;
  FocusHandler onFocusIn_;
};

}  // namespace

void TForm1::ClearHelp() {
  ShownHelpPage.reset();
  for (int line = 1; line <= kHelpPanelLines; ++line) STH[line]->clear();
}

void TForm1::OutHelpPage(int page) {
  const HelpPage lines = LayOutHelpPage(page, TranslatedText("help", HelpPageText(page)));
  for (int line = 1; line <= kHelpPanelLines; ++line) {
    STH[line]->setText(QString::fromStdString(lines[line - 1]));
  }
  ShownHelpPage = page;
}

void TForm1::OutHelpHelp() { OutHelpPage(0); }

void TForm1::HoverTopicMove(HelpTopic topic) {
  ClearHelp();
  const int k = static_cast<int>(topic);
  // The two edit fields also take the pointer's place at once.
  if (topic == HelpTopic::Consol || topic == HelpTopic::AddConsol) {
    const QPoint pointer = Platform.pointer.ScreenPos();
    Hover.Start(k, ScreenPoint{pointer.x(), pointer.y()});
  } else {
    Hover.Start(k);
  }
  WakeHousekeeping();
}

void TForm1::HoverTick() {
  Hover.Tick(
      [this] {
        const QPoint pointer = Platform.pointer.ScreenPos();
        return ScreenPoint{pointer.x(), pointer.y()};
      },
      [this](int topic) { OutHelpPage(topic); });
}

void TForm1::ButtonCmdHelp(int slot) {
  ShownHelpPage.reset();
  for (int line = 1; line <= kHelpPanelLines; ++line) {
    STH[line]->setText(FromCp1251(State.CmdLists.Help(State.CurList, slot, line)));
  }
}

void TForm1::EditCmdHelp(int slot) { ButtonCmdHelp(slot); }

void TForm1::ShowHelpAsFocus(int slot) { ButtonCmdHelp(slot); }

void TForm1::BtInfoClick() {
  // The about box is handed over after the main window has been built.
  if (DialogForms.Info != nullptr) Platform.dialogs.ShowModal(*DialogForms.Info);
}

void TForm1::WireHelpControls() {
  // Descriptions are the user's text: shown as typed, blanks kept, never
  // taken for markup.
  for (int line = 1; line <= kHelpPanelLines; ++line) STH[line]->setTextFormat(Qt::PlainText);

  const std::pair<QWidget*, HelpTopic> topics[] = {
      {BTConnect, HelpTopic::Connect},        {BTRescan, HelpTopic::Rescan},
      {AutoConnect, HelpTopic::AutoConnect},  {TimeOutAns, HelpTopic::TimeRX},
      {FiltrLog, HelpTopic::Filtr},           {RBManual, HelpTopic::ModeManual},
      {RBSel, HelpTopic::ModeSel},            {RBAfterAns, HelpTopic::ModeAfterAns},
      {RBPeriod, HelpTopic::ModePeriod},      {SendAsReconn, HelpTopic::ForConnect},
      {MainStrCmd, HelpTopic::Consol},        {AddStrCmd, HelpTopic::AddConsol},
      {CiklSend, HelpTopic::CiklSend},        {BTLine, HelpTopic::Line},
      {LampCTS, HelpTopic::Line},             {LampDSR, HelpTopic::Line},
      {LampDCD, HelpTopic::Line},             {LampRI, HelpTopic::Line},
  };
  for (const auto& [control, topic] : topics) {
    HelpWatch::Watch(control, [this, topic](const QMouseEvent&) { HoverTopicMove(topic); });
  }

  const auto clear = [this](const QMouseEvent&) { ClearHelp(); };
  for (QWidget* control :
       {static_cast<QWidget*>(EditAllCmd), static_cast<QWidget*>(DelList),
        static_cast<QWidget*>(ListInc), static_cast<QWidget*>(ListDec),
        static_cast<QWidget*>(ButtonReadFile), static_cast<QWidget*>(SendStart),
        static_cast<QWidget*>(ButtonSend), MainWindow->viewport(), SecondWindow->viewport()}) {
    HelpWatch::Watch(control, clear);
  }
  // A move over a child that does not take it is passed on to the panel too;
  // only the panel's own background clears.
  for (QWidget* panel : {Panel1, LogPanel, MainPanel, StatusBar}) {
    HelpWatch::Watch(panel, [this, panel](const QMouseEvent& move) {
      if (panel->childAt(move.position().toPoint()) == nullptr) ClearHelp();
    });
  }

  // The macro panel binds the clicks of these controls; their moves and the
  // edit lines' focus belong to the help panel.
  for (int slot = 1; slot <= 48; ++slot) {
    QPushButton* button = ButtonCmd[slot];
    HelpWatch::Watch(button, [this, button](const QMouseEvent&) { ButtonCmdHelp(Tag(button)); });
    QLineEdit* edit = EditCmd[slot];
    HelpWatch::Watch(
        edit, [this, edit](const QMouseEvent&) { EditCmdHelp(Tag(edit)); },
        [this, edit] { ShowHelpAsFocus(Tag(edit)); });
  }

  connect(BtInfo, &QPushButton::clicked, this, &TForm1::BtInfoClick);
}
