/*
 * Reads a product's sales and purchases over a period and works out the totals and averages shown
 * for them. The monthly query feeds CalcularTotaisGiro, while the two document queries share one
 * row shape that feeds CalcularTotaisReferencia. Callers turn typed dates into QDate with
 * DataDoPeriodo first, and PeriodoDoMes goes the other way, from a month to the texts of its first
 * and last day. Quantities are rounded to whole numbers row by row before being added, so totals
 * may differ from a sum of the stored values.
 */
#include "movement_consults.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/report/format_float.h"
#include "core/utils/conversion_error.h"
#include "core/utils/date_routines.h"

namespace
{

// The queries here use the same four parameter names, and each name is set once even where the SQL
// repeats it. A query with another name would need its own setting.
void parametros(Query &q, int empresa, int produto, const QDate &inicio, const QDate &fim)
{
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FIM"), fim);
}

// A null column counts as zero, so rows with missing amounts can still be added.
Decimal decimal(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }

// a quantity as a whole number, rounded half up
long long inteiro(const Decimal &d) { return d.round(0).toLongLong(); }

// Depends on the column aliases: both document queries must name their results DOCUMENTO, PESSOA,
// QUANTIDADE and so on, whatever the source table. The situacao function turns the stored code
// into the text shown, which differs between sales and purchases.
QList<LinhaReferencia> lista(Query &q, QString (*situacao)(const QString &))
{
    QList<LinhaReferencia> l;
    for (int r = 0; r < q.RecordCount(); ++r) {
        LinhaReferencia x;
        x.documento = q.value(QStringLiteral("DOCUMENTO"), r).toInt();
        x.situacao = situacao(dbvalue::toString(q.value(QStringLiteral("SITUACAO"), r)));
        x.emissao = q.value(QStringLiteral("EMISSAO"), r).toDate();
        x.pessoa = q.value(QStringLiteral("PESSOA"), r).toInt();
        x.razao = dbvalue::toString(q.value(QStringLiteral("RAZAO"), r)).trimmed();
        x.quantidade = decimal(q.value(QStringLiteral("QUANTIDADE"), r));
        x.valor = decimal(q.value(QStringLiteral("VALOR"), r));
        x.nome = dbvalue::toString(q.value(QStringLiteral("NOME"), r)).trimmed();
        l << x;
    }
    return l;
}

} // namespace

QList<GiroMes> ConsultarGiroProduto(Connection &c, int empresa, int produto, const QDate &inicio, const QDate &fim)
{
    // The two sums come each from its own indexed path (the items of the
    // product, then their document's situation and date) and are added by
    // month; a product without brand row still shows its movement.
    Query q(&c);
    // Each half supplies a zero, cast to NUMERIC, for the amount it lacks, so a month with sales
    // alone shows purchases of 0. Only documents in situation 'S' count. A month without any such
    // document gives no row, which matters for the averages. BETWEEN includes both end dates.
    q.setSQL(QStringLiteral(
        "SELECT M.MES, M.ANO, SUM(M.COMPRA) AS COMPRA, SUM(M.VENDA) AS VENDA FROM ("
        " SELECT EXTRACT(MONTH FROM C.EMISSAO) AS MES, EXTRACT(YEAR FROM C.EMISSAO) AS ANO,"
        "  SUM(I.QUANT) AS COMPRA, CAST(0 AS NUMERIC(18,6)) AS VENDA"
        "  FROM COMPRA_ITEM I JOIN COMPRA C ON C.COMPRA = I.COMPRA AND C.EMPRESA = I.EMPRESA"
        "  WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO AND C.SITUACAO = 'S'"
        "  AND C.EMISSAO BETWEEN :INICIO AND :FIM"
        "  GROUP BY 1, 2"
        " UNION ALL"
        " SELECT EXTRACT(MONTH FROM P.EMISSAO), EXTRACT(YEAR FROM P.EMISSAO),"
        "  CAST(0 AS NUMERIC(18,6)), SUM(I.QTD)"
        "  FROM PEDIDO_ITEM I JOIN PEDIDO P ON P.EMPRESA = I.EMPRESA AND P.PEDIDO = I.PEDIDO"
        "  WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO AND P.SITUACAO = 'S'"
        "  AND P.EMISSAO BETWEEN :INICIO AND :FIM"
        "  GROUP BY 1, 2"
        ") M WHERE EXISTS (SELECT 1 FROM PRODUTO X WHERE X.EMPRESA = :EMPRESA AND X.PRODUTO = :PRODUTO)"
        " GROUP BY M.ANO, M.MES ORDER BY M.ANO, M.MES"));
    parametros(q, empresa, produto, inicio, fim);
    q.Open();
    QList<GiroMes> l;
    for (int r = 0; r < q.RecordCount(); ++r) {
        GiroMes g;
        g.mes = q.value(QStringLiteral("MES"), r).toInt();
        g.ano = q.value(QStringLiteral("ANO"), r).toInt();
        g.compra = decimal(q.value(QStringLiteral("COMPRA"), r));
        g.venda = decimal(q.value(QStringLiteral("VENDA"), r));
        g.nomeMes = NomeMes(g.mes);
        l << g;
    }
    return l;
}

// Rounds before adding: two months of 10.5 become 11 + 11 = 22, not 21. The averages divide by the
// months that have rows, not by the length of the period: 100 sold in 3 listed months of a
// half-year gives 33. An empty list gives averages of "0" without dividing.
TotaisGiro CalcularTotaisGiro(const QList<GiroMes> &linhas)
{
    TotaisGiro t;
    t.meses = int(linhas.size());
    for (const GiroMes &g : linhas) {
        t.compras += inteiro(g.compra);
        t.vendas += inteiro(g.venda);
    }
    t.rotuloMeses = QStringLiteral("MÉDIA EM %1 MESE(S)").arg(t.meses);
    const auto media = [&](long long soma) {
        return t.meses > 0 ? FormatFloat(QStringLiteral("####0"), double(soma) / t.meses) : QStringLiteral("0");
    };
    t.mediaCompras = media(t.compras);
    t.mediaVendas = media(t.vendas);
    return t;
}

