/*
 * Builds the input panels of the stock reports, one constructor per panel. A constructor hands its
 * class name and captions to the shared base form, then adds the code edits, check boxes and stock
 * option the report needs, most of them tied to a parameter name such as MARCA or GRUPO. The
 * base's Imprimir runs the report; the medicine brand list also owns a second report, the order
 * form, which it fills from the same edits. The group and subgroup count sheets register their
 * look-up definition so that Enter on a found code starts the run.
 */
#include "stock_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/working_context.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>

namespace {

// the panel's code edit of a register, after the code edits already there
template <class F>
QLineEdit *AdicionarRegistro(F &f, RegistroEstoque registro, const char *edit, const char *painel, const char *rotulo,
                  const char *parametro, Connection *conexao, CodigoRelatorio *def = nullptr)
{
    // The names are plain ASCII and go through Latin-1, but the label goes through UTF-8, so a
    // label with accents in this source file comes out right.
    CodigoRelatorio c = relestoque::CodigoDoRegistro(registro, QString::fromLatin1(edit),
                                                     QString::fromLatin1(painel), QString::fromUtf8(rotulo),
                                                     QString::fromLatin1(parametro), conexao);
    // Lets the caller reuse the very definition the edit was made from; the count sheets hand it
    // on to imprimirAoLocalizar.
    if (def)
        *def = c;
    return f.adicionarCodigo(c);
}

} // namespace

// ------------------------------------------------------------ price lists

TRELLISTA_PRECO::TRELLISTA_PRECO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_PRECO"), QStringLiteral("RELATÓRIO"), QStringLiteral("Lista Preços"),
                           conexao, parent)
{
    // Built here instead of through AdicionarRegistro, because that helper adds the edit at once
    // and leaves no point at which to change the definition first.
    CodigoRelatorio c = relestoque::CodigoDoRegistro(RegistroEstoque::TabelaPreco, QStringLiteral("txtTabela"),
                                                     QStringLiteral("pnl_tabela"), QStringLiteral("Tabela"),
                                                     QStringLiteral("TABELA"), conexao);
    c.avisoNaoLocalizado.clear(); // the focus stays in the edit, nothing is shown
    txtTabela = adicionarCodigo(c);
    chkEstoque = adicionarCaixa(QStringLiteral("chkEstoque"), QStringLiteral("Com Estoque"),
                                QStringLiteral("COM_ESTOQUE"));
}

TRELLISTA_PRECO_GRUPO::TRELLISTA_PRECO_GRUPO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_PRECO_GRUPO"), QStringLiteral("LISTA DE PRECOS "),
                           QStringLiteral("Lista de Preços"), conexao, parent)
{
    // Passes N, while the analytic group list passes S with the same question; keep the difference
    // when one panel is copied from another.
    opcaoEstoque(QStringLiteral("Imprimir produtos com saldo zerado"), QStringLiteral("N"));
}

TRELLISTA_PRECO_GRUPO_ANALITICO::TRELLISTA_PRECO_GRUPO_ANALITICO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_PRECO_GRUPO_ANALITICO"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Lista de Preços"), conexao, parent)
{
    AdicionarRegistro(*this, RegistroEstoque::Grupo, "txtGrupo", "pnl_grupo", "Grupo", "GRUPO", conexao);
    opcaoEstoque(QStringLiteral("Imprimir produtos com saldo zerado"), QStringLiteral("S"));
}

TRELLISTA_PRECO_MARCA::TRELLISTA_PRECO_MARCA(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_PRECO_MARCA"), QStringLiteral("LISTA DE PRECOS"),
                           QStringLiteral("Lista de preços"), conexao, parent)
{
    opcaoEstoque(QStringLiteral("Imprimir produtos com saldo zerado"), QStringLiteral("N"));
}

TRELLISTA_PRECO_SUBGRUPO::TRELLISTA_PRECO_SUBGRUPO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_PRECO_SUBGRUPO"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Lista Preços"), conexao, parent)
{
    AdicionarRegistro(*this, RegistroEstoque::Subgrupo, "txtSubGrupo", "pnl_subgrupo", "Subgrupo", "SUBGRUPO", conexao);
    opcaoEstoque(QStringLiteral("imprimir produtos com saldo zerado"), QStringLiteral("S"));
}

TRELLISTA_MEDICAMENTO_GERAL::TRELLISTA_MEDICAMENTO_GERAL(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_MEDICAMENTO_GERAL"), QStringLiteral("LISTA - PRECOS"),
                           QStringLiteral("Lista Preços"), conexao, parent)
{
    opcaoEstoque(QStringLiteral("Emitir produtos com saldo de estoque zerado"), QStringLiteral("S"));
}

