/*
 * Works out discounts, texts and postings of payments from the values passed in, keeping no state
 * between calls. LancamentosDoPagamento starts every movement from one base with the company,
 * date, document and accounts, then adds what belongs to the principal, the interest or the
 * discount.
 */
#include "payable_rules.h"

#include "core/korvat/korvat.h"

Decimal DescontoAteVencimento(const Decimal &valorDesconto, const QDate &vencimento, const QDate &hoje)
{
    // The due date itself still earns the discount: due on the 10th, a payment on the 10th keeps
    // it and one on the 11th gets 0. An invalid due date gives 0.
    if (!vencimento.isValid() || hoje > vencimento)
        return Decimal();
    return valorDesconto;
}

QString HistoricoPagamento(const QString &fornecedor, const QString &titulo)
{
    return QStringLiteral("PAGAMENTO ") + PadL(fornecedor, 40, QLatin1Char(' '), PadDireita) +
           QStringLiteral("- CONFORME DOCUMENTO ") + titulo;
}

QString SituacaoExtrato(const Decimal &aberto, int atraso)
{
    // The amount is tested before the delay, so a bill paid in full shows as settled however late
    // it is.
    if (!(aberto > Decimal()))
        return QStringLiteral("QUITADO !!!");
    return atraso > 0 ? QStringLiteral("VENCIDA !!!") : QStringLiteral("A PAGAR    ");
}

std::vector<MovimentoCaixa> LancamentosDoPagamento(const ContasPagamento &c, QStringList *avisos)
{
    const QString razao35 = PadL(c.razao, 35, QLatin1Char(' '), PadDireita);
    auto base = [&](const Decimal &valor, int devedora, int credora, const QString &historico) {
        MovimentoCaixa m;
        m.empresa = c.empresa;
        m.data = c.dataPagamento;
        m.documento = c.titulo;
        m.contaDevedora = devedora;
        m.contaCredora = credora;
        m.historico = historico.left(100);
        m.valor = valor;
        m.contaCorrente = c.contaCorrente;
        return m;
    };
    std::vector<MovimentoCaixa> r;
    MovimentoCaixa principal =
        base(c.valorPago, c.planoPagar, c.planoMovimento, QStringLiteral("PGTO REF: NF: ") + razao35);
    principal.planoContas = c.planoBaixa;
    principal.tipo = QStringLiteral("D");
    principal.debito = c.valorPago;
    // Settlement 42 appears as 000042; the whole text is cut to 100 characters, so a long document
    // number loses its end.
    principal.historicoCaixa = (QStringLiteral("PAGTO : ") + razao35 + QStringLiteral(" BAIXA : ") +
                                PadL(QString::number(c.numero), 6, QLatin1Char('0')) + QLatin1Char(' ') + c.titulo)
                                   .left(100);
    r.push_back(principal);

    const QString doc = c.titulo + QStringLiteral(" - ") + c.razao;
    if (c.juros > Decimal()) {
        if (!c.planoMovimento) {
            if (avisos)
                *avisos << QString::fromUtf8(kAvisoPagarSemPlanoJuros);
        } else {
            MovimentoCaixa m = base(c.juros, c.planoJuro, c.planoMovimento, QStringLiteral("Juros REF. DOC: ") + doc);
            m.planoContas = c.planoJuro;
            m.tipo = QStringLiteral("D");
            m.debito = c.juros;
            r.push_back(m);
        }
    }
    if (c.descontos > Decimal()) {
        if (!c.planoMovimento) {
            if (avisos)
                *avisos << QString::fromUtf8(kAvisoPagarSemPlanoDescontos);
        } else {
            // The accounts are the reverse of the interest's: here the movement account is debited
            // and the discount account credited, with the cash row as a credit.
            MovimentoCaixa m =
                base(c.descontos, c.planoMovimento, c.planoDesconto, QStringLiteral("Desconto REF. DOC:") + doc);
            m.planoContas = c.planoDesconto;
            m.tipo = QStringLiteral("C");
            m.credito = c.descontos;
            r.push_back(m);
        }
    }
    return r;
}
