/*
 * Maintains the counter of the next fiscal number of each company, kept in NF for the NF-e and in
 * NFCE for the NFC-e. The two registers share CadastroSequencia, which shows the names beside the
 * codes, opens the F1 searches and refuses a second row for the company. Their searches hand a
 * pick over in shared globals: the register puts -1 in the number first and loads the row only
 * when the search has replaced it. TCADSEQNFSAIDA changes just the NF number, in a transaction of
 * its own, and RegistrarNumeracaoNF makes the forms known to the launcher's registry.
 */
#include "numbering_forms.h"

#include "numbering_layout.h"
#include "register_fields.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

// This is a CODIGO of the MODELO table, not the fiscal model number 55. NF rows are created and
// recognised by it, so changing it would make the register show existing rows as missing.
constexpr int kModeloNFe = 36;

Connection &conexao() { return VIVudorov->CONEXAO; }

// the first column of the row the statement finds (null when none)
QVariant valorDe(Connection &c, const QString &sql, const QVariantMap &parametros)
{
    ::Query q(&c);
    q.setSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        q.setParam(it.key(), it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.rows().front().front();
}

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_NF::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_NF");
    d.titulo = QStringLiteral("PESQUISA SEQUENCIA NOTAS FISCAIS");
    // The left join still lists a numbering row whose company is not found in EMPRESA. SERIE is
    // matched by its beginning, so "1" finds the series "1" and "10".
    d.sql = QStringLiteral("SELECT N.EMPRESA, E.RAZAO, N.MODELO, N.SERIE, N.NUMERO FROM NF N "
                           "LEFT JOIN EMPRESA E ON E.EMPRESA = N.EMPRESA "
                           "WHERE N.EMPRESA = :EMPRESA AND N.SERIE STARTING WITH :SERIE ORDER BY N.MODELO");
    d.campoChave = QStringLiteral("MODELO");
    d.campoNome = QStringLiteral("SERIE");
    // EmpresaAtual is read when the function is called, not when the definition is built, so a
    // change of working company in between is followed.
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    // FormClose takes a non-empty RetornoPesquisa as a pick, so a value left by an earlier search
    // must not be there when this one opens.
    d.limpaRetornoAoAbrir = true;
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 60},
                 {QStringLiteral("RAZAO"), QStringLiteral("Razão Social"), 260},
                 {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 60},
                 {QStringLiteral("SERIE"), QStringLiteral("Série"), 60},
                 {QStringLiteral("NUMERO"), QStringLiteral("Próxima"), 90}};
    return d;
}

namespace {

// "&OK" picks the current row, "&Sair" closes without a pick
void BotoesOkSair(PesquisaBase *f, QPushButton *&cmdOK, QPushButton *&cmdSair)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), f);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), f);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    for (QPushButton *b : {cmdOK, cmdSair}) {
        // The buttons take no focus by click or Tab, so the keyboard stays with the search's own
        // controls.
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    // The cast is unchecked: the base constructor must already have given the form a QVBoxLayout
    // with at least one item, and the buttons go in just above its last one.
    auto *raiz = static_cast<QVBoxLayout *>(f->layout());
    raiz->insertLayout(raiz->count() - 1, botoes);
    QObject::connect(cmdOK, &QPushButton::clicked, f, [f] { f->Escolher(); });
    QObject::connect(cmdSair, &QPushButton::clicked, f, [f] {
        // Cleared before Close, because FormClose would take a value still there as a pick and
        // overwrite the invoice's globals.
        RetornoPesquisa.clear();
        f->Close();
    });
}

} // namespace

TPESQUISA_NF::TPESQUISA_NF(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    BotoesOkSair(this, cmdOK, cmdSair);
}

