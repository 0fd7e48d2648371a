#include "nfe_file_check.h"

#include "edocs/component/nfe_util.h"

namespace
{

// the schema index of the component for the document's root: the
// authorised NF-e (nfeProc) or the signed one alone; 0 for a document the
// program carries no schema of
int esquemaDe(const QByteArray &texto, TipoArquivoXML tipo)
{
    if (tipo != TipoArquivoXML::NFe)
        return 0;
    // the root element's name, after the declaration and comments
    qsizetype i = 0;
    while ((i = texto.indexOf('<', i)) >= 0 && i + 1 < texto.size() && (texto[i + 1] == '?' || texto[i + 1] == '!'))
        ++i;
    if (i < 0)
        return 68;
    QByteArray nome = texto.mid(i + 1, 64);
    nome = nome.left(nome.indexOf(QByteArray(" ")) >= 0 ? nome.indexOf(' ') : nome.size());
    nome = nome.left(nome.indexOf('>') >= 0 ? nome.indexOf('>') : nome.size());
    nome = nome.mid(nome.indexOf(':') + 1); // a prefix of the namespace
    return nome == "nfeProc" ? 8 : 68;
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
