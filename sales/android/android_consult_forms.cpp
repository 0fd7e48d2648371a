/*
 * Runs two forms about salespeople and the orders from their phones. The first looks up a
 * salesperson, loads that person's orders for a period into a grid and opens the chosen one in the
 * order form. The second moves a city's customers to a salesperson and can update the salesperson
 * on orders. Both keep the last code that was found beside the text box it came from, and compare
 * the two before using it, since the text can change after the look-up. FormKeyDown drives the
 * look-ups with Enter and the search windows with F1.
 */
#include "android_consult_forms.h"

#include "core/access/form_launcher.h"
#include "core/forms/date_field.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/read_only_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// the code typed in a box; empty when it is not one
std::optional<int> codigoDaCaixa(const QLineEdit *caixa)
{
    // toInt clears ok for blank or non-numeric text. So " 12 " gives 12, while "", "abc", "0" and
    // "-3" all give an empty result.
    bool ok = false;
    const int v = caixa->text().trimmed().toInt(&ok);
    return ok && v > 0 ? std::optional<int>(v) : std::nullopt;
}

// Only fills the box. The name label and the stored code do not change until the code is looked
// up, by Enter or, in the order list, by Pesquisar.
void pesquisarNaCaixa(QLineEdit *caixa, const char *classe)
{
    const QString escolhido = AbrirPesquisa(QString::fromLatin1(classe)).trimmed();
    // An empty or "0" result counts as nothing chosen and leaves the typed text as it was.
    if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
        caixa->setText(escolhido);
    caixa->setFocus();
}

} // namespace

