// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window on a pseudo-terminal device, opened by "График": what the
// device sends, cut into packets anywhere, becomes named or positional
// channels; the CSV holds exactly that; pause keeps buffering; Serival.ini
// keeps the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <string>
#include <string_view>

#include "store/qt_ini_file.h"
#include "support/connected_form.h"
#include "ui/plot_canvas.h"
#include "ui/plot_window.h"

namespace {

// Drives the plot window through the connected main form: start the form and open the plot first,
// then Send, which feeds bytes through the serial link as a poll would.
class PlotWindowTest : public ConnectedFormFixture {
 protected:
  // Works on the current form, so it must be called again after StartForm to reach the new form's
  // plot.
  TFormPlot& OpenPlot() {
    form->BTPlot->click();
    EXPECT_NE(form->FormPlot, nullptr);
    return *form->FormPlot;
  }
  // The device sends `text`; the window's poll fetches it.
  void Send(std::string_view text) {
    device.Write(text);
    // Waiting for the full byte count before polling keeps a slow pseudo-terminal from cutting the
    // text at a random place. A failed ASSERT leaves only Send; the calling test goes on.
    ASSERT_TRUE(WaitForInput(text.size()));
    form->SerialLink->RxTimerTimer();
  }
  std::string ReadFile(const QString& name) const {
    QFile file(FilePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll().toStdString();
  }
  static std::vector<std::string> LegendNames(const TFormPlot& plot) {
    std::vector<std::string> names;
    for (const QCheckBox* box : plot.LegendBoxes()) names.push_back(box->text().toStdString());
    return names;
  }
};

TEST_F(PlotWindowTest, NamedChannelsArePlottedLiveAndExportedAsSent) {
  StartConnected();
  TFormPlot& plot = OpenPlot();
  EXPECT_TRUE(plot.isVisible());
  EXPECT_FALSE(plot.isModal());
  EXPECT_TRUE(plot.isWindow());

  // A line split between two fetches is one line; a boot message is no sample.
  Send("temp:21.5,hum:40\r\ntemp:2");
  // The clock moves while the second line is half received. That sample is exported at 250 ms, the
  // time its end arrived, as is plain only because the two halves come at different times.
  clock.Advance(250);
  Send("1.75,hum:-3e1\r\nboot ok\r\n");
  EXPECT_EQ(plot.Feed().Samples().size(), 2u);
  // The samples are there right after the poll, but the legend follows later, so it has to be
  // waited for.
  ASSERT_TRUE(WaitFor([&] { return plot.LegendBoxes().size() == 2; }));
  EXPECT_EQ(LegendNames(plot), (std::vector<std::string>{"temp", "hum"}));
  EXPECT_TRUE(WaitFor([&] { return !plot.RedrawPending(); }));

  // The pointer shows the sample under it and every channel's value.
  PlotCanvas* canvas = plot.Canvas();
  auto hoverAt = [&](int x) {
    const QPointF at(x, canvas->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    return canvas->HoverText().toStdString();
  };
  // Ten pixels from the right edge the nearest sample is the last one, and -3e1 is shown as -30; x
  // = 70 is near the first sample.
  EXPECT_EQ(hoverAt(canvas->width() - 10), "Отсчёт 2   temp: 21.75   hum: -30");
  EXPECT_EQ(hoverAt(70), "Отсчёт 1   temp: 21.5   hum: 40");

  // Paused, the picture stands and the buffer keeps filling.
  plot.BTPause->click();
  clock.Advance(100);
  // Only hum is sent, so temp has no value in sample 3 and its CSV cell stays empty: "350,3,,41".
  Send("hum:41\n");
  EXPECT_EQ(plot.Feed().Samples().size(), 3u);
  plot.BTPause->click();

  // The answer is queued before the click because the save dialog is answered from this list while
  // the click is handled.
  dialogs.saveFileAnswers.push_back(FilePath("points.csv"));
  plot.BTCsv->click();
  // Times count from the first sample: 0, then 250, then 250 + 100 = 350, the last taken while
  // paused.
  EXPECT_EQ(ReadFile("points.csv"),
            "time_ms,sample,temp,hum\n"
            "0,1,21.5,40\n"
            "250,2,21.75,-30\n"
            "350,3,,41\n");

  dialogs.saveFileAnswers.push_back(FilePath("plot.png"));
  plot.BTPng->click();
  const QImage picture(FilePath("plot.png"));
  // The picture is saved in device pixels, so a scaled screen gives a larger image than the
  // canvas's logical size.
  EXPECT_EQ(picture.size(), plot.Canvas()->size() * plot.Canvas()->devicePixelRatio());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

  // Clearing drops the points, not the channels; numbering starts again.
  plot.BTClear->click();
  Send("temp:5\n");
  dialogs.saveFileAnswers.push_back(FilePath("after.csv"));
  plot.BTCsv->click();
  // Both time and sample number restart, and hum keeps its column though it has no value yet,
  // hence the trailing comma.
  EXPECT_EQ(ReadFile("after.csv"), "time_ms,sample,temp,hum\n0,1,5,\n");
}

TEST_F(PlotWindowTest, PositionalChannelsTakeTheirNamesAndTheLimitIsSaidOnce) {
  StartConnected();
  TFormPlot& plot = OpenPlot();
  // A line of words gives the names and the numbers after it fill those channels in order; tabs
  // and blanks both separate.
  Send("a\tb c\n1 2 3\n");
  ASSERT_TRUE(WaitFor([&] { return plot.LegendBoxes().size() == 3; }));
  EXPECT_EQ(LegendNames(plot), (std::vector<std::string>{"a", "b", "c"}));
  // isHidden reads the label's own flag, so the result does not depend on whether its parents are
  // on screen.
  EXPECT_TRUE(plot.Notice->isHidden());

  std::string wide;
  // 33 values are one more than the 32 channels allowed, the smallest line that brings up the
  // notice.
  for (int i = 1; i <= 33; ++i) wide += std::to_string(i) + ",";
  Send(wide + "\n");
  ASSERT_TRUE(WaitFor([&] { return plot.LegendBoxes().size() == 32; }));
  EXPECT_FALSE(plot.Notice->isHidden());
  EXPECT_EQ(plot.Notice->text().toStdString(), "Каналов больше 32: лишние значения не показаны");
}

TEST_F(PlotWindowTest, SettingsAndHiddenChannelsAreKeptInTheIniFile) {
  TForm1& f = StartConnected();
  TFormPlot& plot = OpenPlot();
  Send("x:1 y:2\n");
  ASSERT_TRUE(WaitFor([&] { return plot.LegendBoxes().size() == 2; }));
  // The click unticks y, the second channel, which hides it.
  plot.LegendBoxes()[1]->click();
  plot.Capacity->setValue(500);
  plot.Shown->setValue(200);
  plot.CBAutoscale->setChecked(false);
  plot.YMin->setValue(-5);
  plot.YMax->setValue(7.5);
  plot.CBXAxis->setCurrentIndex(1);
  // The new capacity reaches the sample buffer at once, before anything is saved.
  EXPECT_EQ(plot.Feed().Samples().capacity(), 500u);
  f.FormClose();

  const IniRead ini = ReadIniFile(FilePath(kSerivalIniFile));
  ASSERT_TRUE(ini.status.ok);
  EXPECT_EQ(ini.values.at("Plot/Points"), "500");
  EXPECT_EQ(ini.values.at("Plot/Shown"), "200");
  EXPECT_EQ(ini.values.at("Plot/Autoscale"), "0");
  EXPECT_EQ(ini.values.at("Plot/YMin"), "-5");
  EXPECT_EQ(ini.values.at("Plot/YMax"), "7.5");
  EXPECT_EQ(ini.values.at("Plot/XAxis"), "time");
  // Hidden channels are stored by name, not by position, which lets the choice be matched when y
  // arrives in a later session.
  EXPECT_EQ(ini.values.at("Plot/Hidden"), "y");
  EXPECT_TRUE(ini.values.contains("Plot/Geometry"));

  StartForm();
  TFormPlot& again = OpenPlot();
  EXPECT_EQ(again.Capacity->value(), 500);
  EXPECT_EQ(again.Shown->value(), 200);
  EXPECT_FALSE(again.CBAutoscale->isChecked());
  // -5 and 7.5 are exact in binary, so plain equality holds after the trip through text.
  EXPECT_EQ(again.YMin->value(), -5);
  EXPECT_EQ(again.YMax->value(), 7.5);
  EXPECT_EQ(again.CBXAxis->currentIndex(), 1);
  EXPECT_EQ(again.Feed().Samples().capacity(), 500u);
  // The hidden channel stays hidden when it comes again.
  ConnectTo(device.LinkPath());
  Send("x:3 y:4\n");
  ASSERT_TRUE(WaitFor([&] { return again.LegendBoxes().size() == 2; }));
  EXPECT_TRUE(again.LegendBoxes()[0]->isChecked());
  EXPECT_FALSE(again.LegendBoxes()[1]->isChecked());
  EXPECT_EQ(again.Canvas()->CurrentView().hidden, (std::vector<bool>{false, true}));
}

}  // namespace
