// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/colors.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

// Colours a widget through its palette while keeping the raw value in a dynamic property under one
// of these two names. The setters write both; the getters read only the property, since a
// converted QColor no longer tells a system number from an explicit colour. Background and font
// use separate properties and palette roles, so they can be set in either order.
constexpr const char* kBackProperty = "backColorValue";
constexpr const char* kFontProperty = "fontColorValue";

QColor SystemColor(std::uint32_t number) {
  const QPalette palette = QApplication::palette();
  switch (number) {
    case 5: return palette.color(QPalette::Base);
    case 8: return palette.color(QPalette::Text);
    case 11: return palette.color(QPalette::Mid);
    case 15: return palette.color(QPalette::Window);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 30: return palette.color(QPalette::Button);
    // An unlisted number still paints, with the window colour.
    default: return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor ToQColor(ColorValue value) {
  if (color::IsSystem(value)) return SystemColor(value & 0x00FFFFFFu);
  // Red sits in the lowest byte: 0x00112233 becomes red 0x33, green 0x22, blue 0x11.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

void SetBackColor(QWidget* widget, ColorValue value) {
  widget->setProperty(kBackProperty, QVariant::fromValue(value));
  // Starting from the widget's current palette keeps the text roles that SetFontColor may have
  // set.
  QPalette palette = widget->palette();
  const QColor c = ToQColor(value);
  // Edits and lists paint with Base, labels and panels with Window, combo
  // boxes and buttons with Button: set all so every kind of control follows.
  palette.setColor(QPalette::Base, c);
  palette.setColor(QPalette::Window, c);
  palette.setColor(QPalette::Button, c);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetFontColor(QWidget* widget, ColorValue value) {
  widget->setProperty(kFontProperty, QVariant::fromValue(value));
  QPalette palette = widget->palette();
  const QColor c = ToQColor(value);
  palette.setColor(QPalette::Text, c);
  palette.setColor(QPalette::WindowText, c);
  palette.setColor(QPalette::ButtonText, c);
  widget->setPalette(palette);
}

ColorValue BackColor(const QWidget* widget) {
  const QVariant v = widget->property(kBackProperty);
  // The property is invalid only until the first set, so a stored 0 is returned as 0 and not
  // replaced by the default.
  return v.isValid() ? v.value<ColorValue>() : color::kWindow;
}

ColorValue FontColor(const QWidget* widget) {
  const QVariant v = widget->property(kFontProperty);
  return v.isValid() ? v.value<ColorValue>() : color::kWindowText;
}
