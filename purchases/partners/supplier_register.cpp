/*
 * Drives the supplier maintenance form on top of a generic register: a definition lists table,
 * fields, tabs and key texts, and the base class builds the form from it and calls back the
 * overrides here. Those overrides supply the defaults of a new record, the checks before saving,
 * the chart account written with the save and the messages shown after it. The extra panels,
 * labels and buttons follow the shared dataset through its signals. Notices and the focus choice
 * raised during a save wait in members until the save is over. Copying to customer or carrier and
 * printing the card work on the record on show and leave the database work to their own units.
 */
#include "supplier_register.h"

#include "supplier_card.h"
#include "supplier_copy.h"

#include "accounting/analytic_accounts.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/public_pages.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/masks.h"
#include "core/utils/state_registration.h"
#include "core/utils/system_routines.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace {

// The main data module must exist before this form is built. The constructor calls this for the
// arguments of its base class, so a missing module ends the construction with an exception before
// the base has started.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("cadastro de fornecedores sem o módulo de dados principal");
    return *VIVudorov;
}

// Sets the tab and the mask after the aggregate is made, so the field list below can give both on
// one line; without a mask the field takes free text.
CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura, const char *aba,
                    const QString &mascara = {})
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
    c.aba = QString::fromLatin1(aba);
    c.mascara = mascara;
    return c;
}

QString texto(ClientDataSet &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }

const char *const Cadastro = "Cadastro";
const char *const PaginaParametros = "Parametros";

} // namespace

