// The panels of the cash-book, forecast and financial-map reports: one form
// class per report, each owning its report and reading the shared
// database. The code edits (account, chart account, cost centre) come
// before the dates; the run reads the code from the edit and looks it up.
#pragma once
#pragma GCC visibility push(default)

#include "cash_book_reports.h"
#include "financial_map.h"
#include "forecast_report.h"

#include "reports/receivables/receivables_report_forms.h"

#include <optional>

namespace painel_caixa {

enum class Cadastro { Conta, Plano, Custo };

// the name of a code in the working company; nullopt for a code that is not
// a whole number or does not exist
std::optional<QString> NomeDoCodigo(Cadastro c, const QString &codigo);

} // namespace painel_caixa

template <class R>
class FormRelatorioCaixa : public FormRelatorioReceber<R>
{
public:
    using FormRelatorioReceber<R>::FormRelatorioReceber;

protected:
    // a code edit with its search form (F1) and name panel (Enter)
    QLineEdit *codigoCaixa(painel_caixa::Cadastro c, const QString &edit, const QString &painel, const QString &rotulo,
                           const QString &parametro, const QString &painelNaoLocalizado = QString(),
                           bool sempreMostra = false);
    // no buttons: Enter in the last date runs the report, Esc closes
    void semBotoes()
    {
        this->cmdImprimir->hide();
        this->cmdSair->hide();
        this->setEnterImprime(true);
    }
};

#define ERP_RELATORIO_CAIXA(Classe, R)                                                                                 \
    class Classe : public FormRelatorioCaixa<R>                                                                        \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Classe(QWidget *parent = nullptr);                                                                    \
    };

class TRELEXTRATOCONTACORRENTE : public FormRelatorioCaixa<RelatorioExtratoConta>
{
public:
    explicit TRELEXTRATOCONTACORRENTE(QWidget *parent = nullptr);
    QLineEdit *txtConta;
};

ERP_RELATORIO_CAIXA(TRELCAIXADIARIO, RelatorioCaixaDiario)

ERP_RELATORIO_CAIXA(TRELCAIXA_FECHAMENTO, RelatorioFechamentoCaixa)

class TRELCAIXA_PLANO : public FormRelatorioCaixa<RelatorioCaixaPlano>
{
public:
    explicit TRELCAIXA_PLANO(QWidget *parent = nullptr);
    QLineEdit *txtPlano;

protected:
    // the search's pick is looked up at once
    bool FormKeyDown(QKeyEvent *e) override;
};

class TRELCAIXA_CCUSTO : public FormRelatorioCaixa<RelatorioCaixaCentroCusto>
{
public:
    explicit TRELCAIXA_CCUSTO(QWidget *parent = nullptr);
    QLineEdit *txtCodigo;
};

ERP_RELATORIO_CAIXA(TRELBALANCO, RelatorioBalancoCaixa)

ERP_RELATORIO_CAIXA(TRELPREVISAOFINANCEIRA, RelatorioPrevisaoFinanceira)

ERP_RELATORIO_CAIXA(TRELMAPAFINANCEIRO, RelatorioMapaFinanceiro)
#pragma GCC visibility pop