// This panel drives two reports: the brand list through the base's Imprimir, and pedido_ through
// FormularioPedido, which has its own data source on the form's connection.
TRELLISTA_MEDICAMENTO_MARCA::TRELLISTA_MEDICAMENTO_MARCA(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELLISTA_MEDICAMENTO_MARCA"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("LISTA DE PREÇOS"), conexao, parent),
      fontePedido_(&ConexaoDoFormulario(conexao))
{
    // Made without AdicionarRegistro because textoInicialPainel has to be set before the edit is
    // added.
    CodigoRelatorio c = relestoque::CodigoDoRegistro(RegistroEstoque::Marca, QStringLiteral("txtMarca"),
                                                     QStringLiteral("pnl_marca"), QStringLiteral("Marca"),
                                                     QStringLiteral("MARCA"), conexao);
    // Tells the user that a blank brand is a valid choice; FormKeyDown below gives Enter on the
    // blank edit that meaning.
    c.textoInicialPainel = QStringLiteral("<ENTER = TODAS>");
    adicionarCodigo(c);
    opcaoEstoque(QStringLiteral("Imprimir produtos com saldo zerado"), QStringLiteral("S"));
    // Both members exist once the constructor body runs, so the order form can be given the
    // address of its source here; FormularioPedido needs it in place before it prints.
    pedido_.setFonte(&fontePedido_);
    cmdFormulario = new QPushButton(QStringLiteral("Formlário Pedido"), Box);
    cmdFormulario->setObjectName(QStringLiteral("cmdFormulario"));
    // In a dialog, an auto-default button can be pressed by an Enter typed in another control, and
    // in this panel Enter also serves to move on from the brand edit.
    cmdFormulario->setAutoDefault(false);
    // Relies on the button row being the last item of Box's layout: with four items it is
    // itemAt(3). Index 1 places the new button right after the first one in that row. If a cast
    // gives null, the button stays a child of Box but in no layout.
    if (auto *corpo = qobject_cast<QBoxLayout *>(Box->layout()))
        if (auto *botoes = qobject_cast<QBoxLayout *>(corpo->itemAt(corpo->count() - 1)->layout()))
            botoes->insertWidget(1, cmdFormulario);
    // A widget created late goes to the end of the tab chain, so it is moved to follow cmdImprimir
    // as it does on screen.
    setTabOrder(cmdImprimir, cmdFormulario);
    connect(cmdFormulario, &QPushButton::clicked, this, [this] { FormularioPedido(); });
}

TRELLISTA_MEDICAMENTO_MARCA::~TRELLISTA_MEDICAMENTO_MARCA() = default;

// Prints the order form for the brand and option now in the panel. The values are read again on
// each call, so nothing has to be kept in step while the user types.
void TRELLISTA_MEDICAMENTO_MARCA::FormularioPedido()
{
    // Both edits are found by object name, so txtMarca and txtOpcao must keep those names. A blank
    // brand is passed on as an empty MARCA.
    pedido_.Parametros = {{QStringLiteral("MARCA"), codigo(QStringLiteral("txtMarca"))->text().trimmed()},
                          {QStringLiteral("OPCAO"), findChild<QLineEdit *>(QStringLiteral("txtOpcao"))->text()}};
    // This runs from a button's clicked signal, and Qt does not support exceptions that leave a
    // slot, so whatever the printing throws is caught and handed to tratarErro.
    try {
        pedido_.Imprimir();
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

// Takes Enter on a blank brand as "all brands" before the base can treat it as a code to look up;
// every other key goes to the base.
bool TRELLISTA_MEDICAMENTO_MARCA::FormKeyDown(QKeyEvent *e)
{
    QLineEdit *marca = codigo(QStringLiteral("txtMarca"));
    if (focusWidget() == marca && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        marca->text().trimmed().isEmpty()) {
        // Only the name panel changes. The edit itself stays blank, and that blank is what
        // FormularioPedido reads as MARCA.
        painel(QStringLiteral("txtMarca"))->setText(QStringLiteral("<<<TODAS>>> "));
        focusNextChild();
        return true;
    }
    return FormRelatorioEstoque::FormKeyDown(e);
}

// ------------------------------------------------------------ count sheets

TRELCONFERENCIA_MARCA::TRELCONFERENCIA_MARCA(Connection *conexao, QWidget *parent)
    : FormConferencia(QStringLiteral("TRELCONFERENCIA_MARCA"), conexao, parent)
{
    // No imprimirAoLocalizar follows, so Enter in this edit is left to the base and does not start
    // the run, unlike in the group and subgroup sheets.
    AdicionarRegistro(*this, RegistroEstoque::Marca, "txtMarca", "pnl_Marca", "Marca", "MARCA", conexao);
    chkLinha = adicionarCaixa(QStringLiteral("chkLinha"), QStringLiteral("Imprimir linha"), QStringLiteral("LINHA"));
    chkLinha->setChecked(true);
    setTecla(Qt::Key_F10, [this] { ReplicarProdutos(); });
}

// The permission test sits here and not in the F10 binding, so a direct call of this public method
// passes through it too.
void TRELCONFERENCIA_MARCA::ReplicarProdutos()
{
    // the copy writes products into another company
    if (!PermissaoAlterar())
        return;
    AbrirFormulario(QStringLiteral("TfrmReplicarProdutosMarca"));
}

TRELCONFERENCIA_GRUPO::TRELCONFERENCIA_GRUPO(Connection *conexao, QWidget *parent)
    : FormConferencia(QStringLiteral("TRELCONFERENCIA_GRUPO"), conexao, parent)
{
    // Filled by AdicionarRegistro through its last argument; imprimirAoLocalizar needs the edit
    // name, the look-up and the warning it carries.
    CodigoRelatorio c;
    AdicionarRegistro(*this, RegistroEstoque::Grupo, "txtGrupo", "lblNomeGrupo", "Grupo", "GRUPO", conexao, &c);
    painel(QStringLiteral("txtGrupo"))->setText(QStringLiteral("<...>"));
    imprimirAoLocalizar(c);
    // The sheet can still be run with cmdImprimir hidden, because Enter on a found group calls
    // Imprimir.
    cmdImprimir->hide();
    cmdSair->hide();
}

TRELCONFERENCIA_SUBGRUPO::TRELCONFERENCIA_SUBGRUPO(Connection *conexao, QWidget *parent)
    : FormConferencia(QStringLiteral("TRELCONFERENCIA_SUBGRUPO"), conexao, parent)
{
    // The same wiring as in the group sheet, but the buttons stay visible and the name panel keeps
    // its initial text.
    CodigoRelatorio c;
    AdicionarRegistro(*this, RegistroEstoque::Subgrupo, "txtSubGrupo", "pnl_subgrupo", "Subgrupo", "SUBGRUPO", conexao, &c);
    imprimirAoLocalizar(c);
}

// ------------------------------------------------------------ inventory and assets

TRELINVENTARIO::TRELINVENTARIO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELINVENTARIO"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Inventário de Estoque"), conexao, parent)
{
    setUsaPeriodo(true);
    setPeriodoDeTrabalho(false);
    setUmaData(QStringLiteral("txtData"), QStringLiteral("Data do Inventário"));
    // A second pointer to the base's start-date edit, not another edit: text set through one is
    // seen through the other.
    txtData = txtDTInicio;
    txtPagina = adicionarEdit(QStringLiteral("txtPagina"), QStringLiteral("Página"), QStringLiteral("PAGINA"));
    txtPagina->setText(QStringLiteral("1"));
    auto *nota1 = new QLabel(QStringLiteral("*No inventário esta Informado o preço de custo. "), Box);
    auto *nota2 = new QLabel(QStringLiteral("*Não estão impressos produtos com saldo zerado"), Box);
    if (auto *corpo = qobject_cast<QBoxLayout *>(Box->layout())) {
        // Inserting at count() - 1 keeps the last item last. With three items nota1 goes in at 2;
        // the count is then four and nota2 goes in at 3, so the notes stand in order above that
        // last item.
        corpo->insertWidget(corpo->count() - 1, nota1);
        corpo->insertWidget(corpo->count() - 1, nota2);
    }
}

// Puts today's date in the edit on each run of FormShow, so a date typed earlier does not survive
// it.
void TRELINVENTARIO::FormShow()
{
    // The base goes first; whatever it writes to the date edit is then replaced by today's date.
    FormRelatorioEstoque::FormShow();
    txtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TRELESTOQUE_PATRIMONIO::TRELESTOQUE_PATRIMONIO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELESTOQUE_PATRIMONIO"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Patrimônio - Estoque"), conexao, parent)
{
}

// ------------------------------------------------------------ exception lists

TRelProdutoInativo::TRelProdutoInativo(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRelProdutoInativo"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Produtos Inativo"), conexao, parent)
{
}

TRelProduto_Negativo::TRelProduto_Negativo(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRelProduto_Negativo"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Produto Estoque Negativo"), conexao, parent)
{
}

TRelProduto_MINIMO::TRelProduto_MINIMO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRelProduto_MINIMO"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Estoque Mínimo"), conexao, parent)
{
    // this list says it in words of its own
    Relatorio().OnAguardeInicio = [this, painel = Relatorio().OnAguardeInicio] {
        // painel is the handler that was set before this one. The capture copies it before the
        // assignment replaces it, so the call does not come back to this lambda; it may be unset,
        // hence the test.
        if (painel)
            painel();
        // Comes after the earlier handler, so this text is the one left if that handler also wrote
        // to the status bar.
        SB->showMessage(QStringLiteral("AGUARDE... PROCESSANDO !"));
    };
}
