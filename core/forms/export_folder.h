// The folder a statutory or export file is written to: when it does not
// exist the user is asked whether to create it now ("Atenção: Pasta para
// Exportação de dados não existe !!!"); Yes creates it with its missing
// parents, and a failure says "ERRO: Criar Pasta !!!".
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// whether the folder exists once the user answered
bool ConfirmarPastaExportacao(const QString &pasta);
#pragma GCC visibility pop
