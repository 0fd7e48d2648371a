// "Importação " (TfrmImportar_bematech): a fiscal printer's month read
// from the movement file its program exported, into daily reductions, day
// invoices and postings (ecf_import.h). The printer is the one loaded by
// Enter in "Máquina"; Enter in the year names the month's file and enables
// "&Ok". The import asks first, then runs the month in one transaction, and
// tells what it could not import once it has ended.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;

class TfrmImportar_bematech : public Form
{
    Q_OBJECT
public:
    explicit TfrmImportar_bematech(QWidget *parent = nullptr);

    QLineEdit *txtCaixa;
    QLabel *pnlMaquina;
    QLineEdit *txtMes;
    QLineEdit *txtAno;
    QLineEdit *txtArquivo;
    QPushButton *cmdECF;
    QLabel *pnl_gt_inicial;
    QLabel *pnl_dataFechamento;
    QLineEdit *txtTransacao;
    QLabel *pnlTransacao;
    QCheckBox *chkEAN13;
    QGroupBox *gbResumo;
    QLabel *lblProdutos, *lblReducao, *lblFiscal, *lblContabil, *lblTotal;
    QPushButton *cmdOK;
    QPushButton *cmdFinalizar;
    QStatusBar *SB;
    QLabel *SBPainel1, *SBPainel2, *SBPainel3;

    void txtMesKeyPress();
    void txtAnoKeyPress();
    void txtCaixaKeyPress();
    void cmdECFClick();
    void cmdOKClick();
    void cmdFinalizarClick();

    // the printer loaded by Enter in "Máquina" (0: none)
    int maquinaCarregada() const { return maquina_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarResumo(int produtos, int reducoes, int fiscais, int contabeis);
    void status(QLabel *painel, const QString &texto);
    int maquina_ = 0;
    int mes_ = 0, ano_ = 0; // the month of Enter in the year
};

void RegistrarImportacaoECF();
#pragma GCC visibility pop
