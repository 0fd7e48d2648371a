#include "title_form.h"

#include "installments.h"
#include "receivable_numbers.h"
#include "slips/slip_preparation.h"

#include "banking/slipkit/slip_title.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include <map>

namespace
{

Connection &conexaoDe(Connection *c) { return c ? *c : VIVudorov->CONEXAO; }

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura, {});
}

CampoCadastro painel(const char *nome, const char *rotulo = "")
{
    CampoCadastro c = PainelProprio(QString::fromLatin1(nome), {}, QString::fromUtf8(rotulo));
    return c;
}

// F1 in the header, while the title is being edited
const BuscaCampo Buscas[] = {{"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true},
                             {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", true},
                             {"dbPlano", "TPESQUISA_FORMAPGTO", "PLANO", true},
                             {"dbPlanoContas", "TPESQUISA_PLANO_CONTAS", "PLANO_CONTAS", true}};

bool editandoDados(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

long long inteiro(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

Decimal decimal(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

void definir(ClientDataSet &ds, const char *coluna, const QVariant &v)
{
    ds.FieldByName(QString::fromLatin1(coluna)).setValue(v);
}

QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

// the description of a code in proper-name case ("" when none)
QString nomeDe(Connection &c, const char *sql, const QVariantList &valores)
{
    const auto r = PrimeiraLinha(c, sql, valores);
    return r ? NomeProprio(TextoDoValor((*r)[0])) : QString();
}

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

} // namespace

DefinicaoCadastro TLCT_RECEBER::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLCT_RECEBER");
    d.titulo = QStringLiteral("MANUTENÇÃO DE CONTAS A RECEBER");
    d.tabela = QStringLiteral("RECEBER");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("RECEBER")};
    d.campoNome = QStringLiteral("CLIENTE");
    d.codigo = ModoCodigo::Digitado; // the number is drawn when the new title starts
    d.auditoria = {QStringLiteral("LANCTO_USUARIO"), QStringLiteral("LANCTO_TERMINAL"), QStringLiteral("LANCTO_DATA"),
                   QStringLiteral("LANCTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbCliente");
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair"),
                QStringLiteral("F10 - Ferramentas")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Emissão", 90);
    emissao.mascara = kMascaraData;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "Histórico", 400);
    CampoCadastro titulo = campo("dbTitulo", "TITULO", "Documento", 200);
    CampoCadastro grade = painel("pnlParcelas");
    grade.preenche = true;
    // the document's shape: the header in columns, the instalment grid
    // taking the width and the height left, the instalments' total below it
    d.campos = {painel("pnlLancamento", "Lançamento"),
                ComBusca(campo("dbCliente", "CLIENTE", "Cliente")),
                painel("pnlCliente"),
                titulo,
                ComBusca(campo("dbEspecie", "ESPECIE", "Espécie")),
                painel("pnlEspecie"),
                campo("dbTotal", "TOTAL", "Total", 110),
                ComBusca(campo("dbPlano", "PLANO", "Plano Pagamento")),
                painel("pnlPlano"),
                ComBusca(campo("dbPlanoContas", "PLANO_CONTAS", "Plano Contas")),
                painel("pnlPlanoContas"),
                anotacao,
                emissao,
                painel("pnlDiaSemana"),
                grade,
                painel("pnlRodape")};
    return d;
}

TLCT_RECEBER::TLCT_RECEBER(Connection *conexao, QWidget *parent)
    : CadastroBase(definicao(), &conexaoDe(conexao), parent), SQL_PARCELA(&conexaoDe(conexao)),
      DSP_PARCELA(&SQL_PARCELA), PARCELA(&DSP_PARCELA), conn_(&conexaoDe(conexao))
{
    // the instalments of the working company's title only
    SQL_PARCELA.setSQL(QStringLiteral("SELECT * FROM RECEBER_PARCELA WHERE RECEBER = (SELECT R.RECEBER FROM "
                                      "RECEBER R WHERE R.EMPRESA = :EMPRESA AND R.RECEBER = :RECEBER) "
                                      "ORDER BY PARCELA"));
    DSP_PARCELA.tableName = QStringLiteral("RECEBER_PARCELA");
    DSP_PARCELA.keyFields = {QStringLiteral("FATURA")};
    PARCELA.Name = QStringLiteral("RECEBER_PARCELA");
    PARCELA.AddCalculatedField(QStringLiteral("NOME_BANCO"), FieldType::String, 50);
    PARCELA.AddCalculatedField(QStringLiteral("DIA_SEMANA"), FieldType::String, 20);
    PARCELA.AddCalculatedField(QStringLiteral("TOTAL_RECEBIDO"), FieldType::Decimal, 18, 2);
    PARCELA.AddCalculatedField(QStringLiteral("TAXA"), FieldType::Decimal, 18, 2);
    PARCELA.AddCalculatedField(QStringLiteral("SITUACAO"), FieldType::String, 20);
    PARCELA.OnCalcFields = [this](ClientDataSet &ds) { calcularParcela(ds); };

    ClientDataSet &t = Dados();
    t.AddCalculatedField(QStringLiteral("NOME_CLIENTE"), FieldType::String, 70);
    t.AddCalculatedField(QStringLiteral("NOME_ESPECIE"), FieldType::String, 50);
    t.AddCalculatedField(QStringLiteral("NOME_PLANO"), FieldType::String, 100);
    t.AddCalculatedField(QStringLiteral("NOME_PLANO_CONTAS"), FieldType::String, 100);
    t.AddCalculatedField(QStringLiteral("DIA_SEMANA"), FieldType::String, 20);
    t.AddCalculatedField(QStringLiteral("PARCELAS"), FieldType::Integer);
    t.OnCalcFields = [this](ClientDataSet &ds) { calcularTitulo(ds); };
    montarTela();
    montarMenu();
}

TLCT_RECEBER::~TLCT_RECEBER() = default;

void TLCT_RECEBER::calcularTitulo(ClientDataSet &ds)
{
    Connection &c = conexao();
    const long long cliente = inteiro(ds, "CLIENTE");
    definir(ds, "NOME_CLIENTE",
            cliente != 0 ? nomeDe(c, "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE", {cliente}) : QString());
    definir(ds, "NOME_ESPECIE",
            nomeDe(c, "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE", {inteiro(ds, "ESPECIE")}));
    const auto plano =
        PrimeiraLinha(c, "SELECT DESCRICAO, PARCELAS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {inteiro(ds, "PLANO")});
    definir(ds, "NOME_PLANO", plano ? NomeProprio(TextoDoValor((*plano)[0])) : QString());
    definir(ds, "PARCELAS", plano ? (*plano)[1] : QVariant());
    definir(ds, "NOME_PLANO_CONTAS",
            nomeDe(c, "SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                   {EmpresaAtual, inteiro(ds, "PLANO_CONTAS")}));
    const Field &emissao = ds.FieldByName(QStringLiteral("EMISSAO"));
    definir(ds, "DIA_SEMANA", emissao.IsNull() ? QString() : DiaSemana(emissao.AsDate()));
    if (HistoricoContabil.isEmpty())
        HistoricoContabil = ds.FieldByName(QStringLiteral("ANOTACAO")).AsString().trimmed();
}

void TLCT_RECEBER::calcularParcela(ClientDataSet &ds)
{
    const long long banco = inteiro(ds, "BANCO");
    definir(ds, "NOME_BANCO",
            banco != 0 ? nomeDe(conexao(), "SELECT NOME FROM BANCO WHERE BANCO = :BANCO", {banco}) : QString());
    const Field &vencimento = ds.FieldByName(QStringLiteral("VENCIMENTO"));
    definir(ds, "DIA_SEMANA", vencimento.IsNull() ? QString() : DiaSemana(vencimento.AsDate()));
    const Decimal recebido = decimal(ds, "VALOR_RECEBIDO");
    definir(ds, "TOTAL_RECEBIDO", dec(recebido));
    // the collection fee of the instalment's slip setup
    const long long cobranca = inteiro(ds, "CODIGO_COBRANCA");
    const auto setup = cobranca != 0 ? LerSetupBoleto(conexao(), EmpresaAtual, int(cobranca)) : std::nullopt;
    definir(ds, "TAXA", dec(setup ? setup->taxaCobranca : Decimal()));
    definir(ds, "SITUACAO", SituacaoParcela(decimal(ds, "VALOR"), recebido));
}

void TLCT_RECEBER::montarTela()
{
    auto nome = [this](const char *painelNome, const char *campoNome, int largura = 240) {
        NomeNoPainel(*this, QString::fromLatin1(painelNome), QString::fromLatin1(campoNome), largura);
    };
    // the number of the title on show, and where a number is typed to open one
    dbReceber = CaixaNumero(*this, QStringLiteral("dbReceber"), QStringLiteral("pnlLancamento"), [this] { return receberAtual(); },
                            QStringLiteral("RECEBER"));
    pnlUltimo = PainelUltimo(*this, QStringLiteral("pnlLancamento"));
    pnlUltimo->setMaximumWidth(120);
    if (QWidget *p = controle(QStringLiteral("pnlLancamento")); p && p->layout())
        static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    nome("pnlCliente", "NOME_CLIENTE");
    nome("pnlEspecie", "NOME_ESPECIE");
    nome("pnlPlano", "NOME_PLANO");
    nome("pnlPlanoContas", "NOME_PLANO_CONTAS");
    nome("pnlDiaSemana", "DIA_SEMANA", 120);

    DS_PARCELA = new DataSource(&PARCELA, this);
    DS_PARCELA->setObjectName(QStringLiteral("DS_PARCELA"));
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("FATURA"), QStringLiteral("Fatura"), false, 80},
        {QStringLiteral("PARCELA"), QStringLiteral("Parcela"), false, 60},
        {QStringLiteral("DIAS"), QStringLiteral("Dia(s) Prazo"), true, 80},
        {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), true, 90},
        {QStringLiteral("DIA_SEMANA"), QStringLiteral("Dia Semana"), false, 100},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 100},
        {QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Desconto até Vencimento"), true, 160},
        {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("Percentual"), true, 80},
        {QStringLiteral("BANCO"), QStringLiteral("Banco"), true, 60},
        {QStringLiteral("NOME_BANCO"), QStringLiteral("Nome"), false, 160},
        {QStringLiteral("TAXA"), QStringLiteral("Taxa Cobrança"), false, 90},
        {QStringLiteral("TOTAL_RECEBIDO"), QStringLiteral("Valor Recebido"), false, 100},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), false, 120},
    });
    modelo->podeEditar = [this] { return editando(); };
    dbgParcela = new GradeEditavel(modelo, DS_PARCELA, this);
    dbgParcela->setObjectName(QStringLiteral("dbgParcela"));
    dbgParcela->setMinimumHeight(160);
    dbgParcela->setToolTip(QStringLiteral("Pressione Ctrl + R para consulta o recebimento da fatura."));
    dbgParcela->OnEnter = [this](const QString &c) { EnterNaGrade(c); };
    connect(dbgParcela, &GradeEditavel::duploClique, this, [this] { abrirRecebimentos(); });
    ColocarNoPainel(QStringLiteral("pnlParcelas"), dbgParcela);

    if (QWidget *p = controle(QStringLiteral("pnlRodape")); p && p->layout())
        static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    ColocarNoPainel(QStringLiteral("pnlRodape"), new QLabel(QStringLiteral("Total Parcelas"), this));
    pnlTotalParcelas = new QLabel(this);
    pnlTotalParcelas->setObjectName(QStringLiteral("pnlTotalParcelas"));
    pnlTotalParcelas->setFrameShape(QFrame::StyledPanel);
    pnlTotalParcelas->setMinimumWidth(110);
    pnlTotalParcelas->setMaximumWidth(140);
    pnlTotalParcelas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ColocarNoPainel(QStringLiteral("pnlRodape"), pnlTotalParcelas);
    montarBotoesBoleto();

    Action *ferramentas = ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("Ferra&mentas"), 10,
                                                 QKeySequence(Qt::Key_F10), true);
    ferramentas->OnExecute = [this](Action &) {
        if (!editando())
            MostrarMenuRapido();
    };
    TB_OPCAO->addAction(ferramentas);

    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
}

