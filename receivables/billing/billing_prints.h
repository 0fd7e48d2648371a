// The printed pieces of the mailing to the customers with billing terms:
// address labels (one page of 6 lines by 40 columns each) with the firm's
// address or each customer's, and the monthly billing slips printed on the
// pre-printed slip form (one page of 24 lines by 82 columns each).
#pragma once
#pragma GCC visibility push(default)

#include "billing_run.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TextReport;
struct SetupBoleto;

// the address on a label
struct EnderecoEtiqueta {
    QString razao, endereco, bairro, cep, cidade, uf, fone;
};
EnderecoEtiqueta EnderecoDoCliente(const ClienteCobranca &c);

// `quantidade` sender labels of the firm (one per envelope), or one
// recipient label per customer in list order; a page per label
void ImprimirEtiquetasRemetente(TextReport &rel, const EnderecoEtiqueta &empresa, int quantidade);
void ImprimirEtiquetasDestinatario(TextReport &rel, const std::vector<ClienteCobranca> &clientes);

// One slip page per customer: due day of the month after `hoje`, the
// amount, the message lines of the customer's slip setup (`setup` answers
// it from COBRANCA_BANCO; none: no messages) and the daily late interest at
// `juroDiario` percent of the amount.
void ImprimirBoletosCobranca(TextReport &rel, const std::vector<ClienteCobranca> &clientes, const QDate &hoje,
                             const Decimal &juroDiario,
                             const std::function<std::optional<SetupBoleto>(int banco)> &setup);
#pragma GCC visibility pop
