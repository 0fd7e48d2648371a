// The CNAB 240 remittance of one sales order's open instalments: the file
// of the setup of the instalments (all of one setup), written by the writer
// of the setup's bank, under a name of its own in the remittance folder,
// the setup's remittance number advanced.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/cnab240_records.h"
#include "banking/files/remittance_common.h"

#include <QDate>

#include <optional>
#include <vector>

class Connection;

// the family of a bank code that has a CNAB 240 writer
std::optional<FamiliaCNAB240> FamiliaDoBanco(int banco);

// "<layout>_<agency>_<account>_<number>.txt" ("CNAB240_..." unless told),
// the database texts reduced to safe names
QString NomeArquivoPedido(const ParcelaRemessa &atual, int sequencia, const QString &layout = QStringLiteral("CNAB240"));

// Writes the instalments, the headers from `atual` (one of them). Throws
// ArquivoBancoRecusado when the instalments are of several setups or the
// bank has no writer, RegistroFixo::CampoInvalido for a value that does not
// fit. `convenioFixo` is the firm's agreement text of the other families.
RemessaGravada GerarRemessaPedido(Connection &c, int empresa, const std::vector<ParcelaRemessa> &parcelas,
                                  const ParcelaRemessa &atual, const QString &pasta, const QDate &hoje,
                                  const QString &convenioFixo);
#pragma GCC visibility pop
