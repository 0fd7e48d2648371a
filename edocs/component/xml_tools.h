// Small helpers over libxml2 for the component: owned documents, parsing
// without network access or entity expansion, serialising a document or a
// node, and looking up elements by local name (the authorities' answers
// come with and without prefixes).
#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>

namespace xmlnfe {

struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// the text parsed (UTF-8), or null with the parser's first error in `erro`
Doc ler(const QByteArray &texto, QString *erro = nullptr);
inline Doc ler(const QString &texto, QString *erro = nullptr) { return ler(texto.toUtf8(), erro); }

// the whole document, UTF-8 with its declaration
QByteArray gravar(xmlDoc *doc, bool indentado = false);
// one element and what it holds, without declaration
QByteArray gravarNo(xmlDoc *doc, xmlNode *no);

// first element of that local name at or below `raiz` (depth first)
xmlNode *achar(xmlNode *raiz, const char *nome);
// the text of the first such element; empty when missing
QString texto(xmlNode *raiz, const char *nome);
QString textoDe(xmlNode *no);

// first element child of the SOAP Body's content whose local name is one of
// the answers expected, searched through any wrapping (nfeResultMsg etc.)
xmlNode *corpoSoap(xmlDoc *doc);

// text safe to put inside an element (the five entities escaped)
QString escapar(const QString &texto);

} // namespace xmlnfe
