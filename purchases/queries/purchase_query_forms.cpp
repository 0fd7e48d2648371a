/*
 * Builds the query forms on a common base that lays out fields, a table and a status line. A form
 * takes its starting values from the working-context globals when shown, handles its own keys
 * first and passes the others to the base, then reads through the functions of purchase_queries.
 * Three forms keep the rows they read, and a double click uses the table row as an index into
 * them, sets a global and launches the document's form. The two invoice searches have no table and
 * hand the number found to CarregarNotaEntrada.
 */
#include "purchase_query_forms.h"

#include "purchases/inbound/inbound_invoice_form.h"

#include "core/access/form_launcher.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

QString dinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }
// An invalid date, as an empty column may give, shows as blank text.
QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both count here.
bool enter(QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Text that does not fit the pattern, or names a day that does not exist such as 30/02, gives an
// invalid QDate. Callers have to test isValid before using it.
QDate lerData(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The button belongs to pai from the start, so onde may be a layout that has not yet been placed
// in the form.
QPushButton *botao(QWidget *pai, QLayout *onde, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    onde->addWidget(b);
    return b;
}

} // namespace

void CarregarNotaEntrada(int numero)
{
    // The global is set whether or not the invoice form is open; Aberto gives null when it is not,
    // and then the number is only kept here.
    NumeroNFEntrada = numero;
    if (TLCT_NFENTRADA *f = TLCT_NFENTRADA::Aberto())
        f->AbrirNotaEntrada(numero);
}

// Rows of the outer layout go in as fields, table, status line. Derived constructors count on that
// order: index 1 lies between the fields and the table, and widgets added later fall below the
// status line. Without a connection passed in, the form uses the one of the main data module.
// conn_ is a plain pointer that is never deleted here, so a connection passed in must outlive the
// form.
ConsultaCompraBase::ConsultaCompraBase(const QString &classe, const QString &titulo, const QStringList &colunas,
                                       Connection *conexao, QWidget *parent)
    : Form(parent), conn_(conexao ? conexao : &VIVudorov->CONEXAO)
{
    setObjectName(classe);
    setCaption(titulo);
    // A derived constructor runs after this one and may replace the setting, as two of the forms
    // do.
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    campos_ = new QFormLayout;
    raiz->addLayout(campos_);
    dbgConsulta = new QTableWidget(0, int(colunas.size()), this);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->setHorizontalHeaderLabels(colunas);
    dbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgConsulta->verticalHeader()->hide();
    // A form that passes no columns keeps the table object but hides it, so the shared code can
    // still use dbgConsulta without a null test.
    dbgConsulta->setVisible(!colunas.isEmpty());
    raiz->addWidget(dbgConsulta, 1);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    raiz->addWidget(StatusBar);
}

// Fields and panels share campos_, so they appear from top to bottom in the order in which the
// constructors call campo and painel.
QLineEdit *ConsultaCompraBase::campo(const char *nome, const QString &rotulo)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    campos_->addRow(rotulo, e);
    return e;
}

QLabel *ConsultaCompraBase::painel(const char *nome, const QString &rotulo)
{
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    campos_->addRow(rotulo, l);
    return l;
}

// Replaces the table's content. Values beyond the last column are dropped, and the table owns the
// items it is given. Selecting the first cell can fire currentCellChanged, so a form that listens
// to it must have its own rows in place before calling this.
void ConsultaCompraBase::linhas(const std::vector<QStringList> &valores)
{
    dbgConsulta->setRowCount(int(valores.size()));
    for (int r = 0; r < int(valores.size()); ++r)
        for (int k = 0; k < valores[size_t(r)].size() && k < dbgConsulta->columnCount(); ++k)
            dbgConsulta->setItem(r, k, new QTableWidgetItem(valores[size_t(r)][k]));
    if (!valores.empty())
        dbgConsulta->setCurrentCell(0, 0);
}

