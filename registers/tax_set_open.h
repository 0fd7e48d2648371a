// Ctrl+T and Ctrl+C on a line of an outbound document (an order item, an
// invoice line): the tax-set register (or the tax-group register) opened on
// the set of the line, the key handed over in the Tributacao* values the
// registers open on (the company, the document's transaction, the line's
// tax group, the company's state to the customer's). The set register opens
// only on a set that exists; otherwise the user is told
// "Conjunto de tributação não encontrado !!!".
#pragma once
#pragma GCC visibility push(default)

class Connection;

void AbrirTributacaoDaSaida(Connection &conexao, int empresa, int transacao, int grupo, int cliente, bool conjunto);
#pragma GCC visibility pop