// Runs while the arguments of the base class are evaluated, so it must not touch members of the
// form. The control names given here are looked up as text by the validation, the key handling and
// the extra panels; a renamed control has to be renamed there too.
DefinicaoCadastro TCADFORNECEDOR::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADFORNECEDOR");
    d.titulo = QStringLiteral("MANUTENÇÃO DE FORNECEDORES");
    d.tabela = QStringLiteral("FORNECEDOR");
    d.chave = {QStringLiteral("FORNECEDOR")};
    d.campoNome = QStringLiteral("RAZAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_FORNECEDOR");
    d.auditoria = ColunasAuditoria::prefixada();
    // the supplier is shared by every company: any company's row counts
    d.usos = {UsadoEm("PRODUTO", "FORNECEDOR", "produtos"),
              UsadoEm("PRODUTO_FORNECEDOR", "FORNECEDOR", "códigos de produtos do fornecedor"),
              UsadoEm("COMPRA", "FORNECEDOR", "pedidos de compra"),
              UsadoEm("COTACAO", "FORNECEDOR", "cotações"),
              UsadoEm("NF_ENTRADA", "FORNECEDOR", "notas fiscais de entrada"),
              UsadoEm("PAGAR", "FORNECEDOR", "contas a pagar"),
              UsadoEm("CLIENTE_FORNECIMENTO", "FORNECEDOR", "fornecimentos de clientes")};
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações antes de Sair !");
    d.focoNovo = QStringLiteral("dbPessoa");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

    CampoCadastro codigo = ComBusca(campo("dbCodigo", "FORNECEDOR", QStringLiteral("Fornecedor"), 80, Cadastro));
    CampoCadastro pessoa = campo("dbPessoa", "PESSOA", QStringLiteral("Pessoa"), 120, Cadastro);
    pessoa.itens = {QStringLiteral("FISICA"), QStringLiteral("JURIDICA")};
    // The list shows whole words, but the column takes one character: "F" or "J", the letters the
    // checks and the copies compare with.
    pessoa.tamanhoValor = 1;
    CampoCadastro inscricao = campo("dbInscricao", "INSCRICAO", QStringLiteral("Inscrição Estadual"), 140, Cadastro);
    // The same 14 characters the customer copy keeps, so a registration typed here is not
    // shortened there; SUFRAMA below matches in the same way with 10.
    inscricao.tamanhoMaximo = 14;
    CampoCadastro suframa = campo("dbSuframa", "SUFRAMA", QStringLiteral("Suframa"), 110, Cadastro);
    suframa.tamanhoMaximo = 10;
    CampoCadastro site = campo("dbSite", "SITE", QStringLiteral("Site"), 300, Cadastro);
    // Capitals are turned off because the path of a web address may depend on case; the e-mail is
    // kept as typed too.
    site.maiusculas = false;
    CampoCadastro email = campo("dbEmail", "EMAIL", QStringLiteral("email"), 300, Cadastro);
    email.maiusculas = false;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 420, Cadastro);
    anotacao.linhas = 3;
    d.campos = {codigo,
                PainelProprio("pnlUltimo", Cadastro, QStringLiteral("Último")),
                campo("dbNome", "RAZAO", QStringLiteral("Nome"), 420, Cadastro),
                campo("dbFantasia", "FANTASIA", QStringLiteral("Fantasia"), 420, Cadastro),
                campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 420, Cadastro),
                campo("dbNumero", "NUMERO", QStringLiteral("Número"), 80, Cadastro),
                campo("dbComplemento", "COMPLEMENTO", QStringLiteral("Complemento"), 420, Cadastro),
                campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300, Cadastro),
                ComBusca(campo("dbCidade", "CIDADE", QStringLiteral("Cidade"), 80, Cadastro)),
                PainelProprio("pnlCidade", Cadastro),
                campo("dbCEP", "CEP", QStringLiteral("CEP"), 100, Cadastro, QStringLiteral("99.999-999;1;_")),
                pessoa,
                campo("dbCPF", "CPF", QStringLiteral("CPF"), 130, Cadastro, MascaraCPF),
                campo("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150, Cadastro, MascaraCNPJ),
                inscricao,
                suframa,
                campo("dbDDD", "DDD", QStringLiteral("DDD"), 50, Cadastro),
                campo("dbFone", "FONEI", QStringLiteral("Fone"), 120, Cadastro),
                campo("dbFoneII", "FONEII", QStringLiteral("Fone II"), 120, Cadastro),
                site,
                email,
                anotacao,
                campo("dbCadastro", "CADASTRO", QStringLiteral("Cadastro"), 100, Cadastro, QStringLiteral("!99/99/9999;1;_")),
                ComBusca(campo("dbPlanoContas", "PLANO_CONTAS", QStringLiteral("Plano Contas"), 80, Cadastro)),
                PainelProprio("pnlPlanoContas", Cadastro),
                PainelProprio("pnlBotoes", Cadastro),
                ComBusca(campo("dbTransacao", "TRANSACAO", QStringLiteral("Transação Comercial"), 80, PaginaParametros)),
                PainelProprio("pnlTransacao", PaginaParametros),
                ComBusca(campo("dbFormaPgto", "FORMAPGTO", QStringLiteral("Forma PGTO"), 80, PaginaParametros)),
                PainelProprio("pnlFormaPgto", PaginaParametros),
                ComBusca(campo("dbEspecie", "ESPECIE", QStringLiteral("Espécie"), 80, PaginaParametros)),
                PainelProprio("pnlEspecie", PaginaParametros)};
    return d;
}

// The form works on the data module's own query and dataset, not on private ones, so what is
// loaded or edited here is what other users of that dataset see.
TCADFORNECEDOR::TCADFORNECEDOR(QWidget *parent)
    : CadastroBase(definicao(), modulo().SQL_FORNECEDOR, modulo().FORNECEDOR, parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    montarExtras();
}

TCADFORNECEDOR::~TCADFORNECEDOR() = default;

