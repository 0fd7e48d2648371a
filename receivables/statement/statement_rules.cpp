/*
 * Works out what a customer owes from stored instalment and cheque values, as of a date the caller
 * passes in. CalcularParcelaExtrato must run on each row before TotalizarPendentes, which only
 * adds up computed fields. The printed line starts from the stored fields and needs no such call.
 */
#include "statement_rules.h"

#include "core/korvat/korvat.h"

void CalcularParcelaExtrato(ParcelaExtrato &p, const QDate &hoje)
{
    p.numeroParcela = PadL(QString::number(p.parcela), 2, QStringLiteral("0")) + QLatin1Char('/') +
                      PadL(QString::number(p.parcelas), 2, QStringLiteral("0"));
    p.valorAberto = p.valor - p.valorRecebido;
    p.valorReceber = p.valorAberto;
    // Cleared first, so a row recalculated for another date keeps no old interest.
    p.atraso = 0;
    p.juros = Decimal();
    p.desconto = Decimal();
    if (p.valorReceber > Decimal())
        p.atraso = DiasAtraso(p.vencimento, hoje);
    if (p.atraso > 0) {
        p.juros = JurosAtraso(p.valorReceber, p.juroMora, p.atraso).roundHalfEven(2);
        // With 60,00 open, 1,20 interest and 5,00 in fees, this gives 66,20.
        p.valorReceber = p.valorReceber + p.juros + p.taxaProtesto + p.taxaCartorio;
    }
    // Tested before the delay, so an overdue row with 0,01 left still reads as settled.
    if (p.valorAberto <= kResiduoQuitado)
        p.situacao = QString::fromUtf8(kSituacaoQuitado);
    else if (p.atraso > 0)
        p.situacao = QString::fromUtf8(kSituacaoVencida);
    else
        p.situacao = QString::fromUtf8(kSituacaoAReceber);
}

LinhaImpressaExtrato CalcularLinhaImpressa(const ParcelaExtrato &p, const QDate &hoje)
{
    LinhaImpressaExtrato l;
    l.aberto = p.valor - p.valorRecebido;
    l.dias = DiasAtraso(p.vencimento, hoje);
    l.desconto = p.valorDesconto;
    if (l.dias > 0) {
        l.juros = JurosAtraso(l.aberto, p.juroMora, l.dias);
        l.desconto = Decimal();
    }
    // Fees count here even before the due date; the discount is not subtracted.
    l.total = l.aberto + l.juros + p.taxaCartorio + p.taxaProtesto;
    return l;
}

JurosCheque CalcularJurosCheque(const Decimal &valor, const QDate &vencimento, bool devolvido,
                                const Decimal &taxaDiaria, const QDate &hoje)
{
    JurosCheque j;
    if (!devolvido)
        return j;
    j.dias = DiasAtraso(vencimento, hoje);
    j.juros = JurosAtraso(valor, taxaDiaria, j.dias);
    return j;
}

QString TotaisPendentes::textoPendentes() const
{
    return QStringLiteral("(") + PadL(QString::number(vencidas), 3, QStringLiteral("0")) +
           QStringLiteral(") Fatura(s) pendente !!!");
}

TotaisPendentes TotalizarPendentes(const std::vector<ParcelaExtrato> &parcelas)
{
    TotaisPendentes t;
    for (const ParcelaExtrato &p : parcelas) {
        if (p.vencida()) {
            ++t.vencidas;
            t.totalVencido += p.valorAberto;
            t.totalJuros += p.juros;
        }
        // Rows not yet due count too, and an overpaid one, being negative, lowers the total.
        t.total += p.valorReceber;
    }
    return t;
}
