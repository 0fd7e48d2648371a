// "Competência Mês/Ano": the month and year that the fiscal work is about.
// OK writes MesCompetencia, AnoCompetencia, DataInicial, DataFinal (the whole
// calendar month) and CompetenciaInformada; a year that is not a whole
// number is refused and nothing changes. Fechar empties month and year,
// keeps the dates and marks the period as informed; Esc changes nothing.
// The dialog opens on the working period.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QComboBox;
class QLineEdit;
class QStatusBar;

class TfrmCompetencia : public Form
{
    Q_OBJECT
public:
    explicit TfrmCompetencia(QWidget *parent = nullptr);

    QComboBox *cboMes;
    QLineEdit *txtAno;
    QPushButton *cmdOK;
    QPushButton *cmdFechar;
    QStatusBar *sb;

    void cmdOKClick();
    void cmdFecharClick();

protected:
    void FormShow() override;
};

void RegistrarCompetencia();
#pragma GCC visibility pop
