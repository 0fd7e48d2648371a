// The Tag of a component: a free integer that the forms use to tell their
// toolbar buttons and actions apart (2 new ... 9 exit) and that the form
// launcher reads when it styles a form. Kept as the "Tag" property, so it
// works for any QObject, whether the class declares it or not.
#pragma once
#pragma GCC visibility push(default)

#include <QObject>
#include <QVariant>

inline int Tag(const QObject *o) { return o ? o->property("Tag").toInt() : 0; }
inline void setTag(QObject *o, int tag) { o->setProperty("Tag", tag); }
#pragma GCC visibility pop
