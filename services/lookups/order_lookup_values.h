// What the service-order lookups read: their statements (the working
// company's orders, bound by name) and the instalment text of the
// settlement list ("02/03": the second instalment of three).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

namespace consulta_os {

// the orders of a customer (:EMPRESA, :CLIENTE) with their object, plan,
// species and attendance type, by number
extern const char *const kOrdensDoCliente;
// the orders not invoiced (:EMPRESA): by number, of one customer
// (:CLIENTE) by number, or by the customer's company name
extern const char *const kPendentesPorNumero;
extern const char *const kPendentesDoCliente;
extern const char *const kPendentesPorRazao;
// the orders whose object's identification begins with :IDENTIFICACAO
extern const char *const kPorIdentificacao;
// the orders whose customer's company name begins with :RAZAO
extern const char *const kPorRazao;
// the instalments of the receivables of an order (:EMPRESA, :OS), by due date
extern const char *const kParcelasDaOrdem;

} // namespace consulta_os

// PARCELA and PARCELAS each filled with "0" to 2, joined by "/"
QString TextoDaParcela(int parcela, int parcelas);
#pragma GCC visibility pop
