// "Consulta Razão" (TCONSULTA_RAZAO): the ledger of one account of the
// working company over a period, its entries filtered by amount or history,
// the printed analytic ledger and the shortcuts to the documents the
// entries come from. The balances, the list and the print all use the
// account found last; the print carries the period and opening balance of
// the last computation.
#pragma once
#pragma GCC visibility push(default)

#include "ledger.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

class TCONSULTA_RAZAO : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_RAZAO(QWidget *parent = nullptr);

    QLineEdit *txtConta, *txtInicio, *txtFinal, *txtValorInicio, *txtValorFinal, *txtHistorico;
    QLabel *lblDescricaoConta;
    QLabel *pnlSaldoAnterior, *pnlDebito, *pnlCredito, *pnlSaldoAtual;
    QTableWidget *dbgRazao;
    QLabel *lblDebito, *lblCredito, *lblUsuario, *lblTerminal, *lblData, *lblHora;
    QMenu *mnuFerramentas;

    const std::vector<LinhaRazao> &linhas() const { return linhas_; }
    // the printed ledger of the last computation, written into `relatorio`
    void MontarRelatorio(TextReport &relatorio) const;
    void ImprimirRelatorio();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool localizarConta();
    bool lerPeriodo(QDate &inicio, QDate &fim);
    void calcular();
    void listar(const FiltroRazao &filtro);
    void mostrarLinhas();
    void mostrarAtual();
    void abrirLancamento();
    void montarMenu();

    int conta_ = 0; // the account found last
    QString contaPlano_, descricao_;
    // the last computation
    int contaCalculada_ = 0;
    QDate inicio_, fim_;
    SaldosRazao saldos_;
    bool calculado_ = false;
    std::vector<LinhaRazao> linhas_;
};
#pragma GCC visibility pop
