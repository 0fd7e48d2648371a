/*
 * Maintains the register of received cheques and speeds up entering several in a row. A new cheque
 * starts with the bank details and customer of the one before, Enter moves from field to field
 * through the entrar methods, which check or fill in data on the way, and Enter on the holder's
 * name saves through Validar() and DepoisDeGravar(). Values are exchanged with other forms through
 * shared variables: the selected cheque, customer and order, and the fields read by the cheque
 * reader. The last cheque is remembered for the whole run, not per form.
 */
#include "received_cheque_form.h"

#include "received_cheque_reader.h"
#include "received_cheque_rules.h"
#include "received_cheque_store.h"

#include "cheque_form_parts.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/access/supervisor_release.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTime>

#include <stdexcept>
#include <tuple>

namespace {

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

// the cheque saved (or started) last in this run
struct UltimoCheque {
    // Kept as text so that empty can mean nothing to carry over. The first four are refreshed when
    // a cheque is started and when one is saved; cheque changes only on a save.
    QString banco, conta, agencia, cliente, cheque;
};
// A function-local static is created on first use and lives until the program ends, so closing the
// form and opening it again continues from the same values.
UltimoCheque &ultimo()
{
    static UltimoCheque u;
    return u;
}

// Ties the F1 search to its fields. The first name in each entry must equal the control name given
// in definicao().
const BuscaCampo Buscas[] = {{"dbBanco", "TPESQUISA_BANCO", "BANCO", true},
                             {"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true}};

// Turns null into 0, which the callers treat as not filled in. A stored 0 and a null therefore
// cannot be told apart here.
long long inteiro(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

QString texto(ClientDataSet &ds, const char *coluna)
{
    return ds.FieldByName(QString::fromLatin1(coluna)).AsString();
}

} // namespace

DefinicaoCadastro TLCT_CHEQUE::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLCT_CHEQUE");
    d.titulo = QStringLiteral("MANUTENÇÃO DE CHEQUES");
    d.tabela = QStringLiteral("CHEQUE");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    // Evaluated on demand, so the key follows the company current at that moment.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("TITULAR");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_CHEQUE");
    d.auditoria = {QStringLiteral("LACTO_USUARIO"), QStringLiteral("LACTO_TERMINAL"), QStringLiteral("LACTO_DATA"),
                   QStringLiteral("LACTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.avisoSair = QStringLiteral("ATENCAO: SALVE AS INFORMACOES ANTES DE SAIR !");
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbBanco");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair"),
                QStringLiteral("F10 - Leitor")};
    // These fields are prepared apart from the list below because each needs a setting beyond what
    // the helper takes, and the list copies them as they are at that point.
    CampoCadastro emissao = CampoCheque("dbEmissao", "EMISSAO", "Emissão", 90);
    emissao.mascara = kMascaraData;
    CampoCadastro vencimento = CampoCheque("dbVencimento", "VENCIMENTO", "Vencimento", 90);
    vencimento.mascara = kMascaraData;
    CampoCadastro ultimoCodigo = PainelProprio(QStringLiteral("pnlUltimo"), {}, QStringLiteral("Último"));
    CampoCadastro prazo = PainelProprio(QStringLiteral("pnlPrazo"), {}, QStringLiteral("Prazo"));
    prazo.novaColuna = true;
    d.campos = {CampoCheque("dbCodigo", "CODIGO", "Código", 80),
                ultimoCodigo,
                ComBusca(CampoCheque("dbBanco", "BANCO", "Banco", 60)),
                PainelProprio(QStringLiteral("pnlNomeBanco")),
                CampoCheque("dbAgencia", "AGENCIA", "Agência", 90),
                CampoCheque("dbConta", "CONTA", "Conta", 110),
                CampoCheque("dbNumero", "CHEQUE", "Número", 100),
                CampoCheque("dbPedido", "PEDIDO", "Pedido", 80),
                NaoNegativo(CampoCheque("dbValor", "VALOR", "Valor", 110)),
                emissao,
                vencimento,
                ComBusca(CampoCheque("dbCliente", "CLIENTE", "Cliente", 80)),
                PainelProprio(QStringLiteral("pnlNomeCliente")),
                CampoCheque("dbTitular", "TITULAR", "Titular", 360),
                prazo,
                SoExibe(CampoCheque("lblLote", "LOTE", "Lote", 80)),
                SoExibe(CampoCheque("lblBaixado", "BAIXADO", "Baixado", 40)),
                SoExibe(CampoCheque("lblDevolvido", "DEVOLVIDO", "Devolvido", 40)),
                SoExibe(CampoCheque("lblMotivo", "DEVOLVIDO_ANOTACAO", "Motivo Devolução", 300)),
                SoExibe(CampoCheque("lblLiberado", "LIBERADO", "Liberado", 40)),
                SoExibe(CampoCheque("lblUsuario", "LACTO_USUARIO", "Usuário", 200)),
                SoExibe(CampoCheque("lblTerminal", "LACTO_TERMINAL", "Terminal", 200)),
                SoExibe(CampoCheque("lblData", "LACTO_DATA", "Data", 90)),
                SoExibe(CampoCheque("lblHora", "LACTO_HORA", "Hora", 90))};
    return d;
}

TLCT_CHEQUE::TLCT_CHEQUE(QWidget *parent)
    : CadastroBase(definicao(), ModuloCheque().SQL_CHEQUE, ModuloCheque().CHEQUE, parent)
{
    lblUltimo = new QLabel(this);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    ColocarNoPainel(QStringLiteral("pnlUltimo"), lblUltimo);
    // the values the cheque module works out for the row on show
    for (const auto &[painel, nome, rotulo] : {std::tuple{"pnlNomeBanco", "lblNomeBanco", &lblNomeBanco},
                                               std::tuple{"pnlNomeCliente", "lblNomeCliente", &lblNomeCliente},
                                               std::tuple{"pnlPrazo", "lblPrazo", &lblPrazo}}) {
        *rotulo = new QLabel(this);
        (*rotulo)->setObjectName(QString::fromLatin1(nome));
        (*rotulo)->setMinimumWidth(200);
        // The panel must be one declared in definicao(). The label has already been stored in its
        // member through the pointer, so mostrarCalculados() can use it once the connections below
        // are made.
        ColocarNoPainel(QString::fromLatin1(painel), *rotulo);
    }
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarCalculados(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { mostrarCalculados(); });
    // Only the three columns that feed the labels trigger a refresh. Each refresh can run two
    // queries, so reacting to every field would query the database while unrelated values are
    // typed.
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &campo) {
        if (campo == QLatin1String("BANCO") || campo == QLatin1String("CLIENTE") || campo == QLatin1String("VENCIMENTO"))
            mostrarCalculados();
    });
}