void TLCT_RECEBER::montarMenu()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    using Documento = void (TLCT_RECEBER::*)();
    const struct {
        const char *nome, *texto;
        Documento documento;
    } entradas[] = {{"MNUDuplicata", "&A - Emitir Duplicata Comercial - Modelo", &TLCT_RECEBER::EmitirDuplicata},
                    {"MNUCarnet", "&B - Carnet de Pagamento", &TLCT_RECEBER::Carnet},
                    {"MNUGerarBoleto", "&C - Gerar Boleto", nullptr},
                    {"MNUPromissoria", "&D - Nota Promissória", &TLCT_RECEBER::NotaPromissoria},
                    {"MNUPromissoriaA4", "&E - Nota Promissória A4", &TLCT_RECEBER::NotaPromissaoA4},
                    {"MNUPromissoriaContinuo", "&F - Nota Promissória Formulário Continuo", &TLCT_RECEBER::NPContinuo},
                    {"MNUEmitirDuplicataComercialModeloII", "&H - Emitir Duplicata Comercial - Modelo II",
                     &TLCT_RECEBER::DuplicataComercialII},
                    {"MNUDestinatrio", "&I - Envelope - Destinatário", &TLCT_RECEBER::CartaDestino},
                    {"MNUEmitente", "&J - Envelope - Emitente", &TLCT_RECEBER::CartaRemetente}};
    for (const auto &e : entradas) {
        QAction *a = MNURapido->addAction(QString::fromUtf8(e.texto));
        a->setObjectName(QString::fromLatin1(e.nome));
        if (!e.documento) {
            connect(a, &QAction::triggered, this, [this] { GerarBoletos(); });
            continue;
        }
        connect(a, &QAction::triggered, this, [this, d = e.documento] { (this->*d)(); });
    }
    QAction *matricial = MNURapido->addAction(QStringLiteral("&G - Emitir Boleto Bancário Matricial"));
    matricial->setObjectName(QStringLiteral("MNUAEmitirBoletoBancario"));
    connect(matricial, &QAction::triggered, this, [this] { MNUAEmitirBoletoBancarioClick(); });
}

