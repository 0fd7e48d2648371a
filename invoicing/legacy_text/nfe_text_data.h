// The rows the legacy NF-e text file is written from: an outbound invoice
// (NF_SAIDA, its customer and the receivable of its sales order) or an
// own-issued inbound invoice (NF_ENTRADA, its supplier and the payable of
// its purchase order), with the company, the carrier and the product lines
// that have a tax set, a rate and a unit. Reads only, of the company given.
#pragma once
#pragma GCC visibility push(default)

#include "nfe_text_layout.h"

#include <optional>

class Connection;

namespace ArquivoTextoNFe {

struct NotaLida {
    Dados dados;
    int numero = 0;
    std::optional<int> nfeStatus; // NFESTATUS as stored
};

// the company's MODULO_NFE, trimmed ("S": the text file may not be written
// for its outbound invoices)
QString ModuloNFe(Connection &c, int empresa);

// nothing when the company has no such invoice
std::optional<NotaLida> LerNotaSaida(Connection &c, int empresa, int numero);
std::optional<NotaLida> LerNotaEntrada(Connection &c, int empresa, int numero);

// Stores the key of the file written (CHAVE of NF_SAIDA or NF_ENTRADA of
// the company); false when the invoice's NF-e is already known to the
// authority under a key of its own, which is never replaced.
bool GravarChave(Connection &c, Origem origem, int empresa, int numero, const QString &chave);

} // namespace ArquivoTextoNFe
#pragma GCC visibility pop
