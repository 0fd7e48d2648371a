/*
 * Recomputes the stored tax assessment of a company for one month. ApurarImpostos deletes the
 * month's rows, has the missing inbound book rows built, reads the sums of invoices and books, and
 * writes a new row for each tax, balanced by CalcularSaldoApuracao. IRPJ and CSLL come from the
 * revenue of a whole quarter, PIS and COFINS from the federal tax rows of the invoices, and ICMS
 * from the books plus the adjustment entries. The order matters: books before sums, and
 * adjustments before the balance. The log and the entries left out go back to the caller.
 */
#include "assessment_run.h"

#include "taxbooks/spedform/sped_fiscal_check.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <algorithm>

namespace
{

using C = ColunaApuracao;

// the outbound invoices that count
const char kFiltroSaidaApuracao[] = "S.EMPRESA = :EMPRESA AND S.CANCELADA = 'N' AND COALESCE(S.CUPOM, 0) = 0 AND "
                                    "S.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND S.EMISSAO BETWEEN :DE AND :ATE";

// Runs a query of sums and gives its single row. The SQL must consist of aggregates without GROUP
// BY: such a query answers one row even when no invoice matches, and front() depends on that. The
// sums are then NULL and become zero.
std::vector<Decimal> somasApuracao(Connection &c, const QString &sql, int empresa, const QDate &de, const QDate &ate,
                                   int imposto = 0)
{
    Query q(&c);
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DE"), de);
    q.setParam(QStringLiteral("ATE"), ate);
    // Zero means that the query has no :IMPOSTO parameter to fill.
    if (imposto)
        q.setParam(QStringLiteral("IMPOSTO"), imposto);
    q.Open();
    std::vector<Decimal> r;
    for (const QVariant &v : q.rows().front())
        r.push_back(dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v));
    return r;
}

// the sums of the rows of `sql`, column by column, each amount rounded to
// the cent by the money rule first: the books and the files add the same
// rounded amounts
std::vector<Decimal> somasArredondadas(Connection &c, const QString &sql, int empresa, const QDate &de,
                                       const QDate &ate)
{
    Query q(&c);
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DE"), de);
    q.setParam(QStringLiteral("ATE"), ate);
    q.Open();
    std::vector<Decimal> r;
    for (const Row &row : q.rows()) {
        // The result takes its width from the rows themselves, so a period without rows gives an
        // empty vector and not a row of zeros.
        r.resize(std::max(r.size(), row.size()));
        // Rounding before adding matters: two rows of 10.004 give 20.00 here, while their plain
        // sum is 20.008. NULL amounts are skipped and count as zero.
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!dbvalue::isNull(row[i]))
                r[i] += ArredondarDinheiro(dbvalue::toDecimal(row[i]));
    }
    return r;
}

// the five sums of the ICMS book rows: accounting value, base, tax, exempt, other
std::vector<Decimal> livroApuracao(Connection &c, bool saida, int empresa, const QDate &de, const QDate &ate)
{
    // The column order is relied upon later: ApurarImpostos copies the five sums by position into
    // the row. Outbound invoices are chosen by their issue date and inbound ones by their entry
    // date.
    const QString somas = QStringLiteral("SELECT E.VALOR_CONTABIL, E.BASE_CALCULO, E.VALOR_ICMS, E.ISENTAS, "
                                         "E.OUTRAS FROM ");
    std::vector<Decimal> r;
    if (saida)
        r = somasArredondadas(c,
                             somas + QStringLiteral("NF_SAIDA_ESCRITURA E JOIN NF_SAIDA S ON S.EMPRESA = E.EMPRESA "
                                                    "AND S.NUMERO = E.NUMERO WHERE ") +
                                 QLatin1String(kFiltroSaidaApuracao),
                             empresa, de, ate);
    else
        r = somasArredondadas(c,
                         somas + QStringLiteral("NF_ENTRADA_ESCRITURA E JOIN NF_ENTRADA N ON N.EMPRESA = E.EMPRESA AND "
                                                "N.NUMERO = E.NUMERO WHERE N.EMPRESA = :EMPRESA AND "
                                                "N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND N.ENTRADA BETWEEN :DE AND :ATE"),
                         empresa, de, ate);
    // Without book rows the vector is empty; this makes it five zeros, so that callers may index 0
    // to 4 freely.
    r.resize(5);
    return r;
}

// the revenue of the outbound invoices of a quarter, goods and services:
// what each invoice bills less the IPI and the ST it charges for others,
// its services at their amount and the rest as goods; invoices without book
// rows (a service order's, the billing run's) count as the others do
struct ReceitaTrimestre {
    Decimal mercadorias;
    Decimal servicos;
};

