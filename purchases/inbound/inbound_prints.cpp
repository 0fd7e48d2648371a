/*
 * Prints an inbound invoice in fixed text columns, either as product labels or as a full mirror of
 * the document. Reading and printing are kept apart: the two readers run the queries and return
 * plain structs, and the two writers use only those structs and the report. The small cell helpers
 * bring each value to its column width, which is what keeps the rules and the 96-column pages
 * aligned. In the mirror, the page handler and the item loop share one line counter, so the
 * handler decides where printing goes on after a page break.
 */
#include "inbound_prints.h"

#include "inbound_rules.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <QDateTime>

using namespace sql_nomeado;

namespace
{

// a text cell: left-aligned, filled with blanks and cut to its width
QString celula(const QString &t, int largura) { return PadL(t, largura, QLatin1Char(' '), PadDireita).left(largura); }
// right-aligned in its width
QString direita(const QString &t, int largura) { return PadL(t, largura, QLatin1Char(' '), PadEsquerda).right(largura); }
// Fills with zeros on the left, so 7 in width 3 gives 007. Unlike the two helpers above it makes
// no cut of its own.
QString zeros(long long v, int largura) { return PadL(QString::number(v), largura, QLatin1Char('0'), PadEsquerda); }
// Formats first and fits afterwards. Width 10 holds exactly 999,999.99; a longer text keeps its
// rightmost characters.
QString valor(const Decimal &v, const char *mascara, int largura)
{
    return direita(FormatFloat(QString::fromLatin1(mascara), v), largura);
}

// The cell widths 3, 6, 10, 34, 10, 4, 10 and 10 add up to 87, and the nine plus signs make 96,
// the page width. The title line and the item line of the mirror repeat these widths, so a change
// to one cell must be made in all three.
const QString kSeparador = QStringLiteral("+---+------+----------+----------------------------------+----------+----+----------+----------+");

} // namespace

// Gives one entry per invoice line, in item order, with its number of labels worked out from the
// quantity. The left join keeps a line whose product is no longer registered; an invoice without
// lines gives an empty vector.
std::vector<EtiquetaEntrada> LerEtiquetasEntrada(Connection &c, int empresa, int numero)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.PRODUTO, I.QTD, P.REFERENCIA, P.DESCRICAO, P.PRECO_VENDA FROM "
                                  "NF_ENTRADA_ITEM I LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                                  "P.PRODUTO = I.PRODUTO WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO "
                                  "ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    std::vector<EtiquetaEntrada> r;
    for (int i = 0; i < q->RecordCount(); ++i)
        r.push_back({inteiro(*q, "PRODUTO", i), texto(*q, "REFERENCIA", i), texto(*q, "DESCRICAO", i),
                     decimal(*q, "PRECO_VENDA", i), QuantidadeEtiquetas(decimal(*q, "QTD", i))});
    return r;
}

// The counter n runs over all the labels and does not restart for each product, so different
// products can share a row. With n = 5, the sixth label, the page is the second and 5 % 4 = 1
// picks column 26. A line with quantity 0 prints nothing.
void ImprimirEtiquetasEntrada(TextReport &rel, const std::vector<EtiquetaEntrada> &etiquetas, const QString &fantasia,
                              bool fechar)
{
    rel.TamanhoQteLinhas = 4;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Emissao de Etiquetas");
    rel.OpcoesPreview.Preview = true;
    // Labels have no page header; a handler still set on the same report would print into the four
    // lines a label needs.
    rel.OnNewPage = nullptr;
    rel.Abrir();
    const int colunas[] = {1, 26, 51, 76};
    int n = 0;
    for (const EtiquetaEntrada &e : etiquetas)
        for (int k = 0; k < e.quantidade; ++k) {
            // The break comes before the next label, not after the fourth, so a full last row
            // leaves no blank page: eight labels break once, at n = 4, and fill two pages.
            if (n > 0 && n % 4 == 0)
                rel.Novapagina();
            const int c = colunas[n % 4];
            rel.Imp(1, c, QStringLiteral("COD:") + direita(QString::number(e.produto), 6) + QStringLiteral(" REF:") +
                              celula(e.referencia, 12));
            // The second cut matters only in the last column: from 76 there are 96 - 76 + 1 = 21
            // places left, while from 51 there are 46, more than the 30 of the description.
            rel.Imp(2, c, celula(e.descricao, 30).left(96 - c + 1));
            rel.Imp(3, c, QStringLiteral("R$:") + valor(e.precoVenda, "#,##0.00", 10));
            // The price cell is 3 + 10 = 13 characters long, so the name starts directly behind
            // it.
            rel.Imp(3, c + 13, fantasia.left(10));
            ++n;
        }
    if (fechar)
        rel.Fechar();
}

