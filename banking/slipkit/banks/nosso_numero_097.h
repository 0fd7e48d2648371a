// The nosso número of a CrediSIS (bank 097) title, the same on the slip the
// receivables print and in the remittance file: "097", the check digit of
// the company's CNPJ, the agency (4 digits), the agreement code (6) and the
// instalment number (6), each filled with zeros on the left. A value longer
// than its width is kept whole (the caller that needs exactly 20 characters
// refuses it), an invalid CNPJ gives no digit.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

QString NossoNumeroCrediSIS(const QString &cnpjEmpresa, const QString &agencia, const QString &cedente, int fatura);
#pragma GCC visibility pop
