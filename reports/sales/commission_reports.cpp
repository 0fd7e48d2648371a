/*
 * Prints a salesperson's commission in two reports, one by order or by order and brand, the other
 * by payment plan, and holds the two forms for them. In the first report porMarca() picks the
 * query, the headings and the path: the order layout goes through the base loop with species
 * breaks, while the brand layout does its own grouping in percorrer(). preparar() zeroes the
 * totals, the row code adds rounded commissions to them, and linhasFinais() prints them; resumo()
 * lists the species from the second query. The first form can also recalculate the stored rates
 * that this report reads.
 */
#include "commission_reports.h"

#include "commission_rates.h"
#include "commission_recalc.h"

#include "core/access/menu_access.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

using relvendas::periodo;
using relvendas::regua;
using relvendas::zeros;

const QString kValor = QStringLiteral("###,##0.00");
constexpr int k17 = Estilo::Cpi17;

// Without a salesperson VENDEDOR is bound as NULL, and since P.VENDEDOR = NULL is never true the
// queries return no rows.
QVariantMap parametrosVendedor(const StandardReport &r, int empresa, std::optional<qlonglong> vendedor)
{
    QVariantMap p = periodo(r, empresa);
    p.insert(QStringLiteral("VENDEDOR"), vendedor ? QVariant(*vendedor) : QVariant());
    return p;
}

// Turns an absent code into a TextReportError, so a caller may dereference the result without
// testing it.
std::optional<qlonglong> vendedorObrigatorio(const QVariantMap &p)
{
    const std::optional<qlonglong> v = relvendas::CodigoDigitado(p.value(QStringLiteral("VENDEDOR")), QStringLiteral("vendedor"));
    if (!v)
        throw TextReportError(QStringLiteral("Informe o código do vendedor."));
    return v;
}

} // namespace

// ------------------------------------------------------------------ by salesperson

QString RelComissaoVendedor::sqlPedidos()
{
    // The rows must arrive with each species together, as grupo() breaks on ESPECIE; sorting by
    // description and then code keeps two species with the same name apart. The LEFT JOINs keep an
    // order whose customer, city or species is not registered.
    return QStringLiteral(
        "SELECT P.PEDIDO, P.ESPECIE, E.DESCRICAO AS NOME_ESPECIE, CI.DESCRICAO AS CIDADE, P.COMISSAO, E.OPERACAO, "
        "P.EMISSAO, P.CLIENTE, C.RAZAO, P.SUBTOTAL, P.DESCONTO_TABELA, P.DESCONTO, P.TOTAL FROM PEDIDO P "
        "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
        "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.SITUACAO = 'S' "
        "AND P.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY E.DESCRICAO, P.ESPECIE, P.EMISSAO, P.PEDIDO");
}

QString RelComissaoVendedor::sqlItensMarca()
{
    // Returns single items, not sums, because percorrer() adds them up before rounding. The ORDER
    // BY follows its nested loops: order, brand, rate.
    return QStringLiteral(
        "SELECT P.PEDIDO, P.CLIENTE, C.RAZAO, PR.MARCA, M.DESCRICAO AS MARCA_DESCRICAO, I.COMISSAO, I.VALOR, "
        "I.DESCONTO, I.QTD FROM PEDIDO P "
        "JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
        "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
        "LEFT JOIN MARCA M ON M.MARCA = PR.MARCA LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
        "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.SITUACAO = 'S' "
        "AND P.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY P.PEDIDO, M.DESCRICAO, PR.MARCA, I.COMISSAO");
}

QString RelComissaoVendedor::sqlResumo()
{
    // One row per species with its OPERACAO sign, which resumo() uses to decide whether the total
    // enters the sum.
    return QStringLiteral(
        "SELECT P.ESPECIE, E.DESCRICAO, E.OPERACAO, SUM(P.COMISSAO) AS COMISSAO, SUM(P.TOTAL) AS TOTAL FROM PEDIDO P "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
        "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.SITUACAO = 'S' "
        "AND P.EMISSAO BETWEEN :INICIO AND :FINAL GROUP BY P.ESPECIE, E.DESCRICAO, E.OPERACAO "
        "ORDER BY E.DESCRICAO, P.ESPECIE");
}

