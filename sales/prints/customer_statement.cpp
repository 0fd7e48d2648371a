/*
 * Prints a customer's open instalments with their late interest, followed by the pre-dated
 * cheques. ExtratoFinanceiro drives the rest: it works out a JuroExtrato for an instalment and
 * passes it, with one shared SomasExtrato, to ValoresFaturaExtrato, which prints the row and adds
 * it up for TotaisFaturasExtrato. The helpers receive the line by value and cannot move it, so
 * ExtratoFinanceiro alone advances it, in estado.LinhaPedido. The totals must come after the rows
 * that fill the sums.
 */
#include "customer_statement.h"

#include "titles/settlement_common.h"

#include "core/kernel/working_context.h"

using namespace impressao_pedido;

JuroExtrato CalcularJuroExtrato(const FaturaExtrato &f, const QDate &hoje)
{
    JuroExtrato j;
    j.diasAtraso = DiasAtraso(f.vencimento, hoje);
    j.juros = JurosAtraso(f.aberto, f.juroMora, j.diasAtraso);
    // With 100.00 open, 2.00 of interest and a discount of 5.00, the total is 97.00.
    j.total = f.aberto + j.juros - f.valorDesconto;
    return j;
}

void CabecalhoExtrato(TextReport &rel, const DadosExtrato &d, const QDate &hoje, const QString &colunas)
{
    const QString traco = linhaDe(QLatin1Char('-'), 95);
    rel.Imp(1, 1, traco);
    rel.ImpF(2, 1, EmpresaFantasia, N, Azul);
    rel.Imp(2, 77, QStringLiteral("PAGINA.:") + z(1, 3));
    rel.ImpF(3, 1, QStringLiteral("EXTRATO DE CONTAS A RECEBER"), N);
    rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + data(hoje));
    rel.ImpF(4, 1, QStringLiteral("CLIENTE...: ") + z(d.cliente, 5) + QLatin1Char('-') + d.razao, N);
    rel.Imp(5, 1, traco);
    // DESCONTO starts at column 54, right above ATE VENCTO in the heading ExtratoFinanceiro
    // passes, so the two lines read as one title. Other `colunas` must keep that column in place.
    rel.Imp(6, 1, QStringLiteral("                                                     DESCONTO                                  "));
    rel.Imp(7, 1, colunas);
    rel.Imp(8, 1, traco);
}

// Printing and summing are one step: a second call for the same instalment would count it twice in
// the totals.
void ValoresFaturaExtrato(TextReport &rel, int L, const FaturaExtrato &f, const JuroExtrato &j, SomasExtrato &somas)
{
    const QString din = QStringLiteral("###,##0.00");
    rel.Imp(L, 22, f.parcela);
    rel.Imp(L, 27, data(f.vencimento));
    rel.ImpVal(L, 39, f.aberto, din, C10);
    rel.ImpVal(L, 52, f.valorDesconto, din, C10);
    rel.ImpVal(L, 64, Decimal(j.diasAtraso), QStringLiteral("####0"), C10);
    rel.ImpVal(L, 70, j.juros, QStringLiteral("##,##0.00"), C10);
    rel.ImpVal(L, 84, j.total, din, C10);
    somas.aberto += f.aberto;
    somas.desconto += f.valorDesconto;
    somas.juros += j.juros;
    // the grand total is the sum of the column above it, discounts included
    somas.total += j.total;
    ++somas.faturas;
}

void TotaisFaturasExtrato(TextReport &rel, int L, const SomasExtrato &somas, int estiloValores)
{
    const QString din = QStringLiteral("###,##0.00");
    rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 95));
    rel.ImpF(L + 1, 1, r(QString::number(somas.faturas), 4) + QStringLiteral(" FATURAS"), N);
    rel.ImpF(L + 1, 20, QStringLiteral("TOTAL R$:"), N);
    rel.ImpVal(L + 1, 39, somas.aberto, din, estiloValores);
    rel.ImpVal(L + 1, 52, somas.desconto, din, estiloValores);
    rel.ImpVal(L + 1, 69, somas.juros, din, estiloValores);
    // The 12-character mask from column 82 ends at column 93, like the 10-character one from 84 in
    // the rows. The interest shifts from 70 to 69 for the same reason, so a wider mask needs an
    // earlier start.
    rel.ImpVal(L + 1, 82, somas.total, QStringLiteral("#,###,##0.00"), estiloValores);
}

