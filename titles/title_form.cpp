/*
 * Runs the entry form for a title and its instalments, one class serving two sides whose table,
 * column, control and message names all come from LadoTitulo. The title sits in the dataset of the
 * base register and the instalments in PARCELA, both reopened together by AbrirNumero, which is
 * also how the form refreshes after a save or a deletion. Header keys pass through FormKeyDown and
 * grid entries through EnterNaGrade, and both change the datasets in memory. Grava then saves
 * inside one transaction, where AntesDeGravar locks the rows and compares them with what was read.
 * Deletion follows the same lock order: party, title, instalments.
 */
#include "title_form.h"

#include "payment_plan_installments.h"
#include "settlement_common.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/data/conflict_retry.h"
#include "core/forms/field_layout.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"
#include "core/utils/text_routines.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <map>

namespace
{

// A null pointer means the application's main connection, so VIVudorov has to exist by then. The
// constructor resolves the pointer through here for the base, for SQL_PARCELA and for conn_, which
// keeps them on the same connection.
Connection &conexaoDoTitulo(Connection *c) { return c ? *c : VIVudorov->CONEXAO; }

// Latin-1 is enough for table, column and control names in plain ASCII. Labels and messages with
// accents go through QString::fromUtf8 instead, or their accents would be garbled.
QString textoTitulo(const char *s) { return QString::fromLatin1(s); }

// the description of a code in proper-name case ("" when none)
QString nomeDoCodigoTitulo(Connection &c, const char *sql, const QVariantList &valores)
{
    const auto r = PrimeiraLinha(c, sql, valores);
    return r ? NomeProprio(TextoDoValor((*r)[0])) : QString();
}

// a statement of the side's tables: every "%1" ... of `modelo` the side's names
QString sqlDoLadoTitulo(const char *modelo, std::initializer_list<const char *> nomes)
{
    QString s = textoTitulo(modelo);
    // Each arg call fills the lowest marker left, at all its places, so the names must come in the
    // order %1, %2, %3. With {"A", "B"}, "DELETE FROM %1 WHERE %2 = :NUMERO" becomes "DELETE FROM
    // A WHERE B = :NUMERO". Names are pasted in because SQL cannot bind them; values stay as
    // parameters.
    for (const char *n : nomes)
        s = s.arg(textoTitulo(n));
    return s;
}

} // namespace

// Describes the title to the base register. The table and its number column share one name, which
// is why lado.tabela serves both as the table and as the second part of the key, after EMPRESA.
DefinicaoCadastro DefinicaoTitulo(const char *classe, const char *titulo, const LadoTitulo &lado)
{
    DefinicaoCadastro d;
    d.classe = textoTitulo(classe);
    d.titulo = QString::fromUtf8(titulo);
    d.tabela = textoTitulo(lado.tabela);
    d.chave = {QStringLiteral("EMPRESA"), textoTitulo(lado.tabela)};
    d.campoNome = textoTitulo(lado.parte);
    d.codigo = ModoCodigo::Digitado; // the number is drawn when the new title starts
    d.auditoria = {QStringLiteral("LANCTO_USUARIO"), QStringLiteral("LANCTO_TERMINAL"), QStringLiteral("LANCTO_DATA"),
                   QStringLiteral("LANCTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = textoTitulo(lado.controleParte);
    // A function and not a fixed value, so the working company is read at the time of the call and
    // not when the definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.teclas = {QStringLiteral("F2 - Novo"),   QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")};
    return d;
}

CampoCadastro CampoTitulo(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    return CampoNaAba(textoTitulo(controle), textoTitulo(coluna), QString::fromUtf8(rotulo), largura, {});
}

CampoCadastro PainelTitulo(const char *nome, const char *rotulo)
{
    return PainelProprio(textoTitulo(nome), {}, QString::fromUtf8(rotulo));
}

// Lists the controls of the form in screen order. The fields special to one side arrive in meio
// and go between the payment plan and the notes, while the ones before and after are common to
// both.
std::vector<CampoCadastro> CamposTitulo(const LadoTitulo &lado, const char *rotuloParte, std::vector<CampoCadastro> meio)
{
    CampoCadastro emissao = CampoTitulo("dbEmissao", "EMISSAO", "Emissão", 90);
    emissao.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro grade = PainelTitulo("pnlParcelas");
    grade.preenche = true;
    // The panel for the party's name is called after its control, with "pnl" in place of the first
    // two letters: "dbCliente" would give "pnlCliente".
    const QByteArray painelParte = QByteArrayLiteral("pnl") + textoTitulo(lado.controleParte).mid(2).toLatin1();
    std::vector<CampoCadastro> campos = {PainelTitulo("pnlLancamento", "Lançamento"),
                                         ComBusca(CampoTitulo(lado.controleParte, lado.parte, rotuloParte)),
                                         PainelTitulo(painelParte.constData()),
                                         CampoTitulo("dbTitulo", "TITULO", "Documento", 200),
                                         ComBusca(CampoTitulo("dbEspecie", "ESPECIE", "Espécie")),
                                         PainelTitulo("pnlEspecie"),
                                         CampoTitulo("dbTotal", "TOTAL", "Total", 110),
                                         ComBusca(CampoTitulo("dbPlano", "PLANO", "Plano Pagamento")),
                                         PainelTitulo("pnlPlano")};
    campos.insert(campos.end(), meio.begin(), meio.end());
    campos.insert(campos.end(), {CampoTitulo("dbAnotacao", "ANOTACAO", "Histórico", 400), emissao,
                                 PainelTitulo("pnlDiaSemana"), grade, PainelTitulo("pnlRodape")});
    return campos;
}

// The columns shared by both sides; the caller chooses only the heading and width of
// VALOR_DESCONTO. DIA_SEMANA and NOME_BANCO are not stored: they are calculated fields added in
// the constructor and filled by calcularParcela. EnterNaGrade tests these same field names, so a
// rename has to be made there too.
std::vector<ColunaGrade> ColunasParcela(const char *desconto, int largura)
{
    return {{QStringLiteral("FATURA"), QStringLiteral("Fatura"), false, 80},
            {QStringLiteral("PARCELA"), QStringLiteral("Parcela"), false, 60},
            {QStringLiteral("DIAS"), QStringLiteral("Dia(s) Prazo"), true, 80},
            {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), true, 90},
            {QStringLiteral("DIA_SEMANA"), QStringLiteral("Dia Semana"), false, 100},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 100},
            {QStringLiteral("VALOR_DESCONTO"), QString::fromUtf8(desconto), true, largura},
            {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("Percentual"), true, 80},
            {QStringLiteral("BANCO"), QStringLiteral("Banco"), true, 60},
            {QStringLiteral("NOME_BANCO"), QStringLiteral("Nome"), false, 160}};
}

