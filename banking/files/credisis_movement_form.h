// "Cooperativa CrediSIS" (TfrmCrediSIS): the older collection movement file
// of the cooperative, with the open instalments of one slip setup issued on
// one day ("MOVIMENTO FINANCEIRO"), written to "c:\cob" + ddmmyy + ".txt".
// The header carries the firm's collection account at the cooperative from
// the installation's settings (CREDISIS/AGENCIA, CREDISIS/CONTA,
// CREDISIS/CONTA_DIGITO), or the setup's account when they are not set.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/credisis_records.h"
#include "banking/files/remittance_common.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// the account of the settings, the setup's where they name none
TCrediSIS::ContaCooperativa ContaCooperativaCrediSIS(const BoletoArquivo &boleto);

class TfrmCrediSIS : public Form
{
    Q_OBJECT
public:
    explicit TfrmCrediSIS(QWidget *parent = nullptr);

    QLabel *lblTitulo;
    QLineEdit *txtBanco;
    QLabel *pnl_banco;
    QLineEdit *txtEmissao;
    QPushButton *cmdOK;
    QPushButton *cmdSair;
    QLabel *pnl_boletos;
    QStatusBar *SB;
    QLabel *sbArquivo;

    // Enter in txtBanco: the bank and the working company's setup of that code
    void txtBancoKeyPress();
    // "&OK": writes the file; false when nothing was written
    bool GerarMovimento();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    BoletoArquivo boleto_;
};
#pragma GCC visibility pop
