/*
 * Builds three screens: the quotation editor, its modal item dialog, and the list of quotations
 * tied to a purchase order. The editor keeps the header in the data set of its base class and the
 * items in ITEM. The dialog works on that same ITEM, so a posted row shows in the grid at once and
 * waits there until the header's save carries it to the database through AntesDeGravar.
 * CotacaoSelecionada links the screens: the list sets it before launching the editor, and the
 * editor's FormShow opens whatever number it holds.
 */
#include "quotation_forms.h"

#include "purchases/orders/purchase_order_rules.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace
{


// The label is read as UTF-8 because labels carry accents, as in "Anotação". Control and column
// names here are plain ASCII, for which Latin-1 is enough.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura, {});
}

// Reserves a named place in the layout with no column behind it. The constructor of TfrmCotacao
// fills these places later by the same name, so renaming a panel here means renaming it there too.
CampoCadastro painel(const char *nome, const char *rotulo = "")
{
    return PainelProprio(QString::fromLatin1(nome), {}, QString::fromUtf8(rotulo));
}

// Expects SQL with a single parameter and takes the first column of the first row. A code that
// matches no row gives an empty string, so an unfilled or unknown code shows a blank name instead
// of failing.
QString nomeDe(Connection &c, const char *sql, long long codigo)
{
    const auto r = PrimeiraLinha(c, sql, {codigo});
    return r ? TextoDoValor((*r)[0]) : QString();
}

// the supplier's, the plan's and the species' names of a quotation row
void nomesDaCotacao(Connection &c, ClientDataSet &ds, const char *fornecedor, const char *plano, const char *especie)
{
    // The three column names are parameters, but both callers pass the same ones. Every
    // calculation of a row costs three small queries, which matters for the list form, where many
    // rows may be on show.
    DefinirCampo(ds, "NOME_FORNECEDOR",
                 nomeDe(c, "SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :F", InteiroDoCampo(ds, fornecedor)));
    DefinirCampo(ds, "NOME_PLANO", nomeDe(c, "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :P", InteiroDoCampo(ds, plano)));
    DefinirCampo(ds, "NOME_ESPECIE", nomeDe(c, "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :E", InteiroDoCampo(ds, especie)));
}

// Keeps two forms of one result. TOTAL stays a Decimal, for the sum in AntesDeGravar and for the
// print, while TOTAL_TEXTO is the formatted text that the grid and the dialog's label show. Both
// come from the same value, so they cannot drift apart.
void calcularItem(ClientDataSet &ds)
{
    const Decimal total = TotalItemCotacao(DecimalDoCampo(ds, "PRECO"), DecimalDoCampo(ds, "DESCONTO"),
                                           DecimalDoCampo(ds, "QUANTIDADE"));
    DefinirCampo(ds, "TOTAL", QVariant::fromValue(total));
    DefinirCampo(ds, "TOTAL_TEXTO", FormatFloat(QStringLiteral("###,##0.00"), total));
}

