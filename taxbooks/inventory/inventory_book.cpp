/*
 * Prints the inventory rows as fixed-size pages of text. ConfigurarLivroInventario sets the page
 * size and preview on the same report that ImprimirLivroInventario then opens and fills. The row
 * loop and the new-page handler share one line counter: the handler writes the heading and sends
 * the counter back to the first row. Each row's value goes into a page subtotal, cleared at each
 * break, and into the grand total.
 */
#include "inventory_book.h"

#include "core/report/text_report.h"

namespace {

constexpr int kPrimeiraLinha = 10;
constexpr int kUltimaLinha = 63;
const QString kMascaraTotal = QStringLiteral("#,###,##0.00");

void Cabecalho(TextReport &r, const CabecalhoLivroInventario &c, int pagina)
{
    r.ImpF(1, 1, QStringLiteral("                               R E G I S T R O  D E  I N V E N T A R I O"),
           Estilo::Negrito);
    r.Imp(2, 1, QStringLiteral("EMPRESA       :") + c.fantasia);
    r.Imp(3, 1, QStringLiteral("Ins. Estadual :") + c.inscricao);
    r.Imp(3, 50, QStringLiteral("CNPJ : ") + c.cnpj);
    r.Imp(4, 1, QStringLiteral("Folha.........:") + QString::number(pagina).rightJustified(3, QLatin1Char('0')));
    r.Imp(4, 50, QStringLiteral("ESTOQUE EXISTENTE EM ") + c.data);
    r.Imp(5, 1, QStringLiteral("+------------+------------------------------------------------+--+---------+-------------------+"));
    r.Imp(6, 1, QStringLiteral("|  CODIGO    |                                                |  |         |       VALORES     |"));
    r.Imp(7, 1, QStringLiteral("|    DO      |        D E S C R I C A O                       |UN| ESTOQUE |--------+----------+"));
    r.Imp(8, 1, QStringLiteral("|  PRODUTO   |                                                |  |         |UNITARIO|     TOTAL|"));
    r.Imp(9, 1, QStringLiteral("+------------+------------------------------------------------+--+---------+--------+----------+"));
}

// a rule, the labelled total below it in bold and a rule under that
void Fecho(TextReport &r, int linha, const QString &rotulo, const Decimal &valor)
{
    const QString regua(96, QLatin1Char('-'));
    r.Imp(linha, 1, regua);
    r.ImpF(linha + 1, 50, rotulo, Estilo::Negrito);
    r.ImpVal(linha + 1, 84, valor, kMascaraTotal, Estilo::Negrito);
    r.Imp(linha + 2, 1, regua);
}

} // namespace

void ConfigurarLivroInventario(TextReport &r)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("Registro de Inventário");
}

void ImprimirLivroInventario(TextReport &r, const CabecalhoLivroInventario &cabecalho,
                             const std::vector<LinhaLivroInventario> &linhas)
{
    int linha = kPrimeiraLinha;
    // Set before Abrir, so that a page begun by the opening itself gets its heading too.
    r.OnNewPage = [&](int pagina) {
        Cabecalho(r, cabecalho, pagina);
        linha = kPrimeiraLinha;
    };
    r.Abrir();
    Decimal subtotal, total;
    for (const LinhaLivroInventario &l : linhas) {
        if (linha > kUltimaLinha) {
            Fecho(r, linha, QStringLiteral("Sub Total R$:"), subtotal);
            subtotal = Decimal();
            r.Novapagina();
        }
        // Rounded before it is added, so the totals match the sum of the printed values: 1.255 at
        // 2.10 gives 2.6355 and counts as 2.64.
        const Decimal valor = ArredondarDinheiro(l.custo * l.quantidade);
        r.Imp(linha, 2, QString::number(l.produto).rightJustified(6, QLatin1Char('0')));
        r.Imp(linha, 15, l.descricao.left(45).leftJustified(45));
        r.Imp(linha, 64, l.unidade.left(2).rightJustified(2));
        // a quantity with fractions (kilograms, metres) keeps them
        const bool inteira = l.quantidade == l.quantidade.truncate(0);
        r.ImpVal(linha, 68, l.quantidade, inteira ? QStringLiteral("#######0") : QStringLiteral("###0.000"));
        r.ImpVal(linha, 76, l.custo, QStringLiteral("##,##0.00"));
        r.ImpVal(linha, 86, valor, QStringLiteral("##,##0.00"));
        subtotal += valor;
        total += valor;
        ++linha;
    }
    Fecho(r, linha, QStringLiteral("Total Geral R$:"), total);
}
