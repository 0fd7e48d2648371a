// The order file that the Android app leaves (pedido{code}.txt): fixed-width
// lines, "P" an order, "I" an item, any other line skipped. A line may end
// early: a field running past its end is cut there, and one starting past
// it is empty. Numbers use "." as decimal point and may carry blanks around
// them; dates are dd/mm/yyyy. Pure logic, no database.
//
// The whole file is read and checked before anything is written: a field
// that does not convert refuses the file, naming its line.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

struct PedidoAndroid {
    int linha = 0;        // in the file, from 1
    QString chave;        // positions 2-5 as they stand: the key of its items
    int pedidoVendedor = 0;
    QDate emissao;
    int cliente = 0, transacao = 0, formapgto = 0, especie = 0;
    Decimal total;
    QString anotacao; // trimmed, with "." after it
};

struct ItemAndroid {
    int linha = 0;
    QString chave;
    int produto = 0;
    Decimal qtd, valor, percentual;
    Decimal totalTelefone; // positions 53-62, for the log only
};

struct ArquivoPedidoAndroid {
    std::vector<PedidoAndroid> pedidos;
    // the items of every order, in file order (an item may stand before its
    // order): those of an order are the ones whose key is the order's
    std::vector<ItemAndroid> itens;
    // a second "P" line with a key already read: skipped, reported
    QStringList repetidos;
};

class ErroArquivoPedidoAndroid : public std::runtime_error
{
public:
    ErroArquivoPedidoAndroid(int linha, const QString &motivo);
    int linha() const { return linha_; }
    // "Linha n: <motivo>"
    QString mensagem() const;

private:
    int linha_;
    QString motivo_;
};

// a "P" and an "I" line (throw ErroArquivoPedidoAndroid)
PedidoAndroid LerLinhaPedidoAndroid(const QString &linha, int numero);
ItemAndroid LerLinhaItemAndroid(const QString &linha, int numero);

// every order of the file and the items whose key matches an order's
ArquivoPedidoAndroid LerArquivoPedidoAndroid(const QStringList &linhas);

// the discount per unit: price × percentage / 100 to the cent (halves to
// the even cent) when the percentage is above 0, else 0
Decimal DescontoUnitarioAndroid(const Decimal &valor, const Decimal &percentual);
// (price − discount per unit) × quantity, not rounded
Decimal TotalItemAndroid(const Decimal &valor, const Decimal &desconto, const Decimal &qtd);
#pragma GCC visibility pop
