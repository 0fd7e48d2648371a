#include "nfce_qrcode.h"

#include <QCryptographicHash>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

QRCodeNFCe MontarQRCodeNFCe(const QString &url, const QString &chave, int ambiente, const QString &idCsc,
                            const QString &csc)
{
    QRCodeNFCe r;
    bool numero = false;
    const long long id = idCsc.trimmed().toLongLong(&numero);
    if (chave.size() != 44) {
        r.mensagem = QStringLiteral("Chave de acesso inválida !");
        return r;
    }
    if (!numero || id < 0 || csc.trimmed().isEmpty()) {
        r.mensagem = QStringLiteral("Atenção: Informe o identificador e o código de segurança (CSC) da NFCe no "
                                    "cadastro da empresa !");
        return r;
    }
    if (url.trimmed().isEmpty()) {
        r.mensagem = QStringLiteral("Atenção: Endereço de consulta da NFCe não encontrado !");
        return r;
    }
    const QString parametros = chave + QStringLiteral("|2|") + QString::number(ambiente == 1 ? 1 : 2) +
                               QLatin1Char('|') + QString::number(id);
    const QByteArray hash =
        QCryptographicHash::hash((parametros + csc.trimmed()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    r.texto = url.trimmed() + QStringLiteral("?p=") + parametros + QLatin1Char('|') + QString::fromLatin1(hash);
    r.ok = true;
    return r;
}

namespace {

using DocXml = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

DocXml lerNFe(const QByteArray &xml)
{
    return DocXml(xmlReadMemory(xml.constData(), int(xml.size()), "nfce.xml", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                  &xmlFreeDoc);
}

// the root's child of that name (the root must be NFe)
xmlNode *filhoDaNFe(xmlDoc *doc, const char *nome)
{
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz || xmlStrcmp(raiz->name, BAD_CAST "NFe") != 0)
        return nullptr;
    for (xmlNode *n = raiz->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0)
            return n;
    return nullptr;
}

} // namespace

QString ChaveDoDocumentoNFCe(const QByteArray &xml)
{
    DocXml doc = lerNFe(xml);
    xmlNode *infNFe = filhoDaNFe(doc.get(), "infNFe");
    if (!infNFe)
        return {};
    xmlChar *id = xmlGetProp(infNFe, BAD_CAST "Id");
    const QString texto = id ? QString::fromUtf8(reinterpret_cast<const char *>(id)) : QString();
    xmlFree(id);
    const QString chave = texto.startsWith(QLatin1String("NFe")) ? texto.mid(3) : QString();
    return chave.size() == 44 ? chave : QString();
}

QByteArray AcrescentarInfNFeSupl(const QByteArray &xml, const QString &qrCode, const QString &urlChave)
{
    DocXml doc = lerNFe(xml);
    xmlNode *infNFe = filhoDaNFe(doc.get(), "infNFe");
    if (!infNFe)
        return {};
    xmlNode *raiz = infNFe->parent;
    if (xmlNode *antiga = filhoDaNFe(doc.get(), "infNFeSupl")) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    xmlNode *supl = xmlNewNode(raiz->ns, BAD_CAST "infNFeSupl");
    xmlNewTextChild(supl, raiz->ns, BAD_CAST "qrCode", BAD_CAST qrCode.toUtf8().constData());
    xmlNewTextChild(supl, raiz->ns, BAD_CAST "urlChave", BAD_CAST urlChave.toUtf8().constData());
    xmlAddNextSibling(infNFe, supl);
    xmlChar *texto = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc.get(), &texto, &tamanho, "UTF-8");
    QByteArray r(reinterpret_cast<const char *>(texto), tamanho);
    xmlFree(texto);
    return r;
}
