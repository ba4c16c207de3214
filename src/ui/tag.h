#pragma once
// The integer tag a control carries: slot numbers of the macro controls, line
// numbers of the help panel, and the state of two-state and cyclic buttons.
#include <QObject>
#include <QVariant>

inline int Tag(const QObject* control) { return control->property("tag").toInt(); }
inline void SetTag(QObject* control, int tag) { control->setProperty("tag", tag); }
