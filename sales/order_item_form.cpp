/*
 * Drives the editing of one order item: Enter on a field applies that field's rule, and the
 * numbered commands of Manutencao insert, edit, delete, save, cancel or close. Product prices,
 * limits and table price are looked up in the database, the rule routines work on a ValoresItem
 * copied out of the row, and the result is written back to the row. Saving runs Validar and then
 * Grava, whose Post ends the edit. The ITEM and PEDIDO datasets are shared with the rest of the
 * program, so the bounds lifted on opening have to be put back on closing.
 */
#include "order_item_form.h"

#include "order_item_product.h"
#include "order_item_dataset.h"
#include "order_item_rules.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>

namespace {

RAVAzorudi &modulo() { return *VIVudorov; }
Connection &conexao() { return modulo().CONEXAO; }

// The label is decoded as UTF-8 because labels carry accents, as in "Valor Unitário"; control and
// column names are plain ASCII.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 90)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}



bool editandoDados(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

// what a field's edit holds: nothing when its text is empty
std::optional<Decimal> digitado(QWidget *w)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    // A missing edit, an empty one and text that is no number all answer nothing, so a caller
    // cannot tell them apart, but it can tell them from a typed 0.
    if (!e || e->text().trimmed().isEmpty())
        return std::nullopt;
    try {
        return TextoParaValor(e->text());
    } catch (const ErroConversao &) {
        return std::nullopt;
    }
}

// Looks up the product of the current row under the order's TABELA, anew on each call, so it
// follows whatever PRODUTO holds at that moment. Without a product code no lookup is made.
std::optional<ProdutoLido> produtoAtual()
{
    ClientDataSet &i = modulo().ITEM;
    const long long produto = InteiroDaColuna(i, "PRODUTO");
    if (produto == 0)
        return std::nullopt;
    return LerProdutoDoPedido(conexao(), EmpresaAtual, int(produto), modulo().PEDIDO.FieldByName(QStringLiteral("TABELA")).Value());
}

// Answers 0 when the query gives no row to read or the seller's COMISSAO is null.
Decimal comissaoDoVendedor()
{
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT COMISSAO FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR"));
    if (!AbrirConsultaSQL(q, {InteiroDaColuna(modulo().PEDIDO, "VENDEDOR")}))
        return Decimal();
    const QVariant v = q.rows().front().front();
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}

// The two values are read by position, so the order of the columns in the SELECT has to match r[0]
// and r[1]. When the query gives nothing the default conditions are answered.
CondicoesPlano condicoesDoPlano()
{
    CondicoesPlano c;
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT DESCONTO, ACRESCIMO FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO"));
    if (!AbrirConsultaSQL(q, {InteiroDaColuna(modulo().PEDIDO, "FORMAPGTO")}))
        return c;
    const Row &r = q.rows().front();
    c.desconto = dbvalue::isNull(r[0]) ? Decimal() : dbvalue::toDecimal(r[0]);
    c.acrescimo = dbvalue::isNull(r[1]) ? Decimal() : dbvalue::toDecimal(r[1]);
    return c;
}



} // namespace

// The control names given here are looked up again as text by Validar, enterProduto and
// FormKeyDown, and the constructor fills the two panels by name, so renaming one means changing it
// in those places too.
DefinicaoCadastro TLCT_VENDA_ITEM::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLCT_VENDA_ITEM");
    d.titulo = QStringLiteral("Pedido");
    d.tabela = QStringLiteral("PEDIDO_ITEM");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("PEDIDO"), QStringLiteral("ITEM")};
    d.campoNome = QStringLiteral("PRODUTO");
    d.codigo = ModoCodigo::Digitado;
    d.comConsultar = false;
    d.comImprimir = false;
    // A lambda, so company and order are read when the key is asked for and not when the
    // definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual, PedidoSelecionado}; };
    CampoCadastro item = campo("dbItem", "ITEM", "Item", 60);
    // The number is given by incluir and is part of the key, so it is not typed.
    item.somenteLeitura = true;
    CampoCadastro descricao;
    descricao.controle = QStringLiteral("pnlDescricao");
    // Panels marked as the form's own carry no column; the constructor puts the widgets into them.
    descricao.proprio = true;
    CampoCadastro leitor;
    leitor.controle = QStringLiteral("pnlLeitor");
    leitor.proprio = true;
    d.campos = {item,
                leitor,
                campo("dbCodigo", "PRODUTO", "Produto"),
                descricao,
                campo("dbQtd", "QTD", "Quantidade"),
                campo("dbValor", "VALOR", "Valor Unitário"),
                campo("dbDesconto", "DESCONTO", "Valor Desconto"),
                campo("dbDescontoPercentual", "DESCONTO_PERCENTUAL", "% Desconto"),
                campo("dbComissao", "COMISSAO", "% Comissão")};
    return d;
}

