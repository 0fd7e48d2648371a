#pragma once

// The main data module on a test database: the working context cleared,
// the connection values of the start-up pointed at the copy, the module made
// the program's own and connected through its before-connect handler, and
// the shared area data modules (DMCaixa, DMEscrita, ...) made on it.
// For test programs that link the kernel.
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/area_data_calc.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include "testdb.h"

// A fresh set of area modules on the connection just opened. A set left by
// an earlier test is dropped without being freed: its statements belong to
// that test's connection, which is gone with the test's fixture (a fixture
// that calls LiberarModulosDeArea in its TearDown leaves nothing to drop).
inline void CriarModulosDeAreaDoTeste()
{
    DMFaturamento = nullptr;
    DMCaixa = nullptr;
    DMEscrita = nullptr;
    DMEscrita_Saida = nullptr;
    DMCheque = nullptr;
    DMContabil = nullptr;
    DMConfig = nullptr;
    CriarModulosDeArea();
    InstalarCalculosDeArea();
}

inline void ConectarModuloPrincipal(TestDatabase &db, RAVAzorudi &dm)
{
    ResetWorkingContext();
    ServidorBanco = db.address();
    UsuarioBanco = db.params().user;
    SenhaBanco = db.params().password;
    VIVudorov = &dm;
    InstalarCalculosPrincipais();
    dm.CONEXAO.Open();
    CriarModulosDeAreaDoTeste();
}
