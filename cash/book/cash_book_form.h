// The cash book TLCT_CAIXA ("CONTAS MOVIMENTO"): the movements of one
// movement account on one day, in a grid over the cash data module's CAIXA
// rows, with the account's balances, the day lock of a cash box, the
// reconciliation toggle, the journal posting of a row, the deletion rules
// and the pop-up menu of the neighbouring forms and prints.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class DataSource;
class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TLCT_CAIXA : public Form
{
    Q_OBJECT
public:
    explicit TLCT_CAIXA(QWidget *parent = nullptr);
    ~TLCT_CAIXA() override;

    QLineEdit *txtConta;
    QLabel *lblNomeConta;
    QLineEdit *txtData;
    QLabel *lblDiaSemana;
    GradeEditavel *grdCaixa;
    QLabel *pnlCheque, *pnlVencimento, *pnlNominal, *pnlConciliado, *pnlDataConciliado, *pnlContabilidade;
    QLabel *pnlUsuario, *pnlTerminal, *pnlLactoData, *pnlLactoHora;
    QLabel *pnlSaldoAnterior, *pnlCreditos, *pnlDebitos, *pnlSaldoAtual, *pnlSaldoConciliar;
    QPushButton *btnImprimir;
    QMenu *mnuFerramentas;
    QLabel *lblStatus;

    // Enter in the account field; false when no account of the company has the code
    bool CarregarConta();
    // Enter in the date field: the rows, the balances and the day lock
    void CarregarDia();
    void Novo();
    void Alterar();
    void Excluir(bool confirmarNumero = false);
    bool Gravar();
    void Cancelar();
    void AlternarConciliado();
    void Destravar();
    void Contabilizar(); // F7
    void EmitirCheque();

    bool DiaTravado() const { return travado_; }
    int Conta() const { return conta_; }
    QDate Dia() const;
    bool Editando() const;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormCloseQuery() override;

private:
    void enterNaGrade(const QString &campo);
    void mostrarLinha();
    void mostrarSaldos();
    void montarMenu();
    bool liberacaoSupervisor();
    bool gravar(bool contabilizar);
    void recarregar();

    DataSource *dados_;
    int conta_ = 0;
    int planoConta_ = 0;
    QString tipoConta_;
    QString encerrada_;
    bool travado_ = false;
};

void RegistrarCaixa();
#pragma GCC visibility pop
