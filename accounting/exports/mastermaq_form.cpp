/*
 * Sets up the two-date export form with its own captions and object names, and supplies the writer
 * of its files, run for the company current at that moment.
 */
#include "mastermaq_form.h"

#include "mastermaq_export.h"

#include "core/kernel/working_context.h"

using namespace ExportacaoContador;

// The base is constructed first, so its widgets exist when these members copy the pointers; both
// names reach the same widget.
TfrmMasterMaq::TfrmMasterMaq(QWidget *parent)
    : FormularioDatas(QStringLiteral("Exportacao de Dados - Sintegra"),
                      {"txtDTInicio", "PERIODO", "txtDTFinal", "ATÉ", "cmdImprimir", "&OK", "&Sair"}, parent),
      txtDTInicio(dataInicial), txtDTFinal(dataFinal), cmdImprimir(executar)
{
    setObjectName(QStringLiteral("TfrmMasterMaq"));
}

QStringList TfrmMasterMaq::gerar(Connection &c, const Periodo &periodo, const QString &pasta)
{
    return Mastermaq::Gerar(c, EmpresaAtual, periodo, pasta);
}
