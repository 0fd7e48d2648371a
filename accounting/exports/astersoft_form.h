// "Exportacao - Sintegra" / "PROCESSAMENTO DE NOTAS FISCAIS": the month's
// files for the accountant's ASTERSOFT system in c:\sintegra.
#pragma once
#pragma GCC visibility push(default)

#include "export_form_parts.h"

#include <QStringList>

#include <optional>

class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmAsterSoft : public ExportacaoContador::FormularioCompetencia
{
    Q_OBJECT
public:
    explicit TfrmAsterSoft(QWidget *parent = nullptr);

    QLineEdit *txtCodigoEmpresa;
    QPushButton *cmdSair;
    QStatusBar *SB;

    // the run; the files written, none when it failed (the user was told)
    QStringList cmdOKClick();

};
#pragma GCC visibility pop
