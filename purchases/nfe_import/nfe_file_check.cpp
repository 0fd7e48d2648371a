#include "nfe_file_check.h"

#include "edocs/component/nfe_util.h"
#include "edocs/component/xml_tools.h"

namespace
{

// the schema index of the component for the document's root: the
// authorised NF-e (nfeProc) or the signed one alone; 0 for a document the
// program carries no schema of
int esquemaDe(const QByteArray &texto, TipoArquivoXML tipo)
{
    if (tipo != TipoArquivoXML::NFe)
        return 0;
    xmlnfe::Doc doc = xmlnfe::ler(texto);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (raiz && xmlStrEqual(raiz->name, BAD_CAST "nfeProc"))
        return 8;
    return 68;
}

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

} // namespace

VerificacaoArquivoXML VerificarArquivoXML(const QByteArray &texto, TipoArquivoXML tipo)
{
    VerificacaoArquivoXML r;
    const QString documento = QString::fromUtf8(texto);
    if (const int esquema = esquemaDe(texto, tipo)) {
        static NFeUtil util{AjustesNFeUtil{}};
        QString mensagem, lista;
        int erros = 0;
        const int codigo = util.ValidaXML(documento, esquema, mensagem, erros, lista);
        if (codigo != nfecodigo::Valido && codigo != nfecodigo::ValidoEvento) {
            r.motivo = mensagem;
            if (!lista.isEmpty())
                r.motivo += QLatin1Char('\n') + lista.section(QLatin1Char('\n'), 0, 2);
            return r;
        }
    }
    QString mensagem;
    if (NFeUtil::VerificaAssinatura(documento, QString::fromLatin1(elementoAssinado(tipo)), mensagem)
        != nfecodigo::AssinaturaConfere) {
        r.motivo = mensagem;
        return r;
    }
    r.ok = true;
    return r;
}