TfrmConsultaAndroid::TfrmConsultaAndroid(QWidget *parent, Connection *conexao) : Form(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("TfrmConsultaAndroid"));
    setCaption(QStringLiteral("frmConsultaAndroid"));
    setNavigationKeys(true);
    setWindowState(Qt::WindowMaximized);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QGridLayout;
    raiz->addLayout(campos);
    campos->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 0, 0);
    txtVendedor = ComNome(new QLineEdit(this), "txtVendedor");
    txtVendedor->setMaxLength(5);
    campos->addWidget(txtVendedor, 0, 1);
    lblVendedor = ComNome(new QLabel(this), "lblVendedor");
    campos->addWidget(lblVendedor, 0, 2, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
    // The period starts from the dates of the working context.
    txtDataInicial = CampoData(this, "txtDataInicial", DataInicial);
    txtDataFinal = CampoData(this, "txtDataFinal", DataFinal);
    campos->addWidget(txtDataInicial, 1, 1);
    campos->addWidget(txtDataFinal, 1, 2);
    cmdPesquisar = BotaoForm(this, "cmdPesquisar", QStringLiteral("&Pesquisar"));
    campos->addWidget(cmdPesquisar, 1, 3);
    // The column order here must match the celulas array in Pesquisar, which fills cells by
    // position.
    grdPedidos = TabelaLeitura(this, "grdPedidos",
                               {QStringLiteral("Emissão"), QStringLiteral("PD Android"), QStringLiteral("Situação"),
                                QStringLiteral("Razão Social"), QStringLiteral("Pedido (ERP)"),
                                QStringLiteral("Total"), QStringLiteral("Cidade"), QStringLiteral("UF")});
    raiz->addWidget(grdPedidos);
    connect(cmdPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(grdPedidos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { AbrirPedido(linha); });
    txtVendedor->setFocus();
}

// Sets vendedor_ and the label together, or leaves both empty. It shows no message for an unknown
// code; the user sees the blank label and, after a search, an empty grid.
void TfrmConsultaAndroid::consultarVendedor()
{
    AguardeProcessando aguarde;
    // Cleared before the look-up, so an early return or a failure cannot leave the previous
    // salesperson in force.
    vendedor_.reset();
    lblVendedor->clear();
    const auto codigo = codigoDaCaixa(txtVendedor);
    if (!codigo)
        return;
    if (const auto nome = NomeVendedorAndroid(ConexaoDoFormulario(conexao_), *codigo)) {
        vendedor_ = codigo;
        lblVendedor->setText(*nome);
    }
}

void TfrmConsultaAndroid::Pesquisar()
{
    if (txtVendedor->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o código do vendedor !"));
        txtVendedor->setFocus();
        return;
    }
    // Looks up again when the box no longer matches the stored code, so the button works without
    // Enter first: with 12 stored and 15 typed, 15 is looked up now.
    if (!vendedor_ || QString::number(*vendedor_) != txtVendedor->text().trimmed())
        consultarVendedor();
    const QDate de = DataDoCampo(txtDataInicial), ate = DataDoCampo(txtDataFinal);
    AguardeProcessando aguarde;
    // An unknown salesperson gives an empty list, which clears the grid below instead of leaving
    // another person's orders in it.
    pedidos_ = vendedor_ ? PedidosDoCelular(ConexaoDoFormulario(conexao_), EmpresaAtual, *vendedor_, de, ate)
                         : std::vector<PedidoDoCelular>{};
    // Row i of the grid is pedidos_[i], and AbrirPedido depends on that; sorting the grid alone
    // would open the wrong order.
    grdPedidos->setRowCount(int(pedidos_.size()));
    for (int i = 0; i < int(pedidos_.size()); ++i) {
        const PedidoDoCelular &p = pedidos_[size_t(i)];
        const QString celulas[] = {p.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                   QString::number(p.pedidoVendedor),
                                   NomeSituacaoAndroid(p.situacao),
                                   p.razao,
                                   QString::number(p.pedido),
                                   FormatFloat(QStringLiteral("###,##0.00"), p.total),
                                   p.cidade,
                                   p.uf};
        // The table owns the items and deletes the one a new item replaces. The 8 is the number of
        // entries in celulas and of columns in the grid.
        for (int c = 0; c < 8; ++c)
            grdPedidos->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    // Makes the first order current, so Enter in the grid has a row to open.
    if (!pedidos_.empty())
        grdPedidos->setCurrentCell(0, 0);
}

void TfrmConsultaAndroid::AbrirPedido(int linha)
{
    // currentRow() is -1 when no row is current, as in an empty grid, so Enter there does nothing.
    if (linha < 0 || linha >= int(pedidos_.size()))
        return;
    // The order form is opened by name, without arguments, so the order number is placed in shared
    // state first. It is the ERP number, not the phone's.
    PedidoSelecionado = pedidos_[size_t(linha)].pedido;
    AbrirFormulario(QStringLiteral("TLCT_VENDA"));
}

bool TfrmConsultaAndroid::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (w == grdPedidos) {
        if (enter) {
            AbrirPedido(grdPedidos->currentRow());
            return true;
        }
        // Keys pressed in the grid never reach the base handler, so Esc has to close the form
        // here.
        if (k == Qt::Key_Escape) {
            Close();
            return true;
        }
        return false; // Up and Down move in the grid
    }
    if (w == txtVendedor && k == Qt::Key_F1) {
        pesquisarNaCaixa(txtVendedor, "TPESQUISA_VENDEDOR");
        return true;
    }
    // Does not return: the key goes on to the base whether or not the code was found.
    if (w == txtVendedor && enter)
        consultarVendedor(); // and on to the next control
    return Form::FormKeyDown(e); // Enter and Down next, Up previous, Esc closes
}

TfrmClienteVendedor::TfrmClienteVendedor(QWidget *parent, Connection *conexao) : Form(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("TfrmClienteVendedor"));
    setCaption(QStringLiteral("Cliente - Vendedor"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(ComNome(new QLabel(QStringLiteral("Transferência - Clientes"), this), "lblTitulo"));
    auto *campos = new QGridLayout;
    raiz->addLayout(campos);
    campos->addWidget(new QLabel(QStringLiteral("Cidade"), this), 0, 0);
    txtCidade = ComNome(new QLineEdit(this), "txtCidade");
    txtCidade->setMaxLength(7);
    campos->addWidget(txtCidade, 0, 1);
    lblCidade = ComNome(new QLabel(this), "lblCidade");
    campos->addWidget(lblCidade, 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 1, 0);
    txtVendedor = ComNome(new QLineEdit(this), "txtVendedor");
    txtVendedor->setMaxLength(5);
    campos->addWidget(txtVendedor, 1, 1);
    lblVendedor = ComNome(new QLabel(this), "lblVendedor");
    campos->addWidget(lblVendedor, 1, 2);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    StatusBar1 = ComNome(new QStatusBar(this), "StatusBar1");
    // Shown without a timeout, so it stays until AtualizarPedidos replaces it.
    StatusBar1->showMessage(QStringLiteral("F10 - Atualizar Pedido"));
    raiz->addWidget(StatusBar1);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Transferir(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    txtCidade->setFocus();
}

// Returns false without a message for a blank, invalid or unknown city; FormKeyDown then keeps the
// focus in the box.
bool TfrmClienteVendedor::consultarCidade()
{
    cidade_.reset();
    lblCidade->clear();
    const auto codigo = codigoDaCaixa(txtCidade);
    // Text that is not a positive number skips the database and is treated like an unknown city.
    const auto nome = codigo ? NomeCidadeAndroid(ConexaoDoFormulario(conexao_), *codigo) : std::nullopt;
    if (!nome)
        return false;
    cidade_ = codigo;
    lblCidade->setText(*nome);
    return true;
}

// Unlike consultarCidade it warns when nothing is found, so FormKeyDown tests for a blank box
// before calling it.
bool TfrmClienteVendedor::consultarVendedor()
{
    vendedor_.reset();
    lblVendedor->clear();
    const auto codigo = codigoDaCaixa(txtVendedor);
    const auto nome = codigo ? NomeVendedorAndroid(ConexaoDoFormulario(conexao_), *codigo) : std::nullopt;
    if (!nome) {
        Dialogs::Warning(QStringLiteral("REGISTRO INEXISTENTE !!!"));
        return false;
    }
    vendedor_ = codigo;
    lblVendedor->setText(*nome);
    return true;
}

// Moves the customers only when both codes have been looked up and both boxes still show them.
// With city 100 looked up and 101 typed afterwards, it stops with the warning, so the names on
// screen belong to the codes used.
void TfrmClienteVendedor::Transferir()
{
    // the city and the salesperson of the two look-ups, as they stand now
    if (!cidade_ || !vendedor_ || QString::number(*cidade_) != txtCidade->text().trimmed() ||
        QString::number(*vendedor_) != txtVendedor->text().trimmed()) {
        Dialogs::Warning(QStringLiteral("Informe a cidade e o vendedor (tecle Enter em cada um) antes de transferir !"));
        (cidade_ ? txtVendedor : txtCidade)->setFocus();
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a transferência dos clientes para o vendedor ?"), QString(),
                          Dialogs::No))
        return;
    TransferirClientesVendedor(ConexaoDoFormulario(conexao_), *cidade_, *vendedor_);
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

// Ignores the city and salesperson boxes and works on the current company's orders as a whole.
void TfrmClienteVendedor::AtualizarPedidos()
{
    // An exact comparison: only a capital S passes. It comes before the confirmation, so other
    // users are never asked.
    if (UsuarioSuper != QLatin1String("S")) {
        Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a operação ?"), QString(), Dialogs::No))
        return;
    StatusBar1->showMessage(QStringLiteral("Aguarde... atualizando vendedor:"));
    AtualizarVendedorPedidos(ConexaoDoFormulario(conexao_), EmpresaAtual);
    // Puts the key hint back over the progress text before the closing message is shown.
    StatusBar1->showMessage(QStringLiteral("F10 - Atualizar Pedido"));
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

bool TfrmClienteVendedor::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Tested before the focus is looked at, so F10 works from any control of the form.
    if (k == Qt::Key_F10) {
        AtualizarPedidos();
        return true;
    }
    if (k == Qt::Key_F1 && w == txtCidade) {
        pesquisarNaCaixa(txtCidade, "TPESQUISA_CIDADE");
        return true;
    }
    if (k == Qt::Key_F1 && w == txtVendedor) {
        pesquisarNaCaixa(txtVendedor, "TPESQUISA_VENDEDOR");
        return true;
    }
    if (enter && w == txtCidade) {
        // Moves on only when the city was found, so an unknown code has to be corrected first.
        if (consultarCidade())
            SelectNext(true);
        else
            txtCidade->setFocus();
        // Handled on both paths; passing Enter on to the base would move the focus once more.
        return true;
    }
    if (enter && w == txtVendedor) {
        // A blank box just keeps the focus, without the warning consultarVendedor would show.
        if (txtVendedor->text().trimmed().isEmpty()) {
            txtVendedor->setFocus();
            return true;
        }
        if (consultarVendedor())
            SelectNext(true);
        else
            txtVendedor->setFocus();
        return true;
    }
    return Form::FormKeyDown(e); // Enter and Down next, Up previous, Esc closes
}
