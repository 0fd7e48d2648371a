// The import of a salesperson's order file as sales orders in situation N:
// one order row per "P" line, its items from the "I" lines of the same
// device number, the receive log of what was written. One file is one
// transaction: all its orders and items or none.
#pragma once
#pragma GCC visibility push(default)

#include "android_order_file.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

class Connection;

struct LinhaLogAndroid {
    enum class Cor { Preto, Vermelho, Verde };
    QString texto;
    Cor cor = Cor::Preto;
    bool negrito = false;
};

struct ResultadoImportacaoAndroid {
    std::vector<int> pedidos; // the new order numbers, in file order
    int itens = 0;
    Decimal total; // of the orders' totals
    QStringList avisos; // the device numbers read twice (skipped)
    std::vector<LinhaLogAndroid> log;
};

// the next order number (GEN_PEDIDO)
int GerarNumeroPedidoAndroid(Connection &c);

// The lines of an order file's bytes: UTF-8 when they read as UTF-8, else
// Windows-1252; CR LF or LF end a line.
QStringList LinhasPedidoAndroid(const QByteArray &conteudo);

// Writes the items of the order `chave` (the device's four characters) of
// the file as items of the order `pedido`, numbered from 1 in file order;
// an item whose product (with its unit and brand) is not in the company is
// skipped and takes no number. Adds the log lines; answers how many were
// written. Runs in the caller's transaction.
int ImportarItensAndroid(Connection &c, int empresa, const ArquivoPedidoAndroid &arquivo, const QString &chave,
                         int pedido, std::vector<LinhaLogAndroid> *log);

// Imports the file `caminho` of the salesperson: the whole file is read and
// checked first, then every order and its items written in one transaction.
// Throws ErroArquivoPedidoAndroid for a field that does not convert (nothing
// written), std::runtime_error for a file that cannot be read, DbError for a
// refusal of the database (nothing written).
ResultadoImportacaoAndroid ImportarPedidoAndroid(Connection &c, int empresa, int vendedor, const QString &caminho,
                                                 int tabela, const QDate &hoje, const QTime &agora);
#pragma GCC visibility pop
