#pragma once
#pragma GCC visibility push(default)

// every report form in the form catalogue, each under its menu name
[[gnu::cold]] void RegistrarRelatorios();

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
#pragma GCC visibility pop