// Text that is not a number becomes code 0 and is looked up like any other. The label is rewritten
// in both cases, so a failed search also removes the previous supplier's name.
bool ConsultaCompraBase::mostrarFornecedor(QLineEdit *codigo, QLabel *nome)
{
    const auto r = PrimeiraLinha(conexao(), "SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :F",
                                 {codigo->text().trimmed().toInt()});
    nome->setText(r ? NomeProprio(TextoDoValor((*r)[0])) : QString());
    return r.has_value();
}

// Acts only on F1 while alvo has the focus; otherwise it answers false and the caller goes on with
// its own keys. Once the search has been opened it answers true even if nothing was chosen, so the
// F1 is not handled a second time.
bool ConsultaCompraBase::pesquisar(QKeyEvent *e, QLineEdit *alvo, const char *classe)
{
    if (e->key() != Qt::Key_F1 || focusWidget() != alvo)
        return false;
    const QString escolha = ::AbrirPesquisa(QString::fromLatin1(classe));
    activateWindow();
    // An empty choice or "0" means nothing was picked, and the field keeps what was typed.
    if (!escolha.isEmpty() && escolha != QLatin1String("0"))
        alvo->setText(escolha);
    return true;
}

// ------------------------------------------------------------ orders of a supplier

TCONSULTA_COMPRA::TCONSULTA_COMPRA(Connection *conexao, QWidget *parent)
    : ConsultaCompraBase(QStringLiteral("TCONSULTA_COMPRA"), QStringLiteral("CONSULTA ORDEM DE COMPRA"),
                         {QStringLiteral("Compra"), QStringLiteral("Emissão"), QStringLiteral("Total")}, conexao, parent)
{
    txtFornecedor = campo("txtFornecedor", QStringLiteral("Fornecedor"));
    lblFornecedor = painel("lblFornecedor");
    txtPeriodo = campo("txtPeriodo", QStringLiteral("Periodo"));
    txtAte = campo("txtAte", QStringLiteral("Até"));
    // The row is an index into ordens_, which holds as long as the table is shown in the order it
    // was filled. Turning on sorting in the table would make a double click open another order.
    connect(dbgConsulta, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha < 0 || linha >= int(ordens_.size()))
            return;
        CompraSelecionada = ordens_[size_t(linha)].compra;
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
    });
}

void TCONSULTA_COMPRA::FormShow()
{
    Form::FormShow();
    // The period goes back to the context's dates on every show, replacing what was typed before.
    txtPeriodo->setText(DataInicial);
    txtAte->setText(DataFinal);
    txtFornecedor->setFocus();
}

void TCONSULTA_COMPRA::Listar()
{
    const QDate de = lerData(txtPeriodo->text()), ate = lerData(txtAte->text());
    // Both dates must be valid before anything is read. The focus goes to the first one at fault:
    // with both invalid that is txtPeriodo, with only the end date invalid txtAte.
    if (!de.isValid() || !ate.isValid()) {
        Dialogs::Warning(QStringLiteral("Informe um período válido (dd/mm/aaaa) !"));
        (de.isValid() ? txtAte : txtPeriodo)->setFocus();
        return;
    }
    // An empty supplier field becomes 0 and is still used as the supplier condition; it does not
    // mean all suppliers.
    ordens_ = ComprasDoFornecedor(conexao(), EmpresaAtual, txtFornecedor->text().trimmed().toInt(), de, ate);
    std::vector<QStringList> v;
    for (const OrdemListada &o : ordens_)
        v.push_back({QString::number(o.compra), textoData(o.emissao), dinheiro(o.total)});
    linhas(v);
    StatusBar->setText(QStringLiteral("%1 Registro(s) ").arg(ordens_.size()));
    // With the focus in the table, Escape leads back to the supplier field through FormKeyDown.
    dbgConsulta->setFocus();
}