// Pairs a control with the search form F1 opens in it and the column that takes the pick. The
// control names must match those given in definicao(), since the lookup goes by the name of the
// field.
const BuscaCampo kBuscas[] = {{"dbFornecedor", "TPESQUISA_FORNECEDOR", "FORNECEDOR", true},
                              {"dbPrazoPagamento", "TPESQUISA_FORMAPGTO", "PRAZO_PAGAMENTO", true},
                              {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE_PAGAMENTO", true}};

} // namespace

// ---- the quotation

DefinicaoCadastro TfrmCotacao::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCotacao");
    d.titulo = QStringLiteral("Cotação ");
    d.tabela = QStringLiteral("COTACAO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")};
    d.campoNome = QStringLiteral("FORNECEDOR");
    d.codigo = ModoCodigo::Digitado; // drawn from GEN_COTACAO when Novo is pressed
    // Being a lambda, this reads EmpresaAtual when it is called and not when the definition is
    // built, so the parent key follows the working company.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.focoNovo = QStringLiteral("dbFornecedor");
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};
    CampoCadastro prazo = campo("dbPrazoEntrega", "PRAZO_ENTREGA", "Prazo Entrega", 60);
    prazo.nota = QStringLiteral("dia(s)");
    CampoCadastro compra = campo("dbCompra", "COMPRA", "Compra", 80);
    compra.dica = QStringLiteral("*Informe o número ");
    CampoCadastro notas = campo("dbAnotacao", "ANOTACAO", "Anotação", 420);
    notas.linhas = 3;
    notas.maiusculas = false;
    CampoCadastro grade = painel("pnlItens");
    grade.preenche = true;
    // User, terminal, date and time are for display: NovoRegistro stamps them when the quotation
    // is created, and nothing on the form lets them be typed.
    CampoCadastro usuario = SoExibe(campo("dbUsuario", "USUARIO", "Usuário", 140));
    usuario.novaColuna = true;
    d.campos = {painel("pnlNumero", "Número"),
                ComBusca(campo("dbFornecedor", "FORNECEDOR", "Fornecedor")),
                painel("pnlFornecedor"),
                prazo,
                ComBusca(campo("dbPrazoPagamento", "PRAZO_PAGAMENTO", "Prazo Pagamento")),
                painel("pnlPlano"),
                ComBusca(campo("dbEspecie", "ESPECIE_PAGAMENTO", "Espécie")),
                painel("pnlEspecie"),
                compra,
                notas,
                usuario,
                SoExibe(campo("dbTerminal", "TERMINAL", "Terminal", 140)),
                SoExibe(campo("dbData", "DATA", "Data", 100)),
                SoExibe(campo("dbHora", "HORA", "Hora", 100)),
                grade,
                painel("pnlBotoes")};
    return d;
}

// ITEM reads through DSP_ITEM, which reads through SQL_ITEM, so the three are built in that order.
// They ask ConexaoDoFormulario for the connection themselves because conn_ is declared after them
// in the class and has no value yet while they are being initialised.
TfrmCotacao::TfrmCotacao(Connection *conexao, QWidget *parent)
    : CadastroBase(definicao(), &ConexaoDoFormulario(conexao), parent), SQL_ITEM(&ConexaoDoFormulario(conexao)), DSP_ITEM(&SQL_ITEM),
      ITEM(&DSP_ITEM), conn_(&ConexaoDoFormulario(conexao))
{
    // The order by ITEM is relied on elsewhere: the item dialog takes the last row as the one with
    // the highest number when it numbers a new item.
    SQL_ITEM.setSQL(QStringLiteral("SELECT * FROM COTACAO_ITEM WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"));
    DSP_ITEM.tableName = QStringLiteral("COTACAO_ITEM");
    DSP_ITEM.keyFields = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("ITEM")};
    ITEM.Name = QStringLiteral("COTACAO_ITEM");
    ITEM.AddCalculatedField(QStringLiteral("TOTAL"), FieldType::Decimal, 18, 2);
    ITEM.AddCalculatedField(QStringLiteral("TOTAL_TEXTO"), FieldType::String, 20);
    ITEM.OnCalcFields = [](ClientDataSet &ds) { calcularItem(ds); };
    ClientDataSet &t = Dados();
    for (const char *f : {"NOME_FORNECEDOR", "NOME_PLANO", "NOME_ESPECIE"})
        t.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 100);
    // The supplier, plan and species names live in other tables, so they are calculated fields:
    // they are shown beside the codes but are not columns of COTACAO.
    t.OnCalcFields = [this](ClientDataSet &ds) {
        nomesDaCotacao(*conn_, ds, "FORNECEDOR", "PRAZO_PAGAMENTO", "ESPECIE_PAGAMENTO");
    };

    // The number box gets a function and not a value, so it can ask for the quotation on show
    // whenever it needs to, including after another one is opened.
    dbNumero = CaixaNumero(*this, QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"), [this] { return CotacaoAtual(); });
    pnlUltimo = PainelUltimo(*this, QStringLiteral("pnlNumero"));
    for (const auto &[p, f] : {std::pair{"pnlFornecedor", "NOME_FORNECEDOR"}, std::pair{"pnlPlano", "NOME_PLANO"},
                               std::pair{"pnlEspecie", "NOME_ESPECIE"}}) {
        NomeNoPainel(*this, QString::fromLatin1(p), QString::fromLatin1(f), 260);
    }

    DSITEM = new DataSource(&ITEM, this);
    DSITEM->setObjectName(QStringLiteral("DSITEM"));
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("ITEM"), QStringLiteral("Item"), false, 45},
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), false, 70},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, 260},
        {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false, 70},
        {QStringLiteral("MARCA"), QStringLiteral("Marca"), false, 100},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), false, 80},
        {QStringLiteral("PRECO"), QStringLiteral("Vlr Unitário"), false, 90},
        {QStringLiteral("DESCONTO"), QStringLiteral("(%)Desconto"), false, 80},
        {QStringLiteral("TOTAL_TEXTO"), QStringLiteral("Total"), false, 90},
        {QStringLiteral("ANOTACAO"), QStringLiteral("Anotação"), false, 200},
    });
    // The grid is a view only. Items are changed in the dialog, which a double click or the "(+)
    // Adicionar" button opens.
    modelo->podeEditar = [] { return false; };
    dbgITEM = new GradeEditavel(modelo, DSITEM, this);
    dbgITEM->setObjectName(QStringLiteral("dbgITEM"));
    dbgITEM->setMinimumHeight(160);
    connect(dbgITEM, &GradeEditavel::duploClique, this, [this] { abrirItem(); });
    ColocarNoPainel(QStringLiteral("pnlItens"), dbgITEM);
    QPushButton *adicionar = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdAdicionar"),
                                           QStringLiteral("(+) Adicionar"));
    connect(adicionar, &QPushButton::clicked, this, [this] { Adicionar(); });
}

