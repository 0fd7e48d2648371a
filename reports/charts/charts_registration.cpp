// the sales charts in the form catalogue (the menu's "&Gráficos" and the
// tile cmdGraficos)
#include "sales_charts.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarGraficosVendas()
{
    FormRegistry::registrar(FormGrafico::Classe(grafico::Tipo::Vendas), [] { return new TfrmGrafico_Vendas; });
    FormRegistry::registrar(FormGrafico::Classe(grafico::Tipo::Vendedor), [] { return new TfrmGrafico_Vendedor; });
    FormRegistry::registrar(FormGrafico::Classe(grafico::Tipo::Produto), [] { return new TfrmGrafico_Produto; });
    FormRegistry::registrar(FormGrafico::Classe(grafico::Tipo::Marca), [] { return new TfrmGrafico_Marca; });
    FormRegistry::registrar(FormGrafico::Classe(grafico::Tipo::Equipe), [] { return new TfrmGrafico_Equipe; });
}
