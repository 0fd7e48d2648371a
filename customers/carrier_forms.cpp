/*
 * Defines three windows on the shared register and search bases: the carrier register, the carrier
 * search and the vehicle plate register. Each builds a definition with its table or query, columns
 * and titles, hands it to its base class and then adds its own controls and checks. The two
 * registers work on datasets owned by the data modules, which must exist before the windows do. On
 * a save, Validar can refuse the row, and the carrier register also has hooks for the steps before
 * and after the write. The search marks carriers with a bad state registration but lets them be
 * chosen.
 */
#include "carrier_forms.h"

#include "carrier_copy.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/public_pages.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/identifiers.h"
#include "core/utils/masks.h"
#include "core/utils/state_registration.h"
#include "core/utils/system_routines.h"

#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include <stdexcept>

namespace {

// Called while the base class is being initialised, so without the main data module the register
// stops with an exception before any control is built.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("cadastro de transportadores sem o módulo de dados principal");
    return *VIVudorov;
}

// The same guard for the plate register, whose query and dataset belong to the billing module.
TDMFaturamento &faturamento()
{
    if (!DMFaturamento)
        throw std::logic_error("cadastro de placas sem o módulo de faturamento");
    return *DMFaturamento;
}

CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura,
                    const QString &mascara = {})
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
    c.mascara = mascara;
    return c;
}

// a place for the register's own controls
CampoCadastro painel(const char *controle, const QString &rotulo)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.rotulo = rotulo;
    // Marks the place as the register's own: it has no column, and the constructors fill it by its
    // name with labels and buttons.
    c.proprio = true;
    return c;
}

// the names the shared dataset looks up for a code, shown in the panel
void mostrarNomes(CadastroBase &f, const char *painelNome, std::initializer_list<const char *> campos)
{
    // A missing panel means no names are shown, without an error, so the name passed must match
    // the one in the definition.
    QWidget *p = f.controle(QString::fromLatin1(painelNome));
    if (!p)
        return;
    for (const char *c : campos) {
        // The labels are bound to the register's data source, so they follow the current row, and
        // the panel is their parent and deletes them.
        auto *t = new DBText(QStringLiteral("lbl") + QString::fromLatin1(c), f.DATASOURCE, QString::fromLatin1(c), p);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(QLatin1String(c) == QLatin1String("UF") ? 40 : 300);
        p->layout()->addWidget(t);
    }
}

// Trimmed text of a column of the current row, so that comparisons such as the one with "J" don't
// fail on padding blanks.
QString texto(ClientDataSet &ds, const char *c) { return ds.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }

// Tells a filled document from an empty mask: "  .   .   /    -  " has no digit and counts as not
// filled in.
bool temDigito(const QString &s)
{
    for (const QChar ch : s)
        if (ch.isDigit())
            return true;
    return false;
}

// F1 in a code field: the answer of the search of that class into the column
void buscarCodigo(DataSource *fonte, ClientDataSet &ds, const QString &classe, const QString &coluna)
{
    // An empty answer means nothing was chosen, and the field keeps its value.
    const QString codigo = AbrirPesquisa(classe);
    if (codigo.isEmpty())
        return;
    // What was typed in the controls goes into the dataset first, so the chosen code is written
    // last and is not replaced by older text still in the edit.
    FieldDataLink::UpdateRecord(fonte);
    ds.FieldByName(coluna).setAsString(codigo);
}

// the rows whose registration the state would reject, in red
class DelegadoMensagem : public QStyledItemDelegate
{
public:
    // The delegate is a child of the grid and keeps a plain pointer to the search window, which it
    // does not own.
    DelegadoMensagem(const TPESQUISA_TRANSPORTADOR *p, QObject *pai) : QStyledItemDelegate(pai), p_(p) {}

protected:
    // Runs for each cell being drawn, so the test is repeated often and must stay cheap and must
    // not move the current row.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        // The base goes first because it fills the option from the model; a colour set before it
        // could be overwritten.
        QStyledItemDelegate::initStyleOption(o, i);
        if (!p_->MensagemDaLinha(i.row()).isEmpty())
            o->backgroundBrush = QColor(Qt::red);
    }