void TLCT_RECEBER::MostrarMenuRapido()
{
    if (Dados().Active() && !Dados().IsEmpty())
        MNURapido->popup(QPoint(500, 120));
}

int TLCT_RECEBER::receberAtual()
{
    ClientDataSet &ds = Dados();
    return ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert) ? int(inteiro(ds, "RECEBER")) : 0;
}

void TLCT_RECEBER::focarCampo(const char *controle)
{
    if (QWidget *w = this->controle(QString::fromLatin1(controle)))
        MostrarControle(w);
}

void TLCT_RECEBER::atualizarTela()
{
    dbgParcela->setEditTriggers(editando() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
    if (Action *a = acao(10))
        a->setEnabled(!editando());
}

Decimal TLCT_RECEBER::SomaParcelas()
{
    Decimal soma;
    if (PARCELA.Active()) {
        if (editandoDados(PARCELA))
            PARCELA.Post();
        const int atual = PARCELA.RecNo();
        for (int r = 1; r <= PARCELA.RecordCount(); ++r) {
            PARCELA.setRecNo(r);
            soma += decimal(PARCELA, "VALOR");
        }
        if (atual > 0 && atual <= PARCELA.RecordCount())
            PARCELA.setRecNo(atual);
    }
    pnlTotalParcelas->setText(FormatFloat(QStringLiteral("###,##0.00"), soma));
    return soma;
}

void TLCT_RECEBER::abrirParcelas(int receber)
{
    AbrirConsulta(SQL_PARCELA, PARCELA, {EmpresaAtual, receber});
    SomaParcelas();
    if (!PARCELA.IsEmpty())
        PARCELA.First();
}

bool TLCT_RECEBER::AbrirTitulo(int receber)
{
    ReceberSelecionado = receber;
    const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, receber});
    abrirParcelas(achou ? receber : 0);
    PesquisaNF(achou ? int(inteiro(Dados(), "PEDIDO")) : 0);
    AtualizarBotoes();
    atualizarTela();
    return achou;
}

