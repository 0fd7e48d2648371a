// The frame of the invoicing runs over a period: "Data Inicial" and "Data
// Final" (dd/mm/yyyy), "OK", "Sair" and a status bar. A subclass does its
// run in Executar with the two dates read; a date that is not one is told
// ("Data inválida !!!") and nothing runs.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/period_form.h"

class FormularioPeriodoFaturamento : public FormularioPeriodo
{
    Q_OBJECT
public:
    FormularioPeriodoFaturamento(const QString &classe, const QString &titulo, QWidget *parent = nullptr);

    void cmdOKClick() override;

protected:
    virtual void Executar(const QDate &de, const QDate &ate) = 0;
    void Status(const QString &texto);
};
#pragma GCC visibility pop
