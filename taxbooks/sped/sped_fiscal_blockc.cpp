// Block C of the SPED Fiscal file: the goods invoices out and in (C100,
// C110, C114, C170, C190), the consumer sale notes (C300, C320, C321), the
// fiscal-printer reductions (C400 to C490), the electricity bills (C500,
// C510, C590) and the cancelled consumer notes (C310).
//
// The invoices are walked by their internal number over two selections
// sorted alike, the invoice's book rows and its items: the first book row
// gives the C100, the items the C170s, every book row one C190. A C190's
// substitution and IPI figures are the sums of the invoice's items of its
// CST, CFOP and rate, so that the C190s of a document add up to its C100.
#include "taxbooks/sped/sped_fiscal_generation.h"

#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/sped/sped_fiscal_selection.h"

#include <QHash>

#include <optional>
#include <vector>

using SpedFiscal::Percentual;
using SpedFiscal::Selecao;

namespace {

// Pads on the left up to n characters: 123 at width 7 gives 0000123. rightJustified does not cut a
// longer text, so a code of more than n digits keeps them all and makes a longer participant code.
QString zeros(const QString &t, int n) { return t.rightJustified(n, QLatin1Char('0')); }
// The one money rounding of the block under a short name. The amounts of a C190 go through it row
// by row before they are added up, see linhasC190.
Decimal r2(const Decimal &v) { return ArredondarDinheiro(v); }
// Rates are compared as text inside the hash keys of this block, so they are first brought to four
// decimals with a point. Rates that differ only beyond the fourth decimal share a key. Every key
// that is to match another has to be built with this function.
QString chaveAliquota(const Decimal &a) { return a.round(4).toString(4, QLatin1Char('.')); }
// The range is inclusive, 2 to 5. The outbound filter lets these situations through, since their
// C100 is still written, while both inbound filters leave them out; that is why only the outbound
// side asks this.
bool situacaoCancelada(long long s) { return s >= 2 && s <= 5; }

// What follows the text is the invoice's internal number (NUMERO), not the printed one (NF). The
// same text serves items without book rows and invoices without items.
const QString kErroLancamento = QStringLiteral("Erro Na Geração do Arquivo a partir do lançamento :");

// Hands one line to the run's message list. The callback may be unset, in which case the line is
// dropped and the generation goes on.
void memo(ExecucaoSpedFiscal &run, const QString &linha)
{
    if (run.memo)
        run.memo(linha);
}
// Hands over the progress text, as opposed to the messages that memo collects. An unset callback
// is passed over here too.
void situacao(ExecucaoSpedFiscal &run, const QString &texto)
{
    if (run.situacao)
        run.situacao(texto);
}

// the rows [inicio, fim) of a selection that share the value of a column
// (the selection sorted by it)
int fimDoGrupo(const Selecao &s, int inicio, const char *coluna)
{
    // The row at inicio must exist, as its value is read without a check. The result is at least
    // inicio + 1, so a loop that jumps to it moves forward. With NUMERO 10, 10, 11 and inicio 0 it
    // returns 2. The values are compared as integers, so this serves numeric columns.
    const long long v = s.inteiro(inicio, coluna);
    int fim = inicio + 1;
    while (fim < s.tamanho() && s.inteiro(fim, coluna) == v)
        ++fim;
    return fim;
}

// The substitution base, substitution and IPI of the items of one invoice
// summed by the book row they belong to: the row of their CST, CFOP and
// rate, or else the first row of their CST and CFOP, or else the first row.
struct SomaDaLinha {
    // Kept unrounded while the items are added; linhasC190 rounds each sum once, when the row is
    // complete.
    Decimal baseSt, st, ipi;
};
// Returns one sum per book row, in the rows' order and counted from c0, so index 0 is row c0. An
// invoice without items gets zeros in every row. If there are items there must be at least one
// book row, since the last resort is index 0. Each item is added to exactly one row, so the rows
// together hold the invoice's whole substitution and IPI. aliquotaItem names the item column
// compared with the book's ALIQUOTA.
std::vector<SomaDaLinha> somasDasLinhas(const Selecao &cab, int c0, int c1, const Selecao &it, int i0, int i1,
                                        const char *aliquotaItem)
{
    std::vector<SomaDaLinha> somas(size_t(c1 - c0));
    // Two ways to find a row: by CST, CFOP and rate, and by CST and CFOP alone. The values stored
    // are positions counted from c0, not rows of the selection.
    QHash<QString, int> porChave, porCfop;
    for (int r = c0; r < c1; ++r) {
        const QString cfop = QStringLiteral("%1|%2").arg(cab.inteiro(r, "CST_ICMS")).arg(cab.inteiro(r, "CFOP"));
        // insert replaces an earlier value, so when two rows have the same CST, CFOP and rate the
        // later one receives the items. The items still count once.
        porChave.insert(cfop + QLatin1Char('|') + chaveAliquota(cab.decimal(r, "ALIQUOTA")), r - c0);
        // Here the first row has to stay, hence the test before inserting. The selections are
        // sorted by rate within CST and CFOP, so the first row is the one with the lowest rate.
        if (!porCfop.contains(cfop))
            porCfop.insert(cfop, r - c0);
    }
    for (int k = i0; k < i1; ++k) {
        // The text must be put together just as for the book rows above, or no item finds its row.
        const QString cfop = QStringLiteral("%1|%2").arg(it.inteiro(k, "CST_ICMS")).arg(it.inteiro(k, "CFOP"));
        // -1 marks a key that is not there, because 0 is a valid position.
        int linha = porChave.value(cfop + QLatin1Char('|') + chaveAliquota(it.decimal(k, aliquotaItem)), -1);
        // With book rows 0/5102 at 12 and 0/5102 at 18, an item of 0/5102 at 7 finds no exact key
        // and goes to the row at 12. An item whose CST and CFOP are in no row goes to position 0.
        // Dropping it instead would leave its substitution and IPI out of the document's totals.
        if (linha < 0)
            linha = porCfop.value(cfop, 0);
        SomaDaLinha &s = somas[size_t(linha)];
        s.baseSt += it.decimal(k, "BASE_CALCULO_ST");
        s.st += it.decimal(k, "SUBSTITUICAO");
        s.ipi += it.decimal(k, "IPI");
    }
    return somas;
}

// A C190 of a book row, its amounts rounded by the one money rule as each
// book and file adds them; a document's C100 carries the sums of its C190s.
struct LinhaC190 {
    // reducao stays zero unless the CST is 20 or 70. The rate, base and ICMS stay zero for an
    // invoice tied to a coupon.
    long long cst = 0, cfop = 0;
    Decimal aliquota, operacao, base, icms, baseSt, st, reducao, ipi;
};
// The reduction is left out on purpose of the sum, as the C100 written here takes none; saidas can
// therefore change a row's reduction after the totals are made.
struct TotaisC190 {
    Decimal operacao, base, icms, baseSt, st, ipi;
    // Adds amounts that are already rounded, so the totals need no rounding of their own and equal
    // the sum of the C190s to the cent.
    void somar(const LinhaC190 &l)
    {
        operacao += l.operacao;
        base += l.base;
        icms += l.icms;
        baseSt += l.baseSt;
        st += l.st;
        ipi += l.ipi;
    }
};

// the C190s of a document's book rows [c0, c1): the ICMS of the row, the
// substitution and IPI of its items; `semIcms` for a coupon's invoice (the
// coupon carries the ICMS)
std::vector<LinhaC190> linhasC190(const Selecao &cab, int c0, int c1, const Selecao &it, int i0, int i1,
                                  const char *aliquotaItem, bool semIcms)
{
    // The rows come back in the selection's order, one for each book row, also when two of them
    // have the same CST, CFOP and rate: nothing is merged here. The item range may be empty; the
    // substitution and IPI are then zero.
    const auto somas = somasDasLinhas(cab, c0, c1, it, i0, i1, aliquotaItem);
    std::vector<LinhaC190> linhas;
    for (int r = c0; r < c1; ++r) {
        // The sums are counted from the document's first row, whereas r counts from the start of
        // the selection.
        const SomaDaLinha &s = somas[size_t(r - c0)];
        LinhaC190 l;
        l.cst = cab.inteiro(r, "CST_ICMS");
        l.cfop = cab.inteiro(r, "CFOP");
        // Rounded per row, before any sum. Two rows of 10.004 become 10.00 each and total 20.00;
        // rounding after the sum would give 20.01, and the C100 would differ by a cent from its
        // C190s.
        l.operacao = r2(cab.decimal(r, "VALOR_CONTABIL"));
        // For a coupon's invoice the rate, base and ICMS stay zero, while the operation's value,
        // the substitution and the IPI are still filled.
        if (!semIcms) {
            l.aliquota = cab.decimal(r, "ALIQUOTA");
            l.base = r2(cab.decimal(r, "BASE_CALCULO"));
            l.icms = r2(cab.decimal(r, "VALOR_ICMS"));
        }
        l.baseSt = r2(s.baseSt);
        l.st = r2(s.st);
        l.ipi = r2(s.ipi);
        // The part of the operation left out of the base: a value of 1000.00 with a base of 700.00
        // gives 300.00. The base is read from the book row again and not from l.base, which is
        // zero for a coupon's invoice and would make the whole operation look reduced.
        if (l.cst == 20 || l.cst == 70)
            l.reducao = l.operacao - r2(cab.decimal(r, "BASE_CALCULO"));
        linhas.push_back(l);
    }
    return linhas;
}

// An empty list gives zeros. That is how the C100 of a cancelled invoice ends up with no ICMS,
// substitution or IPI.
TotaisC190 totaisC190(const std::vector<LinhaC190> &linhas)
{
    TotaisC190 t;
    for (const LinhaC190 &l : linhas)
        t.somar(l);
    return t;
}

// Callers pass the same record object for row after row, so every amount is set on each call,
// zeros included; a field skipped here could carry the previous row's value.
void gravarC190(TRegistroC190 &c190, const LinhaC190 &l)
{
    c190.set("CST_ICMS", l.cst)
        .set("CFOP", l.cfop)
        .set("ALIQ_ICMS", l.aliquota)
        .set("VL_OPR", l.operacao)
        .set("VL_BC_ICMS", l.base)
        .set("VL_ICMS", l.icms)
        .set("VL_BC_ICMS_ST", l.baseSt)
        .set("VL_ICMS_ST", l.st)
        .set("VL_RED_BC", l.reducao)
        .set("VL_IPI", l.ipi)
        .set("COD_OBS", QString());
    c190.Gravar();
}

// the freight indicator of the document: its modality as the NF-e's
// modFrete has it (0 to 4, 9); for another, 9 without freight and 2 (a
// third party's) with it
QString indicadorFrete(const QString &tipo, const Decimal &frete)
{
    // Built once, on the first call, and compared as text, so a code such as 01 is not taken for
    // 1.
    static const QStringList validos{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")};
    const QString t = tipo.trimmed();
    if (validos.contains(t))
        return t;
    // An empty type with a freight of 50.00 gives 2, and with no freight 9. A negative freight is
    // not zero and counts as freight.
    return frete == Decimal() ? QStringLiteral("9") : QStringLiteral("2");
}

} // namespace

namespace SpedFiscal {

// Only the first letter decides, in either case and after trimming: V gives 0 and P gives 1.
// Anything else gives 2, an empty text included, which is what an invoice without a payment form
// needs, its register being joined with a LEFT JOIN.
QString IndicadorPagamento(const QString &tipoFormaPagamento)
{
    const QString t = tipoFormaPagamento.trimmed().toUpper();
    if (t.startsWith(QLatin1Char('V')))
        return QStringLiteral("0");
    if (t.startsWith(QLatin1Char('P')))
        return QStringLiteral("1");
    return QStringLiteral("2");
}

} // namespace SpedFiscal

namespace {

// the items before `numero` (invoices with items and no book rows) are
// passed over, each told once
int passarItensSemNota(ExecucaoSpedFiscal &run, const Selecao &it, int j, long long numero)
{
    // Needs the items sorted by NUMERO, as it stops at the first one not below numero. The
    // position returned is the first item of that number or a later one, or the end of the
    // selection.
    while (j < it.tamanho() && it.inteiro(j, "NUMERO") < numero) {
        memo(run, kErroLancamento + QString::number(it.inteiro(j, "NUMERO")));
        // Jumps over all the items of the invoice at once, which gives one message per invoice
        // instead of one per item.
        j = fimDoGrupo(it, j, "NUMERO");
    }
    return j;
}

// One document of the walk: its book rows [c0, c1) and items [i0, i1).
struct Documento {
    // Both ranges are half open and refer to different selections: c0 and c1 to the header rows,
    // i0 and i1 to the items. There is always at least one header row, while i0 equals i1 for a
    // document without items.
    long long numero;
    int c0, c1, i0, i1;
};

// The walk over documents by internal number: the header selection's rows
// of a number and the item selection's rows of the same number, the items
// of numbers without header rows passed over (told when `avisar`, as is a
// document without items).
template <class Fazer>
void percorrer(ExecucaoSpedFiscal &run, const Selecao &cab, const Selecao &it, const QString &rotulo, bool avisar,
               Fazer fazer)
{
    // j is kept from one document to the next and never goes back, so each selection is read once
    // from start to end. This holds only while both are sorted ascending by NUMERO. With headers
    // 10, 10, 12 and items 10, 11, 12, document 10 gets header rows [0, 2) and items [0, 1), item
    // 11 is passed over and document 12 gets items [2, 3).
    int j = 0;
    for (int i = 0; i < cab.tamanho();) {
        // Asked once per document, before anything of it is written, so a stop does not fall
        // between a document's C100 or C500 and its child records.
        SpedFiscal::VerificarCancelamento(run);
        Documento d{cab.inteiro(i, "NUMERO"), i, fimDoGrupo(cab, i, "NUMERO"), 0, 0};
        situacao(run, rotulo + QString::number(d.numero));
        if (avisar) {
            // Both branches leave j at the first item not below the document's number; they differ
            // in that this one reports what it passes over.
            j = passarItensSemNota(run, it, j, d.numero);
        } else {
            while (j < it.tamanho() && it.inteiro(j, "NUMERO") < d.numero)
                ++j;
        }
        // If the next item already has a higher number the range stays empty and j does not move,
        // so that item is still there for its own document.
        d.i0 = j;
        while (j < it.tamanho() && it.inteiro(j, "NUMERO") == d.numero)
            ++j;
        d.i1 = j;
        // A document without items is reported and still goes to the callback, which writes its
        // header and book rows.
        if (avisar && d.i0 == d.i1)
            memo(run, kErroLancamento + QString::number(d.numero));
        // The callback gets both ranges complete and must not advance anything itself; the walk
        // goes on from the document's last header row.
        fazer(d);
        i = d.c1;
    }
    // Items numbered above the last header row are left over when the headers end. The last item
    // has the highest number, so that number plus one as the limit passes over, and reports, all
    // that remain. Without header rows this covers the whole item selection.
    while (avisar && j < it.tamanho())
        j = passarItensSemNota(run, it, j, it.inteiro(it.tamanho() - 1, "NUMERO") + 1);
}

// the fields of a C170 both sides take from the item as stored: the
// product, quantity and unit, the situations and CFOP, the ICMS of a line
// with a base (at the rate given), the IPI and the PIS and COFINS bases
void c170DoItem(TRegistroC170 &r, const Selecao &it, int k, const Decimal &aliquotaIcms)
{
    // The ICMS rate comes from the caller because the sides differ: saidas passes the rate stored
    // in the item, entradas the one of the rate register. The item's number, value and discount,
    // the substitution and the PIS and COFINS fields not set here are the caller's to fill before
    // Gravar.
    const Decimal base = it.decimal(k, "BASE_CALCULO_ICMS");
    // A line without a base shows neither a rate nor an ICMS, even if the item has a rate stored;
    // a negative base is treated in the same way.
    const bool temBase = base > Decimal();
    // The ICMS, IPI and COFINS amounts are worked out from base and rate, not read from the item,
    // so each agrees with the two figures beside it.
    r.set("COD_ITEM", it.texto(k, "PRODUTO"))
        .set("DESCR_COMPL", it.texto(k, "DESCRICAO"))
        .set("QTD", it.decimal(k, "QTD"))
        .set("UNID", it.texto(k, "MEDIDA"))
        .set("CST_ICMS", it.inteiro(k, "CST_ICMS"))
        .set("CFOP", it.texto(k, "CFOP"))
        .set("VL_BC_ICMS", temBase ? base : Decimal())
        .set("ALIQ_ICMS", temBase ? aliquotaIcms : Decimal())
        .set("VL_ICMS", temBase ? Percentual(base, aliquotaIcms) : Decimal())
        .set("CST_IPI", it.inteiro(k, "CST_IPI"))
        .set("VL_BC_IPI", it.decimal(k, "BASE_CALCULO_IPI"))
        .set("ALIQ_IPI", it.decimal(k, "ALIQUOTA_IPI"))
        .set("VL_IPI", Percentual(it.decimal(k, "BASE_CALCULO_IPI"), it.decimal(k, "ALIQUOTA_IPI")))
        .set("CST_PIS", it.inteiro(k, "CST_PIS"))
        .set("VL_BC_PIS", it.decimal(k, "BASE_CALCULO_PIS"))
        .set("CST_COFINS", it.inteiro(k, "CST_COFINS"))
        .set("VL_BC_COFINS", it.decimal(k, "BASE_CALCULO_COFINS"))
        .set("VL_COFINS", Percentual(it.decimal(k, "BASE_CALCULO_COFINS"), it.decimal(k, "ALIQUOTA_COFINS")));
}

// the fields of a C100 that are the same on both sides
void c100Fixos(TRegistroC100 &r)
{
    // Called once, before the walk, on the record object that serves all the documents; the loops
    // do not set these fields again, so a field that varies by document does not belong here.
    r.set("VL_ABAT_NT", Decimal())
        .set("VL_PIS_ST", Decimal())
        .set("VL_COFINS_ST", Decimal());
}

// filled with zeros and empty texts: the fields of C170 both sides leave so
void c170Vazios(TRegistroC170 &r)
{
    // Also called once before the walk. IND_MOV is the one field that gets a value, 1; the others
    // stay empty or zero for every item.
    r.set("IND_MOV", QStringLiteral("1"))
        .set("COD_NAT", QString())
        .set("IND_APUR", QString())
        .set("COD_ENQ", QString())
        .set("COD_CTA", QString())
        .set("QUANT_BC_PIS", Decimal())
        .set("ALIQ_PIS_QUANT", Decimal())
        .set("QUANT_BC_COFINS", Decimal())
        .set("ALIQ_COFINS_QUANT", Decimal());
}

// Expects the aliases S for NF_SAIDA and M for MODELO. The header and the item selections take the
// same filter so that they cover the same invoices; if they differed, the walk would report
// invoices as lacking items or book rows. The period goes by the issue date. Model 02 is absent
// because the consumer notes have their own records.
const char *const kFiltroSaida =
    "S.EMPRESA = :EMPRESA AND S.EMISSAO BETWEEN :DE AND :ATE AND M.MODELO IN ('01', '1B', '04', '55', '65') AND "
    "S.SITUACAO_DOCUMENTO BETWEEN 0 AND 8";
// Expects the aliases N and M. Here the period goes by the entry date, not by the issue date.
// Situations 2 to 5 are left out, which is why entradas has no test for cancelled invoices.
const char *const kFiltroEntrada =
    "N.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :DE AND :ATE AND M.MODELO IN ('01', '1B', '04', '55') AND "
    "N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8)";
// Same period and situations as the goods filter but with models that are not in it, so no inbound
// document is written as both a C100 and a C500.
const char *const kFiltroEnergia =
    "N.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :DE AND :ATE AND M.MODELO IN ('06', '28', '29') AND "
    "N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8)";

// the columns of an inbound item (goods and electricity): the rate of the
// rate register, the values computed from the bases
const char *const kItemEntrada =
    "SELECT I.NUMERO, I.ITEM, I.PRODUTO, P.DESCRICAO, P.MEDIDA, I.QTD, I.VALOR, I.DESCONTO, I.CFOP, I.CST_ICMS, "
    "I.CST_PIS, I.CST_COFINS, I.CST_IPI, I.ALIQUOTA_ICMS, A.ICMS AS ALIQUOTA_REGISTRO, A.ALIQUOTA AS REGISTRADA, "
    "I.ALIQUOTA_SUBSTITUICAO, I.ALIQUOTA_IPI, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.BASE_CALCULO_ICMS, "
    "I.BASE_CALCULO_ST, I.BASE_CALCULO_IPI, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, I.SUBSTITUICAO, I.IPI "
    "FROM NF_ENTRADA_ITEM I JOIN NF_ENTRADA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO "
    "JOIN MODELO M ON M.CODIGO = N.MODELO LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
    "LEFT JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA WHERE ";

// Writes the whole block for one run. gerar reads the main selections, opens the block, has one
// method write each group of records, and closes it. The methods share only the run and its output
// file; the rows are passed to them as arguments. The order of the calls is the order of the
// records in the file.
class BlocoC
{
public:
    // Keeps references and copies nothing, so the run must outlive the object. Nothing is read or
    // written before gerar.
    explicit BlocoC(ExecucaoSpedFiscal &run) : run_(run), f_(run.arquivo) {}

