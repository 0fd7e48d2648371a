// The company's printed sheet "FICHA CADASTRAL": one page of 96 columns with
// the company's identity, written from the company row. No widgets: the
// report shows its preview when it closes.
#pragma once
#pragma GCC visibility push(default)

class ClientDataSet;
class QDate;
class TextReport;

// writes the sheet of the current row of `empresa` (the company dataset,
// with its calculated city name and state) into `RELATORIO` and closes it
void ImprimirFichaEmpresa(TextReport &RELATORIO, ClientDataSet &empresa, const QDate &hoje);
#pragma GCC visibility pop
