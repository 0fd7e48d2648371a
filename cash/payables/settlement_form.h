// "MANUTENÇÃO DE CONTAS A PAGAR" (TBAIXA_PAGAR): one payment of one payable
// bill. A new settlement proposes the open amount and the discount until the
// due date; Enter on the payment date fills the interest of the days late.
// Saving is one transaction through BaixarParcelaPagar (instalment,
// postings, the cheque when the species pays by cheque, settlement row),
// run again when it meets another workstation; the payment notice is
// offered afterwards.
#pragma once

#include "settlement_module.h"

#include "core/ui/form.h"

#include <QDate>

#include <optional>

class Action;
class ActionList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TBAIXA_PAGAR : public Form
{
    Q_OBJECT
public:
    explicit TBAIXA_PAGAR(QWidget *parent = nullptr);

    QLineEdit *dbNumero, *dbFatura, *dbDataPagamento, *dbValorPago, *dbJuros, *dbDescontos, *dbEspecie, *dbCheque,
        *dbContaCorrente, *dbPlanoContas, *dbHistorico;
    QPushButton *cmdCheque;
    QLabel *lblTitulo, *lblParcela, *lblValorPagar, *lblDiasAtraso, *lblFornecedor, *lblEmissao, *lblEmissaoSemana,
        *lblVencimento, *lblVencimentoSemana, *lblNomeEspecie, *lblNomeContaCorrente, *lblNomePlanoContas, *lblTotal,
        *lblUsuario, *lblTerminal, *lblData, *lblHora, *pnlStatus;
    QCheckBox *chkTituloPago, *chkBaixaConfirmada;
    ActionList *acoes;

    void Manutencao(int tag);
    bool Grava();
    bool ValidarDados();
    void GerarHTML(int numero);

    bool inserindo() const { return inserindo_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void novo();
    void limpar();
    void mostrarBaixa(int numero);
    void mostrarFatura();
    void atualizarTotal();
    void atualizarBotoes();
    void liberarData();
    bool entrarFatura();
    void entrarEspecie();
    void emitirCheque();
    void entrarHistorico();
    bool gravar();
    void buscar(QLineEdit *campo, const QString &classe);

    bool inserindo_ = false;
    QDate dataServidor_;
    FaturaPagarBaixa fatura_;
    std::optional<ChequeEmitido> cheque_; // issued for this payment, written with it
};
