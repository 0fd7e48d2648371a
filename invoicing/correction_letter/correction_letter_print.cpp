/*
 * Places the letter on a text grid by row and column: a fixed heading, the boxed list of kinds,
 * the typed lines and a closing block. Only the typed lines vary in number, so the layout is fixed
 * down to row 38 and computed after it. The closing block is written through one offset and moves
 * as a unit, to a new page when it no longer fits. The table of kinds is built here once and
 * serves both the printed box and the form's label.
 */
#include "correction_letter_print.h"

#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

#include <algorithm>

namespace {

constexpr int kColuna = 10;
// Serves both as the page size given to the report and as the limit in the page-break tests, so
// the two cannot drift apart.
constexpr int kLinhas = 66;
// the typed lines start here, the closing text at kFecho when they fit
constexpr int kPrimeiraDigitada = 38;
constexpr int kFecho = 43;
// Rows taken by the closing block, counting both ends: 43 to 64 is 22 rows. The 64 has to follow
// the last row passed to fecho below.
constexpr int kAlturaFecho = 64 - kFecho + 1;

// Cuts first and then pads, so the result is exactly largura characters and whatever follows keeps
// its column. A number of 12 characters fitted to 10 loses its last two.
QString esquerda(const QString &s, int largura) { return PadL(s.left(largura), largura, QLatin1Char(' '), PadDireita); }

} // namespace

// The array is a local static, filled on the first call and kept until the program ends, so
// callers may hold the reference.
const std::array<QString, 29> &IrregularidadesCarta()
{
    static const std::array<QString, 29> itens = [] {
        const char *textos[] = {"Razão Social",        "Endereço",           "Municipio",
                                "Estado",              "CNPJ",               "Inscrição Estadual",
                                "Natureza Operação",   "Cod. Fiscal Operação", "Via de Transporte",
                                "Data de Emissão",     "Data de Saida",      "Unidade Produto",
                                "Vencimento",          "Nr Nota Fiscal",     "Nr de Lote",
                                "Quantidade Produto",  "Descrição Produto",  "Preco Unitário",
                                "Valor Total",         "Classificação Fiscal", "Aliquota IPI",
                                "Aliquota ICMS",       "Base Calculo IPI",   "Base Calculo ICMS",
                                "Valor do IPI",        "Valor do ICMS",      "Valor dos Produtos",
                                "Mensagem Fiscal",     "Valor Extenso"};
        std::array<QString, 29> r;
        // The number is i + 1, zero-filled to two digits: index 8 gives "09 - Via de Transporte".
        // The texts contain accents, hence fromUtf8.
        for (int i = 0; i < 29; ++i)
            r[i] = QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(textos[i]));
        return r;
    }();
    return itens;
}

