/*
 * Runs the intake screen of a service order: it starts or loads the order, checks it, saves it,
 * marks it as excluded and prints its entry receipt. The record lives in the service data module's
 * ORDEM dataset, which the order form uses too, so the form takes over an order already open there
 * and leaves it there on closing. Commands come in through Manutencao by number, and Enter on a
 * header code goes through EnterNoCabecalho. Typed text is pushed into the dataset with
 * UpdateRecord before the code reads or changes it, while saving and excluding first lock the
 * order's row and read its situation again.
 */
#include "intake_form.h"

#include "intake_receipt.h"
#include "order_exclusion.h"

#include "services/data/service_data_module.h"
#include "services/data/service_order_defaults.h"
#include "services/data/service_order_situation.h"
#include "services/registers/service_registers.h"

#include "sales/order_form_records.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

TDMServico &modulo() { return ModuloServico(); }
Connection &conexao() { return VIVudorov->CONEXAO; }

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    return {QString::fromLatin1(controle), QString::fromLatin1(coluna), U(rotulo), largura};
}

CampoCadastro mostra(const char *controle, const char *coluna, const char *rotulo = "", int largura = 260)
{
    return SoExibe(campo(controle, coluna, rotulo, largura));
}

// A code edit is a non-negative field with a search attached; the search class for each such
// control stands in kCodigos, so a new code needs an entry in both places.
CampoCadastro codigo(const char *controle, const char *coluna, const char *rotulo)
{
    return ComBusca(NaoNegativo(campo(controle, coluna, rotulo)));
}

struct CodigoEntrada {
    const char *controle, *coluna, *pesquisa;
};
// Control names must match those given in definicao, since the two lists are tied together by name
// alone.
const CodigoEntrada kCodigos[] = {{"dbAtendimento", "ATENDIMENTO", "TPESQUISA_ATENDIMENTO"},
                                  {"dbCliente", "CLIENTE", "TPESQUISA_CLIENTE"},
                                  {"dbObjeto", "OBJETO", "TPESQUISA_OBJETO"},
                                  {"dbTecnico", "TECNICO", "TPESQUISA_TECNICO"},
                                  {"dbTransacao", "TRANSACAO", "TPESQUISA_TRANSACAO_SAIDA"}};

// A column the dataset lacks, a null and a text of blanks all answer an empty string, so callers
// need a single isEmpty test.
QString texto(ClientDataSet &ds, const char *coluna)
{
    Field *f = ds.FindField(QString::fromLatin1(coluna));
    return !f || f->IsNull() ? QString() : f->AsString().trimmed();
}

// An index past the end of the row answers an empty text instead of reading outside it.
QString textoDaLinha(const Row &r, int i) { return i < int(r.size()) ? TextoDoValor(r[i]) : QString(); }

} // namespace

DefinicaoCadastro TLCT_SERVICO_ENTRADA::definicao()
{
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TLCT_SERVICO_ENTRADA"), U("MANUTENÇÃO DE ORDEM DE SERVICOS"),
                                             QStringLiteral("OS"), QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("ATENDIMENTO");
    d.comConsultar = false;
    d.auditoria = {QStringLiteral("LANCTO_USUARIO"), QStringLiteral("LANCTO_TERMINAL"), QStringLiteral("LANCTO_DATA"),
                   QStringLiteral("LANCTO_HORA"), true};
    d.focoNovo = QStringLiteral("dbAtendimento");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};
    CampoCadastro entrada = campo("dbEntrada", "ENTRADA", "Data Entrada", 90);
    entrada.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro registro = campo("dbRegistroEntrada", "ANOTACAO", "Registro de Entrada", 520);
    registro.linhas = 6;
    // The record keeps the case it is typed in, while events added through txtEvento are put in
    // upper case.
    registro.maiusculas = false;
    // The fields shown with mostra hold names and descriptions that go with the codes beside them;
    // they are display only and are not typed here. The PainelProprio entries are empty places
    // which the constructor fills by name: pnlNumero is named in documento, pnlEvento takes
    // txtEvento and pnlAtalhos takes the four buttons.
    d.campos = {PainelProprio(QStringLiteral("pnlNumero"), {}, QStringLiteral("Número")),
                codigo("dbAtendimento", "ATENDIMENTO", "Atendimento"),
                mostra("pnlAtendimento", "NOME_ATENDIMENTO"),
                codigo("dbCliente", "CLIENTE", "Cliente"),
                mostra("pnlCliente", "NOME_CLIENTE", "", 320),
                codigo("dbTransacao", "TRANSACAO", "Transação"),
                mostra("pnlTransacao", "NOME_TRANSACAO"),
                entrada,
                mostra("pnlDiaSemana", "DIASEMANA_ENTRADA", "", 140),
                codigo("dbObjeto", "OBJETO", "Objeto"),
                mostra("pnlObjeto", "NOME_OBJETO", "Objeto"),
                mostra("pnlIdentificacao", "IDENTIFICACAO", "Identificação", 200),
                mostra("pnlFrota", "FROTA", "Número Frota", 120),
                NaoNegativo(campo("dbKM", "KM", "KM")),
                campo("dbMotorista", "MOTORISTA", "Responsável", 320),
                codigo("dbTecnico", "TECNICO", "Consultor Técnico"),
                mostra("pnlTecnico", "NOME_TECNICO"),
                registro,
                PainelProprio(QStringLiteral("pnlEvento"), {}, QStringLiteral("Registrar Evento")),
                PainelProprio(QStringLiteral("pnlAtalhos")),
                mostra("pnlUsuario", "LANCTO_USUARIO", "Usuário", 160),
                mostra("pnlTerminal", "LANCTO_TERMINAL", "Terminal", 160),
                mostra("pnlData", "LANCTO_DATA", "Data", 90),
                mostra("pnlHora", "LANCTO_HORA", "Hora", 90)};
    return d;
}