void TPESQUISA_NF::FormClose(CloseAction &action)
{
    // a pick hands the row over to the caller
    if (!RetornoPesquisa.isEmpty() && PESQUISA.Active() && !PESQUISA.IsEmpty()) {
        // The row is copied before the base class handles the close, so the hand-over does not
        // depend on what the base does with the query. Without a pick the three globals keep their
        // values, and TCADNF::AbrirPesquisa relies on that.
        ModeloNFSaida = PESQUISA.FieldByName(QStringLiteral("MODELO")).AsString().trimmed();
        SerieNFSaida = PESQUISA.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
        NumeroNFSaida = int(PESQUISA.FieldByName(QStringLiteral("NUMERO")).AsInteger());
    }
    PesquisaBase::FormClose(action);
}

DefinicaoPesquisa TPESQUISA_NFCe::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_NFCe");
    d.titulo = QStringLiteral("PESQUISA SEQUENCIA NOTAS FISCAIS");
    // SERIE is written as an integer in this table, so it is cast to text for the match by its
    // beginning. MODELO and SERIE have no column on the screen but must stay in the select: they
    // are the key and name fields, and FormClose reads both.
    d.sql = QStringLiteral("SELECT NF.EMPRESA, EMP.RAZAO, NF.MODELO, NF.SERIE, NF.NUMERO FROM NFCE NF "
                           "JOIN EMPRESA EMP ON EMP.EMPRESA = NF.EMPRESA "
                           "WHERE EMP.EMPRESA = :EMPRESA AND CAST(NF.SERIE AS VARCHAR(11)) STARTING WITH :SERIE");
    d.campoChave = QStringLiteral("MODELO");
    d.campoNome = QStringLiteral("SERIE");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.limpaRetornoAoAbrir = true;
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 60},
                 {QStringLiteral("RAZAO"), QStringLiteral("Razão Social"), 260},
                 {QStringLiteral("NUMERO"), QStringLiteral("Próximo Cupom Eltrônico"), 150}};
    return d;
}

TPESQUISA_NFCe::TPESQUISA_NFCe(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    BotoesOkSair(this, cmdOK, cmdSair);
}

void TPESQUISA_NFCe::FormClose(CloseAction &action)
{
    if (!RetornoPesquisa.isEmpty() && PESQUISA.Active() && !PESQUISA.IsEmpty()) {
        ModeloNFSaida = PESQUISA.FieldByName(QStringLiteral("MODELO")).AsString().trimmed();
        SerieNFSaida = PESQUISA.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
        // The NFC-e number goes into a global of its own, so this search leaves NumeroNFSaida
        // alone; the model and series share their globals with the NF search.
        NumeroNFCeSelecionado = int(PESQUISA.FieldByName(QStringLiteral("NUMERO")).AsInteger());
    }
    PesquisaBase::FormClose(action);
}

// ---- the registers' common part

CadastroSequencia::CadastroSequencia(DefinicaoCadastro def, QWidget *parent) : CadastroBase(std::move(def), nullptr, parent)
{
    // These labels carry the names that comNome gives to the Modelo and Série fields. A definition
    // without them would leave null pointers here, and atualizarNomes uses both labels without a
    // test.
    lblNomeModelo = findChild<QLabel *>(QStringLiteral("lblNomeModelo"));
    lblNomeSerie = findChild<QLabel *>(QStringLiteral("lblNomeSerie"));
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarNomes(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarNomes(); });
    // The filter spares the two name lookups in the database when another field, such as NUMERO,
    // changes.
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &f) {
        if (f == QLatin1String("MODELO") || f == QLatin1String("SERIE"))
            atualizarNomes();
    });
}

QVariant CadastroSequencia::Valor(const QString &sql, const QVariantMap &parametros)
{
    return valorDe(*Consulta().connection(), sql, parametros);
}

void CadastroSequencia::atualizarNomes()
{
    ClientDataSet &d = Dados();
    // A row being inserted counts even while the set is empty, so the default model and series of
    // a new record get their names too.
    const bool comLinha = d.Active() && (!d.IsEmpty() || d.State() == DataSetState::Insert);
    QString modelo, serie;
    if (comLinha) {
        const Field &m = d.FieldByName(QStringLiteral("MODELO"));
        if (!m.IsNull())
            modelo = dbvalue::toString(Valor(QStringLiteral("SELECT DESCRICAO FROM MODELO WHERE CODIGO = :CODIGO"),
                                             {{QStringLiteral("CODIGO"), m.AsInteger()}}));
        const QString s = d.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
        if (!s.isEmpty())
            serie = dbvalue::toString(Valor(QStringLiteral("SELECT DESCRICAO FROM SERIE WHERE SERIE = :SERIE"),
                                            {{QStringLiteral("SERIE"), s}}));
    }
    // Both labels are written even when no lookup was made, which clears the names of the previous
    // row when there is no row or a code is empty.
    lblNomeModelo->setText(modelo);
    lblNomeSerie->setText(serie);
}

