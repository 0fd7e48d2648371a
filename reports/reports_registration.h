#pragma once
#pragma GCC visibility push(default)

// every report form in the form catalogue, each under its menu name
void RegistrarRelatorios();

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
#pragma GCC visibility pop
