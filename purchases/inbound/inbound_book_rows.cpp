/*
 * Rebuilds, deletes and checks the fiscal book rows of one inbound invoice in the database. A
 * rebuild locks the header row and reads it, deletes the stored rows, loads the items with the tax
 * sets that fit the header's transaction and states, hands them to the pure calculation, inserts
 * what comes back and updates the header totals. The rebuild and the deletion each run inside a
 * transaction scope that is repeated whole on a conflict. The check uses the same reading and
 * calculation, writes nothing, and compares the outcome with the stored ICMS rows.
 */
#include "inbound_book_rows.h"

#include "invoicing/invoice_book_rows_calc.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"

#include <map>
#include <tuple>

using namespace sql_nomeado;

namespace
{

// The header as one rebuild sees it. While existe is false the other fields hold only their
// defaults, so callers test it before they calculate or write.
struct CabecalhoEntrada {
    bool existe = false;
    int transacao = 0;
    QString origem, destino; // the supplier's state and the company's
    AdicionaisCabecalho adicionais;
};

// Takes the header row's lock (two rebuilds of one invoice meet here and
// run one after the other) and reads it.
CabecalhoEntrada lerCabecalho(Connection &c, int empresa, int numero)
{
    CabecalhoEntrada h;
    // The left joins keep the header readable when the supplier, the company or one of their
    // cities has no row; only the joined state is missing then. This read takes no lock itself,
    // which lets the check use it too.
    auto q = abrir(c,
                   QStringLiteral("SELECT N.TRANSACAO, N.FRETE, N.SEGURO, N.OUTRAS_DESPESAS, N.IPI, "
                                  "N.ICMS_SUBSTITUICAO, UO.UF AS ORIGEM, UD.UF AS DESTINO FROM NF_ENTRADA N "
                                  "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR "
                                  "LEFT JOIN CIDADE UO ON UO.CIDADE = F.CIDADE "
                                  "LEFT JOIN EMPRESA E ON E.EMPRESA = N.EMPRESA "
                                  "LEFT JOIN CIDADE UD ON UD.CIDADE = E.CIDADE "
                                  "WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return h;
    h.existe = true;
    h.transacao = inteiro(*q, "TRANSACAO");
    h.origem = texto(*q, "ORIGEM");
    h.destino = texto(*q, "DESTINO");
    h.adicionais.frete = decimal(*q, "FRETE");
    h.adicionais.seguro = decimal(*q, "SEGURO");
    h.adicionais.despesas = decimal(*q, "OUTRAS_DESPESAS");
    h.adicionais.ipi = decimal(*q, "IPI");
    h.adicionais.substituicao = decimal(*q, "ICMS_SUBSTITUICAO");
    return h;
}

// The lock comes before the read, so the charges and the transaction code used by the rebuild
// cannot be changed by another workstation until this transaction ends. An invoice the company
// does not have gives a header with existe false.
CabecalhoEntrada travarCabecalho(Connection &c, int empresa, int numero)
{
    if (!TravarNotaEntrada(c, empresa, numero))
        return {};
    return lerCabecalho(c, empresa, numero);
}


// The accumulator lines of the tax sets of the invoice's transaction and
// states, by tax group; two sets for the same group: the lower CONJUNTO.
std::map<int, std::vector<AcumuladorEntrada>> acumuladores(Connection &c, int empresa, const CabecalhoEntrada &h)
{
    // One query brings the lines of all tax groups for this transaction and pair of states, so the
    // item loop looks its group up in memory instead of asking the database once per item.
    auto q = abrir(c,
                   QStringLiteral("SELECT C.GRUPO, A.IMPOSTO, A.ALIQUOTA, A.BASE_CALCULO FROM CONJUNTO_TRIBUTACAO C "
                                  "JOIN CONJUNTO_ACUMULADOR A ON A.EMPRESA = C.EMPRESA AND A.TRANSACAO = C.TRANSACAO "
                                  "AND A.GRUPO = C.GRUPO AND A.CONJUNTO = C.CONJUNTO "
                                  "WHERE C.EMPRESA = :EMPRESA AND C.TRANSACAO = :TRANSACAO AND C.UF_ORIGEM = :ORIGEM "
                                  "AND C.UF_DESTINO = :DESTINO AND C.CONJUNTO = (SELECT MIN(C2.CONJUNTO) FROM "
                                  "CONJUNTO_TRIBUTACAO C2 WHERE C2.EMPRESA = C.EMPRESA AND C2.TRANSACAO = C.TRANSACAO "
                                  "AND C2.GRUPO = C.GRUPO AND C2.UF_ORIGEM = C.UF_ORIGEM AND "
                                  "C2.UF_DESTINO = C.UF_DESTINO) ORDER BY C.GRUPO, A.IMPOSTO"),
                   {{"EMPRESA", empresa}, {"TRANSACAO", h.transacao}, {"ORIGEM", h.origem}, {"DESTINO", h.destino}});
    std::map<int, std::vector<AcumuladorEntrada>> m;
    for (int r = 0; r < q->RecordCount(); ++r)
        m[inteiro(*q, "GRUPO", r)].push_back(
            {inteiro(*q, "GRUPO", r), inteiro(*q, "IMPOSTO", r), decimal(*q, "ALIQUOTA", r),
             decimal(*q, "BASE_CALCULO", r)});
    return m;
}

// Loads the items in ITEM order. The order matters to the result: the calculation gives the last
// line the cents left over from sharing the header's charges, so a different order could move them
// to another CFOP.
std::vector<LinhaEntrada> linhas(Connection &c, int empresa, int numero, const CabecalhoEntrada &h)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.VALOR, I.DESCONTO, I.QTD, I.TOTAL, I.CFOP, I.CST_ICMS, I.CST_PIS, "
                                  "I.CST_COFINS, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, "
                                  "I.BASE_CALCULO_ICMS, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, I.IPI, I.SUBSTITUICAO, "
                                  "P.GRUPO_TRIBUTACAO "
                                  "FROM NF_ENTRADA_ITEM I "
                                  "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    std::vector<LinhaEntrada> ls;
    // Without items the tax sets are not queried at all; the calculation then answers no rows and
    // zero totals.
    if (q->IsEmpty())
        return ls;
    const auto conjuntos = acumuladores(c, empresa, h);
    for (int r = 0; r < q->RecordCount(); ++r) {
        LinhaEntrada l;
        l.valor = decimal(*q, "VALOR", r);
        l.desconto = decimal(*q, "DESCONTO", r);
        l.qtd = decimal(*q, "QTD", r);
        l.total = decimal(*q, "TOTAL", r);
        l.cfop = inteiro(*q, "CFOP", r);
        l.cstIcms = inteiro(*q, "CST_ICMS", r);
        l.cstPis = inteiro(*q, "CST_PIS", r);
        l.cstCofins = inteiro(*q, "CST_COFINS", r);
        l.aliquotaIcms = decimal(*q, "ALIQUOTA_ICMS", r);
        l.aliquotaPis = decimal(*q, "ALIQUOTA_PIS", r);
        l.aliquotaCofins = decimal(*q, "ALIQUOTA_COFINS", r);
        l.baseIcms = decimal(*q, "BASE_CALCULO_ICMS", r);
        l.basePis = decimal(*q, "BASE_CALCULO_PIS", r);
        l.baseCofins = decimal(*q, "BASE_CALCULO_COFINS", r);
        l.ipi = decimal(*q, "IPI", r);
        l.substituicao = decimal(*q, "SUBSTITUICAO", r);
        // A product that is missing or has no tax group, or a group without a set for these
        // states, leaves the accumulator list empty. The line still counts in the ICMS, PIS and
        // COFINS rows.
        if (!dbvalue::isNull(q->value(QStringLiteral("GRUPO_TRIBUTACAO"), r))) {
            const auto a = conjuntos.find(inteiro(*q, "GRUPO_TRIBUTACAO", r));
            if (a != conjuntos.end())
                l.acumuladores = a->second;
        }
        ls.push_back(std::move(l));
    }
    return ls;
}

// the book rows the stored items and header make
EscrituracaoEntrada calcular(Connection &c, int empresa, int numero, const CabecalhoEntrada &h)
{
    // The charges are passed by position, so this order has to follow the fields of
    // DocumentoEntrada: freight, insurance, other expenses, IPI, ICMS-ST.
    const AdicionaisCabecalho &a = h.adicionais;
    return CalcularEscrituracaoEntrada(linhas(c, empresa, numero, h),
                                       {a.frete, a.seguro, a.despesas, a.ipi, a.substituicao});
}

void excluir(Connection &c, int empresa, int numero)
{
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list,
    // while the company and the number stay bound.
    for (const char *tabela : {"NF_ENTRADA_ACUMULADOR", "NF_ENTRADA_ESCRITURA", "NF_ENTRADA_FEDERAL"})
        executar(c,
                 QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                     .arg(QString::fromLatin1(tabela)),
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
}

// Expects the invoice's old rows to be gone already, since the sequences start again at 1 for each
// rebuild. The inserts bind by position: a column added to one of them needs its value at the same
// place in the ExecSQL list.
void gravar(Connection &c, int empresa, int numero, const CabecalhoEntrada &h, const EscrituracaoEntrada &e)
{
    // Each of the three inserts is prepared only when it has rows. The header update further down
    // runs in any case, so an invoice whose items were all removed does not keep its former
    // totals.
    if (!e.acumuladores.empty()) {
        Query &q = c.prepared(QStringLiteral(
            "INSERT INTO NF_ENTRADA_ACUMULADOR (EMPRESA, NUMERO, GT, IMPOSTO, SEQUENCIA, VLR_CONTABIL, BASE_CALCULO, "
            "ALIQUOTA, VLR_IMPOSTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const AcumuladorEscrito &a : e.acumuladores)
            q.ExecSQL({empresa, numero, a.grupo, a.imposto, a.sequencia, dec(a.valorContabil), dec(a.baseCalculo),
                       dec(a.aliquota), dec(a.valorImposto)});
    }
    if (!e.icms.empty()) {
        Query &q = c.prepared(QStringLiteral(
            "INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, "
            "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const IcmsEscrito &r : e.icms)
            q.ExecSQL({empresa, numero, r.sequencia, r.cst, r.cfop, dec(r.valorContabil), dec(r.baseCalculo),
                       dec(r.aliquota), dec(r.valorIcms), dec(r.isentas), dec(r.outras)});
    }
    if (!e.federais.empty()) {
        Query &q = c.prepared(QStringLiteral(
            "INSERT INTO NF_ENTRADA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, VLR_ITEM, VLR_BC, ALIQUOTA, "
            "VLRTOTAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const FederalEscrito &f : e.federais)
            q.ExecSQL({empresa, numero, f.imposto, f.cst, f.cfop, dec(f.valorItem), dec(f.baseCalculo),
                       dec(f.aliquota), dec(f.valorTotal)});
    }
    // Header amounts are rounded here, once, after all sums are done. The products total, PIS and
    // COFINS arrive unrounded; halves go to the even digit, so 10.125 is stored as 10.12 and
    // 10.135 as 10.14.
    const auto duas = [](const Decimal &v) { return dec(v.roundHalfEven(2)); };
    // the extras typed in the closing stay in the document's total
    executar(c,
             QStringLiteral("UPDATE NF_ENTRADA SET TOTAL_PRODUTOS = :PRODUTOS, TOTAL = :TOTAL, "
                            "BASE_CALCULO_ICMS = :BASE, ICMS = :ICMS, PIS = :PIS, COFINS = :COFINS "
                            "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
             {{"PRODUTOS", duas(e.totalProdutos)},
              {"TOTAL", duas(TotalDaNota(e.totalProdutos, h.adicionais))},
              {"BASE", duas(e.baseIcms)},
              {"ICMS", duas(e.valorIcms)},
              {"PIS", duas(e.pis)},
              {"COFINS", duas(e.cofins)},
              {"EMPRESA", empresa},
              {"NUMERO", numero}});
}

// The statement passed in must take EMPRESA and NUMERO and name its result columns CFOP and VALOR.
std::vector<ContabilPorCfop> somasPorCfop(Connection &c, const QString &sql, int empresa, int numero)
{
    auto q = abrir(c, sql, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    std::vector<ContabilPorCfop> r;
    for (int i = 0; i < q->RecordCount(); ++i)
        r.push_back({inteiro(*q, "CFOP", i), decimal(*q, "VALOR", i)});
    return r;
}

} // namespace

bool TravarNotaEntrada(Connection &c, int empresa, int numero)
{
    // Setting NUMERO to itself changes no data; the update is there for the row lock it takes. The
    // affected row count also tells whether the invoice exists, without a second query.
    auto trava = preparar(c,
                          QStringLiteral("UPDATE NF_ENTRADA SET NUMERO = NUMERO WHERE EMPRESA = :EMPRESA AND "
                                         "NUMERO = :NUMERO"),
                          {{"EMPRESA", empresa}, {"NUMERO", numero}});
    return ExecutarAguardando(*trava) > 0;
}

EscrituracaoEntrada ReconstruirEscrituracaoEntrada(Connection &c, int empresa, int numero)
{
    // The whole block is what gets repeated on a conflict. The header and the result are therefore
    // local to it: a new attempt locks and reads again and carries nothing over from the failed
    // one.
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        EscrituracaoEntrada e;
        const CabecalhoEntrada h = travarCabecalho(c, empresa, numero);
        // The lock is already held here, so the deletion, the reading of the items and the writing
        // act as one step towards another rebuild of the same invoice. For an unknown invoice the
        // block commits without a change and answers an empty result.
        if (h.existe) {
            excluir(c, empresa, numero);
            e = calcular(c, empresa, numero, h);
            gravar(c, empresa, numero, h, e);
        }
        ts.commit();
        return e;
    });
}

void GerarEscrituracaoEntrada(Connection &c, int empresa, int numero)
{
    // Same rebuild with its answer dropped, for callers that need only the stored rows.
    ReconstruirEscrituracaoEntrada(c, empresa, numero);
}

// Touches the three book tables only. The header keeps the totals of the last rebuild.
void ExcluirEscrituracaoEntrada(Connection &c, int empresa, int numero)
{
    RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        excluir(c, empresa, numero);
        ts.commit();
    });
}

bool ValidarSPED(Connection &c, int empresa, int numero)
{
    // the rows the items and the header make now, against the stored ones
    std::vector<ContabilPorCfop> esperadas;
    // Plain read without the header lock. For an unknown invoice the expected side stays empty, so
    // the answer is true only if the stored rows add up to zero for each CFOP, as they do when
    // there are none.
    const CabecalhoEntrada h = lerCabecalho(c, empresa, numero);
    if (h.existe)
        for (const IcmsEscrito &r : calcular(c, empresa, numero, h).icms)
            esperadas.push_back({r.cfop, r.valorContabil});
    // The expected side may name a CFOP several times, once per situation and rate, while the
    // stored side is summed by the query. Rows of 100.00 and 50.00 under one CFOP thus match a
    // stored 150.00. Only the accounting value is compared: a change of rate, base or situation
    // alone does not show here.
    return EscrituracaoConfere(
        esperadas,
        somasPorCfop(c,
                     QStringLiteral("SELECT CFOP, SUM(VALOR_CONTABIL) AS VALOR FROM NF_ENTRADA_ESCRITURA WHERE "
                                    "EMPRESA = :EMPRESA AND NUMERO = :NUMERO GROUP BY CFOP"),
                     empresa, numero));
}
