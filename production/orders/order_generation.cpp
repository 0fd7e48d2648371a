/*
 * Turns one item of a sales order into a production order, either from code or through a dialog.
 * Both ways use the same two queries, whose current rows lido packs into an ItemParaProducao;
 * GerarOrdemProducao then takes a number and inserts the order in a transaction.
 * LerItemParaProducao reads on the connection it is given, while the dialog keeps its own queries
 * on the connection of VIVudorov. The dialog starts from PedidoSelecionado, works in EmpresaAtual
 * and leaves the new number in OPSelecionada.
 */
#include "order_generation.h"

#include "production/data/grafica_data_module.h"
#include "production/data/production_calc.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The callers pass the values as a plain list, in the order in which the parameters stand here.
// The alias PEDIDO_MANUAL is the name lido looks up, so the two must change together.
const char *kPedido = "SELECT PEDIDO, PEDIDO_VENDEDOR AS PEDIDO_MANUAL, CLIENTE, VENDEDOR, TRANSPORTADOR FROM PEDIDO "
                      "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO";
// The inner join means that an item whose product is missing from PRODUTO in the same company
// gives no row and counts as not found.
const char *kItem = "SELECT I.PRODUTO, P.DESCRICAO, I.QTD, P.CONVERTER_FATOR AS FATOR FROM PEDIDO_ITEM I "
                    "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                    "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO AND I.ITEM = :ITEM";

// A NULL column reads as 0 here, and as a zero Decimal in the next function, so an order can be
// made from incomplete rows.
int inteiro(const ::Query &q, const char *c)
{
    const QVariant v = q.value(QString::fromLatin1(c));
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}
Decimal decimal(const ::Query &q, const char *c)
{
    const QVariant v = q.value(QString::fromLatin1(c));
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}

// Reads the rows the two queries stand on and does not move them, so both must be open on a row
// beforehand.
ItemParaProducao lido(const ::Query &pedido, const ::Query &item)
{
    ItemParaProducao i;
    i.pedido = inteiro(pedido, "PEDIDO");
    i.pedidoManual = inteiro(pedido, "PEDIDO_MANUAL");
    i.cliente = inteiro(pedido, "CLIENTE");
    i.vendedor = inteiro(pedido, "VENDEDOR");
    i.produto = inteiro(item, "PRODUTO");
    i.quantidade = decimal(item, "QTD");
    i.fator = decimal(item, "FATOR");
    return i;
}

} // namespace

std::optional<ItemParaProducao> LerItemParaProducao(Connection &conexao, int empresa, int pedido, int item)
{
    ::Query p(&conexao), i(&conexao);
    p.setSQL(QString::fromLatin1(kPedido));
    i.setSQL(QString::fromLatin1(kItem));
    // The item is looked up only after the sales order has been found.
    if (!AbrirConsultaSQL(p, {empresa, pedido}) || !AbrirConsultaSQL(i, {empresa, pedido, item}))
        return std::nullopt;
    return lido(p, i);
}