ReceitaTrimestre receitaTrimestre(Connection &c, int empresa, const QDate &de, const QDate &ate)
{
    // An invoice with a total of 1150, IPI of 100 and ST of 50 bills 1000. If 300 of that are
    // services, the subtraction at the end leaves 700 as goods. COALESCE is applied to each term,
    // since one NULL would otherwise drop the whole invoice from the sum.
    const std::vector<Decimal> total = somasApuracao(
        c,
        QStringLiteral("SELECT SUM(COALESCE(S.TOTAL, 0) - COALESCE(S.IPI, 0) - COALESCE(S.ICMS_SUBSTITUICAO, 0)) "
                       "FROM NF_SAIDA S WHERE ") +
            QLatin1String(kFiltroSaidaApuracao),
        empresa, de, ate);
    const std::vector<Decimal> servicos = somasApuracao(
        c,
        QStringLiteral("SELECT SUM(COALESCE(V.QTD, 0) * COALESCE(V.VALOR, 0) - COALESCE(V.DESCONTO, 0)) FROM "
                       "NF_SAIDA_SERVICO V JOIN NF_SAIDA S ON S.EMPRESA = V.EMPRESA AND S.NUMERO = V.NUMERO WHERE ") +
            QLatin1String(kFiltroSaidaApuracao),
        empresa, de, ate);
    return {total.front() - servicos.front(), servicos.front()};
}

// the presumed profit rate of services for IRPJ and CSLL, percent
constexpr int kPresuncaoServicos = 32;

// the share of goods revenue that forms the tax's base: the tax register's,
// or when it states none the law's for trade (IRPJ 8 %, CSLL 12 %)
Decimal presuncaoMercadorias(Connection &c, int empresa, int imposto)
{
    const Decimal lei(imposto == 7 ? 8 : 12);
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT ALIQUOTA_BC FROM IMPOSTO_CADASTRO WHERE EMPRESA = :EMPRESA AND CODIGO = :IMPOSTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("IMPOSTO"), imposto);
    q.Open();
    if (q.rows().empty() || dbvalue::isNull(q.rows().front()[0]))
        return lei;
    const Decimal r = dbvalue::toDecimal(q.rows().front()[0]);
    // A rate of zero or less counts as not stated, just like a missing row or NULL, and the rate
    // of the law is used.
    return r > Decimal() ? r : lei;
}

// Reads the entries of one tax in the period, with the operation reached through their adjustment
// code. The joins are inner ones: an entry whose adjustment, tax or operation is not registered
// does not appear here, and so is not among those reported as left out either.
std::vector<AjusteApuracao> ajustesApuracao(Connection &c, int empresa, int imposto, const QDate &de, const QDate &ate)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT L.NUMERO, L.DATA, O.CODIGO, L.VALOR FROM IMPOSTO_LANCAMENTO L "
        "JOIN IMPOSTO_AJUSTE A ON A.EMPRESA = L.EMPRESA AND A.CODIGO = L.AJUSTE "
        "JOIN IMPOSTO_CADASTRO I ON I.EMPRESA = A.EMPRESA AND I.CODIGO = A.IMPOSTO "
        "JOIN IMPOSTO_OPERACAO O ON O.CODIGO = A.OPERACAO "
        "WHERE L.EMPRESA = :EMPRESA AND A.IMPOSTO = :IMPOSTO AND L.DATA BETWEEN :DE AND :ATE ORDER BY L.DATA, L.NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("IMPOSTO"), imposto);
    q.setParam(QStringLiteral("DE"), de);
    q.setParam(QStringLiteral("ATE"), ate);
    q.Open();
    std::vector<AjusteApuracao> r;
    for (const Row &row : q.rows())
        r.push_back({int(dbvalue::toInt(row[0])), dbvalue::toDate(row[1]), int(dbvalue::toInt(row[2])),
                     dbvalue::isNull(row[3]) ? Decimal() : dbvalue::toDecimal(row[3])});
    return r;
}

// Inserts one assessment row with values bound by position. Columns and values must be listed in
// the same order: four for the key, the 27 amounts, then four for the author, 35 in all. The marks
// are counted from the columns, so they follow when an amount is added to the enum and to the
// names.
void gravarApuracao(Connection &c, int empresa, int mes, int ano, int imposto, const LinhaApuracao &l,
                    const AutorApuracao &autor)
{
    QStringList colunas{QStringLiteral("EMPRESA"), QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("IMPOSTO")};
    for (const char *n : NomesColunasApuracao())
        colunas << QString::fromLatin1(n);
    colunas << QStringLiteral("USUARIO_NOME") << QStringLiteral("USUARIO_TERMINAL") << QStringLiteral("USUARIO_DATA")
            << QStringLiteral("USUARIO_HORA");
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO IMPOSTO_APURACAO (%1) VALUES (%2)")
                 .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    std::vector<QVariant> valores{empresa, mes, ano, imposto};
    // The array is in enum order, which is also the order of NomesColunasApuracao used for the
    // columns above.
    for (const Decimal &v : l.valores)
        valores.push_back(QVariant::fromValue(v));
    valores.insert(valores.end(), {autor.usuario, autor.terminal, autor.data, autor.hora});
    q.ExecSQL(valores);
}

} // namespace