private:
    const TPESQUISA_TRANSPORTADOR *p_;
};

} // namespace

// ---------------------------------------------------------------- carrier register

DefinicaoCadastro TCADTRANSPORTADOR::definicao()
{
    // Evaluated before the base class exists, so it can use no member of the window.
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADTRANSPORTADOR");
    d.titulo = QStringLiteral("MANUTENÇÃO DE TRANSPORTADORES");
    d.tabela = QStringLiteral("TRANSPORTADOR");
    d.chave = {QStringLiteral("TRANSPORTADOR")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_TRANSPORTADOR");
    d.auditoria = ColunasAuditoria::prefixada();
    d.avisoSair.clear(); // closes in any state
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbNome");
    CampoCadastro pessoa = campo("dbPessoa", "PESSOA", QStringLiteral("Pessoa"), 120);
    // The rest of the register compares PESSOA with the single letters "F" and "J", the initials
    // of these two items.
    pessoa.itens = {QStringLiteral("Fisica"), QStringLiteral("Juridica")};
    CampoCadastro cidade = campo("dbCidade", "CIDADE", QStringLiteral("Cidade"), 80);
    cidade.dica = QStringLiteral("Pressione [F1]");
    const CampoCadastro nomeCidade = painel("pnlCidade", QString());
    const CampoCadastro ultimo = painel("pnlUltimo", QStringLiteral("Último"));
    const CampoCadastro botoes = painel("pnlBotoes", QString());
    // The list gives the fields in order, with the panels between them. The control names are
    // looked up as text further down, as in controle("dbCNPJ"), and those lookups skip a name they
    // don't find, so a renamed control loses its behaviour silently.
    d.campos = {campo("dbCodigo", "TRANSPORTADOR", QStringLiteral("Transportador"), 80),
                ultimo,
                pessoa,
                campo("dbNome", "NOME", QStringLiteral("Nome"), 400),
                campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 400),
                campo("dbNumero", "NUMERO", QStringLiteral("Número"), 80),
                campo("dbComplemento", "COMPLEMENTO", QStringLiteral("Complemento"), 400),
                campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300),
                campo("dbCEP", "CEP", QStringLiteral("CEP"), 100, QStringLiteral("99.999-999;1;_")),
                cidade,
                nomeCidade,
                campo("dbDDD", "DDD", QStringLiteral("DDD"), 50),
                campo("dbFone", "FONE", QStringLiteral("Fone"), 120),
                campo("dbFax", "FAX", QStringLiteral("Fax"), 120),
                campo("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150, MascaraCNPJ),
                campo("dbInscricao", "INSCRICAO", QStringLiteral("Inscrição Estadual"), 140),
                campo("dbCPF", "CPF", QStringLiteral("CPF"), 130, MascaraCPF),
                campo("dbRG", "RG", QStringLiteral("R.G"), 130),
                campo("dbSSP", "SSP", QStringLiteral("SSP"), 40),
                campo("dbObs", "OBS", QStringLiteral("Observações"), 400),
                campo("dbCapacidade", "CAPACIDADE_PESO", QStringLiteral("Capacidade Carga"), 100),
                campo("dbANTT", "ANTT", QStringLiteral("RNTC"), 130),
                campo("dbPlaca1", "PLACA1", QStringLiteral("Placa"), 100),
                campo("dbPlaca1UF", "PLACA1_UF", QStringLiteral("UF"), 40),
                campo("dbPlaca2", "PLACA2", QStringLiteral("Placa 2"), 100),
                campo("dbPlaca2UF", "PLACA2_UF", QStringLiteral("UF"), 40),
                campo("dbPlaca3", "PLACA3", QStringLiteral("Placa 3"), 100),
                campo("dbPlaca3UF", "LACA3_UF", QStringLiteral("UF"), 40),
                campo("dbPrazo", "PRAZO_ENTREGA", QStringLiteral("Prazo Entrega (dias)"), 60),
                botoes};
    // A function instead of a ready window: a new search is made when it is called.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_TRANSPORTADOR>(); };
    d.tituloListagem = QStringLiteral("LISTA DE TRANSPORTADOR");
    d.sqlListagem = QStringLiteral("SELECT * FROM TRANSPORTADOR ORDER BY NOME");
    d.estiloListagemAntigo = true;
    return d;
}

