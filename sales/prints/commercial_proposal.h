// The commercial proposal letter (EmitirProposta): page 1 the letter to the
// customer, page 2 the implantation plan with the modules offered, the
// proposal value, the notes and the validity. Nothing is stored.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/text_report.h"

#include <QDate>
#include <QString>
#include <QStringList>

// the modules in the order page 2 lists them
enum ModuloProposta {
    ModFaturamento,
    ModCompras,
    ModEscrita,
    ModReceber,
    ModPagar,
    ModServico,
    ModFolha,
    ModPonto,
    ModCheques,
    ModCaixa,
    ModPdv,
    QuantidadeModulosProposta
};

struct DadosProposta {
    QString empresaFantasia, empresaCidade; // the working company
    QString clienteRazao;
    QString att, assunto, valor, validade;
    bool modulos[QuantidadeModulosProposta] = {};
    QStringList observacoes;
    QDate hoje;
};

// sets `rel` as the form's PROPOSTA component, writes both pages and leaves
// the report open
void EmitirProposta(TextReport &rel, const DadosProposta &d);
#pragma GCC visibility pop
