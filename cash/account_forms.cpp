/*
 * Supplies two searches and a register for movement accounts, mostly as data: each definicao()
 * lists the SQL, keys, columns and controls handed to the base class, and the overrides add what
 * data cannot express. The cash chart search swaps its query through Listar when shown and on F4
 * or F5. In the register, dataset signals lead to atualizarExibicao, which shows or hides the bank
 * fields and looks up the chart name, while Validar checks the record. EmpresaAtual is shared
 * state that the queries are bound to, and ContaSelecionada carries a chart account to other
 * forms. RegistrarContasCorrente ties the class names to factories, so it has to run before a form
 * is opened by name.
 */
#include "account_forms.h"

#include "accounting/chart_codes.h"
#include "accounting/chart_search.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"
#include "core/report/register_listing.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>

namespace {

// Shown by the cash chart search wherever a pick finds no row, and also given to its definition as
// the empty-list notice.
const QString kNenhumRegistro = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");

// A function and not a constant, so that the company is read at the moment of the call and a later
// change of company is followed.
QVariantMap empresaAtual()
{
    return {{QStringLiteral("EMPRESA"), EmpresaAtual}};
}

// the rows of analytic accounts in bold
class NegritoLancamento : public QStyledItemDelegate
{
public:
    // The dataset is only referenced, so it must live for as long as the grid paints with this
    // delegate.
    NegritoLancamento(ClientDataSet &ds, QObject *parent) : QStyledItemDelegate(parent), ds_(ds) {}

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        // A closed dataset, or a query that returns no LANCTO column, gives a null field and the
        // row keeps its normal font.
        Field *f = ds_.Active() ? ds_.FindField(QStringLiteral("LANCTO")) : nullptr;
        // The value is read by row number and not from the current record, so the row has to be
        // below RecordCount before cell() is asked for it.
        if (f && i.row() < ds_.RecordCount() && PlanoContas::Analitica(dbvalue::toString(ds_.cell(i.row(), f->index()))))
            o->font.setBold(true);
    }

private:
    ClientDataSet &ds_;
};

} // namespace

// ---- account search

DefinicaoPesquisa TPESQUISA_CONTA_CORRENTE::definicao()
{
    // In SQL a comparison of NULL with 'S' is unknown and not true, which is how the ENCERRADA
    // condition below also drops rows with no flag. An empty :DESCRICAO matches every description
    // that is filled in.
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_CONTA_CORRENTE");
    d.titulo = QStringLiteral("PESQUISA CONTA CORRENTE");
    // a closed account, or one whose flag was never set, is not offered
    d.sql = QStringLiteral("SELECT CODIGO, ENCERRADA, CONTA_CORRENTE, DESCRICAO, LIMITE, TIPO, CHEQUE, PLANO_CONTAS "
                           "FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND ENCERRADA <> 'S' "
                           "AND DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("DESCRICAO");
    // The function itself is passed, not its result. It supplies only EMPRESA; :DESCRICAO is left
    // to the base class.
    d.parametros = empresaAtual;
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                 {QStringLiteral("CONTA_CORRENTE"), QStringLiteral("Conta Corrente"), 110},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                 {QStringLiteral("PLANO_CONTAS"), QStringLiteral("Plano Contas"), 90}};
    return d;
}

TPESQUISA_CONTA_CORRENTE::TPESQUISA_CONTA_CORRENTE(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    auto *f8 = new QLabel(QStringLiteral("[F8] - Contabilidade"), this);
    f8->setObjectName(QStringLiteral("lblF8"));
    SB->addPermanentWidget(f8);
}

// F8 is consumed even when the list is closed or empty, so in that case the key does nothing at
// all; other keys go on to the base class.
bool TPESQUISA_CONTA_CORRENTE::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F8) {
        if (PESQUISA.Active() && !PESQUISA.IsEmpty()) {
            // The form is opened by name alone and takes no argument, so the chart account of the
            // current row must be in the shared ContaSelecionada before the call. This is why the
            // search selects PLANO_CONTAS.
            ContaSelecionada = int(PESQUISA.FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger());
            AbrirFormulario(QStringLiteral("TCONSULTA_RAZAO"));
        }
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- cash chart search

namespace {
// the working company's active accounts that take postings
const QString kPlanoBase = QStringLiteral("FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND ATIVA = 'S' AND LANCTO = :LANCTO AND ");
}

DefinicaoPesquisa TPESQUISA_PLANO_CONTAS_CAIXA::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_PLANO_CONTAS_CAIXA");
    d.titulo = QStringLiteral("Plano de Contas");
    // kPlanoBase ends in AND, so a condition has to follow it, here as in Listar.
    d.sql = QStringLiteral("SELECT * ") + kPlanoBase +
            QStringLiteral("DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("DESCRICAO");
    // kPlanoBase has two parameters of its own, EMPRESA and LANCTO, so empresaAtual alone would
    // leave one unbound.
    d.parametros = [] {
        return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("LANCTO"), PlanoContas::LanctoAnalitica}};
    };
    d.avisoListaVazia = kNenhumRegistro;
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Acesso"), 70},
                 {QStringLiteral("CONTA"), QStringLiteral("Conta"), 140},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 340},
                 {QStringLiteral("TIPO"), QStringLiteral("D/C"), 40}};
    return d;
}

