#include "reports_registration.h"

// each folder of reports registers its own (its *_registration.cpp)
void RegistrarRelatoriosVendas();
void RegistrarRelatoriosEstatisticas();
void RegistrarRelatoriosReceber();
void RegistrarRelatoriosPagarCaixa();
void RegistrarRelatoriosCaixa();
void RegistrarRelatoriosFiscais();
void RegistrarRelatoriosEstoque();
void RegistrarRelatoriosCompras();
void RegistrarRelatoriosServicos();
void RegistrarRelatoriosProducao();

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
