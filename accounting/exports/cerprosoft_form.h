// "Sintegra" / "CERPROSOFT ": the month's file for the accountant's
// CERPROSOFT system, then the e-mail dialog with the file attached.
#pragma once
#pragma GCC visibility push(default)

#include "export_form_parts.h"

#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmSerproSoft : public ExportacaoContador::FormularioCompetencia
{
    Q_OBJECT
public:
    explicit TfrmSerproSoft(QWidget *parent = nullptr);

    QLineEdit *txtPasta;
    QLineEdit *txtCodigoEmpresa;
    QProgressBar *Progresso;
    QPushButton *cmdSair;
    QStatusBar *SB;

    void LerArquivoContador();
    // the run; the path written, empty when it failed (the user was told)
    QString cmdOKClick();

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
