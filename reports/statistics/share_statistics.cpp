/*
 * Ranks the period's sales by city, species, customer, or city within one brand, and prints each
 * key with its sum and share of the total. `consultas` asks for the ranked groups first, the
 * period total second and, for the brand variant, the brand name third; `totalPeriodo` and
 * `cabecalho` read the results by those positions. Each detail row adds to a running sum that
 * `linhasFinais` prints at the end, so `configurar` has to clear it before the rows of a new run.
 */
#include "share_statistics.h"

#include "core/data/query.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"

namespace participacao_sql {

// the orders that count: the working company's approved ones of the period
const QString kPedidos = RelatorioVendasBase::pedidosDoPeriodo();

// the brand member's items: item to order and to product by company, order to customer
const QString kItensMarca = RelatorioVendasBase::itensDoPeriodo() + QStringLiteral("JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE ");

// Sums whole orders, with no join, under the same period filter as the groups.
QString sqlTotalPedidos()
{
    return QStringLiteral("SELECT SUM(P.TOTAL) AS TOTAL_FATURADO FROM PEDIDO P WHERE") + kPedidos;
}

// The first two columns must stay key and sum, because `detalhe` reads them by position; the names
// are read by alias. "ORDER BY 2 DESC, 1" puts the largest sum first and settles equal sums by the
// key.
const QString &sqlGrupos(EstatisticaParticipacao::Membro m)
{
    using M = EstatisticaParticipacao::Membro;
    // The left join keeps a city's sales listed even when the code has no row in CIDADE; the name
    // is then null.
    static const QString cidade =
        QStringLiteral("SELECT C.CIDADE, SUM(P.TOTAL) AS TOTAL_CIDADE, MAX(CI.DESCRICAO) AS NOME "
                       "FROM PEDIDO P JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                       "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE")
        + kPedidos + QStringLiteral("GROUP BY C.CIDADE ORDER BY 2 DESC, 1");
    static const QString especie =
        QStringLiteral("SELECT P.ESPECIE, SUM(P.TOTAL) AS TOTAL_ESPECIE, MAX(E.DESCRICAO) AS NOME "
                       "FROM PEDIDO P JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE WHERE")
        + kPedidos + QStringLiteral("GROUP BY P.ESPECIE ORDER BY 2 DESC, 1");
    static const QString cliente =
        QStringLiteral("SELECT P.CLIENTE, SUM(P.TOTAL) AS TOTAL_CLIENTE, MAX(C.RAZAO) AS NOME, "
                       "MAX(CI.DESCRICAO) AS NOME_CIDADE, MAX(CI.UF) AS NOME_UF "
                       "FROM PEDIDO P JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                       "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE")
        + kPedidos + QStringLiteral("GROUP BY P.CLIENTE ORDER BY 2 DESC, 1");
    // Here the sums come from the items, not from the order totals, because one order can hold
    // products of several brands.
    static const QString marca =
        QStringLiteral("SELECT C.CIDADE, SUM(") + RelatorioVendasBase::valorItem() + QStringLiteral(") AS TOTAL_CIDADE, MAX(CI.DESCRICAO) AS NOME")
        + kItensMarca + QStringLiteral("LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE")
        + kPedidos + QStringLiteral("AND PR.MARCA = :MARCA GROUP BY C.CIDADE ORDER BY 2 DESC, 1");
    switch (m) {
    case M::Cidade: return cidade;
    case M::Especie: return especie;
    case M::Cliente: return cliente;
    // Leaves the switch for the return below it, which also gives the compiler a value on every
    // path.
    case M::CidadeMarca: break;
    }
    return marca;
}

// The divisor must be measured like the groups: order totals for the first three members, item
// values of the chosen brand for the brand member. Dividing a brand's city sum by the total of
// whole orders would give shares of the wrong base.
QString sqlTotal(EstatisticaParticipacao::Membro m)
{
    if (m != EstatisticaParticipacao::Membro::CidadeMarca)
        return sqlTotalPedidos();
    return QStringLiteral("SELECT SUM(") + RelatorioVendasBase::valorItem() + QStringLiteral(") AS TOTAL_FATURADO") + kItensMarca
           + QStringLiteral("WHERE") + kPedidos + QStringLiteral("AND PR.MARCA = :MARCA");
}

} // namespace
using namespace participacao_sql;

QStringList EstatisticaParticipacao::cabecalhoColunas() const
{
    switch (membro_) {
    case Membro::Especie:
        return {QStringLiteral("COD      ESPECIE                                                                TOTAL          %")};
    case Membro::Cliente:
        return {QStringLiteral("CLIENTE  RAZAO SOCIAL                                                           TOTAL          %")};
    default:
        return {QStringLiteral("CIDADE   NOME                                                                   TOTAL          %")};
    }
}

QList<ConsultaRelatorio> EstatisticaParticipacao::consultas() const
{
    QVariantMap p = parametrosBase();
    // :MARCA is bound only for the brand member, whose two statements are the ones that name it.
    if (membro_ == Membro::CidadeMarca)
        p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    // The order is fixed: table 0 feeds the detail rows, table 1 `totalPeriodo`, table 2 the brand
    // name in the heading.
    QList<ConsultaRelatorio> q{consulta(sqlGrupos(membro_), p), consulta(sqlTotal(membro_), p)};
    if (membro_ == Membro::CidadeMarca)
        q << consultaNome(QStringLiteral("MARCA"));
    return q;
}

Decimal EstatisticaParticipacao::totalPeriodo() const
{
    const ReportTable &t = tabela(1);
    // The size check gives 0 when the total table holds no row, instead of reading a first row
    // that is not there.
    return t.size() > 0 ? dbvalue::toDecimal(t.linhas[0][0]) : Decimal();
}

CabecalhoPadrao EstatisticaParticipacao::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    // The name at index 2 exists only for this member, since the others issue just two queries.
    if (membro_ == Membro::CidadeMarca)
        c.linhasExtras << LinhaCabecalho{QStringLiteral("MARCA :") + nome(2), Estilo::Negrito};
    return c;
}

void EstatisticaParticipacao::detalhe(const ReportRow &row)
{
    const Decimal soma = dbvalue::toDecimal(row.valor(1));
    RELATORIO.ImpF(Linha, 1, zeros(row.valor(0), 5), Estilo::Normal);
    const QString nm = row.texto(QStringLiteral("NOME")).trimmed();
    if (membro_ == Membro::Cliente) {
        RELATORIO.Imp(Linha, 10, ajustar(nm, 40, u'.'));
        RELATORIO.Imp(Linha, 55, ajustar(NomeProprio(row.texto(QStringLiteral("NOME_CIDADE")).trimmed()), 14)
                                     + QStringLiteral("/") + ajustar(row.texto(QStringLiteral("NOME_UF")).trimmed(), 14));
    } else {
        RELATORIO.Imp(Linha, 10, ajustar(nm, 30));
    }
    valor(Linha, 76, soma, QStringLiteral("###,##0.00"));
    const Decimal total = totalPeriodo();
    // Without a positive total the share is left blank, which also avoids a division by zero. A
    // sum of 250.00 in a total of 1,000.00 is a share of 25.00.
    if (total > Decimal())
        valor(Linha, 90, percentual(soma, total), QStringLiteral("##0.00"));
    // The listed sum is kept apart from the queried total, so the closing line shows what was
    // really printed.
    soma_ += soma;
    ++Registros;
    ++Linha;
}

void EstatisticaParticipacao::linhasFinais()
{
    regua(Linha);
    if (membro_ == Membro::CidadeMarca)
        RELATORIO.Imp(Linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(Registros));
    valor(Linha + 1, 76, soma_, QStringLiteral("###,##0.00"));
    // Steps past the rule and the total line just written, so later output starts below them.
    Linha += 2;
}