int GerarOrdemProducao(Connection &conexao, int empresa, const ItemParaProducao &item)
{
    // Taken before the transaction below begins; the same value goes into the row and back to the
    // caller.
    const int numero = ProximoNumeroProducao(conexao);
    // Read once, so emissao and pedido_data get the same day even around midnight. pedido_data is
    // thus the day of generation, not a date read from the sales order.
    const QDate hoje = QDate::currentDate();
    ::Query q(&conexao);
    q.setSQL(QStringLiteral(
        "insert into ordem_producao (empresa, numero, pedido, emissao, pedido_data, numero_manual, situacao, cliente, "
        "vendedor, produto, quantidade, maquina, impressor, conferente_1, conferente_2, embalador, converter_fator) "
        "values (:empresa, :numero, :pedido, :emissao, :pedido_data, :numero_manual, 'N', :cliente, :vendedor, "
        ":produto, :quantidade, 0, 0, 0, 0, 0, :converter_fator)"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("numero"), numero);
    q.setParam(QStringLiteral("pedido"), item.pedido);
    q.setParam(QStringLiteral("emissao"), hoje);
    q.setParam(QStringLiteral("pedido_data"), hoje);
    q.setParam(QStringLiteral("numero_manual"), item.pedidoManual);
    q.setParam(QStringLiteral("cliente"), item.cliente);
    q.setParam(QStringLiteral("vendedor"), item.vendedor);
    q.setParam(QStringLiteral("produto"), item.produto);
    q.setParam(QStringLiteral("quantidade"), QVariant::fromValue(item.quantidade));
    // The factor is made whole only at this point; ItemParaProducao still carries it as stored.
    q.setParam(QStringLiteral("converter_fator"), QVariant::fromValue(producao::Inteiro(item.fator)));
    TransactionScope tx(conexao);
    q.ExecSQL();
    // Reached only if the insert did not throw, so a number is returned only for an order that was
    // committed.
    tx.commit();
    return numero;
}

// ---------------------------------------------------------------- the dialog

TfrmGerarOP::TfrmGerarOP(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmGerarOP"));
    setWindowTitle(QStringLiteral("Gerar Ordem Produção"));
    setNavigationKeys(true);
    // VIVudorov must exist before the form is built. The SQL is set once here, and pesquisar later
    // supplies only the values.
    PESQUISA_PEDIDO.setConnection(&VIVudorov->CONEXAO);
    PESQUISA_PEDIDO.setSQL(QString::fromLatin1(kPedido));
    PESQUISA_ITEM.setConnection(&VIVudorov->CONEXAO);
    PESQUISA_ITEM.setSQL(QString::fromLatin1(kItem));

    auto *grade = new QGridLayout;
    txtPedido = ComNome(new QLineEdit(this), "txtPedido");
    txtItem = ComNome(new QLineEdit(this), "txtItem");
    pnl_produto = ComNome(new QLabel(this), "pnl_produto");
    pnl_descricao = ComNome(new QLabel(this), "pnl_descricao");
    for (QLabel *l : {pnl_produto, pnl_descricao})
        l->setFrameShape(QFrame::Panel);
    grade->addWidget(new QLabel(QStringLiteral("Pedido"), this), 0, 0);
    grade->addWidget(txtPedido, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Item"), this), 1, 0);
    grade->addWidget(txtItem, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Produto"), this), 2, 0);
    grade->addWidget(pnl_produto, 2, 1);
    grade->addWidget(pnl_descricao, 3, 0, 1, 2);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&Gerar Ordem Produção"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { cmdFinalizarClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdFinalizar);
    // This layout belongs to the form and takes over the other two, so Qt deletes all three with
    // the form.
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(grade);
    tudo->addLayout(botoes);
    resize(460, 200);
}

// Each showing drops what was typed before, goes back to the current sales order and item 1, and
// searches at once so that the product is visible from the start.
void TfrmGerarOP::FormShow()
{
    txtPedido->setText(QString::number(PedidoSelecionado));
    txtItem->setText(QStringLiteral("1"));
    pesquisar();
    txtItem->setFocus();
}

// Text that is not a number becomes 0 and is searched as such. The panels follow the item query
// alone; whether the sales order was found is tested in cmdOKClick.
void TfrmGerarOP::pesquisar()
{
    AbrirConsultaSQL(PESQUISA_PEDIDO, {EmpresaAtual, txtPedido->text().trimmed().toInt()});
    const bool item = AbrirConsultaSQL(PESQUISA_ITEM, {EmpresaAtual, txtPedido->text().trimmed().toInt(),
                                                       txtItem->text().trimmed().toInt()});
    pnl_produto->setText(item ? QString::number(inteiro(PESQUISA_ITEM, "PRODUTO")) : QString());
    pnl_descricao->setText(item ? dbvalue::toString(PESQUISA_ITEM.value(QStringLiteral("DESCRICAO"))).trimmed()
                                : QString());
}

bool TfrmGerarOP::FormKeyDown(QKeyEvent *e)
{
    // Enter in the item field refreshes the product shown, and the key still goes on to Form for
    // its usual handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtItem)
        pesquisar();
    return Form::FormKeyDown(e);
}

void TfrmGerarOP::cmdOKClick()
{
    if (txtItem->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o item !"));
        txtItem->setFocus();
        return;
    }
    // The fields may have been edited since the last search, so it is run again; the rows checked
    // next are then the same ones the order is made from.
    pesquisar();
    if (PESQUISA_ITEM.IsEmpty() || PESQUISA_PEDIDO.IsEmpty()) {
        Dialogs::Information(QStringLiteral("Item não encontrado !!!"));
        txtItem->setFocus();
        return;
    }
    // Nothing has been written yet, so a refusal just returns to the open dialog.
    if (!Dialogs::Confirm(QStringLiteral("Confirma a operação ?")))
        return;
    // Assigned only after the order is saved; if that throws, OPSelecionada keeps its former
    // value.
    OPSelecionada = GerarOrdemProducao(VIVudorov->CONEXAO, EmpresaAtual, lido(PESQUISA_PEDIDO, PESQUISA_ITEM));
    Dialogs::Information(QStringLiteral("A Ordem de Produção %1 Foi Gerada com sucesso !!!").arg(OPSelecionada));
}

[[gnu::cold]] void RegistrarGeracaoOrdemProducao()
{
    // Registers a maker, not a form: the constructor, which needs VIVudorov, runs only when the
    // lambda is called.
    FormRegistry::registrar(QStringLiteral("TfrmGerarOP"), [] { return new TfrmGerarOP; });
}