// Order matters: the F1 search comes first, then the keys tied to one field, and what is left goes
// to the base.
bool TCONSULTA_COMPRA::FormKeyDown(QKeyEvent *e)
{
    if (pesquisar(e, txtFornecedor, "TPESQUISA_FORNECEDOR"))
        return true;
    QWidget *w = focusWidget();
    if (e->key() == Qt::Key_Escape && w == dbgConsulta) {
        txtFornecedor->setFocus();
        return true;
    }
    // The lookup is part of the condition. When the supplier exists its name is filled in and
    // Enter falls through to the base; when it does not, the key is consumed here after the
    // warning.
    if (enter(e) && w == txtFornecedor && !mostrarFornecedor(txtFornecedor, lblFornecedor)) {
        Dialogs::Warning(QStringLiteral("FORNECEDOR NAO ENCONTRADO !!!"));
        return true;
    }
    // The end date is the last field, so Enter there runs the query.
    if (enter(e) && w == txtAte) {
        Listar();
        return true;
    }
    return ConsultaCompraBase::FormKeyDown(e);
}

// ------------------------------------------------------------ orders in transit

TfrmConsulta_Compra::TfrmConsulta_Compra(Connection *conexao, QWidget *parent)
    : ConsultaCompraBase(QStringLiteral("TfrmConsulta_Compra"), QStringLiteral("Compras em Transito"),
                         {QStringLiteral("Compra"), QStringLiteral("Emissão"), QStringLiteral("Previsão"),
                          QStringLiteral("Codigo"), QStringLiteral("Fornecedor"), QStringLiteral("Fone"),
                          QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Frete"),
                          QStringLiteral("Total"), QStringLiteral("Transportador"), QStringLiteral("Fone")},
                         conexao, parent)
{
    // Replaces the key setting made by the base constructor.
    setNavigationKeys(NavigationKeys{false, false, false, true});
    lblQuantidade = painel("lblQuantidade", QStringLiteral("Quantidade"));
    lblTotal = painel("lblTotal", QStringLiteral("Total R$"));
    memAnotacao = new QPlainTextEdit(this);
    memAnotacao->setObjectName(QStringLiteral("memAnotacao"));
    memAnotacao->setReadOnly(true);
    memAnotacao->setMaximumHeight(80);
    // The base has already added its widgets, so the note and its label land below the status
    // line.
    layout()->addWidget(new QLabel(QStringLiteral("Anotação"), this));
    layout()->addWidget(memAnotacao);
    // The row is -1 when the table has no current cell; the range test then clears the note
    // instead of reading outside ordens_.
    connect(dbgConsulta, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
        memAnotacao->setPlainText(linha >= 0 && linha < int(ordens_.size()) ? ordens_[size_t(linha)].anotacao : QString());
    });
    connect(dbgConsulta, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha < 0 || linha >= int(ordens_.size()))
            return;
        CompraSelecionada = ordens_[size_t(linha)].compra;
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
    });
}

void TfrmConsulta_Compra::FormShow()
{
    // This query has no input fields, so it lists as soon as it is shown.
    Form::FormShow();
    Listar();
}

void TfrmConsulta_Compra::Listar()
{
    // ordens_ has to be replaced before linhas fills the table, because selecting the first row
    // makes the handler above read the note from ordens_.
    ordens_ = ComprasEmTransito(conexao(), EmpresaAtual);
    std::vector<QStringList> v;
    Decimal total;
    for (const OrdemListada &o : ordens_) {
        v.push_back({QString::number(o.compra), textoData(o.emissao), textoData(o.previsao), QString::number(o.fornecedor),
                     o.razao, o.fone, o.cidade, o.uf, dinheiro(o.frete), dinheiro(o.total), o.transportador,
                     o.foneTransportador});
        total += o.total;
    }
    linhas(v);
    // Runs after linhas, which creates the items; before that item() could return null. Column 8
    // is the freight, counted from 0 in the constructor's heading list, and freight above zero is
    // shown in red.
    for (int r = 0; r < int(ordens_.size()); ++r)
        if (ordens_[size_t(r)].frete.sign() > 0)
            dbgConsulta->item(r, 8)->setForeground(Qt::red);
    lblQuantidade->setText(QString::number(ordens_.size()));
    lblTotal->setText(FormatFloat(QStringLiteral("0.00"), total));
}

