#include "payable_form.h"

#include "payable_numbers.h"
#include "payment_plan_installments.h"

#include "cash/settlement_common.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    return PainelProprio(QString::fromLatin1(nome), {}, QString::fromUtf8(rotulo));
}

// F1 in the header, while the payable is being edited
const BuscaCampo Buscas[] = {{"dbFornecedor", "TPESQUISA_FORNECEDOR", "FORNECEDOR", true},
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

std::optional<Row> linha(Connection &c, const char *sql, const QVariantList &valores)
{
    ::Query q(&c);
    q.setSQL(QString::fromLatin1(sql));
    if (!AbrirConsultaSQL(q, valores))
        return std::nullopt;
    return q.rows().front();
}

QString emTexto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }

QString nomeDe(Connection &c, const char *sql, const QVariantList &valores)
{
    const auto r = linha(c, sql, valores);
    return r ? NomeProprio(emTexto((*r)[0])) : QString();
}

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

} // namespace

DefinicaoCadastro TLCT_PAGAR::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLCT_PAGAR");
    d.titulo = QStringLiteral("MANUTENÇÃO DE CONTAS A PAGAR");
    d.tabela = QStringLiteral("PAGAR");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("PAGAR")};
    d.campoNome = QStringLiteral("FORNECEDOR");
    d.codigo = ModoCodigo::Digitado; // the number is drawn when the new payable starts
    d.auditoria = {QStringLiteral("LANCTO_USUARIO"), QStringLiteral("LANCTO_TERMINAL"), QStringLiteral("LANCTO_DATA"),
                   QStringLiteral("LANCTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbFornecedor");
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.teclas = {QStringLiteral("F2 - Novo"),   QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Emissão", 90);
    emissao.mascara = kMascaraData;
    CampoCadastro grade = painel("pnlParcelas");
    grade.preenche = true;
    d.campos = {painel("pnlLancamento", "Lançamento"),
                ComBusca(campo("dbFornecedor", "FORNECEDOR", "Fornecedor")),
                painel("pnlFornecedor"),
                campo("dbTitulo", "TITULO", "Documento", 200),
                ComBusca(campo("dbEspecie", "ESPECIE", "Espécie")),
                painel("pnlEspecie"),
                campo("dbTotal", "TOTAL", "Total", 110),
                ComBusca(campo("dbPlano", "PLANO", "Plano Pagamento")),
                painel("pnlPlano"),
                campo("dbParcelas", "PARCELAS", "Parcelas", 50),
                ComBusca(campo("dbPlanoContas", "PLANO_CONTAS", "Plano Contas")),
                painel("pnlPlanoContas"),
                campo("dbCentroCusto", "CENTROCUSTO", "Centro Custo", 60),
                painel("pnlCentroCusto"),
                campo("dbCompra", "COMPRA", "Compra", 80),
                painel("pnlCompra"),
                campo("dbAnotacao", "ANOTACAO", "Histórico", 400),
                emissao,
                painel("pnlDiaSemana"),
                grade,
                painel("pnlRodape")};
    return d;
}

TLCT_PAGAR::TLCT_PAGAR(Connection *conexao, QWidget *parent)
    : CadastroBase(definicao(), &conexaoDe(conexao), parent), SQL_PARCELA(&conexaoDe(conexao)),
      DSP_PARCELA(&SQL_PARCELA), PARCELA(&DSP_PARCELA), conn_(&conexaoDe(conexao))
{
    // the instalments of the working company's payable only
    SQL_PARCELA.setSQL(QStringLiteral("SELECT * FROM PAGAR_PARCELA WHERE PAGAR = (SELECT P.PAGAR FROM PAGAR P "
                                      "WHERE P.EMPRESA = :EMPRESA AND P.PAGAR = :PAGAR) ORDER BY PARCELA"));
    DSP_PARCELA.tableName = QStringLiteral("PAGAR_PARCELA");
    DSP_PARCELA.keyFields = {QStringLiteral("FATURA")};
    PARCELA.Name = QStringLiteral("PAGAR_PARCELA");
    PARCELA.AddCalculatedField(QStringLiteral("NOME_BANCO"), FieldType::String, 50);
    PARCELA.AddCalculatedField(QStringLiteral("DIA_SEMANA"), FieldType::String, 20);
    PARCELA.AddCalculatedField(QStringLiteral("SITUACAO"), FieldType::String, 20);
    PARCELA.OnCalcFields = [this](ClientDataSet &ds) { calcularParcela(ds); };

    ClientDataSet &t = Dados();
    t.AddCalculatedField(QStringLiteral("NOME_FORNECEDOR"), FieldType::String, 70);
    t.AddCalculatedField(QStringLiteral("NOME_ESPECIE"), FieldType::String, 50);
    t.AddCalculatedField(QStringLiteral("NOME_PLANO"), FieldType::String, 100);
    t.AddCalculatedField(QStringLiteral("NOME_PLANO_CONTAS"), FieldType::String, 100);
    t.AddCalculatedField(QStringLiteral("NOME_CENTRO_CUSTO"), FieldType::String, 100);
    t.AddCalculatedField(QStringLiteral("DIA_SEMANA"), FieldType::String, 20);
    t.OnCalcFields = [this](ClientDataSet &ds) { calcularPagar(ds); };
    montarTela();
}

TLCT_PAGAR::~TLCT_PAGAR() = default;

void TLCT_PAGAR::calcularPagar(ClientDataSet &ds)
{
    Connection &c = conexao();
    const long long fornecedor = inteiro(ds, "FORNECEDOR");
    const auto f = fornecedor != 0 ? linha(c, "SELECT RAZAO, PLANO_CONTAS FROM FORNECEDOR WHERE FORNECEDOR = :F",
                                           {fornecedor})
                                   : std::nullopt;
    definir(ds, "NOME_FORNECEDOR", f ? NomeProprio(emTexto((*f)[0])) : QString());
    // the journal's credit of the payable is the supplier's account
    if (f)
        ContaCredora = int(dbvalue::toInt((*f)[1]));
    definir(ds, "NOME_ESPECIE",
            nomeDe(c, "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE", {inteiro(ds, "ESPECIE")}));
    definir(ds, "NOME_PLANO",
            nomeDe(c, "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {inteiro(ds, "PLANO")}));
    definir(ds, "NOME_PLANO_CONTAS",
            nomeDe(c, "SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                   {EmpresaAtual, inteiro(ds, "PLANO_CONTAS")}));
    definir(ds, "NOME_CENTRO_CUSTO",
            nomeDe(c, "SELECT DESCRICAO FROM CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                   {EmpresaAtual, inteiro(ds, "CENTROCUSTO")}));
    const Field &emissao = ds.FieldByName(QStringLiteral("EMISSAO"));
    definir(ds, "DIA_SEMANA", emissao.IsNull() ? QString() : DiaSemana(emissao.AsDate()));
}

void TLCT_PAGAR::calcularParcela(ClientDataSet &ds)
{
    const long long banco = inteiro(ds, "BANCO");
    definir(ds, "NOME_BANCO",
            banco != 0 ? nomeDe(conexao(), "SELECT NOME FROM BANCO WHERE BANCO = :BANCO", {banco}) : QString());
    const Field &vencimento = ds.FieldByName(QStringLiteral("VENCIMENTO"));
    definir(ds, "DIA_SEMANA", vencimento.IsNull() ? QString() : DiaSemana(vencimento.AsDate()));
    definir(ds, "SITUACAO", SituacaoParcela(decimal(ds, "VALOR"), decimal(ds, "VALOR_PAGO")));
}

void TLCT_PAGAR::montarTela()
{
    auto nome = [this](const char *painelNome, const char *campoNome, int largura = 240) {
        auto *t = new DBText(QStringLiteral("lbl") + QString::fromLatin1(campoNome), DATASOURCE,
                             QString::fromLatin1(campoNome), this);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(largura);
        ColocarNoPainel(QString::fromLatin1(painelNome), t);
    };
    auto painelValor = [this](const char *objeto) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(objeto));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        l->setMaximumWidth(140);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto esticar = [this](const char *painelNome) {
        if (QWidget *p = controle(QString::fromLatin1(painelNome)); p && p->layout())
            static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    };
    // the number of the payable on show, and where a number is typed to open one
    dbPagar = new QLineEdit(this);
    dbPagar->setObjectName(QStringLiteral("dbPagar"));
    dbPagar->setValidator(new QIntValidator(0, 999999999, dbPagar));
    dbPagar->setMaximumWidth(100);
    ColocarNoPainel(QStringLiteral("pnlLancamento"), dbPagar);
    ColocarNoPainel(QStringLiteral("pnlLancamento"), new QLabel(QStringLiteral("Último"), this));
    pnlUltimo = painelValor("pnlUltimo");
    ColocarNoPainel(QStringLiteral("pnlLancamento"), pnlUltimo);
    esticar("pnlLancamento");
    auto mostrarNumero = [this] {
        const int n = pagarAtual();
        dbPagar->setText(n > 0 ? QString::number(n) : QString());
    };
    connect(DATASOURCE, &DataSource::dataChanged, this, mostrarNumero);
    connect(DATASOURCE, &DataSource::stateChanged, this, mostrarNumero);
    connect(DATASOURCE, &DataSource::fieldChanged, this, [mostrarNumero](const QString &campo) {
        if (campo.compare(QLatin1String("PAGAR"), Qt::CaseInsensitive) == 0)
            mostrarNumero();
    });
    nome("pnlFornecedor", "NOME_FORNECEDOR");
    nome("pnlEspecie", "NOME_ESPECIE");
    nome("pnlPlano", "NOME_PLANO");
    nome("pnlPlanoContas", "NOME_PLANO_CONTAS");
    nome("pnlCentroCusto", "NOME_CENTRO_CUSTO");
    nome("pnlDiaSemana", "DIA_SEMANA", 120);
    // the purchase order of the payable
    cmdCompra = new QPushButton(QStringLiteral("..."), this);
    cmdCompra->setObjectName(QStringLiteral("cmdCompra"));
    cmdCompra->setMaximumWidth(30);
    connect(cmdCompra, &QPushButton::clicked, this, [this] {
        CompraSelecionada = int(inteiro(Dados(), "COMPRA"));
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
    });
    ColocarNoPainel(QStringLiteral("pnlCompra"), cmdCompra);
    esticar("pnlCompra");

    DS_PARCELA = new DataSource(&PARCELA, this);
    DS_PARCELA->setObjectName(QStringLiteral("DS_PARCELA"));
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("FATURA"), QStringLiteral("Fatura"), false, 80},
        {QStringLiteral("PARCELA"), QStringLiteral("Parcela"), false, 60},
        {QStringLiteral("DIAS"), QStringLiteral("Dia(s) Prazo"), true, 80},
        {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), true, 90},
        {QStringLiteral("DIA_SEMANA"), QStringLiteral("Dia Semana"), false, 100},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 100},
        {QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Descontos"), true, 90},
        {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("Percentual"), true, 80},
        {QStringLiteral("BANCO"), QStringLiteral("Banco"), true, 60},
        {QStringLiteral("NOME_BANCO"), QStringLiteral("Nome"), false, 160},
        {QStringLiteral("BOLETO"), QStringLiteral("Boleto (Nosso Número)"), true, 140},
        {QStringLiteral("LINHA_DIGITAVEL"), QStringLiteral("Linha Digitavél"), true, 260},
        {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"), false, 100},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), false, 120},
    });
    modelo->podeEditar = [this] { return editando(); };
    dbgParcela = new GradeEditavel(modelo, DS_PARCELA, this);
    dbgParcela->setObjectName(QStringLiteral("dbgParcela"));
    dbgParcela->setMinimumHeight(160);
    dbgParcela->setToolTip(QStringLiteral("Pressione Ctrl + R para consulta o pagamento da fatura."));
    dbgParcela->OnEnter = [this](const QString &c) { EnterNaGrade(c); };
    connect(dbgParcela, &GradeEditavel::duploClique, this, [this] { abrirPagamentos(); });
    ColocarNoPainel(QStringLiteral("pnlParcelas"), dbgParcela);

    esticar("pnlRodape");
    ColocarNoPainel(QStringLiteral("pnlRodape"), new QLabel(QStringLiteral("Total Calculado"), this));
    pnlTotalCalculado = painelValor("pnlTotalCalculado");
    ColocarNoPainel(QStringLiteral("pnlRodape"), pnlTotalCalculado);

    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
}

int TLCT_PAGAR::pagarAtual()
{
    ClientDataSet &ds = Dados();
    return ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert) ? int(inteiro(ds, "PAGAR")) : 0;
}

void TLCT_PAGAR::focarCampo(const char *controle)
{
    if (QWidget *w = this->controle(QString::fromLatin1(controle)))
        MostrarControle(w);
}

void TLCT_PAGAR::atualizarTela()
{
    dbgParcela->setEditTriggers(editando() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
}

Decimal TLCT_PAGAR::SomaParcelas()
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
    pnlTotalCalculado->setText(FormatFloat(QStringLiteral("###,##0.00"), soma));
    return soma;
}

void TLCT_PAGAR::abrirParcelas(int pagar)
{
    AbrirConsulta(SQL_PARCELA, PARCELA, {EmpresaAtual, pagar});
    SomaParcelas();
    if (!PARCELA.IsEmpty())
        PARCELA.First();
}

bool TLCT_PAGAR::AbrirPagar(int pagar)
{
    PagarSelecionado = pagar;
    const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, pagar});
    abrirParcelas(achou ? pagar : 0);
    AtualizarBotoes();
    atualizarTela();
    return achou;
}