// Takes the header and its lines in two reads. When the header is missing the second read is not
// made, and existe = false tells the caller that the other fields hold only their defaults. The
// left joins let an invoice through whose supplier, city, product or brand is missing.
DadosEspelho LerEspelhoEntrada(Connection &c, int empresa, int numero)
{
    DadosEspelho d;
    auto q = abrir(c,
                   QStringLiteral(
                       "SELECT N.NF, N.FORNECEDOR, N.TOTAL_PRODUTOS, N.FRETE, N.SEGURO, N.DESCONTO, N.OUTRAS_DESPESAS, "
                       "N.TOTAL, E.FANTASIA, E.ENDERECO, CE.DESCRICAO AS CIDADE_EMPRESA, CE.UF AS UF_EMPRESA, "
                       "E.BAIRRO, E.CEP, E.FONE, E.FAX, E.EMAIL, E.CNPJ, E.INSCRICAO, E.SUFRAMA, F.RAZAO, "
                       "F.ENDERECO AS F_ENDERECO, F.FONEI, F.BAIRRO AS F_BAIRRO, CF.DESCRICAO AS F_CIDADE, "
                       "CF.UF AS F_UF FROM NF_ENTRADA N "
                       "LEFT JOIN EMPRESA E ON E.EMPRESA = N.EMPRESA LEFT JOIN CIDADE CE ON CE.CIDADE = E.CIDADE "
                       "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR "
                       "LEFT JOIN CIDADE CF ON CF.CIDADE = F.CIDADE "
                       "WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return d;
    d.existe = true;
    d.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), 0));
    d.fornecedor = inteiro(*q, "FORNECEDOR");
    d.totalProdutos = decimal(*q, "TOTAL_PRODUTOS");
    d.frete = decimal(*q, "FRETE");
    d.seguro = decimal(*q, "SEGURO");
    d.desconto = decimal(*q, "DESCONTO");
    d.outras = decimal(*q, "OUTRAS_DESPESAS");
    d.total = decimal(*q, "TOTAL");
    d.fantasia = texto(*q, "FANTASIA");
    d.endereco = texto(*q, "ENDERECO");
    d.cidadeEmpresa = texto(*q, "CIDADE_EMPRESA");
    d.ufEmpresa = texto(*q, "UF_EMPRESA");
    d.bairroEmpresa = texto(*q, "BAIRRO");
    d.cepEmpresa = texto(*q, "CEP");
    d.foneEmpresa = texto(*q, "FONE");
    d.faxEmpresa = texto(*q, "FAX");
    d.emailEmpresa = texto(*q, "EMAIL");
    d.cnpjEmpresa = texto(*q, "CNPJ");
    d.inscricaoEmpresa = texto(*q, "INSCRICAO");
    d.suframaEmpresa = texto(*q, "SUFRAMA");
    d.razao = texto(*q, "RAZAO");
    d.enderecoFornecedor = texto(*q, "F_ENDERECO");
    d.foneFornecedor = texto(*q, "FONEI");
    d.bairroFornecedor = texto(*q, "F_BAIRRO");
    d.cidadeFornecedor = texto(*q, "F_CIDADE");
    d.ufFornecedor = texto(*q, "F_UF");
    auto i = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, P.REFERENCIA, P.DESCRICAO, M.DESCRICAO AS MARCA, I.QTD, "
                                  "I.VALOR FROM NF_ENTRADA_ITEM I LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                                  "P.PRODUTO = I.PRODUTO LEFT JOIN MARCA M ON M.MARCA = P.MARCA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int r = 0; r < i->RecordCount(); ++r)
        d.itens.push_back({inteiro(*i, "ITEM", r), inteiro(*i, "PRODUTO", r), texto(*i, "REFERENCIA", r),
                           texto(*i, "DESCRICAO", r), texto(*i, "MARCA", r), decimal(*i, "QTD", r),
                           decimal(*i, "VALOR", r)});
    return d;
}