DefinicaoDocumento TLCT_SERVICO_ENTRADA::documento()
{
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"), QStringLiteral("NUMERO"));
    d.codigos = CodigosDe(kCodigos);
    d.memos = {QStringLiteral("dbRegistroEntrada")};
    return d;
}

TLCT_SERVICO_ENTRADA::TLCT_SERVICO_ENTRADA(QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao(), modulo().SQL_ORDEM, modulo().ORDEM, parent)
{
    dbNumero = MontarCaixaNumero();
    txtEvento = ComNome(new QLineEdit(this), "txtEvento");
    txtEvento->setMinimumWidth(420);
    txtEvento->setMaxLength(200);
    // textEdited fires for the user's typing and not for setText, so the handler does not call
    // itself. setText sends the cursor to the end, hence the saved position: without it, a letter
    // typed in the middle of the text would throw the cursor to the end.
    connect(txtEvento, &QLineEdit::textEdited, txtEvento, [this](const QString &t) {
        const int cursor = txtEvento->cursorPosition();
        txtEvento->setText(t.toUpper());
        txtEvento->setCursorPosition(cursor);
    });
    ColocarNoPainel(QStringLiteral("pnlEvento"), txtEvento);
    // each register beside the codes by Ctrl and its place, as the caption says
    const auto atalho = [this](const char *nome, const QString &rotulo, Qt::Key tecla) {
        // The digit keys have their character code as key value, so Qt::Key_1 becomes "1" and the
        // first caption reads "Atendimentos [Ctrl+1]". Caption and shortcut come from the same key
        // and cannot drift apart.
        QPushButton *b = BotaoNoPainel(QStringLiteral("pnlAtalhos"), QString::fromLatin1(nome),
                                       rotulo + QStringLiteral(" [Ctrl+%1]").arg(QChar(tecla)));
        b->setShortcut(QKeySequence(Qt::CTRL | tecla));
        return b;
    };
    Atalho_Atendimento = atalho("Atalho_Atendimento", QStringLiteral("Atendimentos"), Qt::Key_1);
    Atalho_Cliente = atalho("Atalho_Cliente", QStringLiteral("Clientes"), Qt::Key_2);
    atalho_Objeto = atalho("atalho_Objeto", QStringLiteral("Objetos"), Qt::Key_3);
    atalho_Tecnico = atalho("atalho_Tecnico", U("Técnicos"), Qt::Key_4);
    connect(Atalho_Atendimento, &QPushButton::clicked, this, [this] { abrirRegistro("TCADATENDIMENTO", "dbAtendimento"); });
    connect(Atalho_Cliente, &QPushButton::clicked, this, [this] { abrirRegistro("TCADCliente", "dbCliente"); });
    connect(atalho_Objeto, &QPushButton::clicked, this, [this] { atalhoObjeto(); });
    connect(atalho_Tecnico, &QPushButton::clicked, this, [this] { abrirRegistro("TCADTECNICO", "dbTecnico"); });
    ENTRADA.TitulodoRelatorio = QStringLiteral("Registro Entrada");
}

