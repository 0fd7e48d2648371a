// The screen of the bank-statement import ("Auditoria Digital"): the
// movement account, the file, whether the entries go into the cash book,
// and the list of the file's entries.
#pragma once

#include "core/ui/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmImportarExtratoCNAB240 : public Form
{
    Q_OBJECT
public:
    explicit TfrmImportarExtratoCNAB240(QWidget *parent = nullptr);

    QLineEdit *txtConta;
    QLabel *lblNomeConta;
    QLineEdit *txtArquivo;
    QCheckBox *chkLancar;
    QPushButton *btnProcessar;
    QPushButton *btnFinalizar;
    QTableWidget *grdLancamentos;
    QLabel *lblStatus;

    // Enter in the account field: the account of the working company, and
    // whether it can take the entries (it needs its own chart account)
    void CarregarConta();
    void ProcessarMovimento();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void addLancamento(int linha, const QDate &data, const QString &documento, const QString &historico, QChar tipo,
                       const QString &valor);

    int conta_ = 0;
    int planoContas_ = 0;
    QString agencia_;
    QString numeroConta_;
};

void RegistrarImportacaoExtrato();
