// Schema validation against the official NF-e schemas carried inside the
// program (edocs/schemas, resource ":/edocs/schemas"). Each schema is
// parsed once per run and shared; validation itself may run on several
// threads at once.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <libxml/tree.h>

namespace esquemanfe {

struct Resultado {
    bool esquemaCarregado = false;
    QStringList erros; // "linha N: texto" each
};

// validates the document against the schema file of that name (for
// instance "nfe_v4.00.xsd")
Resultado validar(xmlDoc *doc, const QString &arquivoEsquema);

} // namespace esquemanfe
#pragma GCC visibility pop
