// The connection a form works on: the one its caller hands it (a test, a
// second workstation), else the main data module's.
#pragma once
#pragma GCC visibility push(default)

#include "core/kernel/main_data_module.h"

inline Connection &ConexaoDoFormulario(Connection *c) { return c ? *c : VIVudorov->CONEXAO; }
#pragma GCC visibility pop