TfrmCotacao::~TfrmCotacao() = default;

// Gives 0 when no quotation is on show, and callers treat 0 as "none". An empty data set still
// counts while in Insert state, because a new quotation has its number before its row is stored;
// without that test its items would be keyed to number 0.
int TfrmCotacao::CotacaoAtual()
{
    ClientDataSet &ds = Dados();
    return ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert) ? int(InteiroDoCampo(ds, "NUMERO")) : 0;
}

// AbrirCotacao passes 0 when the header was not found, so the grid does not go on showing the
// items of the quotation opened before.
void TfrmCotacao::abrirItens(int numero)
{
    AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, numero});
    if (!ITEM.IsEmpty())
        ITEM.First();
}

// Loads header and items together, so that the two sets stay on the same number.
// CotacaoSelecionada is set even when nothing is found. The delete calls this with 0 to leave the
// form with no quotation, and the save calls it to read back what was stored.
bool TfrmCotacao::AbrirCotacao(int numero)
{
    CotacaoSelecionada = numero;
    const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, numero});
    abrirItens(achou ? numero : 0);
    AtualizarBotoes();
    return achou;
}

// Shows the highest number stored for the working company. It is read from the table and not from
// the generator, so a number drawn for a quotation that was not saved does not appear here.
long long TfrmCotacao::MostraUltimo()
{
    return MostrarUltimo(pnlUltimo, UltimoDaEmpresa(conexao(), "SELECT MAX(NUMERO) AS ULTIMO FROM COTACAO WHERE EMPRESA = :EMPRESA"));
}

void TfrmCotacao::FormShow()
{
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    MostraUltimo();
    // The number comes from whoever opened the form: the list of an order's quotations stores its
    // pick in CotacaoSelecionada just before launching this form.
    AbrirCotacao(CotacaoSelecionada);
    dbNumero->setFocus();
}

void TfrmCotacao::NovoRegistro(ClientDataSet &dados)
{
    // the number is drawn now: a quotation abandoned leaves a gap
    CotacaoSelecionada = int(ProximoValorGerador(conexao(), QStringLiteral("GEN_COTACAO")));
    // The clock is read once, so DATA and HORA belong to the same instant even when the record is
    // created around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    DefinirCampo(dados, "EMPRESA", EmpresaAtual);
    DefinirCampo(dados, "NUMERO", CotacaoSelecionada);
    DefinirCampo(dados, "TRANSPORTADOR", 1);
    DefinirCampo(dados, "USUARIO", UsuarioAtual.left(30));
    DefinirCampo(dados, "TERMINAL", NomeTerminal.left(30));
    DefinirCampo(dados, "DATA", agora.date());
    DefinirCampo(dados, "HORA", agora.time().toString(QStringLiteral("hh:mm:ss")));
    // Reopens the items under the new number, which clears the rows of the quotation shown before
    // and leaves ITEM open for the dialog to append to.
    abrirItens(CotacaoSelecionada);
}