// Wires the instalments as a chain, query to provider to client dataset, each holding a pointer to
// the one before. The calculated fields and their handlers are set before montarTela builds the
// controls that show them.
FormularioTitulo::FormularioTitulo(DefinicaoCadastro def, LadoTitulo lado, Connection *conexao, QWidget *parent)
    : CadastroBase(std::move(def), &conexaoDoTitulo(conexao), parent), SQL_PARCELA(&conexaoDoTitulo(conexao)),
      DSP_PARCELA(&SQL_PARCELA), PARCELA(&DSP_PARCELA), lado_(std::move(lado)), conn_(&conexaoDoTitulo(conexao))
{
    // the instalments of the working company's title only
    SQL_PARCELA.setSQL(sqlDoLadoTitulo("SELECT * FROM %1 WHERE %2 = (SELECT T.%2 FROM %2 T WHERE T.EMPRESA = :EMPRESA "
                                 "AND T.%2 = :%2) ORDER BY PARCELA",
                                 {lado_.tabelaParcela, lado_.tabela}));
    DSP_PARCELA.tableName = textoTitulo(lado_.tabelaParcela);
    // FATURA identifies an instalment by itself, without the title number. AntesDeGravar relies on
    // this when it pairs the rows read with the rows stored.
    DSP_PARCELA.keyFields = {QStringLiteral("FATURA")};
    PARCELA.Name = textoTitulo(lado_.tabelaParcela);
    PARCELA.AddCalculatedField(QStringLiteral("NOME_BANCO"), FieldType::String, 50);
    PARCELA.AddCalculatedField(QStringLiteral("DIA_SEMANA"), FieldType::String, 20);
    PARCELA.AddCalculatedField(QStringLiteral("SITUACAO"), FieldType::String, 20);
    PARCELA.OnCalcFields = [this](ClientDataSet &ds) { calcularParcela(ds); };

    ClientDataSet &t = Dados();
    // The same list drives montarTela, where each of these fields gets a panel, so an entry added
    // to lado_.nomes needs a valid field and panel name together.
    for (const NomeTitulo &n : lado_.nomes)
        t.AddCalculatedField(textoTitulo(n.campo), FieldType::String, n.tamanho);
    t.OnCalcFields = [this](ClientDataSet &ds) { calcularTitulo(ds); };
    // Kept as bytes because UltimoDaEmpresa takes a C string, and built once since the side's
    // table does not change while the form lives.
    sqlUltimo_ = sqlDoLadoTitulo("SELECT MAX(%1) AS ULTIMO FROM %1 WHERE EMPRESA = :EMPRESA", {lado_.tabela}).toLatin1();
    montarTela();
}

FormularioTitulo::~FormularioTitulo() = default;

