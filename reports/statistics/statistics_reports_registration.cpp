// the sales by brand, group and species, the share statistics and the customer listings
#include "reports/reports_registration.h"
#include "brand_statistics.h"
#include "sales_report_forms.h"
#include "share_statistics.h"

#include "reports/customers/customer_listings.h"
#include "reports/customers/last_order_listings.h"
#include "reports/customers/positivado_report.h"
#include "reports/sales/brand_cancellation_reports.h"
#include "reports/sales/brand_sales_reports.h"
#include "reports/sales/group_sales_reports.h"
#include "reports/sales/salesperson_product_reports.h"

#include "core/access/form_launcher.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace registro_estatisticas {

// Reads literals as UTF-8, which accented text such as "ATÉ" or "Região" needs; Latin-1 would turn
// each accented letter into two characters.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Builds a concrete report and returns it as the base pointer the panel constructor takes.
// Arguments are passed by value, which suits the enum members and flags used here.
template <class R, class... A>
std::unique_ptr<RelatorioVendasBase> novo(A... a)
{
    return std::make_unique<R>(a...);
}

using FE = EstatisticaParticipacao::Membro;
using FL = ListagemClientes::Membro;

// The form is created without a parent, so no Qt parent deletes it and the caller of the factory
// receives it to manage. `legenda` is set as the caption, separately from the title given to the
// constructor.
Form *estatistica(const char *classe, FE m, const char *titulo, const char *legenda, bool datasPeriodo)
{
    auto *f = new FormEstatisticaVendas(QString::fromLatin1(classe), novo<EstatisticaParticipacao>(m),
                                      QString::fromUtf8(titulo));
    f->setCaption(QString::fromUtf8(legenda));
    // With `datasPeriodo` true the form keeps the date labels it was built with; otherwise they
    // are replaced by these two.
    if (!datasPeriodo)
        f->setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    // The brand member's query reads the parameter MARCA, which this edit supplies; the
    // parameter's name comes from the register table and not from "txtMarca".
    if (m == FE::CidadeMarca)
        f->adicionar(TipoCodigo::Marca, QStringLiteral("txtMarca"), QStringLiteral("pnl_Marca"), QStringLiteral("Marca"));
    return f;
}

// These listings take no period. The salesperson edit is added before the city edit, so the
// combined variant asks for them in that order, and the general one gets no code at all.
Form *listagem(const char *classe, FL m, const char *titulo)
{
    auto *f = new FormEstatisticaVendas(QString::fromLatin1(classe), novo<ListagemClientes>(m), QString::fromUtf8(titulo));
    f->setUsaPeriodo(false);
    const bool vendedor = m == FL::Vendedor || m == FL::VendedorCidade;
    if (vendedor)
        f->adicionar(TipoCodigo::Vendedor, QStringLiteral("txtVendedor"), QStringLiteral("pnl_vendedor"),
                     QStringLiteral("Vendedor"));
    if (m == FL::Cidade || m == FL::VendedorCidade)
        f->adicionar(TipoCodigo::Cidade, QStringLiteral("txtCidade"), QStringLiteral("pnl_cidade"),
                     QStringLiteral("Cidade"),
                     m == FL::Cidade ? QStringLiteral("Registro não encontrado !") : QStringLiteral("Registro não localizado !!!"));
    // The form is returned with whichever edits its variant called for; `FL::Geral` passes both
    // conditions by and gets none.
    return f;
}

