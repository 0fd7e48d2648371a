/*
 * Completes the commercial side of an order that is already open: the fields edit the current row
 * of the data module's PEDIDO dataset, which the order form shows too. Typed values reach that row
 * through the data source, and Grava flushes the control in use, works out the total from the row
 * and passes on to CadastroBase. Validar holds the checks that can stop a save. Message texts are
 * not bound to the row: they are looked up from their codes when the form is shown and again after
 * a save. The calculator buttons exchange a value with the row for the products' amount and the
 * discount, and otherwise just open the calculator.
 */
#include "order_closing_form.h"

#include "core/forms/field_side_button.h"

#include "order_closing_rules.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/tools/calculator_form.h"
#include "core/ui/db_controls.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace {

// Follows a global pointer, so the data module has to exist before the form is constructed.
RAVAzorudi &modulo() { return *VIVudorov; }

// The caption is decoded as UTF-8 because it may carry accents; control and column names are plain
// identifiers.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 100)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

// What F1 searches for, by the control that has the focus: the search form to open and the column
// that goes with it. The same four fields carry the "[F1]" hint in definicao(), so a change here
// belongs there too.
const BuscaCampo Buscas[] = {{"dbMensagem", "TPESQUISA_MENSAGEM", "MENSAGEM", true},
                             {"dbMensagemProduto", "TPESQUISA_MENSAGEM", "MENSAGEM_PRODUTO", true},
                             {"dbCodigoCobranca", "TPESQUISA_BOLETO", "CODIGO_COBRANCA", true},
                             {"dbSituacaoDocumento", "TPESQUISA_SITUACAO_PEDIDO", "SITUACAO_DOCUMENTO", true}};

// Null counts as zero, so the comparisons in Validar and the sum in Grava need no null tests of
// their own.
Decimal valor(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

// The first row is read only after AbrirConsultaSQL has reported success; otherwise the text is
// empty and the message area stays blank.
QString textoMensagem(const QVariant &codigo)
{
    ::Query q(&modulo().CONEXAO);
    q.setSQL(QStringLiteral("SELECT TEXTO FROM MENSAGEM WHERE MENSAGEM = :MENSAGEM"));
    if (!AbrirConsultaSQL(q, {codigo}))
        return QString();
    return dbvalue::toString(q.rows().front().front());
}

} // namespace

// Static because the constructor passes its result to CadastroBase before this object exists.
DefinicaoCadastro TFECHAMENTO_VENDA::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TFECHAMENTO_VENDA");
    d.titulo = QStringLiteral("MANUTENÇÃO DE PEDIDOS");
    d.tabela = QStringLiteral("PEDIDO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("PEDIDO")};
    d.campoNome = QStringLiteral("PEDIDO");
    d.codigo = ModoCodigo::Digitado;
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações!");
    // A function rather than a fixed value: the company is read when the key is needed, not when
    // the definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    CampoCadastro desconto = campo("dbDesconto", "DESCONTO", "Desconto");
    desconto.somenteLeitura = true;
    CampoCadastro percentual = campo("dbDescontoPercentual", "DESCONTO_PERCENTUAL", "%", 60);
    percentual.somenteLeitura = true;
    CampoCadastro frete = campo("dbTipoFrete", "TIPO_FRETE", "Modalidade Frete", 260);
    // The leading digit of an entry is its code; Validar fills in "9", the last one, when no mode
    // was chosen.
    frete.itens = {QStringLiteral("0 - Por Conta do Emitente"), QStringLiteral("1 - Por Conta do Destinatário/Remente"),
                   QStringLiteral("2 - Por Conta de Terceiros"), QStringLiteral("9 - Sem Frete")};
    CampoCadastro fiscal = campo("dbMensagem", "MENSAGEM", "Mensagem Fiscal", 60);
    fiscal.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro produto = campo("dbMensagemProduto", "MENSAGEM_PRODUTO", "Mensagem Produtos", 60);
    produto.dica = fiscal.dica;
    CampoCadastro cobranca = campo("dbCodigoCobranca", "CODIGO_COBRANCA", "Emitir Boleto Banco", 60);
    cobranca.dica = fiscal.dica;
    CampoCadastro situacao = campo("dbSituacaoDocumento", "SITUACAO_DOCUMENTO", "Situação", 60);
    situacao.dica = fiscal.dica;
    CampoCadastro nomeSituacao = campo("lblNomeSituacaoDocumento", "NOME_SITUACAO_DOCUMENTO", "", 260);
    // The column is cleared because this entry is a panel of the form's own: the constructor puts
    // a DBText on NOME_SITUACAO_DOCUMENTO into it, found by this control name.
    nomeSituacao.campo.clear();
    nomeSituacao.proprio = true;
    d.campos = {campo("dbSubtotal", "SUBTOTAL", "Produtos"),
                NaoNegativo(campo("dbEntrada", "ENTRADA", "Entrada")),
                desconto,
                percentual,
                NaoNegativo(campo("dbFrete", "FRETE", "Frete")),
                NaoNegativo(campo("dbSeguro", "SEGURO", "Seguro")),
                NaoNegativo(campo("dbOutros", "OUTROS", "Outras")),
                campo("dbTotal", "TOTAL", "Total"),
                fiscal,
                produto,
                campo("dbDescontoNF", "DESCONTO_NF", "Desconto Nota Fiscal", 60),
                campo("dbRomaneio", "ROMANEIO", "Romaneio", 80),
                frete,
                cobranca,
                campo("dbVolumes", "VOLUMES", "Volumes", 80),
                campo("dbPedidoCliente", "PEDIDO_CLIENTE", "Pedido Cliente", 80),
                campo("dbPedidoVendedor", "PEDIDO_VENDEDOR", "Pedido Vendedor", 80),
                situacao,
                nomeSituacao};
    d.comConsultar = true;
    d.comImprimir = true;
    return d;
}

