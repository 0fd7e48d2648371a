// "MANUTENÇÃO DE CONTAS A PAGAR" (TBAIXA_PAGAR): one payment of one payable
// bill, the payable side of the titles' settlement form
// (titles/settlement_form.h). A new settlement proposes the open amount and
// the discount until the due date; Enter on the payment date fills the
// interest of the days late. Saving is one transaction through
// BaixarParcelaPagar (instalment, postings, the cheque when the species pays
// by cheque, settlement row), run again when it meets another workstation;
// the payment notice is offered afterwards.
#pragma once
#pragma GCC visibility push(default)

#include "settlement_module.h"

#include "titles/settlement_form.h"

#include <QDate>

#include <optional>

class Action;
class ActionList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TBAIXA_PAGAR : public FormularioBaixa
{
    Q_OBJECT
public:
    explicit TBAIXA_PAGAR(QWidget *parent = nullptr);

    QLineEdit *dbDataPagamento, *dbValorPago;
    QLabel *lblValorPagar, *lblFornecedor;
    QCheckBox *chkTituloPago;

    bool Grava();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void Novo() override;
    void Salvar() override;
    void FaturaDaBaixa(int fatura, const QDate &data) override;
    void Limpo() override;
    QString HistoricoDaBaixa() const override;

private:
    void mostrarFatura();
    bool entrarFatura();
    void entrarEspecie();
    void emitirCheque();
    void entrarHistorico();
    bool gravar();

    QDate dataServidor_;
    FaturaPagarBaixa fatura_;
    std::optional<ChequeEmitido> cheque_; // issued for this payment, written with it
};
#pragma GCC visibility pop