// definicao is static because its result is needed to build the base, before this object exists.
TLCT_VENDA_ITEM::TLCT_VENDA_ITEM(QWidget *parent) : CadastroBase(definicao(), modulo().SQL_ITEM, modulo().ITEM, parent)
{
    chkLeitor = new QCheckBox(QStringLiteral("Utilizar Leitor"), this);
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    lblCodigoBarras = new QLabel(QStringLiteral("Codigo EAN"), this);
    lblCodigoBarras->setObjectName(QStringLiteral("lblCodigoBarras"));
    txtCodigoBarras = new QLineEdit(this);
    txtCodigoBarras->setObjectName(QStringLiteral("txtCodigoBarras"));
    // An EAN-13 code has 13 digits, so the edit takes no more.
    txtCodigoBarras->setMaxLength(13);
    ColocarNoPainel(QStringLiteral("pnlLeitor"), chkLeitor);
    ColocarNoPainel(QStringLiteral("pnlLeitor"), lblCodigoBarras);
    ColocarNoPainel(QStringLiteral("pnlLeitor"), txtCodigoBarras);
    lblDescricao = new DBText(QStringLiteral("lblDescricao"), DATASOURCE, QStringLiteral("DESCRICAO"), this);
    imgFoto = new QLabel(this);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(120, 120);
    imgFoto->setScaledContents(true);
    ColocarNoPainel(QStringLiteral("pnlDescricao"), lblDescricao);
    ColocarNoPainel(QStringLiteral("pnlDescricao"), imgFoto);
    // The signal comes only when the box changes, so the hidden state at opening is set by
    // FormShow.
    connect(chkLeitor, &QCheckBox::toggled, this, [this](bool on) {
        lblCodigoBarras->setVisible(on);
        txtCodigoBarras->setVisible(on);
    });
}

// A closed order dataset answers an empty text, which direitos treats as not approved. Trimming
// keeps padding from spoiling the comparison with "S".
QString TLCT_VENDA_ITEM::situacaoPedido() const
{
    ClientDataSet &p = modulo().PEDIDO;
    return p.Active() ? p.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() : QString();
}

DireitosCadastro TLCT_VENDA_ITEM::direitos() const
{
    // an approved order's items stay as they are, except for the supervisor
    const bool pode = UsuarioSuper == QLatin1String("S") || situacaoPedido() != QLatin1String("S");
    return {pode, pode, pode};
}

// Each show has to be matched by a FormClose: suspending twice in a row would keep the emptied
// rules as if they were the grid's own, and the bounds would be lost.
void TLCT_VENDA_ITEM::FormShow()
{
    // the item current in the order form, as it is
    limitesDaGrade_ = SuspenderLimitesDoItem(Dados());
    Form::FormShow();
    lblCodigoBarras->hide();
    txtCodigoBarras->hide();
    carregarFoto();
    AtualizarBotoes();
}

void TLCT_VENDA_ITEM::FormClose(CloseAction &action)
{
    RestaurarLimitesDoItem(Dados(), limitesDaGrade_);
    Form::FormClose(action);
}

// Takes the first file that exists: for product 42 it tries 000042.jpg, then 42.jpg, then the
// general foto.jpg. The old picture is cleared first, so when none of them is there the label
// stays empty instead of showing another product.
void TLCT_VENDA_ITEM::carregarFoto()
{
    imgFoto->clear();
    const long long produto = Dados().Active() ? InteiroDaColuna(Dados(), "PRODUTO") : 0;
    const QDir pasta(QDir(PastaSistema).filePath(QStringLiteral("imagem/produto")));
    // Padding fills up to six digits and does not cut longer codes: 1234567 stays whole.
    for (const QString &nome : {QString::number(produto).rightJustified(6, QLatin1Char('0')) + QStringLiteral(".jpg"),
                                QString::number(produto) + QStringLiteral(".jpg"), QStringLiteral("foto.jpg")}) {
        if (pasta.exists(nome)) {
            imgFoto->setPixmap(QPixmap(pasta.filePath(nome)));
            return;
        }
    }
}