bool CadastroSequencia::JaCadastrada(const QString &aviso)
{
    // A table name cannot be bound as a parameter, so it is placed in the text; it comes from the
    // register's own definition, NF or NFCE. The answer true tells Manutencao to stop before a new
    // row is begun.
    const long long linhas = dbvalue::toInt(
        Valor(QStringLiteral("select count(*) from %1 where empresa = :empresa").arg(definicao().tabela),
              {{QStringLiteral("empresa"), EmpresaAtual}}));
    if (linhas == 0)
        return false;
    Dialogs::Warning(aviso);
    return true;
}

void CadastroSequencia::escolher(const QString &pesquisa, const QString &coluna)
{
    const QString codigo = ::AbrirPesquisa(pesquisa);
    activateWindow();
    // An empty answer means that the search was left without a pick, and the field then keeps its
    // value.
    if (!codigo.isEmpty())
        Dados().FieldByName(coluna).setAsString(codigo.trimmed());
}

bool CadastroSequencia::FormKeyDown(QKeyEvent *e)
{
    // F1 opens a search only while editing and with the focus on one of the two code fields; in
    // other cases the key goes on to the base class.
    if (e->key() == Qt::Key_F1 && editando()) {
        QWidget *foco = focusWidget();
        if (foco && foco == controle(QStringLiteral("dbModelo"))) {
            escolher(QStringLiteral("TPESQUISA_MODELO"), QStringLiteral("MODELO"));
            return true;
        }
        if (foco && foco == controle(QStringLiteral("dbSerie"))) {
            // Text still pending in the control goes into the record before the search opens, so
            // the code picked is written after it and stands.
            FieldDataLink::UpdateRecord(DATASOURCE);
            escolher(QStringLiteral("TPESQUISA_SERIE"), QStringLiteral("SERIE"));
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}

// ---- register

namespace {

// a code searched with F1, its name in the label beside it
CampoCadastro comNome(CampoCadastro c, const char *nome)
{
    c.dica = QStringLiteral("Pressione [F1]");
    // The blank only holds the place until atualizarNomes fills the label. The name set on the
    // next line is the one the CadastroSequencia constructor searches for.
    c.nota = QStringLiteral(" ");
    c.nomeNota = QString::fromLatin1(nome);
    return c;
}

const QStringList &teclasSequencia()
{
    static const QStringList teclas = {QStringLiteral("F2 - Novo"),      QStringLiteral("F3 - Alterar"),
                                       QStringLiteral("F4 - Excluir"),   QStringLiteral("F5 - Gravar"),
                                       QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                                       QStringLiteral("F9 - Sair")};
    return teclas;
}

} // namespace

DefinicaoCadastro TCADNF::definicao()
{
    const auto campo = &faturamento::Campo;
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADNF");
    d.titulo = QStringLiteral("MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS");
    d.tabela = QStringLiteral("NF");
    // The company alone is the key, so it has one row and with it one model and one series.
    // Manutencao fills the key of a new row with the working company.
    d.chave = {QStringLiteral("EMPRESA")};
    d.campoNome = QStringLiteral("SERIE");
    d.codigo = ModoCodigo::Digitado;
    d.comImprimir = false;
    CampoCadastro senha = campo("txtSenha", "SENHA", "Senha", 160);
    senha.segredo = true;
    // A password depends on its letter case, so the conversion to capitals is switched off for
    // this field.
    senha.maiusculas = false;
    senha.tamanhoMaximo = 50;
    d.campos = {comNome(SoLeitura(campo("dbModelo", "MODELO", "Modelo", 60)), "lblNomeModelo"),
                comNome(campo("dbSerie", "SERIE", "Série", 60), "lblNomeSerie"),
                NaoNegativo(campo("dbNumero", "NUMERO", "Próxima Nota Fiscal", 110)),
                campo("dbVencimento", "VENCIMENTO", "Vencimento Certificado Digital", 100),
                senha};
    // Index 3 is dbVencimento in the list just above; a field inserted before it would move the
    // mask to the wrong one.
    d.campos[3].mascara = QStringLiteral("!99/99/9900;1;_");
    d.focoNovo = QStringLiteral("dbNumero");
    d.teclas = teclasSequencia();
    return d;
}

TCADNF::TCADNF(QWidget *parent) : CadastroSequencia(definicao(), parent) {}

bool TCADNF::AbrirSequencia(int modelo)
{
    // The row is loaded by company and kept only when its model is the one asked for. With 36
    // asked and a row of model 1 stored, the form is emptied and the answer is false.
    if (Carregar(EmpresaAtual) && Dados().FieldByName(QStringLiteral("MODELO")).AsInteger() == modelo)
        return true;
    Carregar(0); // no company 0: the form empty
    return false;
}

void TCADNF::FormShow()
{
    CadastroBase::FormShow();
    // Runs after the base has set the form up, so the form opens on the company's NF-e row, or
    // empty when there is none.
    AbrirSequencia(kModeloNFe);
}

void TCADNF::Manutencao(ClientDataSet &dados, int tag)
{
    // Tag 2 is the start of a new row, the only operation with a check and defaults of its own;
    // the others go to the base class as they come.
    if (tag != 2) {
        CadastroBase::Manutencao(dados, tag);
        return;
    }
    if (JaCadastrada(QStringLiteral("ATENÇÃO: Já Existe Uma Sequencia de Nota Fiscal Cadastrada !!!")))
        return;
    // The base has to begin the new row before the defaults are written, or they would go into the
    // row shown until then. NUMERO is the next number to issue, so a fresh sequence starts at 1.
    CadastroBase::Manutencao(dados, tag);
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    dados.FieldByName(QStringLiteral("NUMERO")).setAsInteger(1);
    dados.FieldByName(QStringLiteral("MODELO")).setAsInteger(kModeloNFe);
    dados.FieldByName(QStringLiteral("SERIE")).setAsString(QStringLiteral("1"));
    focar(QStringLiteral("dbNumero"));
}

void TCADNF::FocarEdicao() { focar(QStringLiteral("dbNumero")); }

void TCADNF::AbrirPesquisa()
{
    // the search hands its pick over in the invoice's globals; the invoice
    // number another form left there is kept
    const int numero = NumeroNFSaida;
    // -1 marks "nothing picked", since the search writes NUMERO here only on a pick. Example: the
    // global holds 57 and becomes -1; picking a row with NUMERO 121 makes it 121, so `escolheu` is
    // true and 57 is put back. Closing without a pick leaves -1, and 57 is put back just the same.
    NumeroNFSaida = -1;
    TPESQUISA_NF pesquisa;
    // In Qt, setParent without flags would turn the window into a child embedded in this form;
    // passing its flags with Qt::Dialog keeps it a window of its own.
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    ExecutarPesquisa(pesquisa);
    activateWindow();
    const bool escolheu = NumeroNFSaida >= 0;
    NumeroNFSaida = numero;
    if (escolheu)
        AbrirSequencia(ModeloNFSaida.toInt());
}

// ---- NFC-e register

DefinicaoCadastro TCADNFCe::definicao()
{
    const auto campo = &faturamento::Campo;
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADNFCe");
    d.titulo = QStringLiteral("MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS");
    d.tabela = QStringLiteral("NFCE");
    d.chave = {QStringLiteral("EMPRESA")};
    d.campoNome = QStringLiteral("SERIE");
    d.codigo = ModoCodigo::Digitado;
    d.comImprimir = false;
    // The model is not made read-only as in TCADNF, so it can be filled in by hand when the lookup
    // in Manutencao finds no code.
    d.campos = {comNome(NaoNegativo(campo("dbModelo", "MODELO", "Modelo", 60)), "lblNomeModelo"),
                comNome(NaoNegativo(campo("dbSerie", "SERIE", "Série", 60)), "lblNomeSerie"),
                NaoNegativo(campo("dbNFCe", "NUMERO", "Próxima Nota Fiscal", 110))};
    d.focoNovo = QStringLiteral("dbNFCe");
    d.teclas = teclasSequencia();
    return d;
}

TCADNFCe::TCADNFCe(QWidget *parent) : CadastroSequencia(definicao(), parent) {}

void TCADNFCe::FormShow()
{
    CadastroBase::FormShow();
    // No test of the model is needed as in TCADNF::AbrirSequencia: whatever NFCE row the company
    // has is the one to show.
    Carregar(EmpresaAtual);
}

void TCADNFCe::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag != 2) {
        CadastroBase::Manutencao(dados, tag);
        return;
    }
    // one row per company: a second would only be refused by its key
    if (JaCadastrada(QStringLiteral("ATENÇÃO: Já Existe Uma Sequencia de NFC-e Cadastrada !!!")))
        return;
    // the model register's row of the NFC-e (code 48 is the MDF-e's)
    const QVariant modelo = Valor(QStringLiteral("SELECT MIN(CODIGO) FROM MODELO WHERE TRIM(MODELO) = :MODELO"),
                                  {{QStringLiteral("MODELO"), QStringLiteral("65")}});
    CadastroBase::Manutencao(dados, tag);
    // The clock is read once for both DATA and HORA, so a record made around midnight cannot get
    // the date of one day and the time of the other.
    const QDateTime agora = QDateTime::currentDateTime();
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    dados.FieldByName(QStringLiteral("NUMERO")).setAsInteger(1);
    if (!dbvalue::isNull(modelo))
        dados.FieldByName(QStringLiteral("MODELO")).setAsInteger(dbvalue::toInt(modelo));
    dados.FieldByName(QStringLiteral("SERIE")).setAsInteger(1);
    dados.FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual);
    dados.FieldByName(QStringLiteral("TERMINAL")).setAsString(NomeTerminal);
    dados.FieldByName(QStringLiteral("DATA")).setAsString(agora.toString(QStringLiteral("dd/MM/yyyy")));
    dados.FieldByName(QStringLiteral("HORA")).setAsString(agora.toString(QStringLiteral("hh:mm:ss")));
    focar(QStringLiteral("dbNFCe"));
}