// Looks up the descriptions that go with the title's codes, then lets CalcularTitulo add what is
// special to the side. Each lookup is a query, so this handler costs two round trips every time it
// runs.
void FormularioTitulo::calcularTitulo(ClientDataSet &ds)
{
    Connection &c = conexao();
    DefinirCampo(ds, "NOME_ESPECIE",
                 nomeDoCodigoTitulo(c, "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE",
                                    {InteiroDoCampo(ds, "ESPECIE")}));
    DefinirCampo(ds, "NOME_PLANO_CONTAS",
                 nomeDoCodigoTitulo(c, "SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                                    {EmpresaAtual, InteiroDoCampo(ds, "PLANO_CONTAS")}));
    const Field &emissao = ds.FieldByName(QStringLiteral("EMISSAO"));
    DefinirCampo(ds, "DIA_SEMANA", emissao.IsNull() ? QString() : DiaSemana(emissao.AsDate()));
    CalcularTitulo(ds);
}

void FormularioTitulo::calcularParcela(ClientDataSet &ds)
{
    const long long banco = InteiroDoCampo(ds, "BANCO");
    // Bank 0 stands for no bank and skips the query; the name is then set to empty so no earlier
    // text stays in the field.
    DefinirCampo(ds, "NOME_BANCO",
                 banco != 0 ? nomeDoCodigoTitulo(conexao(), "SELECT NOME FROM BANCO WHERE BANCO = :BANCO", {banco})
                            : QString());
    const Field &vencimento = ds.FieldByName(QStringLiteral("VENCIMENTO"));
    DefinirCampo(ds, "DIA_SEMANA", vencimento.IsNull() ? QString() : DiaSemana(vencimento.AsDate()));
    // The status is worked out from the instalment's value against the amount settled so far,
    // whose column name differs by side.
    DefinirCampo(ds, "SITUACAO", SituacaoParcela(DecimalDoCampo(ds, "VALOR"), DecimalDoCampo(ds, lado_.colunaBaixado)));
    CalcularParcela(ds);
}

// Builds the controls and hangs them on the panels declared by CamposTitulo. It must run before
// any instalments are opened or summed, because SomaParcelas writes into painelTotal_ and
// AtualizarTela uses dbgParcela, and both are created here.
void FormularioTitulo::montarTela()
{
    auto esticar = [this](const QString &painel) {
        if (QWidget *p = controle(painel); p && p->layout())
            static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    };
    // the number of the title on show, and where a number is typed to open one
    caixaNumero_ = CaixaNumero(*this, textoTitulo(lado_.controleNumero), QStringLiteral("pnlLancamento"),
                               [this] { return numeroAtual(); }, textoTitulo(lado_.tabela));
    pnlUltimo = PainelUltimo(*this, QStringLiteral("pnlLancamento"));
    pnlUltimo->setMaximumWidth(120);
    esticar(QStringLiteral("pnlLancamento"));
    for (const NomeTitulo &n : lado_.nomes)
        NomeNoPainel(*this, textoTitulo(n.painel), textoTitulo(n.campo), n.largura);

    DS_PARCELA = new DataSource(&PARCELA, this);
    DS_PARCELA->setObjectName(QStringLiteral("DS_PARCELA"));
    ShowAsMoney(DS_PARCELA, {QStringLiteral("VALOR"), QStringLiteral("VALOR_DESCONTO")});
    ShowAsMoney(DATASOURCE, {QStringLiteral("TOTAL")});
    auto *modelo = new ModeloGradeEditavel(lado_.colunas);
    // Asked at the moment of editing, so the grid follows the title's state: cells open only while
    // the title itself is being inserted or changed.
    modelo->podeEditar = [this] { return editando(); };
    dbgParcela = new GradeEditavel(modelo, DS_PARCELA, this);
    dbgParcela->setObjectName(QStringLiteral("dbgParcela"));
    dbgParcela->setMinimumHeight(160);
    dbgParcela->setToolTip(QString::fromUtf8(lado_.dicaGrade));
    dbgParcela->OnEnter = [this](const QString &c) { EnterNaGrade(c); };
    connect(dbgParcela, &GradeEditavel::duploClique, this, [this] { abrirBaixas(); });
    ColocarNoPainel(QStringLiteral("pnlParcelas"), dbgParcela);

    esticar(QStringLiteral("pnlRodape"));
    ColocarNoPainel(QStringLiteral("pnlRodape"), new QLabel(QString::fromUtf8(lado_.rotuloTotal), this));
    painelTotal_ = new QLabel(this);
    painelTotal_->setObjectName(textoTitulo(lado_.painelTotal));
    painelTotal_->setFrameShape(QFrame::StyledPanel);
    painelTotal_->setMinimumWidth(110);
    painelTotal_->setMaximumWidth(140);
    painelTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ColocarNoPainel(QStringLiteral("pnlRodape"), painelTotal_);

    // Connected last, when the grid that AtualizarTela touches already exists.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { AtualizarTela(); });
}

int FormularioTitulo::numeroAtual()
{
    // A new title not yet posted can leave the dataset empty although its number is already drawn,
    // hence the separate test for Insert. A closed or empty dataset otherwise gives 0, which the
    // form uses for no title.
    ClientDataSet &ds = Dados();
    return ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert) ? int(InteiroDoCampo(ds, lado_.tabela))
                                                                               : 0;
}

void FormularioTitulo::focarCampo(const char *nome)
{
    if (QWidget *w = controle(textoTitulo(nome)))
        MostrarControle(w);
}

// Shows the message, moves the focus to the control at fault and answers false, so a check can
// refuse and return in one statement.
bool FormularioTitulo::recusar(const char *mensagem, const char *controle)
{
    Dialogs::Information(QString::fromUtf8(mensagem));
    focarCampo(controle);
    return false;
}

void FormularioTitulo::AtualizarTela()
{
    dbgParcela->setEditTriggers(editando() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
}

// Adds up VALOR over the instalments, shows the sum in the footer and answers it. Nothing calls it
// by itself when a row changes, so code that alters values must call it to keep the footer right.
Decimal FormularioTitulo::SomaParcelas()
{
    const Decimal soma = SomaDoCampo(PARCELA, "VALOR");
    painelTotal_->setText(FormatFloat(QStringLiteral("###,##0.00"), soma));
    return soma;
}

// Replaces whatever PARCELA holds with the instalments of the given number in the working company.
// Callers pass 0 to start with an open dataset and no rows. The list in braces follows the order
// of the query's parameters, company first.
void FormularioTitulo::abrirParcelas(int numero)
{
    AbrirConsulta(SQL_PARCELA, PARCELA, {EmpresaAtual, numero});
    SomaParcelas();
    if (!PARCELA.IsEmpty())
        PARCELA.First();
}

bool FormularioTitulo::AbrirNumero(int numero)
{
    *lado_.selecionado = numero;
    const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, numero});
    // Falling back to 0 when the title is missing clears the grid, so instalments of the title
    // shown before do not remain under an empty header.
    abrirParcelas(achou ? numero : 0);
    TituloAberto(achou);
    AtualizarBotoes();
    AtualizarTela();
    return achou;
}

void FormularioTitulo::FormShow()
{
    // a document opens as large as a register may
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    {
        AguardeProcessando aguarde;
        AbrirNumero(*lado_.selecionado);
        MostraUltimo();
    }
    focarCampo(lado_.controleNumero);
    caixaNumero_->setFocus();
}

long long FormularioTitulo::Ultimo() { return lado_.numeroTitulo(conexao()); }

// Asks the side for an instalment number. AcrescentarParcelas calls it once for each row, since
// FATURA must differ from row to row.
long long FormularioTitulo::GeraFatura() { return lado_.numeroFatura(conexao()); }

