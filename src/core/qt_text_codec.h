// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between Qt strings and the single-byte code page 1251 that every
// stored, sent and logged text uses. Only the window layer and the Qt
// implementations of the seams convert; the plain logic works on the bytes.
#include <QString>
#include <string>
#include <string_view>

// A character without a code-page-1251 byte becomes '?'.
std::string ToCp1251(const QString& text);
QString FromCp1251(std::string_view bytes);
