// The component's IdentaXML: an XML text laid out one element a line,
// indented by depth, for reading (the documents sent and stored keep their
// own bytes).
#pragma once

#include <QString>

inline constexpr int XMLIdentado = 7310;
inline constexpr int XMLNaoIdentado = 7311;

// The indented text; for a text that is not well-formed XML the text itself
// comes back unchanged with XMLNaoIdentado and the reason in `mensagem`.
QString IdentaXML(const QString &xml, int &codigo, QString &mensagem);
