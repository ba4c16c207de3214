// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The integer tag a control carries: the slot number of a macro button or
// edit line, the line number of a help-panel line. A handler shared by many
// controls finds its slot through the sender's tag.
#include <QObject>
#include <QVariant>

inline int Tag(const QObject* control) { return control->property("tag").toInt(); }
inline void SetTag(QObject* control, int tag) { control->setProperty("tag", tag); }