void TLCT_RECEBER::FormShow()
{
    // a document opens as large as a register may
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    {
        AguardeProcessando aguarde;
        AbrirTitulo(ReceberSelecionado);
        MostraUltimo();
    }
    focarCampo("dbReceber");
    dbReceber->setFocus();
}

long long TLCT_RECEBER::Ultimo() { return NumeroReceber(conexao()); }

long long TLCT_RECEBER::GeraFatura() { return NumeroFaturaReceber(conexao()); }

long long TLCT_RECEBER::MostraUltimo()
{
    return MostrarUltimo(pnlUltimo, UltimoDaEmpresa(conexao(), "SELECT MAX(RECEBER) AS ULTIMO FROM RECEBER WHERE EMPRESA = :EMPRESA"));
}

void TLCT_RECEBER::PesquisaNF(int pedido)
{
    NumeroNFTitulo.clear();
    ChaveNFeTitulo.clear();
    if (pedido == 0)
        return;
    if (const auto r = PrimeiraLinha(conexao(),
                             "select nf,chave from nf_saida where empresa = :empresa and pedido = :pedido and "
                             "cancelada = 'N' ",
                             {EmpresaAtual, pedido})) {
        NumeroNFTitulo = TextoDoValor((*r)[0]);
        ChaveNFeTitulo = TextoDoValor((*r)[1]);
    }
}

void TLCT_RECEBER::NovoRegistro(ClientDataSet &dados)
{
    definir(dados, "RECEBER", Ultimo());
    const auto empresa =
        PrimeiraLinha(conexao(), "SELECT PLANO_RECEBER FROM EMPRESA WHERE EMPRESA = :EMPRESA", {EmpresaAtual});
    definir(dados, "PLANO_CONTAS", empresa ? (*empresa)[0] : QVariant());
    definir(dados, "EMISSAO", QDate::currentDate());
    definir(dados, "TOTAL", dec(Decimal()));
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    definir(dados, "LANCTO_USUARIO", NomeProprio(UsuarioAtual).left(30));
    definir(dados, "LANCTO_TERMINAL", NomeProprio(terminal).left(30));
    definir(dados, "LANCTO_DATA", QDate::currentDate());
    const QTime agora = QTime::currentTime();
    definir(dados, "LANCTO_HORA", QTime(agora.hour(), agora.minute(), agora.second()));
    NumeroNFTitulo.clear();
    ChaveNFeTitulo.clear();
}

