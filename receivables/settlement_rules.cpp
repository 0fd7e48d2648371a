/*
 * Builds the texts and the journal-and-cash rows of one settlement from accounts and amounts the
 * caller has already looked up. LancamentosDaBaixa starts each row from one template, sets its
 * accounts and its credit or debit side, and returns the rows in posting order. Nothing is written
 * here: the rows go to the settlement writer through DadosBaixa::lancamentos.
 */
#include "settlement_rules.h"

#include "core/korvat/korvat.h"

QString HistoricoRecebimento(const QString &cliente, const QString &titulo)
{
    // A name of up to 40 characters is filled to 40, so the dash stands at character 53 (12 + 40 +
    // 1) whatever the customer.
    return QStringLiteral("RECEBIMENTO ") + PadL(cliente, 40, QLatin1Char(' '), PadDireita) +
           QStringLiteral("- CONFORME DOCUMENTO ") + titulo;
}

std::vector<MovimentoCaixa> LancamentosDaBaixa(const ContasBaixa &c, QStringList *avisos)
{
    const QString razao35 = PadL(c.razao, 35, QLatin1Char(' '), PadDireita);
    // The template assumes money coming in, with the movement account's chart account on the debit
    // side; the expense rows below replace that. The history is cut to 100 characters, as is the
    // cash text of the principal.
    auto base = [&](const Decimal &valor, const QString &historico) {
        MovimentoCaixa m;
        m.empresa = c.empresa;
        m.data = c.dataRecebimento;
        m.documento = c.titulo;
        m.contaDevedora = c.planoMovimento;
        m.historico = historico.left(100);
        m.valor = valor;
        m.contaCorrente = c.contaCorrente;
        return m;
    };
    std::vector<MovimentoCaixa> r;

    // An invoice number other than 0 is quoted as the reference; otherwise the order is, so order
    // 123 gives "RECBTO REF. DOC: PD0000123 - " and the customer's name.
    MovimentoCaixa principal =
        base(c.valorRecebido, c.notaFiscal ? QStringLiteral("RECBTO REF. NF: ") + QString::number(c.notaFiscal) +
                                                  QLatin1Char(' ') + razao35
                                            : QStringLiteral("RECBTO REF. DOC: PD") +
                                                  PadL(QString::number(c.pedido), 7, QLatin1Char('0')) +
                                                  QStringLiteral(" - ") + razao35);
    principal.contaCredora = c.planoTitulo;
    principal.historicoCaixa = (QStringLiteral("RECBTO : ") + razao35 + QStringLiteral(" BAIXA : ") +
                                PadL(QString::number(c.numero), 6, QLatin1Char('0')) + QLatin1Char(' ') + c.titulo)
                                   .left(100);
    principal.planoContas = c.planoBaixa;
    principal.tipo = QStringLiteral("C");
    principal.credito = c.valorRecebido;
    // The principal is posted even when planoMovimento is 0, and without a message; only the rows
    // that follow depend on that account.
    r.push_back(principal);

    const QString pedido = QString::number(c.pedido);
    // The amount is tested before the account, so a settlement without interest brings no warning
    // about a chart account it does not need.
    if (c.juros > Decimal()) {
        if (!c.planoMovimento) {
            if (avisos)
                *avisos << QString::fromUtf8(kAvisoSemPlanoJuros);
        } else {
            MovimentoCaixa m = base(c.juros, QStringLiteral("Juros REF. DOC: ") + pedido + QStringLiteral(" - ") + c.razao);
            m.contaCredora = c.planoJuro;
            m.planoContas = c.planoJuro;
            m.tipo = QStringLiteral("C");
            m.credito = c.juros;
            r.push_back(m);
        }
    }
    // an expense of the settlement: its account debited, the movement account
    // credited, the money going out of the account in the cash book
    auto despesa = [&](const Decimal &valor, const QString &historico, int plano, const char *aviso) {
        if (!(valor > Decimal()))
            return;
        if (!c.planoMovimento) {
            if (avisos)
                *avisos << QString::fromUtf8(aviso);
            return;
        }
        MovimentoCaixa m = base(valor, historico);
        m.contaDevedora = plano;
        m.contaCredora = c.planoMovimento;
        m.planoContas = plano;
        m.tipo = QStringLiteral("D");
        m.debito = valor;
        r.push_back(m);
    };
    // With 100.00 received, 5.00 interest, 3.00 discount and a 2.00 fee, the cash rows credit
    // 105.00 and debit 5.00, leaving 100.00, the same figure TotalRecebido gives.
    despesa(c.descontos, QStringLiteral("Desconto REF. DOC:") + pedido + QStringLiteral(" - ") + c.razao,
            c.planoDesconto, kAvisoSemPlanoDescontos);
    despesa(c.tarifa, QStringLiteral("Tarifa REF. DOC:") + pedido + QStringLiteral(" - ") + c.razao, c.planoTarifa,
            kAvisoSemPlanoTarifa);
    return r;
}

QString ExtensoRecibo(const Decimal &total)
{
    return PadL(Extenso(total), 200, QLatin1Char('*'), PadDireita).toUpper();
}