QStringList RelComissaoVendedor::cabecalhoColunas() const
{
    if (porMarca())
        return {QStringLiteral("                                                                                                  "
                               "TOTAL                          TOTAL   "),
                QStringLiteral("  PEDIDO   CLIENTE RAZAO SOCIAL                                       MARCA                       "
                               "PRODUTOS        COMISSAO       COMISSAO")};
    return {QStringLiteral("DATA                                                                    TOTAL         TOTAL           "
                           "TOTAL                      TOTAL   "),
            QStringLiteral("EMISSAO  CLIENTE  RAZAO SOCIAL                             PEDIDO       PRODUTOS      DESCONTOS       "
                           "PEDIDO      COMISSAO       COMISSAO")};
}

void RelComissaoVendedor::preparar()
{
    RelatorioDoVendedor::preparar();
    comissaoGrupo_ = comissaoGeral_ = produtosGeral_ = Decimal();
}

CabecalhoPadrao RelComissaoVendedor::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR :") + zeros(vendedor_.value_or(0), 5) + QStringLiteral("-") + nome_};
    // The headings use the 17 cpi of the rows, since their text is spaced to match that pitch.
    c.estiloColunas = k17;
    return c;
}

QList<ConsultaRelatorio> RelComissaoVendedor::consultas() const
{
    const QVariantMap p = parametrosVendedor(*this, empresa(), vendedor_);
    // Both queries take the same parameters. The first depends on the layout and supplies the
    // rows; the second is tabela(1) in resumo().
    return {{porMarca() ? sqlItensMarca() : sqlPedidos(), p}, {sqlResumo(), p}};
}

// This is the sole column declared, so SubTotal.front() and TotalGeral.front() are the sums of
// TOTAL. detalhe() prints the cells itself and calls acumular() for the sums.
QList<ColunaRelatorio> RelComissaoVendedor::colunas() const
{
    // the TOTAL column (70), summed into the group and grand totals
    return {ColunaRelatorio::valor(QStringLiteral("TOTAL"), 70, kValor, true)};
}

// The brand layout declares no group, because percorrer() makes its own breaks there.
GrupoRelatorio RelComissaoVendedor::grupo() const
{
    if (porMarca())
        return {};
    GrupoRelatorio g;
    g.campoChave = QStringLiteral("ESPECIE");
    g.campoTitulo = QStringLiteral("NOME_ESPECIE");
    g.larguraTitulo = 50;
    return g;
}

void RelComissaoVendedor::inicioGrupo(const ReportRow &row)
{
    GrupoChave = row.valor(QStringLiteral("ESPECIE"));
    GrupoTitulo = row.texto(QStringLiteral("NOME_ESPECIE")).trimmed();
    RegistrosGrupo = 0;
    // Zeroes the values but keeps the vector's size, which fimGrupo() needs when it reads front().
    SubTotal.assign(SubTotal.size(), Decimal());
    comissaoGrupo_ = Decimal();
    verificarPagina();
    RELATORIO.ImpF(Linha + 1, 1, QStringLiteral("VENDA : ") + GrupoTitulo, Estilo::Negrito);
    RELATORIO.Imp(Linha + 2, 1, regua());
    Linha += 3;
}

