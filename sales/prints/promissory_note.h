// The promissory note of the order total (NotaPromissoria) on NP: one note
// for the whole total, due on the date of the plan's last instalment.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_frame.h"
#include "order_print_rows.h"

#include <QDate>

#include <optional>

// The due date: EMISSAO plus the n-th offset of INTERVALOS, n the plan's
// PARCELAS (0 taken as 1), the last offset repeating once the list runs
// out ("30-60-90" with 5 gives +90). Empty when INTERVALOS is not a list of
// whole numbers of days.
std::optional<QDate> VencimentoNotaPromissoria(const QDate &emissao, int parcelas, const QString &intervalos);

// the refusal of a plan whose INTERVALOS cannot date the note
QString MensagemIntervalosInvalidos(const QString &intervalos);

// writes the note of the order's total into `rel` (set up as NP), opened
// here and left open; `vencimento` from VencimentoNotaPromissoria, `hoje`
// the issue date printed
void NotaPromissoria(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d,
                     const QDate &vencimento, const QDate &hoje);
#pragma GCC visibility pop