// Opens a new row with its key, its number and starting zeros, then puts the focus where the
// product is given: the bar code edit when the reader is in use, the code field otherwise.
void TLCT_VENDA_ITEM::incluir()
{
    ClientDataSet &i = Dados();
    if (!i.Active() || !modulo().PEDIDO.Active() || modulo().PEDIDO.IsEmpty())
        return; // no order on show in the order form
    // The row being typed is closed first, before the numbers are read and another row is opened.
    if (editandoDados(i))
        i.Post();
    int ultimo = 0;
    // The new number is the highest in use plus one, not the row count plus one, since deletions
    // leave gaps: with items 1, 2 and 4 the new one is 5, where a count would give 4 again. An
    // empty list starts at 1.
    const int col = i.FieldByName(QStringLiteral("ITEM")).index();
    for (int r = 0; r < i.RecordCount(); ++r)
        ultimo = std::max(ultimo, int(dbvalue::toInt(i.cell(r, col))));
    i.Append();
    i.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
    i.FieldByName(QStringLiteral("PEDIDO")).setValue(modulo().PEDIDO.FieldByName(QStringLiteral("PEDIDO")).Value());
    i.FieldByName(QStringLiteral("ITEM")).setValue(ultimo + 1);
    for (const char *c : {"DESCONTO", "DESCONTO_PERCENTUAL", "VALOR", "CUSTO", "QTD"})
        i.FieldByName(QString::fromLatin1(c)).setAsDecimal(Decimal());
    i.FieldByName(QStringLiteral("PROMOCAO")).setAsString(QStringLiteral("N"));
    i.FieldByName(QStringLiteral("CONFERENCIA")).setAsString(QStringLiteral("N"));
    QWidget *foco = chkLeitor->isChecked() ? static_cast<QWidget *>(txtCodigoBarras) : controle(QStringLiteral("dbCodigo"));
    if (foco)
        foco->setFocus();
}

// The tag chooses the command: 2 inserts, 3 edits, 4 deletes, 5 saves, 6 cancels and 9 closes. The
// early returns in 3 and 4 leave the row and the buttons as they were.
void TLCT_VENDA_ITEM::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        if (direitos().incluir)
            incluir();
        break;
    case 3:
        if (!dados.Active() || dados.IsEmpty() || InteiroDaColuna(dados, "ITEM") == 0) {
            Dialogs::Information(QStringLiteral("F2 - Incluir Produto"));
            return;
        }
        dados.Edit();
        break;
    case 4:
        if (!dados.Active() || dados.IsEmpty() || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
            return;
        dados.Delete(); // leaves with the order's next save
        break;
    case 5:
        // What the controls hold goes into the record first, because Validar takes the price and
        // the discount amount from the columns.
        FieldDataLink::UpdateRecord(DATASOURCE);
        // Grava runs only after Validar accepts; the focus then goes back to the product code.
        if (Validar() && Grava()) {
            if (QWidget *w = controle(QStringLiteral("dbCodigo")))
                w->setFocus();
        }
        break;
    case 6:
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
            dados.Cancel();
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
    AtualizarBotoes();
}

// Gathers the item for ValidarItem and acts on its answer. Quantity, discounts and commission come
// from the text of the edits, so an empty field can be told from a 0, while price and discount
// amount also come from the columns. With no edit open it answers false without a message, and a
// save then does nothing.
bool TLCT_VENDA_ITEM::Validar()
{
    ClientDataSet &i = Dados();
    if (!editandoDados(i))
        return false;
    const std::optional<ProdutoLido> p = produtoAtual();
    ItemAValidar v;
    // An unknown product is checked with an empty NCM and an allowed discount of 0.
    v.ncm = p ? p->ncm : QString();
    v.qtd = digitado(controle(QStringLiteral("dbQtd")));
    v.desconto = digitado(controle(QStringLiteral("dbDesconto")));
    v.descontoPercentual = digitado(controle(QStringLiteral("dbDescontoPercentual")));
    v.comissao = digitado(controle(QStringLiteral("dbComissao")));
    v.valor = DecimalDaColuna(i, "VALOR");
    v.descontoLiquido = DecimalDaColuna(i, "DESCONTO");
    v.descontoPermitido = p ? p->regras.descontoPermitido : Decimal();
    v.supervisor = UsuarioSuper == QLatin1String("S");
    v.usuario = UsuarioAtual;
    const ValidacaoItem r = ValidarItem(v);
    // Warnings are shown whether or not the item is accepted; only a refusal below stops the save.
    for (const QString &a : r.avisos)
        Dialogs::Warning(a);
    if (r.aceito)
        return true;
    // A refusal may also ask for the offending value to be zeroed, which is done before the
    // message is shown.
    if (r.zerarQtd)
        i.FieldByName(QStringLiteral("QTD")).setAsDecimal(Decimal());
    if (r.zerarDesconto)
        i.FieldByName(QStringLiteral("DESCONTO")).setAsDecimal(Decimal());
    Dialogs::Information(r.recusa);
    // Maps the column named by the refusal to the control to focus; a column not in this table
    // leaves the focus where it is.
    static const std::pair<const char *, const char *> focos[] = {{"QTD", "dbQtd"},
                                                                  {"DESCONTO", "dbDesconto"},
                                                                  {"DESCONTO_PERCENTUAL", "dbDescontoPercentual"},
                                                                  {"COMISSAO", "dbComissao"},
                                                                  {"VALOR", "dbValor"}};
    for (const auto &[coluna, nome] : focos)
        if (r.campo == QLatin1String(coluna))
            if (QWidget *w = controle(QString::fromLatin1(nome)))
                w->setFocus();
    return false;
}

