// The statement of the titles a movement account received on one day
// ("EXTRATO DE CONTAS RECEBIDAS DE"): the settlements of the working company
// on that account and receipt date, grouped by the order's salesperson, with
// the totals of amount received, interest and discounts. A text report of
// 66 lines by 96 columns; a new page starts before line 62.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

class Connection;
class TextReport;

struct RecebidoDoDia {
    int numero = 0; // settlement
    int pedido = 0;
    int vendedor = 0;
    QString nomeVendedor;
    QDate dataRecebimento;
    int cliente = 0;
    QString fantasia, razao, cidade;
    int fatura = 0;
    QDate emissao;
    QString parcela; // "2/3"
    QDate vencimento;
    int atraso = 0; // receipt date minus due date, in days
    Decimal valor, valorRecebido, juros, descontos, total;
    QString especie;
};

enum class RecebidosDoDia {
    ComPedido, // the settlements of receivables of an order with its salesperson
    Todos      // also those without an order, a salesperson or a species
};

// The settlements of `conta` received on `data` by the company, ordered by
// salesperson name, receipt date and customer name.
std::vector<RecebidoDoDia> LerRecebidosDoDia(Connection &c, int empresa, int conta, const QDate &data,
                                             RecebidosDoDia quais = RecebidosDoDia::ComPedido);

struct CabecalhoRecebidos {
    QString empresaRazao;
    QString contaCorrente; // the account's number at the bank
    QString descricaoConta;
    QDate data;  // the day listed
    QDate hoje;  // the day it is printed
    QTime hora;
};

// Writes the statement on `RELATORIO` (set up, opened and closed here: the
// close shows the preview, as the report output is set).
void ImprimirRecebidosDoDia(TextReport &RELATORIO, const CabecalhoRecebidos &cabecalho,
                            const std::vector<RecebidoDoDia> &linhas);
#pragma GCC visibility pop
