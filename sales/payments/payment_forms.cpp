/*
 * Three forms over the payment of an order: its down payment, its instalments and an order-wide
 * discount. The first two work on the order in PedidoSelecionado, the discount form on a number
 * the user types, and all of them within EmpresaAtual. The forms read the boxes, check and show
 * messages, while the rules and the writes of down payment and discount stay in pagamento_pedido.
 * Settling an instalment is handed to another form, and the list is read again afterwards.
 */
#include "payment_forms.h"

#include "down_payment.h"
#include "tele_sales_form.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sql_nomeado;
using namespace pagamento_pedido;

namespace
{

// The minimum width keeps the sunken box visible while its text is empty, as before a species is
// looked up.
QLabel *painel(QWidget *pai, const char *nome)
{
    auto *l = ComNome(new QLabel(pai), nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(240);
    return l;
}

// a typed amount ("150,00", "1.234,5"), or the conversion error
Decimal valorDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    // The currency mark and the spaces are dropped wherever they stand, so "R$ 1.234,50" is parsed
    // as "1.234,50". The error text below still quotes what the user typed.
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    const std::optional<Decimal> v = Decimal::parse(t);
    if (!v)
        throw ConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto.trimmed()));
    return *v;
}
} // namespace

// ------------------------------------------------------------- down payment

