// The bank slips on the pre-printed forms of six banks for a dot-matrix
// printer: one 24 x 82 page per instalment with the due date, the value,
// the setup's messages, the discount, interest and fine texts and the
// payer's data at the fixed places of the bank's form (values only: no
// labels, bar code or typeable line).
#pragma once
#pragma GCC visibility push(default)

#include "slip_preparation.h"

#include <functional>
#include <optional>
#include <vector>

class TextReport;

// every instalment has a bank and a slip setup (as every writer of
// instalments leaves them); false at the first that lacks either
bool ValidarBoletos(const std::vector<ParcelaBoleto> &parcelas);

// the banks with a pre-printed form
bool BancoComBoletoMatricial(int banco);

// The pages of the instalments on the form of `banco` into the report
// (opened here, not closed): the setup of each instalment from `setup`
// (none: its page without messages, discount, interest and fine).
using SetupDaParcela = std::function<std::optional<SetupBoleto>(const ParcelaBoleto &)>;
void EmitirBoletosMatriciais(TextReport &r, int banco, const std::vector<ParcelaBoleto> &parcelas,
                             const SetupDaParcela &setup);
#pragma GCC visibility pop
