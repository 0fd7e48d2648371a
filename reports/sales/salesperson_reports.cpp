/*
 * Prints four listings for a period (orders taken by tele-sales, one salesperson's sales by city,
 * cancelled orders and one customer's invoices) and builds the forms that run them. A form's code
 * edit fills a named parameter, the report takes the code from it, and consultas() binds it with
 * the company and the dates. The columns name fields of the query result, and the closing methods
 * print the sums gathered in TotalGeral or SubTotal. Parameter names, field names and column order
 * must therefore agree between these places.
 */
#include "salesperson_reports.h"

#include <QLineEdit>

namespace {

using relvendas::periodo;
using relvendas::regua;
using relvendas::zeros;

const QString kValor = QStringLiteral("###,##0.00");
const QString kCabecalhoPedidos = QStringLiteral(
    "EMISSAO     PEDIDO   CLIENTE                                         VENDEDOR              TOTAL");

// A missing code becomes a null value. In SQL a comparison with null is not true for any row, so a
// query that tests the code for equality returns nothing, and a missing code stays apart from a
// typed 0.
QVariant codigoOuNulo(std::optional<qlonglong> c) { return c ? QVariant(*c) : QVariant(); }

// the columns of an order line: emission, order, customer, salesperson, total
QList<ColunaRelatorio> colunasPedido()
{
    // The positions fit together: the code fills 22 to 26, the hyphen falls on 27 and the name
    // starts at 28. TOTAL must stay the last column, as the closing methods read its sum with
    // back().
    ColunaRelatorio cliente = ColunaRelatorio::zeros(QStringLiteral("CLIENTE"), 22, 5);
    cliente.sufixo = QStringLiteral("-");
    return {ColunaRelatorio::data(QStringLiteral("EMISSAO"), 1),
            ColunaRelatorio::zeros(QStringLiteral("PEDIDO"), 13, 7),
            cliente,
            ColunaRelatorio::texto(QStringLiteral("RAZAO"), 28, 40),
            ColunaRelatorio::texto(QStringLiteral("NOME_VENDEDOR"), 70, 15),
            ColunaRelatorio::valor(QStringLiteral("TOTAL"), 87, kValor, true)};
}

// Left joins keep an order in the list even when one of its codes is missing from the joined
// register. CIDADE is reached through the customer, so its join has to follow that of CLIENTE.
const QString kJuncoesPedido = QStringLiteral(
    "FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
    "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
    "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR ");
const QString kColunasPedido = QStringLiteral(
    "SELECT P.PEDIDO, P.EMISSAO, P.VENDEDOR, V.NOME AS NOME_VENDEDOR, F.DESCRICAO AS FORMAPGTO, "
    "E.DESCRICAO AS ESPECIE, P.CLIENTE, C.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF, P.TOTAL ");

} // namespace

// ------------------------------------------------------------------ tele-sales

QStringList RelPedidoTeleVendas::cabecalhoColunas() const { return {kCabecalhoPedidos}; }

CabecalhoPadrao RelPedidoTeleVendas::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("TELE VENDEDOR : ")
                                     + (vendedor_ ? QString::number(*vendedor_) : QString()) + QStringLiteral("-") + nome_};
    return c;
}

// The code chosen is compared with P.TELE_VENDEDOR, while the name printed in each row comes from
// P.VENDEDOR, so the two can differ. BETWEEN takes in both end dates.
QList<ConsultaRelatorio> RelPedidoTeleVendas::consultas() const
{
    QVariantMap p = periodo(*this, empresa());
    p.insert(QStringLiteral("TELE_VENDEDOR"), codigoOuNulo(vendedor_));
    return {{kColunasPedido + kJuncoesPedido
                 + QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND P.TELE_VENDAS = 'S' "
                                  "AND P.TELE_VENDEDOR = :TELE_VENDEDOR AND P.EMISSAO BETWEEN :INICIO AND :FINAL "
                                  "ORDER BY P.EMISSAO, P.PEDIDO"),
             p}};
}

QList<ColunaRelatorio> RelPedidoTeleVendas::colunas() const { return colunasPedido(); }

void RelPedidoTeleVendas::linhasFinais()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    // The wider mask begins three columns earlier and ends on the same one: 13 characters from 84
    // and 10 characters from 87 both end at 96, the width of the rule.
    RELATORIO.ImpVal(Linha + 1, 84, TotalGeral.back(), QStringLiteral("##,###,##0.00"), Estilo::Negrito);
    Linha += 3;
}

// ------------------------------------------------------------------ salesperson and city

QStringList RelVendaVendedorCidade::cabecalhoColunas() const
{
    return {QStringLiteral("CIDADE                                          PEDIDOS              TOTAL").leftJustified(96, u' ')};
}

CabecalhoPadrao RelVendaVendedorCidade::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR :") + zeros(vendedor_.value_or(0), 3)
                                         + QStringLiteral("-") + nome_,
                                     Estilo::Negrito};
    return c;
}