TFECHAMENTO_VENDA::TFECHAMENTO_VENDA(QWidget *parent)
    : CadastroBase(definicao(), modulo().SQL_PEDIDO, modulo().PEDIDO, parent)
{
    lblMensagemFiscal = new QLabel(this);
    lblMensagemFiscal->setObjectName(QStringLiteral("lblMensagemFiscal"));
    lblMensagemFiscal->setWordWrap(true);
    memMensagemProduto = new QPlainTextEdit(this);
    memMensagemProduto->setObjectName(QStringLiteral("memMensagemProduto"));
    memMensagemProduto->setReadOnly(true);
    // The text comes from carregarMensagens and cannot be typed, so the memo is kept out of the
    // focus order.
    memMensagemProduto->setFocusPolicy(Qt::NoFocus);
    memMensagemProduto->setMaximumHeight(70);
    auto *nome = new DBText(QStringLiteral("lblNomeSituacao"), DATASOURCE, QStringLiteral("NOME_SITUACAO_DOCUMENTO"), this);
    ColocarNoPainel(QStringLiteral("lblNomeSituacaoDocumento"), nome);
    if (layout()) {
        layout()->addWidget(lblMensagemFiscal);
        layout()->addWidget(memMensagemProduto);
    }
    for (const char *nomeCampo : {"dbDesconto", "dbDescontoPercentual"})
        if (QWidget *w = controle(QString::fromLatin1(nomeCampo)))
            w->setEnabled(false);
    colocarCalculadoras();
    // The invoice discount starts hidden. Ctrl+A shows it, Ctrl+O hides it, and Validar shows it
    // when its value stops the save.
    mostrarDescontoNota(false);
    // typing no longer opens an approved order; "&Alterar" still does
    DATASOURCE->AntesDeEditar = [this] { return direitos().alterar && situacao() != QLatin1String("S"); };
}

// Empty when there is no row, so a comparison with "S" (invoiced) is simply false. Trimmed, so
// padding in the column cannot defeat that comparison.
QString TFECHAMENTO_VENDA::situacao()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return QString();
    return ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
}

void TFECHAMENTO_VENDA::FormShow()
{
    // the order shown in the order form, as it is: nothing is reloaded
    Form::FormShow();
    // The dataset arrives in whatever state the order form left it, and the buttons have to match
    // it.
    AtualizarBotoes();
    carregarMensagens();
}

void TFECHAMENTO_VENDA::FormClose(CloseAction &action)
{
    // the shared row stays open for the order form
    Form::FormClose(action);
}