    // The opening record has to be written before the others and yet needs to know whether any
    // will come, so the selections that decide it are opened up front. Those that only add detail,
    // such as the products of the consumer notes, are opened later by the methods that use them.
    void gerar()
    {
        // every selection first, so that the block's indicator tells
        // whether any of them has a record
        std::optional<Selecao> saida, saidaItens, entrada, entradaItens, energia, energiaItens;
        // Header and item selections are filled in pairs under the same flag, so testing the
        // header further down also guarantees that its items are there.
        if (run_.saida) {
            situacao(run_, QStringLiteral("Processando Notas Fiscais... Saidas..."));
            // One row per book entry, with the invoice's own columns repeated in each. The join
            // starts from the book, so an invoice without entries has no row here, and its items
            // are then reported by the walk. The ORDER BY must begin with NUMERO for the grouping.
            saida.emplace(run_, QStringLiteral(
                                    "SELECT S.NUMERO, S.NF, S.CLIENTE, M.MODELO, S.SERIE, S.CHAVE, S.CANCELADA, "
                                    "S.SITUACAO_DOCUMENTO AS SITUACAO, S.EMISSAO, S.FRETE, S.SEGURO, S.TOTAL_PRODUTO, "
                                    "S.TOTAL, S.DESPESAS, S.DESCONTO, S.TIPO_FRETE, FP.TIPO AS TIPO_PAGAMENTO, "
                                    "S.BASE_CALCULO_ICMS, S.BASE_CALCULO_SUBSTITUICAO, S.ICMS, S.ICMS_SUBSTITUICAO, "
                                    "S.PIS, S.COFINS, S.IPI AS TOTAL_IPI, S.ECF, S.CUPOM, E.CST_ICMS, E.CFOP, "
                                    "E.VALOR_CONTABIL, E.BASE_CALCULO, E.ALIQUOTA, E.VALOR_ICMS, E.OUTRAS "
                                    "FROM NF_SAIDA_ESCRITURA E JOIN NF_SAIDA S ON S.EMPRESA = E.EMPRESA AND "
                                    "S.NUMERO = E.NUMERO JOIN MODELO M ON M.CODIGO = S.MODELO "
                                    "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = S.FORMAPGTO WHERE ") +
                                    QString::fromLatin1(kFiltroSaida) +
                                    QStringLiteral(" ORDER BY S.NUMERO, E.CST_ICMS, E.CFOP, E.ALIQUOTA, E.SEQUENCIA"));
            situacao(run_, QStringLiteral("Processando Notas Fiscais... Produtos..."));
            // Sorted by CFOP before ITEM within an invoice; the C170s are numbered in this order,
            // not by the stored ITEM. NUMERO must stay first, as the walk follows it alongside the
            // header selection.
            saidaItens.emplace(
                run_, QStringLiteral("SELECT I.NUMERO, I.ITEM, I.PRODUTO, P.DESCRICAO, P.MEDIDA, I.QTD, I.VALOR, "
                                     "I.DESCONTO, I.CFOP, I.CST_ICMS, I.CST_PIS, I.CST_COFINS, I.CST_IPI, "
                                     "I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, "
                                     "I.BASE_CALCULO_ICMS, I.BASE_CALCULO_IPI, I.BASE_CALCULO_PIS, "
                                     "I.BASE_CALCULO_COFINS, I.BASE_CALCULO_ST, I.SUBSTITUICAO, I.IPI "
                                     "FROM NF_SAIDA_ITEM I JOIN NF_SAIDA S ON S.EMPRESA = I.EMPRESA AND "
                                     "S.NUMERO = I.NUMERO JOIN MODELO M ON M.CODIGO = S.MODELO LEFT JOIN PRODUTO P "
                                     "ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO WHERE ") +
                           QString::fromLatin1(kFiltroSaida) + QStringLiteral(" ORDER BY I.NUMERO, I.CFOP, I.ITEM"));
        }
        if (run_.entrada) {
            situacao(run_, QStringLiteral("Processando Notas Fiscais... Entradas..."));
            // The text ends at WHERE so that the goods and the electricity documents can share it,
            // each adding its own filter. Both filters rely on the aliases N and M used here.
            const QString cabecalho = QStringLiteral(
                "SELECT N.NUMERO, N.SERIE, M.MODELO, N.PROPRIA, N.FORNECEDOR, N.CHAVE, N.NF, N.SEGURO, N.FRETE, "
                "N.SITUACAO_DOCUMENTO AS SITUACAO, N.ENTRADA, N.EMISSAO, N.BASE_CALCULO_ICMS, "
                "N.BASE_CALCULO_SUBSTITUICAO, N.ICMS, N.ICMS_SUBSTITUICAO, N.PIS, N.COFINS, N.IPI AS TOTAL_IPI, "
                "N.TOTAL_PRODUTOS, N.DESCONTO, N.TOTAL, N.FRETE_TIPO, N.OUTRAS_DESPESAS, FP.TIPO AS TIPO_PAGAMENTO, E.CST_ICMS, E.CFOP, E.VALOR_CONTABIL, E.BASE_CALCULO, "
                "E.ALIQUOTA, E.VALOR_ICMS FROM NF_ENTRADA_ESCRITURA E JOIN NF_ENTRADA N ON N.EMPRESA = E.EMPRESA "
                "AND N.NUMERO = E.NUMERO JOIN MODELO M ON M.CODIGO = N.MODELO "
                "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = N.FORMAPGTO WHERE ");
            // NUMERO keeps the rows of a document together; the other columns set the order of its
            // C190s or C590s and which row somasDasLinhas takes as the first of a CST and CFOP.
            const QString ordem = QStringLiteral(" ORDER BY N.NUMERO, E.CST_ICMS, E.CFOP, E.ALIQUOTA, E.SEQUENCIA");
            entrada.emplace(run_, cabecalho + QString::fromLatin1(kFiltroEntrada) + ordem);
            entradaItens.emplace(run_, QString::fromLatin1(kItemEntrada) + QString::fromLatin1(kFiltroEntrada) +
                                           QStringLiteral(" ORDER BY I.NUMERO, I.ITEM"));
            // The electricity bills come from the same tables and columns as the goods, so the
            // same walk serves both; only the models differ.
            energia.emplace(run_, cabecalho + QString::fromLatin1(kFiltroEnergia) + ordem);
            energiaItens.emplace(run_, QString::fromLatin1(kItemEntrada) + QString::fromLatin1(kFiltroEnergia) +
                                           QStringLiteral(" ORDER BY I.NUMERO, I.ITEM"));
        }
        // The consumer notes are read whatever the outbound and inbound flags say, unlike the
        // selections above.
        const QString consumidor = QStringLiteral(
            "FROM NF_SAIDA S JOIN MODELO M ON M.CODIGO = S.MODELO WHERE S.EMPRESA = :EMPRESA AND "
            "S.EMISSAO BETWEEN :DE AND :ATE AND M.MODELO = '02' ");
        // One row per day that has notes, with the lowest and highest number of the day. The sort
        // by day is what lets vendaConsumidor walk its groups alongside.
        const Selecao dias(run_, QStringLiteral("SELECT S.EMISSAO, MIN(S.NF) AS NF_INICIAL, MAX(S.NF) AS NF_FINAL, "
                                                "SUM(S.TOTAL) AS TOTAL, SUM(S.PIS) AS PIS, SUM(S.COFINS) AS COFINS ") +
                                     consumidor + QStringLiteral("GROUP BY S.EMISSAO ORDER BY S.EMISSAO"));
        // DISTINCT because one number can occur in more than one invoice, and each number is to
        // give one C310.
        const Selecao cancelados(run_, QStringLiteral("SELECT DISTINCT S.NF ") + consumidor +
                                           QStringLiteral("AND S.CANCELADA = 'S' ORDER BY S.NF"));
        std::optional<Selecao> reducoes;
        if (run_.ecf) {
            situacao(run_, QStringLiteral("Processando ECF(s)..."));
            situacao(run_, QStringLiteral("Processando Lançamento de Redução Z..."));
            // The printer must be registered for its reduction to appear, but its model need not
            // be: the LEFT JOIN keeps the reduction with an empty model. The first row after the
            // sort by ECF and LANCAMENTO heads the C400.
            reducoes.emplace(run_, QStringLiteral(
                                       "SELECT X.ECF, X.LANCAMENTO, X.DATA, X.REDUCAO_Z, X.REINICIO, X.PRIMEIRO_CUPOM, "
                                       "X.ULTIMO_CUPOM, X.GT_ANTERIOR, X.GT_ATUAL, X.VENDA_BRUTA, X.SERVICOS, "
                                       "X.CANCELAMENTOS, X.DESCONTOS, X.VENDA_LIQUIDA, F.ECF_MOD, F.ECF_FAB, F.ECF_CX, "
                                       "O.MODELO AS COD_MOD FROM MAQUINA X JOIN ECF F ON F.EMPRESA = X.EMPRESA AND "
                                       "F.ECF = X.ECF LEFT JOIN MODELO O ON O.CODIGO = F.COD_MOD WHERE "
                                       "X.EMPRESA = :EMPRESA AND X.DATA BETWEEN :DE AND :ATE "
                                       "ORDER BY X.ECF, X.LANCAMENTO"));
        }

        // A selection that was not asked for counts as empty. The item selections are not looked
        // at, because an item without a header row writes no record.
        const bool vazio = (!saida || saida->vazia()) && (!entrada || entrada->vazia()) &&
                           (!energia || energia->vazia()) && dias.vazia() && cancelados.vazia() &&
                           (!reducoes || reducoes->vazia());
        // The indicator is 1 for a block without records and 0 for one with them.
        f_.AberturaBlocoC(vazio ? QStringLiteral("1") : QStringLiteral("0"));
        if (saida)
            saidas(*saida, *saidaItens);
        if (entrada)
            entradas(*entrada, *entradaItens);
        // Called without a test, as it returns at once when there are no days.
        vendaConsumidor(dias);
        if (reducoes)
            reducoesZ(*reducoes);
        if (energia)
            contasEnergia(*energia, *energiaItens);
        TRegistroC310 c310(f_);
        // Without cancelled notes the loop does not run, and no C310 is written.
        for (int i = 0; i < cancelados.tamanho(); ++i) {
            c310.set("NUM_DOC_CANC", cancelados.inteiro(i, "NF"));
            c310.Gravar();
        }
        f_.FecharBlocoC();
    }

private:
    // Writes, for each invoice, the C100, then the C110 and C114 of a coupon if it has one, then
    // its C170s and C190s. The C190 rows are computed first, because the C100 written ahead of
    // them carries their sums.
    void saidas(const Selecao &cab, const Selecao &it)
    {
        // The printers are read once and looked up by ECF, which saves a selection per coupon.
        QHash<long long, std::pair<QString, long long>> ecfs;
        const Selecao impressoras(run_, QStringLiteral("SELECT ECF, ECF_FAB, ECF_CX FROM ECF WHERE EMPRESA = :EMPRESA"));
        for (int i = 0; i < impressoras.tamanho(); ++i)
            ecfs.insert(impressoras.inteiro(i, "ECF"),
                        {impressoras.texto(i, "ECF_FAB"), impressoras.inteiro(i, "ECF_CX")});

        // One object per kind of record serves all the invoices; its fields are set again before
        // each Gravar, apart from the ones the two helpers below fill for good.
        TRegistroC100 c100(f_);
        TRegistroC110 c110(f_);
        TRegistroC114 c114(f_);
        TRegistroC170 c170(f_);
        TRegistroC190 c190(f_);
        c170Vazios(c170);
        c100Fixos(c100);
        // true because outbound invoices without items, and items without book rows, are to be
        // reported.
        percorrer(run_, cab, it, QStringLiteral("Saída :"), true, [&](const Documento &d) {
            // The columns of the invoice are the same in all its book rows, so the first row is
            // enough for the C100.
            const int i = d.c0, fimNota = d.c1, i0 = d.i0, j = d.i1;
            const long long numero = d.numero;
            const QString modelo = cab.texto(i, "MODELO").trimmed();
            const long long sit = cab.inteiro(i, "SITUACAO");
            const bool cancelada = cab.texto(i, "CANCELADA") == QLatin1String("S");
            const long long cupom = cab.inteiro(i, "CUPOM");
            const bool eletronica = modelo == QLatin1String("55") || modelo == QLatin1String("65");
            // Two marks can cancel an invoice, the CANCELADA column and the situation, and either
            // one is enough to leave it without C190s.
            const bool escriturada = !cancelada && !situacaoCancelada(sit);
            // An invoice that is not in the books gets an empty list: its C100 is still written,
            // with zero taxes, and no C190 follows. A coupon number other than zero asks for rows
            // without ICMS.
            const std::vector<LinhaC190> linhas = escriturada ? linhasC190(cab, i, fimNota, it, i0, j, "ALIQUOTA_ICMS", cupom != 0)
                                                              : std::vector<LinhaC190>();
            const TotaisC190 t = totaisC190(linhas);
            // Client 42 becomes CLI0000042. The key goes in for models 55 and 65, except in
            // situation 5. The ICMS, substitution and IPI come from the sums of the C190s and not
            // from the invoice's own columns, so that the two agree; the document's total,
            // discount, freight and expenses are the invoice's.
            c100.set("IND_OPER", QStringLiteral("1"))
                .set("IND_EMIT", QStringLiteral("0"))
                .set("COD_PART", QStringLiteral("CLI") + zeros(QString::number(cab.inteiro(i, "CLIENTE")), 7))
                .set("COD_MOD", modelo)
                .set("COD_SIT", sit)
                .set("SER", cab.texto(i, "SERIE").trimmed())
                .set("NUM_DOC", cab.inteiro(i, "NF"))
                .set("CHV_NFE", eletronica && sit != 5 ? cab.texto(i, "CHAVE") : QString())
                .set("DT_DOC", cab.data(i, "EMISSAO"))
                .set("DT_E_S", cab.data(i, "EMISSAO"))
                // the document's total (the NF-e's vNF) and the other
                // expenses it charges
                .set("VL_DOC", r2(cab.decimal(i, "TOTAL")))
                .set("VL_DESC", r2(cab.decimal(i, "DESCONTO")))
                .set("VL_MERC", r2(cab.decimal(i, "TOTAL_PRODUTO")))
                .set("IND_FRT", indicadorFrete(cab.texto(i, "TIPO_FRETE"), cab.decimal(i, "FRETE")))
                .set("IND_PGTO", SpedFiscal::IndicadorPagamento(cab.texto(i, "TIPO_PAGAMENTO")))
                .set("VL_FRT", r2(cab.decimal(i, "FRETE")))
                .set("VL_SEG", r2(cab.decimal(i, "SEGURO")))
                .set("VL_OUT_DA", r2(cab.decimal(i, "DESPESAS")))
                .set("VL_BC_ICMS", t.base)
                .set("VL_ICMS", t.icms)
                .set("VL_BC_ICMS_ST", t.baseSt)
                .set("VL_ICMS_ST", t.st)
                .set("VL_IPI", t.ipi)
                .set("VL_PIS", cab.decimal(i, "PIS"))
                .set("VL_COFINS", cab.decimal(i, "COFINS"));
            c100.Gravar();

            if (cupom > 0 && !cancelada) {
                // If the coupon's printer is not registered, value returns a default pair, an
                // empty manufacturer's text and box 0, and the C114 is still written.
                const auto ecf = ecfs.value(cab.inteiro(i, "ECF"));
                c110.set("COD_INF", SpedFiscal::CodigoInformacaoCupom())
                    .set("TXT_COMPL", SpedFiscal::TextoInformacaoCupom());
                c110.Gravar();
                c114.setCOD_MOD(QStringLiteral("2D"));
                c114.set("ECF_FAB", ecf.first)
                    .set("ECF_CX", ecf.second)
                    .set("NUM_DOC", cupom)
                    .set("DT_DOC", cab.data(i, "EMISSAO"));
                c114.Gravar();
            }

            int linha = 1;
            // Electronic invoices, models 55 and 65, give no C170 on the outbound side; their
            // items were still used above for the substitution and IPI of the C190s.
            if (!eletronica && !cancelada) {
                for (int k = i0; k < j; ++k) {
                    const int numItem = linha++;
                    // Neither test depends on the item, so an invoice gets all of its C170s or
                    // none, and the numbers written have no gaps.
                    if (situacaoCancelada(sit) || cupom != 0)
                        continue;
                    const Decimal v = it.decimal(k, "VALOR"), desconto = it.decimal(k, "DESCONTO");
                    // the line's ICMS base as stored (the line's, not a unit's)
                    c170DoItem(c170, it, k, it.decimal(k, "ALIQUOTA_ICMS"));
                    c170.set("NUM_ITEM", numItem)
                        .set("VL_ITEM", (v - desconto) * it.decimal(k, "QTD"))
                        .set("VL_DESC", desconto)
                        .set("VL_BC_ICMS_ST", Decimal())
                        .set("ALIQ_ST", Decimal())
                        .set("VL_ICMS_ST", Decimal())
                        .set("ALIQ_PIS", Decimal())
                        .set("VL_PIS", Decimal())
                        .set("ALIQ_COFINS", Decimal());
                    c170.Gravar();
                }
            }

            // Works on a copy, so that the reduction can be corrected for the record. The totals
            // are already in the C100 and do not contain the reduction, so they stay right.
            for (LinhaC190 l : linhas) {
                // CST 20 and 70 promise a reduced base. A value of 1000.00 with a base of 1000.00
                // gives a reduction of zero, and a larger base a negative one; both are reported,
                // and the row is written with zero so that the C100 still matches.
                if ((l.cst == 20 || l.cst == 70) && l.reducao <= Decimal()) {
                    memo(run_, QStringLiteral("Lançamento %1 Erro ! Redução de base de calculo !").arg(numero));
                    l.reducao = Decimal();
                }
                gravarC190(c190, l);
            }
        });
    }

