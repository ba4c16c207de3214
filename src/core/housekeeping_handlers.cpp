// The 10 ms housekeeping tick: keeps a few parts of the window in line with
// each other, then runs the hover-help countdowns.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTime>
#include <QTimer>

#include "ui/main_window.h"
#include "ui/static_text.h"

namespace {

// Lines of a memo: an empty memo has none, otherwise every block is a line.
int MemoLineCount(const QPlainTextEdit* memo) {
  return memo->document()->isEmpty() ? 0 : memo->blockCount();
}

constexpr int kLogLineLimit = 10000;

// The system's long time format without the time zone, which a time of day
// alone does not have and the narrow clock field has no room for.
QString LongTimeText(const QTime& time) {
  static const QString format = [] {
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return f.trimmed();
  }();
  return QLocale::system().toString(time, format);
}

}  // namespace

void TForm1::CustomFunctionsTimer() {
  if (AutoConnect->isChecked()) {
    if (!CheckConnect->isActive()) CheckConnect->start();
  } else if (CheckConnect->isActive()) {
    CheckConnect->stop();
  }

  if (FastOldCmd->width() != MainStrCmd->width()) {
    FastOldCmd->resize(MainStrCmd->width(), FastOldCmd->height());
  }

  if (MemoLineCount(MainWindow) > kLogLineLimit) MainWindow->clear();

  const LocalTime now = Env.clock.Now();
  const QString time = LongTimeText(QTime(now.hour, now.minute, now.second, now.millisecond));
  if (TextTime->text() != time) TextTime->setText(time);

  if (CiklSend->isChecked() && RBPeriod->isChecked() && !TimerPeriod->isActive()) {
    TimerPeriod->start();
  }

  HoverTick();
}
