// "Importação Extrato Contábil / Sistema Prosoft"
// (TfrmImportarExtratoProsoft): an outside accounting system's statement
// file posted whole into the cash book of one movement account of the
// working company, reconciled and without journal entries, once per file.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmImportarExtratoProsoft : public Form
{
    Q_OBJECT
public:
    explicit TfrmImportarExtratoProsoft(QWidget *parent = nullptr);

    QLineEdit *txtAno, *txtArquivo, *txtConta;
    QLabel *lblNomeConta, *lblStatus;
    QPushButton *cmdProcessar, *cmdSair;

    void CarregarConta();
    void Processar();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int conta_ = 0, planoContas_ = 0;
};
#pragma GCC visibility pop