void TLCT_RECEBER::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        CadastroBase::Manutencao(dados, tag);
        if (dados.State() == DataSetState::Insert)
            abrirParcelas(0);
        focarCampo("dbCliente");
        break;
    case 5:
        if (!PermissaoAlterar())
            return;
        atualizarCliente_ = true;
        CadastroBase::Manutencao(dados, tag);
        atualizarCliente_ = false;
        break;
    case 6: {
        const bool estava = editando();
        CadastroBase::Manutencao(dados, tag);
        if (estava && !editando()) {
            if (editandoDados(PARCELA))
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
    atualizarTela();
}

bool TLCT_RECEBER::Validar()
{
    ClientDataSet &t = Dados();
    Connection &c = conexao();
    struct Verificacao {
        bool ok;
        const char *mensagem;
        const char *controle;
    };
    const long long planoContas = inteiro(t, "PLANO_CONTAS");
    const Verificacao verificacoes[] = {
        {PrimeiraLinha(c, "SELECT 1 FROM CLIENTE WHERE CLIENTE = :CLIENTE", {inteiro(t, "CLIENTE")}).has_value(),
         "Cliente não encontrado !", "dbCliente"},
        {!t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().isEmpty(), "Informe o número do documento !",
         "dbTitulo"},
        {!decimal(t, "TOTAL").isZero(), "Informe o total do documento !", "dbTotal"},
        {PrimeiraLinha(c, "SELECT 1 FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
               {EmpresaAtual, planoContas})
             .has_value(),
         "Plano de Contas não encontrado !", "dbPlanoContas"},
        {PrimeiraLinha(c, "SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {inteiro(t, "PLANO")}).has_value(),
         "Forma de Pagamento não encontrada !", "dbPlano"},
        {PrimeiraLinha(c, "SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {inteiro(t, "ESPECIE")}).has_value(),
         "Espécie não encontrada !", "dbEspecie"},
    };
    for (const Verificacao &v : verificacoes) {
        if (!v.ok) {
            Dialogs::Information(QString::fromUtf8(v.mensagem));
            focarCampo(v.controle);
            return false;
        }
    }
    const Decimal diferenca = ArredondarDinheiro(decimal(t, "TOTAL") - SomaParcelas());
    if (!diferenca.isZero() && t.State() != DataSetState::Insert) {
        AbrirFormulario(QStringLiteral("TfrmErro_Parcelamento"));
        activateWindow();
        dbgParcela->setFocus();
        return false;
    }
    return true;
}

bool TLCT_RECEBER::GerarParcelas()
{
    ClientDataSet &t = Dados();
    if (PARCELA.Active() && !PARCELA.IsEmpty())
        return true;
    const auto plano =
        PrimeiraLinha(conexao(), "SELECT PARCELAS, INTERVALOS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {inteiro(t, "PLANO")});
    const int n = plano && !dbvalue::isNull((*plano)[0]) ? int(dbvalue::toInt((*plano)[0])) : 0;
    const QString intervalos = plano ? TextoDoValor((*plano)[1]) : QString();
    if (n >= 1 && !IntervalosInteiros(intervalos)) {
        Dialogs::Information(QStringLiteral("Atenção: Os intervalos do plano de pagamento (") + intervalos +
                             QStringLiteral(") não são números de dias !!!\r\rCorrija o plano de pagamento."));
        focarCampo("dbPlano");
        return false;
    }
    const auto especie = PrimeiraLinha(conexao(), "SELECT CODIGO_COBRANCA, BANCO FROM ESPECIE WHERE ESPECIE = :ESPECIE",
                               {inteiro(t, "ESPECIE")});
    const QVariant cobranca = especie ? (*especie)[0] : QVariant();
    const QVariant banco = especie && !dbvalue::isNull((*especie)[1]) ? (*especie)[1] : QVariant(0);
    if (!PARCELA.Active())
        abrirParcelas(0);
    for (const ParcelaGerada &p :
         ParcelasDoTitulo(decimal(t, "TOTAL"), n, intervalos, t.FieldByName(QStringLiteral("EMISSAO")).AsDate())) {
        PARCELA.Append();
        definir(PARCELA, "RECEBER", inteiro(t, "RECEBER"));
        definir(PARCELA, "PARCELA", p.parcela);
        definir(PARCELA, "FATURA", GeraFatura());
        definir(PARCELA, "VALOR", dec(p.valor));
        definir(PARCELA, "VENCIMENTO", p.vencimento);
        definir(PARCELA, "DIAS", p.dias);
        definir(PARCELA, "VALOR_RECEBIDO", dec(Decimal()));
        definir(PARCELA, "VALOR_DESCONTO", dec(Decimal()));
        definir(PARCELA, "PERCENTUAL_DESCONTO", dec(Decimal()));
        definir(PARCELA, "CODIGO_COBRANCA", cobranca);
        definir(PARCELA, "BANCO", banco);
        definir(PARCELA, "BOLETO", QString());
        PARCELA.Post();
    }
    if (!PARCELA.IsEmpty())
        PARCELA.First();
    if (!ArredondarDinheiro(decimal(t, "TOTAL") - SomaParcelas()).isZero()) {
        AbrirFormulario(QStringLiteral("TfrmErro_Parcelamento"));
        activateWindow();
    }
    return true;
}

void TLCT_RECEBER::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    // the customer rows first (the one typed and the one read), in code
    // order: the lock order of every writer of receivables
    const long long cliente = inteiro(dados, "CLIENTE");
    const QVariant lido = dados.FieldByName(QStringLiteral("CLIENTE")).OldValue();
    const long long anterior = inserindo || dbvalue::isNull(lido) ? cliente : dbvalue::toInt(lido);
    for (long long codigo : {std::min(cliente, anterior), std::max(cliente, anterior)}) {
        ::Query trava(&c);
        trava.setSQL(QStringLiteral("UPDATE CLIENTE SET CLIENTE = CLIENTE WHERE CLIENTE = :CLIENTE"));
        trava.setParam(QStringLiteral("CLIENTE"), codigo);
        ExecutarAguardando(trava);
        if (cliente == anterior)
            break;
    }
    const int receber = int(inteiro(dados, "RECEBER"));
    if (!inserindo) {
        // the title row, then its instalments as stored against what was read:
        // an instalment settled, changed, added or removed by another
        // workstation since is not saved over
        ::Query trava(&c);
        trava.setSQL(QStringLiteral("UPDATE RECEBER SET RECEBER = RECEBER WHERE EMPRESA = :EMPRESA AND "
                                    "RECEBER = :RECEBER"));
        trava.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        trava.setParam(QStringLiteral("RECEBER"), receber);
        if (ExecutarAguardando(trava) != 1)
            throw RegistroAlteradoPorOutroUsuario();
        ::Query gravadas(&c);
        gravadas.setSQL(QStringLiteral("SELECT FATURA, VALOR, COALESCE(VALOR_RECEBIDO, 0) AS RECEBIDO FROM "
                                       "RECEBER_PARCELA WHERE RECEBER = :RECEBER ORDER BY FATURA"));
        gravadas.setParam(QStringLiteral("RECEBER"), receber);
        gravadas.Open();
        std::map<long long, std::pair<Decimal, Decimal>> lidas;
        const int atual = PARCELA.RecNo();
        for (int r = 1; r <= PARCELA.RecordCount(); ++r) {
            PARCELA.setRecNo(r);
            auto original = [&](const char *coluna) {
                const QVariant v = PARCELA.FieldByName(QString::fromLatin1(coluna)).OldValue();
                return v;
            };
            const QVariant fatura = original("FATURA");
            if (dbvalue::isNull(fatura))
                continue; // a row new to this save
            const QVariant valor = original("VALOR");
            const QVariant recebido = original("VALOR_RECEBIDO");
            lidas[dbvalue::toInt(fatura)] = {dbvalue::isNull(valor) ? Decimal() : dbvalue::toDecimal(valor),
                                             dbvalue::isNull(recebido) ? Decimal() : dbvalue::toDecimal(recebido)};
        }
        if (atual > 0 && atual <= PARCELA.RecordCount())
            PARCELA.setRecNo(atual);
        bool igual = int(lidas.size()) == gravadas.RecordCount();
        for (int r = 0; igual && r < gravadas.RecordCount(); ++r) {
            const auto it = lidas.find(dbvalue::toInt(gravadas.value(QStringLiteral("FATURA"), r)));
            igual = it != lidas.end() &&
                    it->second.first == dbvalue::toDecimal(gravadas.value(QStringLiteral("VALOR"), r)) &&
                    it->second.second == dbvalue::toDecimal(gravadas.value(QStringLiteral("RECEBIDO"), r));
        }
        if (!igual)
            throw RegistroAlteradoPorOutroUsuario();
    }
    // the instalments go in the title's transaction; a refused one undoes it all
    if (editandoDados(PARCELA))
        PARCELA.Post();
    AplicarNaTransacao(PARCELA, QStringLiteral("A gravação das parcelas foi recusada pelo banco de dados."));
}

void TLCT_RECEBER::AtualizaParametro(Connection &c)
{
    ClientDataSet &t = Dados();
    ::Query q(&c);
    q.setSQL(QStringLiteral("UPDATE CLIENTE SET FORMAPGTO = :FORMAPGTO, ESPECIE = :ESPECIE WHERE CLIENTE = :CLIENTE"));
    q.setParam(QStringLiteral("FORMAPGTO"), inteiro(t, "PLANO"));
    q.setParam(QStringLiteral("ESPECIE"), inteiro(t, "ESPECIE"));
    q.setParam(QStringLiteral("CLIENTE"), inteiro(t, "CLIENTE"));
    ExecutarAguardando(q);
}

bool TLCT_RECEBER::Grava()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    const bool novo = Dados().State() == DataSetState::Insert;
    const int receber = receberAtual();
    const bool atualizarCliente = atualizarCliente_;
    if (novo && !GerarParcelas())
        return false;
    bool gravou = false;
    {
        AguardeProcessando aguarde;
        gravou = GravarNumaTransacao([&](Connection &c) {
            if (atualizarCliente)
                AtualizaParametro(c);
        });
    }
    if (!gravou)
        return false;
    AbrirTitulo(receber);
    MostraUltimo();
    if (atualizarCliente)
        MostrarMenuRapido();
    return true;
}

std::vector<std::pair<int, int>> TLCT_RECEBER::VerificarBaixa()
{
    std::vector<std::pair<int, int>> baixas;
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT P.PARCELA, COUNT(B.NUMERO) AS BAIXAS FROM RECEBER R "
                            "JOIN RECEBER_PARCELA P ON P.RECEBER = R.RECEBER "
                            "JOIN RECEBER_BAIXA B ON B.FATURA = P.FATURA "
                            "WHERE R.EMPRESA = :EMPRESA AND R.RECEBER = :RECEBER GROUP BY P.PARCELA ORDER BY P.PARCELA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("RECEBER"), receberAtual());
    q.Open();
    for (int r = 0; r < q.RecordCount(); ++r)
        baixas.emplace_back(int(dbvalue::toInt(q.value(QStringLiteral("PARCELA"), r))),
                            int(dbvalue::toInt(q.value(QStringLiteral("BAIXAS"), r))));
    return baixas;
}

bool TLCT_RECEBER::ValidarContabilidade(int numero)
{
    return PrimeiraLinha(conexao(), "select * from contabil where empresa = :empresa and lancamento = :numero",
                 {EmpresaAtual, numero})
        .has_value();
}

void TLCT_RECEBER::Excluir(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return;
    if (UsuarioSuper != QLatin1String("S") && !PedirLiberacao())
        return;
    activateWindow();
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    const int lote = int(inteiro(dados, "LOTE_CONTABILIDADE"));
    if (lote != 0 && ValidarContabilidade(lote)) {
        Dialogs::Information(QStringLiteral("Primeiro você precisa apagar o lançamento na contabilidade !!!"));
        return;
    }
    const auto baixas = VerificarBaixa();
    for (const auto &[parcela, quantas] : baixas)
        Dialogs::Information(UsuarioAtual +
                             QStringLiteral(", Esse lançamento de contas a receber já possui baixa(s) na fatura:\r") +
                             QStringLiteral("A parcela %1 possui %2 baixa(s)").arg(parcela).arg(quantas) +
                             QStringLiteral("\r\rSelecione a parcela com o mouse e pressione as teclas CTRL + R para "
                                            "verificar a(s) baixa(s).\r\rExcluir toda(s) a(s) baixa(s) da(s) "
                                            "parcela(s), para depois excluir o lançamento principal."));
    if (!baixas.empty())
        return;
    try {
        excluirTitulo(receberAtual(), int(inteiro(dados, "CLIENTE")));
    } catch (const DbError &e) {
        CadastroBase::MostrarRecusa(e);
        return;
    }
    AbrirTitulo(0);
    MostraUltimo();
}

void TLCT_RECEBER::excluirTitulo(int receber, int cliente)
{
    Connection &c = conexao();
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        auto executar = [&](const QString &sql) {
            ::Query q(&c);
            q.setSQL(sql);
            if (sql.contains(QLatin1String(":CLIENTE")))
                q.setParam(QStringLiteral("CLIENTE"), cliente);
            if (sql.contains(QLatin1String(":EMPRESA")))
                q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            if (sql.contains(QLatin1String(":RECEBER")))
                q.setParam(QStringLiteral("RECEBER"), receber);
            return ExecutarAguardando(q);
        };
        // the lock order of the writers: the customer, the title, its instalments
        executar(QStringLiteral("UPDATE CLIENTE SET CLIENTE = CLIENTE WHERE CLIENTE = :CLIENTE"));
        if (executar(QStringLiteral("UPDATE RECEBER SET RECEBER = RECEBER WHERE EMPRESA = :EMPRESA AND "
                                    "RECEBER = :RECEBER")) != 1)
            throw RegistroAlteradoPorOutroUsuario();
        executar(QStringLiteral("UPDATE RECEBER_PARCELA SET PARCELA = PARCELA WHERE RECEBER = :RECEBER"));
        // a settlement another workstation made since the check
        ::Query baixas(&c);
        baixas.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM RECEBER_PARCELA P WHERE P.RECEBER = :RECEBER AND "
                                     "(COALESCE(P.VALOR_RECEBIDO, 0) <> 0 OR EXISTS (SELECT 1 FROM RECEBER_BAIXA B "
                                     "WHERE B.FATURA = P.FATURA))"));
        baixas.setParam(QStringLiteral("RECEBER"), receber);
        baixas.Open();
        if (dbvalue::toInt(baixas.value(QStringLiteral("N"))) > 0)
            throw RegistroAlteradoPorOutroUsuario();
        executar(QStringLiteral("DELETE FROM RECEBER_PARCELA WHERE RECEBER = :RECEBER"));
        executar(QStringLiteral("DELETE FROM RECEBER WHERE EMPRESA = :EMPRESA AND RECEBER = :RECEBER"));
        tx.commit();
    });
}

