// Block D: the transport documents (D100 with a D190 per book row) and the
// telephone and communication bills (D500 with a D590 per book row) the
// company received in the period, from the book rows of its inbound
// invoices.
#include "taxbooks/sped/sped_fiscal_block_support.h"
#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/sped/sped_fiscal_run.h"

using namespace SpedFiscalBlocos;

namespace {

// the book rows of the company's inbound documents of some models entered
// in the period with a regular situation, one row per book row, the
// document's columns repeated, by document, CST and CFOP
QString SelecaoEntradas(const char *modelos)
{
    // The model list is spliced into the text because one bound parameter cannot stand for an IN
    // list; it must therefore be a constant of quoted, comma-separated codes and never user input.
    // Sorting by R.NUMERO first is what lets PorDocumento recognise where a document begins. The
    // LEFT JOINs keep a document whose supplier has no city, with CIDADE_ORIGEM left null.
    return QStringLiteral(
               "SELECT R.NUMERO, E.SERIE, M.MODELO, E.PROPRIA, E.FORNECEDOR, E.CHAVE, E.NF, "
               "E.SITUACAO_DOCUMENTO AS SITUACAO, E.ENTRADA, E.EMISSAO, E.BASE_CALCULO_ICMS AS TOTAL_BC_ICMS, "
               "E.ICMS AS TOTAL_ICMS, E.PIS AS TOTAL_PIS, E.COFINS AS TOTAL_COFINS, E.TOTAL AS TOTAL_NOTA, "
               "E.DESCONTO AS TOTAL_DESCONTOS, E.FRETE_TIPO, E.FINALIDADE_EMISSAO, MU.IBGE AS CIDADE_ORIGEM, R.CST_ICMS, R.CFOP, R.VALOR_CONTABIL, "
               "R.BASE_CALCULO, R.ALIQUOTA, R.VALOR_ICMS "
               "FROM NF_ENTRADA_ESCRITURA R "
               "JOIN NF_ENTRADA E ON E.EMPRESA = R.EMPRESA AND E.NUMERO = R.NUMERO "
               "JOIN MODELO M ON M.CODIGO = E.MODELO "
               "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = E.FORNECEDOR "
               "LEFT JOIN CIDADE C ON C.CIDADE = F.CIDADE "
               "LEFT JOIN MUNICIPIO MU ON MU.CODIGO = C.CODIGO_MUNICIPIO "
               "WHERE R.EMPRESA = :EMPRESA AND E.ENTRADA BETWEEN :INICIO AND :FIM "
               "AND E.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND TRIM(M.MODELO) IN (%1) "
               "ORDER BY R.NUMERO, R.CST_ICMS, R.CFOP, R.SEQUENCIA")
        .arg(QLatin1String(modelos));
}

// The result may be a null pointer as well as an empty query, so callers have to ask Vazia before
// they dereference it.
std::unique_ptr<Query> Entradas(ExecucaoSpedFiscal &run, const char *modelos)
{
    if (!run.entrada) // without the inbound box every inbound selection is empty
        return nullptr;
    return Selecionar(run, SelecaoEntradas(modelos),
                      {{"EMPRESA", run.empresa}, {"INICIO", run.inicio}, {"FIM", run.fim}});
}

// The null test comes first and guards the call to IsEmpty.
bool Vazia(const std::unique_ptr<Query> &q) { return !q || q->IsEmpty(); }

// the date of appropriation: the issue for a late (1, 3) or late
// complementary (7) document, else the entry
QDate DataApropriacao(const Linha &l)
{
    // A document of situation 1 issued on the 28th and entered on the 5th of the next month is
    // appropriated on the 28th; with situation 0 it would be the 5th. Of the three situations
    // tested, SelecaoEntradas lets through 1 and 7.
    const long long s = l.n("SITUACAO");
    return s == 1 || s == 3 || s == 7 ? l.data("EMISSAO") : l.data("ENTRADA");
}

// the base reduced: what the accounting value exceeds the base by, for the
// CSTs that reduce it
Decimal ReducaoBase(const Linha &l, bool cst70Reduz)
{
    // With CST 20, an accounting value of 1000 and a base of 800 give a reduction of 200. CST 70
    // gives the same only when the caller asks for it, as D190 does and D590 does not; other CSTs
    // give zero.
    const long long cst = l.n("CST_ICMS");
    if (cst == 20 || (cst70Reduz && cst == 70))
        return l.d("VALOR_CONTABIL") - l.d("BASE_CALCULO");
    return Decimal();
}

} // namespace