void TCADNFCe::FocarEdicao() { focar(QStringLiteral("dbNFCe")); }

void TCADNFCe::AbrirPesquisa()
{
    // The same marker as in TCADNF::AbrirPesquisa: a value still at -1 afterwards means no pick.
    // The picked number itself is not needed for loading, because the company is the whole key.
    NumeroNFCeSelecionado = -1;
    TPESQUISA_NFCe pesquisa;
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    ExecutarPesquisa(pesquisa);
    activateWindow();
    if (NumeroNFCeSelecionado >= 0)
        Carregar(EmpresaAtual);
}

// ---- next number

TCADSEQNFSAIDA::TCADSEQNFSAIDA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCADSEQNFSAIDA"));
    setCaption(QStringLiteral("SEQUENCIA DE NOTA FISCAL DE SAIDA"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    // the fiscal number of an NF-e has at most nine digits
    txtProxima = CampoNumerico(this, raiz, QStringLiteral("Próxima Nota Fiscal"), QStringLiteral("txtProxima"), 120, 9);
    SB_Panel0 = BarraStatusSimples(this, raiz, &SB);
    resize(380, 110);
}

void TCADSEQNFSAIDA::FormShow()
{
    Connection &c = conexao();
    const QVariantMap empresa{{QStringLiteral("EMPRESA"), EmpresaAtual}};
    // The same statement serves the first look, the check after a failed insert and the final
    // read.
    const QString ler = QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = :EMPRESA");
    QVariant numero = valorDe(c, ler, empresa);
    if (dbvalue::isNull(numero)) {
        // the company's row, as the register makes a new one: model 36, series "1"
        try {
            // The transaction is opened inside the repeated function, so each new try after a
            // conflict starts with a fresh one. An error that leaves before the commit discards
            // the insert.
            RepetirEmConflito(c, [&] {
                TransactionScope tx(c);
                ::Query q(&c);
                q.setSQL(QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) "
                                        "VALUES (:EMPRESA, :MODELO, :SERIE, :PROXIMO)"));
                q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
                q.setParam(QStringLiteral("MODELO"), kModeloNFe);
                q.setParam(QStringLiteral("SERIE"), QStringLiteral("1"));
                q.setParam(QStringLiteral("PROXIMO"), 1);
                q.ExecSQL();
                tx.commit();
            });
        } catch (const DbError &) {
            // another workstation made the row meanwhile: it is shown below
            if (dbvalue::isNull(valorDe(c, ler, empresa)))
                throw;
        }
        // The row is read again instead of taking 1 for granted: another workstation may have
        // created it and already moved its number on.
        numero = valorDe(c, ler, empresa);
    }
    txtProxima->setText(QString::number(dbvalue::toInt(numero)));
    SB_Panel0->setText(QStringLiteral("Pressione <ESC> para sair"));
    txtProxima->setFocus();
    txtProxima->selectAll();
}

