/*
 * Asks for a date period and hands it, with the working company, the folder and one reading of the
 * clock, to Nasajon::Gerar.
 */
#include "nasajon_form.h"

#include "nasajon_export.h"

#include "core/kernel/working_context.h"

#include <QDateTime>

using namespace ExportacaoContador;

// The three pointers are second names for the base form's own controls, not new widgets.
TfrmNasajon::TfrmNasajon(QWidget *parent)
    : FormularioDatas(QStringLiteral("Exportacao de Dados - Sintegra"),
                      {"txtDataInicial", "DATA INICIAL", "txtDataFinal", "DATA FINAL", "cmdConfirmar", "&Confirmar",
                       "&Fechar"},
                      parent),
      txtDataInicial(dataInicial), txtDataFinal(dataFinal), cmdConfirmar(executar)
{
    setObjectName(QStringLiteral("TfrmNasajon"));
}

QStringList TfrmNasajon::gerar(Connection &c, const Periodo &periodo, const QString &pasta)
{
    return Nasajon::Gerar(c, EmpresaAtual, periodo, pasta, QDateTime::currentDateTime());
}
