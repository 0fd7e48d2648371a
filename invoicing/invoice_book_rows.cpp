/*
 * Reads outbound invoices with their product lines from the database, turns them into fiscal book
 * rows and stores those rows together with the header totals. A Filtro picks one invoice or a
 * period, and the same filter drives both the reading and the removal, so a rebuild removes only
 * what it can write again. lerNotas builds the invoices in memory, then Gravacao replaces line
 * amounts with those of the NF-e, has CalcularEscrituracaoSaida group them, and inserts the
 * result. Old rows must be removed before writing, since the writer only inserts. The two rebuilds
 * wrap removal, writing and the update of the orders' receivables in one transaction that is
 * repeated on conflict.
 */
#include "invoice_book_rows.h"

#include "nfe/nfe_document.h"

#include "sales/order_approval.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <map>
#include <set>
#include <memory>
#include <tuple>

namespace
{

// Carries the amount into the parameter list as an exact Decimal, with no pass through floating
// point.
QVariant dec(const Decimal &v) { return QVariant::fromValue(v); }

// which invoices a run reads: one by its number, or those of a period
struct Filtro {
    // Zero is the switch to a period: de and ate count only then, so a caller that wants one
    // invoice must pass a non-zero number.
    int numero = 0;
    QDate de, ate;
    // The text refers to NF_SAIDA by the alias S, so each statement that embeds it must use that
    // alias.
    QString onde() const
    {
        // a period takes the invoices with product lines: the rows and
        // totals of the others (services, imported reductions) came from
        // elsewhere and stay as they are
        return numero ? QStringLiteral("S.NUMERO = :NUMERO")
                      : QStringLiteral("S.EMISSAO BETWEEN :DE AND :ATE AND EXISTS (SELECT 1 FROM NF_SAIDA_ITEM L "
                                       "WHERE L.EMPRESA = S.EMPRESA AND L.NUMERO = S.NUMERO)");
    }
    // Binds just the parameters that onde() put in the text, so the two must change together.
    // EMPRESA is bound in both cases because the statements name it themselves, outside onde().
    void aplicar(Query &q, int empresa) const
    {
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        if (numero) {
            q.setParam(QStringLiteral("NUMERO"), numero);
        } else {
            q.setParam(QStringLiteral("DE"), de);
            q.setParam(QStringLiteral("ATE"), ate);
        }
    }
};

// One invoice in memory. The order, transaction and states come from its header; the lines are
// added by a second query and changed later by gravar on its own copy.
struct Cabecalho {
    int numero = 0;
    int transacao = 0;
    int pedido = 0; // the order it bills, 0 none
    QString origem, destino; // the company's state and the customer's
    // Enters the total only when the invoice has no NF-e item amounts; otherwise gravar takes the
    // total from those items.
    AdicionaisCabecalho adicionais;
    std::vector<LinhaEscrituracao> linhas;
};

// the accumulators of the company's tax sets, by transaction, group and the
// two states; two sets of the same four values: the lower CONJUNTO
using ChaveConjunto = std::tuple<int, int, QString, QString>;
// Loads the sets of the whole company in one query, so a long period does not query per line. With
// sets 3 and 7 both for transaction 1, group 2, SP to RJ, only the accumulators of set 3 are
// loaded. If set 3 has none, set 7 does not step in, because the lowest CONJUNTO is chosen before
// its accumulators are looked at.
std::map<ChaveConjunto, std::vector<AcumuladorLinha>> acumuladores(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT C.TRANSACAO, C.GRUPO, C.CONJUNTO, C.UF_ORIGEM, C.UF_DESTINO, A.IMPOSTO, A.ALIQUOTA, A.BASE_CALCULO, "
        "I.DESCRICAO FROM CONJUNTO_TRIBUTACAO C "
        "JOIN CONJUNTO_ACUMULADOR A ON A.EMPRESA = C.EMPRESA AND A.TRANSACAO = C.TRANSACAO AND A.GRUPO = C.GRUPO "
        "AND A.CONJUNTO = C.CONJUNTO "
        "JOIN IMPOSTO_CADASTRO I ON I.EMPRESA = C.EMPRESA AND I.CODIGO = A.IMPOSTO "
        "WHERE C.EMPRESA = :EMPRESA "
        "AND C.CONJUNTO = (SELECT MIN(C2.CONJUNTO) FROM CONJUNTO_TRIBUTACAO C2 WHERE C2.EMPRESA = C.EMPRESA "
        "AND C2.TRANSACAO = C.TRANSACAO AND C2.GRUPO = C.GRUPO AND C2.UF_ORIGEM = C.UF_ORIGEM "
        "AND C2.UF_DESTINO = C.UF_DESTINO) "
        "ORDER BY C.TRANSACAO, C.GRUPO, A.IMPOSTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::map<ChaveConjunto, std::vector<AcumuladorLinha>> m;
    for (int r = 0; r < q.RecordCount(); ++r) {
        AcumuladorLinha a;
        a.grupo = int(dbvalue::toInt(q.value(QStringLiteral("GRUPO"), r)));
        a.imposto = int(dbvalue::toInt(q.value(QStringLiteral("IMPOSTO"), r)));
        a.descricao = dbvalue::toString(q.value(QStringLiteral("DESCRICAO"), r)).trimmed();
        a.aliquota = dbvalue::toDecimal(q.value(QStringLiteral("ALIQUOTA"), r));
        a.baseCalculo = dbvalue::toDecimal(q.value(QStringLiteral("BASE_CALCULO"), r));
        // The states are trimmed here exactly as lerNotas trims those of the invoice; a padded
        // value on one side would make the lookup miss. The taxes of one set collect under one
        // key, in IMPOSTO order.
        m[{int(dbvalue::toInt(q.value(QStringLiteral("TRANSACAO"), r))), a.grupo,
           dbvalue::toString(q.value(QStringLiteral("UF_ORIGEM"), r)).trimmed(),
           dbvalue::toString(q.value(QStringLiteral("UF_DESTINO"), r)).trimmed()}]
            .push_back(a);
    }
    return m;
}

// the invoices of the run with their lines, in NUMERO order
std::vector<Cabecalho> lerNotas(Connection &c, int empresa, const Filtro &f)
{
    std::vector<Cabecalho> notas;
    // Maps NUMERO to a position in notas, so that lines read by the second query find their
    // invoice.
    std::map<int, std::size_t> indice;
    {
        Query q(&c);
        // The left joins keep an invoice whose customer or city is not found. Its state then comes
        // out without a value, so normally no tax set matches, but the other book rows are still
        // written.
        q.setSQL(QStringLiteral("SELECT S.NUMERO, S.PEDIDO, S.IPI, S.ICMS_SUBSTITUICAO, S.FRETE, S.SEGURO, S.DESPESAS, "
                                "S.DESCONTO, S.DESCONTO_ICMS, S.TRANSACAO, UE.UF AS UF_ORIGEM, UC.UF AS UF_DESTINO, "
                                "(SELECT SUM((COALESCE(V.VALOR, 0) - COALESCE(V.DESCONTO, 0)) * COALESCE(V.QTD, 0)) "
                                "FROM NF_SAIDA_SERVICO V WHERE V.EMPRESA = S.EMPRESA AND V.NUMERO = S.NUMERO) "
                                "AS SERVICOS "
                                "FROM NF_SAIDA S "
                                "LEFT JOIN CLIENTE CL ON CL.CLIENTE = S.CLIENTE "
                                "LEFT JOIN CIDADE UC ON UC.CIDADE = CL.CIDADE "
                                "LEFT JOIN EMPRESA E ON E.EMPRESA = S.EMPRESA "
                                "LEFT JOIN CIDADE UE ON UE.CIDADE = E.CIDADE "
                                "WHERE S.EMPRESA = :EMPRESA AND ") +
                 f.onde() + QStringLiteral(" ORDER BY S.NUMERO"));
        f.aplicar(q, empresa);
        q.Open();
        notas.reserve(q.RecordCount());
        for (int r = 0; r < q.RecordCount(); ++r) {
            const auto d = [&](const char *n) { return dbvalue::toDecimal(q.value(QString::fromLatin1(n), r)); };
            Cabecalho h;
            h.numero = int(dbvalue::toInt(q.value(QStringLiteral("NUMERO"), r)));
            h.transacao = int(dbvalue::toInt(q.value(QStringLiteral("TRANSACAO"), r)));
            h.pedido = int(dbvalue::toInt(q.value(QStringLiteral("PEDIDO"), r)));
            h.origem = dbvalue::toString(q.value(QStringLiteral("UF_ORIGEM"), r)).trimmed();
            h.destino = dbvalue::toString(q.value(QStringLiteral("UF_DESTINO"), r)).trimmed();
            // The braces fill AdicionaisCabecalho by position, so this order must follow its
            // declaration. The services are summed at full precision and rounded to money once, at
            // the end.
            h.adicionais = {d("IPI"),      d("ICMS_SUBSTITUICAO"), d("FRETE"),        d("SEGURO"),
                            d("DESPESAS"), d("DESCONTO"),          d("DESCONTO_ICMS"),
                            ArredondarDinheiro(d("SERVICOS"))};
            indice[h.numero] = notas.size();
            notas.push_back(std::move(h));
        }
    }
    // With no invoice there is nothing to attach, so the tax sets and lines are not queried.
    if (notas.empty())
        return notas;
    const auto conjuntos = acumuladores(c, empresa);
    Query q(&c);
    // Uses the same filter as the header query, so the lines belong to invoices already in notas.
    // The order by ITEM matters because gravar pairs lines with NF-e items by position. A line
    // whose product is not found is kept, only without a tax group.
    q.setSQL(
        QStringLiteral(
            "SELECT I.NUMERO, I.VALOR, I.DESCONTO, I.QTD, I.CFOP, I.CST_ICMS, I.CST_PIS, I.CST_COFINS, "
            "I.CST_IPI, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.ALIQUOTA_IPI, I.ALIQUOTA_INTERNA, "
            "I.ALIQUOTA_SUBSTITUICAO, I.BASE_CALCULO_ICMS, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, "
            "I.BASE_CALCULO_IPI, I.BASE_CALCULO_ST, I.SUBSTITUICAO, I.IPI AS VALOR_IPI, P.GRUPO_TRIBUTACAO "
            "FROM NF_SAIDA S JOIN NF_SAIDA_ITEM I ON I.EMPRESA = S.EMPRESA AND I.NUMERO = S.NUMERO "
            "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
            "WHERE S.EMPRESA = :EMPRESA AND ") +
        f.onde() + QStringLiteral(" ORDER BY I.NUMERO, I.ITEM"));
    f.aplicar(q, empresa);
    q.Open();
    // Looks up each column's position once instead of by name on every row. The numbers passed to
    // i() and d() below are places in this list: NUMERO fills 0 and 1, VALOR is 2 and
    // GRUPO_TRIBUTACAO is 23. A name inserted in the middle shifts all that follow, so add new
    // ones at the end.
    std::vector<int> col;
    for (const char *n : {"NUMERO", "NUMERO", "VALOR", "DESCONTO", "QTD", "CFOP", "CST_ICMS", "CST_PIS",
                          "CST_COFINS", "CST_IPI", "ALIQUOTA_ICMS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_IPI",
                          "ALIQUOTA_INTERNA", "ALIQUOTA_SUBSTITUICAO", "BASE_CALCULO_ICMS", "BASE_CALCULO_PIS",
                          "BASE_CALCULO_COFINS", "BASE_CALCULO_IPI", "BASE_CALCULO_ST", "SUBSTITUICAO", "VALOR_IPI",
                          "GRUPO_TRIBUTACAO"})
        col.push_back(q.fieldIndex(QString::fromLatin1(n)));
    for (const auto &row : q.rows()) {
        const auto i = [&](int k) { return int(dbvalue::toInt(row[col[k]])); };
        const auto d = [&](int k) { return dbvalue::toDecimal(row[col[k]]); };
        // valorDocumento stays unset here; gravar fills it when the NF-e gives amounts for the
        // item.
        LinhaEscrituracao l;
        l.valor = d(2);
        l.desconto = d(3);
        l.qtd = d(4);
        l.cfop = i(5);
        l.cstIcms = i(6);
        l.cstPis = i(7);
        l.cstCofins = i(8);
        l.cstIpi = i(9);
        l.aliquotaIcms = d(10);
        l.aliquotaPis = d(11);
        l.aliquotaCofins = d(12);
        l.aliquotaIpi = d(13);
        l.aliquotaInterna = d(14);
        l.aliquotaSubstituicao = d(15);
        l.baseIcms = d(16);
        l.basePis = d(17);
        l.baseCofins = d(18);
        l.baseIpi = d(19);
        l.baseSt = d(20);
        l.substituicao = d(21);
        l.ipi = d(22);
        // at() throws for a line whose invoice was not read, instead of attaching it to another
        // one.
        Cabecalho &h = notas[indice.at(i(0))];
        // Transaction and states come from the invoice, the group from the product. A line without
        // a matching set keeps an empty list and adds nothing to NF_SAIDA_ACUMULADOR.
        if (!conjuntos.empty()) {
            const auto a = conjuntos.find({h.transacao, i(23), h.origem, h.destino});
            if (a != conjuntos.end())
                l.acumuladores = a->second;
        }
        h.linhas.push_back(std::move(l));
    }
    return notas;
}

// the statements of a run, prepared once
struct Gravacao {
    // Keeps a reference to the connection, which must outlive this object.
    explicit Gravacao(Connection &c, int empresa) : conexao(c), empresa(empresa)
    {
        auto preparar = [&](const char *sql) {
            auto q = std::make_unique<Query>(&c);
            q->setSQL(QString::fromLatin1(sql));
            return q;
        };
        // Values go in by position: the lists passed to ExecSQL in gravar must follow the column
        // order of these statements.
        acumulador = preparar("INSERT INTO NF_SAIDA_ACUMULADOR (EMPRESA, NUMERO, SEQUENCIA, GT, IMPOSTO, VLR_CONTABIL, "
                              "BASE_CALCULO, ALIQUOTA, VLR_IMPOSTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        federal = preparar("INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA, VLR_ITEM, "
                           "VLR_BC, VLRTOTAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        icms = preparar("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, "
                        "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st = preparar("INSERT INTO NF_SAIDA_ESCRITURA_ST (EMPRESA, NUMERO, SEQUENCIA, CFOP, CST, VALOR_CONTABIL, "
                      "BASE_CALCULO_SUBSTITUICAO, ALIQUOTA_INTERNA, IVA, ICMS_SUBSTITUICAO) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        ipi = preparar("INSERT INTO NF_SAIDA_ESCRITURA_IPI (EMPRESA, NUMERO, SEQUENCIA, CFOP, CST, VALOR_CONTABIL, "
                       "BASE_CALCULO_IPI, ALIQUOTA, IPI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Leaves IPI, ICMS_SUBSTITUICAO and VALOR_CONTABIL alone, as the first two are inputs of
        // the total computed for this case. The NF-e variant below rewrites all three. In both,
        // EMPRESA and NUMERO come last, not first as in the inserts.
        cabecalho = preparar("UPDATE NF_SAIDA SET TOTAL_PRODUTO = ?, TOTAL = ?, BASE_CALCULO_ICMS = ?, ICMS = ?, "
                             "PIS = ?, COFINS = ? WHERE EMPRESA = ? AND NUMERO = ?");
        cabecalhoNFe = preparar("UPDATE NF_SAIDA SET TOTAL_PRODUTO = ?, TOTAL = ?, VALOR_CONTABIL = ?, IPI = ?, "
                                "ICMS_SUBSTITUICAO = ?, BASE_CALCULO_ICMS = ?, ICMS = ?, PIS = ?, COFINS = ? "
                                "WHERE EMPRESA = ? AND NUMERO = ?");
    }

    // the book rows of the invoice and its header's totals; its lines take
    // what each item bills in the NF-e (its ST net of the own ICMS among it)
    EscrituracaoSaida gravar(Cabecalho h)
    {
        const int n = h.numero;
        const std::optional<std::vector<ItemNFeValores>> itensNFe = ValoresItensNFeDaNota(conexao, empresa, n);
        // Items and lines are paired by index, which makes sense only when the counts agree.
        // Otherwise the lines keep the amounts read from the database and valorDocumento stays
        // unset.
        if (itensNFe && itensNFe->size() == h.linhas.size())
            for (std::size_t i = 0; i < h.linhas.size(); ++i) {
                const ItemNFeValores &x = (*itensNFe)[i];
                // Only a CST that SubstituicaoNFe accepts takes the NF-e's ST; other lines keep
                // their stored value.
                if (SubstituicaoNFe(h.linhas[i].cstIcms))
                    h.linhas[i].substituicao = x.vICMSST;
                // Products 100.00 less discount 10.00, plus ST 5.00, freight 8.00 and IPI 4.50
                // gives 107.50. This becomes the accounting value in the ICMS, ST and IPI rows;
                // with an ICMS base of 90.00, the remaining 17.50 goes to OUTRAS.
                h.linhas[i].valorDocumento = x.vProd - x.vDesc + x.vICMSST + x.vFrete + x.vSeg + x.vOutro + x.vIPI;
            }
        const EscrituracaoSaida e = CalcularEscrituracaoSaida(h.linhas);
        // The tax is the net line value times the rate times the base percentage: 90.00 at 10% on
        // a 50% base gives 4.50. SEQUENCIA restarts at 1 for each invoice and table.
        for (const LinhaAcumulador &a : e.acumuladores)
            acumulador->ExecSQL({empresa, n, a.sequencia, a.grupo, a.imposto, dec(a.valorContabil),
                                 dec(a.baseCalculo), dec(a.aliquota), dec(a.valorImposto)});
        // IMPOSTO is 4 in the PIS rows and 5 in the COFINS rows. VLR_ITEM is taken before the
        // discount, unlike the other books: value 50.00, discount 5.00, quantity 2 gives 100.00
        // here and 90.00 as the net line value.
        for (const LinhaFederal &f : e.federais)
            federal->ExecSQL({empresa, n, f.imposto, f.cst, f.cfop, dec(f.aliquota), dec(f.valorItem),
                              dec(f.baseCalculo), dec(f.valorTotal)});
        for (const LinhaIcms &r : e.icms)
            icms->ExecSQL({empresa, n, r.sequencia, r.cst, r.cfop, dec(r.valorContabil), dec(r.baseCalculo),
                           dec(r.aliquota), dec(r.valorIcms), dec(r.isentas), dec(r.outras)});
        // The calculation skips no line, so lines without substitution also produce rows here,
        // with their amounts as they stand; the IPI rows below work the same way.
        for (const LinhaSubstituicao &r : e.substituicao)
            st->ExecSQL({empresa, n, r.sequencia, r.cfop, r.cst, dec(r.valorContabil), dec(r.baseCalculo),
                         dec(r.aliquotaInterna), dec(r.iva), dec(r.icmsSubstituicao)});
        for (const LinhaIpi &r : e.ipi)
            ipi->ExecSQL({empresa, n, r.sequencia, r.cfop, r.cst, dec(r.valorContabil), dec(r.baseCalculo),
                          dec(r.aliquota), dec(r.ipi)});
        // the invoice bills what its NF-e bills: the total, its IPI and ST
        // and the accounting value from the same item amounts as the
        // document's vNF, so the receivable, its instalments and the
        // duplicates of the NF-e are one amount
        if (itensNFe) {
            const TotaisNFe nfe = SomarItensNFe(*itensNFe);
            const Decimal total = nfe.vNF();
            // The same total fills TOTAL and VALOR_CONTABIL. The products total, ICMS, PIS and
            // COFINS still come from the book rows just written.
            cabecalhoNFe->ExecSQL({dec(e.totalProdutos), dec(total), dec(total), dec(nfe.vIPI), dec(nfe.vST),
                                   dec(e.baseIcms), dec(e.valorIcms), dec(e.pis), dec(e.cofins), empresa, n});
            return e;
        }
        // Products 200.00 with IPI 10.00, freight 15.00 and discount 5.00 give a TOTAL of 220.00.
        cabecalho->ExecSQL({dec(e.totalProdutos), dec(TotalDaNota(e.totalProdutos, h.adicionais)), dec(e.baseIcms),
                            dec(e.valorIcms), dec(e.pis), dec(e.cofins), empresa, n});
        return e;
    }

    Connection &conexao;
    int empresa;
    std::unique_ptr<Query> acumulador, federal, icms, st, ipi, cabecalho, cabecalhoNFe;
};

// Clears the five book tables and leaves NF_SAIDA itself untouched. For a period, the subselect
// repeats the condition of lerNotas, so invoices that will not be written again keep their rows.
void excluir(Connection &c, int empresa, const Filtro &f)
{
    for (const char *tabela : {"NF_SAIDA_FEDERAL", "NF_SAIDA_ACUMULADOR", "NF_SAIDA_ESCRITURA",
                               "NF_SAIDA_ESCRITURA_IPI", "NF_SAIDA_ESCRITURA_ST"}) {
        Query q(&c);
        if (f.numero)
            q.setSQL(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                         .arg(QString::fromLatin1(tabela)));
        else
            q.setSQL(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO IN (SELECT S.NUMERO FROM "
                                    "NF_SAIDA S WHERE S.EMPRESA = :EMPRESA AND %2)")
                         .arg(QString::fromLatin1(tabela), f.onde()));
        f.aplicar(q, empresa);
        q.ExecSQL();
    }
}

} // namespace

// Expects the invoice to have no book rows yet. An unknown number writes nothing and answers an
// empty result.
EscrituracaoSaida GerarEscrituracaoSaida(Connection &conexao, int empresa, int numero)
{
    const std::vector<Cabecalho> notas = lerNotas(conexao, empresa, Filtro{numero, {}, {}});
    if (notas.empty())
        return {};
    Gravacao g(conexao, empresa);
    return g.gravar(notas.front());
}

// Removes by number alone, so it also clears an invoice without product lines, which a period run
// would pass over.
void ExcluirEscrituracaoSaida(Connection &conexao, int empresa, int numero)
{
    excluir(conexao, empresa, Filtro{numero, {}, {}});
}

EscrituracaoSaida ReconstruirEscrituracaoSaida(Connection &conexao, int empresa, int numero)
{
    // The whole block may run more than once, so it keeps its state in local variables and starts
    // again from the removal.
    return RepetirEmConflito(conexao, [&] {
        TransactionScope ts(conexao);
        ExcluirEscrituracaoSaida(conexao, empresa, numero);
        EscrituracaoSaida e = GerarEscrituracaoSaida(conexao, empresa, numero);
        // the total may have changed (freight, insurance typed on the
        // invoice): the order's receivable and entry follow it
        Query pedido(&conexao);
        // The order number is read here because the calculated result does not carry it. The
        // receivable is adjusted after the header has its new TOTAL and before the commit, so both
        // are kept or dropped together.
        pedido.setSQL(QStringLiteral("SELECT PEDIDO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        pedido.setParam(QStringLiteral("EMPRESA"), empresa);
        pedido.setParam(QStringLiteral("NUMERO"), numero);
        pedido.Open();
        if (!pedido.IsEmpty())
            ReceberNoTotalDasNotas(conexao, empresa, int(dbvalue::toInt(pedido.value(QStringLiteral("PEDIDO")))));
        ts.commit();
        return e;
    });
}

ResultadoReconstrucao ReconstruirEscrituracaoPeriodo(Connection &conexao, int empresa, const QDate &de,
                                                     const QDate &ate,
                                                     const std::function<bool(int, int)> &progresso)
{
    ProgressoEscrituracao porNota;
    // Drops the invoice number for callers that do not want it. Capturing by reference works
    // because the run ends before this function returns. An empty progresso leaves porNota empty,
    // and no progress is reported.
    if (progresso)
        porNota = [&progresso](int feitas, int total, int) { return progresso(feitas, total); };
    return ReconstruirEscrituracaoPeriodoPorNota(conexao, empresa, de, ate, porNota);
}

ResultadoReconstrucao ReconstruirEscrituracaoPeriodoPorNota(Connection &conexao, int empresa, const QDate &de,
                                                            const QDate &ate, const ProgressoEscrituracao &progresso)
{
    // The zero selects the period branch of Filtro.
    const Filtro f{0, de, ate};
    return RepetirEmConflito(conexao, [&] {
        TransactionScope ts(conexao);
        // Created inside the repeated block so that a second attempt counts from zero; progresso
        // then hears the count start again from 1.
        ResultadoReconstrucao r;
        // Must come before the writing: old rows left in place would collide with the new ones,
        // whose sequences also start at 1.
        excluir(conexao, empresa, f);
        const std::vector<Cabecalho> notas = lerNotas(conexao, empresa, f);
        Gravacao g(conexao, empresa);
        for (const Cabecalho &h : notas) {
            g.gravar(h);
            ++r.notas;
            // Counts the product lines read, not the book rows written from them.
            r.linhas += int(h.linhas.size());
            // Asked after the invoice is written but before anything is committed, so answering
            // false even on the last invoice undoes the entire period.
            if (progresso && !progresso(r.notas, int(notas.size()), h.numero)) {
                // the destructor rolls the whole run back
                return ResultadoReconstrucao{0, 0, true};
            }
        }
        // the totals rebuilt are what the orders' customers owe
        std::set<int> pedidos;
        // The set names each order once, after all invoices have their new totals. An order billed
        // by invoices 101 and 102 is therefore handled a single time, with both already rewritten;
        // invoices without an order are left out.
        for (const Cabecalho &h : notas)
            if (h.pedido > 0)
                pedidos.insert(h.pedido);
        for (int pedido : pedidos)
            ReceberNoTotalDasNotas(conexao, empresa, pedido);
        ts.commit();
        return r;
    });
}
