// The money of an approved order, without widgets: its down payment posted
// once into the cash book, the receipt of it, the figures of its
// instalments, and the discount given to every item of an order at once.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class Connection;
class TextReport;

namespace pagamento_pedido
{

// "ENTRADA PD : 0001234": the cash row's history, by which a second posting
// of the same order is found
QString HistoricoEntrada(int pedido);

enum class Entrada { Lancada, JaLancada };
// One cash credit of `valor` into the species' account, reconciled, on the
// server's date: refused when the working company's cash book already
// holds the order's down payment (checked with the order row locked, so two
// stations never post it twice). `numero` gets the cash row's NUMERO.
Entrada LancarEntrada(Connection &c, int empresa, int pedido, int contaCorrente, int planoContas,
                      const Decimal &valor, int &numero);

struct DadosRecibo {
    int pedido = 0;
    Decimal valor;
    QString cliente, cidade, fantasia, cnpj, usuario, terminal;
    QDate hoje;
    QString hora;
};
// the receipt on a page of 33 lines by 96 columns, two copies
void ImprimirReciboEntrada(TextReport &rel, const DadosRecibo &d, bool fechar = true);

// the instalment's figures of the order's list
QString SituacaoParcela(const Decimal &valor, const Decimal &recebido);
int AtrasoParcela(const QDate &vencimento, const QDate &hoje, const Decimal &valor, const Decimal &recebido);
QString NumeroParcela(int parcela, int parcelas);

struct DescontoAplicado {
    Decimal subtotal, desconto, total;
};
enum class Desconto { Aplicado, NaoEncontrado, Situacao };
// Every item of the order gets DESCONTO = VALOR x percentage / 100, and the
// order its sums, in one transaction; only an order of the company still
// open, blocked or released (N, B or L).
Desconto AplicarDescontoPedido(Connection &c, int empresa, int pedido, const Decimal &percentual,
                               DescontoAplicado *somas = nullptr);

} // namespace pagamento_pedido
#pragma GCC visibility pop
