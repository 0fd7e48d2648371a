#include "nfe_file_check.h"

#include "edocs/component/nfe_util.h"
#include "edocs/component/signing.h"
#include "edocs/component/xml_tools.h"

namespace
{

// the schema index of the component for the authorised NF-e (nfeProc)
constexpr int EsquemaNFeProc = 8;

const char *elementoAssinado(TipoArquivoXML tipo)
{
    switch (tipo) {
    case TipoArquivoXML::CTe:
        return "infCte";
    case TipoArquivoXML::Cancelamento:
        return "infCanc";
    case TipoArquivoXML::NFe:
        break;
    }
    return "infNFe";
}

xmlNode *filho(xmlNode *pai, const char *nome)
{
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

bool nomeDe(xmlNode *n, const char *nome) { return n && xmlStrEqual(n->name, BAD_CAST nome); }

// the capitals and digits of a tax id as the file writes it
QString documento(const QString &texto)
{
    QString r;
    for (QChar ch : texto.trimmed().toUpper())
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'))
            r += ch;
    return r;
}

VerificacaoArquivoXML recusa(const QString &motivo)
{
    VerificacaoArquivoXML r;
    r.motivo = motivo;
    return r;
}

VerificacaoArquivoXML verificarNFe(const QByteArray &texto)
{
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(texto, &erro);
    if (!doc)
        return recusa(QStringLiteral("O arquivo não é um XML aceito: %1.").arg(erro));
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    xmlNode *prot = nomeDe(raiz, "nfeProc") ? filho(raiz, "protNFe") : nullptr;
    xmlNode *infProt = filho(prot, "infProt");
    if (!infProt)
        return recusa(QStringLiteral("O arquivo traz a NF-e sem o protocolo de autorização (nfeProc com protNFe): só "
                                     "uma NF-e autorizada pode ser importada."));

    static NFeUtil util{AjustesNFeUtil{}};
    QString mensagem, lista;
    int erros = 0;
    const int codigo = util.ValidaXML(QString::fromUtf8(texto), EsquemaNFeProc, mensagem, erros, lista);
    if (codigo != nfecodigo::Valido && codigo != nfecodigo::ValidoEvento) {
        if (!lista.isEmpty())
            mensagem += QLatin1Char('\n') + lista.section(QLatin1Char('\n'), 0, 2);
        return recusa(mensagem);
    }

    QString signatario, resumo;
    if (!assinaturanfe::verificar(doc.get(), "infNFe", mensagem, &signatario, &resumo))
        return recusa(mensagem);
    xmlNode *inf = xmlnfe::achar(raiz, "infNFe");
    xmlNode *emitente = filho(inf, "emit");
    const QString cnpj = documento(xmlnfe::textoDe(filho(emitente, "CNPJ")));
    const QString cpf = documento(xmlnfe::textoDe(filho(emitente, "CPF")));
    const bool doEmitente = !cnpj.isEmpty() ? signatario.size() == 14 && signatario.left(8) == cnpj.left(8)
                                            : !cpf.isEmpty() && signatario == cpf;
    if (!doEmitente)
        return recusa(QStringLiteral("A NF-e foi assinada com o certificado de %1, que não é o do emitente (%2): o "
                                     "documento não é prova do emitente e foi recusado.")
                          .arg(signatario.isEmpty() ? QStringLiteral("um titular sem CNPJ") : signatario,
                               cnpj.isEmpty() ? cpf : cnpj));

    xmlChar *idNFe = xmlGetProp(inf, BAD_CAST "Id");
    const QString chave = QString::fromUtf8(reinterpret_cast<const char *>(idNFe)).mid(3);
    xmlFree(idNFe);
    const QString chaveProtocolo = xmlnfe::textoDe(filho(infProt, "chNFe"));
    if (chaveProtocolo != chave)
        return recusa(QStringLiteral("O protocolo do arquivo é de outra NF-e (chave %1), não desta (chave %2): o "
                                     "documento foi recusado.")
                          .arg(chaveProtocolo, chave));
    const QString digVal = xmlnfe::textoDe(filho(infProt, "digVal")).simplified().remove(QLatin1Char(' '));
    if (digVal.isEmpty() || digVal != resumo)
        return recusa(QStringLiteral("O protocolo do arquivo não é deste documento: o resumo que ele autorizou (digVal) "
                                     "não é o da assinatura da NF-e; o documento foi alterado depois de autorizado "
                                     "ou o protocolo é de outro."));
    bool ok = false;
    const int cStat = xmlnfe::textoDe(filho(infProt, "cStat")).toInt(&ok);
    if (!ok || (cStat != 100 && cStat != 150))
        return recusa(QStringLiteral("A NF-e não está autorizada: o protocolo traz a situação %1 - %2.")
                          .arg(xmlnfe::textoDe(filho(infProt, "cStat")), xmlnfe::textoDe(filho(infProt, "xMotivo"))));
    VerificacaoArquivoXML r;
    r.ok = true;
    r.cStat = cStat;
    r.protocolo = xmlnfe::textoDe(filho(infProt, "nProt"));
    return r;
}

} // namespace

// a cancellation undoes an authorised NF-e: it is the issuer's (the CNPJ in
// the key it cancels) or nobody's
VerificacaoArquivoXML verificarCancelamento(const QByteArray &texto)
{
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(texto, &erro);
    if (!doc)
        return recusa(QStringLiteral("O arquivo não é um XML aceito: %1.").arg(erro));
    QString mensagem, signatario;
    if (!assinaturanfe::verificar(doc.get(), "infCanc", mensagem, &signatario))
        return recusa(mensagem);
    const QString chave = documento(xmlnfe::texto(xmlDocGetRootElement(doc.get()), "chNFe"));
    const QString cnpj = chave.size() == 44 ? chave.mid(6, 14) : QString();
    if (cnpj.isEmpty() || signatario.size() != 14 || signatario.left(8) != cnpj.left(8))
        return recusa(QStringLiteral("O cancelamento foi assinado com o certificado de %1, que não é o do emitente da "
                                     "NF-e cancelada (%2): o arquivo foi recusado.")
                          .arg(signatario.isEmpty() ? QStringLiteral("um titular sem CNPJ") : signatario, cnpj));
    VerificacaoArquivoXML r;
    r.ok = true;
    return r;
}

VerificacaoArquivoXML VerificarArquivoXML(const QByteArray &texto, TipoArquivoXML tipo)
{
    if (tipo == TipoArquivoXML::NFe)
        return verificarNFe(texto);
    if (tipo == TipoArquivoXML::Cancelamento)
        return verificarCancelamento(texto);
    QString mensagem;
    if (NFeUtil::VerificaAssinatura(QString::fromUtf8(texto), QString::fromLatin1(elementoAssinado(tipo)), mensagem)
        != nfecodigo::AssinaturaConfere)
        return recusa(mensagem);
    VerificacaoArquivoXML r;
    r.ok = true;
    return r;
}
