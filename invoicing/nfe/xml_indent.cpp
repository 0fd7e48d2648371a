/*
 * Parses an XML text with libxml2 and serialises the tree again with line breaks and indentation,
 * answering through `codigo` and `mensagem` whether it could.
 */
#include "xml_indent.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

QString IdentaXML(const QString &xml, int &codigo, QString &mensagem)
{
    const QByteArray bytes = xml.toUtf8();
    // Blank text nodes are dropped while parsing, because libxml2 does not indent the content of
    // an element that holds text.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "documento.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        codigo = XMLNaoIdentado;
        mensagem = QStringLiteral("O texto não é um XML bem formado e não foi identado.");
        return xml;
    }
    xmlChar *saida = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &saida, &tamanho, "UTF-8", 1);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(saida), tamanho);
    xmlFree(saida);
    xmlFreeDoc(doc);
    codigo = XMLIdentado;
    mensagem = QStringLiteral("XML identado.");
    return r;
}
