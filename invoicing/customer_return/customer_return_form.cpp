/*
 * Lets the user pick an outbound invoice and three codes, shows its lines, and asks
 * DevolucaoCliente::GerarDevolucao for the return. The grid and the description panels are for
 * viewing: generation sends just the numbers in the boxes and works from the database. Showing the
 * form takes the invoice number from the working context, and a successful run puts the new
 * supplier and entry number back there before opening the inbound invoice form. Database checks
 * and writes belong to the called function; this side turns its answer into messages and focus.
 */
#include "customer_return_form.h"

#include "customer_return.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "invoicing/query_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Left joins keep a line visible when its product or brand is missing. TOTAL is price times
// quantity without the discount, so a line of 4 at 10.00 with 1.50 off shows 40.00 here and
// becomes 34.00 in the generated entry.
const char kSqlItens[] =
    "select I.ITEM, I.PRODUTO, P.DESCRICAO, M.DESCRICAO as MARCA, I.QTD, I.VALOR, "
    "coalesce(I.VALOR, 0) * coalesce(I.QTD, 0) as TOTAL, I.ALIQUOTA, I.ALIQUOTA_ICMS, I.BASE_CALCULO_ICMS, "
    "I.ALIQUOTA_PIS, I.BASE_CALCULO_PIS, I.ALIQUOTA_COFINS, I.BASE_CALCULO_COFINS, I.ALIQUOTA_IPI, "
    "I.BASE_CALCULO_IPI, I.CST_ICMS, I.CST_PIS, I.CST_COFINS, I.CST_IPI, I.CFOP "
    "from NF_SAIDA_ITEM I left join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "
    "left join MARCA M on M.MARCA = P.MARCA "
    "where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO order by I.ITEM";

// Drives the whole grid: the column count, the headings and the cells all follow this order. The
// first text must match a column or alias in kSqlItens, such as MARCA, which is the brand's
// description under another name.
const struct {
    const char *coluna, *titulo;
} kColunas[] = {{"ITEM", "Item"},
                {"PRODUTO", "Produto"},
                {"DESCRICAO", "Descrição"},
                {"MARCA", "Marca"},
                {"QTD", "Quantidade"},
                {"VALOR", "Preço"},
                {"TOTAL", "Total"},
                {"ALIQUOTA", "Alíquota"},
                {"ALIQUOTA_ICMS", "% ICMS"},
                {"BASE_CALCULO_ICMS", "BC ICMS"},
                {"ALIQUOTA_PIS", "% PIS"},
                {"BASE_CALCULO_PIS", "BC PIS"},
                {"ALIQUOTA_COFINS", "% COFINS"},
                {"BASE_CALCULO_COFINS", "BC COFINS"},
                {"ALIQUOTA_IPI", "% IPI"},
                {"BASE_CALCULO_IPI", "BC IPI"},
                {"CST_ICMS", "CST ICMS"},
                {"CST_PIS", "CST PIS"},
                {"CST_COFINS", "CST COFINS"},
                {"CST_IPI", "CST IPI"},
                {"CFOP", "CFOP"}};

// Blank or non-numeric text gives 0, because toInt returns 0 when it fails.
int numero(const QLineEdit *e) { return e->text().trimmed().toInt(); }

} // namespace