void TLCT_PAGAR::FormShow()
{
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    {
        AguardeProcessando aguarde;
        AbrirPagar(PagarSelecionado);
        MostraUltimo();
    }
    focarCampo("dbPagar");
    dbPagar->setFocus();
}

long long TLCT_PAGAR::Ultimo() { return NumeroPagar(conexao()); }

long long TLCT_PAGAR::GeraFatura() { return NumeroFaturaPagar(conexao()); }

long long TLCT_PAGAR::MostraUltimo()
{
    const auto r = linha(conexao(), "SELECT MAX(PAGAR) AS ULTIMO FROM PAGAR WHERE EMPRESA = :EMPRESA", {EmpresaAtual});
    const long long ultimo = r && !dbvalue::isNull((*r)[0]) ? dbvalue::toInt((*r)[0]) : 0;
    pnlUltimo->setText(FormatFloat(QStringLiteral("###,##0"), Decimal(ultimo)));
    return ultimo;
}

void TLCT_PAGAR::NovoRegistro(ClientDataSet &dados)
{
    definir(dados, "PAGAR", Ultimo());
    definir(dados, "COMPRA", 0);
    const auto empresa = linha(conexao(), "SELECT PLANO_PAGAR FROM EMPRESA WHERE EMPRESA = :EMPRESA", {EmpresaAtual});
    definir(dados, "PLANO_CONTAS", empresa ? (*empresa)[0] : QVariant());
    definir(dados, "EMISSAO", QDate::currentDate());
    definir(dados, "CENTROCUSTO", 1);
    definir(dados, "TOTAL", dec(Decimal()));
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    definir(dados, "LANCTO_USUARIO", NomeProprio(UsuarioAtual).left(30));
    definir(dados, "LANCTO_TERMINAL", NomeProprio(terminal).left(30));
    definir(dados, "LANCTO_DATA", QDate::currentDate());
    const QTime agora = QTime::currentTime();
    definir(dados, "LANCTO_HORA", QTime(agora.hour(), agora.minute(), agora.second()));
}

