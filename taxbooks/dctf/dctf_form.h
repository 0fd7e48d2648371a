// "DCTF " (TfrmDCTF): the monthly DCTF file of the working company for the
// month of the final date typed, written to DCTFMensal.rfb in the DCTF
// folder (PastaDCTF). The dates start as the working period and become it
// when the file is generated; "Cadastro Imposto" opens the tax register.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QStatusBar;

// the folder of the file: the installation setting DCTF/PASTA, or the DCTF
// folder of drive C
QString PastaDCTF();

class TfrmDCTF : public Form
{
    Q_OBJECT
public:
    explicit TfrmDCTF(QWidget *parent = nullptr);

    QLineEdit *txtDTInicial;
    QLineEdit *txtDTFinal;
    QLineEdit *txtArquivo;
    QPushButton *cmdGerar;
    QPushButton *cmdFinalizar;
    QPushButton *cmdImposto;
    QStatusBar *sb;
    QLabel *sbPainel;

    void cmdGerarClick();
    void cmdFinalizarClick();
    void cmdImpostoClick();

protected:
    void FormShow() override;
};

void RegistrarDCTF();
#pragma GCC visibility pop
