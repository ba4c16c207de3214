// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cartoon of the port-error window, drawn in code so the program carries
// no image files: an angry man shaking his fist under the hand-lettered words
// "ОТКРОЙ ПОРТ!". The drawing is the same on every call.
#include <QImage>

QImage DrawOpenPortPicture(int width, int height);
