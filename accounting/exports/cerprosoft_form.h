// "Sintegra" / "CERPROSOFT ": the month's file for the accountant's
// CERPROSOFT system, then the e-mail dialog with the file attached.
#pragma once

#include "export_fields.h"

#include "core/ui/form.h"

#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmSerproSoft : public Form
{
    Q_OBJECT
public:
    explicit TfrmSerproSoft(QWidget *parent = nullptr);

    QLineEdit *txtPasta;
    QLineEdit *txtCodigoEmpresa;
    QLineEdit *txtMes;
    QLineEdit *txtAno;
    QProgressBar *Progresso;
    QPushButton *cmdOK;
    QPushButton *cmdSair;
    QStatusBar *SB;

    void LerArquivoContador();
    void txtAnoKeyPress();
    // the run; the path written, empty when it failed (the user was told)
    QString cmdOKClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    std::optional<ExportacaoContador::Periodo> periodo_;
};