// The query and the dataset are those of the main data module, not copies, so whatever else uses
// that dataset sees the same rows and position.
TCADTRANSPORTADOR::TCADTRANSPORTADOR(QWidget *parent)
    : CadastroBase(definicao(), modulo().SQL_TRANSPORTADOR, modulo().TRANSPORTADOR, parent)
{
    lblUltimo = new QLabel(this);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    lblUltimo->setFrameShape(QFrame::StyledPanel);
    ColocarNoPainel(QStringLiteral("pnlUltimo"), lblUltimo);
    cmdReplicarFornecedor = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdReplicarFornecedor"),
                                          QStringLiteral("Replicar >>> Fornecedor"));
    connect(cmdReplicarFornecedor, &QPushButton::clicked, this, [this] { ReplicarFornecedor(); });
    // the public pages: the state-registration portal, and the federal
    // revenue's CPF or CNPJ lookup by the carrier's person type
    cmdSintegra = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdSintegra"), QStringLiteral("Sintegra"));
    cmdReceita = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdReceita"), QStringLiteral("Receita Federal"));
    connect(cmdSintegra, &QPushButton::clicked, this, [] { AbrirSite(EnderecoSintegra()); });
    connect(cmdReceita, &QPushButton::clicked, this, [this] {
        // Without a current row the person type is passed on as an empty text instead of reading a
        // field of a closed or empty dataset.
        const bool temRegistro = Dados().Active() && !Dados().IsEmpty();
        AbrirSite(EnderecoReceita(temRegistro ? texto(Dados(), "PESSOA") : QString()));
    });
    mostrarNomes(*this, "pnlCidade", {"NOME_CIDADE", "UF"});
    // the documents start as placeholders: entering the field takes the
    // whole text, so that what is typed replaces it
    for (const char *c : {"dbCNPJ", "dbCPF"})
        if (QWidget *w = controle(QString::fromLatin1(c)))
            w->installEventFilter(this);
    // The person type can change in three ways: by entering or leaving an edit, by moving to
    // another row, or by changing the field itself. Each one leads to atualizarPessoa, and the
    // field name is compared without regard to case.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarPessoa(); });
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarPessoa(); });
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &f) {
        if (f.compare(QLatin1String("PESSOA"), Qt::CaseInsensitive) == 0)
            atualizarPessoa();
    });
}

bool TCADTRANSPORTADOR::eventFilter(QObject *o, QEvent *e)
{
    // The selection waits for the event loop, because a mouse click that gives the focus places
    // the cursor afterwards and would undo it. The edit is the timer's context, so nothing runs if
    // it has been destroyed meanwhile.
    if (e->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(o))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    // The event is passed on, not consumed, so the base class and the edit still handle the focus.
    return CadastroBase::eventFilter(o, e);
}

void TCADTRANSPORTADOR::atualizarPessoa()
{
    ClientDataSet &ds = Dados();
    const bool temRegistro = ds.Active() && !ds.IsEmpty();
    // Copying to the suppliers needs a saved row: it is off without one and while an entry is
    // being edited or added.
    cmdReplicarFornecedor->setEnabled(temRegistro && ds.State() == DataSetState::Browse);
    // Outside an edit the document fields are left as they are.
    if (!editando())
        return;
    // "J" opens the CNPJ and the state registration, "F" the CPF and the RG. With any other value,
    // a blank included, all four are disabled until a type is chosen.
    const QString p = texto(ds, "PESSOA");
    for (const char *c : {"dbCNPJ", "dbInscricao"})
        if (QWidget *w = controle(QString::fromLatin1(c)))
            w->setEnabled(p == QLatin1String("J"));
    for (const char *c : {"dbCPF", "dbRG"})
        if (QWidget *w = controle(QString::fromLatin1(c)))
            w->setEnabled(p == QLatin1String("F"));
}