void RelComissaoVendedor::detalhe(const ReportRow &row)
{
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    const Decimal taxa = row.numero(QStringLiteral("COMISSAO"));
    // Rounded per order, and the rounded value is what gets summed, so the totals agree with the
    // printed lines: 2.5% of 150.30 is 3.7575, printed and added as 3.76.
    const Decimal valor = comissao::Comissao(taxa, total);
    const Decimal descontos = row.numero(QStringLiteral("DESCONTO_TABELA")) + row.numero(QStringLiteral("DESCONTO"));
    RELATORIO.ImpF(Linha, 1, row.data(QStringLiteral("EMISSAO")).toString(QStringLiteral("dd/MM/yyyy")), k17);
    RELATORIO.ImpF(Linha, 9, row.texto(QStringLiteral("CLIENTE")).trimmed().rightJustified(5, u'0') + QStringLiteral("-"), k17);
    RELATORIO.ImpF(Linha, 13, row.texto(QStringLiteral("RAZAO")).leftJustified(30, u'.', true), k17);
    RELATORIO.ImpF(Linha, 35, row.texto(QStringLiteral("CIDADE")).leftJustified(10, u'.', true), k17);
    RELATORIO.ImpF(Linha, 44, row.texto(QStringLiteral("PEDIDO")).trimmed().rightJustified(7, u' '), k17);
    RELATORIO.ImpVal(Linha, 50, row.numero(QStringLiteral("SUBTOTAL")), kValor, k17);
    RELATORIO.ImpVal(Linha, 60, descontos, kValor, k17);
    RELATORIO.ImpVal(Linha, 70, total, kValor, k17);
    RELATORIO.ImpVal(Linha, 82, taxa.roundHalfEven(2), QStringLiteral("##0.00"), k17);
    RELATORIO.Imp(Linha, 86, QStringLiteral("%"));
    RELATORIO.ImpVal(Linha, 90, valor, QStringLiteral("##,##0.00"), k17);
    comissaoGrupo_ += valor;
    comissaoGeral_ += valor;
    acumular(row);
    ++Registros;
    ++RegistrosGrupo;
    ++Linha;
}

void RelComissaoVendedor::fimGrupo()
{
    // Two lines are asked for before printing, as the rule and the total row belong together on a
    // page.
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.ImpF(Linha + 1, 1, textoContagem(RegistrosGrupo), k17);
    RELATORIO.ImpF(Linha + 1, 60, QStringLiteral("TOTAL"), Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 1, 70, SubTotal.front(), kValor, k17);
    RELATORIO.ImpVal(Linha + 1, 89, comissaoGrupo_, kValor, k17);
    Linha += 3;
}

void RelComissaoVendedor::linhasFinais()
{
    // percorrer() does not call acumular() in this layout, so the totals come from produtosGeral_
    // and comissaoGeral_ instead of TotalGeral.
    if (porMarca()) {
        reservarLinhas(2);
        RELATORIO.Imp(Linha, 1, regua());
        RELATORIO.ImpVal(Linha + 1, 66, produtosGeral_, kValor, k17);
        RELATORIO.ImpVal(Linha + 1, 88, comissaoGeral_, QStringLiteral("#,##0.00"), k17);
        Linha += 5;
        return;
    }
    const Decimal total = TotalGeral.front();
    // The mean sits at Linha + 3, so four lines are needed with it and two without.
    reservarLinhas(total > Decimal() ? 4 : 2);
    RELATORIO.Imp(Linha, 68, QStringLiteral("-----------"));
    RELATORIO.Imp(Linha, 86, QStringLiteral("-----------"));
    RELATORIO.ImpF(Linha + 1, 1, textoContagem(Registros), k17);
    RELATORIO.ImpVal(Linha + 1, 70, total, kValor, k17);
    RELATORIO.ImpVal(Linha + 1, 89, comissaoGeral_, kValor, k17);
    if (total > Decimal()) {
        RELATORIO.Imp(Linha + 3, 80, QStringLiteral("Media :"));
        // The effective rate over all the orders printed: 75.00 of commission on 2500.00 gives
        // 3.00.
        RELATORIO.ImpVal(Linha + 3, 89, comissao::TaxaMedia(comissaoGeral_, total), kValor, k17);
    }
    Linha += 5;
}