// Tags follow the numbers of the F keys listed in teclas: 2 is F2 (Novo) and 7 is F7 (Consultar).
// Apart from 7, they go on to the base class.
void TfrmCotacao::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 7)
        return; // "Consultar" has no function on this form
    CadastroBase::Manutencao(dados, tag);
}

// Runs as part of the header's save. For an existing quotation it first claims the header row,
// then sets the total, then sends the items. An exception thrown here makes the save fail as a
// whole, so header and items cannot end up stored apart.
void TfrmCotacao::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    if (!inserindo) {
        ::Query trava(&c);
        // Setting NUMERO to itself changes no data, but it makes the database hold the row until
        // the transaction ends, so a second save of the same quotation has to wait. It also proves
        // that the row still exists: if another user deleted it, the count is 0 and the save stops
        // with RegistroAlteradoPorOutroUsuario. A new quotation has no row to hold yet, hence the
        // test on inserindo.
        trava.setSQL(QStringLiteral("UPDATE COTACAO SET NUMERO = NUMERO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        trava.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        trava.setParam(QStringLiteral("NUMERO"), InteiroDoCampo(dados, "NUMERO"));
        if (ExecutarAguardando(trava) != 1)
            throw RegistroAlteradoPorOutroUsuario();
    }
    // The header total is taken from the items in memory, posted but unsaved ones included. Two
    // items totalling 10.00 and 25.50 give 35.50. It must be set before the header itself is
    // written.
    DefinirCampo(dados, "TOTAL", QVariant::fromValue(SomaDoCampo(ITEM, "TOTAL")));
    AplicarNaTransacao(ITEM, QStringLiteral("A gravação dos itens da cotação foi recusada pelo banco de dados."));
}

bool TfrmCotacao::Grava()
{
    // Moves the text of the control still being typed in to the data set. Without it, pressing F5
    // before leaving a field would lose that field's last change.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    // The number is kept before saving because the form is reopened by it afterwards, which
    // replaces the edited rows with what the database now holds. When the save is refused, the
    // edit stays open and nothing is reloaded.
    const int numero = CotacaoAtual();
    if (!GravarNumaTransacao())
        return false;
    AbrirCotacao(numero);
    MostraUltimo();
    return true;
}

// Removes the items before the header, so at no point do items exist without their quotation. A
// refusal by the database is shown to the user and reported as false, with the quotation left on
// the form.
bool TfrmCotacao::ApagarRegistro(ClientDataSet &dados)
{
    const int numero = int(InteiroDoCampo(dados, "NUMERO"));
    try {
        // The whole block is run again on a conflict, so the transaction has to begin inside it:
        // each attempt starts afresh and repeats both deletes. The number was copied beforehand
        // and does not depend on the data set.
        RepetirEmConflito(conexao(), [&] {
            TransactionScope tx(conexao());
            for (const char *sql : {"DELETE FROM COTACAO_ITEM WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                                    "DELETE FROM COTACAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"}) {
                ::Query q(&conexao());
                q.setSQL(QString::fromLatin1(sql));
                q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
                q.setParam(QStringLiteral("NUMERO"), numero);
                ExecutarAguardando(q);
            }
            tx.commit();
        });
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return false;
    }
    AbrirCotacao(0);
    MostraUltimo();
    return true;
}

void TfrmCotacao::Adicionar()
{
    if (!editando()) {
        Dialogs::Information(QStringLiteral("Atenção: A cotação precisa esta em modo de edição !"));
        return;
    }
    abrirItem();
}

// The dialog lives only for this call, but the rows it posts stay in ITEM, which belongs to this
// form. ShowModal returns when the dialog closes, and focus is then brought back to this window.
void TfrmCotacao::abrirItem()
{
    TfrmCotacao_Item item(*this);
    item.ShowModal();
    activateWindow();
}

// Returning true ends the handling of the key here, and returning false leaves it to the focused
// control. The order of the tests matters: the notes field is looked at first because it needs
// Enter and the arrows for itself.
bool TfrmCotacao::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // In the notes, Enter starts a new line and the arrows move between lines, so they must not
    // reach the base class as navigation. Escape is the way out by keyboard and goes to the
    // supplier field.
    if (foco == QLatin1String("dbAnotacao")) {
        if (e->key() == Qt::Key_Escape) {
            if (QWidget *f = controle(QStringLiteral("dbFornecedor")))
                f->setFocus();
            return true;
        }
        if (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false;
    }
    // F1 is consumed even when the quotation is not being edited, so a search can write a pick
    // only into a record open for editing.
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, kBuscas);
        return true;
    }
    // Enter in the number box opens the number typed. Pending edits are cancelled first, the
    // item's and then the header's, without asking, since the data sets are about to be loaded
    // with another quotation. Zero or a negative number opens nothing, but the key is still
    // consumed.
    if (enter && foco == QLatin1String("dbNumero")) {
        const int numero = NumeroDigitado(dbNumero);
        if (numero > 0) {
            if (DadosEmEdicao(ITEM))
                ITEM.Cancel();
            if (editando())
                Dados().Cancel();
            AbrirCotacao(numero);
        }
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// Printing from this form produces the quotation on show, not a listing of the whole table.
void TfrmCotacao::Listagem()
{
    TextReport rel;
    ImprimirCotacao(rel);
}

// Prints straight from ITEM, so unsaved items are included. The variable l is the next free line
// and is shared with the page callback, which moves it whenever a page starts. With no quotation
// on show it returns before touching the report.
void TfrmCotacao::ImprimirCotacao(TextReport &rel, bool fechar)
{
    if (CotacaoAtual() == 0)
        return;
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Cotação de Preço");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    const QDateTime agora = QDateTime::currentDateTime();
    // As wide as the 96 columns set above; the two must change together.
    const QString regra(96, QLatin1Char('-'));
    const int c17 = Estilo::Cpi17;
    int l = 7;
    rel.OnNewPage = [&](int pagina) {
        l = 7;
        if (pagina > 1) {
            l = 1; // the items go on from the top of the page
            return;
        }
        rel.Imp(1, 1, regra);
        rel.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        rel.Imp(2, 77, QStringLiteral("FOLHA..:%1").arg(pagina));
        rel.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        // The number is padded to six digits: quotation 42 prints as 000042. Longer numbers print
        // in full.
        rel.ImpF(3, 1, QStringLiteral("COTAÇÃO DE PREÇO %1").arg(CotacaoAtual(), 6, 10, QLatin1Char('0')), Estilo::Negrito);
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.Imp(4, 1, regra);
        rel.ImpF(5, 1,
                 QStringLiteral("Item  Descrição                                           Medida      Marca             "
                                "Quantidade     Valor      Desconto         Total"),
                 c17);
        rel.Imp(6, 1, regra);
    };
    rel.Abrir();
    int itens = 0;
    // Record numbers start at 1. This moves the cursor of the live set behind the grid, so after
    // printing the current item is the last one.
    for (int r = 1; r <= ITEM.RecordCount(); ++r) {
        ITEM.setRecNo(r);
        if (l > 59)
            rel.Novapagina();
        rel.ImpF(l, 1, QStringLiteral("%1").arg(InteiroDoCampo(ITEM, "ITEM"), 2, 10, QLatin1Char('0')), c17);
        rel.ImpF(l, 5, PadL(ITEM.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 45, QLatin1Char('.'), PadDireita), c17);
        rel.ImpF(l, 42, PadL(ITEM.FieldByName(QStringLiteral("MEDIDA")).AsString(), 10, QLatin1Char('.'), PadDireita), c17);
        rel.ImpF(l, 50, PadL(ITEM.FieldByName(QStringLiteral("MARCA")).AsString(), 10, QLatin1Char(' '), PadDireita), c17);
        rel.ImpVal(l, 60, DecimalDoCampo(ITEM, "QUANTIDADE"), QStringLiteral("####0"), c17);
        rel.ImpVal(l, 70, DecimalDoCampo(ITEM, "PRECO"), QStringLiteral("###,##0.00"), c17);
        rel.ImpVal(l, 82, DecimalDoCampo(ITEM, "DESCONTO"), QStringLiteral("##0.00"), c17);
        rel.ImpVal(l, 90, DecimalDoCampo(ITEM, "TOTAL"), QStringLiteral("###,##0.00"), c17);
        ++l;
        ++itens;
    }
    if (l > 64)
        rel.Novapagina();
    rel.Imp(l, 1, regra);
    rel.Imp(l + 1, 1, QStringLiteral("Total de Registros: %1").arg(itens));
    if (fechar)
        rel.Fechar();
}

// ---- the item dialog

TfrmCotacao_Item::TfrmCotacao_Item(TfrmCotacao &cotacao, QWidget *parent) : ManutencaoBase(parent), cotacao_(cotacao)
{
    setObjectName(QStringLiteral("TfrmCotacao_Item"));
    setCaption(QStringLiteral("MANUTENÇÃO"));
    setNavigationKeys(true);
    // Bound to the quotation's own ITEM and not to a copy, so the dialog opens on the row selected
    // in the grid and its changes appear there. The quotation form must outlive the dialog.
    DATASOURCE = new DataSource(&cotacao.ITEM, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    setAutoEdit(DATASOURCE, false);
    setAvisoSair(QStringLiteral("Grave as informações antes de sair !"));
    // Tags 7 and 8 are left out: an item has neither a search nor a print of its own, and the key
    // bar below lists the same six keys.
    MontarAcoes(DATASOURCE, {2, 3, 4, 5, 6, 9});
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);
    auto c = [](const char *controle, const char *coluna, const char *rotulo, int largura) {
        return CampoCadastro{QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
    };
    CampoCadastro codigo = c("dbProduto", "PRODUTO", "Código", 80);
    codigo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro desconto = NaoNegativo(c("dbDesconto", "DESCONTO", "Desconto", 80));
    desconto.nota = QStringLiteral("* Percentual de desconto");
    CampoCadastro total = c("dbTotal", "", "Total", 100);
    total.proprio = true;
    root->addWidget(MontarCampos(std::vector<CampoCadastro>{codigo, c("dbDescricao", "DESCRICAO", "Descrição", 420),
                                                            c("dbMarca", "MARCA", "Marca", 160),
                                                            c("dbMedida", "MEDIDA", "Medida", 100),
                                                            NaoNegativo(c("dbQuantidade", "QUANTIDADE", "Quantidade", 90)),
                                                            NaoNegativo(c("dbPreco", "PRECO", "Valor Unitário", 90)),
                                                            desconto, c("dbAnotacao", "ANOTACAO", "Anotação", 420)},
                                 DATASOURCE, this));
    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(12, 4, 12, 4);
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    // Shows the calculated text, so it follows price, discount and quantity through calcularItem
    // and cannot be typed in.
    auto *lblTotal = new DBText(QStringLiteral("lblTotal"), DATASOURCE, QStringLiteral("TOTAL_TEXTO"), this);
    lblTotal->setFrameShape(QFrame::StyledPanel);
    lblTotal->setMinimumWidth(100);
    rodape->addWidget(lblTotal);
    rodape->addStretch(1);
    root->addLayout(rodape);
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")});
    root->addWidget(SB_OPCAO);
    AtualizarBotoes();
}

// Items have no access rights of their own: whoever may change the quotation may change its items
// to the same extent.
DireitosCadastro TfrmCotacao_Item::direitos() const { return cotacao_.direitos(); }

// Handles F2 (Novo) itself, because a new item needs a number and its link to the quotation. Other
// tags go to the base class. F2 is ignored while a row is being edited, so the row in hand is not
// disturbed.
void TfrmCotacao_Item::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 2) {
        if (DadosEmEdicao(dados))
            return;
        // The next number is that of the last row plus one, and 1 for a quotation without items.
        // Gaps are not filled: after items 1, 2 and 5 comes 6. If the last item has been deleted,
        // its number is used again.
        int proximo = 1;
        if (dados.Active() && !dados.IsEmpty()) {
            dados.Last();
            proximo = int(InteiroDoCampo(dados, "ITEM")) + 1;
        }
        dados.Append();
        DefinirCampo(dados, "EMPRESA", EmpresaAtual);
        DefinirCampo(dados, "NUMERO", cotacao_.CotacaoAtual());
        DefinirCampo(dados, "ITEM", proximo);
        // Numeric fields start at zero and not at null, so calcularItem has values to work with
        // from the first moment. The unit "UN" is a default that buscarProduto replaces once a
        // product is found.
        DefinirCampo(dados, "PRODUTO", 0);
        DefinirCampo(dados, "PRECO", QVariant::fromValue(Decimal()));
        DefinirCampo(dados, "DESCONTO", QVariant::fromValue(Decimal()));
        DefinirCampo(dados, "QUANTIDADE", QVariant::fromValue(Decimal()));
        DefinirCampo(dados, "MEDIDA", QStringLiteral("UN"));
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbProduto")))
            w->setFocus();
        AtualizarBotoes();
        return;
    }
    ManutencaoBase::Manutencao(dados, tag);
}

bool TfrmCotacao_Item::Grava()
{
    // the item waits for the quotation's save
    FieldDataLink::UpdateRecord(DATASOURCE);
    // Only a row in edit is posted. Pressing F5 on a row at rest changes nothing and still reports
    // success.
    if (DadosEmEdicao(cotacao_.ITEM))
        cotacao_.ITEM.Post();
    return true;
}

bool TfrmCotacao_Item::ApagarRegistro(ClientDataSet &dados)
{
    // the delete goes to the database at once, with the items' other pending changes
    try {
        Connection &c = *cotacao_.Consulta().connection();
        dados.Delete();
        TransactionScope tx(c);
        // Applying sends every pending change of ITEM, not just this delete, and all of them are
        // committed or refused together.
        AplicarNaTransacao(dados, QStringLiteral("A exclusão do item foi recusada pelo banco de dados."));
        tx.commit();
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return false;
    }
    return true;
}

// Copies description, brand and unit from the product register into the item. The price is not
// filled in, as it is the supplier's offer and has to be typed.
void TfrmCotacao_Item::buscarProduto()
{
    ClientDataSet &i = cotacao_.ITEM;
    // The joins are LEFT so that a product without brand or unit is still found. All three columns
    // are called DESCRICAO, so they are read by position: 0 is the product, 1 the brand and 2 the
    // unit.
    const auto p = PrimeiraLinha(*cotacao_.Consulta().connection(),
                                 "SELECT P.DESCRICAO, MA.DESCRICAO, M.DESCRICAO FROM PRODUTO P "
                                 "LEFT JOIN MARCA MA ON MA.MARCA = P.MARCA LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                                 "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO",
                                 {EmpresaAtual, InteiroDoCampo(i, "PRODUTO")});
    if (!p)
        return; // a code that names no product changes nothing
    DefinirCampo(i, "DESCRICAO", TextoDoValor((*p)[0]).toUpper().left(200));
    DefinirCampo(i, "MARCA", TextoDoValor((*p)[1]).left(20));
    DefinirCampo(i, "MEDIDA", TextoDoValor((*p)[2]).left(20));
}

// Adds two keys to the product code field, and only while an item is being edited. F1 opens the
// product search, and Enter reads the product's data.
bool TfrmCotacao_Item::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool noCodigo = w && w->objectName() == QLatin1String("dbProduto");
    if (noCodigo && DadosEmEdicao(cotacao_.ITEM)) {
        if (e->key() == Qt::Key_F1) {
            const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
            activateWindow();
            if (!escolha.isEmpty()) {
                // Text already typed in the field is flushed first, so it cannot overwrite the
                // picked code later. Closing the search without a choice leaves the code as it
                // was. F1 writes just the code; the description follows when Enter is pressed.
                FieldDataLink::UpdateRecord(DATASOURCE);
                DefinirCampo(cotacao_.ITEM, "PRODUTO", escolha.toInt());
            }
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // The typed code has to be in the data set before buscarProduto runs, as it reads
            // PRODUTO from there. The key then goes on to the base class, so Enter keeps its usual
            // effect.
            FieldDataLink::UpdateRecord(DATASOURCE);
            buscarProduto();
        }
    }
    return ManutencaoBase::FormKeyDown(e);
}