// Groups by state and city name, so cities of one name in two states stay apart. Orders whose
// customer has no registered city gather in a single row with no name, because of the left joins.
QList<ConsultaRelatorio> RelVendaVendedorCidade::consultas() const
{
    QVariantMap p = periodo(*this, empresa());
    p.insert(QStringLiteral("VENDEDOR"), codigoOuNulo(vendedor_));
    return {{QStringLiteral("SELECT CI.UF, CI.DESCRICAO, COUNT(*) AS PEDIDOS, SUM(P.TOTAL) AS TOTAL FROM PEDIDO P "
                            "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                            "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.SITUACAO = 'S' "
                            "AND P.EMISSAO BETWEEN :INICIO AND :FINAL GROUP BY CI.UF, CI.DESCRICAO ORDER BY CI.DESCRICAO, CI.UF"),
             p}};
}

QList<ColunaRelatorio> RelVendaVendedorCidade::colunas() const
{
    ColunaRelatorio cidade = ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 1, 45);
    cidade.preenchimento = u'.';
    return {cidade, ColunaRelatorio::valor(QStringLiteral("PEDIDOS"), 50, QStringLiteral("#####0"), true),
            ColunaRelatorio::valor(QStringLiteral("TOTAL"), 65, kValor, true)};
}

void RelVendaVendedorCidade::linhasFinais()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    // The totals are indexed by column position: 1 is PEDIDOS and 2 is TOTAL in colunas(), so a
    // column added in front of them would shift both.
    RELATORIO.ImpVal(Linha + 1, 50, TotalGeral[1], QStringLiteral("#####0"));
    RELATORIO.ImpVal(Linha + 1, 63, TotalGeral[2], QStringLiteral("#,###,##0.00"));
    Linha += 3;
}

// ------------------------------------------------------------------ cancelled orders

QStringList RelPedidoCancelado::cabecalhoColunas() const { return {kCabecalhoPedidos}; }

void RelPedidoCancelado::preparar()
{
    RelatorioVendas::preparar();
    vendedor_ = codigo(QStringLiteral("VENDEDOR"), QStringLiteral("vendedor"));
}

QList<ConsultaRelatorio> RelPedidoCancelado::consultas() const
{
    QVariantMap p = periodo(*this, empresa());
    p.insert(QStringLiteral("SITUACAO"), QStringLiteral("E"));
    QString sql = kColunasPedido + kJuncoesPedido
                  + QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = :SITUACAO "
                                   "AND P.EMISSAO BETWEEN :INICIO AND :FINAL ");
    // an empty code lists every salesperson
    if (vendedor_) {
        sql += QStringLiteral("AND P.VENDEDOR = :VENDEDOR ");
        // Bound only together with its condition, so the parameters match the SQL in both cases.
        p.insert(QStringLiteral("VENDEDOR"), *vendedor_);
    }
    // The code follows the name so that two salespeople called ANA, with codes 4 and 9, come one
    // after the other. Sorted by name and date alone, their rows could mix, and the grouping,
    // which goes by the code, would split them into repeated groups.
    sql += QStringLiteral("ORDER BY V.NOME, P.VENDEDOR, P.EMISSAO, P.PEDIDO");
    return {{sql, p}};
}

QList<ColunaRelatorio> RelPedidoCancelado::colunas() const { return colunasPedido(); }

GrupoRelatorio RelPedidoCancelado::grupo() const
{
    GrupoRelatorio g;
    g.campoChave = QStringLiteral("VENDEDOR");
    return g;
}

void RelPedidoCancelado::inicioGrupo(const ReportRow &row)
{
    GrupoChave = row.valor(QStringLiteral("VENDEDOR"));
    RegistrosGrupo = 0;
    // Zeroes the sums but keeps their number, since fimGrupo() reads the last one with back(),
    // which needs a list that is not empty.
    SubTotal.assign(SubTotal.size(), Decimal());
    verificarPagina();
    RELATORIO.Imp(Linha + 1, 1, regua());
    Linha += 2;
}

void RelPedidoCancelado::fimGrupo()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.Imp(Linha + 1, 1, textoContagem(RegistrosGrupo));
    RELATORIO.ImpVal(Linha + 1, 84, SubTotal.back(), QStringLiteral("##,###,##0.00"), Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------------ customer invoices

QStringList RelNFSaidaCliente::cabecalhoColunas() const
{
    return {QStringLiteral("NUMERO     DATA        NOTA             TOTAL").leftJustified(96, u' '),
            QStringLiteral("LANCAMENTO EMISSAO     FISCAL           NOTA").leftJustified(96, u' ')};
}

void RelNFSaidaCliente::preparar()
{
    RelatorioVendas::preparar();
    cliente_ = codigo(QStringLiteral("CLIENTE"), QStringLiteral("cliente"));
    // The name is looked up with the code just checked, so these two steps cannot change places;
    // cabecalho() and consultas() then work from the stored values.
    nome_ = nome(relvendas::Cadastro::Cliente, cliente_);
}

CabecalhoPadrao RelNFSaidaCliente::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.formaEmpresa = FormaEmpresa::ComCodigo;
    c.linhasExtras << LinhaCabecalho{QStringLiteral("CLIENTE:") + (cliente_ ? QString::number(*cliente_) : QString())
                                         + QStringLiteral("-") + nome_,
                                     Estilo::Negrito};
    return c;
}

