/*
 * Builds two read-only screens over a product's movement and connects them to the queries of
 * movement_consults. Both fill their fields from the shared ProdutoSelecionado, DataInicial and
 * DataFinal when shown, and put the typed period back there, so a form opened next can start on
 * the same dates. Double-clicking a month of the turnover narrows the shared period to that month
 * and opens the reference consult; double-clicking a document there stores its number and opens
 * its form under a menu entry. The click handlers index the member lists by grid row, so lists and
 * grids must be filled together and in the same order.
 */
#include "consult_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/edit_mask.h"
#include "core/ui/keys.h"
#include "core/ui/read_only_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// A label drawn as a sunken panel, for values the user reads but can't type; with numero it is
// narrower and right-aligned so that digits line up.
QLabel *painel(QWidget *pai, const char *nome, bool numero = false)
{
    auto *l = ComNome(new QLabel(pai), nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(numero ? 90 : 200);
    if (numero)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Typing is held to whole numbers up to 999999999, which fits an int, so the toInt() done on the
// text later can't overflow. An empty field converts to 0. The validator has the edit as its
// parent and is freed with it.
QLineEdit *campoProduto(QWidget *pai)
{
    auto *t = ComNome(new QLineEdit(pai), "txtProduto");
    t->setValidator(new QIntValidator(0, 999999999, t));
    t->setMaximumWidth(90);
    t->setToolTip(QStringLiteral("Pressione [F1]"));
    return t;
}

QLineEdit *campoData(QWidget *pai, const char *nome, const QString &mascara)
{
    auto *t = ComNome(new QLineEdit(pai), nome);
    t->setInputMask(EditMask(mascara).qtInputMask());
    t->setMaximumWidth(100);
    return t;
}


// F1 in a product field: the product search, its choice typed in the field
void pesquisarProduto(Form *f, QLineEdit *campo)
{
    // An empty answer or "0" counts as no choice and leaves the typed number as it was. The form
    // is activated and the field focused again in either case, so the user carries on from the
    // same place.
    const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
    f->activateWindow();
    if (!escolha.isEmpty() && escolha != QLatin1String("0"))
        campo->setText(escolha);
    campo->setFocus();
}

// Loads the product of the working company into the shared dataset VIVudorov->PRODUTO, so a later
// load replaces what callers see there. A null VIVudorov gives false before anything is
// dereferenced; callers should read the dataset's fields only after a true result.
bool carregarProdutoCompartilhado(int produto)
{
    return VIVudorov && AbrirConsulta(VIVudorov->SQL_PRODUTO, VIVudorov->PRODUTO, {EmpresaAtual, produto});
}

// Fills row r from column 0 on, so the order of the texts must be that of the table's headings.
// The row must already exist through setRowCount. The table takes ownership of each item and
// deletes the one it replaces.
void celulas(QTableWidget *g, int r, const QStringList &textos)
{
    for (int c = 0; c < int(textos.size()); ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        g->setItem(r, c, item);
    }
}

// These two round for display only: the lists keep the full values, and the totals are worked out
// from the lists, not from the cell texts.
QString dinheiro(const Decimal &d) { return FormatFloat(QStringLiteral("0.00"), d); }
QString quantidade(const Decimal &d) { return FormatFloat(QStringLiteral("0"), d); }

void preencherReferencia(QTableWidget *g, const QList<LinhaReferencia> &l)
{
    // Setting the count also drops the surplus rows of an earlier, longer result; the cells that
    // remain are overwritten below.
    g->setRowCount(int(l.size()));
    for (int r = 0; r < int(l.size()); ++r) {
        const LinhaReferencia &x = l[r];
        celulas(g, r,
                {QString::number(x.documento), x.situacao, x.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                 QString::number(x.pessoa), x.razao, quantidade(x.quantidade), dinheiro(x.valor), x.nome});
    }
    // With rows present the first becomes current; an empty list has no cell 0,0 to select.
    if (!l.isEmpty())
        g->setCurrentCell(0, 0);
}

void mostrarTotais(const QList<LinhaReferencia> &l, QLabel *qtd, QLabel *total, QLabel *media)
{
    const TotaisReferencia t = CalcularTotaisReferencia(l);
    // The whole-number quantity is passed as a double, which is exact up to 2^53.
    qtd->setText(FormatFloat(QStringLiteral("0"), double(t.quantidade)));
    total->setText(dinheiro(t.total));
    media->setText(dinheiro(t.media));
}

} // namespace

// ---------------------------------------------------------------- turnover

TfrmConsultaGiroProduto::TfrmConsultaGiroProduto(QWidget *parent) : Form(parent)
{
    // The object name equals the name under which RegistrarConsultasProduto registers the form;
    // keep the two the same when renaming.
    setObjectName(QStringLiteral("TfrmConsultaGiroProduto"));
    setCaption(QStringLiteral("Giro de Produto"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);

    auto *topo = new QGridLayout;
    txtProduto = campoProduto(this);
    lblDescricao = painel(this, "lblDescricao");
    topo->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    topo->addWidget(txtProduto, 0, 1);
    topo->addWidget(lblDescricao, 0, 2, 1, 3);
    // The mask shapes the typing but doesn't prove a date: 31/02/2024 fits it and is refused later
    // by DataDoPeriodo.
    const QString mascara = QStringLiteral("!99/99/9999;1;_");
    txtDataInicial = campoData(this, "txtDataInicial", mascara);
    txtDataFinal = campoData(this, "txtDataFinal", mascara);
    topo->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
    topo->addWidget(txtDataInicial, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2);
    topo->addWidget(txtDataFinal, 1, 3);
    raiz->addLayout(topo);

    // cmdOKClick writes its cells in this column order, so a column added or moved here must
    // change there too.
    dbgGiro = TabelaLeitura(this, "dbgGiro",
                            {QStringLiteral("Mês"), QStringLiteral("Ano"), QStringLiteral("Entrada"), QStringLiteral("Saída")});
    raiz->addWidget(dbgGiro, 1);

    auto *rodape = new QHBoxLayout;
    pnlCompras = painel(this, "pnlCompras", true);
    pnlVendas = painel(this, "pnlVendas", true);
    // The starting text is what CalcularTotaisGiro produces for an empty list, so the label reads
    // the same before a query and after one without rows.
    lblMeses = ComNome(new QLabel(QStringLiteral("MÉDIA EM 0 MESE(S)"), this), "lblMeses");
    pnlMediaCompras = painel(this, "pnlMediaCompras", true);
    pnlMediaVendas = painel(this, "pnlMediaVendas", true);
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    rodape->addWidget(pnlCompras);
    rodape->addWidget(pnlVendas);
    rodape->addStretch(1);
    rodape->addWidget(lblMeses);
    rodape->addWidget(pnlMediaCompras);
    rodape->addWidget(pnlMediaVendas);
    raiz->addLayout(rodape);

    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdGrafico = BotaoForm(this, "cmdGrafico", QStringLiteral("&Grafico Vendas"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdGrafico);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdGrafico, &QPushButton::clicked, this, [this] { cmdGraficoClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(dbgGiro, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { dbgGiroDblClick(r); });
}

// Overwrites the fields with the shared selection on every show; a selection of 0 or less leaves
// the product blank. No query is run here: the rows come with cmdOK.
void TfrmConsultaGiroProduto::FormShow()
{
    Form::FormShow();
    txtProduto->setText(ProdutoSelecionado > 0 ? QString::number(ProdutoSelecionado) : QString());
    txtDataInicial->setText(DataInicial);
    txtDataFinal->setText(DataFinal);
    txtProduto->setFocus();
}

bool TfrmConsultaGiroProduto::CarregarProduto()
{
    // Text that is blank or not a number becomes product 0 and goes through the same lookup, so it
    // needs no check of its own.
    const bool achou = carregarProdutoCompartilhado(txtProduto->text().trimmed().toInt());
    lblDescricao->setText(achou ? VIVudorov->PRODUTO.FieldByName(QStringLiteral("DESCRICAO")).AsString()
                                : QStringLiteral("Sem registro !!!"));
    if (!achou)
        txtProduto->setFocus();
    return achou;
}

bool TfrmConsultaGiroProduto::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtProduto && e->key() == Qt::Key_F1) {
        pesquisarProduto(this, txtProduto);
        return true;
    }
    // The order of the tests matters, because CarregarProduto reads the database and may move the
    // focus: it runs only for Enter in the product field. An unknown product consumes the key and
    // keeps the user there; a found one makes the condition false, and Enter goes on to
    // Form::FormKeyDown.
    if (focusWidget() == txtProduto && TeclaEnter(e) && !CarregarProduto())
        return true;
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

// Queries by the number typed without loading the product first. A number with no product in the
// company gives no rows, because the query itself demands that the product exists, and the totals
// then show zero.
void TfrmConsultaGiroProduto::cmdOKClick()
{
    DataInicial = txtDataInicial->text();
    DataFinal = txtDataFinal->text();
    AguardeProcessando espera;
    // Both dates are parsed before linhas_ or the grid is touched. If one is invalid the exception
    // leaves here with the previous rows still matching the grid, and espera is destroyed on the
    // way out.
    const QDate inicio = DataDoPeriodo(DataInicial), fim = DataDoPeriodo(DataFinal);
    linhas_ = ConsultarGiroProduto(VIVudorov->CONEXAO, EmpresaAtual, txtProduto->text().trimmed().toInt(), inicio, fim);
    dbgGiro->setRowCount(int(linhas_.size()));
    for (int r = 0; r < int(linhas_.size()); ++r) {
        const GiroMes &g = linhas_[r];
        celulas(dbgGiro, r, {g.nomeMes, QString::number(g.ano), quantidade(g.compra), quantidade(g.venda)});
    }
    // The totals add quantities already rounded month by month, as the grid is meant to be read,
    // rather than rounding the final sum.
    const TotaisGiro t = CalcularTotaisGiro(linhas_);
    lblMeses->setText(t.rotuloMeses);
    pnlCompras->setText(QString::number(t.compras));
    pnlVendas->setText(QString::number(t.vendas));
    pnlMediaCompras->setText(t.mediaCompras);
    pnlMediaVendas->setText(t.mediaVendas);
}

// The graph form gets no arguments; the typed period reaches it through the shared DataInicial and
// DataFinal, which must therefore be set before it is opened.
void TfrmConsultaGiroProduto::cmdGraficoClick()
{
    DataInicial = txtDataInicial->text();
    DataFinal = txtDataFinal->text();
    AbrirFormulario(QStringLiteral("TfrmGrafico_Produto"));
}

// Goes from a month to its documents: the row for April 2024 sets the shared period to 01/04/2024
// until 30/04/2024 and opens the reference consult, whose FormShow reads it. The shared values
// must be set before the opening. This form's own date fields aren't changed here.
void TfrmConsultaGiroProduto::dbgGiroDblClick(int linha)
{
    // The row indexes linhas_ directly, so a number outside the list, including a negative one, is
    // ignored.
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    const GiroMes &g = linhas_[linha];
    ProdutoSelecionado = txtProduto->text().trimmed().toInt();
    const PeriodoTexto p = PeriodoDoMes(g.mes, g.ano);
    DataInicial = p.inicial;
    DataFinal = p.final_;
    AbrirFormulario(QStringLiteral("TCONSULTA_REFERENCIA"));
}

// --------------------------------------------------------------- reference

TCONSULTA_REFERENCIA::TCONSULTA_REFERENCIA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_REFERENCIA"));
    setCaption(QStringLiteral("Consulta Referencia"));
    setNavigationKeys(true);
    // Adding the flag to the current state keeps any other window state already set.
    setWindowState(windowState() | Qt::WindowMaximized);
    auto *raiz = new QVBoxLayout(this);

    auto *topo = new QGridLayout;
    txtProduto = campoProduto(this);
    pnlReferencia = painel(this, "pnlReferencia");
    pnlDescricao = painel(this, "pnlDescricao");
    pnlMarca = painel(this, "pnlMarca");
    topo->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    topo->addWidget(txtProduto, 0, 1);
    topo->addWidget(pnlReferencia, 0, 2);
    topo->addWidget(pnlDescricao, 0, 3);
    topo->addWidget(pnlMarca, 0, 4);
    const QString mascara = QStringLiteral("!00/00/0000;1;_");
    txtDataInicial = campoData(this, "txtDataInicial", mascara);
    txtDataFinal = campoData(this, "txtDataFinal", mascara);
    topo->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
    topo->addWidget(txtDataInicial, 1, 1);
    topo->addWidget(txtDataFinal, 1, 2);
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("&Processar"));
    topo->addWidget(cmdProcessar, 1, 3);
    raiz->addLayout(topo);

    // Both grids share one eight-column layout and differ in four headings. The order is the one
    // preencherReferencia writes, so the two must change together. The arguments are narrow
    // literals, hence fromUtf8 for those with accents.
    const auto colunas = [](const char *documento, const char *pessoa, const char *qtd, const char *nome) {
        return QStringList{QString::fromUtf8(documento), QStringLiteral("Situação"), QStringLiteral("Emissão"),
                           QString::fromUtf8(pessoa),    QStringLiteral("Razão Social"),
                           QString::fromUtf8(qtd),       QStringLiteral("Valor"),
                           QString::fromUtf8(nome)};
    };
    // Lays out one line of totals under a grid. The layout is created without a parent and belongs
    // to the form once raiz->addLayout receives it.
    const auto rodape = [this](QLabel *qtd, QLabel *total, QLabel *media, const QString &rotuloMedia) {
        auto *h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(new QLabel(QStringLiteral("Quantidade"), this));
        h->addWidget(qtd);
        h->addWidget(new QLabel(QStringLiteral("Total R$"), this));
        h->addWidget(total);
        h->addWidget(new QLabel(rotuloMedia, this));
        h->addWidget(media);
        return h;
    };
    raiz->addWidget(new QLabel(QStringLiteral("Pedidos de Venda"), this));
    dbgPedidos = TabelaLeitura(this, "dbgPedidos", colunas("Pedido", "Cliente", "Qtd", "Vendedor"));
    raiz->addWidget(dbgPedidos, 1);
    pnlQtdVenda = painel(this, "pnlQtdVenda", true);
    pnlTotalVenda = painel(this, "pnlTotalVenda", true);
    pnlMediaVenda = painel(this, "pnlMediaVenda", true);
    raiz->addLayout(rodape(pnlQtdVenda, pnlTotalVenda, pnlMediaVenda, QStringLiteral("Preço Médio Venda R$")));
    raiz->addWidget(new QLabel(QStringLiteral("Pedidos de Compra"), this));
    dbgCompras = TabelaLeitura(this, "dbgCompras", colunas("Compra", "Fornecedor", "Quant", "Comprador"));
    raiz->addWidget(dbgCompras, 1);
    pnlQtdCompra = painel(this, "pnlQtdCompra", true);
    pnlTotalCompra = painel(this, "pnlTotalCompra", true);
    pnlMediaCompra = painel(this, "pnlMediaCompra", true);
    raiz->addLayout(rodape(pnlQtdCompra, pnlTotalCompra, pnlMediaCompra, QStringLiteral("Preço Médio Compra R$")));

    auto *botoes = new QHBoxLayout;
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);

    connect(cmdProcessar, &QPushButton::clicked, this, [this] { cmdProcessarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(dbgPedidos, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { dbgPedidosDblClick(r); });
    connect(dbgCompras, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { dbgComprasDblClick(r); });
}

// Opened from a month of the turnover, the fields show that month and product. This method runs no
// query, so the grids wait for cmdProcessar.
void TCONSULTA_REFERENCIA::FormShow()
{
    Form::FormShow();
    txtProduto->setText(ProdutoSelecionado > 0 ? QString::number(ProdutoSelecionado) : QString());
    txtDataInicial->setText(DataInicial);
    txtDataFinal->setText(DataFinal);
    txtProduto->setFocus();
}

// With avisar, the path of Enter in the product field, the panels are cleared first and a missing
// product is announced. Without it, the path of cmdProcessar, a missing product just returns false
// and leaves the panels as they were. When the product is found both paths fill the panels.
bool TCONSULTA_REFERENCIA::carregar(bool avisar)
{
    if (avisar) {
        pnlReferencia->clear();
        pnlDescricao->clear();
        pnlMarca->clear();
    }
    if (!carregarProdutoCompartilhado(txtProduto->text().trimmed().toInt())) {
        if (avisar) {
            Dialogs::Warning(QStringLiteral("PRODUTO INEXISTENTE !!!"));
            // The focus is set after the warning has been shown, so the user can correct the
            // number at once.
            txtProduto->setFocus();
        }
        return false;
    }
    ClientDataSet &p = VIVudorov->PRODUTO;
    pnlReferencia->setText(p.FieldByName(QStringLiteral("REFERENCIA")).AsString());
    pnlDescricao->setText(p.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // The brand has its own query, so a product whose brand has no row in MARCA still loads and
    // shows an empty brand panel.
    Query marca(&VIVudorov->CONEXAO);
    marca.setSQL(QStringLiteral("SELECT DESCRICAO FROM MARCA WHERE MARCA = :MARCA"));
    marca.setParam(QStringLiteral("MARCA"), p.FieldByName(QStringLiteral("MARCA")).AsInteger());
    marca.Open();
    pnlMarca->setText(marca.IsEmpty() ? QString() : dbvalue::toString(marca.value(QStringLiteral("DESCRICAO"))));
    return true;
}

bool TCONSULTA_REFERENCIA::CarregarProduto() { return carregar(true); }

bool TCONSULTA_REFERENCIA::FormKeyDown(QKeyEvent *e)
{
    // Escape is tested before the grids' early return below, so it closes the form from a grid as
    // well.
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (focusWidget() == txtProduto && e->key() == Qt::Key_F1) {
        pesquisarProduto(this, txtProduto);
        return true;
    }
    // As in the turnover form, a product that isn't found consumes Enter, while a found one lets
    // the key go on to the base form.
    if (focusWidget() == txtProduto && TeclaEnter(e) && !CarregarProduto())
        return true;
    // the grids keep their own keys
    if (focusWidget() == dbgPedidos || focusWidget() == dbgCompras)
        return false;
    return Form::FormKeyDown(e);
}

// A missing product isn't an error here: both lists become empty, which clears the grids and sets
// the totals to zero. Otherwise sales and purchases are read for the same product and period.
void TCONSULTA_REFERENCIA::cmdProcessarClick()
{
    AguardeProcessando espera;
    DataInicial = txtDataInicial->text();
    DataFinal = txtDataFinal->text();
    // An invalid date throws here, before the product, lists and grids change.
    const QDate inicio = DataDoPeriodo(DataInicial), fim = DataDoPeriodo(DataFinal);
    const bool achou = carregar(false);
    // The number comes from the dataset row just loaded by carregar, so it is read only when achou
    // is true.
    const int produto = achou ? VIVudorov->PRODUTO.FieldByName(QStringLiteral("PRODUTO")).AsInteger() : 0;
    pedidos_ = achou ? ConsultarPedidosReferencia(VIVudorov->CONEXAO, EmpresaAtual, produto, inicio, fim)
                     : QList<LinhaReferencia>();
    compras_ = achou ? ConsultarComprasReferencia(VIVudorov->CONEXAO, EmpresaAtual, produto, inicio, fim)
                     : QList<LinhaReferencia>();
    preencherReferencia(dbgPedidos, pedidos_);
    preencherReferencia(dbgCompras, compras_);
    mostrarTotais(pedidos_, pnlQtdVenda, pnlTotalVenda, pnlMediaVenda);
    mostrarTotais(compras_, pnlQtdCompra, pnlTotalCompra, pnlMediaCompra);
}

void TCONSULTA_REFERENCIA::dbgPedidosDblClick(int linha)
{
    if (linha < 0 || linha >= int(pedidos_.size()))
        return;
    // The order form receives its document through PedidoSelecionado, so the number must be stored
    // before the form is opened.
    PedidoSelecionado = pedidos_[linha].documento;
    AbrirFormularioMenu(QStringLiteral("MNUPEDIDOS"), QStringLiteral("TLCT_VENDA"), QStringLiteral("ACESSO NEGADO !!!"));
}

void TCONSULTA_REFERENCIA::dbgComprasDblClick(int linha)
{
    if (linha < 0 || linha >= int(compras_.size()))
        return;
    // Same arrangement as for sales, with the purchase number in CompraSelecionada and the
    // purchases' own menu entry.
    CompraSelecionada = compras_[linha].documento;
    AbrirFormularioMenu(QStringLiteral("MNUCOMPRAS"), QStringLiteral("TLCT_COMPRA"), QStringLiteral("ACESSO NEGADO !!!"));
}

// This must run before either form is opened by name. The strings have to match those given to
// AbrirFormulario, as dbgGiroDblClick does for the reference consult; a new form is created by
// each call of a factory. The cold attribute tells the compiler that the function is rarely run.
[[gnu::cold]] void RegistrarConsultasProduto()
{
    FormRegistry::registrar(QStringLiteral("TfrmConsultaGiroProduto"), [] { return new TfrmConsultaGiroProduto; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_REFERENCIA"), [] { return new TCONSULTA_REFERENCIA; });
}