void TLCT_RECEBER::abrirRecebimentos()
{
    if (!PARCELA.Active() || PARCELA.IsEmpty() || PARCELA.FieldByName(QStringLiteral("FATURA")).IsNull())
        return;
    FaturaReceber = int(inteiro(PARCELA, "FATURA"));
    AbrirFormulario(QStringLiteral("TVISUALISAR_RECEBIMENTO"));
    activateWindow();
}

void TLCT_RECEBER::EnterNaGrade(const QString &campo)
{
    ClientDataSet &p = PARCELA;
    if (!p.Active() || p.IsEmpty())
        return;
    const bool editandoLinha = p.State() == DataSetState::Edit;
    const bool editandoOuInserindo = editandoDados(p);
    if (editandoOuInserindo && inteiro(p, "BANCO") == 0)
        definir(p, "CODIGO_COBRANCA", 0);
    bool proxima = false;
    const QDate emissao = Dados().FieldByName(QStringLiteral("EMISSAO")).AsDate();
    if (campo == QLatin1String("DIAS") && editandoLinha) {
        const int dias = int(inteiro(p, "DIAS"));
        if (dias > 0) {
            definir(p, "VENCIMENTO", emissao.addDays(dias));
            proxima = true;
        }
    } else if (campo == QLatin1String("VENCIMENTO") && editandoLinha) {
        definir(p, "DIAS", int(emissao.daysTo(p.FieldByName(QStringLiteral("VENCIMENTO")).AsDate())));
        proxima = true;
    } else if (campo == QLatin1String("VALOR") && editandoOuInserindo) {
        proxima = true;
    } else if (campo == QLatin1String("VALOR_DESCONTO") && editandoOuInserindo) {
        const Decimal valor = decimal(p, "VALOR");
        definir(p, "PERCENTUAL_DESCONTO",
                dec(valor.isZero() ? Decimal() : (decimal(p, "VALOR_DESCONTO") * Decimal(100)).divide(valor, 6)));
        proxima = true;
    } else if (campo == QLatin1String("PERCENTUAL_DESCONTO") && editandoOuInserindo) {
        definir(p, "VALOR_DESCONTO",
                dec((decimal(p, "PERCENTUAL_DESCONTO") * decimal(p, "VALOR")).divide(Decimal(100), 2)));
        proxima = true;
    }
    if (!proxima)
        return;
    p.Post();
    SomaParcelas();
    // never past the last row
    if (p.RecNo() < p.RecordCount())
        p.Next();
    dbgParcela->focarCampo(campo);
}