TPESQUISA_PLANO_CONTAS_CAIXA::TPESQUISA_PLANO_CONTAS_CAIXA(QWidget *parent)
    : PesquisaBase(definicao(), nullptr, parent)
{
    // setItemDelegate does not take ownership; the grid is passed as parent so that the delegate
    // is deleted with it.
    dbgPesquisa->setItemDelegate(new NegritoLancamento(PESQUISA, dbgPesquisa));
    Box->setTitle(QStringLiteral("Pesquisa"));
    // a double click picks as Enter does, with the kind test
    disconnect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, nullptr);
    // The disconnect above drops the base class's handler on this signal, which would otherwise
    // run on the same double click. It has to come first: made after this connect, it would remove
    // this handler as well, since both have this form as receiver.
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { EscolherLancamento(); });
}

// Runs one filter twice, first for the rows and then for their total. With PorConta and the text
// "1.1" the rows are the accounts whose CONTA begins with 1.1, in CONTA order; PorDescricao does
// the same with DESCRICAO.
void TPESQUISA_PLANO_CONTAS_CAIXA::Listar(Lista lista, const QString &texto)
{
    const QString filtro = lista == Lista::PorConta ? QStringLiteral("CONTA STARTING WITH :TEXTO")
                                                    : QStringLiteral("DESCRICAO STARTING WITH :TEXTO");
    const QString ordem = lista == Lista::PorConta ? QStringLiteral(" ORDER BY CONTA")
                                                   : QStringLiteral(" ORDER BY DESCRICAO");
    // FormShow passes a null QString. It is turned into empty text so that it cannot reach the
    // query as NULL, with which STARTING WITH matches no row; empty text matches every filled
    // value.
    const QString valor = texto.isNull() ? QStringLiteral("") : texto;
    // Both queries are bound through this one function, so the list and the total cannot end up
    // with different values.
    auto parametros = [&](::Query &q) {
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("LANCTO"), PlanoContas::LanctoAnalitica);
        q.setParam(QStringLiteral("TEXTO"), valor);
    };
    // The dataset is closed before its SQL changes, and the parameters are set after setSQL
    // because they belong to the new text.
    PESQUISA.Close();
    SQL_PESQUISA.setSQL(QStringLiteral("SELECT * ") + kPlanoBase + filtro + ordem);
    parametros(SQL_PESQUISA);
    PESQUISA.Open();
    PESQUISA.First();

    ::Query contagem(SQL_PESQUISA.connection());
    // The total is counted by the database under the same conditions, leaving out the order, which
    // a count does not need.
    contagem.setSQL(QStringLiteral("SELECT COUNT(*) AS TOTAL ") + kPlanoBase + filtro);
    parametros(contagem);
    contagem.Open();
    // The panel is found by its object name; without a label of that name the list still works and
    // only the total is not shown.
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->setText(QString::number(dbvalue::toInt(contagem.value(QStringLiteral("TOTAL")))) +
                   QStringLiteral(" Registro(s) "));
}

// Does not call the base FormShow: the opening list comes from Listar with no text, which is every
// active posting account by description.
void TPESQUISA_PLANO_CONTAS_CAIXA::FormShow()
{
    Listar(Lista::PorDescricao, QString());
    if (txtPesquisa)
        txtPesquisa->setFocus();
}

// Hands over to the base class's Escolher only after two tests, in this order: there must be a
// current row, since the second test reads its LANCTO.
void TPESQUISA_PLANO_CONTAS_CAIXA::EscolherLancamento()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty()) {
        Dialogs::Information(kNenhumRegistro);
        return;
    }
    // Listar already filters on LANCTO; this tests the row itself, so the rule does not rest on
    // the query alone.
    if (!PlanoContas::Analitica(PESQUISA.FieldByName(QStringLiteral("LANCTO")).AsString())) {
        Dialogs::Information(AvisoContaSintetica);
        if (txtPesquisa)
            txtPesquisa->setFocus();
        return;
    }
    Escolher();
}

