#include "xml_tools.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <cstring>
#include <functional>

namespace xmlnfe {

Doc ler(const QByteArray &texto, QString *erro)
{
    if (texto.trimmed().isEmpty()) {
        if (erro)
            *erro = QStringLiteral("documento vazio");
        return nullptr;
    }
    xmlResetLastError();
    Doc doc(xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        if (erro) {
            const xmlError *e = xmlGetLastError();
            *erro = e && e->message ? QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed())
                                    : QStringLiteral("o texto não é XML");
        }
        return nullptr;
    }
    return doc;
}

QByteArray gravar(xmlDoc *doc, bool indentado)
{
    xmlChar *buf = nullptr;
    int n = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buf, &n, "UTF-8", indentado ? 1 : 0);
    QByteArray r(reinterpret_cast<const char *>(buf), n);
    xmlFree(buf);
    return r;
}

QByteArray gravarNo(xmlDoc *doc, xmlNode *no)
{
    xmlBuffer *b = xmlBufferCreate();
    xmlNodeDump(b, doc, no, 0, 0);
    QByteArray r(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

xmlNode *achar(xmlNode *raiz, const char *nome)
{
    if (!raiz || raiz->type != XML_ELEMENT_NODE)
        return nullptr;
    if (std::strcmp(reinterpret_cast<const char *>(raiz->name), nome) == 0)
        return raiz;
    for (xmlNode *n = raiz->children; n; n = n->next)
        if (xmlNode *f = achar(n, nome))
            return f;
    return nullptr;
}

QString textoDe(xmlNode *no)
{
    if (!no)
        return {};
    xmlChar *c = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return r;
}

QString texto(xmlNode *raiz, const char *nome) { return textoDe(achar(raiz, nome)); }

xmlNode *corpoSoap(xmlDoc *doc)
{
    xmlNode *raiz = xmlDocGetRootElement(doc);
    xmlNode *body = achar(raiz, "Body");
    if (!body)
        return nullptr;
    // the message inside the wrapper(s): the first element whose
    // namespace is the NF-e's own
    static const char *const nfe = "http://www.portalfiscal.inf.br/nfe";
    std::function<xmlNode *(xmlNode *)> busca = [&](xmlNode *n) -> xmlNode * {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (n->ns && std::strcmp(reinterpret_cast<const char *>(n->ns->href), nfe) == 0)
                return n;
            if (xmlNode *f = busca(n->children))
                return f;
        }
        return nullptr;
    };
    return busca(body->children);
}

QString escapar(const QString &texto) { return texto.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")); }

} // namespace xmlnfe