void RelComissaoVendedor::resumo()
{
    Decimal soma;
    const ReportTable &t = tabela(1);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        // This list runs outside the row loop, so it checks the page itself, with its own limit of
        // 61.
        if (Linha > 61)
            RELATORIO.Novapagina();
        const QString operacao = r.texto(QStringLiteral("OPERACAO")).trimmed();
        const Decimal total = r.numero(QStringLiteral("TOTAL")).roundHalfEven(2);
        // the order-by-order layout sums the "+" species; the brand layout
        // every species but "-", which it writes in bold
        const bool soma_ = porMarca() ? operacao != QLatin1String("-") : operacao == QLatin1String("+");
        const int estilo = porMarca() && operacao == QLatin1String("-") ? Estilo::Negrito : Estilo::Normal;
        RELATORIO.ImpF(Linha, 1, zeros(dbvalue::toInt(r.valor(QStringLiteral("ESPECIE"))), 3), estilo);
        RELATORIO.ImpF(Linha, 5, r.texto(QStringLiteral("DESCRICAO")).leftJustified(20, u' ', true), estilo);
        RELATORIO.ImpVal(Linha, 35, total, kValor, estilo);
        RELATORIO.ImpF(Linha, 45, QStringLiteral("[") + operacao + QStringLiteral("]"), estilo);
        // With 100 under "+", 30 under "-" and 20 with no sign, the order layout sums 100 and the
        // brand layout 120. The totals were rounded first, so the sum matches the lines above it.
        if (soma_)
            soma += total;
        ++Linha;
    }
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua(50));
    RELATORIO.ImpVal(Linha + 1, 35, soma, kValor, Estilo::Negrito);
    Linha += 2;
}

// For the brand layout this replaces the base loop with three nested ones over the reader: order,
// then brand and rate, then the items of that pair. Each level repeats the tests of the levels
// outside it, valido() first, since avancar() may have moved past the end or into the next order.
void RelComissaoVendedor::percorrer(LeitorLinhas &linhas)
{
    if (!porMarca()) {
        RelatorioVendas::percorrer(linhas);
        return;
    }
    if (!linhas.valido())
        return;
    // one row per order, brand and item rate, summed from the items as they come
    const int iPedido = linhas.indice(QStringLiteral("PEDIDO")), iCliente = linhas.indice(QStringLiteral("CLIENTE")),
              iRazao = linhas.indice(QStringLiteral("RAZAO")), iMarca = linhas.indice(QStringLiteral("MARCA")),
              iDescricao = linhas.indice(QStringLiteral("MARCA_DESCRICAO")), iTaxa = linhas.indice(QStringLiteral("COMISSAO")),
              iValor = linhas.indice(QStringLiteral("VALOR")), iDesconto = linhas.indice(QStringLiteral("DESCONTO")),
              iQtd = linhas.indice(QStringLiteral("QTD"));
    while (linhas.valido()) {
        // The key is copied because the reader's current row changes as the inner loops advance.
        const long long pedido = dbvalue::toInt(linhas.valor(iPedido));
        verificarPagina();
        RELATORIO.ImpF(Linha, 1, QString::number(pedido).rightJustified(7, u' '), k17);
        RELATORIO.ImpF(Linha, 9, dbvalue::toString(linhas.valor(iCliente)).trimmed().rightJustified(5, u'0') + QStringLiteral("-"), k17);
        RELATORIO.ImpF(Linha, 15, dbvalue::toString(linhas.valor(iRazao)).leftJustified(30, u'.', true), k17);
        // The first brand shares the line with the order's number and customer, already covered by
        // the page check above; checking again there could split them over two pages. Later brands
        // check for themselves.
        bool primeira = true;
        while (linhas.valido() && dbvalue::toInt(linhas.valor(iPedido)) == pedido) {
            const QVariant marca = linhas.valor(iMarca);
            const QString descricao = dbvalue::toString(linhas.valor(iDescricao));
            const Decimal taxa = dbvalue::toDecimal(linhas.valor(iTaxa));
            Decimal produtos, valorComissao;
            // The rate is part of the key, so a brand sold at two rates in one order prints two
            // lines.
            while (linhas.valido() && dbvalue::toInt(linhas.valor(iPedido)) == pedido && linhas.valor(iMarca) == marca
                   && dbvalue::toDecimal(linhas.valor(iTaxa)) == taxa) {
                const Decimal liquido = (dbvalue::toDecimal(linhas.valor(iValor)) - dbvalue::toDecimal(linhas.valor(iDesconto)))
                                        * dbvalue::toDecimal(linhas.valor(iQtd));
                produtos += liquido;
                // Holds net value times rate, still undivided; the division by 100 and the one
                // rounding come after the loop.
                valorComissao += liquido * taxa;
                linhas.avancar();
            }
            produtos = produtos.roundHalfEven(2);
            // Two items of net 10.20 at 2.5% add up to 51.00, giving 0.51; rounding each item
            // first would give 0.26 twice, or 0.52.
            valorComissao = valorComissao.divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
            if (!primeira)
                verificarPagina();
            primeira = false;
            RELATORIO.ImpF(Linha, 50, descricao.leftJustified(15, u' ', true), k17);
            RELATORIO.ImpVal(Linha, 66, produtos, kValor, k17);
            RELATORIO.ImpVal(Linha, 77, taxa.roundHalfEven(2), kValor, k17);
            RELATORIO.ImpVal(Linha, 88, valorComissao, QStringLiteral("#,##0.00"), k17);
            produtosGeral_ += produtos;
            comissaoGeral_ += valorComissao;
            ++Registros;
            ++Linha;
        }
    }
}

