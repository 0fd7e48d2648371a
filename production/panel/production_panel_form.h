// TfrmConsulta_OrdemProducao "Ordem de Produção": the plant's wall board.
// The pending production orders of the working company, coloured by age,
// reloaded by the timer every 500 seconds while open, filtered by customer,
// process step, period, order number or product, with the late-order
// warning, the order opened in the production-order form by a double click
// and the two listings ("Imprimir Produtos", "Imprimir Todas OP").
//
// The filters take the customer typed in the box (looked up when they
// run); a box that is not a code, or a date that is not a date, is told
// and nothing is queried.
#pragma once
#pragma GCC visibility push(default)

#include "production/panel/panel_rules.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/report/text_report.h"
#include "core/ui/form.h"

class DBGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;

class TfrmConsulta_OrdemProducao : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsulta_OrdemProducao(QWidget *parent = nullptr);
    ~TfrmConsulta_OrdemProducao() override;

    ::Query SQL_ORDEM;
    DataSetProvider DSP_ORDEM;
    ClientDataSet ORDEM; // with the calculated DIAS
    DataSource *DS_ORDEM = nullptr;

    DBGrid *dbgOrdem = nullptr;
    QPlainTextEdit *dbObservacao = nullptr;
    QGroupBox *gbLegendas = nullptr;
    QPlainTextEdit *mAviso = nullptr;
    QLineEdit *txtCliente = nullptr;
    QLabel *pnl_cliente = nullptr;
    QComboBox *cboProcesso = nullptr;
    QLineEdit *txtDTInicial = nullptr, *txtDTFinal = nullptr;
    QPushButton *cmdFiltrarProcessso = nullptr, *cmdFiltroPeriodo = nullptr;
    QLineEdit *txtOP = nullptr, *txtProduto = nullptr;
    QPushButton *cmdAtualizar = nullptr, *cmdImprimirProduto = nullptr, *cmdImprimirOP = nullptr;
    QStatusBar *StatusBar = nullptr;
    QTimer *Timer = nullptr;
    TextReport RELATORIO;

    static constexpr int kIntervalo = 500000; // 500 seconds

    void TimerTimer();
    void cmdAtualizarClick();
    void cmdFiltrarProcesssoClick();
    void cmdFiltroPeriodoClick();
    void dbgOrdemDblClick();
    void dbgOrdemKeyUp();
    void Imprimir();
    void ImprimirOP();
    // the selection of the rows on show
    SelecaoPainel SelecaoAtual() const { return selecao_; }

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montar();
    void carregar(SelecaoPainel selecao, const FiltroPainel &filtro, bool aguardar);
    void mostrarObservacao();
    void txtClienteEnter();
    void txtOPEnter();
    void txtProdutoEnter();
    // the customer of the box for the filters: 0 for none; false when told
    bool clienteDaCaixa(int &cliente);
    bool lerPeriodo(FiltroPainel &filtro);
    void filtrar(SelecaoPainel selecao);
    FiltroPainel filtroBase() const;

    SelecaoPainel selecao_ = SelecaoPainel::Mostrar;
    QDate hoje_;
};

void RegistrarPainelProducao();
#pragma GCC visibility pop
