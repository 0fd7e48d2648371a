/*
 * Builds the forms that work around one purchase order: a dialog for its closing values, a form
 * that exports a chosen order to PDF, and a form that adds the selected product to the order being
 * edited. The closing dialog copies the order number from its caller, loads that row when shown
 * and stores a recalculated total when saved. The other two find their order through
 * TLCT_COMPRA::Aberto() and the globals CompraSelecionada and ProdutoSelecionado, so those must be
 * set before they are shown. The adding form changes nothing itself: it parses what was typed and
 * hands it to the order form, which must be in edit.
 */
#include "purchase_order_closing.h"

#include "purchase_order_form.h"
#include "purchase_order_prints.h"
#include "purchase_order_rules.h"

#include "core/access/form_launcher.h"
#include "core/forms/document_form.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/report_page.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

// Control and column names are plain ASCII, but the labels carry accents stored as UTF-8. Reading
// a label with fromLatin1 would turn the single letter "ã" into two wrong characters.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 100)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

// The braces fill ValoresCompra by position: product total, discount, freight, insurance, other
// expenses, down payment. Reordering the columns here would still compile, since they all have the
// same type, but would feed the wrong amounts to the total and percentage rules.
ValoresCompra valoresDe(ClientDataSet &ds)
{
    return {DecimalDoCampo(ds, "TOTAL_PRODUTO"), DecimalDoCampo(ds, "DESCONTO"), DecimalDoCampo(ds, "FRETE"),
            DecimalDoCampo(ds, "SEGURO"),        DecimalDoCampo(ds, "OUTRAS_DEPESAS"), DecimalDoCampo(ds, "ENTRADA")};
}

QLabel *painel(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    return l;
}

} // namespace

// ---- closing dialog

DefinicaoCadastro TFECHAMENTO_COMPRA::definicao()
{
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TFECHAMENTO_COMPRA"), QStringLiteral("Fechamento"),
                                             QStringLiteral("COMPRA"), QStringLiteral("COMPRA"));
    d.campoNome = QStringLiteral("COMPRA");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações antes de Sair !");
    d.comConsultar = false;
    d.comImprimir = false;
    CampoCadastro chegada = campo("dbDataChegada", "DATA_CHEGADA", "Data Chegada", 90);
    chegada.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro tipo = campo("dbTipoFrete", "TIPO_FRETE", "Tipo Frete", 90);
    tipo.itens = {QStringLiteral("CIF"), QStringLiteral("FOB")};
    tipo.tamanhoValor = 3;
    tipo.dica = QStringLiteral("CIF: o frete por conta do fornecedor; FOB: o frete por conta do comprador");
    CampoCadastro modalidade = campo("dbModFrete", "MOD_FRETE", "Modalidade Frete", 120);
    modalidade.itens = {QStringLiteral("Rodoviário"), QStringLiteral("Aéreo"), QStringLiteral("Cabotagem")};
    modalidade.tamanhoValor = 20;
    CampoCadastro notas = campo("dbAnotacao", "ANOTACAO", "Digite as Anotações aqui... (no máximo 12 linhas)", 420);
    notas.linhas = 4;
    notas.maiusculas = false;
    d.campos = {chegada,
                SoLeitura(campo("dbTotalProduto", "TOTAL_PRODUTO", "Total Produtos")),
                NaoNegativo(campo("dbDesconto", "DESCONTO", "Total desconto")),
                PainelProprio(QStringLiteral("pnlPDesconto"), {}, QStringLiteral("%")),
                NaoNegativo(campo("dbEntrada", "ENTRADA", "Valor Entrada")),
                NaoNegativo(campo("dbFrete", "FRETE", "Total Frete")),
                PainelProprio(QStringLiteral("pnlPFrete"), {}, QStringLiteral("%")),
                NaoNegativo(campo("dbSeguro", "SEGURO", "Total Seguro")),
                NaoNegativo(campo("dbOutras", "OUTRAS_DEPESAS", "Outras despesas")),
                PainelProprio(QStringLiteral("pnlTotalCalculado"), {}, QStringLiteral("TOTAL")),
                tipo,
                modalidade,
                notas};
    return d;
}