void TCADTRANSPORTADOR::mostrarUltimo()
{
    // The two equal names are the table and its code column. The number is read through the
    // register's own connection.
    lblUltimo->setText(QString::number(UltimoCodigo(*Consulta().connection(), QStringLiteral("TRANSPORTADOR"),
                                                    QStringLiteral("TRANSPORTADOR"))));
}

void TCADTRANSPORTADOR::FormShow()
{
    // The base shows and prepares the register first; the label and the enabled fields are then
    // set from the state it left.
    CadastroBase::FormShow();
    mostrarUltimo();
    atualizarPessoa();
}

void TCADTRANSPORTADOR::NovoRegistro(ClientDataSet &ds)
{
    // A new carrier starts as a company, which is why the CNPJ and the state registration are the
    // documents open at first.
    ds.FieldByName(QStringLiteral("PESSOA")).setAsString(QStringLiteral("J"));
    ds.FieldByName(QStringLiteral("CPF")).setAsString(QStringLiteral("00.000.00-00"));
    ds.FieldByName(QStringLiteral("CNPJ")).setAsString(QStringLiteral("00.000.000/0000-00"));
    CarimbarAuditoria(ds);
}

// The state of the city code in the current row, or an empty text when no such city exists or its
// state is blank. It reads the dataset, not the edit, so a code just typed has to be flushed
// before the call.
QString TCADTRANSPORTADOR::ufDaCidade()
{
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT UF FROM CIDADE WHERE CIDADE = :CIDADE"));
    q.setParam(QStringLiteral("CIDADE"), Dados().FieldByName(QStringLiteral("CIDADE")).Value());
    q.Open();
    return q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed();
}

// The checks run in order and stop at the first refusal, so the user sees one warning at a time
// with the cursor in the field it is about. Only the documents of the chosen person type are
// looked at: a wrong CPF on a "J" carrier does not stop the save.
bool TCADTRANSPORTADOR::Validar()
{
    ClientDataSet &ds = Dados();
    const QString pessoa = texto(ds, "PESSOA");
    // Returns false in every case, so a check can warn, move the focus and refuse in a single
    // return statement.
    auto recusar = [this](const QString &aviso, const char *controleNome) {
        Dialogs::Warning(aviso);
        if (QWidget *w = controle(QString::fromLatin1(controleNome)))
            w->setFocus();
        return false;
    };
    // A CNPJ without any digit counts as not given and passes; one with at least one digit has to
    // satisfy CHKCgc. The CPF below follows the same rule.
    if (pessoa == QLatin1String("J") && temDigito(texto(ds, "CNPJ")) && !CHKCgc(texto(ds, "CNPJ")))
        return recusar(QStringLiteral("CNPJ Inválido !!!"), "dbCNPJ");
    if (pessoa == QLatin1String("F") && temDigito(texto(ds, "CPF")) && !CHKCpf(texto(ds, "CPF")))
        return recusar(QStringLiteral("CPF Inválido !!!"), "dbCPF");
    // There is no test for a blank here, unlike the documents above: whether a blank registration
    // or an unknown state is accepted is up to ValidarInscricaoEstadual.
    if (pessoa == QLatin1String("J") && !ValidarInscricaoEstadual(texto(ds, "INSCRICAO"), ufDaCidade()))
        return recusar(QStringLiteral("Inscrição Estadual Inválida !!!"), "dbInscricao");
    return true;
}