void TLCT_SERVICO_ENTRADA::focarCampo(const char *controle) { FocarControle(QString::fromLatin1(controle)); }

// An order is loaded only when the dataset is closed; an open one, even half typed, is kept. The
// number box is filled by hand here, also for an insert not yet posted. Focus then goes to the
// first code of a new order, or to the number of an existing one.
void TLCT_SERVICO_ENTRADA::FormShow()
{
    // the order form has just started or loaded the order: it stays as it is
    ClientDataSet &o = Dados();
    Form::FormShow();
    if (!o.Active())
        AbrirDocumento(OSSelecionada);
    if (!o.IsEmpty() || o.State() == DataSetState::Insert)
        dbNumero->setText(texto(o, "NUMERO"));
    AtualizarBotoes();
    focarCampo(o.State() == DataSetState::Insert ? "dbAtendimento" : "dbNumero");
}

void TLCT_SERVICO_ENTRADA::FormClose(CloseAction &action)
{
    // the order stays in the data module for the order form
    Form::FormClose(action);
}

long long TLCT_SERVICO_ENTRADA::Ultimo() { return ProximoValorGerador(conexao(), QStringLiteral("GEN_OS")); }

// OSSelecionada takes the number even when no such order is found in the working company; the
// result tells the caller which case it was. The buttons are refreshed either way.
bool TLCT_SERVICO_ENTRADA::AbrirDocumento(int numero)
{
    OSSelecionada = numero;
    const bool achou = modulo().AbrirOrdem(EmpresaAtual, numero);
    AtualizarBotoes();
    return achou;
}

// The number is drawn first because the defaults, the selected order and the number box all take
// the same value. Since Ultimo is asked for a new number at each call, it must be called once per
// order.
void TLCT_SERVICO_ENTRADA::NovoRegistro(ClientDataSet &ds)
{
    OSSelecionada = int(Ultimo());
    PreencherOrdemNova(ds, OSSelecionada);
    CarimbarAuditoria(ds);
    dbNumero->setText(QString::number(OSSelecionada));
}

QString TLCT_SERVICO_ENTRADA::Pesquisar(const QString &classe) { return ::AbrirPesquisa(classe); }

// The tags are the numbers of the function keys listed in definicao: 4 excludes, 6 cancels, 8
// prints, and those not handled here go to the base class. Printing needs an open order that is
// not being edited, so the receipt does not show values still being typed.
void TLCT_SERVICO_ENTRADA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 4:
        excluir();
        return;
    case 7: // no search in this form
        return;
    case 8:
        if (!editando() && dados.Active() && !dados.IsEmpty())
            EmitirComprovante();
        return;
    case 6:
        CancelarDocumento(dados);
        return;
    default:
        CadastroDocumento::Manutencao(dados, tag);
    }
}

// The checks stop at the first failure, so the user sees one message at a time with the focus on
// the field to fill. The order is the annotation, the four codes, the responsible person, the
// consultant and last the carrier. Codes are only tested for being other than 0 here;
// EnterNoCabecalho is where some of them are looked up.
bool TLCT_SERVICO_ENTRADA::Validar()
{
    // Brings the text still in the focused edit into the dataset; without it, the checks would
    // judge the previous value.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &o = Dados();
    focarCampo("dbAtendimento");
    // Answers false in every case, so a check can show its message and refuse in one return. A
    // null control leaves the focus on dbAtendimento, set just above.
    auto falha = [this](const char *aviso, const char *controle) {
        Dialogs::Information(U(aviso));
        if (controle)
            focarCampo(controle);
        return false;
    };
    if (texto(o, "ANOTACAO").isEmpty())
        return falha("Informe o campo anotação !", "dbRegistroEntrada");
    const struct {
        const char *coluna, *aviso, *controle;
    } kCodigosObrigatorios[] = {{"ATENDIMENTO", "Informe o código do atendimento !", "dbAtendimento"},
                                {"CLIENTE", "Informe o código do cliente !", "dbCliente"},
                                {"TRANSACAO", "Informe o código da transação !", "dbTransacao"},
                                {"OBJETO", "Informe o código do Objeto !", "dbObjeto"}};
    for (const auto &c : kCodigosObrigatorios)
        if (InteiroDoCampo(o, c.coluna) == 0)
            return falha(c.aviso, c.controle);
    if (texto(o, "MOTORISTA").isEmpty())
        return falha("Informe o nome do responsável !", "dbMotorista");
    if (InteiroDoCampo(o, "TECNICO") == 0)
        return falha("Informe o código do consultor !", "dbTecnico");
    // carrier 1 is the one every new order carries
    if (!AbrirConsulta(VIVudorov->SQL_TRANSPORTADOR, VIVudorov->TRANSPORTADOR, {1}))
        return falha("Erro: Transportador 1 Não Localizado !!!", nullptr);
    return true;
}

