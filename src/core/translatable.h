// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the user reads are written in Russian, the program's own language,
// and translated at the window. Code without Qt marks such a text with
// TR_NOOP("context", "текст"): the text itself is unchanged, and lupdate
// collects it as it collects QT_TRANSLATE_NOOP (the build names TR_NOOP as
// one of its aliases). The window looks the text up, with the same context,
// where it shows it (core/qt_translation.h). The context is the name of the
// folder the text is written in ("help", "serial", ...).
//
// A text put together from parts is marked whole, with %1, %2 ... where the
// parts go, so that a translation can put them in its own order.
#include <initializer_list>
#include <string>
#include <string_view>

#define TR_NOOP(context, text) text

// Gives the text the user reads for a marked text: the window's look-up, or
// SourceText, which keeps the Russian.
using TextLookup = std::string (*)(const char* context, const char* source);

std::string SourceText(const char* context, const char* source);

// The text with %1 ... %9 replaced by the parts in order; a part is taken as
// it is, even when it holds a %.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> parts);
