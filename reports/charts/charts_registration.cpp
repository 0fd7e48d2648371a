// the sales charts in the form catalogue (the menu's "&Gráficos" and the
// tile cmdGraficos)
#include "sales_charts.h"

#include "core/access/form_launcher.h"

void RegistrarGraficosVendas()
{
    FormRegistry::registrar(QStringLiteral("TfrmGrafico_Vendas"), [] { return new TfrmGrafico_Vendas; });
    FormRegistry::registrar(QStringLiteral("TfrmGrafico_Vendedor"), [] { return new TfrmGrafico_Vendedor; });
    FormRegistry::registrar(QStringLiteral("TfrmGrafico_Produto"), [] { return new TfrmGrafico_Produto; });
    FormRegistry::registrar(QStringLiteral("TfrmGrafico_Marca"), [] { return new TfrmGrafico_Marca; });
    FormRegistry::registrar(QStringLiteral("TfrmGrafico_Equipe"), [] { return new TfrmGrafico_Equipe; });
}