// Works out the texts that are not columns of the cheque: bank name, customer name and term. It
// only reads the row, so it can be called in any state, even with no row, which blanks all three.
void TLCT_CHEQUE::mostrarCalculados()
{
    ClientDataSet &ds = Dados();
    // A row being inserted counts as present even if the dataset otherwise reports itself empty,
    // so the names also appear while a new cheque is typed.
    const bool comLinha = ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert);
    auto nome = [&](const char *sql, const char *coluna) {
        const long long codigo = comLinha ? inteiro(ds, coluna) : 0;
        if (codigo == 0)
            return QString();
        ::Query q(Consulta().connection());
        q.setSQL(QString::fromLatin1(sql));
        // Set by position, because the two statements passed in name their parameter differently.
        // A code of 0 never gets this far, and an unknown code gives an empty label.
        q.setParam(0, codigo);
        q.Open();
        return q.rows().empty() ? QString() : NomeProprio(dbvalue::toString(q.rows().front().front()));
    };
    lblNomeBanco->setText(nome("SELECT NOME FROM BANCO WHERE BANCO = :BANCO", "BANCO"));
    lblNomeCliente->setText(nome("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE", "CLIENTE"));
    const QDate vencimento = comLinha ? ds.FieldByName(QStringLiteral("VENCIMENTO")).AsDate() : QDate();
    // The term is counted from today, not from the issue date, so the same cheque shows a
    // different one on another day. Without a valid due date the label is blank.
    lblPrazo->setText(vencimento.isValid() ? PrazoCheque(QDate::currentDate(), vencimento) : QString());
}

void TLCT_CHEQUE::EsquecerUltimoCheque()
{
    // Empties all five values, so the next new cheque takes nothing from an earlier one.
    ultimo() = {};
}

