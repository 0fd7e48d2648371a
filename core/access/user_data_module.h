// The users' data module: the user row, the menu item and the rights row of
// one user and item. One instance, DMUsuario, lives for the whole run
// (created right after the main data module).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"

class TDMUsuario
{
public:
    // on the main data module's connection when none is given
    explicit TDMUsuario(Connection *conexao = nullptr);
    TDMUsuario(const TDMUsuario &) = delete;
    TDMUsuario &operator=(const TDMUsuario &) = delete;

    ::Query SQL_USUARIO;
    DataSetProvider DSP_USUARIO;
    ClientDataSet USUARIO;

    ::Query SQL_MENU;
    DataSetProvider DSP_MENU;
    ClientDataSet MENU;

    ::Query SQL_ACESSO;
    DataSetProvider DSP_ACESSO;
    // with the calculated DESCRICAO: the MENU description of ITEM
    ClientDataSet ACESSO;

    ::Query SQL_ITEM;
};

extern TDMUsuario *DMUsuario;

// Loads the user of this code into DMUsuario.USUARIO; true when it exists.
bool ConsultarUsuario(int codigo);
#pragma GCC visibility pop