void TLCT_SERVICO_ENTRADA::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    // an order another workstation approved, returned or cancelled since it
    // was read is not saved over
    if (!inserindo)
        LerSobTrava(c, dados, "UPDATE OS SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                    "SELECT SITUACAO FROM OS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", {"SITUACAO"});
    CadastroDocumento::AntesDeGravar(c, dados, inserindo);
}

bool TLCT_SERVICO_ENTRADA::Grava() { return GravarDocumento(); }

// Excluding keeps the row and writes situation "E" to it. Nothing happens without an open order or
// during an edit, and the user has to confirm first. The order is read again at the end, so the
// form shows what the database holds.
void TLCT_SERVICO_ENTRADA::excluir()
{
    ClientDataSet &o = Dados();
    if (!o.Active() || o.IsEmpty() || editando())
        return;
    if (!ConfirmarExclusaoOS(this, texto(o, "SITUACAO")))
        return;
    const int numero = NumeroDocumento();
    Executar([&] {
        // The whole block may run again after a conflict, so each attempt opens its own
        // transaction and reads the situation afresh; a value kept from an earlier attempt could
        // be out of date.
        RepetirEmConflito(conexao(), [&] {
            TransactionScope t(conexao());
            const Row lida = LerSobTrava(conexao(), o, "UPDATE OS SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                                         "SELECT SITUACAO FROM OS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", {"SITUACAO"});
            // An order with situation "S", an invoiced one, is refused by what the locked row says
            // now and not by what the form shows, and the throw leaves before the commit.
            if (TextoDoValor(lida[0]) == QLatin1String("S"))
                throw RegistroAlteradoPorOutroUsuario();
            GravarSituacaoOS(conexao(), EmpresaAtual, numero, QStringLiteral("E"));
            t.commit();
        });
    });
    AbrirDocumento(numero);
}

// ---------------------------------------------------------------- registers

void TLCT_SERVICO_ENTRADA::abrirRegistro(const char *classe, const char *controle)
{
    AbrirFormulario(QString::fromLatin1(classe));
    activateWindow();
    focarCampo(controle);
}

void TLCT_SERVICO_ENTRADA::atalhoObjeto()
{
    // Stays 0 unless the register reports a saved code, and 0 is what leaves the order untouched
    // below. If object 57 was saved during an insert, OBJETO becomes 57.
    int gravado = 0;
    AbrirFormularioCom<TCADOBJETO>(QStringLiteral("TCADOBJETO"), {}, [&](TCADOBJETO &f) { gravado = f.CodigoGravado(); });
    activateWindow();
    // a new order takes the object just registered; nothing saved, nothing changes
    if (gravado != 0 && Dados().State() == DataSetState::Insert) {
        // Pending typing is stored first, so that setting OBJETO does not work on a record that
        // lacks it.
        FieldDataLink::UpdateRecord(DATASOURCE);
        DefinirCampo(Dados(), "OBJETO", gravado);
    }
    focarCampo("dbObjeto");
}

// ---------------------------------------------------------------- Enter

bool TLCT_SERVICO_ENTRADA::enterCliente()
{
    ClientDataSet &o = Dados();
    if (o.State() != DataSetState::Insert)
        return true;
    const auto c = PrimeiraLinha(conexao(),
                                 "SELECT TRANSACAO, FORMAPGTO, ESPECIE, TRANSPORTADOR FROM CLIENTE WHERE CLIENTE = :CLIENTE",
                                 {InteiroDoCampo(o, "CLIENTE")});
    if (!c)
        return true;
    // a new order takes the customer's defaults that are set
    const char *const colunas[] = {"TRANSACAO", "FORMAPGTO", "ESPECIE", "TRANSPORTADOR"};
    // The names in colunas follow the order of the SELECT, as the index serves both. A customer
    // with TRANSACAO 5, FORMAPGTO 0, ESPECIE null and TRANSPORTADOR 3 changes only the transaction
    // and the carrier; the other two keep the order's own values.
    for (int i = 0; i < 4; ++i)
        if (!dbvalue::isNull((*c)[i]) && dbvalue::toInt((*c)[i]) != 0)
            DefinirCampo(o, colunas[i], (*c)[i]);
    return true;
}

bool TLCT_SERVICO_ENTRADA::enterObjeto()
{
    ClientDataSet &o = Dados();
    // An object that does not exist gives no row and ends in the same message as an object of
    // another customer.
    const auto r = PrimeiraLinha(conexao(), "SELECT CLIENTE FROM OBJETO WHERE OBJETO = :OBJETO", {InteiroDoCampo(o, "OBJETO")});
    if (r && dbvalue::toInt((*r)[0]) == InteiroDoCampo(o, "CLIENTE"))
        return true;
    // a warning only: the object stays and the order may be saved
    Dialogs::Information(QStringLiteral("Esse Objeto Nao Esta Cadastrado Para Este Cliente !!!"));
    focarCampo("dbObjeto");
    return false;
}

bool TLCT_SERVICO_ENTRADA::EnterNoCabecalho(const QString &controle)
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &o = Dados();
    // The object is checked before the editing test, so Enter on it also warns on an order that is
    // merely open. The checks after that test run only during an edit.
    if (controle == QLatin1String("dbObjeto") && o.Active() && (!o.IsEmpty() || o.State() == DataSetState::Insert))
        return enterObjeto();
    if (!editando())
        return true;
    if (controle == QLatin1String("dbCliente"))
        return enterCliente();
    // A control not listed here, such as dbTransacao, is accepted as it is. For a listed one, any
    // row found is enough, which is why the queries select a constant.
    const struct {
        const char *controle, *sql, *coluna, *aviso;
    } kExistentes[] = {{"dbAtendimento", "SELECT 1 FROM ATENDIMENTO WHERE ATENDIMENTO = :ATENDIMENTO", "ATENDIMENTO",
                        "ATENÇÃO: CODIGO INEXISTENTE !!!"},
                       {"dbTecnico", "SELECT 1 FROM TECNICO WHERE TECNICO = :TECNICO AND EMPRESA = :EMPRESA", "TECNICO",
                        "Atenção: Código Inexistente !!!"}};
    for (const auto &e : kExistentes) {
        if (controle != QLatin1String(e.controle))
            continue;
        // The values go in the order of the placeholders: the code first, then the company, which
        // only the TECNICO query asks for.
        QVariantList chave{InteiroDoCampo(o, e.coluna)};
        if (controle == QLatin1String("dbTecnico"))
            chave << EmpresaAtual;
        if (PrimeiraLinha(conexao(), e.sql, chave))
            return true;
        Dialogs::Warning(U(e.aviso));
        focarCampo(e.controle);
        return false;
    }
    return true;
}