// The order number is copied at construction and the order form itself is not kept. The dialog
// works on the same connection as the order's query, but on its own dataset. Nothing is read yet:
// the row is loaded in FormShow, after the calculated fields and their handler are in place.
TFECHAMENTO_COMPRA::TFECHAMENTO_COMPRA(TLCT_COMPRA &pedido, QWidget *parent)
    : CadastroBase(definicao(), pedido.Consulta().connection(), parent), compra_(pedido.CompraAtual())
{
    ClientDataSet &t = Dados();
    for (const char *f : {"PDESCONTO", "PFRETE", "TOTAL_CALCULADO"})
        t.AddCalculatedField(QString::fromLatin1(f), FieldType::Decimal, 18, 2);
    // Works from the dataset it receives, so the percentages and the total follow the row's
    // current values. The three fields are display values: the column that gets stored, TOTAL, is
    // set separately in Grava.
    t.OnCalcFields = [](ClientDataSet &ds) {
        const ValoresCompra v = valoresDe(ds);
        ds.FieldByName(QStringLiteral("PDESCONTO")).setValue(QVariant::fromValue(PercentualDescontoCompra(v)));
        ds.FieldByName(QStringLiteral("PFRETE")).setValue(QVariant::fromValue(PercentualFreteCompra(v)));
        ds.FieldByName(QStringLiteral("TOTAL_CALCULADO")).setValue(QVariant::fromValue(TotalCalculadoCompra(v)));
    };
    const char *const paineis[][2] = {{"pnlPDesconto", "PDESCONTO"}, {"pnlPFrete", "PFRETE"},
                                      {"pnlTotalCalculado", "TOTAL_CALCULADO"}};
    // Every pair joins a panel from definicao() to a calculated field. The display is named after
    // the field, so PDESCONTO gives "lblPDESCONTO".
    for (const auto &pn : paineis) {
        auto *t = new DBText(QStringLiteral("lbl") + QString::fromLatin1(pn[1]), DATASOURCE, QString::fromLatin1(pn[1]), this);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(80);
        ColocarNoPainel(QString::fromLatin1(pn[0]), t);
    }
}

// The base prepares the form first, then the row of the order number kept by the constructor is
// loaded. A later change of the global CompraSelecionada does not move this dialog to another
// order.
void TFECHAMENTO_COMPRA::FormShow()
{
    CadastroBase::FormShow();
    Carregar(compra_);
}

// Other tags go on to the base unchanged, so saving and cancelling behave as on any register form.
void TFECHAMENTO_COMPRA::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 2 || tag == 4)
        return; // the closing values of one order: nothing is added or deleted here
    CadastroBase::Manutencao(dados, tag);
}

bool TFECHAMENTO_COMPRA::Grava()
{
    // Text still sitting in the focused control has to reach the record before anything is read.
    // Without this step, a freight typed just before saving could be missing from TOTAL.
    FieldDataLink::UpdateRecord(DATASOURCE);
    // With no edit in progress there is nothing to write, and the caller is told that no save took
    // place.
    if (!editando())
        return false;
    ClientDataSet &t = Dados();
    // TOTAL is set before the transaction so that it is written together with the values it comes
    // from. It uses TotalCompra, while the total shown on screen uses TotalCalculadoCompra; these
    // are separate rules, and swapping them could change what is stored.
    t.FieldByName(QStringLiteral("TOTAL")).setValue(QVariant::fromValue(TotalCompra(valoresDe(t))));
    return GravarNumaTransacao();
}

// Answering false leaves the key to the focused control. In the notes, Enter and the up and down
// arrows must therefore skip the base handler. Other keys, Escape among them, still go to the
// base, as do all keys pressed in the other fields.
bool TFECHAMENTO_COMPRA::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    if (w && w->objectName() == QLatin1String("dbAnotacao") && e->key() != Qt::Key_Escape &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false; // the memo keeps its lines
    return CadastroBase::FormKeyDown(e);
}

// ---- printed order