// ------------------------------------------------------------ pending orders of a supplier

TfrmConsulta_Compra_Fornecedor::TfrmConsulta_Compra_Fornecedor(Connection *conexao, QWidget *parent)
    : ConsultaCompraBase(QStringLiteral("TfrmConsulta_Compra_Fornecedor"), QStringLiteral("Consulta Compras Pendentes"),
                         {QStringLiteral("Compra"), QStringLiteral("Situação"), QStringLiteral("Emissão"),
                          QStringLiteral("Previsão Chegada"), QStringLiteral("Total Produtos"), QStringLiteral("Frete"),
                          QStringLiteral("Transportador")},
                         conexao, parent)
{
    txtFornecedor = campo("txtFornecedor", QStringLiteral("Fornecedor"));
    lblFornecedor = painel("lblFornecedor");
}

void TfrmConsulta_Compra_Fornecedor::FormShow()
{
    Form::FormShow();
    // A supplier already chosen elsewhere is listed at once; otherwise the form waits for Enter.
    // The focus is set after the listing, so it ends in the supplier field in both cases.
    if (FornecedorSelecionado > 0) {
        txtFornecedor->setText(QString::number(FornecedorSelecionado));
        Listar();
    }
    txtFornecedor->setFocus();
}

void TfrmConsulta_Compra_Fornecedor::Listar()
{
    // The result is not needed here: an unknown code leaves the name empty and the query still
    // runs with that code.
    mostrarFornecedor(txtFornecedor, lblFornecedor);
    std::vector<QStringList> v;
    // The status column can be a fixed text because the query returns only orders with SITUACAO
    // 'N'. The rows are not kept, as nothing in this form opens an order from the table.
    for (const OrdemListada &o :
         ComprasPendentesDoFornecedor(conexao(), EmpresaAtual, txtFornecedor->text().trimmed().toInt()))
        v.push_back({QString::number(o.compra), QStringLiteral("PENDENTE"), textoData(o.emissao), textoData(o.previsao),
                     dinheiro(o.totalProdutos), dinheiro(o.frete), o.transportador});
    linhas(v);
}

bool TfrmConsulta_Compra_Fornecedor::FormKeyDown(QKeyEvent *e)
{
    if (pesquisar(e, txtFornecedor, "TPESQUISA_FORNECEDOR"))
        return true;
    if (e->key() == Qt::Key_Escape && focusWidget() == dbgConsulta) {
        txtFornecedor->setFocus();
        return true;
    }
    // Enter lists and moves into the table, and Escape in the table comes back to the supplier, so
    // another code can be tried from the keyboard.
    if (enter(e) && focusWidget() == txtFornecedor) {
        Listar();
        dbgConsulta->setFocus();
        return true;
    }
    return ConsultaCompraBase::FormKeyDown(e);
}

// ------------------------------------------------------------ deliveries of a product

TCONSULTA_ENTRADA_PRODUTO::TCONSULTA_ENTRADA_PRODUTO(Connection *conexao, QWidget *parent)
    : ConsultaCompraBase(QStringLiteral("TCONSULTA_ENTRADA_PRODUTO"), QStringLiteral("CONSULTA ENTRADA DE PRODUTO"),
                         {QStringLiteral("Lançamento"), QStringLiteral("Nota Fiscal"), QStringLiteral("Entrada"),
                          QStringLiteral("Quantidade"), QStringLiteral("Valor Unitário"), QStringLiteral("Total")},
                         conexao, parent)
{
    txtCompra = campo("txtCompra", QStringLiteral("Ordem Compra"));
    txtProduto = campo("txtProduto", QStringLiteral("Produto"));
    lblProduto = painel("lblProduto");
    pnlComprada = painel("pnlComprada", QStringLiteral("Quantidade Comprada"));
    pnlEntrada = painel("pnlEntrada", QStringLiteral("Quantidade Entrada"));
    pnlSaldo = painel("pnlSaldo", QStringLiteral("Saldo"));
    auto *fechar = botao(this, layout(), "cmdFechar", QStringLiteral("&Fechar"));
    connect(fechar, &QPushButton::clicked, this, [this] { Close(); });
    // The index refers to the lines kept by the last Listar. The invoice's NUMERO goes into the
    // global before the launch, since AbrirFormulario takes only the form's name.
    connect(dbgConsulta, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha < 0 || linha >= int(entregas_.linhas.size()))
            return;
        NumeroNFEntrada = entregas_.linhas[size_t(linha)].numero;
        AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
    });
}

