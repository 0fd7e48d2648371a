/*
 * Turns the texts and numbers of an inbound invoice into header values, status wording, tax codes
 * and item values. Each function works from its arguments alone and keeps no state, so they can be
 * called in any order. Texts are trimmed before they are compared, except for the key whose length
 * ChaveDoModeloValida checks.
 */
#include "inbound_rules.h"

#include "core/utils/masks.h"

namespace
{

bool soDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar ch : t)
        if (!ch.isDigit())
            return false;
    return true;
}

} // namespace

std::optional<DadosChaveEntrada> LerChaveEntrada(const QString &chave)
{
    const QString k = chave.trimmed();
    // The number is the field that ends furthest into the key, at digit 34, so a key typed that
    // far already fills the header.
    if (k.size() < 34)
        return std::nullopt;
    const QString nf = k.mid(25, 9), serie = k.mid(22, 3), modelo = k.mid(20, 2);
    if (!soDigitos(nf) || !soDigitos(serie) || !soDigitos(modelo))
        return std::nullopt;
    DadosChaveEntrada d;
    d.nf = nf.toLongLong();
    d.serie = QString::number(serie.toInt()); // as the series register keeps it: "001" is series "1"
    d.modelo = modelo;
    d.cnpj = FormatarCNPJ(k.mid(6, 14));
    const int ano = k.mid(2, 2).toInt(), mes = k.mid(4, 2).toInt();
    // Digits 24 and 05 give 1 May 2024; month 13, or letters that toInt turns into 0, give an
    // invalid date while the other fields stay filled.
    d.entrada = QDate(2000 + ano, mes, 1);
    return d;
}

bool ChaveDoModeloValida(int modelo, const QString &chave) { return modelo != 36 || chave.size() == 44; }

QString NomeStatusEntrada(const QString &situacao)
{
    const QString s = situacao.trimmed().toUpper();
    if (s == situacao_entrada::Pendente)
        return QStringLiteral("PENDENTE     ");
    if (s == situacao_entrada::Aprovada)
        return QStringLiteral("APROVADO !!! ");
    if (s == situacao_entrada::Devolvida)
        return QStringLiteral("DEVOLUÇÃO !!!");
    return QString();
}

int CfopDevolucaoFornecedor(const QString &ufFornecedor, const QString &ufEmpresa)
{
    return ufFornecedor.trimmed().toUpper() != ufEmpresa.trimmed().toUpper() ? 6202 : 5202;
}

int CstIcmsEmissaoPropria(const QString &enquadramento, int cstDaLinha)
{
    return enquadramento.trimmed().startsWith(QLatin1String("01")) ? 900 : cstDaLinha;
}

int QuantidadeEtiquetas(const Decimal &qtd)
{
    if (qtd.isNegative())
        return 0;
    return int(qtd.roundHalfEven(0).toLongLong());
}

Decimal QuantidadeEstoqueEntrada(const Decimal &qtd) { return qtd; }

ValorItemImportado ValorDoItemDeSaida(const Decimal &valor, const Decimal &desconto, const Decimal &qtd)
{
    const Decimal liquido = valor - desconto;
    return {liquido, liquido * qtd};
}

Decimal BaseIcmsDefinida(const QString &escolha, const Decimal &valor, const Decimal &qtd)
{
    const QString e = escolha.trimmed().toUpper();
    // An empty choice does not start with N, so it sets the base as well.
    if (e.startsWith(QLatin1Char('N')))
        return Decimal();
    return valor * qtd;
}