void TCADTRANSPORTADOR::AntesDeGravar(Connection &c, ClientDataSet &ds, bool)
{
    // blank plate states take the working company's
    if (texto(ds, "PLACA1_UF").isEmpty() || texto(ds, "PLACA2_UF").isEmpty()) {
        ::Query q(&c);
        // The state is reached through the city of the working company, so a company without a
        // registered city yields no row and an empty state.
        q.setSQL(QStringLiteral("SELECT D.UF FROM EMPRESA E JOIN CIDADE D ON D.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.Open();
        // Only the blank columns are filled. With PLACA1_UF "SP", PLACA2_UF blank and a company in
        // "PR", the first stays "SP" and the second becomes "PR".
        const QString uf = q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed();
        for (const char *col : {"PLACA1_UF", "PLACA2_UF"})
            if (texto(ds, col).isEmpty())
                ds.FieldByName(QString::fromLatin1(col)).setAsString(uf);
    }
}

// A write may have added a carrier, so the label with the last code is read again.
void TCADTRANSPORTADOR::DepoisDeGravar(bool) { mostrarUltimo(); }

void TCADTRANSPORTADOR::AbrirPesquisa()
{
    // The leading "::" picks the free function; inside the class the method of the same name would
    // hide it.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_TRANSPORTADOR"));
    activateWindow();
    // Leaving the search without a choice keeps the carrier already on show. The focus goes to the
    // code field either way.
    if (!codigo.isEmpty())
        Carregar(codigo.toLongLong());
    if (QWidget *w = controle(QStringLiteral("dbCodigo")))
        w->setFocus();
}

// Two keys are special while the city field is being edited, F1 and Enter; the rest goes to the
// base register.
bool TCADTRANSPORTADOR::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (foco == QLatin1String("dbCidade") && e->key() == Qt::Key_F1 && editando()) {
        buscarCodigo(DATASOURCE, Dados(), QStringLiteral("TPESQUISA_CIDADE"), QStringLiteral("CIDADE"));
        return true;
    }
    if (foco == QLatin1String("dbCidade") && enter && editando()) {
        // The city just typed is still in the edit, so it is flushed before ufDaCidade reads the
        // dataset.
        FieldDataLink::UpdateRecord(DATASOURCE);
        // A city that exists but has no state is refused like an unknown one. Returning true ends
        // the key here, so the cursor stays in the field; with a good city Enter goes on to the
        // base.
        if (ufDaCidade().isEmpty()) {
            Dialogs::Warning(QStringLiteral("CIDADE NAO CADASTRADA"));
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}

void TCADTRANSPORTADOR::PrepararListagem(ListagemCadastro &l)
{
    // The titles are aligned by their blanks with the columns below, which start at 1, 11, 42 and
    // 80. Moving a column means moving its title as well.
    l.Colunas = QStringLiteral("CODIGO    NOME                           ENDERECO                              FONE");
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("TRANSPORTADOR"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("NOME"), 11, 35),
                        ColunaRelatorio::texto(QStringLiteral("ENDERECO"), 42, 35),
                        ColunaRelatorio::texto(QStringLiteral("FONE"), 80)};
}

// The steps go from the cheapest refusal to the write: a saved row, a valid person type, no
// supplier with the same document, the user's consent, and then the insert. An exception in the
// insert skips the success message.
void TCADTRANSPORTADOR::ReplicarFornecedor()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty() || editando())
        return;
    const QString pessoa = texto(ds, "PESSOA");
    // The type decides whether the CNPJ or the CPF is compared, so without "F" or "J" there is
    // nothing to look for.
    if (pessoa != QLatin1String("F") && pessoa != QLatin1String("J")) {
        Dialogs::Information(QStringLiteral("Informe o tipo pessoa [F] = Fisica | [J] = Juridica"));
        return;
    }
    Connection &c = *Consulta().connection();
    // This search is the guard against copying the same carrier twice, because IncluirFornecedor
    // does not look for duplicates itself.
    const QVariant existente = CopiaTransportador::FornecedorComDocumento(c, pessoa, texto(ds, "CNPJ"), texto(ds, "CPF"));
    if (!existente.isNull()) {
        Dialogs::Information(QStringLiteral("CPF/CNPJ do Transportador Já esta no Cadastro de fornecedores !!!\rCódigo :") +
                             dbvalue::toString(existente));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Replicação ?")))
        return;
    // The transaction is already over when this returns, so the dialogs below keep nothing locked
    // while they wait for the user. The warnings of the account step come before the success
    // message, since the supplier exists even without an account.
    const CopiaTransportador::Copia r = CopiaTransportador::IncluirFornecedor(c, ds, EmpresaAtual);
    for (const QString &a : r.avisos)
        Dialogs::Information(a);
    Dialogs::Information(QStringLiteral("Fornecedor Codigo :") + QString::number(r.codigo) + QStringLiteral("\r") +
                         texto(ds, "NOME") + QStringLiteral("\r Gerado com sucesso !"));
}

// ---------------------------------------------------------------- carrier search

QString MensagemIETransportador(const QString &inscricao, const QString &uf)
{
    // A blank registration gives no message: a carrier without one is not marked. Otherwise an
    // empty answer means the number fits the state.
    if (inscricao.trimmed().isEmpty() || ValidarIE(inscricao.trimmed(), uf.trimmed()))
        return {};
    // A number that does not fit "SP" gives "I.E Inválida consulte o sintegra da UF[SP]". Callers
    // only test whether the text is empty, so the wording can change freely.
    return QStringLiteral("I.E Inválida consulte o sintegra da UF[") + uf.trimmed() + QStringLiteral("]");
}

DefinicaoPesquisa TPESQUISA_TRANSPORTADOR::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_TRANSPORTADOR");
    d.titulo = QStringLiteral("PESQUISA TRANSPORTADOR");
    // a carrier whose city is missing is listed too
    d.sql = QStringLiteral(
        "SELECT T.TRANSPORTADOR, T.NOME, T.ENDERECO, T.BAIRRO, T.CIDADE, D.DESCRICAO AS NOME_CIDADE, D.UF, T.FONE, "
        "T.FAX, T.CNPJ, T.INSCRICAO FROM TRANSPORTADOR T LEFT JOIN CIDADE D ON D.CIDADE = T.CIDADE "
        "WHERE T.NOME STARTING WITH :NOME ORDER BY T.NOME");
    d.campoChave = QStringLiteral("TRANSPORTADOR");
    d.campoNome = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("TRANSPORTADOR"), QStringLiteral("Código"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("Transportador"), 300},
                 {QStringLiteral("NOME_CIDADE"), QStringLiteral("Cidade"), 200},
                 {QStringLiteral("UF"), QStringLiteral("UF"), 40}};
    // The right to the menu item is asked before the register opens, so the search is no way
    // around it.
    d.cadastrar = [] {
        if (AcessoMenu(QStringLiteral("MNUTransportadoras")))
            AbrirFormulario(QStringLiteral("TCADTRANSPORTADOR"));
        else
            Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
    };
    d.largura = 800;
    return d;
}