long long FormularioTitulo::MostraUltimo()
{
    return MostrarUltimo(pnlUltimo, UltimoDaEmpresa(conexao(), sqlUltimo_.constData()));
}

// Fills a new title before the user types: its number, the company's default account, today's
// date, a zero total and the stamp of who made it, where and when. NovoTitulo comes last so that
// the side can override these values.
void FormularioTitulo::NovoRegistro(ClientDataSet &dados)
{
    DefinirCampo(dados, lado_.tabela, Ultimo());
    const QByteArray plano = sqlDoLadoTitulo("SELECT %1 FROM EMPRESA WHERE EMPRESA = :EMPRESA", {lado_.planoEmpresa}).toLatin1();
    const auto empresa = PrimeiraLinha(conexao(), plano.constData(), {EmpresaAtual});
    // A company row that is not found leaves the account null, not zero.
    DefinirCampo(dados, "PLANO_CONTAS", empresa ? (*empresa)[0] : QVariant());
    DefinirCampo(dados, "EMISSAO", QDate::currentDate());
    DefinirCampo(dados, "TOTAL", QVariant::fromValue(Decimal()));
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    DefinirCampo(dados, "LANCTO_USUARIO", NomeProprio(UsuarioAtual).left(30));
    DefinirCampo(dados, "LANCTO_TERMINAL", NomeProprio(terminal).left(30));
    DefinirCampo(dados, "LANCTO_DATA", QDate::currentDate());
    const QTime agora = QTime::currentTime();
    // Rebuilt from hours, minutes and seconds to drop the milliseconds: 14:05:09.730 is stored as
    // 14:05:09.
    DefinirCampo(dados, "LANCTO_HORA", QTime(agora.hour(), agora.minute(), agora.second()));
    NovoTitulo(dados);
}

// Wraps the base's toolbar actions with what the instalments need: 2 starts a title, 5 saves and 6
// cancels. The grid's edit triggers are refreshed at the end because each action may change the
// editing state.
void FormularioTitulo::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        CadastroBase::Manutencao(dados, tag);
        // The instalments are emptied only if the base really entered Insert; otherwise the title
        // on show keeps its rows.
        if (dados.State() == DataSetState::Insert)
            abrirParcelas(0);
        focarCampo(lado_.controleParte);
        break;
    case 5:
        if (!PermissaoAlterar())
            return;
        // The flag is raised just for this call. Grava reads it to decide whether the party's
        // default plan and kind are updated too, so a save started by Enter on dbAnotacao, which
        // does not pass here, leaves the flag as it finds it.
        atualizarParte_ = true;
        CadastroBase::Manutencao(dados, tag);
        atualizarParte_ = false;
        break;
    case 6: {
        const bool estava = editando();
        CadastroBase::Manutencao(dados, tag);
        // The instalments are rolled back only when the base did leave the editing state, so a
        // cancel that did not go through loses nothing. The open row is dropped first, then the
        // posted changes not yet applied to the database, and the footer is summed again from the
        // restored rows.
        if (estava && !editando()) {
            if (DadosEmEdicao(PARCELA))
                PARCELA.Cancel();
            PARCELA.CancelUpdates();
            if (dados.IsEmpty())
                abrirParcelas(0);
            SomaParcelas();
        }
        break;
    }
    default:
        CadastroBase::Manutencao(dados, tag);
    }
    AtualizarTela();
}

bool FormularioTitulo::IntervalosDoPlanoValidos(int parcelas, const QString &intervalos)
{
    // A plan with no instalments has no intervals to check and passes. Otherwise the intervals
    // must be whole numbers of days, or the due dates could not be worked out.
    if (parcelas < 1 || IntervalosInteiros(intervalos))
        return true;
    Dialogs::Information(QStringLiteral("Atenção: Os intervalos do plano de pagamento (") + intervalos +
                         QStringLiteral(") não são números de dias !!!\r\rCorrija o plano de pagamento."));
    focarCampo("dbPlano");
    return false;
}

// Appends the generated instalments after those already in the grid, without removing any. The
// title needs its number beforehand, as each row copies it from the header. Rows stay in memory
// until the title is saved.
void FormularioTitulo::AcrescentarParcelas(const std::vector<ParcelaGerada> &parcelas,
                                           const std::function<void(ClientDataSet &)> &colunas)
{
    if (!PARCELA.Active())
        abrirParcelas(0);
    const QVariant zero = QVariant::fromValue(Decimal());
    for (const ParcelaGerada &p : parcelas) {
        PARCELA.Append();
        DefinirCampo(PARCELA, lado_.tabela, InteiroDoCampo(Dados(), lado_.tabela));
        DefinirCampo(PARCELA, "PARCELA", p.parcela);
        DefinirCampo(PARCELA, "FATURA", GeraFatura());
        DefinirCampo(PARCELA, "VALOR", QVariant::fromValue(p.valor));
        DefinirCampo(PARCELA, "VENCIMENTO", p.vencimento);
        DefinirCampo(PARCELA, "DIAS", p.dias);
        DefinirCampo(PARCELA, lado_.colunaBaixado, zero);
        DefinirCampo(PARCELA, "VALOR_DESCONTO", zero);
        DefinirCampo(PARCELA, "PERCENTUAL_DESCONTO", zero);
        // The side adds its own columns while the row is still open. It can override the values
        // set above, but not BOLETO, which is set to empty afterwards.
        colunas(PARCELA);
        DefinirCampo(PARCELA, "BOLETO", QString());
        PARCELA.Post();
    }
    if (!PARCELA.IsEmpty())
        PARCELA.First();
}

