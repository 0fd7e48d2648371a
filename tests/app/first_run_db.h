// What erp-setup does to a new database for a company of Cascavel (PR), and
// no more: the reference tables, the company and the first run's registers.
#pragma once

#include "core/refdata/first_run.h"
#include "core/refdata/reference_loader.h"

#include <gtest/gtest.h>

inline void PrepararComoOErpSetup(Connection &c)
{
    referencias::CarregadorReferencias(c).Municipios();
    referencias::CarregadorReferencias(c).Estados();
    const std::optional<referencias::Municipio> cascavel =
        referencias::ProcurarMunicipio(c, QStringLiteral("Cascavel/PR"));
    ASSERT_TRUE(cascavel);
    referencias::PrepararBancoNovo(c, referencias::EmpresaInicial{QStringLiteral("Mercado Modelo Ltda"),
                                                                  QStringLiteral("11222333000181"), *cascavel});
}