void TLCT_CHEQUE::mostrarUltimo()
{
    ::Query q(Consulta().connection());
    // The aggregate returns one row even for a company without cheques, with a null value in it.
    q.setSQL(QStringLiteral("SELECT MAX(CODIGO) AS ULTIMO FROM CHEQUE WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    const long long n = q.rows().empty() ? 0 : dbvalue::toInt(q.value(QStringLiteral("ULTIMO")));
    lblUltimo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n));
}

void TLCT_CHEQUE::FormShow()
{
    CadastroBase::FormShow();
    mostrarUltimo();
    // Set by whoever opens the form for a certain cheque, and also by DepoisDeGravar() after an
    // insert. With 0 the form opens without loading one.
    if (ChequeSelecionado != 0)
        Carregar(ChequeSelecionado);
}

// Fills a cheque just started, first from the remembered one and then with fixed defaults. It may
// also change ClienteSelecionado, which other forms share, and that value stays changed
// afterwards.
void TLCT_CHEQUE::NovoRegistro(ClientDataSet &ds)
{
    const UltimoCheque &u = ultimo();
    // Skips empty values, so a column with nothing remembered keeps its null instead of becoming
    // an empty text.
    auto put = [&](const char *coluna, const QString &v) {
        if (!v.isEmpty())
            ds.FieldByName(QString::fromLatin1(coluna)).setAsString(v);
    };
    put("BANCO", u.banco);
    put("CONTA", u.conta);
    put("AGENCIA", u.agencia);
    // The number is offered unchanged, not advanced by one, so the user has to correct it.
    // entrarNumero() reports it if it is already registered.
    put("CHEQUE", u.cheque);
    // the previous cheque's customer wins over the one the caller handed over
    if (!u.cliente.isEmpty())
        ClienteSelecionado = u.cliente.toInt();
    const QDate hoje = QDate::currentDate();
    if (ClienteSelecionado != 0)
        ds.FieldByName(QStringLiteral("CLIENTE")).setAsInteger(ClienteSelecionado);
    // May be 0, which entrarPedido() accepts as a cheque without an order.
    ds.FieldByName(QStringLiteral("PEDIDO")).setAsInteger(PedidoSelecionado);
    // A new cheque belongs to no lot, and its three flags below start at N.
    ds.FieldByName(QStringLiteral("LOTE")).setAsInteger(0);
    ds.FieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal());
    ds.FieldByName(QStringLiteral("BAIXADO")).setAsString(QStringLiteral("N"));
    ds.FieldByName(QStringLiteral("EMISSAO")).setAsDate(hoje);
    ds.FieldByName(QStringLiteral("VENCIMENTO")).setAsDate(hoje);
    ds.FieldByName(QStringLiteral("DEVOLVIDO")).setAsString(QStringLiteral("N"));
    ds.FieldByName(QStringLiteral("LIBERADO")).setAsString(QStringLiteral("N"));
    CarimbarAuditoria(ds);
    // Must come last: u refers to the same record, so calling it earlier would overwrite the
    // values still to be copied. From here on they are remembered even if this cheque is
    // cancelled.
    lembrar();
}

void TLCT_CHEQUE::lembrar()
{
    ClientDataSet &ds = Dados();
    UltimoCheque &u = ultimo();
    // Each value is cut to ten characters, so a longer account is carried to the next cheque only
    // in part. The cheque number is left out on purpose of the caller: DepoisDeGravar() adds it.
    u.banco = texto(ds, "BANCO").left(10);
    u.conta = texto(ds, "CONTA").left(10);
    u.agencia = texto(ds, "AGENCIA").left(10);
    u.cliente = texto(ds, "CLIENTE").left(10);
}

