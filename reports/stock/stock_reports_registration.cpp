// the price lists, count sheets, inventory book, stock assets and product
// exception lists
#include "reports/reports_registration.h"
#include "stock_report_forms.h"

#include "core/access/form_launcher.h"

// Ties each class name to a function that builds the panel, so forms can be opened by name.
// Nothing is built here: a panel is created when its function is called, a new one each time, with
// the default null connection and parent. The attribute tells the compiler the function runs
// rarely. A new panel needs its line here.
[[gnu::cold]] void RegistrarRelatoriosEstoque()
{
    // The text must equal the name the panel's constructor passes to its base.
    FormRegistry::registrar(QStringLiteral("TRELLISTA_PRECO"), [] { return new TRELLISTA_PRECO; });
    FormRegistry::registrar(QStringLiteral("TRELLISTA_PRECO_GRUPO"), [] { return new TRELLISTA_PRECO_GRUPO; });
    FormRegistry::registrar(QStringLiteral("TRELLISTA_PRECO_GRUPO_ANALITICO"), [] { return new TRELLISTA_PRECO_GRUPO_ANALITICO; });
    FormRegistry::registrar(QStringLiteral("TRELLISTA_PRECO_MARCA"), [] { return new TRELLISTA_PRECO_MARCA; });
    FormRegistry::registrar(QStringLiteral("TRELLISTA_PRECO_SUBGRUPO"), [] { return new TRELLISTA_PRECO_SUBGRUPO; });
    FormRegistry::registrar(QStringLiteral("TRELLISTA_MEDICAMENTO_GERAL"), [] { return new TRELLISTA_MEDICAMENTO_GERAL; });
    FormRegistry::registrar(QStringLiteral("TRELLISTA_MEDICAMENTO_MARCA"), [] { return new TRELLISTA_MEDICAMENTO_MARCA; });
    FormRegistry::registrar(QStringLiteral("TRELCONFERENCIA_MARCA"), [] { return new TRELCONFERENCIA_MARCA; });
    FormRegistry::registrar(QStringLiteral("TRELCONFERENCIA_GRUPO"), [] { return new TRELCONFERENCIA_GRUPO; });
    FormRegistry::registrar(QStringLiteral("TRELCONFERENCIA_SUBGRUPO"), [] { return new TRELCONFERENCIA_SUBGRUPO; });
    FormRegistry::registrar(QStringLiteral("TRELINVENTARIO"), [] { return new TRELINVENTARIO; });
    FormRegistry::registrar(QStringLiteral("TRELESTOQUE_PATRIMONIO"), [] { return new TRELESTOQUE_PATRIMONIO; });
    // The exception lists have names in mixed case, unlike those above; keep the spelling of the
    // class.
    FormRegistry::registrar(QStringLiteral("TRelProdutoInativo"), [] { return new TRelProdutoInativo; });
    FormRegistry::registrar(QStringLiteral("TRelProduto_Negativo"), [] { return new TRelProduto_Negativo; });
    FormRegistry::registrar(QStringLiteral("TRelProduto_MINIMO"), [] { return new TRelProduto_MINIMO; });
}