TFrmDevolucaoSaida::TFrmDevolucaoSaida(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TFrmDevolucaoSaida"));
    setCaption(QStringLiteral("Devolução - Emissão Própria"));
    setNavigationKeys(true);

    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Informe o Número da Nota Fiscal Saída"), this), 0, 0);
    txtNumero = ComNome(new QLineEdit(this), "txtNumero");
    g->addWidget(txtNumero, 0, 1);
    // Builds one row of label, code box and description panel. The box is the return value and the
    // panel comes out through the reference, so one call sets both members. The code starts as
    // "1".
    auto campo = [&](int linha, const char *rotulo, const char *nome, const char *painel, QLabel *&pnl) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        auto *e = ComNome(new QLineEdit(QStringLiteral("1"), this), nome);
        g->addWidget(e, linha, 1);
        pnl = ComNome(new QLabel(this), painel);
        pnl->setFrameShape(QFrame::Panel);
        pnl->setFrameShadow(QFrame::Sunken);
        g->addWidget(pnl, linha, 2);
        return e;
    };
    txtTransacao = campo(1, "Transação", "txtTransacao", "pnlTransacao", pnlTransacao);
    txtFormaPgto = campo(2, "Forma Pagamento", "txtFormaPgto", "pnlFormaPgto", pnlFormaPgto);
    txtEspecie = campo(3, "Espécie", "txtEspecie", "pnlEspecie", pnlEspecie);
    g->setColumnStretch(2, 1);
    raiz->addLayout(g);

    dbgItens = ComNome(new QTableWidget(this), "dbgItens");
    dbgItens->setColumnCount(int(std::size(kColunas)));
    QStringList titulos;
    for (const auto &c : kColunas)
        titulos << QString::fromUtf8(c.titulo);
    dbgItens->setHorizontalHeaderLabels(titulos);
    // Editing is off because the return copies its lines from the database; a change made in the
    // grid would not reach it.
    dbgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgItens->verticalHeader()->hide();
    raiz->addWidget(dbgItens, 1);

    auto *botoes = new QHBoxLayout;
    cmdGerar = BotaoForm(this, "cmdGerar", QStringLiteral("Gerar Entrada - Emissão Própria"));
    botoes->addStretch();
    botoes->addWidget(cmdGerar);
    raiz->addLayout(botoes);
    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    pnlStatus = ComNome(new QLabel(sb), "pnlStatus");
    sb->addWidget(pnlStatus, 1);
    raiz->addWidget(sb);

    // Calls the form's own GerarDevolucao; the entry number it returns is not needed here.
    connect(cmdGerar, &QPushButton::clicked, this, [this] { GerarDevolucao(); });
    resize(900, 480);
}

// The number is set before CarregarItens, which reads it from the box. The three codes already
// hold values, so their descriptions are looked up here instead of waiting for Enter.
void TFrmDevolucaoSaida::FormShow()
{
    Form::FormShow();
    txtNumero->setText(QString::number(NumeroNFSaida));
    CarregarItens();
    for (QLineEdit *e : {txtTransacao, txtFormaPgto, txtEspecie})
        descrever(e);
    txtNumero->setFocus();
}

void TFrmDevolucaoSaida::CarregarItens()
{
    // Emptied first, so the lines of the previous invoice do not linger when the data module is
    // missing.
    dbgItens->setRowCount(0);
    if (!VIVudorov)
        return;
    LinhasConsulta l(VIVudorov->CONEXAO, QString::fromLatin1(kSqlItens),
                     {{"EMPRESA", EmpresaAtual}, {"NUMERO", numero(txtNumero)}});
    dbgItens->setRowCount(l.count());
    for (int r = 0; r < l.count(); ++r) {
        // Selects the row that the t() calls below read from, so it has to come before the inner
        // loop.
        l.linha(r);
        // Each new item is handed to the table, which owns it from then on; setRowCount(0) at the
        // next load deletes them.
        for (int c = 0; c < int(std::size(kColunas)); ++c)
            dbgItens->setItem(r, c, new QTableWidgetItem(l.t(kColunas[c].coluna)));
    }
}

// Shows the description that belongs to the code in the given box. Which box it is decides both
// the query and the panel, and one that is neither transaction nor payment plan is treated as the
// species.
void TFrmDevolucaoSaida::descrever(QLineEdit *campo)
{
    if (!VIVudorov)
        return;
    QString sql;
    QLabel *painel = nullptr;
    if (campo == txtTransacao) {
        sql = QStringLiteral("select DESCRICAO from TRANSACAO where EMPRESA = :EMPRESA and TRANSACAO = :CODIGO");
        painel = pnlTransacao;
    } else if (campo == txtFormaPgto) {
        sql = QStringLiteral("select DESCRICAO from FORMAPGTO where FORMAPGTO = :CODIGO");
        painel = pnlFormaPgto;
    } else {
        sql = QStringLiteral("select DESCRICAO from ESPECIE where ESPECIE = :CODIGO");
        painel = pnlEspecie;
    }
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(sql);
    // Only the transaction query has an EMPRESA parameter, so it is set when present and the other
    // two queries share the rest of the path.
    if (q.FindParam(QStringLiteral("EMPRESA")))
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("CODIGO"), numero(campo));
    q.Open();
    // An unknown code empties the panel without a warning; the refusal comes when the return is
    // generated.
    painel->setText(q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))));
}

