// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Painting controls with stored colour values. A control remembers the value
// it was given (system number or explicit colour), so reading it back gives
// exactly what was set and the settings file round-trips.
#include <QColor>

#include "core/color_value.h"

class QWidget;

QColor ToQColor(ColorValue value);
void SetBackColor(QWidget* widget, ColorValue value);
void SetFontColor(QWidget* widget, ColorValue value);
// The value last set; a control never set reports the design default.
ColorValue BackColor(const QWidget* widget);
ColorValue FontColor(const QWidget* widget);
