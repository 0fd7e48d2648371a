// What the service-order form sends out of the order it holds: the order
// print, the customer's statement after the customer check, and the
// order's page by e-mail. Each shows its own failure; nothing here writes
// to the database.
#pragma once
#pragma GCC visibility push(default)

#include <functional>

// "&A - Ordem Serviço ": an order not invoiced yet is told so (the focus
// goes to the number) and printed all the same
void MNUOrdemServicoClick(const std::function<void()> &focarNumero);

// the statement of the customer, in the working company
void ExtratoFinanceiro(int cliente);

// "Enviar e-mail": the order's page written and the e-mail dialog opened
// preset with it; a page that cannot be written is told and the dialog stays closed
void cmdEmailClick();
#pragma GCC visibility pop