// Adds one event line to the end of the order's record, stamped with user, date and time. It does
// nothing outside an edit or with blank text. The edit is then cleared and keeps the focus, ready
// for the next event.
void TLCT_SERVICO_ENTRADA::txtEventoKeyPress()
{
    const QString evento = txtEvento->text().trimmed().toUpper();
    if (!editando() || evento.isEmpty())
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &o = Dados();
    QString registro = o.FieldByName(QStringLiteral("ANOTACAO")).AsString();
    // Each event must start on a line of its own. A record of blanks is emptied so the first event
    // opens it; "abc" gets a line break before the event, and "abc" already ending in one gets no
    // second.
    if (registro.trimmed().isEmpty())
        registro.clear();
    else if (!registro.endsWith(QLatin1Char('\n')))
        registro += QLatin1Char('\n');
    registro += LinhaDeEvento(UsuarioAtual, QDate::currentDate(), QTime::currentTime(), evento);
    DefinirCampo(o, "ANOTACAO", registro);
    txtEvento->clear();
    txtEvento->setFocus();
}

// True means the key is used up here, false leaves it to the focused control. While the record has
// the focus, every key but Esc takes the false path, so Enter can break a line there and the
// function keys do not reach the base class from here.
bool TLCT_SERVICO_ENTRADA::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = TeclaEnter(e);
    if (w && w->objectName() == QLatin1String("dbRegistroEntrada")) {
        // the record keeps its keys; Esc goes back to the transaction
        if (e->key() == Qt::Key_Escape) {
            focarCampo("dbTransacao");
            return true;
        }
        return false;
    }
    if (w == txtEvento && enter) {
        txtEventoKeyPress();
        return true;
    }
    // Swallowed because this form has no search, in line with tag 7 in Manutencao.
    if (e->key() == Qt::Key_F7)
        return true;
    return CadastroDocumento::FormKeyDown(e);
}