// Written out by hand because the salesperson edit differs from the usual one: it has its own
// message, shows it in a warning box and accepts at most 5 characters.
Form *positivado()
{
    auto *f = new FormEstatisticaVendas(QStringLiteral("TRELCLIENTE_POSITIVADO"), std::make_unique<RelatorioClientePositivado>(),
                                      QStringLiteral("Cliente Positivado"));
    f->adicionar(TipoCodigo::Vendedor, QStringLiteral("txtVendedor"), QStringLiteral("pnl_vendedor"),
                 QStringLiteral("Vendedor"), QStringLiteral("REGISTRO INEXISTENTE !!!"), true)
        ->setMaxLength(5);
    f->adicionarOpcoes(QStringLiteral("Opções"),
                       {{QStringLiteral("chkVendedor"), QStringLiteral("Vendedor"), false},
                        {QStringLiteral("chkCidade"), QStringLiteral("Cidade"), true}},
                       RelatorioClientePositivado::parametroTodos());
    return f;
}

// a panel of a report class, its title and the codes in tab order
struct Codigo {
    // Selects the register, and with it the parameter, the search form and the name query; the
    // strings only name and label the widgets.
    TipoCodigo tipo;
    const char *edit, *painel, *rotulo;
};
constexpr Codigo kVendedor{TipoCodigo::Vendedor, "txtVendedor", "pnl_vendedor", "Vendedor"};
// Differs from `kVendedor` only in the capital V of the panel's object name. Object names are
// compared with case, so the two cannot be swapped where a panel is looked up by name.
constexpr Codigo kVendedorV{TipoCodigo::Vendedor, "txtVendedor", "pnl_Vendedor", "Vendedor"};
constexpr Codigo kMarca{TipoCodigo::Marca, "txtMarca", "pnl_Marca", "Marca"};
// The same pairing for the brand: only the case of "pnl_marca" sets it apart from `kMarca`.
constexpr Codigo kMarcaM{TipoCodigo::Marca, "txtMarca", "pnl_marca", "Marca"};
constexpr Codigo kCidade{TipoCodigo::Cidade, "txtCidade", "pnl_cidade", "Cidade"};
constexpr Codigo kGrupo{TipoCodigo::Grupo, "txtGrupo", "pnl_grupo", "Grupo"};

// Adds the codes in list order with the default not-found message. A form that needs another
// message, a warning box or a length limit calls `adicionar` itself on the returned panel, and
// those edits then come after the listed ones.
FormEstatisticaVendas *painel(const char *classe, std::unique_ptr<RelatorioVendasBase> r, const char *titulo,
                            std::initializer_list<Codigo> codigos = {})
{
    auto *f = new FormEstatisticaVendas(QString::fromLatin1(classe), std::move(r), QString::fromUtf8(titulo));
    for (const Codigo &c : codigos)
        f->adicionar(c.tipo, QString::fromLatin1(c.edit), QString::fromLatin1(c.painel), QString::fromUtf8(c.rotulo));
    return f;
}

// Stores a factory under the form's class name, so a form is built only when its factory is
// called. The same name is repeated inside each factory as the form's object name, and the two
// should be kept equal.
void registrar(const char *classe, FabricaFormulario fabrica)
{
    FormRegistry::registrar(QString::fromLatin1(classe), std::move(fabrica));
}

} // namespace
using namespace registro_estatisticas;