// For month 4 of 2024 gives "01/04/2024" and "30/04/2024". Month and year are padded with zeros
// because DataDoPeriodo later parses these texts as dd/MM/yyyy; the last day already has two
// digits in every month.
PeriodoTexto PeriodoDoMes(int mes, int ano)
{
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const QString aaaa = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
    return {QStringLiteral("01/%1/%2").arg(mm, aaaa),
            QStringLiteral("%1/%2/%3").arg(QString::number(DiasNoMes(mes, ano)), mm, aaaa)};
}

// An unknown code is returned as it is, so it stays visible instead of turning blank.
// ConsultarPedidosReferencia selects only 'S', so its rows read VENDA.
QString NomeSituacaoPedido(const QString &situacao)
{
    if (situacao == QLatin1String("S"))
        return QStringLiteral("VENDA");
    if (situacao == QLatin1String("D"))
        return QStringLiteral("DEVOLUÇÃO");
    if (situacao == QLatin1String("E"))
        return QStringLiteral("CANCELADO");
    if (situacao == QLatin1String("N"))
        return QStringLiteral("PENDENTE");
    return situacao;
}

// The code 'S' means something else here than for orders, so the two functions aren't
// interchangeable. The three texts are padded to the same 13 characters; an unknown code comes
// back unchanged.
QString NomeSituacaoCompraMovimento(const QString &situacao)
{
    if (situacao == QLatin1String("N"))
        return QStringLiteral("PENDENTE     ");
    if (situacao == QLatin1String("S"))
        return QStringLiteral("APROVADO !!! ");
    if (situacao == QLatin1String("D"))
        return QStringLiteral("DEVOLUCAO !!!");
    return situacao;
}

QList<LinhaReferencia> ConsultarPedidosReferencia(Connection &c, int empresa, int produto, const QDate &inicio,
                                                  const QDate &fim)
{
    Query q(&c);
    // VALOR is the item's value less its discount, nulls counting as zero: 50 with a discount of 5
    // gives 45. The left joins keep an item whose customer or seller has no row. A product on two
    // items of one order gives two rows.
    q.setSQL(QStringLiteral(
        "SELECT P.PEDIDO AS DOCUMENTO, P.SITUACAO, P.EMISSAO, P.CLIENTE AS PESSOA, CL.RAZAO, I.QTD AS QUANTIDADE,"
        " COALESCE(I.VALOR, 0) - COALESCE(I.DESCONTO, 0) AS VALOR, V.NOME"
        " FROM PEDIDO_ITEM I JOIN PEDIDO P ON P.EMPRESA = I.EMPRESA AND P.PEDIDO = I.PEDIDO"
        " LEFT JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE"
        " LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR"
        " WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO AND P.SITUACAO = 'S'"
        " AND P.EMISSAO BETWEEN :INICIO AND :FIM"
        " ORDER BY P.EMISSAO, P.PEDIDO, I.ITEM"));
    parametros(q, empresa, produto, inicio, fim);
    q.Open();
    return lista(q, NomeSituacaoPedido);
}

QList<LinhaReferencia> ConsultarComprasReferencia(Connection &c, int empresa, int produto, const QDate &inicio,
                                                  const QDate &fim)
{
    Query q(&c);
    // Unlike the monthly query, this one doesn't filter on the situation, so pending and returned
    // purchases are listed and enter the totals too. The purchase figures of the two consults can
    // therefore differ for the same period.
    q.setSQL(QStringLiteral(
        "SELECT C.COMPRA AS DOCUMENTO, C.SITUACAO, C.EMISSAO, C.FORNECEDOR AS PESSOA, F.RAZAO, I.QUANT AS QUANTIDADE,"
        " I.VALOR_UNIT AS VALOR, B.NOME"
        " FROM COMPRA_ITEM I JOIN COMPRA C ON C.COMPRA = I.COMPRA AND C.EMPRESA = I.EMPRESA"
        " LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = C.FORNECEDOR"
        " LEFT JOIN COMPRADOR B ON B.EMPRESA = C.EMPRESA AND B.COMPRADOR = C.COMPRADOR"
        " WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO"
        " AND C.EMISSAO BETWEEN :INICIO AND :FIM"
        " ORDER BY C.EMISSAO, C.COMPRA, I.ITEM"));
    parametros(q, empresa, produto, inicio, fim);
    q.Open();
    return lista(q, NomeSituacaoCompraMovimento);
}

// The average is weighted by quantity: 2 at 10.00 and 1 at 16.00 total 36.00, and 36 / 3 = 12.00.
// The rounded quantity is also the one multiplied, so 2.5 at 10.00 counts as 3 and adds 30.00.
TotaisReferencia CalcularTotaisReferencia(const QList<LinhaReferencia> &linhas)
{
    TotaisReferencia t;
    for (const LinhaReferencia &l : linhas) {
        const long long q = inteiro(l.quantidade);
        t.quantidade += q;
        t.total += l.valor * Decimal(q);
    }
    // A total quantity of zero or less skips the division and leaves the average at its initial
    // value.
    if (t.quantidade > 0)
        t.media = t.total.divide(Decimal(t.quantidade), 6);
    return t;
}

// Spaces around the text are ignored, but the rest must be a real date in dd/MM/yyyy: a blank text
// or 31/02/2024 throws ErroConversao. There is no open-ended period, so callers get a valid date
// or the exception.
QDate DataDoPeriodo(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return d;
}
