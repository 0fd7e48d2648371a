#include "reports_registration.h"

void RegistrarRelatorios()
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