ResultadoApuracao ApurarImpostos(Connection &c, int empresa, const QDate &de, const QDate &ate,
                                 const AutorApuracao &autor)
{
    // Everything is done inside the lambda, including the creation of the result, so a repeated
    // run starts with an empty log and empty lists instead of adding to those of the failed one.
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        ResultadoApuracao r;
        // The month comes from the final date alone, while the sums cover the whole period given.
        // A run from 15/01 to 10/02 replaces the rows of February and leaves those of January as
        // they are.
        r.mes = ate.month();
        r.ano = ate.year();
        // The rows of every tax of the month go, so a run can be repeated without leaving two rows
        // for the same tax.
        Query apagar(&c);
        apagar.setSQL(QStringLiteral("DELETE FROM IMPOSTO_APURACAO WHERE EMPRESA = :EMPRESA AND ANO = :ANO AND MES = :MES"));
        apagar.setParam(QStringLiteral("EMPRESA"), empresa);
        apagar.setParam(QStringLiteral("ANO"), r.ano);
        apagar.setParam(QStringLiteral("MES"), r.mes);
        apagar.ExecSQL();

        // the inbound invoices of the period without book rows get them first,
        // through their one builder, each told in the log
        ValidarEscrituracaoEntrada(c, empresa, de, ate, [&](const QString &linha) { r.log << linha; });
        // Has to follow the step above: livroApuracao reads the book rows, and an inbound invoice
        // without any would add nothing to the sums.
        const std::vector<Decimal> entrada = livroApuracao(c, false, empresa, de, ate);
        const std::vector<Decimal> saida = livroApuracao(c, true, empresa, de, ate);
        // Takes the row by value, so the balance is computed on a copy. Whatever belongs in the
        // balance must be in the row before this call.
        const auto gravar = [&](int imposto, LinhaApuracao l) {
            CalcularSaldoApuracao(l);
            gravarApuracao(c, empresa, r.mes, r.ano, imposto, l, autor);
            r.impostos.push_back(imposto);
        };
        // IRPJ and CSLL are written only in the month that closes a quarter. Their revenue covers
        // all three months, whatever the initial date: a run from 01/03 to 31/03 reads from 01/01
        // to 31/03.
        if (const auto trimestre = TrimestreDoMes(r.mes, r.ano)) {
            const ReceitaTrimestre receita = receitaTrimestre(c, empresa, trimestre->first, trimestre->second);
            // The first item of each pair is the tax code stored and looked up in the register;
            // the number in brackets is only part of the log text and differs from it.
            for (const auto &[imposto, texto] : {std::pair{7, "[1] IRRPJ - Imposto Renda      OK"},
                                                 std::pair{6, "[5] CSLL - Contribuição Social OK"}}) {
                LinhaApuracao l;
                l[C::SaidaVlrContabil] = receita.mercadorias + receita.servicos;
                // With goods of 10000 at 8 % and services of 5000 at 32 %, the base is (80000 +
                // 160000) / 100 = 2400. For CSLL at 12 % the same revenue gives 2800.
                l[C::SaidaBc] = (receita.mercadorias * presuncaoMercadorias(c, empresa, imposto) +
                                 receita.servicos * Decimal(kPresuncaoServicos))
                                    .divide(Decimal(100), 6);
                gravar(imposto, l);
                r.log << QString::fromUtf8(texto);
            }
        }
        for (const auto &[imposto, texto] : {std::pair{4, "[6] PIS - Pis/Pasep            OK"},
                                             std::pair{5, "[7] COFINS - COFINS            OK"}}) {
            // The base and the tax are added up from the rows of this tax on each invoice, under
            // the same filter as the outbound book, so both cover the same invoices.
            const std::vector<Decimal> federal = somasApuracao(
                c,
                QStringLiteral("SELECT SUM(F.VLR_BC), SUM(F.VLRTOTAL) FROM NF_SAIDA_FEDERAL F JOIN NF_SAIDA S ON "
                               "S.EMPRESA = F.EMPRESA AND S.NUMERO = F.NUMERO WHERE F.IMPOSTO = :IMPOSTO AND ") +
                    QLatin1String(kFiltroSaidaApuracao),
                empresa, de, ate, imposto);
            LinhaApuracao l;
            // The accounting value is the one of the ICMS book, already summed above. No credits
            // are set in this row, so a tax of 200 becomes a balance payable of 200.
            l[C::SaidaVlrContabil] = saida[0];
            l[C::SaidaBc] = federal[0];
            l[C::SaidaImposto] = federal[1];
            gravar(imposto, l);
            r.log << QString::fromUtf8(texto);
        }
        LinhaApuracao icms;
        // Works because each group of five in ColunaApuracao follows the order of the SELECT in
        // livroApuracao: with i = 2, EntradaImposto receives the sum of VALOR_ICMS. Reordering
        // either one would put amounts in the wrong columns without any error.
        for (int i = 0; i < 5; ++i) {
            icms.valores[std::size_t(C::EntradaVlrContabil) + i] = entrada[i];
            icms.valores[std::size_t(C::SaidaVlrContabil) + i] = saida[i];
        }
        // Only entries whose adjustment belongs to tax 1 are read and added. This comes before
        // gravar, because the balance takes in the adjusted columns.
        r.semTratamento = AplicarAjustes(icms, ajustesApuracao(c, empresa, 1, de, ate));
        gravar(1, icms);
        // The commit is the last step, after the deletion and all the new rows, so that they take
        // effect together.
        ts.commit();
        return r;
    });
}