    // Follows the course of saidas for the inbound goods, with neither coupons nor cancelled
    // invoices. The C190 rows are again computed before the C100 that carries their sums.
    void entradas(const Selecao &cab, const Selecao &it)
    {
        TRegistroC100 c100(f_);
        TRegistroC170 c170(f_);
        TRegistroC190 c190(f_);
        c170Vazios(c170);
        c100Fixos(c100);
        // false: items without book rows and invoices without items pass without a message on this
        // side.
        percorrer(run_, cab, it, QStringLiteral("ENTRADA :"), false, [&](const Documento &d) {
            const int i = d.c0, fimNota = d.c1, i0 = d.i0, j = d.i1;
            const QString modelo = cab.texto(i, "MODELO").trimmed();
            const long long sit = cab.inteiro(i, "SITUACAO");
            const bool propria = cab.texto(i, "PROPRIA") == QLatin1String("S");
            // The items are matched to the book rows by the rate stored in them, although the
            // C170s below show the registered one. The last argument is false because no inbound
            // invoice leaves its ICMS to a coupon.
            const std::vector<LinhaC190> linhas = linhasC190(cab, i, fimNota, it, i0, j, "ALIQUOTA_ICMS", false);
            const TotaisC190 t = totaisC190(linhas);
            // Supplier 42 becomes FOR0000042. IND_EMIT is 0 for a document the company issued
            // itself. Situations 1, 3 and 7 repeat the issue date as the entry date. Freight,
            // insurance and other expenses are written without their sign, while the freight
            // indicator is chosen from the stored value.
            c100.set("IND_OPER", QStringLiteral("0"))
                .set("IND_EMIT", propria ? QStringLiteral("0") : QStringLiteral("1"))
                .set("COD_PART", QStringLiteral("FOR") + zeros(QString::number(cab.inteiro(i, "FORNECEDOR")), 7))
                .set("COD_MOD", modelo)
                .set("COD_SIT", sit)
                .set("SER", cab.texto(i, "SERIE").trimmed())
                .set("NUM_DOC", cab.inteiro(i, "NF"))
                .set("CHV_NFE", cab.texto(i, "CHAVE"))
                .set("DT_DOC", cab.data(i, "EMISSAO"))
                .set("DT_E_S", sit == 1 || sit == 3 || sit == 7 ? cab.data(i, "EMISSAO") : cab.data(i, "ENTRADA"))
                .set("VL_DOC", r2(cab.decimal(i, "TOTAL")))
                .set("VL_DESC", r2(cab.decimal(i, "DESCONTO")))
                .set("VL_MERC", r2(cab.decimal(i, "TOTAL_PRODUTOS")))
                .set("IND_FRT", indicadorFrete(cab.texto(i, "FRETE_TIPO"), cab.decimal(i, "FRETE")))
                .set("IND_PGTO", SpedFiscal::IndicadorPagamento(cab.texto(i, "TIPO_PAGAMENTO")))
                .set("VL_FRT", r2(cab.decimal(i, "FRETE").abs()))
                .set("VL_SEG", r2(cab.decimal(i, "SEGURO").abs()))
                .set("VL_OUT_DA", r2(cab.decimal(i, "OUTRAS_DESPESAS").abs()))
                .set("VL_BC_ICMS", t.base)
                .set("VL_ICMS", t.icms)
                .set("VL_BC_ICMS_ST", t.baseSt)
                .set("VL_ICMS_ST", t.st)
                .set("VL_IPI", t.ipi)
                .set("VL_PIS", cab.decimal(i, "PIS"))
                .set("VL_COFINS", cab.decimal(i, "COFINS"));
            c100.Gravar();

            // the company's own NF-e carries its items in its own file
            if (!(propria && modelo == QLatin1String("55"))) {
                // Counts the items written, not those read: of three items whose second has no
                // registered rate, the first and third become 1 and 2.
                int linha = 1;
                for (int k = i0; k < j; ++k) {
                    // an item whose rate is not registered is left out
                    if (dbvalue::isNull(it.valor(k, "REGISTRADA")))
                        continue;
                    const Decimal v = it.decimal(k, "VALOR"), q = it.decimal(k, "QTD");
                    // The rate register's ICMS rate, which exists for each item that gets here, as
                    // those without a registered rate were skipped just above.
                    c170DoItem(c170, it, k, it.decimal(k, "ALIQUOTA_REGISTRO"));
                    // Value and discount are stored per unit and multiplied by the quantity: 3
                    // units at 10.00 with 1.00 off each give 30.00 and 3.00. The substitution base
                    // is used as stored, for it belongs to the whole line.
                    c170.set("NUM_ITEM", linha++)
                        .set("VL_ITEM", v * q)
                        .set("VL_DESC", it.decimal(k, "DESCONTO") * q)
                        .set("VL_BC_ICMS_ST", it.decimal(k, "BASE_CALCULO_ST"))
                        .set("ALIQ_ST", it.decimal(k, "ALIQUOTA_SUBSTITUICAO"))
                        .set("VL_ICMS_ST",
                             Percentual(it.decimal(k, "BASE_CALCULO_ST"), it.decimal(k, "ALIQUOTA_SUBSTITUICAO")))
                        .set("ALIQ_PIS", it.decimal(k, "ALIQUOTA_PIS"))
                        .set("VL_PIS", Percentual(it.decimal(k, "BASE_CALCULO_PIS"), it.decimal(k, "ALIQUOTA_PIS")))
                        .set("ALIQ_COFINS", it.decimal(k, "ALIQUOTA_COFINS"));
                    c170.Gravar();
                }
            }

            // All the rows are written, also those of the company's own model 55 invoices, whose
            // items were left out above.
            for (const LinhaC190 &l : linhas)
                gravarC190(c190, l);
        });
    }

