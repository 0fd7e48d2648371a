// "SPED FISCAL" (TfrmSPEDFiscal): the monthly EFD ICMS/IPI file of the
// company typed in txtEmpresa. Enter in the year sets the period (and may
// run the assessment first) and enables OK; OK checks the book rows of the
// month (rebuilding the missing ones stops the run for a new assessment),
// prepares the run (ICMS due date, inventory total, file name) and writes
// the file in one read-only snapshot of the database, behind a progress
// window that can stop it. The file is written under a temporary name and
// takes its name in the chosen folder only when whole; a company without
// accountant is refused before anything is written.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;

class TfrmSPEDFiscal : public Form
{
    Q_OBJECT
public:
    explicit TfrmSPEDFiscal(QWidget *parent = nullptr);

    QLineEdit *txtEmpresa;
    QLabel *pnl_empresa, *pnl_cnpj, *pnl_ie;
    QLineEdit *txtMes, *txtAno, *txtPasta, *txtResponsavel, *txtArquivo, *txtVersao;
    QComboBox *cboFinalidade, *cboAtividade, *cboPerfil, *cboMotivo;
    QCheckBox *ChkEntrada, *ChkSaida, *chkECF, *chkAjustes, *chkFinanceiro, *chkConsumidor, *chkCombustivel, *chkST,
        *chkIPI, *chkInventario;
    QLineEdit *txtDataInventario, *txtTotalInventario;
    QPushButton *cmdInventario, *cmdOK, *cmdSair;
    QComboBox *cboOpcao[9];
    QPlainTextEdit *Memo;
    QStatusBar *SB;
    QLabel *SBPainel[4];

    void txtEmpresaKeyPress();
    void txtAnoKeyPress();
    void GerarArquivoDigital();
    void cmdInventarioClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void painel(int i, const QString &texto);
};

void RegistrarSpedFiscal();
#pragma GCC visibility pop