void TLCT_PAGAR::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        CadastroBase::Manutencao(dados, tag);
        if (dados.State() == DataSetState::Insert)
            abrirParcelas(0);
        focarCampo("dbFornecedor");
        break;
    case 5:
        if (!PermissaoAlterar())
            return;
        atualizarFornecedor_ = true;
        CadastroBase::Manutencao(dados, tag);
        atualizarFornecedor_ = false;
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

bool TLCT_PAGAR::Validar()
{
    ClientDataSet &t = Dados();
    Connection &c = conexao();
    auto recusar = [&](const char *mensagem, const char *controle) {
        Dialogs::Information(QString::fromUtf8(mensagem));
        focarCampo(controle);
        return false;
    };
    auto existe = [&](const char *sql, const QVariantList &valores) { return linha(c, sql, valores).has_value(); };
    if (!existe("SELECT 1 FROM FORNECEDOR WHERE FORNECEDOR = :F", {inteiro(t, "FORNECEDOR")}))
        return recusar("Fornecedor não encontrado !", "dbFornecedor");
    if (t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().isEmpty())
        return recusar("Informe o número do documento !", "dbTitulo");
    if (decimal(t, "TOTAL").isZero())
        return recusar("Informe o total do documento !", "dbTotal");
    if (!existe("SELECT 1 FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                {EmpresaAtual, inteiro(t, "PLANO_CONTAS")}))
        return recusar("Plano de Contas não encontrado !", "dbPlanoContas");
    if (!existe("SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {inteiro(t, "PLANO")}))
        return recusar("Forma de Pagamento não encontrada !", "dbPlano");
    if (inteiro(t, "PARCELAS") == 0)
        return recusar("Informe a quantidade de parcelas !", "dbParcelas");
    if (!existe("SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {inteiro(t, "ESPECIE")}))
        return recusar("Espécie não encontrada !", "dbEspecie");
    if (!existe("SELECT 1 FROM CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                {EmpresaAtual, inteiro(t, "CENTROCUSTO")})) {
        recusar("Centro de Custos não encontrado !", "dbCentroCusto");
        // the default cost centre of a new payable, so that the next attempt finds it
        RepetirEmConflito(c, [&] {
            TransactionScope tx(c);
            ::Query q(&c);
            q.setSQL(QStringLiteral("UPDATE OR INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES "
                                    "(:EMPRESA, 1, 'Centro de Custos') MATCHING (EMPRESA, CODIGO)"));
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            ExecutarAguardando(q);
            tx.commit();
        });
        return false;
    }
    // a new payable's instalments come from its plan before the amounts are compared
    if (t.State() == DataSetState::Insert && !GerarParcelas())
        return false;
    if (inteiro(t, "PARCELAS") < 1 || !PARCELA.Active() || PARCELA.IsEmpty())
        return false;
    const Decimal diferenca = ArredondarDinheiro(decimal(t, "TOTAL") - SomaParcelas());
    if (!diferenca.isZero()) {
        Dialogs::Information(QStringLiteral("Diferença no valor das parcelas com o valor total !!!\rDiferença R$:") +
                             FormatFloat(QStringLiteral("###,##0.00"), diferenca));
        AbrirFormulario(QStringLiteral("TfrmErro_Parcelamento"));
        activateWindow();
        dbgParcela->setFocus();
        return false;
    }
    return true;
}

bool TLCT_PAGAR::GerarParcelas()
{
    ClientDataSet &t = Dados();
    if (PARCELA.Active() && !PARCELA.IsEmpty())
        return true;
    const int n = int(inteiro(t, "PARCELAS"));
    if (n == 0) {
        Dialogs::Information(QStringLiteral("Informe o número de parcelas"));
        focarCampo("dbParcelas");
        return false;
    }
    const auto plano =
        linha(conexao(), "SELECT INTERVALOS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {inteiro(t, "PLANO")});
    PlanoParcelas regra;
    regra.parcelas = n;
    regra.intervalos = plano ? emTexto((*plano)[0]) : QString();
    if (n >= 1 && !IntervalosInteiros(regra.intervalos)) {
        Dialogs::Information(QStringLiteral("Atenção: Os intervalos do plano de pagamento (") + regra.intervalos +
                             QStringLiteral(") não são números de dias !!!\r\rCorrija o plano de pagamento."));
        focarCampo("dbPlano");
        return false;
    }
    if (!PARCELA.Active())
        abrirParcelas(0);
    for (const ParcelaGerada &p :
         ::GerarParcelas(decimal(t, "TOTAL"), regra, t.FieldByName(QStringLiteral("EMISSAO")).AsDate())) {
        PARCELA.Append();
        definir(PARCELA, "PAGAR", inteiro(t, "PAGAR"));
        definir(PARCELA, "PARCELA", p.parcela);
        definir(PARCELA, "FATURA", GeraFatura());
        definir(PARCELA, "VALOR", dec(p.valor));
        definir(PARCELA, "VENCIMENTO", p.vencimento);
        definir(PARCELA, "DIAS", p.dias);
        definir(PARCELA, "VALOR_PAGO", dec(Decimal()));
        definir(PARCELA, "VALOR_DESCONTO", dec(Decimal()));
        definir(PARCELA, "PERCENTUAL_DESCONTO", dec(Decimal()));
        definir(PARCELA, "BANCO", 0);
        definir(PARCELA, "BOLETO", QString());
        PARCELA.Post();
    }
    if (!PARCELA.IsEmpty())
        PARCELA.First();
    SomaParcelas();
    return true;
}

void TLCT_PAGAR::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    const int pagar = int(inteiro(dados, "PAGAR"));
    if (!inserindo) {
        // the payable row, then its instalments as stored against what was
        // read: an instalment settled, changed, added or removed by another
        // workstation since is not saved over
        ::Query trava(&c);
        trava.setSQL(QStringLiteral("UPDATE PAGAR SET PAGAR = PAGAR WHERE EMPRESA = :EMPRESA AND PAGAR = :PAGAR"));
        trava.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        trava.setParam(QStringLiteral("PAGAR"), pagar);
        if (ExecutarAguardando(trava) != 1)
            throw RegistroAlteradoPorOutroUsuario();
        ::Query gravadas(&c);
        gravadas.setSQL(QStringLiteral("SELECT FATURA, VALOR, COALESCE(VALOR_PAGO, 0) AS PAGO FROM PAGAR_PARCELA "
                                       "WHERE PAGAR = :PAGAR ORDER BY FATURA"));
        gravadas.setParam(QStringLiteral("PAGAR"), pagar);
        gravadas.Open();
        std::map<long long, std::pair<Decimal, Decimal>> lidas;
        const int atual = PARCELA.RecNo();
        for (int r = 1; r <= PARCELA.RecordCount(); ++r) {
            PARCELA.setRecNo(r);
            auto original = [&](const char *coluna) { return PARCELA.FieldByName(QString::fromLatin1(coluna)).OldValue(); };
            const QVariant fatura = original("FATURA");
            if (dbvalue::isNull(fatura))
                continue; // a row new to this save
            const QVariant valor = original("VALOR");
            const QVariant pago = original("VALOR_PAGO");
            lidas[dbvalue::toInt(fatura)] = {dbvalue::isNull(valor) ? Decimal() : dbvalue::toDecimal(valor),
                                             dbvalue::isNull(pago) ? Decimal() : dbvalue::toDecimal(pago)};
        }
        if (atual > 0 && atual <= PARCELA.RecordCount())
            PARCELA.setRecNo(atual);
        bool igual = int(lidas.size()) == gravadas.RecordCount();
        for (int r = 0; igual && r < gravadas.RecordCount(); ++r) {
            const auto it = lidas.find(dbvalue::toInt(gravadas.value(QStringLiteral("FATURA"), r)));
            igual = it != lidas.end() &&
                    it->second.first == dbvalue::toDecimal(gravadas.value(QStringLiteral("VALOR"), r)) &&
                    it->second.second == dbvalue::toDecimal(gravadas.value(QStringLiteral("PAGO"), r));
        }
        if (!igual)
            throw RegistroAlteradoPorOutroUsuario();
    }
    if (editandoDados(PARCELA))
        PARCELA.Post();
    AplicarNaTransacao(PARCELA, QStringLiteral("A gravação das parcelas foi recusada pelo banco de dados."));
}

void TLCT_PAGAR::AtualizaParametro(Connection &c)
{
    ClientDataSet &t = Dados();
    ::Query q(&c);
    q.setSQL(QStringLiteral("UPDATE FORNECEDOR SET FORMAPGTO = :FORMAPGTO, ESPECIE = :ESPECIE WHERE FORNECEDOR = :F"));
    q.setParam(QStringLiteral("FORMAPGTO"), inteiro(t, "PLANO"));
    q.setParam(QStringLiteral("ESPECIE"), inteiro(t, "ESPECIE"));
    q.setParam(QStringLiteral("F"), inteiro(t, "FORNECEDOR"));
    ExecutarAguardando(q);
}

bool TLCT_PAGAR::Grava()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    const int pagar = pagarAtual();
    const bool atualizarFornecedor = atualizarFornecedor_;
    bool gravou = false;
    {
        AguardeProcessando aguarde;
        gravou = GravarNumaTransacao([&](Connection &c) {
            if (atualizarFornecedor)
                AtualizaParametro(c);
        });
    }
    if (!gravou)
        return false;
    AbrirPagar(pagar);
    MostraUltimo();
    return true;
}

std::vector<std::pair<int, int>> TLCT_PAGAR::VerificarBaixa()
{
    std::vector<std::pair<int, int>> baixas;
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT PA.PARCELA, COUNT(B.NUMERO) AS BAIXAS FROM PAGAR P "
                            "JOIN PAGAR_PARCELA PA ON PA.PAGAR = P.PAGAR JOIN PAGAR_BAIXA B ON B.FATURA = PA.FATURA "
                            "WHERE P.EMPRESA = :EMPRESA AND P.PAGAR = :PAGAR GROUP BY PA.PARCELA ORDER BY PA.PARCELA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("PAGAR"), pagarAtual());
    q.Open();
    for (int r = 0; r < q.RecordCount(); ++r)
        baixas.emplace_back(int(dbvalue::toInt(q.value(QStringLiteral("PARCELA"), r))),
                            int(dbvalue::toInt(q.value(QStringLiteral("BAIXAS"), r))));
    return baixas;
}

bool TLCT_PAGAR::ValidarContabilidade(int numero)
{
    return linha(conexao(), "select * from contabil where empresa = :empresa and lancamento = :numero",
                 {EmpresaAtual, numero})
        .has_value();
}

void TLCT_PAGAR::Excluir(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return;
    if (UsuarioSuper != QLatin1String("S") && !PedirLiberacaoSupervisor())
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
                             QStringLiteral(", Esse lançamento de contas a pagar já possui baixa(s) na fatura:\r") +
                             QStringLiteral("A parcela %1 possui %2 baixa(s)").arg(parcela).arg(quantas) +
                             QStringLiteral("\r\rSelecione a parcela com o mouse e pressione as teclas CTRL + R para "
                                            "verificar a(s) baixa(s).\r\rExcluir toda(s) a(s) baixa(s) da(s) "
                                            "parcela(s), para depois excluir o lançamento principal."));
    if (!baixas.empty())
        return;
    try {
        excluirPagar(pagarAtual());
    } catch (const DbError &e) {
        CadastroBase::MostrarRecusa(e);
        return;
    }
    AbrirPagar(0);
    MostraUltimo();
}

void TLCT_PAGAR::excluirPagar(int pagar)
{
    Connection &c = conexao();
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        auto executar = [&](const QString &sql) {
            ::Query q(&c);
            q.setSQL(sql);
            if (sql.contains(QLatin1String(":EMPRESA")))
                q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            q.setParam(QStringLiteral("PAGAR"), pagar);
            return ExecutarAguardando(q);
        };
        // the lock order of the writers: the payable, its instalments
        if (executar(QStringLiteral("UPDATE PAGAR SET PAGAR = PAGAR WHERE EMPRESA = :EMPRESA AND PAGAR = :PAGAR")) != 1)
            throw RegistroAlteradoPorOutroUsuario();
        executar(QStringLiteral("UPDATE PAGAR_PARCELA SET PARCELA = PARCELA WHERE PAGAR = :PAGAR"));
        // a settlement another workstation made since the check
        ::Query baixas(&c);
        baixas.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM PAGAR_PARCELA P WHERE P.PAGAR = :PAGAR AND "
                                     "(COALESCE(P.VALOR_PAGO, 0) <> 0 OR EXISTS (SELECT 1 FROM PAGAR_BAIXA B "
                                     "WHERE B.FATURA = P.FATURA))"));
        baixas.setParam(QStringLiteral("PAGAR"), pagar);
        baixas.Open();
        if (dbvalue::toInt(baixas.value(QStringLiteral("N"))) > 0)
            throw RegistroAlteradoPorOutroUsuario();
        executar(QStringLiteral("DELETE FROM PAGAR_PARCELA WHERE PAGAR = :PAGAR"));
        executar(QStringLiteral("DELETE FROM PAGAR WHERE EMPRESA = :EMPRESA AND PAGAR = :PAGAR"));
        tx.commit();
    });
}

void TLCT_PAGAR::abrirPagamentos()
{
    if (!PARCELA.Active() || PARCELA.IsEmpty() || PARCELA.FieldByName(QStringLiteral("FATURA")).IsNull())
        return;
    FaturaPagar = int(inteiro(PARCELA, "FATURA"));
    AbrirFormulario(QStringLiteral("TVISUALISAR_PAGAMENTO"));
    activateWindow();
}

void TLCT_PAGAR::EnterNaGrade(const QString &campo)
{
    ClientDataSet &p = PARCELA;
    if (!p.Active() || p.IsEmpty())
        return;
    const bool editandoLinha = p.State() == DataSetState::Edit;
    const bool editandoOuInserindo = editandoDados(p);
    bool proxima = false;
    const QDate emissao = Dados().FieldByName(QStringLiteral("EMISSAO")).AsDate();
    if (campo == QLatin1String("DIAS") && editandoLinha) {
        const int dias = int(inteiro(p, "DIAS"));
        if (dias > 0)
            definir(p, "VENCIMENTO", emissao.addDays(dias));
        proxima = true;
    } else if (campo == QLatin1String("VENCIMENTO") && editandoLinha) {
        definir(p, "DIAS", int(emissao.daysTo(p.FieldByName(QStringLiteral("VENCIMENTO")).AsDate())));
        proxima = true;
    } else if (campo == QLatin1String("VALOR")) {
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
    if (editandoOuInserindo)
        p.Post();
    SomaParcelas();
    if (p.RecNo() < p.RecordCount())
        p.Next();
    dbgParcela->focarCampo(campo);
}

bool TLCT_PAGAR::enterFornecedor()
{
    if (Dados().State() != DataSetState::Insert)
        return true;
    FieldDataLink::UpdateRecord(DATASOURCE);
    const auto f = linha(conexao(), "SELECT FORMAPGTO, ESPECIE FROM FORNECEDOR WHERE FORNECEDOR = :F",
                         {inteiro(Dados(), "FORNECEDOR")});
    if (!f) {
        Dialogs::Information(QStringLiteral("Fornecedor Não encontrado !!!"));
        focarCampo("dbFornecedor");
        return false;
    }
    definir(Dados(), "PLANO", (*f)[0]);
    definir(Dados(), "ESPECIE", (*f)[1]);
    return true;
}

void TLCT_PAGAR::enterPlano()
{
    if (Dados().State() != DataSetState::Insert)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (const auto p = linha(conexao(), "SELECT PARCELAS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO",
                             {inteiro(Dados(), "PLANO")}))
        definir(Dados(), "PARCELAS", (*p)[0]);
}

void TLCT_PAGAR::verificarDuplicado()
{
    ClientDataSet &t = Dados();
    if (t.State() != DataSetState::Insert)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QString titulo = t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().toUpper();
    definir(t, "TITULO", titulo);
    const long long fornecedor = inteiro(t, "FORNECEDOR");
    const auto existente = linha(conexao(),
                                 "SELECT FIRST 1 PAGAR FROM PAGAR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :F "
                                 "AND TITULO = :TITULO ORDER BY PAGAR",
                                 {EmpresaAtual, fornecedor, titulo});
    if (existente) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Cadastrado"));
        activateWindow();
        t.Cancel();
        AbrirPagar(int(dbvalue::toInt((*existente)[0])));
        dbPagar->setFocus();
        return;
    }
    const QString razao = emTexto(
        linha(conexao(), "SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :F", {fornecedor}).value_or(Row{QVariant()})[0]);
    definir(t, "ANOTACAO", (QStringLiteral("REF: ") + titulo + QStringLiteral(" - ") + razao).left(100));
}

bool TLCT_PAGAR::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool naGrade = w && (w == dbgParcela || dbgParcela->isAncestorOf(w));
    if (naGrade) {
        if (ctrl && e->key() == Qt::Key_R) {
            abrirPagamentos();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            if (dbgParcela->editandoCelula())
                return false;
            focarCampo("dbFornecedor");
            return true;
        }
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
            return CadastroBase::FormKeyDown(e);
        return false;
    }
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, Buscas);
        return true;
    }
    if (enter) {
        if (foco == QLatin1String("dbPagar")) {
            bool ok = false;
            const int numero = dbPagar->text().trimmed().toInt(&ok);
            if (editando() && Dados().State() != DataSetState::Insert)
                return CadastroBase::FormKeyDown(e);
            if (Dados().State() == DataSetState::Insert) {
                // the unsaved payable is dropped for the one typed
                if (editandoDados(PARCELA))
                    PARCELA.Cancel();
                PARCELA.CancelUpdates();
                Dados().Cancel();
            }
            PagarSelecionado = ok ? numero : 0;
            if (PagarSelecionado == 0)
                return true;
            if (!AbrirPagar(PagarSelecionado)) {
                AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
                activateWindow();
                dbPagar->setFocus();
            }
            return true;
        }
        if (foco == QLatin1String("dbFornecedor")) {
            if (!enterFornecedor())
                return true;
        } else if (foco == QLatin1String("dbTitulo")) {
            verificarDuplicado();
            if (Dados().State() != DataSetState::Insert)
                return true;
        } else if (foco == QLatin1String("dbPlano")) {
            enterPlano();
        } else if (foco == QLatin1String("dbAnotacao") && Dados().State() == DataSetState::Insert) {
            // the last field of a new payable saves it, through the same checks as F5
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