bool TLCT_CHEQUE::Validar()
{
    ClientDataSet &ds = Dados();
    ChequeRecebido ch;
    // A cheque not yet stored goes in with code 0, an existing one with its own, which identifies
    // the row being changed.
    ch.codigo = ds.State() == DataSetState::Insert ? 0 : inteiro(ds, "CODIGO");
    ch.banco = int(inteiro(ds, "BANCO"));
    ch.agencia = texto(ds, "AGENCIA");
    ch.conta = texto(ds, "CONTA");
    ch.numero = texto(ds, "CHEQUE");
    ch.cliente = int(inteiro(ds, "CLIENTE"));
    ch.titular = texto(ds, "TITULAR");
    ch.emissao = ds.FieldByName(QStringLiteral("EMISSAO")).AsDate();
    ch.vencimento = ds.FieldByName(QStringLiteral("VENCIMENTO")).AsDate();
    // A refusal brings both the message and the name of the control at fault, so the rules decide
    // where the cursor goes. No refusal means the save may proceed.
    if (const auto recusa = ConferirCheque(*Consulta().connection(), ch)) {
        Dialogs::Warning(recusa->mensagem);
        focar(recusa->controle);
        return false;
    }
    return true;
}

void TLCT_CHEQUE::DepoisDeGravar(bool inserindo)
{
    ClientDataSet &ds = Dados();
    UltimoCheque &u = ultimo();
    lembrar();
    // The one place where the number is remembered, so a cheque that was started but never saved
    // does not change it.
    u.cheque = texto(ds, "CHEQUE").left(10);
    const long long codigo = inteiro(ds, "CODIGO");
    // Only an insert changes the selection. Saving an existing cheque leaves the one chosen by the
    // caller.
    if (inserindo)
        ChequeSelecionado = int(codigo);
    mostrarUltimo();
    Dialogs::Information(AvisoAnoteCodigo(UsuarioAtual, codigo));
}

void TLCT_CHEQUE::Excluir(ClientDataSet &dados)
{
    // The supervisor's release comes first; without it the base class, which carries out the
    // deletion, is not called at all.
    if (!PedirLiberacaoSupervisor())
        return;
    CadastroBase::Excluir(dados);
}

// Opens the reader as a modal window and then takes its results from the shared ChequeLido
// variables.
void TLCT_CHEQUE::lerCheque()
{
    TLER_CHEQUE leitor(this);
    leitor.ShowModal();
    activateWindow();
    ClientDataSet &ds = Dados();
    // Checked after the reader has closed. It can be used in any state, but its values go only
    // into a new cheque, so a stored one is not overwritten by a reading.
    if (ds.State() != DataSetState::Insert)
        return;
    // An empty bank becomes null. Converting it directly would give 0, since toInt() returns 0 for
    // an empty text, and that would look like a bank code.
    ds.FieldByName(QStringLiteral("BANCO")).setValue(ChequeLidoBanco.isEmpty() ? QVariant() : QVariant(ChequeLidoBanco.toInt()));
    ds.FieldByName(QStringLiteral("AGENCIA")).setAsString(ChequeLidoAgencia);
    ds.FieldByName(QStringLiteral("CHEQUE")).setAsString(ChequeLidoNumero);
    ds.FieldByName(QStringLiteral("CONTA")).setAsString(ChequeLidoConta);
}

// Loads the cheque whose code was typed. It reads the control's text itself, because the code is
// here a search value and not data of the row on show.
void TLCT_CHEQUE::entrarCodigo()
{
    auto *edit = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbCodigo")));
    bool ok = false;
    const long long codigo = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
    // Empty text and text such as 12a both fail the conversion and end here, before anything on
    // show is touched.
    if (!ok) {
        Dialogs::Warning(QStringLiteral("ERRO: ATENÇÃO VERIFIQUE A DIGITAÇÃO"));
        focar(QStringLiteral("dbCodigo"));
        return;
    }
    // Asked before loading, because Carregar() replaces the row and any unsaved changes with it.
    if (!PodeDescartar())
        return;
    if (!Carregar(codigo)) {
        Dialogs::Information(QStringLiteral("Registro não localizado !!!"));
        focar(QStringLiteral("dbCodigo"));
        return;
    }
    focar(QStringLiteral("dbBanco"));
}

// Checks for a duplicate as soon as the number is entered, so the user need not fill in the rest
// first. A cheque is compared by bank, agency, account and number together.
void TLCT_CHEQUE::entrarNumero()
{
    ClientDataSet &ds = Dados();
    ChequeRecebido ch;
    ch.banco = int(inteiro(ds, "BANCO"));
    ch.agencia = texto(ds, "AGENCIA");
    ch.conta = texto(ds, "CONTA");
    ch.numero = texto(ds, "CHEQUE");
    // The result is the code of the cheque already registered, which the warning names, or 0 when
    // there is none.
    if (const long long outro = ChequeJaCadastrado(*Consulta().connection(), ch)) {
        Dialogs::Warning(AvisoChequeDuplicado(outro));
        focar(QStringLiteral("dbNumero"));
        return;
    }
    focar(QStringLiteral("dbPedido"));
}