// ---- the quotations of an order

TfrmConsultaCotacaoCompra::TfrmConsultaCotacaoCompra(QWidget *parent)
    : Form(parent), SQL_LISTA(&VIVudorov->CONEXAO), DSP_LISTA(&SQL_LISTA), LISTA(&DSP_LISTA)
{
    setObjectName(QStringLiteral("TfrmConsultaCotacaoCompra"));
    setCaption(QStringLiteral("Cotações"));
    setKeyPreview(true);
    // The supplier, plan and species codes must stay in this select even if their columns leave
    // the grid, since the calculated names are looked up from them.
    SQL_LISTA.setSQL(QStringLiteral("SELECT NUMERO, DATA, HORA, FORNECEDOR, PRAZO_ENTREGA, PRAZO_PAGAMENTO, "
                                    "ESPECIE_PAGAMENTO, TOTAL FROM COTACAO WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA "
                                    "ORDER BY NUMERO"));
    for (const char *f : {"NOME_FORNECEDOR", "NOME_PLANO", "NOME_ESPECIE"})
        LISTA.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 100);
    LISTA.OnCalcFields = [](ClientDataSet &ds) {
        nomesDaCotacao(VIVudorov->CONEXAO, ds, "FORNECEDOR", "PRAZO_PAGAMENTO", "ESPECIE_PAGAMENTO");
    };
    auto *fonte = new DataSource(&LISTA, this);
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("NUMERO"), QStringLiteral("Cotação"), false, 70},
        {QStringLiteral("DATA"), QStringLiteral("Data"), false, 90},
        {QStringLiteral("HORA"), QStringLiteral("Hora"), false, 70},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), false, 70},
        {QStringLiteral("NOME_FORNECEDOR"), QStringLiteral("Razão Social"), false, 240},
        {QStringLiteral("PRAZO_ENTREGA"), QStringLiteral("Prazo Entrega"), false, 80},
        {QStringLiteral("PRAZO_PAGAMENTO"), QStringLiteral("Prazo Pagamento"), false, 80},
        {QStringLiteral("NOME_PLANO"), QStringLiteral("Descrição"), false, 160},
        {QStringLiteral("ESPECIE_PAGAMENTO"), QStringLiteral("Espécie"), false, 60},
        {QStringLiteral("NOME_ESPECIE"), QStringLiteral("Descrião"), false, 140},
        {QStringLiteral("TOTAL"), QStringLiteral("Total"), false, 90},
    });
    modelo->podeEditar = [] { return false; };
    dbgCotacoes = new GradeEditavel(modelo, fonte, this);
    dbgCotacoes->setObjectName(QStringLiteral("dbgCotacoes"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(dbgCotacoes);
    connect(dbgCotacoes, &GradeEditavel::duploClique, this, [this] {
        if (!LISTA.Active() || LISTA.IsEmpty())
            return;
        // Set before the launch because the quotation form reads it in its FormShow; the other way
        // round, it would open the previous number.
        CotacaoSelecionada = int(InteiroDoCampo(LISTA, "NUMERO"));
        AbrirFormulario(QStringLiteral("TfrmCotacao"));
    });
}

void TfrmConsultaCotacaoCompra::FormShow()
{
    Form::FormShow();
    // The query runs on each show, with the order number that the opener left in
    // CompraSelecionada.
    AbrirConsulta(SQL_LISTA, LISTA, {EmpresaAtual, CompraSelecionada});
}

// The names must match the strings given to AbrirFormulario, such as "TfrmCotacao" in the list
// above. The item dialog is not registered because it cannot exist without a quotation form to
// work on.
[[gnu::cold]] void RegistrarFormulariosCotacao()
{
    FormRegistry::registrar(QStringLiteral("TfrmCotacao"), [] { return new TfrmCotacao; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaCotacaoCompra"), [] { return new TfrmConsultaCotacaoCompra; });
}
