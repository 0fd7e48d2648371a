// The one writer of a new receivable title with its instalments: the
// approval of a sales order and of a service order write their receivable
// here. The caller gives what the title is made of (its document text, the
// amount and the payment plan); the title number and each instalment's bill
// number come from their generators, the instalments from the plan's one
// arithmetic (GerarParcelas: they add up to the amount). Runs on the
// caller's connection inside its transaction; sets ReceberSelecionado.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "titles/payment_plan_installments.h"

#include <QDate>
#include <QString>

class Connection;

struct TituloReceber {
    int empresa = 0;
    int cliente = 0;
    int especie = 0;
    int formapgto = 0;   // RECEBER.PLANO
    int planoContas = 0; // RECEBER.PLANO_CONTAS
    QString titulo;      // "PD0000123", "OS0000123"
    QString anotacao;
    Decimal total; // rounded to 2 places for the title; the instalments add up to it
    int pedido = 0;
    int os = 0;
    PlanoParcelas plano;
    int banco = 0;
    int codigoCobranca = 0;
    QString usuario, terminal; // stamps, through NomeProprio
    QDate emissao;             // also the base date of the due dates
};

// inserts RECEBER and its RECEBER_PARCELA rows (none when the plan has no
// instalment) and answers the title's number
int EscreverReceber(Connection &c, const TituloReceber &t);
#pragma GCC visibility pop