bool TPESQUISA_PLANO_CONTAS_CAIXA::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 || e->key() == Qt::Key_F5) {
        // The text typed so far is used again, so switching between F4 and F5 searches the same
        // text in the other column.
        Listar(e->key() == Qt::Key_F4 ? Lista::PorConta : Lista::PorDescricao, textoPesquisa());
        return true;
    }
    // Enter is handled before the base class sees it, so that the pick goes through the LANCTO
    // test.
    if (TeclaEnter(e)) {
        EscolherLancamento();
        return true;
    }
    // F10 picks only while the grid has the focus; anywhere else it goes on to the base class.
    if (e->key() == Qt::Key_F10 && dbgPesquisa->hasFocus()) {
        if (!PESQUISA.Active() || PESQUISA.IsEmpty())
            Dialogs::Information(kNenhumRegistro);
        else
            Escolher();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

namespace {
// These must stay equal to the control names in TCADCONTACORRENTE::definicao(); atualizarExibicao
// skips a name it cannot find, so a misspelt one would simply stay visible.
const QStringList kCamposBanco = {QStringLiteral("dbAbertura"), QStringLiteral("dbNomeBanco"),
                                  QStringLiteral("dbAgencia"), QStringLiteral("dbCheque"),
                                  QStringLiteral("dbLimite")};
}

DefinicaoCadastro TCADCONTACORRENTE::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCONTACORRENTE");
    d.titulo = QStringLiteral("MANUTENÇÃO DE CONTAS CORRENTES");
    d.tabela = QStringLiteral("CONTA_CORRENTE");
    // The key has two parts: chavePai gives the company, read at each call, and CODIGO comes from
    // the generator below.
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Gerador;
    // One generator serves all companies and does not restart for each, which keeps a code from
    // being repeated in another company.
    d.gerador = QStringLiteral("GEN_CONTA_MOVIMENTO");
    // the account's code is unique over every company: any company's row counts
    d.usos = {UsadoEm("CAIXA", "CONTA_CORRENTE", "movimento de caixa"),
              UsadoEm("ESPECIE", "CONTA_CORRENTE", "espécies"),
              UsadoEm("RECEBER_BAIXA", "CONTA_CORRENTE", "baixas de contas a receber"),
              UsadoEm("PAGAR_BAIXA", "CONTA_CORRENTE", "baixas de contas a pagar")};
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbEncerrada");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_CONTA_CORRENTE>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE CONTAS CORRENTE");

    // Fills the four properties that all fields have; the ones that need more are changed by name
    // below. Labels are passed as QString because they carry accents, while control and column
    // names are plain ASCII.
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = rotulo;
        c.largura = largura;
        return c;
    };
    CampoCadastro codigo = campo("dbCodigo", "CODIGO", QStringLiteral("Código"), 70);
    codigo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro encerrada = campo("dbEncerrada", "ENCERRADA", QStringLiteral("Encerrada"), 80);
    // The column holds a single letter, not the word: N or S here, and C or B for TIPO below. The
    // rest of the code compares and writes those letters.
    encerrada.itens = {QStringLiteral("NÃO"), QStringLiteral("SIM")};
    CampoCadastro tipo = campo("dbTipo", "TIPO", QStringLiteral("Tipo Conta"), 90);
    tipo.itens = {QStringLiteral("Caixa"), QStringLiteral("Banco")};
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", QString(), 0);
    anotacao.linhas = 4;
    anotacao.maiusculas = false;
    CampoCadastro plano = campo("dbPlanoContas", "PLANO_CONTAS", QStringLiteral("Plano Contas"), 80);
    plano.grupo = QStringLiteral("Plano Contas");
    plano.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro nomePlano = campo("pnlNomeConta", "", QString(), 0);
    // This entry has no column behind it; it reserves a panel, in the same group as the chart
    // code, where the constructor puts lblNomeConta.
    nomePlano.proprio = true;
    nomePlano.grupo = plano.grupo;
    d.campos = {codigo,
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 360),
                campo("dbContaCorrente", "CONTA_CORRENTE", QStringLiteral("Conta Corrente"), 110),
                encerrada,
                tipo,
                campo("dbNomeBanco", "NOME_BANCO", QStringLiteral("Banco"), 240),
                campo("dbAgencia", "AGENCIA", QStringLiteral("Agência"), 100),
                campo("dbAbertura", "ABERTURA", QStringLiteral("Data Abertura"), 100),
                campo("dbCheque", "CHEQUE", QStringLiteral("Próximo Cheque"), 100),
                campo("dbLimite", "LIMITE", QStringLiteral("Limite Crédito"), 120),
                anotacao,
                plano,
                nomePlano};
    return d;
}