void TFECHAMENTO_VENDA::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 2 || tag == 4 || tag == 7 || tag == 8)
        return; // there for the toolbar's shape; the order form owns these
    // Tag 3 starts an edit, which needs a row to work on.
    if (tag == 3 && (!dados.Active() || dados.IsEmpty()))
        return;
    CadastroBase::Manutencao(dados, tag);
}

// Stops at the first failing check. With a blank freight mode and an invoice discount of 100, the
// first save just fills in the freight and the second one shows the discount warning.
bool TFECHAMENTO_VENDA::Validar()
{
    ClientDataSet &ds = Dados();
    switch (ValidarFechamento(ds.FieldByName(QStringLiteral("TIPO_FRETE")).AsString(), valor(ds, "DESCONTO_NF"))) {
    case ValidacaoFechamento::FreteAjustado:
        ds.FieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("9"));
        return false;
    case ValidacaoFechamento::DescontoNotaInvalido:
        Dialogs::Information(QString::fromUtf8(AvisoDescontoNota));
        if (QWidget *w = controle(QStringLiteral("dbDescontoNF"))) {
            // Shown before it gets the focus: a hidden widget cannot take it, and the user would
            // not see which value was refused.
            mostrarDescontoNota(true);
            w->setFocus();
        }
        return false;
    case ValidacaoFechamento::Aceito:
        break;
    }
    // Equal amounts pass: 500 down on 500 of products is accepted, 500.01 is not. A null SUBTOTAL
    // counts as zero, so a down payment on an order without products is refused.
    if (valor(ds, "ENTRADA") > valor(ds, "SUBTOTAL")) {
        Dialogs::Information(QString::fromUtf8(AvisoEntradaAcimaDosProdutos));
        if (QWidget *w = controle(QStringLiteral("dbEntrada")))
            w->setFocus();
        return false;
    }
    return true;
}

bool TFECHAMENTO_VENDA::Grava()
{
    // The control being typed in may still hold a value the row does not have. It is flushed
    // first, or the total would be worked out from the old amount.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &ds = Dados();
    if (!editando())
        return false;
    AguardeProcessando aguarde;
    ValoresFechamento v;
    v.subtotal = valor(ds, "SUBTOTAL");
    v.entrada = valor(ds, "ENTRADA");
    v.frete = valor(ds, "FRETE");
    v.seguro = valor(ds, "SEGURO");
    v.outros = valor(ds, "OUTROS");
    v.desconto = valor(ds, "DESCONTO");
    v.descontoTabela = valor(ds, "DESCONTO_TABELA");
    // Products 1000, down payment 200, freight 50, own discount 100 and items' discount 20 give
    // 1000 - 200 + 50 - 120 = 730. The percentage covers the own discount alone: 100 of 1000 is
    // 10.
    const TotalFechamento t = TotalDoFechamento(v);
    ds.FieldByName(QStringLiteral("TOTAL")).setAsDecimal(t.total);
    // Without products there is no percentage, and the column keeps what it had.
    if (t.descontoPercentual)
        ds.FieldByName(QStringLiteral("DESCONTO_PERCENTUAL")).setAsDecimal(*t.descontoPercentual);
    return CadastroBase::Grava();
}

// The message codes may have changed in the edit, so their texts are looked up again.
void TFECHAMENTO_VENDA::DepoisDeGravar(bool) { carregarMensagens(); }

void TFECHAMENTO_VENDA::colocarCalculadoras()
{
    // the control beside which the button stands, and the column it works on
    const struct {
        const char *controle, *botao, *coluna;
    } botoes[] = {{"dbSubtotal", "cmdCalculadoraSubtotal", "SUBTOTAL"},
                  {"dbEntrada", "cmdCalculadoraEntrada", nullptr},
                  {"dbDesconto", "cmdCalculadoraDesconto", "DESCONTO"},
                  {"dbFrete", "cmdCalculadoraFrete", nullptr},
                  {"dbSeguro", "cmdCalculadoraSeguro", nullptr},
                  {"dbOutros", "cmdCalculadoraOutros", nullptr},
                  {"dbTotal", "cmdCalculadoraTotal", nullptr}};
    for (const auto &b : botoes) {
        QPushButton *botao =
            BotaoAoLadoDoCampo(this, controle(QString::fromLatin1(b.controle)), QString::fromLatin1(b.botao));
        // A field that yields no button is passed over; the other buttons are still placed.
        if (!botao)
            continue;
        const QString campo = b.coluna ? QString::fromLatin1(b.coluna) : QString();
        // The column name is captured by value, since the table and the loop variable are gone by
        // the time the button is clicked.
        connect(botao, &QPushButton::clicked, this, [this, campo] { calculadora(campo); });
        if (campo == QLatin1String("DESCONTO"))
            botao->setEnabled(false); // as its field
    }
}