TfrmEntrada_Pedido::TfrmEntrada_Pedido(Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmEntrada_Pedido"));
    setCaption(QStringLiteral("Entrada "));
    setKeyPreview(true);
    setNavigationKeys(true);
    txtEspecie = ComNome(new QLineEdit(this), "txtEspecie");
    txtEspecie->setMaximumWidth(90);
    lblEspecie = painel(this, "lblEspecie");
    lblConta = painel(this, "lblConta");
    txtValor = ComNome(new QLineEdit(this), "txtValor");
    txtValor->setMaximumWidth(140);
    pnlStatus = ComNome(new QLabel(this), "pnlStatus");
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&Confirmar"), false);
    cmdRecibo = BotaoForm(this, "cmdRecibo", QStringLiteral("&Recibo"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdRecibo, &QPushButton::clicked, this, [this] { Recibo(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *f = new QFormLayout;
    auto *especie = new QHBoxLayout;
    especie->addWidget(txtEspecie);
    especie->addWidget(lblEspecie, 1);
    f->addRow(QStringLiteral("Espécie"), especie);
    f->addRow(QStringLiteral("Conta"), lblConta);
    auto *valor = new QHBoxLayout;
    valor->addWidget(new QLabel(QStringLiteral("R$ "), this));
    valor->addWidget(txtValor);
    valor->addStretch(1);
    f->addRow(QStringLiteral("Valor"), valor);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdOK);
    b->addWidget(cmdRecibo);
    b->addWidget(cmdSair);
    v->addLayout(b);
    v->addWidget(pnlStatus);
}

// Loads the down payment recorded on the order as the suggested amount, and keeps the customer's
// name for the receipt. The left join lets an order whose customer row is missing still show its
// amount.
void TfrmEntrada_Pedido::FormShow()
{
    Form::FormShow();
    pnlStatus->clear();
    LinhaLida p(conexao(), QStringLiteral("SELECT P.ENTRADA, C.RAZAO FROM PEDIDO P LEFT JOIN CLIENTE C ON "
                                          "C.CLIENTE = P.CLIENTE WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"));
    if (p.p("EMPRESA", EmpresaAtual).p("PEDIDO", PedidoSelecionado).abrir()) {
        txtValor->setText(FormatFloat(QStringLiteral("###,##0.00"), p.d("ENTRADA")));
        cliente_ = p.t("RAZAO");
    }
    txtEspecie->setFocus();
}

// Turns the typed species into the account that receives the money. The old account and labels are
// cleared first, so a failed lookup cannot leave the previous species' account ready for posting.
void TfrmEntrada_Pedido::LocalizarEspecie()
{
    contaCorrente_ = 0;
    lblEspecie->clear();
    lblConta->clear();
    bool ok = false;
    const int especie = txtEspecie->text().trimmed().toInt(&ok);
    // the working company's species and its account
    LinhaLida e(conexao(), QStringLiteral("SELECT E.DESCRICAO, COALESCE(E.CONTA_CORRENTE, 0) AS CONTA, "
                                          "C.DESCRICAO AS NOME_CONTA FROM ESPECIE E LEFT JOIN CONTA_CORRENTE C ON "
                                          "C.CODIGO = E.CONTA_CORRENTE AND C.EMPRESA = E.EMPRESA "
                                          "WHERE E.ESPECIE = :ESPECIE AND E.EMPRESA = :EMPRESA"));
    // `ok` is tested first, so a text that is not a whole number never reaches the database.
    if (ok && e.p("ESPECIE", especie).p("EMPRESA", EmpresaAtual).abrir()) {
        lblEspecie->setText(e.t("DESCRICAO"));
        lblConta->setText(e.t("NOME_CONTA"));
        contaCorrente_ = e.i("CONTA");
    }
    cmdOK->setEnabled(contaCorrente_ != 0);
    // One warning covers three cases: the text is no number, the company has no such species, or
    // the species has no account (COALESCE turns that into 0).
    if (contaCorrente_ == 0) {
        Dialogs::Warning(QStringLiteral("ESPECIE NAO AUTORIZADA !!!"));
        txtEspecie->setFocus();
        return;
    }
    txtValor->setFocus();
}

// Reads the box afresh at each call, so the posting and the receipt both take the amount as it
// stands then, rounded to the cent; a text that is no amount raises the conversion error.
Decimal TfrmEntrada_Pedido::valor() const { return valorDigitado(txtValor->text()).roundHalfUp(2); }

// Posts the down payment and then prints its receipt. The account found by LocalizarEspecie is
// required, and the amount is converted before anything is written, so a mistyped value stops here
// with the cash book unchanged.
void TfrmEntrada_Pedido::Confirmar()
{
    if (contaCorrente_ == 0)
        return;
    const Decimal v = valor();
    LinhaLida plano(conexao(), QStringLiteral("SELECT COALESCE(PLANO_BAIXA_RECEBER, 0) AS PLANO FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    plano.p("EMPRESA", EmpresaAtual).abrir();
    int numero = 0;
    // The result, not the state of the button, decides whether the money was posted: a new species
    // lookup enables the button again, and LancarEntrada then finds the earlier row.
    if (LancarEntrada(conexao(), EmpresaAtual, PedidoSelecionado, contaCorrente_, plano.i("PLANO"), v, numero) ==
        Entrada::JaLancada) {
        Dialogs::Warning(QStringLiteral("Atenção: A entrada desse pedido já foi lançada !!!"));
        cmdOK->setEnabled(false);
        return;
    }
    // Reached only after LancarEntrada has committed, so a printing failure does not undo the cash
    // row. The receipt button can print it again without posting.
    Recibo();
    pnlStatus->setText(QStringLiteral("CONCLUIDO !!!"));
    cmdOK->setEnabled(false);
    txtEspecie->setFocus();
}

void TfrmEntrada_Pedido::Recibo()
{
    TextReport rel;
    Recibo(rel, true);
}

// Fills in a report supplied by the caller; with `fechar` false it is left open after the last
// line.
void TfrmEntrada_Pedido::Recibo(TextReport &rel, bool fechar)
{
    LinhaLida cidade(conexao(), QStringLiteral("SELECT C.DESCRICAO FROM EMPRESA E LEFT JOIN CIDADE C ON "
                                               "C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"));
    cidade.p("EMPRESA", EmpresaAtual).abrir();
    // The receipt bears this station's date and time, while the cash row takes its date from the
    // server.
    const QDateTime agora = QDateTime::currentDateTime();
    // The values follow the member order of DadosRecibo. Six texts stand in a row (customer, city,
    // trade name, CNPJ, user, terminal), so swapping two would still compile and print them in the
    // wrong places.
    ImprimirReciboEntrada(rel,
                          {PedidoSelecionado, valor(), cliente_, cidade.t("DESCRICAO"), EmpresaFantasia, EmpresaCNPJ,
                           UsuarioAtual, NomeTerminal, agora.date(), agora.time().toString(QStringLiteral("hh:mm:ss"))},
                          fechar);
}

bool TfrmEntrada_Pedido::FormKeyDown(QKeyEvent *e)
{
    // Enter is taken here before the base form sees it, because in this field it must look the
    // species up.
    if (focusWidget() == txtEspecie) {
        if (TeclaEnter(e)) {
            LocalizarEspecie();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            // The search only fills in the code; the account is looked up at the next Enter. An
            // empty answer keeps what was typed.
            const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_ESPECIE"));
            if (!codigo.isEmpty())
                txtEspecie->setText(codigo);
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

// --------------------------------------------------------- the instalments

TfrmBaixa_Pedido::TfrmBaixa_Pedido(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_PARCELAS(&ConexaoDoFormulario(conexao)), DSP_PARCELAS(&SQL_PARCELAS), PARCELAS(&DSP_PARCELAS)
{
    // The query feeds the provider and the provider feeds PARCELAS, which the grid shows. Nothing
    // is read in the constructor: Carregar opens the chain when the form is shown.
    setObjectName(QStringLiteral("TfrmBaixa_Pedido"));
    setCaption(QStringLiteral("BAIXA PEDIDO"));
    setKeyPreview(true);
    setNavigationKeys(true);
    // Carregar supplies the values by position, company first and order second, so the two
    // parameters must keep this order. The left joins keep an instalment in the list when its plan
    // or species is missing, and a null VALOR_RECEBIDO counts as 0, so LIQUIDO is then the full
    // VALOR.
    SQL_PARCELAS.setSQL(QStringLiteral(
        "SELECT R.PEDIDO, P.FATURA, E.DESCRICAO AS ESPECIE, P.PARCELA, F.PARCELAS, R.EMISSAO, P.VALOR, "
        "COALESCE(P.VALOR_RECEBIDO, 0) AS VALOR_RECEBIDO, P.VENCIMENTO, "
        "P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) AS LIQUIDO FROM RECEBER R "
        "JOIN RECEBER_PARCELA P ON P.RECEBER = R.RECEBER LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO = :PEDIDO "
        "ORDER BY P.VENCIMENTO, P.PARCELA"));
    PARCELAS.Name = QStringLiteral("PARCELAS");
    // The sizes must hold the texts made below: the longest situation, "Pagamento Parcial", has 17
    // characters, and "03/12" has 5.
    PARCELAS.AddCalculatedField(QStringLiteral("ATRASO"), FieldType::Integer, 0);
    PARCELAS.AddCalculatedField(QStringLiteral("SITUACAO"), FieldType::String, 20);
    PARCELAS.AddCalculatedField(QStringLiteral("PCL"), FieldType::String, 5);
    // Works out the three fields for a row from its stored columns. With a VALOR of 100.00, 40.00
    // received and a due date five days ago, the row shows ATRASO 5 and "Pagamento Parcial".
    PARCELAS.OnCalcFields = [](ClientDataSet &ds) {
        const Decimal valor = ds.FieldByName(QStringLiteral("VALOR")).AsDecimal();
        const Decimal recebido = ds.FieldByName(QStringLiteral("VALOR_RECEBIDO")).AsDecimal();
        ds.FieldByName(QStringLiteral("ATRASO"))
            .setAsInteger(AtrasoParcela(dbvalue::toDate(ds.FieldByName(QStringLiteral("VENCIMENTO")).Value()),
                                        QDate::currentDate(), valor, recebido));
        ds.FieldByName(QStringLiteral("SITUACAO")).setAsString(SituacaoParcela(valor, recebido));
        ds.FieldByName(QStringLiteral("PCL"))
            .setAsString(NumeroParcela(int(ds.FieldByName(QStringLiteral("PARCELA")).AsInteger()),
                                       int(ds.FieldByName(QStringLiteral("PARCELAS")).AsInteger())));
    };
    auto *ds = new DataSource(&PARCELAS, this);
    dbgParcelas = new DBGrid(QStringLiteral("dbgParcelas"), ds, this);
    // The grid is for reading and choosing a row; a payment goes through Baixar.
    dbgParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgParcelas->setColumns({{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), 60},
                             {QStringLiteral("FATURA"), QStringLiteral("Fatura"), 70},
                             {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 100},
                             {QStringLiteral("PCL"), QStringLiteral("Parcela"), 60},
                             {QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), 80},
                             {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80},
                             {QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("Valor Recebido"), 90},
                             {QStringLiteral("LIQUIDO"), QStringLiteral("Valor Líquido"), 90},
                             {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), 80},
                             {QStringLiteral("ATRASO"), QStringLiteral("Atraso"), 50},
                             {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 120}});
    auto *v = new QVBoxLayout(this);
    v->addWidget(dbgParcelas, 1);
    resize(900, 360);
}

void TfrmBaixa_Pedido::FormShow()
{
    Form::FormShow();
    Carregar();
    dbgParcelas->setFocus();
}

// Reads the instalments again and returns to the row the user was on. The row number has to be
// taken before the query is reopened.
void TfrmBaixa_Pedido::Carregar()
{
    const int linha = PARCELAS.Active() ? PARCELAS.RecNo() : 1;
    AbrirConsulta(SQL_PARCELAS, PARCELAS, {EmpresaAtual, PedidoSelecionado});
    // Rows count from 1, and the new list may be shorter: from row 5, a reload that brings 4 rows
    // lands on row 4. An empty list has no row to go to.
    if (!PARCELAS.IsEmpty())
        PARCELAS.setRecNo(std::min(linha, PARCELAS.RecordCount()));
}

// Opens the settlement form for the current row, refusing one whose LIQUIDO is exactly 0.
void TfrmBaixa_Pedido::Baixar()
{
    if (!PARCELAS.Active() || PARCELAS.IsEmpty())
        return;
    if (PARCELAS.FieldByName(QStringLiteral("LIQUIDO")).AsDecimal() == Decimal()) {
        Dialogs::Warning(QStringLiteral("Atenção: Essa fatura já foi liquidada !!!"));
        return;
    }
    // The settlement form is opened by name with no arguments, so the invoice travels in this
    // shared variable and must be set before the call.
    FaturaReceber = int(PARCELAS.FieldByName(QStringLiteral("FATURA")).AsInteger());
    AbrirFormulario(QStringLiteral("TBAIXA_RECEBER"));
    // Brings in what was received meanwhile, so LIQUIDO and the calculated columns are up to date.
    Carregar();
}

bool TfrmBaixa_Pedido::FormKeyDown(QKeyEvent *e)
{
    // Enter on the grid settles the row; other keys, and Enter elsewhere, go on to the base form.
    if (focusWidget() == dbgParcelas && TeclaEnter(e)) {
        Baixar();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ------------------------------------------------ the order-wide discount

TfrmDescontoProduto::TfrmDescontoProduto(Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmDescontoProduto"));
    setCaption(QStringLiteral("Desconto Especial"));
    setKeyPreview(true);
    setNavigationKeys(true);
    txtPedido = ComNome(new QLineEdit(this), "txtPedido");
    txtDesconto = ComNome(new QLineEdit(QStringLiteral("0,00"), this), "txtDesconto");
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Numero do Pedido"), txtPedido);
    f->addRow(QStringLiteral("Informe o deconto"), txtDesconto);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdOK);
    b->addWidget(cmdSair);
    v->addLayout(b);
}

// Both boxes are converted first, then come the access check and the question, and only after them
// the write. Every way out before AplicarDescontoPedido therefore leaves the order as it was.
void TfrmDescontoProduto::Confirmar()
{
    bool ok = false;
    const int pedido = txtPedido->text().trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(txtPedido->text().trimmed()));
    const Decimal percentual = valorDigitado(txtDesconto->text());
    // the order form's right to change an order
    const std::optional<LinhaAcesso> acesso = LinhaAcessoItem(QStringLiteral("MNUPedidos"));
    // A supervisor passes without an access row; any other user needs a row that grants changes,
    // and having no row counts as a refusal.
    if (UsuarioSuper != QLatin1String("S") && !(acesso && acesso->alterar)) {
        Dialogs::Warning(QStringLiteral("ACESSO NEGADO !!!"));
        return;
    }
    // Any answer other than Yes, closing the box included, ends here.
    if (Dialogs::Question(Dialogs::Kind::Confirmation,
                          QStringLiteral("Atenção: Confirma a Operação ?\rTodos os item[s] do pedido serão alterados !"),
                          Dialogs::Yes | Dialogs::No) != Dialogs::Yes)
        return;
    // Declared outside the inner block so the result outlives it. The waiting notice is destroyed
    // at the block's end, before any of the messages below opens.
    Desconto r;
    {
        AguardeProcessando espera;
        r = AplicarDescontoPedido(*conexao_, EmpresaAtual, pedido, percentual);
    }
    // Both refusals come back before the first update, so the items and the order's sums are
    // unchanged in either case.
    if (r == Desconto::NaoEncontrado)
        Dialogs::Warning(QStringLiteral("Pedido não encontrado !"));
    else if (r == Desconto::Situacao)
        Dialogs::Warning(QStringLiteral("Atenção: Somente um pedido em aberto, bloqueado ou liberado pode receber o "
                                        "desconto. Nada foi alterado."));
    else
        Dialogs::Information(QStringLiteral("Concluido !!!"));
}

// Makes the forms available by name to the launcher and passes on to the tele-sales registration,
// so one call covers both groups. A form left out here could not be opened by its name.
[[gnu::cold]] void RegistrarFormulariosPagamentoPedido()
{
    FormRegistry::registrar(QStringLiteral("TfrmEntrada_Pedido"), [] { return new TfrmEntrada_Pedido; });
    FormRegistry::registrar(QStringLiteral("TfrmBaixa_Pedido"), [] { return new TfrmBaixa_Pedido; });
    FormRegistry::registrar(QStringLiteral("TfrmDescontoProduto"), [] { return new TfrmDescontoProduto; });
    RegistrarTeleVenda();
}
