// The cheque reader dialog "CHEQUES": a CMC-7 reader types the cheque's
// magnetic line like a keyboard; the dialog collects it, cuts bank, agency,
// number and account from it, shows the bank's name and, once the user
// confirms, hands the four values back in ChequeLidoBanco, ChequeLidoAgencia,
// ChequeLidoNumero and ChequeLidoConta.
//
// A line ended by Enter is read at the plain positions. A line led by the
// reader's "?" start character is read at the shifted positions as soon as
// it is whole (the "?" and the 32 characters of the line); a shorter one led
// by "?" is read at the shifted positions when Enter ends it. Esc leaves
// with the four values empty.
#pragma once
#pragma GCC visibility push(default)

#include "received_cheque_rules.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QStatusBar;

class TLER_CHEQUE : public Form
{
    Q_OBJECT
public:
    explicit TLER_CHEQUE(QWidget *parent = nullptr);

    QLabel *lblInstrucao, *lblBanco, *lblNomeBanco, *lblAgencia, *lblCheque, *lblConta;
    QLineEdit *txtLinha; // the line as it comes, out of the visible area
    QStatusBar *SB;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void limpar();
    void ler(CaminhoCMC7 caminho, const QString &status);
    void status(const QString &a, const QString &b);
    QLabel *painel0_, *painel1_;
};
#pragma GCC visibility pop
