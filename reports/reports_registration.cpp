/*
 * Fills the form catalogue by calling each report folder's registration in turn; a new folder
 * needs its call here.
 */
#include "reports_registration.h"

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