// Fills the panels the definition left empty, so it has to run after the base constructor has made
// them. The connections at the end keep buttons and labels in step with the record.
void TCADFORNECEDOR::montarExtras()
{
    auto add = [this](const char *painel, QWidget *w) { ColocarNoPainel(QString::fromLatin1(painel), w); };
    lblUltimo = new QLabel(this);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    lblUltimo->setFrameShape(QFrame::StyledPanel);
    lblUltimo->setMinimumWidth(80);
    add("pnlUltimo", lblUltimo);
    // the names the shared dataset looks up for the codes
    const std::pair<const char *, const char *> nomes[] = {{"pnlCidade", "NOME_CIDADE"},
                                                           {"pnlPlanoContas", "NOME_CONTA"},
                                                           {"pnlTransacao", "NOME_TRANSACAO"},
                                                           {"pnlFormaPgto", "NOME_FORMA"},
                                                           {"pnlEspecie", "NOME_ESPECIE"}};
    // Bound to the data source, these labels change with the record without further code; the
    // column name also gives the object name, such as lblNOME_CIDADE.
    for (const auto &[painelNome, campoNome] : nomes) {
        auto *t = new DBText(QStringLiteral("lbl") + QString::fromLatin1(campoNome), DATASOURCE,
                             QString::fromLatin1(campoNome), this);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(300);
        add(painelNome, t);
    }
    auto botao = [this](const char *nome, const QString &rotulo) {
        return BotaoNoPainel(QStringLiteral("pnlBotoes"), QString::fromLatin1(nome), rotulo);
    };
    cmdReplicarCliente = botao("cmdReplicarCliente", QStringLiteral("Replicar >>> Cliente"));
    cmdReplicarTransportador = botao("cmdReplicarTransportador", QStringLiteral("Replicar >>> Transportador"));
    cmdSintegra = botao("cmdSintegra", EnderecoSintegra());
    // The caption is the address itself. It starts with the one for "J" and is replaced as soon as
    // the record's PESSOA is known.
    cmdReceita = botao("cmdReceita", EnderecoReceita(QStringLiteral("J")));
    connect(cmdReplicarCliente, &QPushButton::clicked, this, [this] { replicarCliente(); });
    connect(cmdReplicarTransportador, &QPushButton::clicked, this, [this] { replicarTransportador(); });
    connect(cmdSintegra, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(EnderecoSite(EnderecoSintegra())); });
    connect(cmdReceita, &QPushButton::clicked, this, [this] {
        // Read at the moment of the click, so an edited PESSOA counts; without a record an empty
        // letter is passed.
        const QString pessoa = Dados().Active() && !Dados().IsEmpty() ? texto(Dados(), "PESSOA") : QString();
        QDesktopServices::openUrl(EnderecoSite(EnderecoReceita(pessoa)));
    });
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarExtras(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarExtras(); });
    // Just PESSOA matters among the fields, as it decides the address on the button; the
    // comparison ignores case in the column name.
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &f) {
        if (f.compare(QLatin1String("PESSOA"), Qt::CaseInsensitive) == 0)
            atualizarExtras();
    });
}

void TCADFORNECEDOR::atualizarExtras()
{
    ClientDataSet &ds = Dados();
    // Copying needs a stored record: while one is being inserted or edited the state is not Browse
    // and both buttons stay disabled.
    const bool temRegistro = ds.Active() && !ds.IsEmpty() && ds.State() == DataSetState::Browse;
    cmdReplicarCliente->setEnabled(temRegistro);
    cmdReplicarTransportador->setEnabled(temRegistro);
    // PESSOA is also followed during an edit, so the caption changes before the record is saved.
    const QString pessoa = ds.Active() && (temRegistro || editando()) ? texto(ds, "PESSOA") : QString();
    cmdReceita->setText(EnderecoReceita(pessoa));
}

void TCADFORNECEDOR::mostrarUltimo()
{
    lblUltimo->setText(QString::number(UltimoCodigo(*Consulta().connection(), QStringLiteral("FORNECEDOR"),
                                                    QStringLiteral("FORNECEDOR"))));
}

// The generator is adjusted before the user can start a new record. The chosen supplier is loaded
// before the extras are refreshed, because they read the current row, and the focus comes last so
// that loading cannot move it away.
void TCADFORNECEDOR::FormShow()
{
    Form::FormShow();
    AjustarGerador(*Consulta().connection(), QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"),
                   QStringLiteral("GEN_FORNECEDOR"));
    Carregar(FornecedorSelecionado);
    mostrarUltimo();
    atualizarExtras();
    focarCampo(QStringLiteral("dbCodigo"));
}