// Posts the item once PrepararGravacaoItem agrees. On a refusal its reason is shown, no value has
// been written back and the row stays open for correction.
bool TLCT_VENDA_ITEM::Grava()
{
    ClientDataSet &i = Dados();
    // Done here as well because Grava is public and can be called without passing through
    // Manutencao.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editandoDados(i))
        return false;
    const std::optional<ProdutoLido> p = produtoAtual();
    ValoresItem v = ValoresDoItem(i);
    // The cost is taken from the product again at each save and rounded to 2 places, replacing
    // whatever the row held; without a product it is 0.
    v.custo = p ? Arredondar2(p->regras.custo) : Decimal();
    QString recusa;
    if (!PrepararGravacaoItem(v, p ? p->regras.precoTabela : Decimal(), UsuarioSuper == QLatin1String("S"), recusa)) {
        Dialogs::Information(recusa);
        return false;
    }
    EscreverValoresItem(i, v);
    i.Post();
    AtualizarBotoes();
    return true;
}

// Fills the item from the product just typed. It answers false, with a message and the values
// untouched, when the code is empty, 0 or not found.
bool TLCT_VENDA_ITEM::enterProduto()
{
    ClientDataSet &i = Dados();
    // produtoAtual reads the PRODUTO column, so the typed code has to be in the record before the
    // lookup.
    FieldDataLink::UpdateRecord(DATASOURCE);
    const std::optional<ProdutoLido> p = produtoAtual();
    if (!p) {
        Dialogs::Information(QStringLiteral("Atenção: Registro Inexistente !!!"));
        return false;
    }
    carregarFoto();
    // Price, discounts, cost and commission are all worked out anew from the product, the seller's
    // commission and the plan's conditions, replacing earlier typing in the row.
    const ValoresItem v = ItemDoProdutoNoFormulario(p->regras, comissaoDoVendedor(), condicoesDoPlano());
    const int produto = int(InteiroDaColuna(i, "PRODUTO"));
    const int atual = int(InteiroDaColuna(i, "ITEM"));
    const std::vector<std::pair<int, int>> lista = ProdutosDosOutrosItens(i);
    EscreverValoresItem(i, v);
    // A product already on another item is pointed out but not refused: the item keeps it and the
    // filling goes on.
    if (const int outro = ItemComProduto(lista, produto, atual))
        Dialogs::Warning(TextoProdutoRepetido(outro, p->descricao));
    // The quantity starts over at 1 each time: retyping the code of an item with quantity 5 brings
    // it back to 1.
    i.FieldByName(QStringLiteral("QTD")).setAsDecimal(Decimal(1));
    if (QWidget *w = controle(QStringLiteral("dbValor")))
        w->setFocus();
    return true;
}

// Takes the product from the bar code edit. A code that finds nothing clears the edit and keeps
// the focus there, ready for the next reading.
void TLCT_VENDA_ITEM::enterCodigoBarras()
{
    const int produto = ProdutoDoCodigoBarras(conexao(), EmpresaAtual, txtCodigoBarras->text());
    if (produto == 0) {
        txtCodigoBarras->clear();
        txtCodigoBarras->setFocus();
        return;
    }
    ClientDataSet &i = Dados();
    // From a browsed list a reading opens a new item; with an item already open it changes that
    // item's product instead.
    if (i.State() == DataSetState::Browse)
        incluir();
    // Has to come before produtoAtual, which looks up the product by this column.
    i.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto);
    const std::optional<ProdutoLido> p = produtoAtual();
    ValoresItem v = ValoresDoItem(i);
    v.descontoPercentual = Decimal();
    // Order type "V" takes the retail price, any other type the wholesale one. Unlike
    // enterProduto, this path applies neither the plan's conditions nor the seller's commission.
    const bool varejo = modulo().PEDIDO.FieldByName(QStringLiteral("TIPO_VENDA")).AsString().trimmed() == QLatin1String("V");
    v.valor = p ? Arredondar2(varejo ? p->precoVarejo : p->regras.precoAtacado) : Decimal();
    v.custo = p ? Arredondar2(p->regras.custo) : Decimal();
    EscreverValoresItem(i, v);
    i.FieldByName(QStringLiteral("QTD")).setAsDecimal(Decimal(1));
    if (QWidget *w = controle(QStringLiteral("dbQtd")))
        w->setFocus();
}