void ImprimirCartaCorrecao(TextReport &r, const CartaCorrecao &c)
{
    r.TamanhoQteLinhas = kLinhas;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.Abrir();
    const int negrito = Estilo::Negrito;
    r.ImpF(2, kColuna, QStringLiteral("C A R T A  D E  C O R R E Ç Ã O"), Estilo::Negrito | Estilo::Expandido);
    r.Imp(4, kColuna, QStringLiteral("A"));
    r.ImpF(5, kColuna, c.razao, negrito);
    r.ImpF(6, kColuna, c.endereco, negrito);
    r.ImpF(7, kColuna, c.cidade + QLatin1Char('-') + c.uf, negrito);
    r.Imp(9, kColuna, QStringLiteral("At.: Depto Fiscal"));
    r.Imp(11, kColuna, QStringLiteral("Prezado(s) Senhore(s): REF: ") + c.referente1);
    // Column 38 puts the second reference line right under the first: the greeting on row 11
    // starts at column 10 and is 28 characters long.
    r.Imp(12, 38, c.referente2);
    r.Imp(14, kColuna, QStringLiteral("N/NOTA FISCAL No.:") + esquerda(c.nossaNF, 10) + QStringLiteral(" DE ") + c.nossaEmissao);
    r.Imp(15, kColuna, QStringLiteral("S/NOTA FISCAL No.:") + esquerda(c.suaNF, 10) + QStringLiteral(" DE ") + c.suaEmissao);
    r.Imp(17, kColuna, QStringLiteral("Em  face do que determina a legislação  fiscal  vigente, vimos   pela   presente"));
    r.Imp(18, kColuna, QStringLiteral("comunicar-lhes que a  Nota  Fiscal  em  referência contem a(s) irregularidade(s)"));
    r.Imp(19, kColuna, QStringLiteral("que abaixo apontamos,cuja correcão solicitamos  seja providênciada imediatamente"));
    r.Imp(21, kColuna, QStringLiteral("+------------------------------[IRREGULARIDADES]-------------------------------+"));
    const auto &itens = IrregularidadesCarta();
    // Fills rows 22 to 36. Each row is 1 + 45 + 33 + 1 = 80 characters wide, matching the 1 + 78 +
    // 1 of the bottom border, so a change to one width must be balanced in the others.
    for (int i = 0; i < 15; ++i)
        r.Imp(22 + i, kColuna,
              QLatin1Char('|') + esquerda(itens[i], 45) + esquerda(i + 15 < 29 ? itens[i + 15] : QString(), 33) +
                  QLatin1Char('|'));
    r.Imp(37, kColuna, QLatin1Char('+') + QString(78, QLatin1Char('-')) + QLatin1Char('+'));
    r.Imp(38, kColuna, QStringLiteral("Irregularidades:"));

    // The first typed line shares row 38 with its label, which covers columns 10 to 25; the typed
    // text starts at column 27.
    int linha = kPrimeiraDigitada;
    bool continuacao = false;
    for (const QString &digitada : c.irregularidades) {
        // The first page takes 29 typed lines, rows 38 to 66. The thirtieth finds linha at 67,
        // opens a new page and goes on row 1.
        if (linha > kLinhas) {
            r.Novapagina();
            linha = 1;
            continuacao = true;
        }
        r.Imp(linha++, 27, digitada);
    }
    // on the first page the closing text keeps its place while the typed
    // lines leave it; on a continuation page it follows them
    int inicio = continuacao ? linha : std::max(kFecho, linha);
    // The block fits while its last row is at most 66. Seven typed lines leave inicio at 45, and
    // 45 + 22 - 1 = 66 still fits; an eighth makes it 67, and the whole block moves to the top of
    // a new page.
    if (inicio + kAlturaFecho - 1 > kLinhas) {
        r.Novapagina();
        inicio = 1;
    }
    // Translates a row of the unshifted layout into the actual one, so the calls below keep their
    // first-page numbers. With inicio at 45, row 64 becomes 66; on a fresh page, row 43 becomes 1.
    auto fecho = [&](int linhaOriginal) { return inicio + linhaOriginal - kFecho; };
    r.Imp(fecho(43), kColuna, QStringLiteral("Favor considerar  todos  esses  itens  na  NF. Para evitar-se qualquer sanção"));
    r.Imp(fecho(44), kColuna, QStringLiteral("fiscal, solicitamos  o  recebimento  desta, devendo  a  via de V.S(as)  ficar"));
    r.Imp(fecho(45), kColuna, QStringLiteral("arquivada juntamente com a Nota Fiscal em questao,e a outra nos ser remetida,"));
    r.Imp(fecho(46), kColuna, QStringLiteral("devidamente carimbada, datada e assinada."));
    r.ImpF(fecho(48), 50, esquerda(c.cidadeEmpresa, 22) + QLatin1Char(',') + ExtensoMes(c.hoje), negrito);
    const QString traco(42, QLatin1Char('_'));
    for (int l : {53, 58, 63})
        r.Imp(fecho(l), 30, traco);
    r.Imp(fecho(54), 30, QString(16, QLatin1Char(' ')) + QStringLiteral("LOCAL E DATA") + QString(15, QLatin1Char(' ')));
    r.Imp(fecho(59), 30, QString(12, QLatin1Char(' ')) + QStringLiteral("CARIMBO E ASSINATURA") + QString(10, QLatin1Char(' ')));
    // Cut to 42 characters, the length of the signature rule directly above it.
    r.Imp(fecho(64), 30, c.empresaFantasia.left(42));
}
