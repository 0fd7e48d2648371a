#pragma once

// The main data module on a test database: the working context cleared,
// the connection values of the start-up pointed at the copy, the module made
// the program's own and connected through its before-connect handler.
// For test programs that link the kernel.
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include "testdb.h"

inline void ConectarModuloPrincipal(TestDatabase &db, RAVAzorudi &dm)
{
    ResetWorkingContext();
    ServidorBanco = db.address();
    UsuarioBanco = db.params().user;
    SenhaBanco = db.params().password;
    VIVudorov = &dm;
    dm.CONEXAO.Open();
}
