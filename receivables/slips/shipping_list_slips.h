// The A4 bank slips of a shipping list (no button of the list offers them):
// one run per bank, Banco do Brasil (slip setup 1) or Banco da Amazônia
// (slip setup 3), over the instalments of the list's orders whose species
// is of that bank, in title and due-date order; one slip per instalment on
// the slip page of the bank-slip kit, the company as payee and the customer
// as payer, with the list's own payment place and instruction lines.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Connection;
struct ParcelaBoleto;
struct SetupBoleto;

struct BoletosRomaneio {
    QString recusa; // "BOLETO NÃO CONFIGURADO !!!" when the company has no setup of the code
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
};

// the slips of the list for bank 1 or 3 (another code: refused); throws
// ErroBoleto when an instalment cannot be put on a slip
BoletosRomaneio BoletosDoRomaneio(Connection &c, int empresa, int romaneio, int banco);

// the instruction lines of one instalment of the list: the discount up to
// the due date (Banco do Brasil), the daily interest after it, the setup's
// five messages and, for Banco da Amazônia, the agreement's collection line
QStringList InstrucoesBoletoRomaneio(const ParcelaBoleto &p, const SetupBoleto &s, int banco);

// the slips as the pages of one PDF (the preview and the printer take the
// same pages); nothing written when there is no slip
void GerarPDFBoletosRomaneio(const BoletosRomaneio &boletos, const QString &caminho);
#pragma GCC visibility pop
