// "MANUTENÇÃO DE CONTAS A RECEBER" (TBAIXA_RECEBER): the settlement of one
// receivable bill, the receivable side of the titles' settlement form
// (titles/settlement_form.h). A new settlement proposes the open value, the
// interest of the days late (counted to the receipt date typed) and the
// instalment's discount; saving it is one transaction through TDMReceber
// (instalment, postings, settlement row), run again when it meets another
// workstation, and offers the receipt and the e-mailed notice afterwards.
#pragma once
#pragma GCC visibility push(default)

#include "settlement_data.h"

#include "titles/settlement_form.h"

#include <QDate>

class Action;
class ActionList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TBAIXA_RECEBER : public FormularioBaixa
{
    Q_OBJECT
public:
    explicit TBAIXA_RECEBER(QWidget *parent = nullptr);

    QLineEdit *dbDataRecebimento, *dbValorRecebido;
    QLabel *lblValorReceber, *lblCliente;
    QCheckBox *chkTituloRecebido;
    QMenu *MNURapido;

    bool Grava();
    bool validarDados();
    int NumeroBaixa();
    void EmitirRecibo();

    QDate DataCalculoJuros() const { return dataCalculoJuros_; }

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void Novo() override;
    void Salvar() override;
    void FaturaDaBaixa(int fatura, const QDate &data) override;
    void Limpo() override;
    QString HistoricoDaBaixa() const override;

private:
    void mostrarFatura();
    void padroes();
    bool entrarFatura();
    void entrarEspecie();
    void passoCheque(const QString &recusa);
    void entrarHistorico();
    void depoisDeGravar(int numero, bool lancouCaixa);

    QDate dataCalculoJuros_;
    FaturaBaixa fatura_;
};
#pragma GCC visibility pop
