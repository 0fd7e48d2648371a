// the sales by brand, group and species, the share statistics and the customer listings
#include "sales_report_forms.h"
#include "share_statistics.h"

#include "reports/customers/customer_listings.h"
#include "reports/customers/positivado_report.h"

#include "core/access/form_launcher.h"

#include <QRadioButton>

namespace registro_estatisticas {

template <class R, class... A>
std::unique_ptr<RelatorioVendasBase> novo(A... a)
{
    return std::make_unique<R>(a...);
}

using FE = EstatisticaParticipacao::Membro;
using FL = ListagemClientes::Membro;

Form *estatistica(const char *classe, FE m, const char *titulo, const char *legenda, bool datasPeriodo)
{
    auto *f = new FormRelatorioVendas(QString::fromLatin1(classe), novo<EstatisticaParticipacao>(m),
                                      QString::fromUtf8(titulo));
    f->setCaption(QString::fromUtf8(legenda));
    if (!datasPeriodo)
        f->rotulosPeriodo(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    if (m == FE::CidadeMarca)
        f->adicionar(TipoCodigo::Marca, QStringLiteral("txtMarca"), QStringLiteral("pnl_Marca"), QStringLiteral("Marca"));
    return f;
}

Form *listagem(const char *classe, FL m, const char *titulo)
{
    auto *f = new FormRelatorioVendas(QString::fromLatin1(classe), novo<ListagemClientes>(m), QString::fromUtf8(titulo));
    f->setUsaPeriodo(false);
    const bool vendedor = m == FL::Vendedor || m == FL::VendedorCidade;
    if (vendedor)
        f->adicionar(TipoCodigo::Vendedor, QStringLiteral("txtVendedor"), QStringLiteral("pnl_vendedor"),
                     QStringLiteral("Vendedor"));
    if (m == FL::Cidade || m == FL::VendedorCidade)
        f->adicionar(TipoCodigo::Cidade, QStringLiteral("txtCidade"), QStringLiteral("pnl_cidade"),
                     QStringLiteral("Cidade"),
                     m == FL::Cidade ? QStringLiteral("Registro não encontrado !") : QStringLiteral("Registro não localizado !!!"));
    return f;
}

Form *positivado()
{
    auto r = std::make_unique<RelatorioClientePositivado>();
    RelatorioClientePositivado *rel = r.get();
    auto *f = new FormRelatorioVendas(QStringLiteral("TRELCLIENTE_POSITIVADO"), std::move(r),
                                      QStringLiteral("Cliente Positivado"));
    f->adicionar(TipoCodigo::Vendedor, QStringLiteral("txtVendedor"), QStringLiteral("pnl_vendedor"),
                 QStringLiteral("Vendedor"), QStringLiteral("REGISTRO INEXISTENTE !!!"), true)
        ->setMaxLength(5);
    f->adicionarOpcao(QStringLiteral("chkVendedor"), QStringLiteral("Vendedor"), true);
    QRadioButton *cidade = f->adicionarOpcao(QStringLiteral("chkCidade"), QStringLiteral("Cidade"), false);
    rel->ModoTodos = [cidade] { return cidade->isChecked(); };
    return f;
}

void registrar(const char *classe, FabricaFormulario fabrica)
{
    FormRegistry::registrar(QString::fromLatin1(classe), std::move(fabrica));
}

} // namespace
using namespace registro_estatisticas;

void RegistrarRelatoriosEstatisticas()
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
}