    // Writes three levels: a C300 per day, under it a C320 per CST, CFOP and rate, and under that
    // a C321 per product. The days and the groups are walked together by date; the products are
    // found through a hash.
    void vendaConsumidor(const Selecao &dias)
    {
        // Without notes in the period the two larger selections below are not opened.
        if (dias.vazia())
            return;
        const QString filtro = QStringLiteral(
            "FROM NF_SAIDA S JOIN MODELO M ON M.CODIGO = S.MODELO WHERE S.EMPRESA = :EMPRESA AND "
            "S.EMISSAO BETWEEN :DE AND :ATE AND M.MODELO = '02' ");
        // EMISSAO leads the sort because the loop over the days moves through these rows only
        // once.
        const Selecao grupos(run_, QStringLiteral(
                                       "SELECT S.EMISSAO, E.CST_ICMS, E.CFOP, E.ALIQUOTA, SUM(E.VALOR_CONTABIL) AS "
                                       "VALOR_CONTABIL, SUM(E.BASE_CALCULO) AS BASE_CALCULO, SUM(E.VALOR_ICMS) AS "
                                       "VALOR_ICMS FROM NF_SAIDA_ESCRITURA E JOIN NF_SAIDA S ON S.EMPRESA = E.EMPRESA "
                                       "AND S.NUMERO = E.NUMERO JOIN MODELO M ON M.CODIGO = S.MODELO WHERE "
                                       "S.EMPRESA = :EMPRESA AND S.EMISSAO BETWEEN :DE AND :ATE AND M.MODELO = '02' "
                                       "AND S.SITUACAO_DOCUMENTO BETWEEN 0 AND 8 GROUP BY S.EMISSAO, E.CST_ICMS, "
                                       "E.CFOP, E.ALIQUOTA ORDER BY S.EMISSAO, E.CST_ICMS, E.CFOP, E.ALIQUOTA"));
        // the line's bases as stored (they are the line's, not a unit's)
        const Selecao produtos(
            run_, QStringLiteral("SELECT S.EMISSAO, I.CST_ICMS, I.CFOP, A.ICMS AS ALIQUOTA, I.PRODUTO, "
                                 "U.DESCRICAO AS UNIDADE, SUM(I.QTD) AS QTD, SUM(I.VALOR * I.QTD) AS VALOR, "
                                 "SUM(I.DESCONTO * I.QTD) AS DESCONTO, SUM(I.BASE_CALCULO_ICMS) AS BASE, "
                                 "SUM(I.BASE_CALCULO_ICMS * A.ICMS / 100) AS ICMS, SUM(I.BASE_CALCULO_PIS) AS PIS, "
                                 "SUM(I.BASE_CALCULO_COFINS) AS COFINS FROM NF_SAIDA_ITEM I JOIN NF_SAIDA S ON "
                                 "S.EMPRESA = I.EMPRESA AND S.NUMERO = I.NUMERO JOIN MODELO M ON M.CODIGO = S.MODELO "
                                 "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA LEFT JOIN PRODUTO P ON "
                                 "P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO LEFT JOIN MEDIDA U ON "
                                 "U.MEDIDA = P.MEDIDA WHERE S.EMPRESA = :EMPRESA AND S.EMISSAO BETWEEN :DE AND :ATE "
                                 "AND M.MODELO = '02' AND S.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) GROUP BY "
                                 "S.EMISSAO, I.CST_ICMS, I.CFOP, A.ICMS, I.PRODUTO, U.DESCRICAO ORDER BY S.EMISSAO, "
                                 "I.CST_ICMS, I.CFOP, A.ICMS, I.PRODUTO"));
        // One function builds the key for both selections, so they cannot drift apart. The rate is
        // the book's in one and the rate register's in the other, both under the name ALIQUOTA;
        // the four decimals of chaveAliquota keep a difference in scale from separating them.
        const auto chave = [](const Selecao &s, int r) {
            return QStringLiteral("%1|%2|%3|%4")
                .arg(s.data(r, "EMISSAO").toString(Qt::ISODate))
                .arg(s.inteiro(r, "CST_ICMS"))
                .arg(s.inteiro(r, "CFOP"))
                .arg(chaveAliquota(s.decimal(r, "ALIQUOTA")));
        };
        // Holds row numbers, not copies of the rows. They are added in reading order, so the
        // products of a group stay in product order.
        QHash<QString, std::vector<int>> porGrupo;
        for (int r = 0; r < produtos.tamanho(); ++r)
            porGrupo[chave(produtos, r)].push_back(r);

        TRegistroC300 c300(f_);
        TRegistroC320 c320(f_);
        TRegistroC321 c321(f_);
        // Declared outside the loop over the days, since each day goes on from where the one
        // before stopped.
        int g = 0;
        for (int d = 0; d < dias.tamanho(); ++d) {
            const QDate dia = dias.data(d, "EMISSAO");
            c300.set("COD_MOD", QStringLiteral("02"))
                .set("SER", QStringLiteral("D1"))
                .set("SUB", QString())
                .set("NUM_DOC_INI", dias.inteiro(d, "NF_INICIAL"))
                .set("NUM_DOC_FIN", dias.inteiro(d, "NF_FINAL"))
                .set("DT_DOC", dia)
                .set("VL_DOC", dias.decimal(d, "TOTAL"))
                .set("VL_PIS", dias.decimal(d, "PIS"))
                .set("VL_COFINS", dias.decimal(d, "COFINS"))
                .set("COD_CTA", QString());
            c300.Gravar();
            // Passes over groups of a date earlier than this day, so that a date absent from dias
            // could not hold up the groups after it. A day without groups moves nothing and has
            // its C300 alone.
            while (g < grupos.tamanho() && grupos.data(g, "EMISSAO") < dia)
                ++g;
            // Stops at the first group of a later day and leaves g there for the next turn of the
            // outer loop.
            for (; g < grupos.tamanho() && grupos.data(g, "EMISSAO") == dia; ++g) {
                c320.set("CST_ICMS", grupos.inteiro(g, "CST_ICMS"))
                    .set("CFOP", grupos.inteiro(g, "CFOP"))
                    .set("ALIQ_ICMS", grupos.decimal(g, "ALIQUOTA"))
                    .set("VL_OPR", grupos.decimal(g, "VALOR_CONTABIL"))
                    .set("VL_BC_ICMS", grupos.decimal(g, "BASE_CALCULO"))
                    .set("VL_ICMS", grupos.decimal(g, "VALOR_ICMS"))
                    .set("VL_RED_BC", Decimal())
                    .set("COD_OBS", QString());
                c320.Gravar();
                const auto it = porGrupo.constFind(chave(grupos, g));
                // The C320 is already written at this point and stays without C321s. This happens
                // when the rate in the book and the registered rate of the items differ, or when
                // the items have no registered rate, as the product selection joins ALIQUOTA and
                // drops them. The message names the day, and the next group follows.
                if (it == porGrupo.constEnd()) {
                    memo(run_, QStringLiteral("Venda a Consumidor dia %1 sem produtos \n"
                                              "Verifique se existe algum produto tributado sem aliquota de icms !!!")
                                   .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));
                    continue;
                }
                for (int p : it.value()) {
                    c321.set("COD_ITEM", produtos.texto(p, "PRODUTO"))
                        .set("QTD", produtos.decimal(p, "QTD").truncate(0))
                        .set("UNID", produtos.texto(p, "UNIDADE"))
                        .set("VL_ITEM", produtos.decimal(p, "VALOR"))
                        .set("VL_DESC", produtos.decimal(p, "DESCONTO"))
                        .set("VL_BC_ICMS", produtos.decimal(p, "BASE"))
                        .set("VL_ICMS", produtos.decimal(p, "ICMS"))
                        .set("VL_PIS", produtos.decimal(p, "PIS"))
                        .set("VL_COFINS", produtos.decimal(p, "COFINS"));
                    c321.Gravar();
                }
            }
        }
    }