// Handles Enter on the invoice number, and F1 and Enter on the three codes, when no modifier is
// held. Handled keys return true; the rest go to the base form.
bool TFrmDevolucaoSaida::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Typing a number does not refresh the grid by itself; Enter loads the lines and then moves
    // on.
    if (e->modifiers() == Qt::NoModifier && foco == txtNumero && enter) {
        CarregarItens();
        SelectNext(true);
        return true;
    }
    // With no focused widget, or one that is not a line edit, the cast gives null and the test
    // below fails without touching it.
    auto *campo = qobject_cast<QLineEdit *>(foco);
    if (e->modifiers() == Qt::NoModifier && campo && (campo == txtTransacao || campo == txtFormaPgto || campo == txtEspecie)) {
        if (e->key() == Qt::Key_F1) {
            // The species search is the starting value, and the branches below replace it for the
            // other two boxes.
            QString pesquisa = QStringLiteral("TPESQUISA_ESPECIE");
            if (campo == txtTransacao) {
                DigitoCFOP = QStringLiteral("1");
                pesquisa = QStringLiteral("TPESQUISA_TRANSACAO_ENTRADA");
            } else if (campo == txtFormaPgto) {
                pesquisa = QStringLiteral("TPESQUISA_FORMAPGTO");
            }
            const QString escolhido = AbrirPesquisa(pesquisa);
            // An empty answer or "0" means nothing was picked, and the code in the box stays.
            if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
                campo->setText(escolhido);
            // Setting the text from code does not trigger a lookup, so the panel is refreshed
            // explicitly.
            descrever(campo);
            campo->setFocus();
            return true;
        }
        if (enter) {
            descrever(campo);
            SelectNext(true);
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

// Returns the number of the new entry, or 0 when the request was refused.
int TFrmDevolucaoSaida::GerarDevolucao()
{
    DevolucaoCliente::Pedido p;
    p.empresa = EmpresaAtual;
    p.notaSaida = numero(txtNumero);
    p.transacao = numero(txtTransacao);
    p.formaPgto = numero(txtFormaPgto);
    p.especie = numero(txtEspecie);
    // The qualified name is needed: inside this class, plain GerarDevolucao means the member
    // itself, which takes no arguments.
    const DevolucaoCliente::Resultado r = DevolucaoCliente::GerarDevolucao(VIVudorov->CONEXAO, p);
    if (!r.ok()) {
        Dialogs::Warning(r.recusa);
        using DevolucaoCliente::Campo;
        // A refusal without a field, such as a missing fiscal numbering, falls through to the
        // invoice number like one about the invoice itself.
        QLineEdit *foco = r.campo == Campo::Transacao   ? txtTransacao
                          : r.campo == Campo::FormaPgto ? txtFormaPgto
                          : r.campo == Campo::Especie   ? txtEspecie
                                                        : txtNumero;
        foco->setFocus();
        return 0;
    }
    // Both shared values are set before the inbound invoice form is opened at the end, and are
    // left untouched by a refusal.
    FornecedorSelecionado = r.fornecedor;
    NumeroNFEntrada = r.numeroEntrada;
    pnlStatus->setText(QStringLiteral("Item [%1]").arg(r.itens));
    // Shown at this point because the transaction has ended, so a message box does not hold it
    // open while waiting for the user.
    for (const QString &aviso : r.avisos)
        Dialogs::Information(aviso);
    Dialogs::Information(QStringLiteral("Concluído !"));
    AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
    return r.numeroEntrada;
}

// Stores a factory under the class name; the form is built when the lambda is called, not during
// registration.
[[gnu::cold]] void RegistrarDevolucaoCliente()
{
    FormRegistry::registrar(QStringLiteral("TFrmDevolucaoSaida"), [] { return new TFrmDevolucaoSaida; });
}
