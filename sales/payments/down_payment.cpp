/*
 * Posts an order's down payment, prints its receipt, works out the figures shown for an instalment
 * and gives one discount to a whole order. The two writing routines follow the same path: a
 * repeatable body opens a transaction, takes the order's row first, checks, writes and commits
 * last, so an early return stores nothing. The receipt and the instalment figures read no database
 * and work from their arguments alone.
 */
#include "down_payment.h"

#include "cash/cash_posting.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "core/utils/text_routines.h"

using namespace sql_nomeado;

namespace pagamento_pedido
{

// LancarEntrada both searches for this exact text and stores it, so a change of prefix or padding
// would hide the down payments already posted from its check.
QString HistoricoEntrada(int pedido)
{
    return QStringLiteral("ENTRADA PD : ") + QStringLiteral("%1").arg(pedido, 7, 10, QLatin1Char('0'));
}

Entrada LancarEntrada(Connection &c, int empresa, int pedido, int contaCorrente, int planoContas,
                      const Decimal &valor, int &numero)
{
    // The whole attempt sits in the lambda because a conflict can make it run again: the lock, the
    // search and the server's date must then be taken anew.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // the order's row first: a second station posting the same order waits
        // here and then finds the first one's row
        executar(c, QStringLiteral("UPDATE PEDIDO SET ENTRADA = ENTRADA WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        // The search must follow the update above, which changes no figure but holds the row. Done
        // before it, two stations could both find nothing and both post. When a row is found,
        // `numero` is left untouched.
        LinhaLida ja(c, QStringLiteral("SELECT FIRST 1 NUMERO FROM CAIXA WHERE EMPRESA = :EMPRESA AND HISTORICO = :HISTORICO"));
        if (ja.p("EMPRESA", empresa).p("HISTORICO", HistoricoEntrada(pedido)).abrir())
            return Entrada::JaLancada;
        const QDateTime agora = DataHoraServidor(c);
        const QDate hoje = agora.date();
        // the cash row in this transaction, on this connection: the check
        // above and the row commit together
        numero = LancadorCaixa(1, false, agora, &c).Lancar(contaCorrente, hoje, planoContas, QString(),
                                                        HistoricoEntrada(pedido), QStringLiteral("C"), Decimal(),
                                                        valor.roundHalfUp(2), 0);
        tx.commit();
        return Entrada::Lancada;
    });
}

void ImprimirReciboEntrada(TextReport &rel, const DadosRecibo &d, bool fechar)
{
    rel.TamanhoQteLinhas = 33;
    rel.TamanhoQteColunas = 96;
    rel.TamanhoQteLPP = TipoLPP::Seis;
    rel.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    rel.NumerodeCopias = 2;
    rel.TitulodoRelatorio = QStringLiteral("Recibo");
    rel.OpcoesPreview.Preview = true;
    rel.OnNewPage = nullptr;
    rel.Abrir();
    // the words first and the stars after them, so the amount is always read
    // on the two lines (stars before the words would push a short amount past
    // character 167, off the receipt)
    const QString extenso = PadL(Extenso(d.valor), 200, QLatin1Char('*'), PadDireita).toUpper();
    const QString pedido = QStringLiteral("%1").arg(d.pedido, 7, 10, QLatin1Char('0'));
    rel.ImpF(3, 40, QStringLiteral("RECIBO"), Estilo::Expandido);
    rel.Imp(6, 75, QStringLiteral("R$: "));
    rel.ImpVal(6, 80, d.valor, QStringLiteral("###,##0.00"));
    rel.Imp(9, 1, QStringLiteral("Recebi(emos) de : ") + d.cliente);
    // The opening words take 17 characters, so 75 of the amount fill the line to 92; the next line
    // takes 92 more. Both stay inside the 96 columns and together show the first 167 characters.
    rel.Imp(10, 1, QStringLiteral("A quantia acima (") + extenso.mid(0, 75));
    rel.Imp(11, 1, extenso.mid(75, 92));
    rel.Imp(13, 1, QStringLiteral("REFERENTE A: ENTRADA DO PEDIDO NR :") + pedido);
    rel.Imp(16, 60, d.cidade.left(15) + QLatin1Char(',') + ExtensoMes(d.hoje));
    const QString traco(40, QLatin1Char('-'));
    rel.Imp(21, ColunaCentralizada(traco, 96), traco);
    const int coluna = ColunaCentralizada(d.fantasia, 96);
    rel.Imp(22, coluna, d.fantasia);
    // Printed at the column worked out for the name, so the two lines start together whatever
    // their lengths.
    rel.Imp(23, coluna, d.cnpj);
    rel.Imp(25, 1, QStringLiteral("USUARIO_:") + d.usuario);
    rel.Imp(26, 1, QStringLiteral("TERMINAL:") + d.terminal);
    rel.Imp(27, 1, QStringLiteral("HORAS___:") + d.hora);
    // With `fechar` false the report stays open, and closing it is left to the caller.
    if (fechar)
        rel.Fechar();
}

QString SituacaoParcela(const Decimal &valor, const Decimal &recebido)
{
    // The settled test comes first, so an instalment of 0 with nothing received counts as settled.
    // For 100.00, receiving 100.00 gives "Quitada", 40.00 "Pagamento Parcial" and 0 "Aberto -
    // Vencer"; the due date plays no part here.
    if (valor <= recebido)
        return QStringLiteral("Quitada");
    return recebido > Decimal() ? QStringLiteral("Pagamento Parcial") : QStringLiteral("Aberto - Vencer");
}

int AtrasoParcela(const QDate &vencimento, const QDate &hoje, const Decimal &valor, const Decimal &recebido)
{
    if (valor <= recebido || !vencimento.isValid())
        return 0;
    // Positive when overdue and negative when still to come: due on the 10th and seen on the 15th
    // gives 5, due on the 20th gives -5. Settled or undated instalments have already answered 0.
    return int(vencimento.daysTo(hoje));
}

QString NumeroParcela(int parcela, int parcelas)
{
    // Two digits is a minimum width, not a cut: 3 of 12 gives "03/12", while 100 keeps its three
    // digits.
    return QStringLiteral("%1/%2").arg(parcela, 2, 10, QLatin1Char('0')).arg(parcelas, 2, 10, QLatin1Char('0'));
}

Desconto AplicarDescontoPedido(Connection &c, int empresa, int pedido, const Decimal &percentual, DescontoAplicado *somas)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // the order's row held first: its situation cannot change under the update
        auto p = abrir(c, QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO "
                                         "WITH LOCK"),
                       {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        if (p->IsEmpty())
            return Desconto::NaoEncontrado;
        const QString s = texto(*p, "SITUACAO");
        if (s != QLatin1String("N") && s != QLatin1String("B") && s != QLatin1String("L"))
            return Desconto::Situacao;
        // the discount of each item in exact decimals, rounded to the cent
        auto itens = abrir(c, QStringLiteral("SELECT ITEM, VALOR, QTD FROM PEDIDO_ITEM WHERE EMPRESA = :EMPRESA AND "
                                             "PEDIDO = :PEDIDO ORDER BY ITEM"),
                           {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        // Declared inside the repeated body so that each attempt adds up from zero.
        DescontoAplicado t;
        Query &u = c.prepared(QStringLiteral(
            "UPDATE PEDIDO_ITEM SET DESCONTO = :DESCONTO, DESCONTO_PERCENTUAL = :PERCENTUAL WHERE EMPRESA = :EMPRESA "
            "AND PEDIDO = :PEDIDO AND ITEM = :ITEM"));
        for (int i = 0; i < itens->RecordCount(); ++i) {
            const Decimal valor = decimal(*itens, "VALOR", i), qtd = decimal(*itens, "QTD", i);
            // Rounded per unit before it is multiplied, so the order's sum agrees with what the
            // items store. At 5%, a VALOR of 1.25 gives 0.06; with QTD 10 the order gets 12.50 -
            // 0.60 = 11.90, not a discount of 0.625. It starts from VALOR, so a second run
            // replaces the earlier discount instead of adding to it.
            const Decimal desconto = (valor * percentual).divide(Decimal(100), 2);
            u.setParam(QStringLiteral("DESCONTO"), dec(desconto));
            u.setParam(QStringLiteral("PERCENTUAL"), dec(percentual));
            u.setParam(QStringLiteral("EMPRESA"), empresa);
            u.setParam(QStringLiteral("PEDIDO"), pedido);
            u.setParam(QStringLiteral("ITEM"), inteiro(*itens, "ITEM", i));
            u.ExecSQL();
            t.subtotal += valor * qtd;
            t.desconto += desconto * qtd;
        }
        t.subtotal = t.subtotal.roundHalfUp(2);
        t.desconto = t.desconto.roundHalfUp(2);
        t.total = t.subtotal - t.desconto;
        executar(c, QStringLiteral("UPDATE PEDIDO SET SUBTOTAL = :SUBTOTAL, DESCONTO = :DESCONTO, "
                                   "DESCONTO_PERCENTUAL = :PERCENTUAL, TOTAL = :TOTAL WHERE EMPRESA = :EMPRESA AND "
                                   "PEDIDO = :PEDIDO"),
                 {{"SUBTOTAL", dec(t.subtotal)},
                  {"DESCONTO", dec(t.desconto)},
                  {"PERCENTUAL", dec(percentual)},
                  {"TOTAL", dec(t.total)},
                  {"EMPRESA", empresa},
                  {"PEDIDO", pedido}});
        tx.commit();
        // Filled only after the commit, so the caller's sums change only when the discount has
        // been stored.
        if (somas)
            *somas = t;
        return Desconto::Aplicado;
    });
}

} // namespace pagamento_pedido