TCADCONTACORRENTE::TCADCONTACORRENTE(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    // The base constructor has already run with definicao(), so the panel can be looked up. It is
    // used without a null test, so the pnlNomeConta entry has to stay in the definition.
    QWidget *painel = controle(QStringLiteral("pnlNomeConta"));
    lblNomeConta = new QLabel(painel);
    lblNomeConta->setObjectName(QStringLiteral("lblNomeConta"));
    lblNomeConta->setMinimumWidth(300);
    painel->layout()->addWidget(lblNomeConta);
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarExibicao(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarExibicao(); });
    // Only these two columns affect the display. Without the filter, an edit to any other field
    // would repeat the database lookup of the chart name.
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &campo) {
        if (campo == QLatin1String("TIPO") || campo == QLatin1String("PLANO_CONTAS"))
            atualizarExibicao();
    });
}

// Defined here and not in the header, where ListagemCadastro is only declared: unique_ptr needs
// the complete type to delete the listing.
TCADCONTACORRENTE::~TCADCONTACORRENTE() = default;

// Can run at any time, including with the dataset closed or empty: it then hides the bank fields,
// clears the name and leaves ContaSelecionada as it was.
void TCADCONTACORRENTE::atualizarExibicao()
{
    ClientDataSet &d = Dados();
    // A first record being typed into an empty table counts as a row, so its fields follow the
    // type before it is saved.
    const bool comLinha = d.Active() && (!d.IsEmpty() || d.State() == DataSetState::Insert);
    const bool banco = comLinha && d.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("B");
    for (const QString &nome : kCamposBanco) {
        QWidget *w = controle(nome);
        if (!w)
            continue;
        w->setVisible(banco);
        // A field's caption is a separate label tied to it as buddy, so it has to be hidden along
        // with the control.
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == w)
                l->setVisible(banco);
    }
    QString nome;
    // Zero stands for no chart account: the lookup is skipped and the name stays empty.
    const long long plano = comLinha ? d.FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger() : 0;
    if (plano != 0) {
        ::Query q(Consulta().connection());
        q.setSQL(QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("CODIGO"), plano);
        q.Open();
        nome = NomeProprio(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))));
    }
    // Keeps the shared selection on the account shown, so a form that reads it follows the
    // register; it becomes 0 when the account has no chart code.
    if (comLinha)
        ContaSelecionada = int(plano);
    lblNomeConta->setText(nome);
}

void TCADCONTACORRENTE::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("ABERTURA")).setAsDate(QDate::currentDate());
    dados.FieldByName(QStringLiteral("LIMITE")).setAsDecimal(Decimal());
    dados.FieldByName(QStringLiteral("BANCO")).setAsString(QStringLiteral("N"));
    // A new account starts as type C, for which atualizarExibicao hides the bank fields until B is
    // chosen.
    dados.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("C"));
    // N has to be written and not left null, because the account search's ENCERRADA <> 'S' would
    // drop a null flag and never offer the new account.
    dados.FieldByName(QStringLiteral("ENCERRADA")).setAsString(QStringLiteral("N"));
}

void TCADCONTACORRENTE::focarCampo(const QString &nome)
{
    if (QWidget *w = controle(nome))
        w->setFocus();
}

// Stops at the first failure, so the user gets one message at a time with the focus on the field
// to correct. The permission comes first, before any query is run.
bool TCADCONTACORRENTE::Validar()
{
    if (!PermissaoAlterar())
        return false;
    ClientDataSet &d = Dados();
    ::Query q(Consulta().connection());
    // The company is part of the condition, so a chart code that exists only in another company is
    // refused.
    q.setSQL(QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("CODIGO"), d.FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger());
    q.Open();
    // Null is tested apart, since AsInteger has turned the empty field into a number for the
    // query.
    if (d.FieldByName(QStringLiteral("PLANO_CONTAS")).IsNull() || q.IsEmpty()) {
        Dialogs::Warning(QStringLiteral("Atenção: Plano de Contas não localizado !!!"));
        focarCampo(QStringLiteral("dbPlanoContas"));
        return false;
    }
    const struct {
        const char *coluna, *controle, *aviso;
    } obrigatorios[] = {{"CONTA_CORRENTE", "dbContaCorrente", "Informe a conta corrente !"},
                        {"DESCRICAO", "dbDescricao", "Informe a descrição da conta !"}};
    for (const auto &o : obrigatorios) {
        // Trimmed first, so a text of blanks alone is refused like an empty one.
        if (d.FieldByName(QString::fromLatin1(o.coluna)).AsString().trimmed().isEmpty()) {
            Dialogs::Warning(QString::fromUtf8(o.aviso));
            focarCampo(QString::fromLatin1(o.controle));
            return false;
        }
    }
    return true;
}

