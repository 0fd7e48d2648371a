// The service-order print (RELATORIO, "Ordem de Serviços"): a 66 x 96 text
// page with the company and customer header on every page, the object, the
// service and product lines, the instalments of the order's receivable,
// the totals with the delivery and signature lines, the notes and the
// metrology control block. It prints the order as the form holds it; the
// rows it adds (company, customer, object, task, instalments) are read in
// the working company only.
#pragma once
#pragma GCC visibility push(default)

#include "loaded_order.h"

#include "sales/prints/order_print_rows.h"

#include "core/report/text_report.h"

#include <QDateTime>

#include <vector>

class Connection;
class TDMServico;

struct ParcelaOS {
    QString titulo; // RECEBER.TITULO
    int fatura = 0, parcela = 0, parcelas = 0, dias = 0;
    QString nomeBanco; // empty when the instalment's bank is not registered
    Decimal valor;     // VALOR - VALOR_RECEBIDO
    QDate vencimento;
};

struct DadosImpressaoOS {
    OrdemCarregada ordem;
    EmpresaImpressao empresa;
    QString homepage;
    ClienteImpressao cliente;
    QString contato, cep;
    QString marcaObjeto, modeloObjeto;
    int tarefa = 0;
    std::vector<ParcelaOS> parcelas;
    QString usuario;
    QDateTime agora;
};

// the number of the company's task made for the order, 0 when none
int TarefaDaOS(Connection &c, int os);

// the instalments of the working company's receivable of the order, by FATURA
std::vector<ParcelaOS> ParcelasDaOS(Connection &c, int empresa, int os);

// the rows the print adds to the order as loaded
DadosImpressaoOS LerDadosImpressaoOS(Connection &c, const OrdemCarregada &ordem);

// sets `rel` as RELATORIO stands: 66 lines, its caption
void ConfigurarRelatorioOS(TextReport &rel);

// the line sums of the totals block: gross (QTD x VALOR) and discount (QTD x DESCONTO)
struct SomasImpressaoOS {
    Decimal servicos, descontoServicos, produtos, descontoProdutos;
    Decimal desconto() const { return descontoServicos + descontoProdutos; }
    Decimal subtotal() const { return servicos + produtos; }
    // the discount's share of the gross in per cent, 0 without a discount
    Decimal percentual() const;
};
SomasImpressaoOS SomarImpressaoOS(const OrdemCarregada &o);

// opens `rel`, writes the whole print and leaves it open
void Emitir_OS(TextReport &rel, const DadosImpressaoOS &d);

// the order held by the module, read and shown in the preview
void ImprimirOrdemServico(Connection &c, TDMServico &m);
#pragma GCC visibility pop