// A null CANCELADA counts as not cancelled through COALESCE; a plain comparison with 'N' would
// drop those invoices. The model comes from a left join, so an invoice whose model is not
// registered is still listed.
QList<ConsultaRelatorio> RelNFSaidaCliente::consultas() const
{
    QVariantMap p = periodo(*this, empresa());
    p.insert(QStringLiteral("CLIENTE"), codigoOuNulo(cliente_));
    return {{QStringLiteral("SELECT N.EMISSAO, N.NUMERO, N.NF, M.MODELO, N.TOTAL FROM NF_SAIDA N "
                            "LEFT JOIN MODELO M ON M.CODIGO = N.MODELO "
                            "WHERE N.EMPRESA = :EMPRESA AND N.CLIENTE = :CLIENTE AND COALESCE(N.CANCELADA, 'N') = 'N' "
                            "AND N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY N.EMISSAO, N.NF"),
             p}};
}

QList<ColunaRelatorio> RelNFSaidaCliente::colunas() const
{
    return {ColunaRelatorio::texto(QStringLiteral("NUMERO"), 1), ColunaRelatorio::data(QStringLiteral("EMISSAO"), 10),
            ColunaRelatorio::direita(QStringLiteral("NF"), 22, 7), ColunaRelatorio::texto(QStringLiteral("MODELO"), 30),
            ColunaRelatorio::valor(QStringLiteral("TOTAL"), 35, QStringLiteral("#,###,##0.00"), true)};
}

QString RelNFSaidaCliente::textoContagem(int registros) const
{
    return QString::number(registros) + QStringLiteral(" REGISTRO(S)");
}

// ------------------------------------------------------------------ forms

TRELPEDIDO_TELEVENDAS::TRELPEDIDO_TELEVENDAS(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Tele Vendas"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELPEDIDO_TELEVENDAS"));
    // The same connection goes to the base and to the code edit, so the name shown in the panel is
    // looked up where the report reads its rows. With nullptr both use the main one.
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Vendedor, QStringLiteral("txtTeleVendedor"),
                                                    QStringLiteral("pnl_vendedor"), QStringLiteral("Tele Vendedor"),
                                                    QStringLiteral("TELE_VENDEDOR"), conexao);
    c.vazioTodos = false;
    // adicionarCodigo() returns the edit, so the code has to be added before the tab order can
    // lead from it to the start date.
    setTabOrder(adicionarCodigo(c), txtDTInicio);
}

TRELVENDA_VENDEDOR_CIDADE::TRELVENDA_VENDEDOR_CIDADE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Faturamento - cidade"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELVENDA_VENDEDOR_CIDADE"));
    setCaption(QStringLiteral("RELATÓRIO DE VENDAS"));
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Vendedor, QStringLiteral("txtVendedor"),
                                                    QStringLiteral("pnl_Vendedor"), QStringLiteral("Vendedor"),
                                                    QStringLiteral("VENDEDOR"), conexao);
    c.vazioTodos = false;
    adicionarCodigo(c);
}

TRELPEDIDO_CANCELADO::TRELPEDIDO_CANCELADO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Pedido Cancelado"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELPEDIDO_CANCELADO"));
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Vendedor, QStringLiteral("txtVendedor"),
                                                    QStringLiteral("pnl_vendedor"), QStringLiteral("Vendedor"),
                                                    QStringLiteral("VENDEDOR"), conexao);
    // The prompt fits consultas(), which leaves out the salesperson condition when the code is
    // empty; vazioTodos is therefore not set to false here as it is in the other three forms.
    c.textoInicialPainel = QStringLiteral("Pressione <Enter> p/ Todos");
    c.avisoNaoLocalizado = QStringLiteral("Registro não encontrado !");
    adicionarCodigo(c);
}

TRELNFSAIDA_CLIENTE::TRELNFSAIDA_CLIENTE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Nota Fiscal"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELNFSAIDA_CLIENTE"));
    // The last name, CLIENTE, must match the parameter that preparar() reads, or the code typed
    // would not reach the query.
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Cliente, QStringLiteral("txtCliente"),
                                                    QStringLiteral("pnl_cliente"), QStringLiteral("Cliente"),
                                                    QStringLiteral("CLIENTE"), conexao);
    c.vazioTodos = false;
    c.avisoNaoLocalizado = QStringLiteral("ATENÇÃO: CODIGO INEXISTENTE !!!");
    c.avisoEmCaixa = true;
    adicionarCodigo(c);
}