bool TLCT_RECEBER::enterCliente()
{
    auto *edit = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbCliente")));
    if (!editando())
        return true;
    if (!edit || edit->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o código !!!"));
        focarCampo("dbCliente");
        return false;
    }
    FieldDataLink::UpdateRecord(DATASOURCE);
    const auto c = PrimeiraLinha(conexao(), "SELECT FORMAPGTO, ESPECIE FROM CLIENTE WHERE CLIENTE = :CLIENTE",
                         {inteiro(Dados(), "CLIENTE")});
    if (!c) {
        Dialogs::Information(QStringLiteral("Cliente não encontrado !!!"));
        focarCampo("dbCliente");
        return false;
    }
    definir(Dados(), "PLANO", (*c)[0]);
    definir(Dados(), "ESPECIE", (*c)[1]);
    return true;
}

void TLCT_RECEBER::enterTitulo()
{
    ClientDataSet &t = Dados();
    if (t.State() != DataSetState::Insert)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QString titulo = t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().toUpper();
    const long long cliente = inteiro(t, "CLIENTE");
    const auto existente = PrimeiraLinha(conexao(),
                                 "SELECT FIRST 1 RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE "
                                 "AND TITULO = :TITULO ORDER BY RECEBER",
                                 {EmpresaAtual, cliente, titulo});
    if (existente) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Cadastrado"));
        activateWindow();
        t.Cancel();
        AbrirTitulo(int(dbvalue::toInt((*existente)[0])));
        dbReceber->setFocus();
        return;
    }
    const QString razao = TextoDoValor(
        PrimeiraLinha(conexao(), "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE", {cliente}).value_or(Row{QVariant()})[0]);
    definir(t, "ANOTACAO", (QStringLiteral("REF : ") + titulo + QStringLiteral(" - ") + razao).left(100));
}