// Prints the page header through OnNewPage, then the items, then the totals. The header is printed
// nowhere else, so the handler has to be assigned before Abrir starts the first page.
void ImprimirEspelhoEntrada(TextReport &rel, const DadosEspelho &d, bool fechar)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Espelho da Nota Fiscal");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    // Read once, so that the hour and the date printed belong to the same moment even around
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const QString borda = QStringLiteral("+") + QString(94, QLatin1Char('-')) + QStringLiteral("+");
    // The next free line. The handler captures it by reference and resets it on each new page: 14
    // below the full header, 2 below the single rule of later pages.
    int l = 14;
    rel.OnNewPage = [&](int pagina) {
        if (pagina > 1) {
            rel.Imp(1, 1, kSeparador);
            l = 2;
            return;
        }
        rel.Imp(1, 1, borda);
        rel.Imp(2, 2, QStringLiteral("EMPRESA:") + celula(d.fantasia, 40));
        rel.Imp(2, 73, QStringLiteral("PAGINA.: ") + zeros(pagina, 3) + QStringLiteral(" ") +
                           agora.time().toString(QStringLiteral("hh:mm")));
        rel.Imp(3, 2, celula(d.endereco, 40) + QStringLiteral(" - ") + celula(d.cidadeEmpresa, 20) +
                          QStringLiteral(" -") + celula(d.ufEmpresa, 2) + QStringLiteral("         EMISSÃO:") +
                          agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.Imp(4, 2, celula(d.bairroEmpresa, 60) + QStringLiteral("CEP :") + celula(d.cepEmpresa, 12) +
                          QString(17, QLatin1Char(' ')));
        rel.Imp(5, 1, QStringLiteral("|FONE   :") + celula(d.foneEmpresa, 15) + QStringLiteral(" - FAX:") +
                          celula(d.faxEmpresa, 15) + QStringLiteral(" E-MAIL:") + celula(d.emailEmpresa.toLower(), 41));
        rel.Imp(6, 1, QStringLiteral("|CNPJ   :") + celula(d.cnpjEmpresa, 20) + QStringLiteral("  INSC. ESTADUAL : ") +
                          celula(d.inscricaoEmpresa, 20) + QStringLiteral("  SUFRAMA : ") + celula(d.suframaEmpresa, 15));
        rel.Imp(7, 1, borda);
        rel.Imp(8, 1, QStringLiteral("|FORNECEDOR: ") + zeros(d.fornecedor, 5) + QStringLiteral("-") + celula(d.razao, 76));
        // Printed over columns 60 to 78 of the supplier line. The name starts at column 20, so its
        // first 40 characters lie before the number.
        rel.Imp(8, 60, QStringLiteral("NF: ") + celula(QString::number(d.nf), 15));
        rel.Imp(9, 1, QStringLiteral("|ENDEREÇO  : ") + celula(d.enderecoFornecedor, 40) + QStringLiteral(" FONE:") +
                          celula(d.foneFornecedor, 12) + QString(24, QLatin1Char(' ')));
        rel.Imp(10, 1, QStringLiteral("|BAIRRO    : ") + celula(d.bairroFornecedor, 25) +
                           direita(d.cidadeFornecedor, 20) + QStringLiteral("-") + celula(d.ufFornecedor, 2) +
                           QString(34, QLatin1Char(' ')));
        // The three supplier lines are each built 95 characters long, for example 13 + 40 + 6 + 12
        // + 24 for the address, which leaves column 96 for the closing rule.
        for (int k = 8; k <= 10; ++k)
            rel.Imp(k, 96, QStringLiteral("|"));
        rel.Imp(11, 1, kSeparador);
        rel.Imp(12, 1, QStringLiteral("|IT |CODIGO|REFERENCIA|DESCRICAO DO PRODUTO              |MARCA     |QTDD|     "
                                      "VALOR|     TOTAL|"));
        rel.Imp(13, 1, kSeparador);
        l = 14;
    };
    rel.Abrir();
    for (const ItemEspelho &i : d.itens) {
        if (l > 63) {
            rel.Imp(l, 1, kSeparador);
            rel.Novapagina();
        }
        // The line total is computed here from the full quantity and rounded half to even: 3 at
        // 0.335 is 1.005 and prints as 1.00. The quantity cell itself shows no decimals.
        rel.Imp(l, 1, QStringLiteral("|") + zeros(i.item, 3) + QStringLiteral("|") + direita(QString::number(i.produto), 6) +
                          QStringLiteral("|") + direita(i.referencia, 10) + QStringLiteral("|") + celula(i.descricao, 34) +
                          QStringLiteral("|") + celula(i.marca, 10) + QStringLiteral("|") + valor(i.qtd, "###0", 4) +
                          QStringLiteral("|") + valor(i.valor, "##,##0.00", 10) + QStringLiteral("|") +
                          valor((i.valor * i.qtd).roundHalfEven(2), "###,##0.00", 10) + QStringLiteral("|"));
        ++l;
    }
    rel.Imp(l, 1, kSeparador);
    int t = l + 2;
    if (l + 1 > 54) {
        rel.Novapagina();
        t = 2;
    }
    // Each half is a 14-character label and a 10-character amount, ending at column 24, which
    // leaves a gap before column 30.
    const auto linhaTotal = [&](int linha, const char *a, const Decimal &va, const char *b, const Decimal &vb) {
        rel.Imp(linha, 1, QString::fromUtf8(a) + valor(va, "###,##0.00", 10));
        rel.Imp(linha, 30, QString::fromUtf8(b) + valor(vb, "###,##0.00", 10));
    };
    // These amounts are the ones stored in the invoice header; they are not summed from the lines
    // printed above.
    linhaTotal(t, "SUB TOTAL R$ :", d.totalProdutos, "FRETE     R$ :", d.frete);
    linhaTotal(t + 1, "SEGURO    R$ :", d.seguro, "DESCONTO  R$ :", d.desconto);
    linhaTotal(t + 2, "OUTROS    R$ :", d.outras, "TOTAL     R$ :", d.total);
    if (fechar)
        rel.Fechar();
}
