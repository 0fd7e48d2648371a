// "Exportacao de Dados - Sintegra" / "PROCESSAMENTO DE NOTAS FISCAIS": the
// NASAJON files of a period in c:\sintegra.
#pragma once

#include "core/ui/form.h"

#include <QStringList>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmNasajon : public Form
{
    Q_OBJECT
public:
    explicit TfrmNasajon(QWidget *parent = nullptr);

    QLineEdit *txtDataInicial;
    QLineEdit *txtDataFinal;
    QPushButton *cmdConfirmar;
    QPushButton *cmdSair;
    QProgressBar *Progresso;
    QStatusBar *SB;

    // the run; the files written, none when the period is not valid or the
    // run failed (the user was told)
    QStringList cmdConfirmarClick();
};