namespace SpedFiscalBlocos {

// Only model 57 has a type; other models get an empty string. A purpose that begins with 2 gives
// "1", and everything else, an empty purpose included, gives "0".
QString TipoCTe(const QString &modelo, const QString &finalidade)
{
    if (modelo.trimmed() != QLatin1String("57"))
        return {};
    return finalidade.trimmed().startsWith(QLatin1Char('2')) ? QStringLiteral("1") : QStringLiteral("0");
}

// Translates the invoice's freight type into the transport record's code: 0 and 3 both become "0",
// 2 and 9 keep their value, and the rest, including 1 and an empty type, falls through to "1".
QString FreteTransporte(const QString &freteTipo)
{
    const QString t = freteTipo.trimmed();
    if (t == QLatin1String("0") || t == QLatin1String("3"))
        return QStringLiteral("0");
    if (t == QLatin1String("2"))
        return QStringLiteral("2");
    if (t == QLatin1String("9"))
        return QStringLiteral("9");
    return QStringLiteral("1");
}

} // namespace SpedFiscalBlocos

namespace {

// Turns the flat selection back into documents: cabecalho runs on the first row of each document
// and analitico on every row, that one included, so the parent record is written before its
// children. The rows must arrive grouped by NUMERO, or a document would get a second header.
template <class Cabecalho, class Analitico>
void PorDocumento(ExecucaoSpedFiscal &run, const Query &q, Cabecalho cabecalho, Analitico analitico)
{
    for (int i = 0; i < q.RecordCount(); ++i) {
        const Linha l{q, i};
        // For rows numbered 7, 7 and 9 the header runs at the first and third rows and the detail
        // at all three. Testing i == 0 first keeps the comparison from reading row -1.
        if (i == 0 || l.n("NUMERO") != Linha{q, i - 1}.n("NUMERO")) {
            // Cancellation is looked at only where a document begins, so a header is not left
            // without its book rows. The return ends this loop alone; GerarBlocoD carries on and
            // closes the block.
            if (Cancelado(run))
                return;
            Situacao(run, QStringLiteral("Entrada : %1").arg(l.n("NUMERO")));
            cabecalho(l);
        }
        analitico(l);
    }
}

} // namespace