// Guards the save against other workstations and then writes the instalments. The locks come
// before the comparison: reading first would leave a gap in which a settlement could slip in
// unseen. An exception here means that nothing of the title should be kept.
void FormularioTitulo::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    if (lado_.travaParte) {
        // the party rows first (the one typed and the one read), in code
        // order: the lock order of every writer of the side
        const long long parte = InteiroDoCampo(dados, lado_.parte);
        const QVariant lido = dados.FieldByName(textoTitulo(lado_.parte)).OldValue();
        // The party as it was read is locked too when the title moves to another one. Changing
        // from party 12 to party 7 locks 7 and then 12; two saves that cross therefore wait for
        // each other instead of deadlocking. With one party on both ends, the loop stops after the
        // first round.
        const long long anterior = inserindo || dbvalue::isNull(lido) ? parte : dbvalue::toInt(lido);
        for (long long codigo : {std::min(parte, anterior), std::max(parte, anterior)}) {
            ::Query trava(&c);
            // Setting a column to itself changes no data, but makes the transaction hold the row
            // until it ends.
            trava.setSQL(sqlDoLadoTitulo("UPDATE %1 SET %1 = %1 WHERE %1 = :PARTE", {lado_.parte}));
            trava.setParam(QStringLiteral("PARTE"), codigo);
            ExecutarAguardando(trava);
            if (parte == anterior)
                break;
        }
    }
    const int numero = int(InteiroDoCampo(dados, lado_.tabela));
    if (!inserindo) {
        // the title row, then its instalments as stored against what was read:
        // an instalment settled, changed, added or removed by another
        // workstation since is not saved over
        ::Query trava(&c);
        trava.setSQL(sqlDoLadoTitulo("UPDATE %1 SET %1 = %1 WHERE EMPRESA = :EMPRESA AND %1 = :NUMERO", {lado_.tabela}));
        trava.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        trava.setParam(QStringLiteral("NUMERO"), numero);
        // No row touched means the title has been deleted since it was read.
        if (ExecutarAguardando(trava) != 1)
            throw RegistroAlteradoPorOutroUsuario();
        ::Query gravadas(&c);
        gravadas.setSQL(sqlDoLadoTitulo("SELECT FATURA, VALOR, COALESCE(%1, 0) AS BAIXADO FROM %2 WHERE %3 = :NUMERO "
                                  "ORDER BY FATURA",
                                  {lado_.colunaBaixado, lado_.tabelaParcela, lado_.tabela}));
        gravadas.setParam(QStringLiteral("NUMERO"), numero);
        gravadas.Open();
        std::map<long long, std::pair<Decimal, Decimal>> lidas;
        // The loop below moves the cursor through the rows, so the position is noted here and
        // restored afterwards; the user's row stays selected.
        const int atual = PARCELA.RecNo();
        for (int r = 1; r <= PARCELA.RecordCount(); ++r) {
            PARCELA.setRecNo(r);
            auto original = [&](const char *coluna) { return PARCELA.FieldByName(textoTitulo(coluna)).OldValue(); };
            const QVariant fatura = original("FATURA");
            if (dbvalue::isNull(fatura))
                continue; // a row new to this save
            const QVariant valor = original("VALOR");
            const QVariant baixado = original(lado_.colunaBaixado);
            // Nulls count as zero, matching the COALESCE in the query, so an instalment never
            // settled does not look changed.
            lidas[dbvalue::toInt(fatura)] = {dbvalue::isNull(valor) ? Decimal() : dbvalue::toDecimal(valor),
                                             dbvalue::isNull(baixado) ? Decimal() : dbvalue::toDecimal(baixado)};
        }
        if (atual > 0 && atual <= PARCELA.RecordCount())
            PARCELA.setRecNo(atual);
        // Different counts already prove that a row came or went. With equal counts, each stored
        // row must be found by FATURA with the same value and the same settled amount: 100.00 read
        // with 0 settled no longer matches once 40.00 is settled elsewhere.
        bool igual = int(lidas.size()) == gravadas.RecordCount();
        for (int r = 0; igual && r < gravadas.RecordCount(); ++r) {
            const auto it = lidas.find(dbvalue::toInt(gravadas.value(QStringLiteral("FATURA"), r)));
            igual = it != lidas.end() &&
                    it->second.first == dbvalue::toDecimal(gravadas.value(QStringLiteral("VALOR"), r)) &&
                    it->second.second == dbvalue::toDecimal(gravadas.value(QStringLiteral("BAIXADO"), r));
        }
        if (!igual)
            throw RegistroAlteradoPorOutroUsuario();
    }
    // the instalments go in the title's transaction; a refused one undoes it all
    if (DadosEmEdicao(PARCELA))
        PARCELA.Post();
    AplicarNaTransacao(PARCELA, QStringLiteral("A gravação das parcelas foi recusada pelo banco de dados."));
}

// Remembers the plan and kind of this title as the party's defaults. enterParte reads these two
// columns back to prefill the next title, so both methods must keep to the same pair.
void FormularioTitulo::AtualizaParametro(Connection &c)
{
    ClientDataSet &t = Dados();
    ::Query q(&c);
    q.setSQL(sqlDoLadoTitulo("UPDATE %1 SET FORMAPGTO = :FORMAPGTO, ESPECIE = :ESPECIE WHERE %1 = :PARTE", {lado_.parte}));
    q.setParam(QStringLiteral("FORMAPGTO"), InteiroDoCampo(t, "PLANO"));
    q.setParam(QStringLiteral("ESPECIE"), InteiroDoCampo(t, "ESPECIE"));
    q.setParam(QStringLiteral("PARTE"), InteiroDoCampo(t, lado_.parte));
    ExecutarAguardando(q);
}

