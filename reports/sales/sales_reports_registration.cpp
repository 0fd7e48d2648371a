// the sales reports, statistics and customer listings
#include "reports/reports_registration.h"
#include "commission_reports.h"
#include "customer_reports.h"
#include "delivery_reports.h"
#include "order_reports.h"
#include "salesperson_reports.h"

#include "core/access/form_launcher.h"

// the sales charts (reports/charts)
[[gnu::cold]] void RegistrarGraficosVendas();

// Ties each report's name to a lambda that builds its form, after handing over to the charts' own
// registration. The lambda delays the construction until it is called, so this function creates no
// form itself. A new report here needs its header included above and one more line below.
[[gnu::cold]] void RegistrarRelatoriosVendas()
{
    RegistrarGraficosVendas();
    // The text repeats the class name letter for letter, mixed case included, and is the key the
    // form is registered under. The forms are made without arguments, so their constructors must
    // be callable with no connection and no parent; whoever calls the lambda receives a plain
    // pointer.
    FormRegistry::registrar(QStringLiteral("TRELVENDAS_PERIODO"), [] { return new TRELVENDAS_PERIODO; });
    FormRegistry::registrar(QStringLiteral("TRELVENDAS_CLIENTE"), [] { return new TRELVENDAS_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELVENDA_DIARIA_PLANOPGTO"), [] { return new TRELVENDA_DIARIA_PLANOPGTO; });
    FormRegistry::registrar(QStringLiteral("TRelFaturamentoDiario"), [] { return new TRelFaturamentoDiario; });
    FormRegistry::registrar(QStringLiteral("TRELPEDIDO_TELEVENDAS"), [] { return new TRELPEDIDO_TELEVENDAS; });
    FormRegistry::registrar(QStringLiteral("TRELVENDA_VENDEDOR_CIDADE"), [] { return new TRELVENDA_VENDEDOR_CIDADE; });
    FormRegistry::registrar(QStringLiteral("TRELPEDIDO_CANCELADO"), [] { return new TRELPEDIDO_CANCELADO; });
    FormRegistry::registrar(QStringLiteral("TRELNFSAIDA_CLIENTE"), [] { return new TRELNFSAIDA_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELComissaoVendedor"), [] { return new TRELComissaoVendedor; });
    FormRegistry::registrar(QStringLiteral("TRELCOMISSAOFORMAPGTO"), [] { return new TRELCOMISSAOFORMAPGTO; });
    FormRegistry::registrar(QStringLiteral("TRELCONTATO_CLIENTE"), [] { return new TRELCONTATO_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELPROJECAO_CLIENTE"), [] { return new TRELPROJECAO_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELROMANEIORESUMO"), [] { return new TRELROMANEIORESUMO; });
    FormRegistry::registrar(QStringLiteral("TRELROMANEIOVENDEDOR"), [] { return new TRELROMANEIOVENDEDOR; });
    FormRegistry::registrar(QStringLiteral("TRelProdutosFaturarCidade"), [] { return new TRelProdutosFaturarCidade; });
}