void GerarBlocoD(ExecucaoSpedFiscal &run)
{
    TSpedFiscal &a = run.arquivo;
    // Both selections run before the block is opened, because the opening record has to tell
    // whether any data follows.
    const auto transporte = Entradas(run, "'07', '08', '8B', '09', '10', '11', '26', '57'");
    const auto telefone = Entradas(run, "'21', '22'");
    // "1" announces a block without data, so it is written only when both selections are empty; a
    // single telephone bill is enough for "0".
    a.AberturaBlocoD(Vazia(transporte) && Vazia(telefone) ? QStringLiteral("1") : QStringLiteral("0"));

    if (!Vazia(transporte)) {
        TRegistroD100 d100(a);
        TRegistroD190 d190(a);
        PorDocumento(
            run, *transporte,
            [&](const Linha &l) {
                // IND_OPER is constant because the selection reads inbound documents only.
                d100.set("IND_OPER", "0").set("IND_EMIT", "1");
                d100.set("COD_PART", ParticipanteFornecedor(l.n("FORNECEDOR")));
                d100.set("COD_MOD", l.aparado("MODELO")).set("COD_SIT", l.n("SITUACAO"));
                d100.set("SER", l.aparado("SERIE")).set("SUB", QString());
                d100.set("NUM_DOC", l.n("NF")).set("CHV_CTE", l.aparado("CHAVE"));
                d100.set("DT_DOC", l.data("EMISSAO")).set("DT_A_P", DataApropriacao(l));
                d100.set("TP_CTE", TipoCTe(l.aparado("MODELO"), l.aparado("FINALIDADE_EMISSAO")))
                    .set("CHV_CTE_REF", QString());
                d100.set("VL_DOC", l.d("TOTAL_NOTA")).set("VL_DESC", l.d("TOTAL_DESCONTOS"));
                // The whole total of the document counts as the service value, so VL_SERV equals
                // VL_DOC, and VL_NT is zero.
                d100.set("IND_FRT", FreteTransporte(l.aparado("FRETE_TIPO"))).set("VL_SERV", l.d("TOTAL_NOTA"));
                d100.set("VL_BC_ICMS", l.d("TOTAL_BC_ICMS")).set("VL_ICMS", l.d("TOTAL_ICMS"));
                d100.set("VL_NT", Decimal()).set("COD_INF", QString()).set("COD_CTA", QString());
                // The origin is the municipality of the supplier's city and the destination that
                // of the company itself.
                d100.set("COD_MUN_ORIG", l.aparado("CIDADE_ORIGEM")).set("COD_MUN_DEST", run.municipioEmpresa);
                d100.Gravar();
            },
            [&](const Linha &l) {
                // These values belong to the book row, while the D100 above takes the document's
                // own totals, repeated on each of its rows.
                d190.set("CST_ICMS", l.n("CST_ICMS")).set("CFOP", l.n("CFOP"));
                d190.set("ALIQ_ICMS", l.d("ALIQUOTA")).set("VL_OPR", l.d("VALOR_CONTABIL"));
                d190.set("VL_BC_ICMS", l.d("BASE_CALCULO")).set("VL_ICMS", l.d("VALOR_ICMS"));
                d190.set("VL_RED_BC", ReducaoBase(l, true)).set("COD_OBS", QString());
                d190.Gravar();
            });
    }

    if (!Vazia(telefone)) {
        TRegistroD500 d500(a);
        TRegistroD590 d590(a);
        PorDocumento(
            run, *telefone,
            [&](const Linha &l) {
                d500.set("IND_OPER", "0").set("IND_EMIT", "1");
                d500.set("COD_PART", ParticipanteFornecedor(l.n("FORNECEDOR")));
                d500.set("COD_MOD", l.aparado("MODELO")).set("COD_SIT", l.n("SITUACAO"));
                d500.set("SER", l.aparado("SERIE")).set("SUB", QString());
                // The number goes into D500 as text, whereas D100 takes it as a number; the CFOP
                // of D590 and D190 differs in the same way.
                d500.set("NUM_DOC", QString::number(l.n("NF")));
                d500.set("DT_DOC", l.data("EMISSAO")).set("DT_A_P", DataApropriacao(l));
                d500.set("VL_DOC", l.d("TOTAL_NOTA")).set("VL_DESC", l.d("TOTAL_DESCONTOS"));
                // As in D100, the full total is taken as service; the untaxed, third-party and
                // other amounts are written as zero.
                d500.set("VL_SERV", l.d("TOTAL_NOTA")).set("VL_SERV_NT", Decimal());
                d500.set("VL_TERC", Decimal()).set("VL_DA", Decimal());
                d500.set("VL_BC_ICMS", l.d("TOTAL_BC_ICMS")).set("VL_ICMS", l.d("TOTAL_ICMS"));
                d500.set("COD_INF", QString()).set("VL_PIS", l.d("TOTAL_PIS")).set("VL_COFINS", l.d("TOTAL_COFINS"));
                d500.set("COD_CTA", QString()).set("TP_ASSINANTE", "6");
                d500.Gravar();
            },
            [&](const Linha &l) {
                d590.set("CST_ICMS", l.n("CST_ICMS")).set("CFOP", QString::number(l.n("CFOP")));
                d590.set("ALIQ_ICMS", l.d("ALIQUOTA")).set("VL_OPR", l.d("VALOR_CONTABIL"));
                d590.set("VL_BC_ICMS", l.d("BASE_CALCULO")).set("VL_ICMS", l.d("VALOR_ICMS"));
                d590.set("VL_BC_ICMS_UF", Decimal()).set("VL_ICMS_UF", Decimal());
                // False leaves CST 70 out, so here only CST 20 yields a reduction.
                d590.set("VL_RED_BC", ReducaoBase(l, false)).set("COD_OBS", QString());
                d590.Gravar();
            });
    }
    a.FecharBlocoD();
}