TPESQUISA_TRANSPORTADOR::TPESQUISA_TRANSPORTADOR(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // Colours the rows with a bad registration. The grid does not take ownership of a delegate, so
    // it is given as the parent as well.
    dbgPesquisa->setItemDelegate(new DelegadoMensagem(this, dbgPesquisa));
    // Takes away the double-click link the base class made to this window; with both in place a
    // carrier would be chosen twice, once without the warning. It must come before the connection
    // below, which it would otherwise remove too.
    disconnect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { escolher(); });
    auto *aviso = new QLabel(QStringLiteral("* As notas fiscais eletrônicas com Inscrição Estadual Inválida, serão rejeitas."), Box);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    Box->layout()->addWidget(aviso);
}

// The row counts from 0. Both cells are read by row and column index without moving the current
// row, so it can be called during painting.
QString TPESQUISA_TRANSPORTADOR::MensagemDaLinha(int linha) const
{
    // The constness is cast away to reach the dataset's methods; the code below only reads.
    auto &ds = const_cast<ClientDataSet &>(PESQUISA);
    // A closed dataset or a row outside it, as may be asked during a refresh, gives no message.
    if (!ds.Active() || linha < 0 || linha >= ds.RecordCount())
        return {};
    return MensagemIETransportador(dbvalue::toString(ds.cell(linha, ds.FieldByName(QStringLiteral("INSCRICAO")).index())),
                                   dbvalue::toString(ds.cell(linha, ds.FieldByName(QStringLiteral("UF")).index())));
}

