/*
 * Two forms work on prices. TfrmCMV binds its fields to the shared product row VIVudorov->PRODUTO,
 * recalculates the prices in it and saves it on request. TfrmSimulacaoPreco reads products and
 * payment plans with its own queries and keeps the loaded sale price in base_, from which each
 * simulation starts. Both take their first product code from ProdutoSelecionado, and the
 * arithmetic is left to FormacaoPreco and SimulacaoPreco.
 */
#include "price_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/data/named_statement.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

bool enter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

QLabel *painel(QWidget *pai, const char *nome)
{
    auto *l = ComNome(new QLabel(pai), nome);
    l->setFrameShape(QFrame::StyledPanel);
    // The panels start without text; the minimum width keeps an empty one visible.
    l->setMinimumWidth(120);
    return l;
}

// a product code typed in a field: a pick of the product search replaces it
void pesquisarProduto(QLineEdit *campo)
{
    const QString pick = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
    // An empty pick keeps what was typed. The pick only fills the field: the focus goes back there
    // so that Enter then loads the product.
    if (!pick.isEmpty())
        campo->setText(pick);
    campo->setFocus();
}

} // namespace

// ---------------------------------------------------------------- TfrmCMV

TfrmCMV::TfrmCMV(QWidget *parent) : Form(parent), fonte_(new DataSource(&VIVudorov->PRODUTO, this))
{
    // The data source points at the shared PRODUTO dataset and does not own it, so VIVudorov must
    // exist before this form is built and outlive it.
    setObjectName(QStringLiteral("TfrmCMV"));
    setCaption(QStringLiteral("Formação de Preços"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    raiz->addLayout(f);

    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    txtProduto->setToolTip(QStringLiteral("Pressione [F1]"));
    cmdF1 = BotaoForm(this, "cmdF1", QStringLiteral("F1"));
    cmdF1->setFocusPolicy(Qt::NoFocus);
    pnlDescricao = painel(this, "pnlDescricao");
    auto *linha = new QHBoxLayout;
    linha->addWidget(txtProduto);
    linha->addWidget(cmdF1);
    linha->addWidget(pnlDescricao, 1);
    f->addRow(QStringLiteral("Produto"), linha);

    // Takes the member pointer by reference, so one call both creates the control and stores it.
    // The controls share fonte_ and therefore show the same row.
    auto campo = [&](DBEdit *&e, const char *nome, const char *coluna, const QString &rotulo, const QString &dica = {}) {
        e = new DBEdit(QString::fromLatin1(nome), fonte_, QString::fromLatin1(coluna), this);
        if (!dica.isEmpty())
            e->setToolTip(dica);
        f->addRow(rotulo, e);
    };
    campo(dbPrecoCompra, "dbPrecoCompra", "PRECO_COMPRA", QStringLiteral("Preço Nota Fiscal / Compra"));
    campo(dbFreteCompra, "dbFreteCompra", "FRETE_COMPRA", QStringLiteral("% Frete Compra"));
    campo(dbImpostoEntrada, "dbImpostoEntrada", "IMPOSTO_ENTRADA", QStringLiteral("% Imposto Entrada"),
          QStringLiteral("IPI + ST + DIF. Aliq."));
    campo(dbCustoCompra, "dbCustoCompra", "CUSTO_COMPRA", QStringLiteral("Custo Compra"));
    dbCustoCompra->setControlReadOnly(true);
    campo(dbCustoFixo, "dbCustoFixo", "CUSTO_FIXO", QStringLiteral("% Custo Fixo"));
    campo(dbImpostoSaida, "dbImpostoSaida", "IMPOSTO_SAIDA", QStringLiteral("% Imposto Saída"),
          QStringLiteral("ICMS + PIS/COFINS + IR + CSLL "));
    campo(dbMargemLucro, "dbMargemLucro", "MARGEM_LUCRO", QStringLiteral("% Margem de Lucro"));
    campo(dbFreteEntrega, "dbFreteEntrega", "FRETE_ENTREGA", QStringLiteral("% Frete Entrega"));
    campo(dbComissao, "dbComissao", "COMISSAO", QStringLiteral("% Comissão sobre venda"));
    campo(dbPrecoVenda, "dbPrecoVenda", "PRECO_VENDA", QStringLiteral("Preço Venda"));
    dbPrecoCusto = new DBEdit(QStringLiteral("dbPrecoCusto"), fonte_, QStringLiteral("PRECO_CUSTO"), this);
    // This control is in no layout; left visible, it would be drawn over the form's top left
    // corner.
    dbPrecoCusto->hide();
    pnlLucro = painel(this, "pnlLucro");
    f->addRow(QStringLiteral("Lucro Líquido"), pnlLucro);
    pnlMensagem = painel(this, "pnlMensagem");
    raiz->addWidget(pnlMensagem);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdCalcular = BotaoForm(this, "cmdCalcular", QStringLiteral("Calcular"));
    cmdGravar = BotaoForm(this, "cmdGravar", QStringLiteral("Gravar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
    for (QPushButton *b : {cmdCalcular, cmdGravar, cmdSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(cmdCalcular, &QPushButton::clicked, this, [this] { Calcular(); });
    connect(cmdGravar, &QPushButton::clicked, this, [this] { AtualizaPreco(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

TfrmCMV::~TfrmCMV() = default;

ClientDataSet &TfrmCMV::produto() const { return VIVudorov->PRODUTO; }

void TfrmCMV::FormShow()
{
    Form::FormShow();
    txtProduto->setText(ProdutoSelecionado ? QString::number(ProdutoSelecionado) : QString());
    // A caller that hands over only the code (the item grids of purchases)
    // leaves in the shared row whatever product was read last: the form
    // then reads the product it shows, so that Calcular and Gravar never
    // work on another one. A row the caller is editing is left as it is.
    ClientDataSet &p = produto();
    const bool editando = p.State() == DataSetState::Edit || p.State() == DataSetState::Insert;
    // The tests run left to right, so the fields are read only when there is a row. If the row
    // holds product 12 and ProdutoSelecionado is 40, doCaller is false and product 40 is read
    // below, unless the row is being edited.
    const bool doCaller = p.Active() && !p.IsEmpty()
                          && p.FieldByName(QStringLiteral("EMPRESA")).AsInteger() == EmpresaAtual
                          && p.FieldByName(QStringLiteral("PRODUTO")).AsInteger() == ProdutoSelecionado;
    if (!doCaller && !editando && ProdutoSelecionado > 0)
        AbrirConsulta(VIVudorov->SQL_PRODUTO, p, {EmpresaAtual, ProdutoSelecionado});
    if (p.Active() && !p.IsEmpty())
        pnlDescricao->setText(p.FieldByName(QStringLiteral("DESCRICAO")).AsString());
}

bool TfrmCMV::FormKeyDown(QKeyEvent *e)
{
    // The product field handles F1 and Enter itself; other keys and other controls go to the base
    // form.
    if (QApplication::focusWidget() == txtProduto) {
        if (e->key() == Qt::Key_F1) {
            pesquisarProduto(txtProduto);
            return true;
        }
        if (enter(e)) {
            // The focus advances only after a successful load. Enter counts as handled either way,
            // so after a failure the focus stays where CarregarProduto put it.
            if (CarregarProduto())
                SelectNext();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

bool TfrmCMV::CarregarProduto()
{
    // Removes the message of an earlier save, which would otherwise seem to speak of the product
    // now loaded.
    pnlMensagem->clear();
    bool ok = false;
    const int codigo = txtProduto->text().trimmed().toInt(&ok);
    // Empty text, letters or a number too large for an int make ok false, and then no query is
    // run.
    if (!ok || !AbrirConsulta(VIVudorov->SQL_PRODUTO, produto(), {EmpresaAtual, codigo})) {
        pnlDescricao->clear();
        Dialogs::Warning(QStringLiteral("Produto Não Encontrado !"));
        txtProduto->setFocus();
        return false;
    }
    pnlDescricao->setText(produto().FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return true;
}

// Works on the values now in the row, typed ones included, and writes the results back to the same
// row. Nothing reaches the database until AtualizaPreco.
void TfrmCMV::Calcular()
{
    ClientDataSet &p = produto();
    if (!p.Active() || p.IsEmpty())
        return;
    // Fields can be written only in an editing state; a row already in edit or insert keeps its
    // state and its pending values.
    if (p.State() == DataSetState::Browse)
        p.Edit();
    auto d = [&](const char *c) { return p.FieldByName(QString::fromLatin1(c)).AsDecimal(); };
    // The values are matched to the members of Percentuais by position. They are all Decimal, so
    // two swapped columns would still compile and give wrong prices.
    const FormacaoPreco::Resultado r =
        FormacaoPreco::Calcular({d("PRECO_COMPRA"), d("FRETE_COMPRA"), d("IMPOSTO_ENTRADA"), d("CUSTO_FIXO"),
                                 d("IMPOSTO_SAIDA"), d("MARGEM_LUCRO"), d("FRETE_ENTREGA"), d("COMISSAO")});
    // When the sale percentages add up to 100 or more, both results are 0 and replace the prices
    // in the row.
    p.FieldByName(QStringLiteral("PRECO_CUSTO")).setAsDecimal(r.precoCusto);
    p.FieldByName(QStringLiteral("PRECO_VENDA")).setAsDecimal(r.precoVenda);
    // The profit is only displayed; no column of the row receives it.
    pnlLucro->setText(FormacaoPreco::Mostrar(r.lucroLiquido));
}

// Saves the row as it stands without calling Calcular, so a sale price typed by hand is kept
// rather than replaced by the formula.
void TfrmCMV::AtualizaPreco()
{
    ClientDataSet &p = produto();
    if (!p.Active() || p.IsEmpty())
        return;
    try {
        if (p.State() == DataSetState::Browse)
            p.Edit();
        // The user, terminal, date and time are set before Post so that they are saved in the same
        // update as the prices.
        p.FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual);
        p.FieldByName(QStringLiteral("USUARIO_TERMINAL")).setAsString(NomeTerminal);
        p.FieldByName(QStringLiteral("USUARIO_DATA")).setAsDate(QDate::currentDate());
        p.FieldByName(QStringLiteral("USUARIO_HORA")).setAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        // Post closes the edit in the dataset and ApplyUpdates sends it to the database; the
        // success message needs an answer of 0 from the latter.
        p.Post();
        if (p.ApplyUpdates(0) == 0)
            pnlMensagem->setText(QStringLiteral("PREÇO ATUALIZADO !!!"));
    } catch (const std::exception &e) {
        // This runs from a button's slot, and Qt does not support exceptions leaving a slot, so
        // the error ends here as a dialog.
        Dialogs::Error(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- TfrmSimulacaoPreco

TfrmSimulacaoPreco::TfrmSimulacaoPreco(Connection *conexao, QWidget *parent) : Form(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("TfrmSimulacaoPreco"));
    setCaption(QStringLiteral("Simulação de Preços"));
    setNavigationKeys(true);
    auto *raiz = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 1);
    auto *f = new QFormLayout;
    esquerda->addLayout(f);
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    txtProduto->setToolTip(QStringLiteral("Pressione [F1]"));
    f->addRow(QStringLiteral("Produto"), txtProduto);
    f->addRow(QStringLiteral("Descrição"), pnlDescricao = painel(this, "pnlDescricao"));
    f->addRow(QStringLiteral("Referência"), pnlReferencia = painel(this, "pnlReferencia"));
    f->addRow(QStringLiteral("Estoque"), pnlEstoque = painel(this, "pnlEstoque"));
    txtPlano = ComNome(new QLineEdit(this), "txtPlano");
    txtPlano->setToolTip(QStringLiteral("Pressione [F1]"));
    f->addRow(QStringLiteral("Plano de Pagamento"), txtPlano);
    f->addRow(QStringLiteral("Descrição"), pnlPlano = painel(this, "pnlPlano"));
    f->addRow(QStringLiteral("Parcelas"), pnlParcelas = painel(this, "pnlParcelas"));
    f->addRow(QStringLiteral("Preço"), pnlPreco = painel(this, "pnlPreco"));
    f->addRow(QStringLiteral("Valor Parcela"), pnlParcela = painel(this, "pnlParcela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdFoto = BotaoForm(this, "cmdFoto", QStringLiteral("Carregar Foto"));
    cmdOk = BotaoForm(this, "cmdOk", QStringLiteral("&Ok"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    for (QPushButton *b : {cmdFoto, cmdOk, cmdSair})
        botoes->addWidget(b);
    esquerda->addLayout(botoes);
    stbStatus = painel(this, "stbStatus");
    esquerda->addWidget(stbStatus);
    imgFoto = ComNome(new QLabel(this), "imgFoto");
    imgFoto->setFixedSize(240, 240);
    // The picture is stretched to the square whatever its proportions: a 480 x 240 photo is
    // squeezed to half its width.
    imgFoto->setScaledContents(true);
    imgFoto->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(imgFoto);
    connect(cmdFoto, &QPushButton::clicked, this, [this] { CarregarFoto(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

Connection &TfrmSimulacaoPreco::conexao() const { return ConexaoDoFormulario(conexao_); }

void TfrmSimulacaoPreco::FormShow()
{
    Form::FormShow();
    // Only the code is filled in; the product itself is read when Enter is pressed in this field,
    // and until then the panels stay empty.
    txtProduto->setText(ProdutoSelecionado ? QString::number(ProdutoSelecionado) : QString());
}

bool TfrmSimulacaoPreco::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco == txtProduto || foco == txtPlano) {
        if (e->key() == Qt::Key_F1) {
            if (foco == txtProduto) {
                pesquisarProduto(txtProduto);
            } else {
                const QString pick = AbrirPesquisa(QStringLiteral("TPESQUISA_FORMAPGTO"));
                if (!pick.isEmpty())
                    txtPlano->setText(pick);
                txtPlano->setFocus();
            }
            return true;
        }
        if (enter(e)) {
            if (foco == txtProduto) {
                // Unlike in TfrmCMV, the focus moves on even if no product was found; the empty
                // panels are the only sign.
                CarregarProduto();
                SelectNext();
            } else {
                Simular(); // the focus stays: the next plan is tried at once
            }
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

void TfrmSimulacaoPreco::CarregarProduto()
{
    // Reset before anything can fail, so that an invalid or unknown code leaves a base of 0 and
    // Simular cannot use the price of the previous product.
    base_ = Decimal(0);
    for (QLabel *l : {pnlDescricao, pnlReferencia, pnlEstoque})
        l->clear();
    bool ok = false;
    const int codigo = txtProduto->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // Reads into a local row instead of the shared PRODUTO dataset, so a simulation does not
    // disturb a product being edited elsewhere.
    sql_nomeado::LinhaLida l(conexao(), QStringLiteral("SELECT DESCRICAO, REFERENCIA, ESTOQUE, PRECO_VENDA FROM PRODUTO "
                                                       "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    if (!l.p("EMPRESA", EmpresaAtual).p("PRODUTO", codigo).abrir())
        return;
    pnlDescricao->setText(l.t("DESCRICAO"));
    pnlReferencia->setText(l.t("REFERENCIA"));
    pnlEstoque->setText(FormacaoPreco::Mostrar(l.d("ESTOQUE")));
    // Kept unrounded for Simular, the only value that passes from one method to the other.
    base_ = l.d("PRECO_VENDA");
}

void TfrmSimulacaoPreco::Simular()
{
    // Cleared first, so an invalid or unknown plan leaves empty panels and not the figures of the
    // plan before it.
    for (QLabel *l : {pnlPlano, pnlParcelas, pnlPreco, pnlParcela})
        l->clear();
    bool ok = false;
    const int plano = txtPlano->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    sql_nomeado::LinhaLida l(conexao(), QStringLiteral("SELECT DESCRICAO, TIPO, PARCELAS, ACRESCIMO, DESCONTO FROM "
                                                       "FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO"));
    if (!l.p("FORMAPGTO", plano).abrir())
        return;
    const SimulacaoPreco::Plano p{l.t("TIPO"), l.i("PARCELAS"), l.d("ACRESCIMO"), l.d("DESCONTO")};
    // Starts from base_ each time, so plans tried in a row do not add up. With a base of 100, a
    // "P" plan of 10% in 3 instalments gives 110 and 110 / 3, kept to 6 places and shortened to
    // two only on display.
    const SimulacaoPreco::Resultado r = SimulacaoPreco::Simular(base_, p);
    pnlPlano->setText(l.t("DESCRICAO"));
    // A plan with 0 instalments shows 0 here while the instalment panel shows the full price.
    pnlParcelas->setText(QString::number(p.parcelas));
    pnlPreco->setText(FormacaoPreco::Mostrar(r.preco));
    pnlParcela->setText(FormacaoPreco::Mostrar(r.parcela));
}

void TfrmSimulacaoPreco::CarregarFoto()
{
    // the picture of the typed code only: a text that is not a code names no file
    bool ok = false;
    const int codigo = txtProduto->text().trimmed().toInt(&ok);
    // The name is built from the number and not from the text, so "0012" looks for fotos/12.jpeg
    // under PastaSistema.
    const QString arquivo = QDir(PastaSistema).filePath(QStringLiteral("fotos/%1.jpeg").arg(codigo));
    QPixmap foto;
    // A file that exists but cannot be decoded as an image fails in load and ends in the same
    // message as a missing one.
    if (ok && codigo > 0 && QFile::exists(arquivo) && foto.load(arquivo)) {
        imgFoto->setPixmap(foto);
        stbStatus->clear();
        return;
    }
    // Takes away the earlier picture, which would otherwise stay beside another product's code.
    imgFoto->clear();
    stbStatus->setText(QStringLiteral("IMAGEM NÃO DISPONIVEL !!!"));
}

// Registers a factory under each form's name, so no form is built here. The TfrmCMV constructor
// uses VIVudorov, which must exist when the factory runs, not yet at registration.
[[gnu::cold]] void RegistrarFormacaoPreco()
{
    FormRegistry::registrar(QStringLiteral("TfrmCMV"), [] { return new TfrmCMV; });
    FormRegistry::registrar(QStringLiteral("TfrmSimulacaoPreco"), [] { return new TfrmSimulacaoPreco; });
}