// ------------------------------------------------------------------ per plan

QString RelComissaoFormaPgto::tituloCabecalho() const
{
    // The salesperson goes into the title itself instead of an extra heading line: code 7 appears
    // as 007- followed by the name cut or padded to 15 characters, then the period.
    return titulo() + QString::number(vendedor_.value_or(0)).rightJustified(3, u'0') + QStringLiteral("-")
           + nome_.leftJustified(15, u' ', true) + QStringLiteral(" DE ") + textoInicio + QStringLiteral(" ATE ")
           + textoFinal;
}

QStringList RelComissaoFormaPgto::cabecalhoColunas() const
{
    return {QStringLiteral("COD   D E S C R I C A O  F O R M A  P A G T O                        TOTAL     COMISSAO         ")};
}

void RelComissaoFormaPgto::preparar()
{
    RelatorioDoVendedor::preparar();
    liquido_ = comissao_ = Decimal();
}

CabecalhoPadrao RelComissaoFormaPgto::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.estiloTitulo = Estilo::Negrito;
    return c;
}

QList<ConsultaRelatorio> RelComissaoFormaPgto::consultas() const
{
    QVariantMap p = parametrosVendedor(*this, empresa(), vendedor_);
    p.insert(QStringLiteral("SITUACAO"), QStringLiteral("S"));
    // The net is taken before summing, with COALESCE on each part, because one NULL discount would
    // otherwise make that order's net NULL and SUM would skip it. Plans whose rate is zero or NULL
    // are filtered out, so the report's total covers commissioned plans only.
    return {{QStringLiteral(
                 "SELECT P.FORMAPGTO, F.DESCRICAO, F.COMISSAO AS TAXA, "
                 "SUM(COALESCE(P.SUBTOTAL, 0) - COALESCE(P.DESCONTO, 0) - COALESCE(P.DESCONTO_TABELA, 0)) AS TOTAL "
                 "FROM PEDIDO P JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
                 "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.SITUACAO = :SITUACAO "
                 "AND P.EMISSAO BETWEEN :INICIO AND :FINAL AND F.COMISSAO > 0 "
                 "GROUP BY P.FORMAPGTO, F.DESCRICAO, F.COMISSAO ORDER BY F.DESCRICAO, P.FORMAPGTO"),
             p}};
}

void RelComissaoFormaPgto::detalhe(const ReportRow &row)
{
    // The sum is rounded before the rate is applied, so the commission is that of the net value
    // printed. The rate is the plan's, not the order's.
    const Decimal liquido = row.numero(QStringLiteral("TOTAL")).roundHalfEven(2);
    const Decimal taxa = row.numero(QStringLiteral("TAXA"));
    const Decimal valor = comissao::Comissao(taxa, liquido);
    RELATORIO.Imp(Linha, 1, zeros(dbvalue::toInt(row.valor(QStringLiteral("FORMAPGTO"))), 3));
    RELATORIO.Imp(Linha, 7, row.texto(QStringLiteral("DESCRICAO")).leftJustified(40, u'.', true));
    RELATORIO.ImpVal(Linha, 50, taxa.roundHalfEven(2), QStringLiteral("##0.00"), Estilo::Negrito);
    RELATORIO.Imp(Linha, 56, QStringLiteral("%"));
    RELATORIO.ImpVal(Linha, 65, liquido, kValor);
    RELATORIO.ImpVal(Linha, 78, valor, kValor);
    liquido_ += liquido;
    comissao_ += valor;
    ++Registros;
    ++Linha;
}