    // Writes one C400 and then, per reduction, its C405, the C410, the C420s with their C425s, and
    // the C490s. Each detail is read for the whole period in one selection and shared out by
    // printer and entry, instead of being queried again for every reduction.
    void reducoesZ(const Selecao &z)
    {
        if (z.vazia())
            return;
        // The books of a reduction are those of the outbound invoice its NUMERO_SAIDA points to.
        // Two selections below share this text and add their own GROUP BY, so it must end in a
        // space.
        const QString porReducao = QStringLiteral(
            "FROM MAQUINA X JOIN NF_SAIDA_ESCRITURA E ON E.EMPRESA = X.EMPRESA AND E.NUMERO = X.NUMERO_SAIDA "
            "WHERE X.EMPRESA = :EMPRESA AND X.DATA BETWEEN :DE AND :ATE ");
        situacao(run_, QStringLiteral("Processando pis/cofins..."));
        // Grouped by reduction, so there is at most one row, and one C410, for each.
        const Selecao pis(run_, QStringLiteral(
                                    "SELECT X.ECF, X.LANCAMENTO, SUM(R.VLRPIS) AS PIS, SUM(R.VLRCOFINS) AS COFINS "
                                    "FROM MAQUINA X JOIN MAQUINA_ESCRITURA R ON R.EMPRESA = X.EMPRESA AND "
                                    "R.LANCAMENTO = X.LANCAMENTO WHERE X.EMPRESA = :EMPRESA AND X.DATA BETWEEN :DE "
                                    "AND :ATE GROUP BY X.ECF, X.LANCAMENTO, X.DATA ORDER BY X.ECF, X.LANCAMENTO"));
        situacao(run_, QStringLiteral("Processando Movimentação de Produtos..."));
        // The value is net of the discount, which is per unit: 3 units at 10.00 with 1.00 off give
        // 27.00. The rate is the registered one, and an item without one drops out through the
        // join.
        const Selecao produtos(
            run_, QStringLiteral("SELECT X.ECF, X.LANCAMENTO, I.PRODUTO, A.ICMS AS ALIQUOTA, P.MEDIDA, "
                                 "SUM(I.QTD) AS QTD, SUM((I.VALOR - I.DESCONTO) * I.QTD) AS VALOR, "
                                 "SUM(I.BASE_CALCULO_PIS * I.ALIQUOTA_PIS / 100) AS PIS, "
                                 "SUM(I.BASE_CALCULO_COFINS * I.ALIQUOTA_COFINS / 100) AS COFINS FROM MAQUINA X "
                                 "JOIN NF_SAIDA_ITEM I ON I.EMPRESA = X.EMPRESA AND I.NUMERO = X.NUMERO_SAIDA "
                                 "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA LEFT JOIN PRODUTO P ON "
                                 "P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO WHERE X.EMPRESA = :EMPRESA AND "
                                 "X.DATA BETWEEN :DE AND :ATE GROUP BY X.ECF, X.LANCAMENTO, I.PRODUTO, A.ICMS, "
                                 "P.MEDIDA ORDER BY X.ECF, X.LANCAMENTO, A.ICMS, I.PRODUTO"));
        situacao(run_, QStringLiteral("Processando Totalizadores de ICMS..."));
        // One row per rate whatever the CST and CFOP; diario below splits the same book rows by
        // those as well.
        const Selecao totalizadores(run_, QStringLiteral("SELECT X.ECF, X.LANCAMENTO, E.ALIQUOTA, SUM(E.VALOR_CONTABIL) "
                                                         "AS VALOR_CONTABIL ") +
                                              porReducao +
                                              QStringLiteral("GROUP BY X.ECF, X.LANCAMENTO, X.DATA, E.ALIQUOTA ORDER BY "
                                                             "X.ECF, X.LANCAMENTO, E.ALIQUOTA"));
        situacao(run_, QStringLiteral("Processando Cupom/Produtos..."));
        situacao(run_, QStringLiteral("Processando Cupom Fiscal.."));
        const Selecao diario(run_, QStringLiteral("SELECT X.ECF, X.LANCAMENTO, E.CST_ICMS, E.CFOP, E.ALIQUOTA, "
                                                  "SUM(E.VALOR_CONTABIL) AS VLR_OPERACIONAL, SUM(E.BASE_CALCULO) AS "
                                                  "BC_ICMS, SUM(E.VALOR_ICMS) AS ICMS ") +
                                       porReducao +
                                       QStringLiteral("GROUP BY X.ECF, X.LANCAMENTO, X.DATA, E.CST_ICMS, E.CFOP, "
                                                      "E.ALIQUOTA ORDER BY X.ECF, X.LANCAMENTO, E.CST_ICMS, E.CFOP, "
                                                      "E.ALIQUOTA"));
        // Shares out the rows by printer and entry, keeping their order within each list. The key
        // must have the same form as chave in the loop over the reductions, or the details are not
        // found.
        const auto grupos = [](const Selecao &s) {
            QHash<QString, std::vector<int>> g;
            for (int r = 0; r < s.tamanho(); ++r)
                g[QStringLiteral("%1|%2").arg(s.inteiro(r, "ECF")).arg(s.inteiro(r, "LANCAMENTO"))].push_back(r);
            return g;
        };
        const auto gPis = grupos(pis), gTot = grupos(totalizadores), gProd = grupos(produtos), gDia = grupos(diario);

        // the first printer of the period heads every reduction
        TRegistroC400 c400(f_);
        // Row 0 exists, because an empty selection has already returned.
        c400.set("COD_MOD", z.texto(0, "COD_MOD").trimmed())
            .set("ECF_MOD", z.texto(0, "ECF_MOD"))
            .set("ECF_FAB", z.texto(0, "ECF_FAB"))
            .set("ECF_CX", z.inteiro(0, "ECF_CX"));
        c400.Gravar();
        TRegistroC405 c405(f_);
        TRegistroC410 c410(f_);
        TRegistroC420 c420(f_);
        TRegistroC425 c425(f_);
        TRegistroC490 c490(f_);
        for (int r = 0; r < z.tamanho(); ++r) {
            // Asked once per reduction, before its C405 is written.
            SpedFiscal::VerificarCancelamento(run_);
            const QString chave = QStringLiteral("%1|%2").arg(z.inteiro(r, "ECF")).arg(z.inteiro(r, "LANCAMENTO"));
            situacao(run_, QStringLiteral("Gerando dia : ") + z.data(r, "DATA").toString(QStringLiteral("dd/MM/yyyy")));
            c405.set("DT_DOC", z.data(r, "DATA"))
                .set("CRO", z.inteiro(r, "REINICIO"))
                .set("CRZ", z.inteiro(r, "REDUCAO_Z"))
                .set("NUM_COO_FIN", z.inteiro(r, "ULTIMO_CUPOM"))
                .set("GT_FIN", z.decimal(r, "GT_ATUAL"))
                .set("VL_BRT", z.decimal(r, "VENDA_BRUTA") - z.decimal(r, "SERVICOS") - z.decimal(r, "CANCELAMENTOS") -
                                   z.decimal(r, "DESCONTOS"));
            c405.Gravar();
            // value gives an empty list for a key that is not there, so a reduction without
            // details writes its C405 and nothing under it.
            for (int p : gPis.value(chave)) {
                c410.set("VL_PIS", pis.decimal(p, "PIS")).set("VL_COFINS", pis.decimal(p, "COFINS"));
                c410.Gravar();
            }
            for (int t : gTot.value(chave)) {
                const Decimal aliquota = totalizadores.decimal(t, "ALIQUOTA");
                // The code is made from the rate alone, so the totaliser of 18 % is T1800 for
                // every reduction.
                c420.set("COD_TOT_PAR", CodigoTotalizadorParcial(aliquota))
                    .set("VLR_ACUM_TOT", totalizadores.decimal(t, "VALOR_CONTABIL"))
                    .set("NR_TOT", 0)
                    .set("DESCR_NR_TOT", QString());
                c420.Gravar();
                for (int p : gProd.value(chave)) {
                    // The lists hold all the products of the reduction, so each totaliser goes
                    // through them and takes its own. The comparison drops the decimals on both
                    // sides, so a different scale or fraction does not part a product from its
                    // totaliser.
                    if (produtos.decimal(p, "ALIQUOTA").truncate(0) != aliquota.truncate(0))
                        continue;
                    c425.set("COD_ITEM", produtos.texto(p, "PRODUTO"))
                        .set("QTD", produtos.decimal(p, "QTD"))
                        .set("UNID", produtos.texto(p, "MEDIDA"))
                        .set("VL_ITEM", r2(produtos.decimal(p, "VALOR")))
                        .set("VL_PIS", produtos.decimal(p, "PIS"))
                        .set("VL_COFINS", produtos.decimal(p, "COFINS"));
                    c425.Gravar();
                }
            }
            // A loop of its own, after all the totalisers, since the C490s summarise the reduction
            // as a whole and not one rate.
            for (int d : gDia.value(chave)) {
                c490.set("CST_ICMS", diario.inteiro(d, "CST_ICMS"))
                    .set("CFOP", diario.inteiro(d, "CFOP"))
                    .set("ALIQ_ICMS", r2(diario.decimal(d, "ALIQUOTA")))
                    .set("VL_OPR", r2(diario.decimal(d, "VLR_OPERACIONAL")))
                    .set("VL_BC_ICMS", r2(diario.decimal(d, "BC_ICMS")))
                    .set("VL_ICMS", r2(diario.decimal(d, "ICMS")))
                    .set("COD_OBS", QString());
                c490.Gravar();
            }
        }
    }

