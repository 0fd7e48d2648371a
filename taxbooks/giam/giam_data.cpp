/*
 * Queries the database for the pieces of the GIAM data and returns them as plain structures. The
 * company, the period and the tax are filtered in the SQL, so the callers get rows ready to use in
 * the order the file needs. The registration, the assessment and the adjustments are separate
 * reads, while the CFOP totals fill the two lists of a DadosGIAM the caller already holds. Inbound
 * and outbound totals share one query text and one reading routine.
 */
#include "giam_data.h"

#include "invoicing/query_rows.h"

#include "core/data/connection.h"

namespace
{

// the five sums of the book rows by CFOP; a CFOP missing from the register
// keeps its rows
#define TOTAIS_POR_CFOP(nota, escritura, data, filtro, ordem)                                                  \
    "select E.CFOP, OP.DESCRICAO, sum(E.VALOR_CONTABIL) as VLR_CONTABIL, sum(E.BASE_CALCULO) as VLR_BASE_CALCULO, " \
    "sum(E.ISENTAS) as VLR_ISENTAS, sum(E.OUTRAS) as VLR_OUTRAS, sum(E.VALOR_ICMS) as VLR_ICMS "                  \
    "from " nota " N join " escritura " E on E.EMPRESA = N.EMPRESA and E.NUMERO = N.NUMERO "                      \
    "left join CFOP OP on OP.CFOP = E.CFOP "                                                                      \
    "where N.EMPRESA = :EMPRESA and " filtro " and N." data " between :INICIO and :FIM "                          \
    "group by E.CFOP, OP.DESCRICAO order by " ordem

// The coalesce keeps invoices whose SITUACAO is null; a plain comparison with null would drop
// them.
const char kSqlEntradas[] =
    TOTAIS_POR_CFOP("NF_ENTRADA", "NF_ENTRADA_ESCRITURA", "ENTRADA", "coalesce(N.SITUACAO, '0') <> '2'", "E.CFOP");
// Null in CANCELADA or CUPOM counts as not cancelled and no coupon. The CFOP after the description
// settles the order of codes that share one description or have none.
const char kSqlSaidas[] = TOTAIS_POR_CFOP("NF_SAIDA", "NF_SAIDA_ESCRITURA", "EMISSAO",
                                          "coalesce(N.CANCELADA, 'N') = 'N' and coalesce(N.CUPOM, 0) = 0",
                                          "OP.DESCRICAO, E.CFOP");
#undef TOTAIS_POR_CFOP

// Both queries must return the same column names, since this one loop reads either result.
QList<TotalCfopGIAM> totais(Connection &c, const char *sql, int empresa, const QDate &inicio, const QDate &fim)
{
    LinhasConsulta q(c, sql, {{"EMPRESA", empresa}, {"INICIO", inicio}, {"FIM", fim}});
    QList<TotalCfopGIAM> r;
    for (int i = 0; i < q.count(); ++i) {
        q.linha(i);
        // Filled by position in the order of TotalCfopGIAM, where ICMS comes before ISENTAS and
        // OUTRAS, unlike in the select. All five amounts are Decimal, so a swapped pair would
        // still compile.
        r.append({q.i("CFOP"), q.t("DESCRICAO"), q.dec("VLR_CONTABIL"), q.dec("VLR_BASE_CALCULO"), q.dec("VLR_ICMS"),
                  q.dec("VLR_ISENTAS"), q.dec("VLR_OUTRAS")});
    }
    return r;
}

} // namespace

QString InscricaoEmpresaGIAM(Connection &c, int empresa)
{
    LinhasConsulta q(c, "select INSCRICAO from EMPRESA where EMPRESA = :EMPRESA", {{"EMPRESA", empresa}});
    return q.t("INSCRICAO");
}

// An empty result is kept apart from an assessment of zeros, which lets the form tell the user
// that the month has none.
std::optional<ApuracaoGIAM> LerApuracaoGIAM(Connection &c, int empresa, int mes, int ano)
{
    LinhasConsulta q(c,
                     "select ENTRADA_IMPOSTO, OUTROS_CREDITOS, ESTORNO_DEBITOS, SALDO_ANTERIOR, CREDOR_FINAL, "
                     "SAIDA_IMPOSTO, OUTROS_DEBITOS, ESTORNO_CREDITOS, DEVEDOR_PERIODO from IMPOSTO_APURACAO "
                     "where EMPRESA = :EMPRESA and MES = :MES and ANO = :ANO and IMPOSTO = 1",
                     {{"EMPRESA", empresa}, {"MES", mes}, {"ANO", ano}});
    if (q.vazio())
        return std::nullopt;
    // Nine Decimals matched by position alone: their order must stay that of the fields of
    // ApuracaoGIAM.
    return ApuracaoGIAM{q.dec("ENTRADA_IMPOSTO"), q.dec("OUTROS_CREDITOS"), q.dec("ESTORNO_DEBITOS"),
                        q.dec("SALDO_ANTERIOR"),  q.dec("CREDOR_FINAL"),    q.dec("SAIDA_IMPOSTO"),
                        q.dec("OUTROS_DEBITOS"),  q.dec("ESTORNO_CREDITOS"), q.dec("DEVEDOR_PERIODO")};
}

// The plain join drops an entry whose adjustment code is not registered for the company, because
// the tax is known through that code. The left joins bring in names and drop nothing. Entries of
// one day come in number order.
QList<AjusteGIAM> LerAjustesGIAM(Connection &c, int empresa, const QDate &inicio, const QDate &fim)
{
    LinhasConsulta q(c,
                     "select L.NUMERO, L.DATA, L.AJUSTE, L.VALOR, L.DARE, L.PARCELA, L.CODIGO_RECEITA, "
                     "A.DESCRICAO as NOME_AJUSTE, I.DESCRICAO as NOME_IMPOSTO, O.DESCRICAO as NOME_OPERACAO "
                     "from IMPOSTO_LANCAMENTO L join IMPOSTO_AJUSTE A on A.EMPRESA = L.EMPRESA and A.CODIGO = L.AJUSTE "
                     "left join IMPOSTO_CADASTRO I on I.EMPRESA = A.EMPRESA and I.CODIGO = A.IMPOSTO "
                     "left join IMPOSTO_OPERACAO O on O.CODIGO = A.OPERACAO "
                     "where L.EMPRESA = :EMPRESA and A.IMPOSTO = 1 and L.DATA between :INICIO and :FIM "
                     "order by L.DATA, L.NUMERO",
                     {{"EMPRESA", empresa}, {"INICIO", inicio}, {"FIM", fim}});
    QList<AjusteGIAM> r;
    for (int i = 0; i < q.count(); ++i) {
        q.linha(i);
        r.append({q.i("NUMERO"), q.data("DATA"), q.i("AJUSTE"), q.dec("VALOR"), q.t("DARE"), q.t("PARCELA"),
                  q.t("CODIGO_RECEITA")});
    }
    return r;
}

// Replaces the two lists and leaves the other fields of dados as the caller set them.
void LerTotaisGIAM(Connection &c, int empresa, const QDate &inicio, const QDate &fim, DadosGIAM &dados)
{
    dados.entradas = totais(c, kSqlEntradas, empresa, inicio, fim);
    dados.saidas = totais(c, kSqlSaidas, empresa, inicio, fim);
}