// Works out the commission from the price after discount: a price of 100 with a discount of 10 is
// weighed as 90 against the table price. It reads the row, so callers must have written new values
// there first.
void TLCT_VENDA_ITEM::aplicarComissao()
{
    ClientDataSet &i = Dados();
    const std::optional<ProdutoLido> p = produtoAtual();
    const Decimal tabela = p ? p->regras.precoTabela : Decimal();
    ValoresItem v = ValoresDoItem(i);
    const ComissaoCalculada c = ComissaoProporcional(p ? p->regras.descontoPermitido : Decimal(), v.comissao,
                                                     v.valor - v.desconto, tabela, comissaoDoVendedor());
    Decimal comissao = c.comissao;
    // Zerada only informs the user. Perguntar leaves the choice to them: yes makes the commission
    // 0, no keeps the calculated one.
    if (c.caso == ComissaoCalculada::Zerada)
        Dialogs::Information(QString::fromUtf8(AvisoComissaoZerada));
    else if (c.caso == ComissaoCalculada::Perguntar && Dialogs::Confirm(PerguntaZerarComissao(c)))
        comissao = Decimal();
    v.comissao = comissao;
    EscreverValoresItem(i, v);
}

// Decides by the name of the focused control. Answering true ends the key here; what is not
// handled goes to the base.
bool TLCT_VENDA_ITEM::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    ClientDataSet &i = Dados();
    if (e->key() == Qt::Key_F7) {
        // The customer is put in the shared variable before the consultation is opened.
        ClienteSelecionado = int(InteiroDaColuna(modulo().PEDIDO, "CLIENTE"));
        AbrirFormulario(QStringLiteral("TCONSULTA_VENDA_CLIENTE"));
        return true;
    }
    // Stands before the editing test because a reading may begin with no item open;
    // enterCodigoBarras then inserts one.
    if (enter && foco == QLatin1String("txtCodigoBarras")) {
        enterCodigoBarras();
        return true;
    }
    if (enter && editandoDados(i)) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        // The product is looked up only for the price and the two discount fields, which need the
        // table price; Enter elsewhere costs no query here. The prefix covers dbDescontoPercentual
        // too.
        const std::optional<ProdutoLido> p = foco.startsWith(QLatin1String("dbDesconto")) || foco == QLatin1String("dbValor")
                                                 ? produtoAtual()
                                                 : std::nullopt;
        const Decimal tabela = p ? p->regras.precoTabela : Decimal();
        ValoresItem v = ValoresDoItem(i);
        // The key ends here whether or not the product was found, since enterProduto sets the
        // focus itself on success and the user stays on the code otherwise.
        if (foco == QLatin1String("dbCodigo")) {
            if (!enterProduto())
                return true;
            return true;
        }
        if (foco == QLatin1String("dbValor")) {
            PrecoDigitadoNoFormulario(v, tabela);
            // Written before aplicarComissao, which reads price and discount back from the row;
            // the other way round it would use the old ones.
            EscreverValoresItem(i, v);
            aplicarComissao();
            i.FieldByName(QStringLiteral("CUSTO")).setAsDecimal(p ? p->regras.custo : Decimal());
        } else if (foco == QLatin1String("dbDesconto") || foco == QLatin1String("dbDescontoPercentual")) {
            const bool ok = foco == QLatin1String("dbDesconto") ? DescontoDigitadoNoFormulario(v, tabela)
                                                                : PercentualDigitadoNoFormulario(v, tabela);
            // Without a sale price to work from, the user is warned and the row keeps its values
            // and commission.
            if (!ok) {
                Dialogs::Warning(QString::fromUtf8(AvisoSemPrecoVenda));
            } else {
                EscreverValoresItem(i, v);
                aplicarComissao();
            }
        } else if (foco == QLatin1String("dbComissao")) {
            // Enter on the commission saves the item, the same as command 5.
            Manutencao(i, 5);
            return true;
        }
    }
    // Enter on the price or a discount also comes through here after its recalculation, so the
    // base still handles the key.
    return CadastroBase::FormKeyDown(e);
}
