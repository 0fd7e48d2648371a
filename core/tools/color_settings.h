// The user's colour settings: nine colour texts of the working context kept
// in <PastaSistema><user>.INI (Windows-1252), sections CORES, GERENCIADOR
// and GRID.
#pragma once
#pragma GCC visibility push(default)

#include "core/kernel/startup.h"

#include <QString>

#include <array>

struct CorDoUsuario {
    const char *secao;
    const char *chave;
    QString *global;
    const char *padrao; // the colour form's default for a missing key
};

// the nine settings in the order of the form
const std::array<CorDoUsuario, 9> &CoresDoUsuario();

// the file of the signed-in user (ArquivoCoresUsuario, with the start-up)

// the nine globals from the file, the default standing in for a missing key
void LerCoresUsuario();
// the nine globals to the file; false when it cannot be written. Without a
// signed-in user (no colour file) nothing is written and the answer is true.
bool GravarCoresUsuario();
#pragma GCC visibility pop
