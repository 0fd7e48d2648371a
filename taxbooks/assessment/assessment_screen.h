// "Apuração de Impostos" (TfrmApuracao): for a month of the working company,
// the taxes that have an assessment row and, in the panel, the assessment
// of one of them (the shared DMEscrita.APURACAO). Enter in the year sets
// the working period to the whole month, lists the month's taxes and shows
// ICMS; a double-click on the grid shows the tax under the cursor. The
// Isentas and Outras figures are shown for ICMS only. The screen only
// reads: the run, the tax register and the period dialog open from it, and
// it shows their effect after the next Enter in the year.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/ui/form.h"

#include <QHash>

class DBGrid;
class DataSource;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;

class TfrmApuracao : public Form
{
    Q_OBJECT
public:
    explicit TfrmApuracao(QWidget *parent = nullptr);

    QLineEdit *txtMes;
    QLineEdit *txtAno;
    DBGrid *dbgImposto;
    QPushButton *cmdProcessar;
    QPushButton *cmdImposto;
    QPushButton *cmdCompetencia;
    QMenu *MNUFerramentas;
    QStatusBar *sb;

    // the month's taxes of the working company (grid)
    ::Query SQL_IMPOSTO;
    DataSetProvider DSP_IMPOSTO;
    ClientDataSet IMPOSTO;

    // the panel's figure of a column of the assessment (empty label: none)
    QLabel *Valor(const QString &coluna) const { return valores_.value(coluna); }

    void txtAnoKeyPress();
    void dbgImpostoDblClick();
    void ProcessarImpostos();
    void CadastroImposto();
    void SelecionarCompetencia();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the assessment of the tax for the month and year typed
    void AbrirApuracao(int imposto);
    void MostrarApuracao();
    // Isentas and Outras for ICMS only (the tax under the grid cursor)
    void MostrarIsentasOutras();

    DataSource *DS_APURACAO;
    QHash<QString, QLabel *> valores_;
    QList<QWidget *> isentasOutras_;
    QLabel *lblImposto;
    QLabel *lblNome;
    QLabel *lblPeriodicidade;
    QLabel *lblVencimento;
};

void RegistrarApuracao();
#pragma GCC visibility pop