// Saves the title on show and answers true only if it was stored. Title, instalments and the
// party's defaults share one transaction, so they are kept or lost together.
bool FormularioTitulo::Grava()
{
    // Brings what is typed in the focused control into the dataset; a key does not move the focus,
    // so the text may not have arrived yet.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    const bool novo = Dados().State() == DataSetState::Insert;
    // Number, state and flag are copied before the save, since the steps after it still need them
    // and the dataset leaves Insert once stored.
    const int numero = numeroAtual();
    const bool atualizarParte = atualizarParte_;
    if (!AntesDaGravacao(novo))
        return false;
    bool gravou = false;
    {
        AguardeProcessando aguarde;
        gravou = GravarNumaTransacao([&](Connection &c) {
            if (atualizarParte)
                AtualizaParametro(c);
        });
    }
    if (!gravou)
        return false;
    // Reads the title again from the database, so the old values that the next save compares are
    // the ones just stored.
    AbrirNumero(numero);
    MostraUltimo();
    DepoisDaGravacao(atualizarParte);
    return true;
}

// Answers pairs of instalment and number of settlements, in instalment order. The inner join
// leaves out instalments without any, so an empty list means the title is free of settlements;
// instalment 2 settled three times gives (2, 3).
std::vector<std::pair<int, int>> FormularioTitulo::VerificarBaixa()
{
    std::vector<std::pair<int, int>> baixas;
    ::Query q(&conexao());
    q.setSQL(sqlDoLadoTitulo("SELECT P.PARCELA, COUNT(B.NUMERO) AS BAIXAS FROM %1 T JOIN %2 P ON P.%1 = T.%1 "
                       "JOIN %3 B ON B.FATURA = P.FATURA WHERE T.EMPRESA = :EMPRESA AND T.%1 = :NUMERO "
                       "GROUP BY P.PARCELA ORDER BY P.PARCELA",
                       {lado_.tabela, lado_.tabelaParcela, lado_.tabelaBaixa}));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("NUMERO"), numeroAtual());
    q.Open();
    for (int r = 0; r < q.RecordCount(); ++r)
        baixas.emplace_back(int(dbvalue::toInt(q.value(QStringLiteral("PARCELA"), r))),
                            int(dbvalue::toInt(q.value(QStringLiteral("BAIXAS"), r))));
    return baixas;
}

bool FormularioTitulo::ValidarContabilidade(int numero)
{
    return PrimeiraLinha(conexao(), "select * from contabil where empresa = :empresa and lancamento = :numero",
                         {EmpresaAtual, numero})
        .has_value();
}

// Checks permission, confirmation, accounting and settlements in turn, and any of them can stop
// the deletion. These checks run outside the transaction and serve to explain the refusal to the
// user; excluirTitulo tests the settlements again under lock.
void FormularioTitulo::Excluir(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return;
    if (UsuarioSuper != QLatin1String("S") && !lado_.liberarExclusao())
        return;
    activateWindow();
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    const int lote = int(InteiroDoCampo(dados, "LOTE_CONTABILIDADE"));
    // A batch of 0 means nothing was posted to accounting, so the query is skipped.
    if (lote != 0 && ValidarContabilidade(lote)) {
        Dialogs::Information(QStringLiteral("Primeiro você precisa apagar o lançamento na contabilidade !!!"));
        return;
    }
    const auto baixas = VerificarBaixa();
    // One message for each settled instalment, and the return comes after the loop so the user
    // sees them all.
    for (const auto &[parcela, quantas] : baixas)
        Dialogs::Information(UsuarioAtual + QStringLiteral(", Esse lançamento de ") + textoTitulo(lado_.nomeLancamento) +
                             QStringLiteral(" já possui baixa(s) na fatura:\r") +
                             QStringLiteral("A parcela %1 possui %2 baixa(s)").arg(parcela).arg(quantas) +
                             QStringLiteral("\r\rSelecione a parcela com o mouse e pressione as teclas CTRL + R para "
                                            "verificar a(s) baixa(s).\r\rExcluir toda(s) a(s) baixa(s) da(s) "
                                            "parcela(s), para depois excluir o lançamento principal."));
    if (!baixas.empty())
        return;
    try {
        excluirTitulo(numeroAtual(), int(InteiroDoCampo(dados, lado_.parte)));
    } catch (const DbError &e) {
        CadastroBase::MostrarRecusa(e);
        return;
    }
    // Number 0 clears both header and grid, as the deleted title can no longer be shown.
    AbrirNumero(0);
    MostraUltimo();
}

void FormularioTitulo::excluirTitulo(int numero, int parte)
{
    Connection &c = conexao();
    // The whole block may run more than once, so it begins its own transaction and repeats the
    // locks and the check at each attempt. Code that shows a message or changes the form does not
    // belong in it.
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        auto executar = [&](const QString &sql) {
            ::Query q(&c);
            q.setSQL(sql);
            // A parameter is set only if the statement names it, which lets the same helper run
            // all the statements below.
            if (sql.contains(QLatin1String(":PARTE")))
                q.setParam(QStringLiteral("PARTE"), parte);
            if (sql.contains(QLatin1String(":EMPRESA")))
                q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            if (sql.contains(QLatin1String(":NUMERO")))
                q.setParam(QStringLiteral("NUMERO"), numero);
            return ExecutarAguardando(q);
        };
        // the lock order of the writers: the party (where the side locks
        // it), the title, its instalments
        if (lado_.travaParte)
            executar(sqlDoLadoTitulo("UPDATE %1 SET %1 = %1 WHERE %1 = :PARTE", {lado_.parte}));
        if (executar(sqlDoLadoTitulo("UPDATE %1 SET %1 = %1 WHERE EMPRESA = :EMPRESA AND %1 = :NUMERO", {lado_.tabela})) != 1)
            throw RegistroAlteradoPorOutroUsuario();
        // The row count is not tested here, because a title may have no instalments.
        executar(sqlDoLadoTitulo("UPDATE %1 SET PARCELA = PARCELA WHERE %2 = :NUMERO", {lado_.tabelaParcela, lado_.tabela}));
        // a settlement another workstation made since the check
        ::Query baixas(&c);
        // Looks at both signs of a settlement, an amount in the settled column or a row in the
        // settlement table, and either one stops the deletion.
        baixas.setSQL(sqlDoLadoTitulo("SELECT COUNT(*) AS N FROM %1 P WHERE P.%2 = :NUMERO AND (COALESCE(P.%3, 0) <> 0 "
                                "OR EXISTS (SELECT 1 FROM %4 B WHERE B.FATURA = P.FATURA))",
                                {lado_.tabelaParcela, lado_.tabela, lado_.colunaBaixado, lado_.tabelaBaixa}));
        baixas.setParam(QStringLiteral("NUMERO"), numero);
        baixas.Open();
        if (dbvalue::toInt(baixas.value(QStringLiteral("N"))) > 0)
            throw RegistroAlteradoPorOutroUsuario();
        // Instalments go before the title they refer to, so at no point do rows exist that point
        // to a missing title.
        executar(sqlDoLadoTitulo("DELETE FROM %1 WHERE %2 = :NUMERO", {lado_.tabelaParcela, lado_.tabela}));
        executar(sqlDoLadoTitulo("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND %1 = :NUMERO", {lado_.tabela}));
        tx.commit();
    });
}

