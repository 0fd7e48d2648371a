#include "nfce_qrcode.h"

#include <QCryptographicHash>

#include <qrencode.h>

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

xmlNode *filho(xmlNode *pai, const char *nome)
{
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0)
            return n;
    return nullptr;
}

// the NFe element: the root, or the NFe of an authorised document (nfeProc)
xmlNode *elementoNFe(xmlDoc *doc)
{
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (raiz && xmlStrcmp(raiz->name, BAD_CAST "nfeProc") == 0)
        raiz = filho(raiz, "NFe");
    return raiz && xmlStrcmp(raiz->name, BAD_CAST "NFe") == 0 ? raiz : nullptr;
}

// the NFe's child of that name
xmlNode *filhoDaNFe(xmlDoc *doc, const char *nome) { return filho(elementoNFe(doc), nome); }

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

int AmbienteDoDocumentoNFCe(const QByteArray &xml)
{
    DocXml doc = lerNFe(xml);
    xmlNode *tpAmb = filho(filho(filhoDaNFe(doc.get(), "infNFe"), "ide"), "tpAmb");
    if (!tpAmb)
        return 0;
    xmlChar *valor = xmlNodeGetContent(tpAmb);
    const QByteArray texto = QByteArray(reinterpret_cast<const char *>(valor)).trimmed();
    xmlFree(valor);
    return texto == "1" ? 1 : texto == "2" ? 2 : 0;
}

MatrizQR MatrizQRCode(const QString &texto)
{
    MatrizQR r;
    const QByteArray dados = texto.toUtf8();
    if (dados.isEmpty())
        return r;
    QRcode *qr = QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char *>(dados.constData()), 0,
                                   QR_ECLEVEL_M);
    if (!qr)
        return r;
    r.lado = qr->width;
    r.modulos.resize(qsizetype(qr->width) * qr->width);
    for (qsizetype i = 0; i < r.modulos.size(); ++i)
        r.modulos[i] = char(qr->data[i] & 1);
    QRcode_free(qr);
    return r;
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
