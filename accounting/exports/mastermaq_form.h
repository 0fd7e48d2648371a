// "Exportacao de Dados - Sintegra" / "PROCESSAMENTO DE NOTAS FISCAIS": the
// MASTERMAQ files of a period in c:\sintegra.
#pragma once
#pragma GCC visibility push(default)

#include "export_form_parts.h"

class TfrmMasterMaq : public ExportacaoContador::FormularioDatas
{
    Q_OBJECT
public:
    explicit TfrmMasterMaq(QWidget *parent = nullptr);

    QLineEdit *txtDTInicio;
    QLineEdit *txtDTFinal;
    QPushButton *cmdImprimir;

    QStringList cmdImprimirClick() { return Confirmar(); }

protected:
    QStringList gerar(Connection &c, const ExportacaoContador::Periodo &periodo, const QString &pasta) override;
};
#pragma GCC visibility pop
