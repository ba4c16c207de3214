// SPDX-License-Identifier: GPL-3.0-or-later
// "График": the plot window, made at the first click with the settings kept
// in Serival.ini, then shown and raised like the line window.
#include <QPushButton>

#include "ui/main_window.h"
#include "ui/plot_window.h"

void TForm1::WirePlotControls() {
  connect(BTPlot, &QPushButton::clicked, this, &TForm1::BTPlotClick);
}

void TForm1::BTPlotClick() {
  if (!FormPlot) {
    FormPlot = new TFormPlot(*SerialLink, Platform.clock, Platform.dialogs, this);
    FormPlot->ApplySettings(PlotIni);
  }
  FormPlot->show();
  FormPlot->raise();
  FormPlot->activateWindow();
}