void TCONSULTA_ENTRADA_PRODUTO::FormShow()
{
    Form::FormShow();
    // The order last selected is offered as the starting value; without one the field keeps its
    // text.
    if (CompraSelecionada > 0)
        txtCompra->setText(QString::number(CompraSelecionada));
    txtCompra->setFocus();
}

void TCONSULTA_ENTRADA_PRODUTO::Listar()
{
    // Cleared before the lookup, so the previous product's name does not stand beside a code that
    // is not found.
    lblProduto->clear();
    const int produto = txtProduto->text().trimmed().toInt();
    // The product is looked up within the working company, so a code that exists only in another
    // company counts as not found.
    const auto p = PrimeiraLinha(conexao(), "SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :P",
                                 {EmpresaAtual, produto});
    if (!p) {
        Dialogs::Question(Dialogs::Kind::Warning, QStringLiteral("PRODUTO INEXISTENTE !!!"), Dialogs::Yes | Dialogs::No);
        txtProduto->setFocus();
        return;
    }
    lblProduto->setText(NomeProprio(TextoDoValor((*p)[0])));
    // An order field that is empty or not a number is searched as order 0.
    entregas_ = EntregasDoProduto(conexao(), EmpresaAtual, txtCompra->text().trimmed().toInt(), produto);
    std::vector<QStringList> v;
    for (const EntregaProduto &l : entregas_.linhas)
        v.push_back({QString::number(l.numero), QString::number(l.nf), textoData(l.entrada), dinheiro(l.qtd),
                     dinheiro(l.valor), dinheiro(l.total)});
    linhas(v);
    // The three panels show whole numbers while the table shows two decimals: a single delivery of
    // 2.5 appears as 2.5 in its row but adds 2 to the quantity received.
    pnlComprada->setText(QString::number(entregas_.comprada));
    pnlEntrada->setText(QString::number(entregas_.entrada));
    pnlSaldo->setText(QString::number(entregas_.saldo));
    StatusBar->setText(QStringLiteral("%1 Registro(s)").arg(entregas_.linhas.size()));
}

bool TCONSULTA_ENTRADA_PRODUTO::FormKeyDown(QKeyEvent *e)
{
    if (pesquisar(e, txtProduto, "TPESQUISA_PRODUTO"))
        return true;
    // Enter in the product field runs the query; Enter in the order field goes on to the base.
    if (enter(e) && focusWidget() == txtProduto) {
        Listar();
        return true;
    }
    return ConsultaCompraBase::FormKeyDown(e);
}

// ------------------------------------------------------------ invoice by number

