// Small helpers over libxml2 for the component: owned documents, parsing
// without network access, entity expansion or document type declarations,
// serialising a document or a node, and looking up elements by local name
// (the authorities' answers come with and without prefixes).
//
// Every parse keeps libxml2's own limits (no XML_PARSE_HUGE) and refuses a
// DOCTYPE outright: a fiscal document or an authority's answer never has
// one, and its entities are how a small file blows up in memory. Entities
// other than the five predefined ones are therefore undefined and refused.
// The reasons come in Portuguese with the line and the element.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>

namespace xmlnfe {

struct LiberaDoc {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// The most attributes an element may carry: the layouts' and the SOAP
// envelopes' have a handful. A text with an element of more is refused
// before it is parsed.
inline constexpr int MaximoAtributosXML = 64;

// the text parsed (UTF-8), or null with the parser's first error in `erro`
Doc ler(const QByteArray &texto, QString *erro = nullptr);

// The largest XML file read from outside: an NF-e with its protocol is a
// few hundred kilobytes, one of a thousand items some megabytes.
inline constexpr qint64 TamanhoMaximoXML = 8 * 1024 * 1024;

// A document from outside (a file, a folder of files): at most `limite`
// bytes, in the encoding its declaration names (UTF-8 when it names none),
// refused when its bytes contradict that declaration. `utf8` is the
// document to keep: the bytes as they came when they are UTF-8 already,
// else the document written again in UTF-8 (the signature's canonical form
// does not change with the encoding).
struct XmlExterno {
    Doc doc;         // null when refused
    QByteArray utf8; // the document in UTF-8
    QString erro;    // why it was refused
};
XmlExterno lerExterno(const QByteArray &bytes, qint64 limite = TamanhoMaximoXML);

// The bytes of a file for lerExterno: false, with the reason, for a file
// that cannot be read or is larger than `limite` (nothing beyond it is read).
bool lerArquivoExterno(const QString &caminho, QByteArray &conteudo, QString &erro,
                       qint64 limite = TamanhoMaximoXML);
inline Doc ler(const QString &texto, QString *erro = nullptr) { return ler(texto.toUtf8(), erro); }

// the whole document, UTF-8 with its declaration
QByteArray gravar(xmlDoc *doc, bool indentado = false);
// one element and what it holds, without declaration
QByteArray gravarNo(xmlDoc *doc, xmlNode *no);

// first element of that local name at or below `raiz` (depth first)
xmlNode *achar(xmlNode *raiz, const char *nome);
// the text of the first such element; empty when missing
QString texto(xmlNode *raiz, const char *nome);
// the same for an element of that namespace only (an authority's reply is
// read by the layout's namespace, never by a look-alike name of another)
xmlNode *acharNs(xmlNode *raiz, const char *ns, const char *nome);
QString textoNs(xmlNode *raiz, const char *ns, const char *nome);
QString textoDe(xmlNode *no);

// first element child of the SOAP Body's content whose local name is one of
// the answers expected, searched through any wrapping (nfeResultMsg etc.)
xmlNode *corpoSoap(xmlDoc *doc);

// text safe to put inside an element (the five entities escaped)
QString escapar(const QString &texto);

} // namespace xmlnfe
#pragma GCC visibility pop