    // Writes a C500 per bill, its items as C510 and its book rows as C590. The walk and the
    // inbound selections have the same shape as for the goods, but the amounts are taken as stored
    // and no C190 sums are made.
    void contasEnergia(const Selecao &cab, const Selecao &it)
    {
        TRegistroC500 c500(f_);
        TRegistroC510 c510(f_);
        TRegistroC590 c590(f_);
        percorrer(run_, cab, it, QStringLiteral("ENERGIA :"), false, [&](const Documento &d) {
            const int i = d.c0, fimConta = d.c1;
            const long long sit = cab.inteiro(i, "SITUACAO");
            // The ICMS figures come from the bill's own columns, unlike those of a C100. The entry
            // date follows the rule of the inbound goods: situations 1, 3 and 7 repeat the issue
            // date.
            c500.set("IND_OPER", QStringLiteral("0"))
                .set("IND_EMIT", QStringLiteral("1"))
                .set("COD_PART", QStringLiteral("FOR") + zeros(QString::number(cab.inteiro(i, "FORNECEDOR")), 7))
                .set("COD_MOD", cab.texto(i, "MODELO").trimmed())
                .set("COD_SIT", sit)
                .set("SER", cab.texto(i, "SERIE").trimmed())
                .set("SUB", QString())
                .set("COD_CONS", QStringLiteral("01"))
                .set("NUM_DOC", cab.texto(i, "NF"))
                .set("DT_DOC", cab.data(i, "EMISSAO"))
                .set("DT_E_S", sit == 1 || sit == 3 || sit == 7 ? cab.data(i, "EMISSAO") : cab.data(i, "ENTRADA"))
                .set("VL_DOC", cab.decimal(i, "TOTAL"))
                .set("VL_DESC", cab.decimal(i, "DESCONTO"))
                .set("VL_FORN", cab.decimal(i, "TOTAL"))
                .set("VL_SERV_NT", Decimal())
                .set("VL_TERC", Decimal())
                .set("VL_DA", Decimal())
                .set("VL_BC_ICMS", cab.decimal(i, "BASE_CALCULO_ICMS"))
                .set("VL_ICMS", cab.decimal(i, "ICMS"))
                .set("VL_BC_ICMS_ST", Decimal())
                .set("VL_ICMS_ST", Decimal())
                .set("COD_INF", QString())
                .set("VL_PIS", cab.decimal(i, "PIS"))
                .set("VL_COFINS", cab.decimal(i, "COFINS"))
                .set("TP_LIGACAO", QStringLiteral("2"))
                .set("COD_GRUPO_TENSAO", QStringLiteral("01"));
            c500.Gravar();
            // Moves on only when an item is written, so items left out leave no gap in the
            // numbering.
            int linha = 1;
            for (int j = d.i0; j < d.i1; ++j) {
                // The profile is the same for the whole run: with any other than A no bill has
                // C510s, and its C590s are written all the same. An item without a registered rate
                // is left out as in entradas.
                if (run_.perfil != QLatin1String("A") || dbvalue::isNull(it.valor(j, "REGISTRADA")))
                    continue;
                // Base and rate are held here because the record shows both and the ICMS computed
                // from them; the rate is the registered one, not the one stored in the item.
                const Decimal base = it.decimal(j, "BASE_CALCULO_ICMS");
                const Decimal aliquota = it.decimal(j, "ALIQUOTA_REGISTRO");
                c510.set("NUM_ITEM", linha++)
                    .set("COD_ITEM", it.texto(j, "PRODUTO"))
                    .set("COD_CLASS", QStringLiteral("0"))
                    .set("QTD", it.decimal(j, "QTD"))
                    .set("UNID", it.texto(j, "MEDIDA"))
                    .set("VL_ITEM", it.decimal(j, "VALOR"))
                    .set("VL_DESC", it.decimal(j, "DESCONTO") * it.decimal(j, "QTD"))
                    .set("CST_ICMS", it.inteiro(j, "CST_ICMS"))
                    .set("CFOP", it.texto(j, "CFOP"))
                    .set("VL_BC_ICMS", base)
                    .set("ALIQ_ICMS", aliquota)
                    .set("VL_ICMS", Percentual(base, aliquota))
                    .set("VL_BC_ICMS_ST", it.decimal(j, "BASE_CALCULO_ST"))
                    .set("ALIQ_ST", Decimal())
                    .set("VL_ICMS_ST",
                         Percentual(it.decimal(j, "BASE_CALCULO_ST"), it.decimal(j, "ALIQUOTA_SUBSTITUICAO")))
                    .set("IND_REC", QStringLiteral("1"))
                    .set("COD_PART", QString())
                    .set("VL_PIS", Percentual(it.decimal(j, "BASE_CALCULO_PIS"), it.decimal(j, "ALIQUOTA_PIS")))
                    .set("VL_COFINS",
                         Percentual(it.decimal(j, "BASE_CALCULO_COFINS"), it.decimal(j, "ALIQUOTA_COFINS")))
                    .set("COD_CTA", QString());
                c510.Gravar();
            }
            // The book rows go straight into the records, without the item sums of linhasC190; the
            // substitution is therefore zero here.
            for (int r = i; r < fimConta; ++r) {
                const long long cst = cab.inteiro(r, "CST_ICMS");
                // For CST 20 the reduction is the value less the base: 500.00 with a base of
                // 350.00 gives 150.00. Other CSTs get zero.
                c590.set("CST_ICMS", cst)
                    .set("CFOP", cab.inteiro(r, "CFOP"))
                    .set("ALIQ_ICMS", cab.decimal(r, "ALIQUOTA"))
                    .set("VL_OPR", cab.decimal(r, "VALOR_CONTABIL"))
                    .set("VL_BC_ICMS", cab.decimal(r, "BASE_CALCULO"))
                    .set("VL_ICMS", cab.decimal(r, "VALOR_ICMS"))
                    .set("VL_BC_ICMS_ST", Decimal())
                    .set("VL_ICMS_ST", Decimal())
                    .set("VL_RED_BC", cst == 20 ? cab.decimal(r, "VALOR_CONTABIL") - cab.decimal(r, "BASE_CALCULO")
                                                : Decimal())
                    .set("COD_OBS", QString());
                c590.Gravar();
            }
        });
    }

    // Not owned: both belong to the caller of GerarBlocoC. f_ is the run's own file, kept apart
    // because every record is constructed with it.
    ExecucaoSpedFiscal &run_;
    TSpedFiscal &f_;
};

} // namespace

// Rounded before the conversion to an integer, so that a fraction beyond the second decimal is not
// just cut off. A rate of 4.5 makes 450 and T0450, 18 makes T1800, and zero makes T0000.
QString CodigoTotalizadorParcial(const Decimal &aliquota)
{
    // the rate with two implied decimals in four digits: 7 % is T0700
    const long long centesimos = (aliquota * Decimal(100)).round(0).toLongLong();
    return QStringLiteral("T") + QString::number(centesimos).rightJustified(4, QLatin1Char('0')).right(4);
}

// The object lives for this one call, so nothing is carried from one run to the next.
void GerarBlocoC(ExecucaoSpedFiscal &run) { BlocoC(run).gerar(); }