void RelComissaoFormaPgto::linhasFinais()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.ImpF(Linha + 1, 50, QStringLiteral("TOTAL....R$:"), Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 1, 65, liquido_, kValor);
    RELATORIO.ImpVal(Linha + 1, 78, comissao_, kValor, Estilo::Negrito);
    Linha += 3;
}

// ------------------------------------------------------------------ forms

TRELComissaoVendedor::TRELComissaoVendedor(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Comissão - Financeiro"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELComissaoVendedor"));
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Vendedor, QStringLiteral("txtVendedor"),
                                                    QStringLiteral("pnl_vendedor"), QStringLiteral("Vendedor"),
                                                    QStringLiteral("VENDEDOR"), conexao);
    c.vazioTodos = false;
    c.avisoNaoLocalizado = QStringLiteral("REGISTRO INEXISTENTE !!!");
    c.avisoEmCaixa = true;
    QLineEdit *e = adicionarCodigo(c);
    setTabOrder(e, txtDTInicio);
    chkMarca = adicionarCaixa(QStringLiteral("chkMarca"), QStringLiteral("Comissão Resumida por pedido/marca"),
                              QStringLiteral("MARCA"));
    Relatorio().RELATORIO.OpcoesPreview.CaptionPreview = QStringLiteral("Relatorio de Comissões");
    setTecla(Qt::Key_F10, [this] { CorrigirComissao(); });
}

// Recalculates the stored rates for the salesperson and period typed in the form. Both access
// checks come before the fields are read or a rate is written, and a missing code throws before
// the update starts.
void TRELComissaoVendedor::CorrigirComissao()
{
    if (!AcessoMenuAvisando(QStringLiteral("MNUFaturamentoVendedor")))
        return;
    if (!PermissaoAlterar())
        return;
    try {
        const std::optional<qlonglong> vendedor = vendedorObrigatorio({{QStringLiteral("VENDEDOR"), codigo(QStringLiteral("txtVendedor"))->text()}});
        const QDate inicio = StandardReport::converterData(this->inicio());
        const QDate fim = StandardReport::converterData(this->fim());
        const ResultadoCorrecaoComissao r =
            CorrigirComissaoVendedor(conexao(), EmpresaAtual, int(*vendedor), inicio, fim, [this](int pedido) {
                SB->showMessage(QString::number(pedido));
                // Lets the status bar repaint while the loop holds the thread; this runs between
                // orders, inside the open transaction.
                QCoreApplication::processEvents();
            });
        // Counts the orders whose rate changed, not all those looked at.
        SB->showMessage(QStringLiteral("Concluido !!! %1 pedido(s) alterado(s)").arg(r.alterados));
    } catch (...) {
        // Removes the last order number, which would otherwise stay on show after a failed run.
        SB->clearMessage();
        tratarErro(std::current_exception());
    }
}

TRELCOMISSAOFORMAPGTO::TRELCOMISSAOFORMAPGTO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Comissão"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELCOMISSAOFORMAPGTO"));
    SB->setObjectName(QStringLiteral("STATUS"));
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Vendedor, QStringLiteral("txtVendedor"),
                                                    QStringLiteral("lblNomeVendedor"), QStringLiteral("Vendedor"),
                                                    QStringLiteral("VENDEDOR"), conexao);
    c.vazioTodos = false;
    c.textoInicialPainel = QStringLiteral("<...>");
    // The warning text is emptied and the panel gets SEM CADASTRO for an unknown code, where the
    // other form sets a warning instead.
    c.avisoNaoLocalizado.clear();
    c.painelNaoLocalizado = QStringLiteral("SEM CADASTRO");
    QLineEdit *e = adicionarCodigo(c);
    setTabOrder(e, txtDTInicio);
    // The print and exit buttons are hidden, so Enter is set to start the printing.
    cmdImprimir->hide();
    cmdSair->hide();
    setEnterImprime(true);
}
