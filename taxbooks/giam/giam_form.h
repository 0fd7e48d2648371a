// "GIAM" (TfrmGiam): the month's GIAM file of the working company. Enter in
// the year reads the month's ICMS assessment and adjustment entries, shows
// the assessment on the "Apuração" tab, names the file and enables Gerar
// (changing the month or the year disables it again until the next
// Enter); Gerar reads the book rows by CFOP and writes the file whole into
// the folder typed (C:\GIAM under the drive-C root by default). F10 opens
// the pop-up of the tax books and the adjustment entries.
#pragma once
#pragma GCC visibility push(default)

#include "giam_file.h"

#include "core/ui/form.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTabWidget;

class TfrmGiam : public Form
{
    Q_OBJECT
public:
    explicit TfrmGiam(QWidget *parent = nullptr);

    QLineEdit *txtMes;
    QLineEdit *txtAno;
    QCheckBox *chkRetificadora;
    QLineEdit *txtPasta;
    QLineEdit *txtArquivo;
    QTabWidget *tabGiam;
    // the "Apuração" tab
    QLineEdit *txtCreditoPeriodo, *txtOutrosCreditos, *txtEstornoDebitos, *txtSaldoAnterior, *txtTotalCreditos,
        *txtDebitosPeriodo, *txtOutrosDebitos, *txtEstornoCreditos, *txtTotalDebitos;
    QPushButton *cmdGerar;
    QPushButton *cmdSair;
    QStatusBar *SB;
    QMenu *MNURapido;

    void txtAnoKeyPress();
    void cmdGerarClick();
    void cmdSairClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    QString pasta() const;
    DadosGIAM dados_; // the period, assessment and adjustments of the last Enter in the year
    QDate inicio_, fim_;
};

void RegistrarGiam();
#pragma GCC visibility pop
