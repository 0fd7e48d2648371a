// "Exportacao de Dados - Sintegra" / "PROCESSAMENTO DE NOTAS FISCAIS": the
// NASAJON files of a period in c:\sintegra.
#pragma once
#pragma GCC visibility push(default)

#include "export_form_parts.h"

class TfrmNasajon : public ExportacaoContador::FormularioDatas
{
    Q_OBJECT
public:
    explicit TfrmNasajon(QWidget *parent = nullptr);

    QLineEdit *txtDataInicial;
    QLineEdit *txtDataFinal;
    QPushButton *cmdConfirmar;

    QStringList cmdConfirmarClick() { return Confirmar(); }

protected:
    QStringList gerar(Connection &c, const ExportacaoContador::Periodo &periodo, const QString &pasta) override;
};
#pragma GCC visibility pop
