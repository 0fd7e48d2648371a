// The customer's printouts on text report pages of 66 lines by 96 columns:
// the registration sheet ("Ficha Cadastral": identity and the history of the
// paid instalments), the contact sheet ("Ficha de Contato": the customer's
// state, its supply list and blanks the salesperson fills in at the visit)
// and the statement of its open instalments and cheques ("Extrato"). The
// writers read the customer from a loaded client dataset (the shared
// VIVudorov.CLIENTE with its calculated names) and the rest with their own
// queries of the working company; they need no window. ImpressoesCliente
// runs them behind the wait window and shows the preview.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/condensed_line.h"
#include "core/report/report_header.h"
#include "core/report/text_report.h"

#include <QDate>
#include <QString>

class ClientDataSet;
class Connection;


// Whether the customer owes the working company more than 0.01 on an
// instalment that fell due more than seven days before the database's today
// (the financial restriction of the contact sheet and the card).
bool ClienteComRestricao(Connection &c, int empresa, long long cliente);

// the customer's task with the highest number, of the working company
struct UltimaTarefa {
    long long numero = 0; // 0: none
    QDate abertura;
    QString situacao; // "ABERTO", "APROVADO", "CANCELADA"
};
UltimaTarefa UltimaTarefaDoCliente(Connection &c, int empresa, long long cliente);

// ---------------------------------------------------------------- the writers
// Each opens `r` (its settings set here: 66 x 96, preview at zoom 159) and
// leaves it open: the caller closes it, which shows the preview.

// the registration sheet: the closing totals add up every settlement listed
void EscreverFichaCadastral(TextReport &r, Connection &c, ClientDataSet &cliente, const ReportContext &ctx);

struct DadosFichaContato {
    bool restricao = false;
    UltimaTarefa tarefa;
    QString usuario;
    // the supply list (DMFaturamento.FORNECIMENTO with its names); null: none
    ClientDataSet *fornecimento = nullptr;
};

// the contact sheet; a block that does not fit in what is left of the page
// starts on the next one (pages after the first carry no heading)
void EscreverFichaContato(TextReport &r, ClientDataSet &cliente, const DadosFichaContato &d,
                          const ReportContext &ctx);

// the statement; later pages repeat the column headings
void EscreverExtrato(TextReport &r, Connection &c, ClientDataSet &cliente, const ReportContext &ctx);

// The printouts of the customer on show, each behind the wait window, then
// shown in the preview. The documents stay readable after the preview.
class ImpressoesCliente
{
public:
    TextReport RELATORIO; // registration sheet
    TextReport CONTATO;   // contact sheet
    TextReport EXTRATO;   // statement

    void FichaCadastral(Connection &c, ClientDataSet &cliente);
    void FichaContato(Connection &c, ClientDataSet &cliente, ClientDataSet *fornecimento);
    void Extrato(Connection &c, ClientDataSet &cliente);
};
#pragma GCC visibility pop