void TCADCONTACORRENTE::Listagem()
{
    // Kept as a member so that Impresso() can still give it after printing. A new listing destroys
    // the previous one, and a pointer taken from it earlier is no longer valid.
    listagem_ = std::make_unique<ListagemCadastro>();
    ListagemCadastro &l = *listagem_;
    l.Titulo = definicao().tituloListagem;
    // The headings line up with the positions in ColunasDetalhe: CODIGO starts at 1, CONTA at 9
    // and DESCRICAO at 24, so the two must be changed together.
    l.Colunas = QStringLiteral("CODIGO  CONTA          DESCRICAO                                    ENCERRADA            ");
    // There is no condition on ENCERRADA: closed accounts are listed too, unlike in the account
    // search.
    l.SQL = QStringLiteral("SELECT CODIGO,CONTA_CORRENTE,DESCRICAO,ENCERRADA FROM CONTA_CORRENTE "
                           "WHERE EMPRESA = :EMPRESA ORDER BY CONTA_CORRENTE");
    l.ParametrosSQL = empresaAtual();
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("CODIGO"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("CONTA_CORRENTE"), 9),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 24),
                        ColunaRelatorio::texto(QStringLiteral("ENCERRADA"), 70)};
    l.Limite = 62; // a new page once the line passes 61
    l.contexto.EmpresaAtual = EmpresaAtual;
    l.contexto.EmpresaFantasia = EmpresaFantasia;
    FonteBancoDados fonte(Consulta().connection());
    l.setFonte(&fonte);
    l.Imprimir();
    // fonte is local while the listing lives on in listagem_, so the pointer is cleared before
    // fonte goes out of scope.
    l.setFonte(nullptr);
}

bool TCADCONTACORRENTE::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool editando = Dados().State() == DataSetState::Edit || Dados().State() == DataSetState::Insert;
    // F1 depends on the state as well as the field: the account search opens from the code only
    // when nothing is being edited, and the chart search from the chart code only during an edit
    // or insert.
    if (e->key() == Qt::Key_F1 && foco == controle(QStringLiteral("dbCodigo")) && !editando) {
        CadastroBase::AbrirPesquisa();
        return true;
    }
    if (e->key() == Qt::Key_F1 && foco == controle(QStringLiteral("dbPlanoContas")) && editando) {
        // The leading :: is needed because the inherited member AbrirPesquisa hides the global
        // function. An empty result leaves the field as it was; a code written to the field raises
        // fieldChanged, which refreshes the name.
        const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
        activateWindow(); // the register's keys work again once the search is gone
        if (!codigo.isEmpty())
            Dados().FieldByName(QStringLiteral("PLANO_CONTAS")).setAsInteger(codigo.toLongLong());
        return true;
    }
    // For type B, Enter goes straight to the bank's name, the first of the fields that type brings
    // into view; for other types the base class handles the key.
    if (TeclaEnter(e) && foco == controle(QStringLiteral("dbTipo")) &&
        Dados().FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("B")) {
        focarCampo(QStringLiteral("dbNomeBanco"));
        return true;
    }
    QWidget *notas = controle(QStringLiteral("dbAnotacao"));
    // The focus may sit on a widget inside the notes control, so its descendants are tested as
    // well as the control itself.
    if (e->key() == Qt::Key_Escape && foco && notas && (foco == notas || notas->isAncestorOf(foco))) {
        focarCampo(QStringLiteral("dbCodigo"));
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// The names must match the strings callers open the forms with. Each factory call makes a new form
// without a parent.
[[gnu::cold]] void RegistrarContasCorrente()
{
    FormRegistry::registrar(QStringLiteral("TCADCONTACORRENTE"), [] { return new TCADCONTACORRENTE; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CONTA_CORRENTE"), [] { return new TPESQUISA_CONTA_CORRENTE; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS_CAIXA"),
                            [] { return new TPESQUISA_PLANO_CONTAS_CAIXA; });
}
