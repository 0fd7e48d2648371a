// the receivables reports
#include "reports/reports_registration.h"
#include "receivables_report_forms.h"

#include "core/access/form_launcher.h"

// Pairs the twenty panel names with functions that create the panels. Nothing is built here: a
// lambda runs new when it is called, so each call gives a fresh form with a null parent, which the
// caller has to look after. The string is also the object name that the panel's constructor passes
// to FormRelatorioReceber, so the two must be changed together.
[[gnu::cold]] void RegistrarRelatoriosReceber()
{
    // The lambdas capture nothing, so they stay valid after this function returns.
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_CLIENTE"), [] { return new TRELRECEBER_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_CLIENTE_ESPECIE"), [] { return new TRELRECEBER_CLIENTE_ESPECIE; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBERPERIODO"), [] { return new TRELRECEBERPERIODO; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_SINTETICO"), [] { return new TRELRECEBER_SINTETICO; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_VENDEDOR"), [] { return new TRELRECEBER_VENDEDOR; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_VENDEDOR_ESPECIE"), [] { return new TRELRECEBER_VENDEDOR_ESPECIE; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_VENDEDOR_ATRASADA"), [] { return new TRELRECEBER_VENDEDOR_ATRASADA; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_ESPECIE"), [] { return new TRELRECEBER_ESPECIE; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_PRACA"), [] { return new TRELRECEBER_PRACA; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_REGIAO"), [] { return new TRELRECEBER_REGIAO; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_BANCO"), [] { return new TRELRECEBER_BANCO; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_VENCIDAS_COBRANCA"), [] { return new TRELRECEBER_VENCIDAS_COBRANCA; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBER_PROTESTO"), [] { return new TRELRECEBER_PROTESTO; });
    // No underscore before PERIODO, as in TRELRECEBERPERIODO and unlike the RECEBIDAS names below.
    FormRegistry::registrar(QStringLiteral("TRELRECEBIDASPERIODO"), [] { return new TRELRECEBIDASPERIODO; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBIDAS_CLIENTE"), [] { return new TRELRECEBIDAS_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBIDAS_ESPECIE"), [] { return new TRELRECEBIDAS_ESPECIE; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBIDAS_VENDEDOR"), [] { return new TRELRECEBIDAS_VENDEDOR; });
    FormRegistry::registrar(QStringLiteral("TRELRECEBIDAS_ATRASADO"), [] { return new TRELRECEBIDAS_ATRASADO; });
    // The one mixed-case name in the list, spelled as in the TRELFicha constructor.
    FormRegistry::registrar(QStringLiteral("TRELFicha"), [] { return new TRELFicha; });
    FormRegistry::registrar(QStringLiteral("TRELSALDOFICHA_ANALITICO"), [] { return new TRELSALDOFICHA_ANALITICO; });
}