// Brings a field into view and gives it the focus; an unknown name does nothing.
void TCADFORNECEDOR::focarCampo(const QString &nome)
{
    QWidget *w = controle(nome);
    if (!w)
        return;
    // Climbs from the control through its parents until one of them is a page of the tab control
    // and turns to that page first, since a control on a hidden page cannot show the focus.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (PageControl && PageControl->indexOf(p) >= 0)
            PageControl->setCurrentWidget(p);
    w->setFocus();
}

// Fills in what a new supplier starts with, after turning to the first tab, where the fields to
// type are.
void TCADFORNECEDOR::NovoRegistro(ClientDataSet &dados)
{
    if (PageControl)
        PageControl->setCurrentIndex(0);
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    dados.FieldByName(QStringLiteral("CADASTRO")).setAsDate(QDate::currentDate());
    ::Query q(Consulta().connection());
    // The city of the working company is offered as the likely one. If the company's row is not
    // found the field stays as it was, and the validation then asks for it.
    q.setSQL(QStringLiteral("SELECT CIDADE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    if (!q.IsEmpty())
        dados.FieldByName(QStringLiteral("CIDADE")).setValue(q.value(QStringLiteral("CIDADE")));
    // Starting as "J" means that the CNPJ is required on saving unless the user changes the type.
    dados.FieldByName(QStringLiteral("PESSOA")).setAsString(QStringLiteral("J"));
    // no document yet: empty, not a placeholder that looks like one
    dados.FieldByName(QStringLiteral("CPF")).Clear();
    dados.FieldByName(QStringLiteral("CNPJ")).Clear();
    CarimbarAuditoria(dados);
}

void TCADFORNECEDOR::CarimbarAuditoria(ClientDataSet &dados)
{
    // The machine's own name stands in when no terminal name was set, so the stamp is still
    // filled.
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    dados.FieldByName(QStringLiteral("USUARIO")).setAsString(NomeProprio(UsuarioAtual));
    dados.FieldByName(QStringLiteral("USUARIO_TERMINAL")).setAsString(NomeProprio(terminal));
    // the workstation's clock, to the second
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime hora = agora.time();
    dados.FieldByName(QStringLiteral("USUARIO_DATA")).setAsDate(agora.date());
    // Rebuilt from its parts to drop the milliseconds: 14:05:09.873 is stored as 14:05:09.
    dados.FieldByName(QStringLiteral("USUARIO_HORA")).setValue(QTime(hora.hour(), hora.minute(), hora.second()));
}

// Gives the state whose rules the registration is checked against. The name looked up by the
// dataset is preferred, and the query serves when that field does not exist or is blank.
QString TCADFORNECEDOR::ufDaCidade()
{
    if (Field *f = Dados().FindField(QStringLiteral("NOME_UF")); f && !f->AsString().trimmed().isEmpty())
        return f->AsString().trimmed();
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT UF FROM CIDADE WHERE CIDADE = :CIDADE"));
    q.setParam(QStringLiteral("CIDADE"), Dados().FieldByName(QStringLiteral("CIDADE")).Value());
    q.Open();
    return dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed();
}

// Answers whether the record may be saved. Permission comes first, then the required fields,
// stopping at the first gap with the focus on it, and last the documents of a company.
bool TCADFORNECEDOR::Validar()
{
    if (!PermissaoAlterar())
        return false;
    ClientDataSet &ds = Dados();
    struct Exigido {
        const char *coluna, *controle, *aviso;
    };
    static const Exigido exigidos[] = {{"FANTASIA", "dbFantasia", "Informe a fantasia !"},
                                       {"RAZAO", "dbNome", "Informe o nome !"},
                                       {"CIDADE", "dbCidade", "Informe a cidade !"},
                                       {"ENDERECO", "dbEndereco", "Informe o endereço !"},
                                       {"NUMERO", "dbNumero", "Informe o número !"},
                                       {"BAIRRO", "dbBairro", "Informe o bairro !"},
                                       {"CEP", "dbCEP", "Informe o CEP !"}};
    for (const Exigido &e : exigidos) {
        const QString v = texto(ds, e.coluna);
        // The city is a code, so "0" counts as not informed just like an empty text.
        const bool vazio = v.isEmpty() || (QLatin1String(e.coluna) == QLatin1String("CIDADE") && v.toLongLong() == 0);
        if (vazio) {
            Dialogs::Warning(QString::fromUtf8(e.aviso));
            focarCampo(QString::fromLatin1(e.controle));
            return false;
        }
    }
    // What follows concerns companies; for any other type the filled fields are enough.
    if (texto(ds, "PESSOA") != QLatin1String("J"))
        return true;
    const QString inscricao = texto(ds, "INSCRICAO");
    if (!inscricao.isEmpty() && !ValidarIE(inscricao, ufDaCidade())) {
        // a warning only: the registration may be new to the table; the
        // documents are still checked
        Dialogs::Warning(QStringLiteral("Consulte a Inscrição Estadual No Sintegra !!!"));
        focarCampo(QStringLiteral("dbInscricao"));
    }
    const QString cnpj = texto(ds, "CNPJ");
    // The test runs on the normalised number because a masked field may hold punctuation without a
    // digit.
    if (NormalizarCNPJ(cnpj).isEmpty()) {
        focarCampo(QStringLiteral("dbCNPJ"));
        Dialogs::Warning(QStringLiteral("Atenção: Informe o CNPJ"));
        return false;
    }
    if (!CHKCgc(cnpj)) {
        focarCampo(QStringLiteral("dbCNPJ"));
        Dialogs::Warning(QStringLiteral("Atenção: CNPJ Inválido !!!"));
        return false;
    }
    return true;
}

// Answers the account for a new supplier, called inside the save. With analytic accounts on, one
// is created from the supplier's code and name; otherwise the group's account is shared. Notices
// go to the caller's list, because no box should open while the save is running.
QVariant TCADFORNECEDOR::contaDoFornecedor(Connection &c, ClientDataSet &ds, QStringList &avisos, bool &focarNome)
{
    using namespace ContasParceiros;
    const Parametros par = LerParametros(c, EmpresaAtual, Parceiro::Fornecedor);
    if (!par.analitica) {
        avisos << QStringLiteral("O sistema esta parametrizado para ***NÄO*** gerar uma conta analitica para cada fornecedor !!!");
        return CodigoDaConta(c, EmpresaAtual, par.grupo);
    }
    const ContaCriada conta = CriarPlanoContasFornecedor(c, EmpresaAtual, texto(ds, "FORNECEDOR"), texto(ds, "RAZAO"));
    if (!conta.criada()) {
        avisos << conta.aviso;
        // A refused account sends the user back to the name, from which the account takes its
        // description.
        focarNome = true;
    }
    return conta.codigo;
}

// Settles the account before the row is written. An insert gets its account here; an edit goes on
// only when PLANO_CONTAS changed. The account is then recorded for the working company, through
// the same connection as the save.
void TCADFORNECEDOR::AntesDeGravar(Connection &c, ClientDataSet &ds, bool inserindo)
{
    // a retried save starts its account again
    avisos_.clear();
    focarNome_ = false;
    Field &plano = ds.FieldByName(QStringLiteral("PLANO_CONTAS"));
    if (inserindo)
        plano.setValue(contaDoFornecedor(c, ds, avisos_, focarNome_));
    // the account is the working company's; the row itself keeps the
    // account of the company that created the supplier
    if (!inserindo && plano.Value() == plano.OldValue())
        return;
    // Has to come before the value is put back below, or the old account would be recorded instead
    // of the one just chosen.
    ContasParceiros::RegistrarContaFornecedor(c, EmpresaAtual, ds.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(),
                                              plano.Value());
    // Example: a supplier created by company 1 with account 10 is edited in company 2 with account
    // 20. Company 2 gets 20 recorded, and the supplier's row goes back to 10.
    if (!inserindo && ds.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != EmpresaAtual)
        plano.setValue(plano.OldValue());
}

// The record is stored by now, so boxes may open. The list is emptied once shown, and after an
// insert the focus goes to the code, or to the name when the account was not created.
void TCADFORNECEDOR::DepoisDeGravar(bool inserindo)
{
    mostrarUltimo();
    for (const QString &a : avisos_)
        Dialogs::Information(a);
    avisos_.clear();
    if (inserindo)
        focarCampo(focarNome_ ? QStringLiteral("dbNome") : QStringLiteral("dbCodigo"));
}

void TCADFORNECEDOR::AbrirPesquisa()
{
    // The leading colons call the global search function; without them the method would call
    // itself. An empty answer means nothing was chosen, and the record on show stays.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_FORNECEDOR"));
    activateWindow();
    if (!codigo.isEmpty())
        Carregar(codigo.toLongLong());
}

// Tells whether a code typed in the code field is a search and not data. It is one while browsing
// or with the dataset closed, and not during an insert; an edit needs the closer look below.
bool TCADFORNECEDOR::buscaPeloCodigo()
{
    ClientDataSet &ds = Dados();
    if (ds.State() == DataSetState::Browse || ds.State() == DataSetState::Inactive)
        return true;
    if (ds.State() != DataSetState::Edit)
        return false;
    // an edit in which nothing but the code changed
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const Field &f = ds.Fields(i);
        // Calculated fields are skipped because they can differ without the user typing, and the
        // code because its change is the very thing being asked about. One other changed field
        // makes the edit a real one.
        if (!f.Calculated() && f.FieldName().compare(QLatin1String("FORNECEDOR"), Qt::CaseInsensitive) != 0 &&
            f.Value() != f.OldValue())
            return false;
    }
    return true;
}

// Handles keys by the field in focus, in a fixed order: the code field as a search, F1 in a field
// with a lookup, the lines of the memo, and last the register's own keys. True means the key is
// used up.
bool TCADFORNECEDOR::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (foco == QLatin1String("dbCodigo") && (enter || e->key() == Qt::Key_F1) && buscaPeloCodigo()) {
        // a code typed over the supplier on show names the one to show; what
        // was typed into the record goes only when the user agrees
        bool ok = false;
        // Read before the question about discarding, since dropping the edit can put the old code
        // back in the field. The cast counts on dbCodigo being a line edit.
        const long long codigo = qobject_cast<QLineEdit *>(focusWidget())->text().trimmed().toLongLong(&ok);
        if (!PodeDescartar()) {
            focar(foco);
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            AbrirPesquisa();
            return true;
        }
        // Text that is not a number and a code without a supplier get the same warning, and the
        // key stops here, so the focus does not move on.
        if (!ok || !Carregar(codigo)) {
            Dialogs::Warning(QStringLiteral("Atenção: Registro não encontrado !"));
            return true;
        }
        // Goes straight to the plain form's handling, past the register's, as the code has already
        // been dealt with.
        return Form::FormKeyDown(e);
    }
    // Lookups write into the record, so they need an edit in progress. When the focused field has
    // none, the key goes on to the cases below.
    if (e->key() == Qt::Key_F1 && editando()) {
        static const BuscaCampo buscas[] = {{"dbCidade", "TPESQUISA_CIDADE", "CIDADE"},
                                            {"dbTransacao", "TPESQUISA_TRANSACAO_ENTRADA", "TRANSACAO"},
                                            {"dbFormaPgto", "TPESQUISA_FORMAPGTO", "FORMAPGTO"},
                                            {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE"},
                                            {"dbPlanoContas", "TPESQUISA_PLANO_CONTAS", "PLANO_CONTAS", true}};
        if (BuscarNoCampo(*this, buscas))
            return true;
    }
    if (foco == QLatin1String("dbAnotacao") && (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false; // the memo keeps its lines
    return CadastroBase::FormKeyDown(e);
}

// Prints the card of the supplier on show; without one nothing is opened.
void TCADFORNECEDOR::Listagem()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return;
    ReportContext ctx;
    ctx.EmpresaAtual = EmpresaAtual;
    ctx.EmpresaFantasia = EmpresaFantasia;
    EscreverFichaFornecedor(FICHA, *Consulta().connection(), int(ds.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger()),
                            ctx);
    // The writer leaves the report open, so it is closed here, which brings up the preview.
    FICHA.Fechar();
}

// ---- copies

bool TCADFORNECEDOR::pessoaValida()
{
    // Both copies choose between CNPJ and CPF by this letter when they look for a duplicate, so
    // another value has to stop them before the search.
    const QString p = texto(Dados(), "PESSOA");
    if (p == QLatin1String("F") || p == QLatin1String("J"))
        return true;
    Dialogs::Information(QStringLiteral("Informe o tipo pessoa [F] = Fisica | [J] = Juridica"));
    return false;
}

// Copies without asking, without looking for a duplicate and without showing the notices; the
// button's path below does these three. The code is narrowed to int.
int TCADFORNECEDOR::IncluirCliente()
{
    const CopiaFornecedor::Copia r = CopiaFornecedor::IncluirCliente(*Consulta().connection(), Dados(), EmpresaAtual);
    return int(r.codigo);
}

int TCADFORNECEDOR::ReplicarTransportador()
{
    return int(CopiaFornecedor::ReplicarTransportador(*Consulta().connection(), Dados()));
}

// The button's path: refuse, look for a duplicate, confirm, copy, tell. The search runs before the
// confirmation, so the user is not asked about a copy that cannot be made.
void TCADFORNECEDOR::replicarCliente()
{
    ClientDataSet &ds = Dados();
    // The copy reads the dataset's current values, so during an edit it would carry over data not
    // yet saved.
    if (!ds.Active() || ds.IsEmpty() || editando() || !pessoaValida())
        return;
    Connection &c = *Consulta().connection();
    const QVariant existente =
        CopiaFornecedor::ClienteComDocumento(c, texto(ds, "PESSOA"), texto(ds, "CNPJ"), texto(ds, "CPF"));
    if (!existente.isNull()) {
        // The customer found becomes the selected one, as a newly created one does further down,
        // so both outcomes leave the same customer selected.
        ClienteSelecionado = int(dbvalue::toInt(existente));
        Dialogs::Information(QStringLiteral("CPF/CNPJ do fornecedor Já existe no Cadastro de clientes !!!\rCódigo :") +
                             dbvalue::toString(existente));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Replicação ?")))
        return;
    const CopiaFornecedor::Copia r = CopiaFornecedor::IncluirCliente(c, ds, EmpresaAtual);
    if (r.codigo == 0)
        return;
    ClienteSelecionado = int(r.codigo);
    // The copy has committed by now, so these boxes hold up no transaction; notices about the
    // account come before the message of success.
    for (const QString &a : r.avisos)
        Dialogs::Information(a);
    Dialogs::Information(QStringLiteral("Cliente Codigo :") + QString::number(r.codigo) + QStringLiteral("\r") +
                         texto(ds, "RAZAO") + QStringLiteral("\rGerado com sucesso !"));
}

// Follows the same steps as the customer copy, but has no account notices to show and leaves no
// carrier selected.
void TCADFORNECEDOR::replicarTransportador()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty() || editando() || !pessoaValida())
        return;
    Connection &c = *Consulta().connection();
    // Searches by the document of the supplier's type, as stored, so a number kept with other
    // punctuation does not match.
    const QVariant existente =
        CopiaFornecedor::TransportadorComDocumento(c, texto(ds, "PESSOA"), texto(ds, "CNPJ"), texto(ds, "CPF"));
    if (!existente.isNull()) {
        Dialogs::Information(QStringLiteral("Transportador Já Cadastrado !!!\rCódigo :") + dbvalue::toString(existente));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a operação ?")))
        return;
    const long long codigo = CopiaFornecedor::ReplicarTransportador(c, ds);
    Dialogs::Information(QStringLiteral("Código ") + QString::number(codigo) + QStringLiteral(", foi gerado !!!"));
}
