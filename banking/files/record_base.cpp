#include "record_base.h"

#include "banking/files/remittance_common.h"
#include "core/utils/conversion_error.h"
#include "core/korvat/korvat.h"
#include "core/utils/fixed_record.h"
#include "core/utils/text_routines.h"

#include <algorithm>

namespace TSicoob {

QString Modulo11(const QString &texto, int base, bool resto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(c));
        soma += (c.unicode() - u'0') * peso;
        peso = peso < base ? peso + 1 : 2;
    }
    const int r = soma % 11;
    if (resto)
        return QString::number(r);
    const int d = 11 - r;
    return QString::number(d > 9 ? 0 : d);
}

QString FormatarCampo(const QString &texto, int tamanho, bool esquerda, QChar preenchimento)
{
    QString t = RemoverAcentos(texto).toUpper();
    for (QChar &c : t)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            c = QLatin1Char(' ');
    if (tamanho <= 0)
        return {};
    if (esquerda)
        return t.size() > tamanho ? t.right(tamanho) : t.rightJustified(tamanho, preenchimento);
    return t.size() > tamanho ? t.left(tamanho) : t.leftJustified(tamanho, preenchimento);
}

QString DigitoNossoNumero(const QString &nossoNumero)
{
    const int r = TSicoob::Modulo11(TSicoob::FormatarCampo(nossoNumero, 11, true, QLatin1Char('0')), 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    if (r > 1)
        return QString::number(11 - r);
    return QStringLiteral("0");
}

} // namespace TSicoob

QString TextoDoBanco(const QString &texto)
{
    QString r = RemoverAcentos(texto).toUpper();
    for (QChar &c : r)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return r;
}

void DefinirInscricao(RegistroFixo::Linha &l, const char *campo, const QString &documento, bool cnpj)
{
    const RegistroFixo::Registro &r = l.registro();
    const int largura = r.campos()[size_t(r.indice(campo))].largura;
    const QString d = cnpj ? NormalizarCNPJ(documento) : NormalizarCPF(documento);
    l.setComoEsta(campo, d.left(largura).rightJustified(largura, QLatin1Char('0')));
}

QString EnderecoComNumero(const QString &rua, int numero, int largura)
{
    const QString r = TextoDoBanco(rua).simplified();
    if (numero <= 0)
        return r.left(largura);
    const QString n = QStringLiteral(", ") + QString::number(numero);
    return r.left(std::max<qsizetype>(0, largura - n.size())).trimmed() + n;
}


namespace remessa400 {

RegistroFixo::Linha Trailer(const RegistroFixo::Registro &trailer, int sequencia)
{
    RegistroFixo::Linha l = trailer.nova();
    l.set("sequencial", (long long)sequencia);
    return l;
}

void EscreverDuasPorParcela(RegistroFixo::ArquivoSaida &arquivo, const RegistroFixo::Registro &header,
                            const RegistroFixo::Linha &cabecalho, const std::vector<ParcelaRemessa> &parcelas,
                            const RegistroDaParcela &primeiro, const RegistroDaParcela &segundo,
                            const RegistroFixo::Registro &trailer)
{
    arquivo.gravar(header, cabecalho);
    int n = 2;
    for (const ParcelaRemessa &p : parcelas) {
        arquivo.gravar(primeiro.registro, primeiro.linha(p, n++));
        arquivo.gravar(segundo.registro, segundo.linha(p, n++));
    }
    arquivo.gravar(trailer, Trailer(trailer, n));
}

} // namespace remessa400
