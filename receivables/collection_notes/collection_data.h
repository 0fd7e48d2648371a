// The bill (an instalment of a receivable title, by FATURA) and the
// received cheque as the protest and collection forms read and write them,
// always of the working company. A save writes only the columns its form
// changes, and only while they still hold what the form read: a bill or a
// cheque changed by another workstation meanwhile is reported, not
// overwritten.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

class Connection;

struct FaturaCobranca {
    bool existe = false;
    long long fatura = 0;
    int receber = 0, parcela = 0, cliente = 0, codigoCobranca = 0, protestoCidade = 0;
    QString razao;
    QDate emissao, vencimento;
    Decimal valor, valorRecebido, juroMora;
    // protest
    QString protesto; // "S" or "N"
    QDate protestoData;
    Decimal taxaProtestoBanco, taxaCartorioCidade;
    QString anotacaoProtesto;
    // collection notes
    QString anotacaoCobranca, historicoCobranca, horaCobranca, usuarioCobranca, terminalCobranca;
    QDate dataCobranca;

    QString nomeCliente() const; // "00010-RAZAO"
    Decimal aberto() const { return valor - valorRecebido; }
};

FaturaCobranca LerFaturaCobranca(Connection &c, int empresa, long long fatura);

struct ChequeCobranca {
    bool existe = false;
    int codigo = 0, banco = 0, pedido = 0;
    QString cheque, nomeBanco, agencia, conta, titular, devolvidoAnotacao;
    QDate emissao, vencimento, devolvidoData;
    Decimal valor;
    QString anotacaoCobranca, historicoCobranca, horaCobranca, usuarioCobranca, terminalCobranca;
    QDate dataCobranca;
};

ChequeCobranca LerChequeCobranca(Connection &c, int empresa, int codigo);

// a column a save sets: the value to write and, unless `stored` is null,
// the expression of the stored value that must still equal what was read
struct ColunaAlterada {
    const char *coluna;
    QVariant novo;
    const char *stored = nullptr;
    QVariant lido = {};
};

// the bill's protest as typed
bool GravarProtesto(Connection &c, int empresa, const FaturaCobranca &lida, const FaturaCobranca &nova);

// the collection note of the bill: its protest date becomes today when it
// has none, the note stamped with the user, terminal, date and time
struct CarimboCobranca {
    QString usuario, terminal;
    QDate data;
    QTime hora;
};
bool GravarCobrancaFatura(Connection &c, int empresa, const FaturaCobranca &lida, const QString &anotacao,
                          const QString &historico, const CarimboCobranca &carimbo);
bool GravarCobrancaCheque(Connection &c, int empresa, const ChequeCobranca &lido, const QString &anotacao,
                          const QString &historico, const CarimboCobranca &carimbo);
#pragma GCC visibility pop
