// Colours as the settings files and the forms hold them: the toolkit's colour
// texts ("clSkyBlue", "clWindow", "clBtnFace") or "$" and eight hexadecimal
// digits in the order 00BBGGRR ("$00D8D8D8"). Every place that applies a colour
// kept as text converts it here.
#pragma once
#pragma GCC visibility push(default)

#include <QColor>
#include <QString>

// The colour a text names. Accepted, case-insensitively: the named colours,
// the system colours (fixed at the classic Windows theme values, so a form
// looks the same on every workstation), "clNone" (transparent), "clDefault"
// (an invalid QColor: "leave the widget's own colour"), "$BBGGRR" hex with up
// to eight digits (a system-colour number $FF0000nn or $800000nn gives that
// system colour) and plain decimal numbers as the toolkit writes them.
// Anything else answers an invalid QColor and *ok = false.
QColor StringToColor(const QString &text, bool *ok = nullptr);

// Like StringToColor, with `fallback` for a text that is not a colour.
QColor StringToColor(const QString &text, const QColor &fallback);

// The text of a colour: the name when it is one of the named colours
// ("clBlack", "clMoneyGreen"...), else "$00BBGGRR" in upper-case hex.
// Transparent gives "clNone", an invalid QColor "clDefault". System colour
// names are never produced: a colour picked on screen has no system meaning.
QString ColorToString(const QColor &color);

// The toolkit's 32-bit colour number ($00BBGGRR) of an opaque colour.
quint32 ColorToRGBNumber(const QColor &color);
QColor RGBNumberToColor(quint32 bgr);
#pragma GCC visibility pop