TCONSULTA_NFENTRADA::TCONSULTA_NFENTRADA(Connection *conexao, QWidget *parent)
    : ConsultaCompraBase(QStringLiteral("TCONSULTA_NFENTRADA"), QStringLiteral("CONSULTA  NOTA FISCAL"), {}, conexao,
                         parent)
{
    txtNF = campo("txtNF", QStringLiteral("Nota Fiscal"));
    // Nine digits at most, which fits the int range that QIntValidator works with. The field is
    // the validator's parent and deletes it.
    txtNF->setValidator(new QIntValidator(0, 999999999, txtNF));
    txtFornecedor = campo("txtFornecedor", QStringLiteral("Fornecedor"));
    auto *linha = new QHBoxLayout;
    auto *consultar = botao(this, linha, "cmdConsultar", QStringLiteral("Consultar"));
    auto *sair = botao(this, linha, "cmdSair", QStringLiteral("&Sair"));
    // Index 1 puts the buttons between the fields and the hidden table. The cast holds because the
    // base constructor always installs a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, linha);
    connect(consultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(sair, &QPushButton::clicked, this, [this] { Close(); });
}

void TCONSULTA_NFENTRADA::Consultar()
{
    const NotaEncontrada r = NotaEntradaPorNumero(conexao(), EmpresaAtual, txtNF->text().trimmed().toLongLong(),
                                                  txtFornecedor->text().trimmed().toInt());
    // Nothing is loaded when no invoice matches, so the number in the global and the form now open
    // stay as they were. With several matches the highest NUMERO is loaded: invoices 15 and 40
    // give a count of 2 and the number 40 in the status line.
    if (r.quantidade > 0)
        CarregarNotaEntrada(r.numero);
    StatusBar->setText(QStringLiteral("%1 Nota Fiscal Encontrada... Lançamento :%2").arg(r.quantidade).arg(r.numero));
}

bool TCONSULTA_NFENTRADA::FormKeyDown(QKeyEvent *e)
{
    if (pesquisar(e, txtFornecedor, "TPESQUISA_FORNECEDOR"))
        return true;
    return ConsultaCompraBase::FormKeyDown(e);
}

// ------------------------------------------------------------ invoice by key

TfrmConsultaChaveEntrada::TfrmConsultaChaveEntrada(Connection *conexao, QWidget *parent)
    : ConsultaCompraBase(QStringLiteral("TfrmConsultaChaveEntrada"), QStringLiteral("Consulta NFe"), {}, conexao, parent)
{
    setNavigationKeys(NavigationKeys{false, false, false, true});
    txtChave = campo("txtChave", QStringLiteral("Chave de Acesso"));
    // An NF-e access key has 44 digits; the field cuts off longer text.
    txtChave->setMaxLength(44);
    auto *linha = new QHBoxLayout;
    auto *ok = botao(this, linha, "cmdOK", QStringLiteral("&OK"));
    auto *finalizar = botao(this, linha, "cmdFinalizar", QStringLiteral("Finalizar"));
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, linha);
    connect(ok, &QPushButton::clicked, this, [this] { OK(); });
    connect(finalizar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmConsultaChaveEntrada::OK()
{
    // Stays 0 both when the key is blank and when no invoice has it.
    int numero = 0;
    if (txtChave->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe a Chave de Acesso !"));
        txtChave->setFocus();
    } else {
        numero = NotaEntradaPorChave(conexao(), EmpresaAtual, txtChave->text());
    }
    // Reached on both paths, unlike in Consultar: a 0 is also stored in NumeroNFEntrada and passed
    // to an open invoice form.
    CarregarNotaEntrada(numero);
    StatusBar->setText(QString::number(numero));
}

bool TfrmConsultaChaveEntrada::FormKeyDown(QKeyEvent *e)
{
    // Enter in the key field does the same as the OK button and stops here.
    if (enter(e) && focusWidget() == txtChave) {
        OK();
        return true;
    }
    // Escape closes the form whichever field has the focus, and is tested before the base sees the
    // key.
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return ConsultaCompraBase::FormKeyDown(e);
}

// The forms are built with their default arguments, so a form opened through the catalogue works
// on the main data module's connection and has no parent widget.
[[gnu::cold]] void RegistrarFormulariosConsultasCompra()
{
    FormRegistry::registrar(QStringLiteral("TCONSULTA_COMPRA"), [] { return new TCONSULTA_COMPRA; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Compra"), [] { return new TfrmConsulta_Compra; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Compra_Fornecedor"),
                            [] { return new TfrmConsulta_Compra_Fornecedor; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_ENTRADA_PRODUTO"), [] { return new TCONSULTA_ENTRADA_PRODUTO; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_NFENTRADA"), [] { return new TCONSULTA_NFENTRADA; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaChaveEntrada"), [] { return new TfrmConsultaChaveEntrada; });
}
