// What the remittance forms tell the user of one remittance: the name of
// the file written, or why none was (a refusal, a value that does not fit,
// a file or database error). One place for every bank's form.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/remittance_common.h"

#include <functional>
#include <optional>

// Runs `gerar` and shows "Arquivo :<file>" / "Foi gerado com sucesso !" or
// the reason no file was written; answers the remittance when there is one.
std::optional<RemessaGravada> GerarRemessaComAviso(const std::function<RemessaGravada()> &gerar);

// Tells the user which open instalments of the setup and period the
// remittance leaves out (ParcelasForaDaRemessa); nothing when none is.
void AvisarParcelasForaDaRemessa(int empresa, int codigo, const QDate &inicio, const QDate &fim);
#pragma GCC visibility pop
