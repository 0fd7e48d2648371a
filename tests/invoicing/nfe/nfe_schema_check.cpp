/*
 * Validates the text of an NF-e with libxml2 and returns the complaints joined in one text, where
 * empty means valid. A fixed signature is inserted first, because the schema requires one. The
 * parsed schema is kept for later calls, so a folder changed after the first parse has no effect
 * on the rules applied.
 */
#include "nfe_schema_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>

namespace {

const char kAssinatura[] =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
    "<Reference URI=\"#NFe\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
    "<DigestValue>AAAA</DigestValue></Reference></SignedInfo>"
    "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate>"
    "</X509Data></KeyInfo></Signature>";

// libxml2 reports through this printf-like callback, and ctx is the QString that collects the
// text. A message beyond 2047 bytes is cut.
void coletar(void *ctx, const char *fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    *static_cast<QString *>(ctx) += QString::fromUtf8(buf);
}

} // namespace

QString PastaEsquemasNFe()
{
    const QString pasta = qEnvironmentVariable("ERP_NFE_SCHEMA_DIR");
    return pasta.isEmpty() ? QStringLiteral(ERP_NFE_SCHEMA_DEFAULT) : pasta;
}

QString ErrosEsquemaNFe(const QByteArray &xml)
{
    QString erros;
    const QString xsd = QDir(PastaEsquemasNFe()).filePath(QStringLiteral("nfe_v4.00.xsd"));
    if (!QFileInfo::exists(xsd))
        return QStringLiteral("esquema ausente: ") + xsd;
    QByteArray doc = xml;
    // The signature goes right before the last closing tag, which makes it the last child of NFe.
    const int fim = doc.lastIndexOf("</NFe>");
    if (fim < 0)
        return QStringLiteral("documento sem </NFe>");
    doc.insert(fim, kAssinatura);

    // read once for the whole test program
    static QString errosEsquema;
    // A failed parse is kept too: later calls find the null pointer and return the same messages.
    static xmlSchemaPtr schema = [&] {
        xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(QFile::encodeName(xsd).constData());
        xmlSchemaSetParserErrors(pctx, coletar, coletar, &errosEsquema);
        xmlSchemaPtr s = xmlSchemaParse(pctx);
        xmlSchemaFreeParserCtxt(pctx);
        return s;
    }();
    if (!schema)
        return QStringLiteral("esquema ilegível: ") + errosEsquema;
    xmlDocPtr d = xmlReadMemory(doc.constData(), int(doc.size()), "nfe.xml", nullptr, XML_PARSE_NONET);
    if (!d) {
        return QStringLiteral("documento mal formado");
    }
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(vctx, coletar, coletar, &erros);
    const int r = xmlSchemaValidateDoc(vctx, d);
    xmlSchemaFreeValidCtxt(vctx);
    xmlFreeDoc(d);
    // A failure without a message must still give a text, or the caller would take the document
    // for valid.
    if (r != 0 && erros.isEmpty())
        erros = QStringLiteral("inválido (%1)").arg(r);
    return erros;
}
