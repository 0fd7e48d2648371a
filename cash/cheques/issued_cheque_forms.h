// The forms of issued cheques: the issue form TEMISSAO_CHEQUE ("MANUTENÇÃO
// DE CHEQUES"), the issued cheque with its reconciliation TCHEQUE_EMITIDO
// and the list of cheques still to clear TfrmConsulta_Cheque_Conciliar.
#pragma once
#pragma GCC visibility push(default)

#include "issued_cheque.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTableWidget;

class TEMISSAO_CHEQUE : public Form
{
    Q_OBJECT
public:
    explicit TEMISSAO_CHEQUE(QWidget *parent = nullptr);

    QLineEdit *txtConta;
    QLabel *lblNomeConta;
    QLineEdit *txtCheque;
    QLineEdit *txtData;
    QLineEdit *txtValor;
    QLineEdit *txtVencimento;
    QLineEdit *txtNominal;
    QLineEdit *txtPlano;
    QLabel *lblNomePlano;
    QLineEdit *txtHistorico;
    QPushButton *btnEmissao;
    QPushButton *btnCopia;
    QLabel *lblStatus;

    void Novo();
    void Alterar();
    void Excluir();
    // true when the cheque was written (or, for a payment, handed back)
    bool Gravar();
    void Cancelar();
    void ImprimirCheque();
    void ImprimirCopia();

    // the CAIXA row shown (0 while none)
    int Lancamento() const { return lancamento_; }
    bool Editando() const { return modo_ != Modo::Navegando; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormCloseQuery() override;

private:
    enum class Modo { Navegando, Incluindo, Alterando };
    void definirModo(Modo m);
    bool carregarConta(bool proporNumero);
    void carregarPlano(bool copiarPadrao);
    void mostrar(int lancamento);
    bool lerTela(ChequeEmitido &ch, QString &erro) const;

    Modo modo_ = Modo::Navegando;
    bool paraPagamento_ = false;
    int lancamento_ = 0;
    QString proposto_; // the account's next number offered to the user
    QString nomeBanco_, agencia_, numeroConta_;
    // the row as read, for the change check of Alterar
    QString lidoCheque_, lidoNominal_, lidoHistorico_;
};

class TCHEQUE_EMITIDO : public Form
{
    Q_OBJECT
public:
    explicit TCHEQUE_EMITIDO(QWidget *parent = nullptr);

    QLineEdit *txtConta;
    QLabel *lblDescricao;
    QLineEdit *txtCheque;
    QLabel *lblValor;
    QLabel *lblEmissao;
    QLabel *lblVencimento;
    QLabel *lblHistorico;
    QLineEdit *txtCompensacao;
    QComboBox *cboCompensado;
    QPushButton *btnConciliar;
    QPushButton *btnFechar;
    QLabel *lblStatus;

    bool ConsultarConta();
    bool ConsultarCheque();
    void Conciliar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int lancamento_ = 0;
};

class TfrmConsulta_Cheque_Conciliar : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Cheque_Conciliar(QWidget *parent = nullptr);

    QLineEdit *txtConta;
    QLabel *lblDescricao;
    QLineEdit *txtInicio;
    QLineEdit *txtFim;
    QTableWidget *grdCheques;
    QPushButton *btnImprimir;
    QPushButton *btnSair;

    bool ConsultarConta();
    void Listar();
    void Imprimir();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void abrirCheque();
    int conta_ = 0;
    QString numeroConta_, descricao_;
};

void RegistrarChequesEmitidos();
#pragma GCC visibility pop