TfrmImprimirCompra::TfrmImprimirCompra(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmImprimirCompra"));
    setCaption(QStringLiteral("Compra"));
    setKeyPreview(true);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    f->addRow(QStringLiteral("Filial"), edtFilial);
    f->addRow(QStringLiteral("Número"), edtNumero);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    auto *imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("cmdImprimir"));
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    b->addWidget(imprimir);
    b->addWidget(fechar);
    v->addLayout(b);
    // Imprimir answers an empty path when it has already told the user why nothing was written, so
    // the viewer is opened only for a PDF that exists.
    connect(imprimir, &QPushButton::clicked, this, [this] {
        const QString caminho = Imprimir();
        if (!caminho.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    });
    connect(fechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmImprimirCompra::FormShow()
{
    Form::FormShow();
    // The current company is the starting value, and an order open in the order form replaces it
    // with its own FILIAL. The dataset must be active and hold a row before the field is read. The
    // number comes from CompraSelecionada, which the order form sets before it launches this one.
    int filial = EmpresaAtual;
    if (TLCT_COMPRA *p = TLCT_COMPRA::Aberto(); p && p->Dados().Active() && !p->Dados().IsEmpty())
        filial = int(p->Dados().FieldByName(QStringLiteral("FILIAL")).AsInteger());
    edtFilial->setText(QString::number(filial));
    edtNumero->setText(QString::number(CompraSelecionada));
}

// Leaves through an empty path in each failing case: a field that is not a whole number, an order
// that is not found, or an export that throws. The form stays open in all of them, so the user can
// correct the numbers and try again.
QString TfrmImprimirCompra::Imprimir(const QString &pasta)
{
    bool okFilial = false, okNumero = false;
    // toInt reports failure for blank text as well as for letters, so an empty field is refused
    // here and is not taken as number 0.
    const int filial = edtFilial->text().trimmed().toInt(&okFilial);
    const int numero = edtNumero->text().trimmed().toInt(&okNumero);
    if (!okFilial || !okNumero) {
        Dialogs::Information(QStringLiteral("Informe a filial e o número do pedido de compra !!!"));
        return {};
    }
    const DadosImpressaoCompra d = LerImpressaoCompra(VIVudorov->CONEXAO, filial, numero);
    // The order is read in full before a path is built, so an unknown number leaves no file
    // behind.
    if (!d.existe) {
        Dialogs::Information(QStringLiteral("Pedido de compra não encontrado !!!"));
        return {};
    }
    // Without a folder from the caller the PDF goes to the system's temporary folder, which is
    // what the print button uses. Order 57 becomes ordem_compra_57.pdf.
    const QString dir = pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : pasta;
    const QString caminho = QDir(dir).filePath(QStringLiteral("ordem_compra_%1.pdf").arg(numero));
    try {
        ExportarOrdemCompraPDF(caminho, d);
    } catch (const TextReportError &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
        return {};
    }
    return caminho;
}

// ---- adding a product from the product search

TfrmCompraAdicionar::TfrmCompraAdicionar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCompraAdicionar"));
    setCaption(QStringLiteral("Compra"));
    setKeyPreview(true);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    pnlProduto = painel("pnlProduto", this);
    pnlDescricao = painel("pnlDescricao", this);
    pnlMedia = painel("pnlMedia", this);
    pnlEstoque = painel("pnlEstoque", this);
    pnlTotal = painel("pnlTotal", this);
    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edtQuantidade = edit("edtQuantidade");
    edtValor = edit("edtValor");
    edtPercentual = edit("edtPercentual");
    edtDesconto = edit("edtDesconto");
    f->addRow(QStringLiteral("Produto"), pnlProduto);
    f->addRow(QStringLiteral("Descrição"), pnlDescricao);
    f->addRow(QStringLiteral("Média Venda"), pnlMedia);
    f->addRow(QStringLiteral("Estoque Atual"), pnlEstoque);
    f->addRow(QStringLiteral("Informe quantidade compra"), edtQuantidade);
    f->addRow(QStringLiteral("Valor Unitário"), edtValor);
    f->addRow(QStringLiteral("Percentual Desconto"), edtPercentual);
    f->addRow(QStringLiteral("Valor Desconto"), edtDesconto);
    f->addRow(QStringLiteral("Total"), pnlTotal);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    cmdAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    cmdAdicionar->setObjectName(QStringLiteral("cmdAdicionar"));
    cmdVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    b->addWidget(cmdAdicionar);
    b->addWidget(cmdVoltar);
    v->addLayout(b);
    // Enter moves between the edits; only a click or the accelerator adds
    for (QPushButton *b : {cmdAdicionar, cmdVoltar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdAdicionar, &QPushButton::clicked, this, [this] { Adicionar(); });
    connect(cmdVoltar, &QPushButton::clicked, this, [this] { Close(); });
}

// Refreshes the whole form for the current ProdutoSelecionado and the order form that is open at
// this moment. A product that is not found leaves the description empty and the numbers at zero.
void TfrmCompraAdicionar::FormShow()
{
    Form::FormShow();
    TLCT_COMPRA *pedido = TLCT_COMPRA::Aberto();
    // Three things must hold before adding is allowed: an order form exists, its dataset is
    // active, and its order number is not 0, the value that stands for no order. Being in edit is
    // not tested here but in Adicionar, so that the user gets a message about it.
    const bool aberto = pedido && pedido->Dados().Active() && pedido->CompraAtual() != 0;
    cmdAdicionar->setEnabled(aberto);
    if (aberto)
        setCaption(QStringLiteral("Compra Número %1 ").arg(pedido->CompraAtual()) + pedido->NomeFornecedor());
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT DESCRICAO, MEDIA, ESTOQUE, PRECO_COMPRA FROM PRODUTO WHERE EMPRESA = :EMPRESA AND "
                            "PRODUTO = :PRODUTO"));
    const bool achou = AbrirConsultaSQL(q, {EmpresaAtual, ProdutoSelecionado});
    // A missing product and a null column both count as zero, so the formatting below gets a
    // number in either case.
    auto numero = [&](const char *c) {
        const QVariant v = achou ? q.value(QString::fromLatin1(c)) : QVariant();
        return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
    };
    pnlProduto->setText(QString::number(ProdutoSelecionado));
    pnlDescricao->setText(achou ? dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))) : QString());
    pnlMedia->setText(FormatFloat(QStringLiteral("0"), numero("MEDIA")));
    pnlEstoque->setText(FormatFloat(QStringLiteral("0"), numero("ESTOQUE")));
    // Proposes the average sale as the quantity to buy, rounded to a whole number with halves
    // going to the even side: 12.5 proposes 12 and 13.5 proposes 14.
    edtQuantidade->setText(FormatFloat(QStringLiteral("0"), numero("MEDIA").roundHalfEven(0)));
    edtValor->setText(FormatFloat(QStringLiteral("###0.00"), numero("PRECO_COMPRA")));
    edtPercentual->setText(QStringLiteral("0,00"));
    edtDesconto->setText(QStringLiteral("0,00"));
    // The total stays blank until Enter is pressed on the percentage, because calcularDesconto is
    // what fills it. Adding does not depend on it: IncluirItem works out the line total itself.
    pnlTotal->clear();
    edtQuantidade->setFocus();
}

