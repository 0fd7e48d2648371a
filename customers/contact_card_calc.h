// The rules of the contact card that need no window: the contact history
// line, the visit data a customer gets when it is first followed up, the
// checks of a save, the amounts of the customer statement and the names of
// a task's state. Qt Core only.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

// ---------------------------------------------------------------- history

// what one line of the contact history records
struct RegistroContato {
    QDate ultimaVisita;
    QString vendedorUltimo; // name of the last contact's salesperson
    QString tipoUltimo;     // "Visita", "Balcão", "Telefone", "Internet"
    QDate dataLimite;
    std::optional<int> atraso; // days past the limit; none without a visit
    QDate proximaVisita;
    QString vendedorProximo;
    QString tipoProximo;
    QString usuario;
    QDate hoje;
    bool televenda = false;
};

// The fixed-width line appended to the history memo: the parts joined by
// single blanks (texts blank-filled on the right, the delay right-aligned in
// 4), then " SIM" or " NÃO" for the telesales flag. An empty date is an
// empty part.
QString LinhaHistoricoContato(const RegistroContato &r);

// the heading above the history memo
QString TituloHistoricoContato();

// ---------------------------------------------------------------- first follow-up

// the columns of the customer the visit fill-in reads and writes
struct VisitaCliente {
    long long ultimoPedido = 0;
    QDate ultimoPedidoData;
    QDate cadastro;
    QDate visitaUltima;
    QDate visitaProxima;
    QDate ultimaTarefaData;
    int diasLimite = 0;
    long long vendedor = 0;
    long long vendedorUltimo = 0;
    long long vendedorProximo = 0;
};

// A customer loaded on the card whose last contact has no salesperson gets
// its visit data from its sign-up, its last order or its last task (the
// latest of them). Answers the new values, or nothing when the customer is
// left as it is.
std::optional<VisitaCliente> PreencherVisita(const VisitaCliente &v);

// ---------------------------------------------------------------- save checks

struct ContatoAGravar {
    QDate projecao;          // DATA_PROJECAO_COMPRA
    QString tipoUltimo;      // VISITA_TIPO_ULTIMO
    QString tipoProximo;     // VISITA_TIPO_PROXIMA
    long long vendedorProximo = 0;
    QDate ultimoPedidoData;
    QDate ultimaTarefaData;
    QDate visitaUltima;
};

struct RecusaContato {
    QString mensagem;
    QString controle; // where the focus goes
};

// the first check the record fails, in the order the card asks them
std::optional<RecusaContato> VerificarContato(const ContatoAGravar &c);

// ---------------------------------------------------------------- statement

// an open instalment as the statement reads it
struct ParcelaAberta {
    Decimal valor, recebido, desconto, juroMora, taxaCartorio, taxaProtesto;
    QDate vencimento;
};

struct ValoresParcela {
    Decimal saldo, desconto, juros, total;
    std::optional<int> atraso; // days after the due date (negative before); none without a due date
};

// balance = value - received; late (delay > 0): interest at the plan's daily
// rate (per cent) on the balance for each day late, and no discount; the
// total adds the registry and protest fees. Interest is rounded half even to
// cents. An instalment without a due date counts no day and takes no interest.
ValoresParcela CalcularParcelaAberta(const ParcelaAberta &p, const QDate &hoje);

struct ValoresCheque {
    int dias = 0;
    Decimal juros;
};

// a returned cheque: 0.3 per cent of its value a day since its due date; a
// cheque not returned, or without a due date, none
ValoresCheque CalcularChequeAberto(const Decimal &valor, const QDate &vencimento, bool devolvido, const QDate &hoje);
#pragma GCC visibility pop