// ---------------------------------------------------------------- receipt

DadosComprovanteEntrada TLCT_SERVICO_ENTRADA::DadosDoComprovante()
{
    ClientDataSet &o = Dados();
    DadosComprovanteEntrada d;
    d.numero = int(InteiroDoCampo(o, "NUMERO"));
    d.tarefa = ConsultarTarefaDaOS(conexao(), EmpresaAtual, d.numero);
    d.hoje = QDate::currentDate();
    d.agora = QTime::currentTime();
    d.usuario = UsuarioAtual;
    d.empresaFantasia = EmpresaFantasia;
    d.empresaEndereco = EmpresaEndereco;
    d.empresaBairro = EmpresaBairro;
    d.empresaFone = EmpresaFone;
    // With this inner join, a company whose city is not found gives no row, and empresaCidade
    // stays empty.
    if (const auto r = PrimeiraLinha(conexao(), "SELECT C.DESCRICAO FROM EMPRESA E JOIN CIDADE C ON C.CIDADE = E.CIDADE "
                                                "WHERE E.EMPRESA = :EMPRESA",
                                     {EmpresaAtual}))
        d.empresaCidade = textoDaLinha(*r, 0);
    if (const auto a = PrimeiraLinha(conexao(), "SELECT DESCRICAO FROM ATENDIMENTO WHERE ATENDIMENTO = :ATENDIMENTO",
                                     {InteiroDoCampo(o, "ATENDIMENTO")}))
        d.atendimento = textoDaLinha(*a, 0);
    d.cliente = int(InteiroDoCampo(o, "CLIENTE"));
    // The left join keeps a customer whose city is not found: city and state come out empty and
    // the rest is filled.
    if (const auto c = PrimeiraLinha(conexao(),
                                     "SELECT C.FANTASIA, C.CNPJ, C.CONTATO, C.FONEI, C.ENDERECO, C.NUMERO, C.BAIRRO, "
                                     "CID.DESCRICAO, CID.UF, C.CEP FROM CLIENTE C LEFT JOIN CIDADE CID ON CID.CIDADE = C.CIDADE "
                                     "WHERE C.CLIENTE = :CLIENTE",
                                     {d.cliente})) {
        // These targets match the SELECT column by column, from FANTASIA to CEP, so a column added
        // or moved there needs the same change here and in the loop's count of 10.
        QString *const campos[] = {&d.fantasia, &d.cnpj,   &d.contato, &d.fone, &d.endereco,
                                   &d.numeroEndereco, &d.bairro, &d.cidade, &d.uf, &d.cep};
        for (int i = 0; i < 10; ++i)
            *campos[i] = textoDaLinha(*c, i);
    }
    if (const auto ob = PrimeiraLinha(conexao(), "SELECT DESCRICAO, IDENTIFICACAO, MODELO, MARCA, FROTA FROM OBJETO "
                                                 "WHERE OBJETO = :OBJETO",
                                      {InteiroDoCampo(o, "OBJETO")})) {
        d.objeto = textoDaLinha(*ob, 0);
        d.identificacao = textoDaLinha(*ob, 1);
        d.modelo = textoDaLinha(*ob, 2);
        d.marca = textoDaLinha(*ob, 3);
        d.frota = textoDaLinha(*ob, 4);
    }
    d.km = texto(o, "KM");
    d.motorista = texto(o, "MOTORISTA");
    d.entrada = o.FieldByName(QStringLiteral("ENTRADA")).AsDate();
    // Taken untrimmed, unlike the texts read through texto, so the record's own spacing and line
    // breaks are kept.
    d.anotacao = o.FieldByName(QStringLiteral("ANOTACAO")).AsString();
    return d;
}

void TLCT_SERVICO_ENTRADA::EmitirComprovante()
{
    const DadosComprovanteEntrada d = DadosDoComprovante();
    ImprimirComprovanteEntrada(ENTRADA, d);
    // A report error on closing is shown to the user and goes no further, so the form stays usable
    // and comes back to the front.
    try {
        ENTRADA.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
    activateWindow();
}

// The form becomes available under its class name, and a new one is built each time the registered
// function runs. The cold attribute only tells the compiler that this is seldom called.
[[gnu::cold]] void RegistrarEntradaOrdemServico()
{
    FormRegistry::registrar(QStringLiteral("TLCT_SERVICO_ENTRADA"), [] { return new TLCT_SERVICO_ENTRADA; });
}