// Fills the registry and creates no form itself. The `cold` attribute tells GCC that the function
// runs rarely, so it is optimised for size and kept away from hot code.
[[gnu::cold]] void RegistrarRelatoriosEstatisticas()
{
    // the share statistics
    registrar("TRELESTATISTICA_CIDADE", [] { return estatistica("TRELESTATISTICA_CIDADE", FE::Cidade, "Venda - Cidade", "RELATÓRIO", false); });
    registrar("TRELESTATISTICA_ESPECIE", [] { return estatistica("TRELESTATISTICA_ESPECIE", FE::Especie, "Venda - Espécie", "RELATÓRIO", false); });
    registrar("TRELESTATISTICA_CLIENTE", [] { return estatistica("TRELESTATISTICA_CLIENTE", FE::Cliente, "Venda - Cliente", "ESTATISTICAS", false); });
    registrar("TRELESTATISTICA_CIDADE_MARCA", [] { return estatistica("TRELESTATISTICA_CIDADE_MARCA", FE::CidadeMarca, "ESTATISTICA VENDAS - CIDADES", "RELATÓRIO", true); });

    // the customer listings
    registrar("TRELLISTA_CLIENTES", [] { return listagem("TRELLISTA_CLIENTES", FL::Geral, "Listagem de Clientes"); });
    registrar("TRELLISTA_CLIENTE_VENDEDOR", [] { return listagem("TRELLISTA_CLIENTE_VENDEDOR", FL::Vendedor, "Listagem"); });
    registrar("TRELLISTA_CLIENTE_CIDADE", [] { return listagem("TRELLISTA_CLIENTE_CIDADE", FL::Cidade, "Listagem"); });
    registrar("TRELLISTA_CLIENTE_VENDEDOR_CIDADE", [] { return listagem("TRELLISTA_CLIENTE_VENDEDOR_CIDADE", FL::VendedorCidade, "Listagem"); });

    // the positivado customers, from both of its entries
    registrar("TRELCLIENTE_POSITIVADO", positivado);

    // sales by brand
    registrar("TRELVENDAS_MARCA", [] {
        auto *f = painel("TRELVENDAS_MARCA", novo<RelatorioVendasMarca>(), "Faturamento - Marca");
        // Added outside the `painel` list because the returned edit is needed to limit the code to
        // 3 characters, so 999 is the highest that can be typed.
        f->adicionar(TipoCodigo::Marca, S("txtMarca"), S("pnl_marca"), S("Marca"))->setMaxLength(3);
        return f;
    });
    registrar("TRELVENDA_VENDEDOR_MARCA", [] {
        auto *f = painel("TRELVENDA_VENDEDOR_MARCA", novo<RelatorioVendedorMarca>(), "Faturmento - Marca",
                         {kVendedorV, kMarca});
        f->setEnterImprime(true);
        // Hiding takes the two buttons off the screen but leaves the objects alive, so code that
        // refers to them still works.
        f->cmdImprimir->hide();
        f->cmdSair->hide();
        return f;
    });
    registrar("TRELVENDA_MARCA_GERAL", [] {
        auto *f = painel("TRELVENDA_MARCA_GERAL", novo<RelatorioMarcaGeral>(), "COMPRA x VENDAS");
        f->setRotulosData(S("PERIODO"), S("ATÉ"));
        return f;
    });
    registrar("TRELVENDA_CLIENTE_MARCA", [] {
        // Uses a code of its own instead of `kMarca` because the label is in capitals here.
        auto *f = painel("TRELVENDA_CLIENTE_MARCA", novo<RelatorioClienteMarca>(), "VENDA - MARCA",
                         {{TipoCodigo::Marca, "txtMarca", "pnl_Marca", "MARCA"}});
        f->setRotulosData(S("PERIODO"), S("ATÉ"));
        return f;
    });

    // sales by group and species
    registrar("TRELVENDA_VENDEDOR_GRUPO", [] {
        // The panel name has no underscore here, so neither of the shared salesperson constants
        // fits.
        auto *f = painel("TRELVENDA_VENDEDOR_GRUPO", novo<RelatorioVendedorGrupo>(), "COMISSÃO VENDAS",
                         {{TipoCodigo::Vendedor, "txtVendedor", "pnlVendedor", "Vendedor"}});
        f->setEnterImprime(true);
        return f;
    });
    registrar("TRELVENDA_VENDEDOR_GRUPO_ANALITICO", [] {
        return painel("TRELVENDA_VENDEDOR_GRUPO_ANALITICO", novo<RelatorioVendedorGrupoAnalitico>(),
                      "Faturamento - Grupo", {kVendedorV, kGrupo});
    });
    registrar("TRELVENDA_VENDEDOR_ESPECIE", [] {
        // The shared constant and a code written in place can be mixed; the salesperson comes
        // first because the list order is kept.
        return painel("TRELVENDA_VENDEDOR_ESPECIE", novo<RelatorioVendedorEspecie>(), "FATURAMENTO - ESPECIE",
                      {kVendedorV, {TipoCodigo::Especie, "txtEspecie", "pnl_especie", "Espécie"}});
    });
    registrar("TRelFaturamentoGrupo", [] {
        auto *f = painel("TRelFaturamentoGrupo", novo<RelatorioFaturamentoGrupo>(), "Faturamento");
        f->setRotulosData(S("Data Inicial"), S("Data Final"));
        // Renames the status bar object, so a lookup by object name finds it as "STATUS" on this
        // form.
        f->SB->setObjectName(S("STATUS"));
        f->setEnterImprime(true);
        return f;
    });
    registrar("TRELVENDA_PRODUTO_GRUPO", [] {
        auto *f = painel("TRELVENDA_PRODUTO_GRUPO", novo<RelatorioProdutoGrupo>(), "Venda");
        f->setRotulosData(S("Data Inicial"), S("Data Final"));
        return f;
    });

    // brand sales with cancellations and returns
    registrar("TRELVENDA_MEDICAMENTO_GERAL", [] {
        // The same report class serves this form and the next; the flag is false here, where the
        // panel has no brand edit.
        return painel("TRELVENDA_MEDICAMENTO_GERAL", novo<RelatorioMarcaCancelamentos>(false), "Relatório Faturamento");
    });
    registrar("TRELVENDA_MEDICAMENTO_MARCA", [] {
        // The flag is true together with the brand edit; change the two together.
        return painel("TRELVENDA_MEDICAMENTO_MARCA", novo<RelatorioMarcaCancelamentos>(true), "VENDA - MARCA", {kMarca});
    });

    // salesperson, product and customer sales
    registrar("TRELVENDA_MEDICAMENTO_VENDEDOR", [] {
        auto *f = painel("TRELVENDA_MEDICAMENTO_VENDEDOR", novo<RelatorioVendedorComissaoMarca>(), "Vendas", {kVendedor});
        // Must follow `painel`, which creates the edit: `setTodos` finds the label through the
        // edit's name. From then on, Enter in the blank code shows this text as the choice of all
        // salespeople.
        f->setTodos(S("txtVendedor"), S("TODOS OS VENDEDORES"));
        return f;
    });
    registrar("TRELVENDA_MEDICAMENTO_PRODUTO", [] {
        return painel("TRELVENDA_MEDICAMENTO_PRODUTO", novo<RelatorioProdutoResultado>(), "Faturamento");
    });
    registrar("TRELVENDA_MEDICAMENTO_CLIENTE_MARCA", [] {
        auto *f = painel("TRELVENDA_MEDICAMENTO_CLIENTE_MARCA", novo<RelatorioClienteMarcas>(), "Faturamento",
                         {{TipoCodigo::Cliente, "txtCliente", "pnl_cliente", "Cliente"}});
        f->setCaption(S("VENDA PRODUTO"));
        return f;
    });
    registrar("TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE", [] {
        auto *f = painel("TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE", novo<RelatorioVendedorProdutoPedidos>(), "Faturamento",
                         {kVendedor});
        // The product is looked up by working company and code together, so the same number can
        // name another product in another company. It is added by hand to get its own message,
        // shown in a warning box.
        f->adicionar(TipoCodigo::Produto, S("txtProduto"), S("pnl_produto"), S("Produto"),
                     S("Registro Não Encontrado !!!"), true);
        return f;
    });

    // customer listings with the last order
    registrar("TRELLISTA_CLIENTE_PEDIDO", [] {
        auto *f = painel("TRELLISTA_CLIENTE_PEDIDO", novo<RelatorioClientePedido>(), "Listagem", {kVendedor});
        f->setUsaPeriodo(false);
        // The parameter name is taken from the report class, so the check box and the report that
        // reads it cannot drift apart.
        f->adicionarCaixa(S("chkInformacao"), S("Informações de Venda"), RelatorioClientePedido::parametroInformacao());
        f->adicionarNota(S("*Somente cliente ativos !"));
        return f;
    });
    registrar("TRELCLIENTE_REGIAO", [] {
        // The region's name query is keyed by the working company as well as the typed code, so no
        // company edit is needed on the panel.
        auto *f = painel("TRELCLIENTE_REGIAO", novo<RelatorioClienteCidades>(false), "Clientes",
                         {{TipoCodigo::Regiao, "txtRegiao", "pnl_regiao", "Região"}});
        f->setUsaPeriodo(false);
        return f;
    });
    registrar("TRELCLIENTE_ZONA", [] {
        auto *f = painel("TRELCLIENTE_ZONA", novo<RelatorioClienteCidades>(true), "Clientes");
        f->setUsaPeriodo(false);
        // The object names "txtCidade" and "txtZona" matter: `FormEstatisticaVendas::chave` looks
        // them up to complete the zone and district keys. Renaming either would make that part 0.
        // City, zone, district is also the order in which each key depends on the one before.
        f->adicionar(TipoCodigo::Cidade, S("txtCidade"), S("pnl_cidade"), S("Cidade"), S("Registro não encontrado !"));
        f->adicionar(TipoCodigo::Zona, S("txtZona"), S("pnl_zona"), S("Zona"));
        f->adicionar(TipoCodigo::Bairro, S("txtBairro"), S("pnl_bairro"), S("Bairro"));
        return f;
    });
    registrar("TRELCLIENTE_MARCA", [] {
        auto *f = painel("TRELCLIENTE_MARCA", novo<RelatorioClientesMarca>(), "Faturamento");
        f->adicionar(TipoCodigo::Vendedor, S("txtVendedor"), S("pnl_vendedor"), S("Vendedor"),
                     S("REGISTRO INEXISTENTE !!!"), true)
            ->setMaxLength(5);
        // The constants are unpacked field by field because these edits must come after the
        // salesperson edit, which `painel` could not create with its message, box and length
        // limit.
        f->adicionar(kMarca.tipo, S(kMarca.edit), S(kMarca.painel), S(kMarca.rotulo));
        f->adicionar(kCidade.tipo, S(kCidade.edit), S(kCidade.painel), S(kCidade.rotulo));
        return f;
    });

    // brand and promotion statistics
    registrar("TRELESTATISTICA_CLIENTE_MARCA", [] {
        return painel("TRELESTATISTICA_CLIENTE_MARCA", novo<EstatisticaClienteMarca>(), "Vendas", {kMarcaM});
    });
    registrar("TRELESTATISTICA_MARCA_CIDADE", [] {
        auto *f = painel("TRELESTATISTICA_MARCA_CIDADE", novo<EstatisticaMarcaCidade>(), "Venda", {kCidade, kMarcaM});
        // The check box hands its state to the report under the parameter name that the report
        // class itself provides.
        f->adicionarCaixa(S("chkProduto"), S("Mostrar produtos "), EstatisticaMarcaCidade::parametroProdutos());
        return f;
    });
    registrar("TRELESTATISTICAMARCAII", [] {
        // The list order decides the order of the four edits: salesperson, city, brand, group.
        return painel("TRELESTATISTICAMARCAII", novo<EstatisticaMarcaGrupoCidade>(), "ESTATISTICA",
                      {kVendedor, kCidade, kMarcaM, kGrupo});
    });
    registrar("TRELVENDA_VENDEDOR_PROMOCAO", [] {
        auto *f = painel("TRELVENDA_VENDEDOR_PROMOCAO", novo<RelatorioVendedorPromocao>(), "Promoção", {kVendedorV});
        // Replaces the caption only; the title passed to `painel` stays as given.
        f->setCaption(S("RELATÓRIO DE VENDAS"));
        return f;
    });
}