// Confirms that the customer exists and proposes its name as the holder. An empty field is looked
// up as 0 and, if no such customer exists, is treated like an unknown code.
void TLCT_CHEQUE::entrarCliente()
{
    ClientDataSet &ds = Dados();
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    q.setParam(QStringLiteral("CLIENTE"), inteiro(ds, "CLIENTE"));
    q.Open();
    if (q.rows().empty()) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        activateWindow();
        focar(QStringLiteral("dbCliente"));
        return;
    }
    // Replaces any holder already present, also when a stored cheque is edited, and keeps at most
    // 50 characters of the name. The cursor then goes to the holder so it can be changed before
    // saving.
    ds.FieldByName(QStringLiteral("TITULAR")).setAsString(dbvalue::toString(q.value(QStringLiteral("RAZAO"))).left(50));
    focar(QStringLiteral("dbTitular"));
}

// Takes the customer from the order typed. The holder's name is not filled here; that happens when
// Enter is pressed on the customer field.
void TLCT_CHEQUE::entrarPedido()
{
    ClientDataSet &ds = Dados();
    const long long pedido = inteiro(ds, "PEDIDO");
    if (pedido != 0) {
        ::Query q(Consulta().connection());
        // The order is searched in the current company only, so the same number in another company
        // counts as not found.
        q.setSQL(QStringLiteral("SELECT CLIENTE FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("PEDIDO"), pedido);
        q.Open();
        if (q.rows().empty()) {
            Dialogs::Warning(QStringLiteral("Atenção: Pedido não encontrado !"));
            focar(QStringLiteral("dbPedido"));
            return;
        }
        ds.FieldByName(QStringLiteral("CLIENTE")).setValue(q.value(QStringLiteral("CLIENTE")));
    }
    focar(QStringLiteral("dbValor"));
}

bool TLCT_CHEQUE::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const QString nome = foco ? foco->objectName() : QString();
    // Read once at the start, so all the tests below use the state the form was in when the key
    // was pressed.
    const DataSetState estado = Dados().State();
    const bool editandoAgora = estado == DataSetState::Edit || estado == DataSetState::Insert;
    if (e->key() == Qt::Key_F10) {
        lerCheque();
        return true;
    }
    // F1 is consumed in any state, but opens the search only while editing, as its result goes
    // into the field.
    if (e->key() == Qt::Key_F1) {
        if (editandoAgora)
            BuscarNoCampo(*this, Buscas);
        return true;
    }
    if (TeclaEnter(e)) {
        // Moves the text still in the focused control into the dataset. The entrar methods read
        // most values from there and would otherwise see the old ones.
        FieldDataLink::UpdateRecord(DATASOURCE);
        // During an insert the code is not a search value, so Enter on it goes to the base class.
        // The other fields do the same when their state does not fit.
        if (nome == QLatin1String("dbCodigo") && estado != DataSetState::Insert) {
            entrarCodigo();
            return true;
        }
        if (nome == QLatin1String("dbNumero") && estado == DataSetState::Insert) {
            entrarNumero();
            return true;
        }
        if (nome == QLatin1String("dbCliente") && editandoAgora) {
            entrarCliente();
            return true;
        }
        if (nome == QLatin1String("dbPedido") && estado == DataSetState::Insert) {
            entrarPedido();
            return true;
        }
        if (nome == QLatin1String("dbTitular") && editandoAgora) {
            Manutencao(Dados(), 5); // saved at once, through the checks
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}

// Registers the cheque form and its reader under the names used to open them. lerCheque() does not
// go through the registry; it creates its own reader with this form as parent.
[[gnu::cold]] void RegistrarChequesRecebidos()
{
    FormRegistry::registrar(QStringLiteral("TLCT_CHEQUE"), [] { return new TLCT_CHEQUE; });
    FormRegistry::registrar(QStringLiteral("TLER_CHEQUE"), [] { return new TLER_CHEQUE; });
}
