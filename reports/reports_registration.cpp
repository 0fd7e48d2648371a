#include "reports_registration.h"

// each folder of reports registers its own (its *_registration.cpp)
[[gnu::cold]] void RegistrarRelatoriosVendas();
[[gnu::cold]] void RegistrarRelatoriosEstatisticas();
[[gnu::cold]] void RegistrarRelatoriosReceber();
[[gnu::cold]] void RegistrarRelatoriosPagarCaixa();
[[gnu::cold]] void RegistrarRelatoriosCaixa();
[[gnu::cold]] void RegistrarRelatoriosFiscais();
[[gnu::cold]] void RegistrarRelatoriosEstoque();
[[gnu::cold]] void RegistrarRelatoriosCompras();
[[gnu::cold]] void RegistrarRelatoriosServicos();
[[gnu::cold]] void RegistrarRelatoriosProducao();

[[gnu::cold]] void RegistrarRelatorios()
{
    RegistrarRelatoriosVendas();
    RegistrarRelatoriosEstatisticas();
    RegistrarRelatoriosReceber();
    RegistrarRelatoriosPagarCaixa();
    RegistrarRelatoriosCaixa();
    RegistrarRelatoriosFiscais();
    RegistrarRelatoriosEstoque();
    RegistrarRelatoriosCompras();
    RegistrarRelatoriosServicos();
    RegistrarRelatoriosProducao();
}
