// SPDX-License-Identifier: GPL-3.0-or-later
// The housekeeping tick keeps a few parts of the window in line with each
// other, then runs the hover-help countdowns. Each duty also runs at once when
// its cause changes (a check box, a width, an appended line, the period
// timer), so the tick itself only has to come when the clock field's second
// changes, or every 10 ms while a hover countdown runs: an idle window is not
// woken a hundred times a second for nothing.
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>

#include "compose/command_sender.h"
#include "serial/link.h"
#include "ui/event_callback_filter.h"
#include "ui/log/traffic_log.h"
#include "ui/main_window.h"
#include "ui/static_text.h"

namespace {

constexpr int kTickMs = 10;

// The system's long time format without the time zone, which a time of day
// alone does not have and the narrow clock field has no room for. Where even
// that does not fit the field ("4:04:01 AM" in a 12-hour locale), the time
// is shown as the 24-hour "04:04:01", so no digit is cut off.
QString ClockFormat(const QLabel& field) {
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  format = format.trimmed();
  // The widest time of day in most fonts and formats.
  const QString widest = QLocale::system().toString(QTime(20, 58, 58), format);
  if (field.fontMetrics().horizontalAdvance(widest) > field.contentsRect().width()) {
    return QStringLiteral("HH:mm:ss");
  }
  return format;
}

// The clock field shows the time of day.
void ShowTimeOfDay(TForm1& form) {
  static const QString format = ClockFormat(*form.TextTime);
  const LocalTime now = form.Platform.clock.Now();
  const QString time = QLocale::system().toString(
      QTime(now.hour, now.minute, now.second, now.millisecond), format);
  if (form.TextTime->text() != time) form.TextTime->setText(time);
}

// The history drop-down keeps the command line's width.
void FollowCommandLineWidth(TForm1& form) {
  if (form.FastOldCmd->width() != form.MainStrCmd->width()) {
    form.FastOldCmd->resize(form.MainStrCmd->width(), form.FastOldCmd->height());
  }
}

}  // namespace

void TForm1::WireHousekeeping() {
  connect(CustomFunctions, &QTimer::timeout, this, &TForm1::CustomFunctionsTimer);
  // `toggled` also follows a state restored from the settings.
  connect(AutoConnect, &QCheckBox::toggled, this, &TForm1::FollowAutoConnect);
  OnEvents(MainStrCmd, [this](QEvent& event) {
    if (event.type() == QEvent::Resize) FollowCommandLineWidth(*this);
    return false;
  });
}

void TForm1::CustomFunctionsTimer() {
  FollowAutoConnect();
  FollowCommandLineWidth(*this);
  Log->CheckLineLimit();
  ShowTimeOfDay(*this);
  Sender->KeepCyclicPeriodTimer();
  HoverTick();
  ScheduleHousekeeping();
}

void TForm1::FollowAutoConnect() { SerialLink->SetWatching(AutoConnect->isChecked()); }

void TForm1::ScheduleHousekeeping() {
  if (Hover.Running()) {
    WakeHousekeeping();
    return;
  }
  // The clock field shows whole seconds: the next tick comes as the second
  // changes (a timer never fires early, so the new second is there).
  const LocalTime now = Platform.clock.Now();
  CustomFunctions->start(1000 - now.millisecond);
}

void TForm1::WakeHousekeeping() {
  if (!CustomFunctions->isActive() || CustomFunctions->interval() != kTickMs) {
    CustomFunctions->start(kTickMs);
  }
}
