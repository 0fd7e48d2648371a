// The summary print of a SINCO run: the goods values per CFOP of the
// inbound invoices of third parties, the outbound invoices and the inbound
// invoices of own issue, with their counts and totals, on the text-report
// page of 66 lines by 96 columns, shown in the preview.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sinco/sinco_run.h"

#include <QString>

class TextReport;

namespace Sinco {

struct EmpresaResumo {
    QString razao, cnpj, endereco, numero, bairro, cidade, uf, cep;
};

// writes the report and closes it (the preview, or nothing under a test's
// suppressed output; the document stays readable in RELATORIO)
void ImprimirResumo(TextReport &RELATORIO, const EmpresaResumo &empresa, const QString &mes, const QString &ano,
                    const Resultado &resultado);

} // namespace Sinco
#pragma GCC visibility pop