void CabecalhoChequesExtrato(TextReport &rel, int L)
{
    const QString traco = linhaDe(QLatin1Char('-'), 95);
    rel.Imp(L + 1, 1, traco);
    rel.Imp(L + 2, 1, QStringLiteral("CHEQUES PRE-DATADOS"));
    rel.Imp(L + 3, 1, traco);
    rel.Imp(L + 4, 1, QStringLiteral("COD      BANCO          VENCIMENTO   CHEQUE           VALOR   TITULAR                          "));
    rel.Imp(L + 5, 1, traco);
}

void LinhaChequeExtrato(TextReport &rel, int L, const ChequeExtratoPedido &ch, const QString &nomeBanco,
                        const QString &cheque, const QString &titular)
{
    rel.Imp(L, 1, QString::number(ch.codigo));
    rel.Imp(L, 10, r(QString::number(ch.banco), 3) + QLatin1Char('-'));
    rel.Imp(L, 14, nomeBanco);
    rel.Imp(L, 26, data(ch.vencimento));
    rel.Imp(L, 38, cheque);
    rel.ImpVal(L, 50, ch.valor, QStringLiteral("##,##0.00"), C10);
    rel.Imp(L, 63, titular);
}

void TotaisChequesExtrato(TextReport &rel, int L, const Decimal &soma, int cheques)
{
    rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 96));
    rel.ImpVal(L + 1, 47, soma, QStringLiteral("#,###,##0.00"), C10);
    rel.ImpF(L + 1, 1, QString::number(cheques) + QStringLiteral(" REGISTROS LISTADOS"), N);
}

void ExtratoFinanceiro(TextReport &rel, EstadoImpressaoPedido &estado, const DadosExtrato &dados, const QDate &hoje)
{
    int &L = estado.LinhaPedido;
    estado.FolhaPedido = 1;
    AbrirLayoutPedido(rel, estado, false);
    auto pagina = [&] {
        if (L >= 64) {
            rel.Novapagina();
            L = 2;
        }
    };

    CabecalhoExtrato(rel, dados, hoje,
                     QStringLiteral("FATURA   ESPECIE     PCL  VENCIMENTO        VALOR    ATE VENCTO  ATRASO    JUROS          TOTAL"));
    L = 9;

    SomasExtrato somas;
    for (const FaturaExtrato &f : dados.faturas) {
        pagina();
        rel.Imp(L, 1, r(QString::number(f.fatura), 7));
        rel.Imp(L, 10, l(f.nomeEspecie, 10));
        ValoresFaturaExtrato(rel, L, f, CalcularJuroExtrato(f, hoje), somas);
        ++L;
    }
    TotaisFaturasExtrato(rel, L, somas, C10);

    L += 2;
    pagina();
    CabecalhoChequesExtrato(rel, L);
    // The heading leaves its own line L blank and fills the next five: from L = 20 it takes 21 to
    // 25, and the first cheque goes on 26.
    L += 6;
    pagina();

    Decimal somaCheques;
    int cheques = 0;
    for (const ChequeExtratoPedido &ch : dados.cheques) {
        pagina();
        LinhaChequeExtrato(rel, L, ch, l(ch.nomeBanco, 10), ch.cheque, l(ch.titular, 25));
        somaCheques += ch.valor;
        ++cheques;
        ++L;
    }
    // Runs without cheques too, and then reports 0 records under the heading.
    TotaisChequesExtrato(rel, L, somaCheques, cheques);
}
