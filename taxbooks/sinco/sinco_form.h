// "Auditoria Digital" and its one button "IN/86", which opens "SINCO": the
// digital-audit files of a date range in c:\sinco\, the summary per CFOP
// in the preview, and the check of the invoices' items against their book
// rows, one memo line per difference.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sinco/sinco_run.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmAuditor : public Form
{
    Q_OBJECT
public:
    explicit TfrmAuditor(QWidget *parent = nullptr);

    QPushButton *cmdIN86;
    QStatusBar *SB;

    void cmdIN86Click();
};

class TfrmSINCO : public Form
{
    Q_OBJECT
public:
    explicit TfrmSINCO(QWidget *parent = nullptr);

    QLineEdit *txtDTInicial, *txtDTFinal, *txtArquivo;
    QCheckBox *chkEntrada, *ChkSaida, *ChkPropria, *chkECF, *chkImportacao, *chkExportacao;
    QPushButton *cmdOK, *cmdValidade, *cmdFechar;
    QPlainTextEdit *mErro;
    QLabel *pnlLancamento;
    TextReport RELATORIO;

    void cmdOKClick();
    void cmdValidadeClick();
    void Imprimir();
    void ValidarEntrada();
    void ValidarSaida();

protected:
    void FormShow() override;

private:
    // the typed range, or a message and false
    bool Periodo(QDate &inicio, QDate &fim);
    void Validar(bool entrada);

    Sinco::Resultado resultado_;
};

void RegistrarSinco();
#pragma GCC visibility pop