void TFECHAMENTO_VENDA::calculadora(const QString &coluna)
{
    ClientDataSet &ds = Dados();
    const bool comPedido = ds.Active() && !ds.IsEmpty();
    std::function<void(TCalculadora &)> aoMostrar, aoFechar;
    std::optional<Decimal> resultado;
    if (coluna == QLatin1String("SUBTOTAL") && comPedido) {
        // A products' amount still being typed is flushed, so the calculator opens on what the
        // screen shows.
        FieldDataLink::UpdateRecord(DATASOURCE);
        const Decimal subtotal = valor(ds, "SUBTOTAL");
        aoMostrar = [subtotal](TCalculadora &c) { c.SetValor(subtotal); };
    } else if (coluna == QLatin1String("DESCONTO")) {
        // Captures a local by reference, which holds only while this function is running: the
        // calculator has to be closed before AbrirFormularioCom returns.
        aoFechar = [&resultado](TCalculadora &c) {
            try {
                resultado = c.GetValor();
            } catch (const ConvertError &) {
                // "Error" on the display: nothing to take
            }
        };
    }
    AbrirFormularioCom<TCalculadora>(QStringLiteral("TCalculadora"), aoMostrar, aoFechar);
    activateWindow();
    // The value is dropped unless there is an order in edit.
    if (resultado && comPedido && editando())
        ds.FieldByName(QStringLiteral("DESCONTO")).setAsDecimal(*resultado);
}

void TFECHAMENTO_VENDA::carregarMensagens()
{
    ClientDataSet &ds = Dados();
    // Cleared before the tests below, so the texts of an earlier order do not stay on screen when
    // there is no row or no code.
    memMensagemProduto->clear();
    lblMensagemFiscal->clear();
    if (!ds.Active() || ds.IsEmpty())
        return;
    const QVariant produto = ds.FieldByName(QStringLiteral("MENSAGEM_PRODUTO")).Value();
    // Null and 0 both mean no message and cost no query.
    if (!dbvalue::isNull(produto) && dbvalue::toInt(produto) != 0)
        memMensagemProduto->setPlainText(textoMensagem(produto));
    const QVariant fiscal = ds.FieldByName(QStringLiteral("MENSAGEM")).Value();
    if (!dbvalue::isNull(fiscal) && dbvalue::toInt(fiscal) != 0)
        lblMensagemFiscal->setText(textoMensagem(fiscal));
}

void TFECHAMENTO_VENDA::mostrarDescontoNota(bool visivel)
{
    QWidget *w = controle(QStringLiteral("dbDescontoNF"));
    if (!w)
        return;
    w->setVisible(visivel);
    // The caption is a separate label, recognised by its buddy, and has to follow the field or it
    // would stand alone.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == w)
            l->setVisible(visivel);
}

// Returning true ends the key here; the rest goes on to CadastroBase. F1 ends here even outside an
// edit, when it searches nothing.
bool TFECHAMENTO_VENDA::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_A) {
            mostrarDescontoNota(true);
            return true;
        }
        if (e->key() == Qt::Key_O) {
            mostrarDescontoNota(false);
            return true;
        }
    }
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, Buscas);
        return true;
    }
    if (enter && editando()) {
        ClientDataSet &ds = Dados();
        // Enter in the packing list field also marks the order with "X", and the key then goes on
        // to the base class.
        if (foco == QLatin1String("dbRomaneio"))
            ds.FieldByName(QStringLiteral("MARCADO")).setAsString(QStringLiteral("X"));
        else if (foco == QLatin1String("dbDescontoPercentual")) {
            FieldDataLink::UpdateRecord(DATASOURCE);
            ds.FieldByName(QStringLiteral("DESCONTO"))
                .setAsDecimal(valor(ds, "DESCONTO_PERCENTUAL") * valor(ds, "SUBTOTAL") * Decimal::fromString(QStringLiteral("0.01")));
        }
    }
    return CadastroBase::FormKeyDown(e);
}