bool TLCT_RECEBER::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool naGrade = w && (w == dbgParcela || dbgParcela->isAncestorOf(w));
    if (naGrade) {
        if (ctrl && e->key() == Qt::Key_R) {
            abrirRecebimentos();
            return true;
        }
        if (ctrl && e->key() == Qt::Key_T) {
            // the bank-slip run from the current instalment on
            ImprimirBoletos();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            if (dbgParcela->editandoCelula())
                return false; // the cell's editor drops what was typed
            focarCampo("dbCliente");
            return true;
        }
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
            return CadastroBase::FormKeyDown(e); // the toolbar's keys
        return false; // the grid keeps its keys (Enter, arrows, typing)
    }
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, Buscas);
        return true;
    }
    if (enter) {
        if (foco == QLatin1String("dbReceber")) {
            if (Dados().State() == DataSetState::Insert)
                return CadastroBase::FormKeyDown(e);
            const int numero = NumeroDigitado(dbReceber);
            if (!PodeDescartar())
                return true;
            ReceberSelecionado = numero;
            if (ReceberSelecionado == 0)
                return true;
            if (!AbrirTitulo(ReceberSelecionado)) {
                AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
                activateWindow();
                dbReceber->setFocus();
                return true;
            }
            MostrarMenuRapido();
            return true;
        }
        if (foco == QLatin1String("dbCliente")) {
            if (!enterCliente())
                return true;
        } else if (foco == QLatin1String("dbTitulo")) {
            enterTitulo();
            if (Dados().State() != DataSetState::Insert)
                return true;
        } else if (foco == QLatin1String("dbAnotacao") && Dados().State() == DataSetState::Insert) {
            // the last field of a new title saves it
            FieldDataLink::UpdateRecord(DATASOURCE);
            if (PermissaoAlterar() && LimitesRespeitados(Dados()) && Validar())
                Grava();
            AtualizarBotoes();
            atualizarTela();
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}