// Turns the typed percentage into a discount and a total by the same rule the order grid applies
// to its percentage column. If one of the three inputs does not parse, a message is shown and the
// earlier discount and total stay on screen.
void TfrmCompraAdicionar::calcularDesconto()
{
    const auto valorUnit = Decimal::parse(edtValor->text().trimmed());
    const auto pct = Decimal::parse(edtPercentual->text().trimmed());
    const auto quant = Decimal::parse(edtQuantidade->text().trimmed());
    if (!valorUnit || !pct || !quant) {
        Dialogs::Error(QStringLiteral("Informe números na quantidade, no valor e no percentual !!!"));
        return;
    }
    // Filled by position: quantity, unit price, discount, percentage, total. The discount and the
    // total start at zero because PercentualDigitado works them out.
    ValoresItemCompra v{*quant, *valorUnit, {}, *pct, {}};
    PercentualDigitado(v);
    edtDesconto->setText(FormatFloat(QStringLiteral("0.##"), v.desconto));
    pnlTotal->setText(FormatFloat(QStringLiteral("0.##"), v.total));
}

// Checks in order: an order form is open and the button is enabled, the order is in edit, and the
// four numbers parse. Only then is the order touched. The button test is repeated because this
// method is public and can be called without a click.
bool TfrmCompraAdicionar::Adicionar()
{
    TLCT_COMPRA *pedido = TLCT_COMPRA::Aberto();
    if (!pedido || !cmdAdicionar->isEnabled())
        return false;
    if (!pedido->EmEdicao()) {
        Dialogs::Information(
            QStringLiteral("Para incluir o produto no pedido de compra, é preciso esta em modo de edição !!!"));
        return false;
    }
    const auto quant = Decimal::parse(edtQuantidade->text().trimmed());
    const auto valorUnit = Decimal::parse(edtValor->text().trimmed());
    const auto desconto = Decimal::parse(edtDesconto->text().trimmed());
    const auto pct = Decimal::parse(edtPercentual->text().trimmed());
    if (!quant || !valorUnit || !desconto || !pct) {
        Dialogs::Error(QStringLiteral("Informe números na quantidade, no valor, no percentual e no desconto !!!"));
        return false;
    }
    // A product already on the order makes IncluirItem show its own warning and answer false, so
    // no second message is given and the form stays open.
    if (!pedido->IncluirItem(pedido->CompraAtual(), ProdutoSelecionado, *pct, *desconto, *valorUnit, *quant))
        return false;
    pedido->CalcularTotal();
    Dialogs::Information(QStringLiteral("O Produto foi adicionado no pedido de compra !!!"));
    Close();
    return true;
}

bool TfrmCompraAdicionar::FormKeyDown(QKeyEvent *e)
{
    // The discount is worked out before the base handles the key, so the discount field is already
    // filled when Enter moves on. Leaving the percentage by Tab or the mouse does not run the
    // calculation, and the discount then stays as it was.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == edtPercentual)
        calcularDesconto();
    return Form::FormKeyDown(e);
}

// Registers factories under the class names that AbrirFormulario is given. The closing dialog is
// not registered, because its constructor needs an open order; the order form creates it directly.
[[gnu::cold]] void RegistrarFormulariosImpressaoCompra()
{
    FormRegistry::registrar(QStringLiteral("TfrmImprimirCompra"), [] { return new TfrmImprimirCompra; });
    FormRegistry::registrar(QStringLiteral("TfrmCompraAdicionar"), [] { return new TfrmCompraAdicionar; });
}