// Opens the settlements of the current instalment, reached by double click or Ctrl+R.
void FormularioTitulo::abrirBaixas()
{
    if (!PARCELA.Active() || PARCELA.IsEmpty() || PARCELA.FieldByName(QStringLiteral("FATURA")).IsNull())
        return;
    *lado_.faturaSelecionada = int(InteiroDoCampo(PARCELA, "FATURA"));
    // The form is opened by name alone, so it learns the instalment from faturaSelecionada, which
    // has to be set before this call.
    AbrirFormulario(textoTitulo(lado_.formBaixas));
    activateWindow();
}

// Finishes an entry in the grid: derives the partner column of the one just confirmed, posts the
// row, sums again and goes down one row in the same column. Days and due date derive each other,
// as do discount and percentage. Where no branch sets proxima, the row is neither posted nor left.
void FormularioTitulo::EnterNaGrade(const QString &campo)
{
    ClientDataSet &p = PARCELA;
    if (!p.Active() || p.IsEmpty())
        return;
    const bool editandoLinha = p.State() == DataSetState::Edit;
    const bool editandoOuInserindo = DadosEmEdicao(p);
    // On sides that keep billing data per instalment, a row without a bank cannot keep a billing
    // code. This runs whichever column was confirmed.
    if (lado_.cobrancaNaParcela && editandoOuInserindo && InteiroDoCampo(p, "BANCO") == 0)
        DefinirCampo(p, "CODIGO_COBRANCA", 0);
    bool proxima = false;
    const QDate emissao = Dados().FieldByName(QStringLiteral("EMISSAO")).AsDate();
    if (campo == QLatin1String("DIAS") && editandoLinha) {
        const int dias = int(InteiroDoCampo(p, "DIAS"));
        // Counted from the issue date: issued on 10 March with 30 days falls due on 9 April.
        if (dias > 0)
            DefinirCampo(p, "VENCIMENTO", emissao.addDays(dias));
        proxima = dias > 0 || lado_.enterSempreAvanca;
    } else if (campo == QLatin1String("VENCIMENTO") && editandoLinha) {
        // The reverse of the case above: a due date of 9 April for an issue on 10 March gives 30
        // days. A due date before the issue gives a negative number.
        DefinirCampo(p, "DIAS", int(emissao.daysTo(p.FieldByName(QStringLiteral("VENCIMENTO")).AsDate())));
        proxima = true;
    } else if (campo == QLatin1String("VALOR") && (editandoOuInserindo || lado_.enterSempreAvanca)) {
        proxima = true;
    } else if (campo == QLatin1String("VALOR_DESCONTO") && editandoOuInserindo) {
        const Decimal valor = DecimalDoCampo(p, "VALOR");
        // A discount of 15.00 on a value of 200.00 gives 7.5 percent. A zero value would divide by
        // zero, so the percentage is then set to zero.
        DefinirCampo(p, "PERCENTUAL_DESCONTO",
                     QVariant::fromValue(valor.isZero() ? Decimal()
                                                        : (DecimalDoCampo(p, "VALOR_DESCONTO") * Decimal(100)).divide(valor, 6)));
        proxima = true;
    } else if (campo == QLatin1String("PERCENTUAL_DESCONTO") && editandoOuInserindo) {
        // The same sum turned round: 7.5 percent of 200.00 gives a discount of 15.00.
        DefinirCampo(p, "VALOR_DESCONTO",
                     QVariant::fromValue((DecimalDoCampo(p, "PERCENTUAL_DESCONTO") * DecimalDoCampo(p, "VALOR"))
                                             .divide(Decimal(100), 2)));
        proxima = true;
    }
    if (!proxima)
        return;
    // Posted before the sum and the move, so the footer counts the new value.
    if (editandoOuInserindo)
        p.Post();
    SomaParcelas();
    // never past the last row
    if (p.RecNo() < p.RecordCount())
        p.Next();
    dbgParcela->focarCampo(campo);
}

