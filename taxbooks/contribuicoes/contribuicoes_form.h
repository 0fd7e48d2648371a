// "Contribuiçoes" (TfrmSPEDContribuicoes): the month's EFD Contribuições
// file of the company typed in txtEmpresa (the working company at first).
// Enter in the year sets the working period and the file name and enables
// "Gerar Arquivo"; the run refuses a company without accountant before it
// writes anything, writes the file under a temporary name and puts it in
// place only when whole, so a failed run leaves an older file as it was.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;

namespace EFDContribuicoes {
struct OpcoesContribuicoes;
}

class TfrmSPEDContribuicoes : public Form
{
    Q_OBJECT
public:
    explicit TfrmSPEDContribuicoes(QWidget *parent = nullptr);

    QLineEdit *txtEmpresa;
    QLabel *pnl_empresa, *pnl_cnpj, *pnl_ie;
    QLineEdit *txtMes, *txtAno, *txtPasta, *txtVersao;
    QComboBox *cboTipoEscrituracao, *cboSituacaoEspecial, *cboNaturezaJuridica, *cboTipoAtividade;
    QComboBox *cboIncidencia, *cboMetodo, *cboTipoContribuicao, *cboRegimeApuracao;
    QPushButton *cmdGerar;
    QPlainTextEdit *mErro, *mAnotacao;
    QStatusBar *sb;
    QLabel *sbPainel; // the status bar's one panel

    void txtEmpresaKeyPress();
    void txtAnoKeyPress();
    void cmdGerarClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int empresa() const;
    EFDContribuicoes::OpcoesContribuicoes opcoes() const;
    void situacao(const QString &texto);
};

void RegistrarSPEDContribuicoes();
#pragma GCC visibility pop
