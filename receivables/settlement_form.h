// "MANUTENÇÃO DE CONTAS A RECEBER" (TBAIXA_RECEBER): the settlement of one
// receivable bill. A new settlement proposes the open value, the interest of
// the days late (counted to the receipt date typed) and the instalment's
// discount; saving it is one transaction through TDMReceber (instalment,
// postings, settlement row), run again when it meets another workstation,
// and offers the receipt and the e-mailed notice afterwards.
#pragma once

#include "settlement_data.h"

#include "core/ui/form.h"

#include <QDate>

class Action;
class ActionList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TBAIXA_RECEBER : public Form
{
    Q_OBJECT
public:
    explicit TBAIXA_RECEBER(QWidget *parent = nullptr);

    QLineEdit *dbNumero, *dbFatura, *dbDataRecebimento, *dbValorRecebido, *dbJuros, *dbDescontos, *dbEspecie,
        *dbCheque, *dbContaCorrente, *dbPlanoContas, *dbHistorico;
    QPushButton *cmdCheque;
    QLabel *lblTitulo, *lblParcela, *lblValorReceber, *lblDiasAtraso, *lblCliente, *lblEmissao, *lblEmissaoSemana,
        *lblVencimento, *lblVencimentoSemana, *lblNomeEspecie, *lblNomeContaCorrente, *lblNomePlanoContas, *lblTotal,
        *lblUsuario, *lblTerminal, *lblData, *lblHora, *pnlStatus;
    QCheckBox *chkTituloRecebido, *chkBaixaConfirmada;
    ActionList *acoes;
    QMenu *MNURapido;

    void Manutencao(int tag);
    bool Grava();
    bool validarDados();
    int NumeroBaixa();
    void EmitirRecibo();
    void GerarHTML(int numero);

    bool inserindo() const { return inserindo_; }
    QDate DataCalculoJuros() const { return dataCalculoJuros_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void novo();
    void limpar();
    void mostrarBaixa(int numero);
    void mostrarFatura();
    void padroes();
    void atualizarTotal();
    void atualizarBotoes();
    void liberarData();
    bool entrarFatura();
    void entrarEspecie();
    void passoCheque(const QString &recusa);
    void entrarHistorico();
    void buscar(QLineEdit *campo, const QString &classe);
    void depoisDeGravar(int numero, bool lancouCaixa);

    bool inserindo_ = false;
    QDate dataCalculoJuros_;
    FaturaBaixa fatura_;
};