bool TCADSEQNFSAIDA::Atualizar()
{
    const QString texto = txtProxima->text().trimmed();
    if (texto.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o Numero da Última Nota Fiscal"));
        txtProxima->setFocus();
        return false;
    }
    const long long numero = texto.toLongLong();
    Connection &c = conexao();
    // False means only that the typed number is already on an outbound invoice; a database error
    // leaves as an exception and does not reach the warning below.
    const bool gravou = RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // the row first: a taking of a number by another workstation waits
        // for this decision
        ::Query q(&c);
        q.setSQL(QStringLiteral("UPDATE NF Set NUMERO = :NUMERO Where EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.ExecSQL();
        // NF equals the number searched for in a row that is found, so a null answer can only mean
        // that no such invoice exists. Example: NUMERO is 140 and the user types 150; if invoice
        // 150 exists, the update is undone and NUMERO is 140 again. The comparison with the
        // highest number issued belongs to TfrmConfirmaNota.
        const bool emitida =
            !dbvalue::isNull(valorDe(c, QStringLiteral("SELECT NF FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NF = :NF"),
                                     {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("NF"), numero}}));
        if (emitida)
            return false; // rolled back with the scope
        tx.commit();
        return true;
    });
    if (!gravou) {
        Dialogs::Warning(QStringLiteral("A NOTA FISCAL ") + texto + QStringLiteral(" ,JA FOI EMITIDA") +
                         QStringLiteral(" VERIFIQUE NO LIVRO FISCAL NF SAIDA"));
        txtProxima->setFocus();
        return false;
    }
    SB_Panel0->setText(QStringLiteral("ATUALIZAÇÃO CONCLUIDA..."));
    return true;
}

bool TCADSEQNFSAIDA::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtProxima) {
        // The result is not needed here: Atualizar reports success in the status panel and a
        // refusal in a warning, and the form stays open in both cases.
        Atualizar();
        return true;
    }
    return Form::FormKeyDown(e);
}

// Ties each class name to a function that makes a new form at every call. It has to run before one
// of these forms is opened by name, and the texts must match the names used for opening.
[[gnu::cold]] void RegistrarNumeracaoNF()
{
    FormRegistry::registrar(QStringLiteral("TCADNF"), [] { return new TCADNF; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_NF"), [] { return new TPESQUISA_NF; });
    FormRegistry::registrar(QStringLiteral("TCADSEQNFSAIDA"), [] { return new TCADSEQNFSAIDA; });
    FormRegistry::registrar(QStringLiteral("TCADNFCe"), [] { return new TCADNFCe; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_NFCe"), [] { return new TPESQUISA_NFCe; });
}