void TPESQUISA_TRANSPORTADOR::escolher()
{
    // RecNo counts from 1 and MensagemDaLinha from 0, hence the - 1: the first record is row 0.
    if (PESQUISA.Active() && !PESQUISA.IsEmpty() && !MensagemDaLinha(PESQUISA.RecNo() - 1).isEmpty())
        Dialogs::Information(QStringLiteral("A inscrição do Transportador esta errada. Corrija antes de gerar a nota "
                                            "eletrônica.\rCaso contrário a nota fiscal será rejeitada !!!"));
    // The message informs and does not block: the base's Escolher runs whether the registration is
    // good or not.
    Escolher();
}

bool TPESQUISA_TRANSPORTADOR::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter takes the same path as the double click, so the warning cannot be missed by using
        // the keyboard.
        escolher();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- plate register

DefinicaoCadastro TCADPlaca::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADPlaca");
    d.titulo = QStringLiteral("MANUTENÇÃO DE PLACAS");
    d.tabela = QStringLiteral("PLACA");
    d.chave = {QStringLiteral("PLACA")};
    d.campoNome = QStringLiteral("DESCRICAO");
    // The plate is the key and is typed by the user, so no generator is named here, unlike the
    // carrier's code.
    d.codigo = ModoCodigo::Digitado;
    d.aplicaDireitos = false;
    CampoCadastro cliente = campo("dbCliente", "CLIENTE", QStringLiteral("Cliente"), 80);
    cliente.dica = QStringLiteral("Pressione [F1]");
    const CampoCadastro nome = painel("pnlCliente", QString());
    // the former plate (three letters, "-", four digits) or the Mercosul
    // one (ABC1D23), upper-cased as typed; checked and put in its stored
    // form on the save
    CampoCadastro placa = campo("dbPlaca", "PLACA", QStringLiteral("Placa"), 100);
    // Eight characters hold the longer form, "ABC-1234"; "ABC1D23" needs seven.
    placa.tamanhoMaximo = 8;
    d.campos = {placa,
                cliente,
                nome,
                campo("dbCadastro", "CADASTRO", QStringLiteral("Cadastro"), 100, QStringLiteral("!99/99/9999;1;_")),
                campo("dbBloqueada", "BLOQUEADA", QStringLiteral("Bloqueada"), 40),
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 400)};
    d.focoNovo = QStringLiteral("dbPlaca");
    return d;
}

TCADPlaca::TCADPlaca(QWidget *parent) : CadastroBase(definicao(), faturamento().SQL_PLACA, faturamento().PLACA, parent)
{
    // The customer's name is looked up by the dataset and shown next to the code; it is not typed
    // here.
    mostrarNomes(*this, "pnlCliente", {"NOME_CLIENTE"});
}

// New plates are dated with this computer's current day and start as not blocked; both fields stay
// open to change.
void TCADPlaca::NovoRegistro(ClientDataSet &ds)
{
    ds.FieldByName(QStringLiteral("CADASTRO")).setAsDate(QDate::currentDate());
    ds.FieldByName(QStringLiteral("BLOQUEADA")).setAsString(QStringLiteral("N"));
}

bool TCADPlaca::Validar()
{
    Field &placa = Dados().FieldByName(QStringLiteral("PLACA"));
    // PlacaArmazenada both checks and converts: an empty answer means the text is not a plate,
    // anything else is the form to store.
    const QString armazenada = PlacaArmazenada(placa.AsString());
    if (armazenada.isEmpty()) {
        Dialogs::Warning(AvisoPlacaInvalida);
        if (QWidget *w = controle(QStringLiteral("dbPlaca")))
            w->setFocus();
        return false;
    }
    // Written back only when the form differs, so a plate already in its stored form is not set
    // again. This happens before the save goes on, so the key reaches the table in that form.
    if (armazenada != placa.AsString())
        placa.setAsString(armazenada);
    return true;
}

bool TCADPlaca::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    // F1 searches for a customer only during an edit; otherwise the key goes to the base, as the
    // search would write into a row that is not open for changes.
    if (foco == QLatin1String("dbCliente") && e->key() == Qt::Key_F1 && editando()) {
        buscarCodigo(DATASOURCE, Dados(), QStringLiteral("TPESQUISA_CLIENTE"), QStringLiteral("CLIENTE"));
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}
