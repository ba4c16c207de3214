// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cartoon of the port-error window, drawn in code so the program carries
// no image files: an angry man shaking his fist under the hand-lettered words
// "ОТКРОЙ ПОРТ!" ("OPEN PORT!" in English). The drawing is the same on every
// call with the same words.
#include <QImage>
#include <QString>

QImage DrawOpenPortPicture(int width, int height, const QString& words);