// Loads the party's usual plan and kind when its code is confirmed. True lets Enter carry on to
// the next field; false means the code was refused and the focus went back to it. When
// parteAoAlterar is set this also happens while changing an existing title, otherwise only on a
// new one.
bool FormularioTitulo::enterParte()
{
    if (lado_.parteAoAlterar ? !editando() : Dados().State() != DataSetState::Insert)
        return true;
    if (lado_.parteAoAlterar) {
        auto *edit = qobject_cast<QLineEdit *>(controle(textoTitulo(lado_.controleParte)));
        if (!edit || edit->text().trimmed().isEmpty())
            return recusar("Informe o código !!!", lado_.controleParte);
    }
    // The code just typed must reach the dataset first, since the lookup takes it from there and
    // not from the control.
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QByteArray sql = sqlDoLadoTitulo("SELECT FORMAPGTO, ESPECIE FROM %1 WHERE %1 = :PARTE", {lado_.parte}).toLatin1();
    const auto p = PrimeiraLinha(conexao(), sql.constData(), {InteiroDoCampo(Dados(), lado_.parte)});
    if (!p)
        return recusar(lado_.parteInexistente, lado_.controleParte);
    DefinirCampo(Dados(), "PLANO", (*p)[0]);
    DefinirCampo(Dados(), "ESPECIE", (*p)[1]);
    return true;
}

// On a new title, checks whether this party already has the same document in the working company.
// If so, the new title is given up and the stored one is opened; if not, the notes are prefilled.
// The caller tells the two apart by whether the dataset is still in Insert.
void FormularioTitulo::enterTitulo()
{
    ClientDataSet &t = Dados();
    if (t.State() != DataSetState::Insert)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QString titulo = t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().toUpper();
    if (lado_.tituloMaiusculo)
        DefinirCampo(t, "TITULO", titulo);
    const long long parte = InteiroDoCampo(t, lado_.parte);
    // When several titles match, the ordering makes FIRST 1 pick the lowest number.
    const QByteArray sql = sqlDoLadoTitulo("SELECT FIRST 1 %1 FROM %1 WHERE EMPRESA = :EMPRESA AND %2 = :PARTE "
                                     "AND TITULO = :TITULO ORDER BY %1",
                                     {lado_.tabela, lado_.parte})
                               .toLatin1();
    const auto existente = PrimeiraLinha(conexao(), sql.constData(), {EmpresaAtual, parte, titulo});
    if (existente) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Cadastrado"));
        activateWindow();
        // The insert is cancelled before AbrirNumero loads the existing title into the same
        // dataset.
        t.Cancel();
        AbrirNumero(int(dbvalue::toInt((*existente)[0])));
        caixaNumero_->setFocus();
        return;
    }
    const QByteArray razao = sqlDoLadoTitulo("SELECT RAZAO FROM %1 WHERE %1 = :PARTE", {lado_.parte}).toLatin1();
    // A party that is not found falls back to a row with one null value, which gives an empty name
    // instead of reading a missing row.
    const QString nome =
        TextoDoValor(PrimeiraLinha(conexao(), razao.constData(), {parte}).value_or(Row{QVariant()})[0]);
    // The prefix, the document and the name are joined and then cut to 100 characters, so a long
    // name loses its end and the document stays.
    DefinirCampo(t, "ANOTACAO", (textoTitulo(lado_.prefixoAnotacao) + titulo + QStringLiteral(" - ") + nome).left(100));
}

// Sends each key to the grid or to the header. True means the key was dealt with here; what is not
// handled goes to the base.
bool FormularioTitulo::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // While a cell is open the focus is on its editor, a child of the grid, so ancestors count as
    // well.
    const bool naGrade = w && (w == dbgParcela || dbgParcela->isAncestorOf(w));
    if (naGrade) {
        if (ctrl && e->key() == Qt::Key_R) {
            abrirBaixas();
            return true;
        }
        // Comes before the Escape and function key tests, so the grid's own handling has the first
        // say on any key but Ctrl+R.
        if (TeclaNaGrade(e))
            return true;
        if (e->key() == Qt::Key_Escape) {
            if (dbgParcela->editandoCelula())
                return false; // the cell's editor drops what was typed
            focarCampo(lado_.controleParte);
            return true;
        }
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
            return CadastroBase::FormKeyDown(e); // the toolbar's keys
        return false; // the grid keeps its keys (Enter, arrows, typing)
    }
    if (e->key() == Qt::Key_F1) {
        // F1 in the header, while the title is being edited
        const BuscaCampo buscas[] = {{lado_.controleParte, lado_.pesquisaParte, lado_.parte, true},
                                     {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", true},
                                     {"dbPlano", "TPESQUISA_FORMAPGTO", "PLANO", true},
                                     {"dbPlanoContas", "TPESQUISA_PLANO_CONTAS", "PLANO_CONTAS", true}};
        // Outside editing the key is still taken, so F1 does nothing there and never reaches the
        // base.
        if (editando())
            BuscarNoCampo(*this, buscas);
        return true;
    }
    if (enter) {
        if (foco == textoTitulo(lado_.controleNumero))
            return EnterNoNumero(e);
        if (foco == textoTitulo(lado_.controleParte)) {
            if (!enterParte())
                return true;
        } else if (foco == QLatin1String("dbTitulo")) {
            enterTitulo();
            // Out of Insert here means an existing title may have been opened and given the number
            // box the focus; passing Enter on would move it away.
            if (Dados().State() != DataSetState::Insert)
                return true;
        } else if (foco == QLatin1String("dbAnotacao") && Dados().State() == DataSetState::Insert) {
            // the last field of a new title saves it, through the same checks as F5
            FieldDataLink::UpdateRecord(DATASOURCE);
            // The order matters: permission, then limits, then validation, and the first failure
            // stops the rest, so Grava runs only when all three agree.
            if (PermissaoAlterar() && LimitesRespeitados(Dados()) && Validar())
                Grava();
            AtualizarBotoes();
            AtualizarTela();
            return true;
        } else {
            EnterNoCampo(foco);
        }
    }
    // Enter in the header arrives here after its field's work is done, together with the keys that
    // have no case above.
    return CadastroBase::FormKeyDown(e);
}
