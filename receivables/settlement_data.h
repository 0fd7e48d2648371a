// The reads of the settlement form: the bill with its title, customer, plan
// and species; the species, movement account and chart account typed; the
// company's settlement accounts; a settlement shown by number; the order's
// invoice. All of the working company's rows.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "titles/settlement_common.h"

#include <QDate>
#include <QString>

class Connection;

struct FaturaBaixa {
    bool existe = false;
    int fatura = 0;
    int receber = 0;
    QDate emissao;
    int cliente = 0;
    int pedido = 0;
    int especie = 0;       // the title's
    int planoContas = 0;   // the title's
    int contaEspecie = 0;  // the movement account of the title's species
    QString razao;
    QString titulo;
    int parcela = 0;
    int parcelas = 0;
    Decimal juroMora;
    Decimal valor;
    Decimal recebido;
    QDate vencimento;
    Decimal valorDesconto;
    int planoCliente = 0;
    Decimal aberto() const { return valor - recebido; }
};
FaturaBaixa LerFaturaBaixa(Connection &c, int empresa, int fatura);

struct PlanosEmpresaBaixa {
    int baixa = 0, desconto = 0, juro = 0, tarifa = 0;
};
PlanosEmpresaBaixa LerPlanosEmpresaBaixa(Connection &c, int empresa);

// the invoice number of the order that is not cancelled, 0 when none
int PesquisarNF(Connection &c, int empresa, int pedido);

// a settlement as the form shows it
struct BaixaMostrada {
    bool existe = false;
    int numero = 0, fatura = 0, atraso = 0, especie = 0, contaCorrente = 0, cheque = 0, planoContas = 0;
    Decimal valorRecebido, juros, descontos;
    QDate dataRecebimento;
    QString historico, usuario, terminal;
    QDate lactoData;
    QString lactoHora;
};
BaixaMostrada LerBaixaMostrada(Connection &c, int empresa, int numero);
#pragma GCC visibility pop
