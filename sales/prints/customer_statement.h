// The customer's statement of open receivables and pending cheques
// (ExtratoFinanceiro) on EXTRATO, which the order form prints right after
// its restriction alert for a customer with overdue instalments.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

#include <QDate>

// the days late of an instalment on `hoje` (negative before it falls due)
// and its interest: JURO_MORA x open / 100 x days late, none unless late
struct JuroExtrato {
    int diasAtraso = 0;
    Decimal juros, total; // total = open + interest - discount
};
JuroExtrato CalcularJuroExtrato(const FaturaExtrato &f, const QDate &hoje);

// The pieces of a customer's statement that every statement of the program
// writes alike, each at line L of `rel`; the pages are the statement's own.
// Lines 1 to 8: the company, page 1, the title, the date, the customer and
// the column heading `colunas` between rules.
void CabecalhoExtrato(TextReport &rel, const DadosExtrato &d, const QDate &hoje, const QString &colunas);
// what the instalments add up to
struct SomasExtrato {
    Decimal aberto, desconto, juros, total;
    int faturas = 0;
};
// an instalment's values from its instalment number on (its number and kind
// are the statement's own columns), added to `somas`
void ValoresFaturaExtrato(TextReport &rel, int L, const FaturaExtrato &f, const JuroExtrato &j, SomasExtrato &somas);
// the rule and the totals of the instalments (lines L and L + 1), the
// amounts in `estiloValores`
void TotaisFaturasExtrato(TextReport &rel, int L, const SomasExtrato &somas, int estiloValores);
// the heading of the pre-dated cheques (lines L + 1 to L + 5)
void CabecalhoChequesExtrato(TextReport &rel, int L);
// a cheque's line, the bank's name, number and holder as the statement cuts them
void LinhaChequeExtrato(TextReport &rel, int L, const ChequeExtratoPedido &ch, const QString &nomeBanco,
                        const QString &cheque, const QString &titular);
// the rule and the cheques' total and count (lines L and L + 1)
void TotaisChequesExtrato(TextReport &rel, int L, const Decimal &soma, int cheques);

// opens `rel` (set up as EXTRATO), writes the statement and leaves it open
void ExtratoFinanceiro(TextReport &rel, EstadoImpressaoPedido &estado, const DadosExtrato &d, const QDate &hoje);
#pragma GCC visibility pop
