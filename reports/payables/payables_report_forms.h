// The panels of the payables and cheque reports: one form class per report,
// each owning its report and reading the shared database. The code of a
// panel (supplier, chart account, account, species) is the edit's text,
// looked up by the run itself, so the header's name and the filter always
// belong to the code typed.
#pragma once
#pragma GCC visibility push(default)

#include "cheque_reports.h"
#include "payables_reports.h"

#include "reports/receivables/receivables_report_forms.h"

class QLineEdit;

namespace painel_pagar {

enum class Cadastro { Fornecedor, PlanoContas, Conta };

// the name of a code (RAZAO or FANTASIA of a supplier, DESCRICAO of the
// company's chart account or movement account); nullopt when the code is
// not a whole number or does not exist
std::optional<QString> NomeDoCodigo(Cadastro c, const QString &codigo, const QString &campo = QString());

} // namespace painel_pagar

using RelPagarPeriodo = RelatorioCom<RelatorioPagarPeriodo, false>;
using RelPagarEspecie = RelatorioCom<RelatorioPagarPeriodo, true>;
using RelPagasPeriodo = RelatorioCom<RelatorioPagas, false>;
using RelPagasFornecedor = RelatorioCom<RelatorioPagas, true>;
using RelChequeEmitidoData = RelatorioCom<RelatorioChequeEmitido, RelatorioChequeEmitido::Tipo::Emitido>;
using RelChequeCompensado = RelatorioCom<RelatorioChequeEmitido, RelatorioChequeEmitido::Tipo::Compensado>;
using RelChequeVencimento = RelatorioCom<RelatorioChequeEmitido, RelatorioChequeEmitido::Tipo::Vencimento>;

ERP_RELATORIO_RECEBER(TRELPAGARPERIODO, RelPagarPeriodo)
ERP_RELATORIO_RECEBER(TRELPAGAR_ESPECIE, RelPagarEspecie)
ERP_RELATORIO_RECEBER(TRELPAGAR_SINTETICO, RelatorioPagarSintetico)
ERP_RELATORIO_RECEBER(TRELPAGAR_PLANO_CONTAS, RelatorioPagarPlanoContas)
ERP_RELATORIO_RECEBER(TRELPAGASPERIODO, RelPagasPeriodo)
ERP_RELATORIO_RECEBER(TRELPAGAS_FORNECEDOR, RelPagasFornecedor)
ERP_RELATORIO_RECEBER(TRELCHEQUERECEBER, RelatorioChequeReceber)
ERP_RELATORIO_RECEBER(TRELLOTE_CHEQUE, RelatorioLoteCheque)
ERP_RELATORIO_RECEBER(TRELCHEQUE_DEVOLVIDO, RelatorioChequeDevolvido)
ERP_RELATORIO_RECEBER(TRelChequeEmitido, RelChequeEmitidoData)
ERP_RELATORIO_RECEBER(TRelCheque_Compensado, RelChequeCompensado)
ERP_RELATORIO_RECEBER(TRELCHEQUE_VENCIMENTO, RelChequeVencimento)

// Enter in an empty supplier edit keeps the focus there
class TRELPAGAR_FORNECEDOR : public FormRelatorioReceber<RelatorioPagarFornecedor>
{
public:
    explicit TRELPAGAR_FORNECEDOR(QWidget *parent = nullptr);
    QLineEdit *txtFornecedor;

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
