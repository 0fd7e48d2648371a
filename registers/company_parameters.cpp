/*
 * Shows the working company's row as tabs of parameters: accounting groups, ledger accounts and
 * the settings of electronic documents. The Conta tables drive the account fields throughout:
 * definicao() turns them into fields and name panels, the constructor fills the panels, and
 * FormKeyDown finds in them the column an F1 search writes to. The form edits the main data
 * module's own EMPRESA dataset, not a copy, so its changes to the current row are visible to
 * whatever else reads that dataset. The data module must exist before the form is constructed.
 */
#include "company_parameters.h"

#include "company_choices.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/colors.h"
#include "core/ui/data_link.h"

#include <QKeyEvent>

#include <stdexcept>

namespace {

// Called while the base class arguments are being evaluated, so without a data module construction
// stops with an exception instead of following a null pointer.
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("TCADParametro sem o módulo de dados principal");
    return *VIVudorov;
}

// the account fields (F1: the chart-of-accounts search) and the name shown
// beside each
struct Conta {
    // Must be the control's object name, which FormKeyDown compares, and must start with two
    // letters that painelDe can cut off.
    const char *controle;
    const char *coluna;
    // Held as UTF-8 because of the accents and converted with fromUtf8; the other members are
    // plain ASCII and go through fromLatin1.
    const char *rotulo;
    const char *nome; // calculated name; nullptr: none
};
const QString kReceber = QStringLiteral("Contas Receber");
const QString kPagar = QStringLiteral("Contas Pagar");
// A row added here gets its field, its name panel and its F1 search with no other change. The
// constructor asks for a calculated name for each row of this table and the next, so `nome` must
// not be nullptr in them.
constexpr Conta kContasReceber[] = {
    {"dbPlanoReceber", "PLANO_RECEBER", "Gerar Contas Receber", "NOME_PLANO_RECEBER"},
    {"dbPlanoBaixaReceber", "PLANO_BAIXA_RECEBER", "Baixar Contas Receber", "NOME_PLANO_RECEBER_BAIXA"},
    {"dbPlanoJuroReceber", "PLANO_JURO_RECEBER", "Lançamento Juros", "NOME_PLANO_RECEBER_JUROS"},
    {"dbPlanoDescontoReceber", "PLANO_DESCONTO_RECEBER", "Lançamento Descontos", "NOME_PLANO_RECEBER_DESCONTO"},
    {"dbPlanoTarifaReceber", "PLANO_TARIFA_RECEBER", "Tarifas Bancárias", "NOME_PLANO_RECEBER_TARIFA"},
    {"dbPlanoFreteReceber", "PLANO_FRETE_RECEBER", "Fretes Pagar", "NOME_FRETE_RECEBER"},
};
constexpr Conta kContasPagar[] = {
    {"dbPlanoPagar", "PLANO_PAGAR", "Gerar Contas Pagar", "NOME_PLANO_PAGAR"},
    {"dbPlanoBaixaPagar", "PLANO_BAIXA_PAGAR", "Baixar Contas Pagar", "NOME_PLANO_PAGAR_BAIXA"},
    {"dbPlanoJuroPagar", "PLANO_JURO_PAGAR", "Lançamentos Juros", "NOME_PLANO_PAGAR_JUROS"},
    {"dbPlanoDescontoPagar", "PLANO_DESCONTO_PAGAR", "Lançamentos descontos", "NOME_PLANO_PAGAR_DESCONTO"},
    {"dbPlanoFretePagar", "PLANO_FRETE_PAGAR", "Fretes Pagar", "NOME_FRETE_PAGAR"},
};
// Without a calculated name no panel is made beside the field, but F1 still searches the account.
constexpr Conta kContasResultado[] = {
    {"dbContaLucro", "CONTA_LUCRO", "Lucros", nullptr},
    {"dbContaPrejuizo", "CONTA_PREJUIZO", "Prejuízos", nullptr},
};

// "dbPlanoReceber" becomes "pnlPlanoReceber". The declaration and the constructor both use this,
// so the panel is found under the name it was created with.
QString painelDe(const Conta &c) { return QStringLiteral("pnl") + QString::fromLatin1(c.controle).mid(2); }

// Taking the array by reference keeps its length in the type, so one search serves tables of
// different sizes.
template <size_t N>
const Conta *procurar(const Conta (&contas)[N], const QString &nome)
{
    for (const Conta &c : contas)
        if (nome == QLatin1String(c.controle))
            return &c;
    return nullptr;
}

// Returns nullptr for a control that is no account field, which FormKeyDown takes as leaving the
// key to the base. Control names do not repeat across the three tables, so the search order does
// not affect the result.
const Conta *contaDoControle(const QString &nome)
{
    if (const Conta *c = procurar(kContasReceber, nome))
        return c;
    if (const Conta *c = procurar(kContasPagar, nome))
        return c;
    return procurar(kContasResultado, nome);
}

} // namespace

DefinicaoCadastro TCADParametro::definicao()
{
    using namespace EscolhasEmpresa;
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADParametro");
    d.titulo = QStringLiteral("Parametros");
    d.tabela = QStringLiteral("EMPRESA");
    d.chave = {QStringLiteral("EMPRESA")};
    d.campoNome = QStringLiteral("FANTASIA");
    d.codigo = ModoCodigo::Digitado; // no new record here
    d.comConsultar = false;
    d.comImprimir = false;
    d.aplicaDireitos = false;
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

    auto &c = d.campos;
    // The lambdas below capture these by reference: a field lands on the tab and group set at the
    // time of its call, so moving a call past an assignment moves the field on the form.
    QString aba, grupo;
    auto campo = [&](const char *controle, const char *coluna, const QString &rotulo, int largura = 0) {
        CampoCadastro f = CampoEmpresa(controle, coluna, rotulo, aba, grupo, largura);
        f.maiusculas = false;
        c.push_back(f);
        // Points into the list being filled, so use it before the next push_back, which may move
        // the elements.
        return &c.back();
    };
    auto escolha = [&](const char *controle, const char *coluna, const QString &rotulo, const QStringList &itens,
                       int letras = 100) { c.push_back(EscolhaEmpresa(controle, coluna, rotulo, aba, grupo, itens, letras)); };
    auto conta = [&](const Conta &k) {
        campo(k.controle, k.coluna, QString::fromUtf8(k.rotulo), 120)->dica = QStringLiteral("Pressione [F1]");
        if (k.nome) {
            // Kept in a local because constData() points into it and must stay valid until
            // PainelNome has copied the name.
            const QByteArray painel = painelDe(k).toLatin1();
            c.push_back(PainelNome(painel.constData(), aba, grupo));
        }
    };
    // the web service, the state, the environment and the layout of one
    // electronic document
    auto documento = [&](const char *sigla, const char *coluna, const QStringList &versoes) {
        // "Nfe" with "NFE" yields control "dbNfeWs" on column "NFE_WS", and so on for the other
        // three fields.
        const QByteArray s(sigla), k(coluna);
        escolha(("db" + s + "Ws").constData(), (k + "_WS").constData(), QStringLiteral("Web Service"), WebServices());
        escolha(("db" + s + "Emissor").constData(), (k + "_EMISSOR").constData(), QStringLiteral("UFdo emissor"),
                Estados());
        escolha(("db" + s + "Ambiente").constData(), (k + "_AMBIENTE").constData(), QStringLiteral("Ambiente"),
                Ambientes());
        escolha(("db" + s + "Versao").constData(), (k + "_VERSAO").constData(), QStringLiteral("Versão"), versoes);
    };

    aba = QStringLiteral("Contabilidade");
    campo("dbGrupoCliente", "GRUPO_CLIENTE", QStringLiteral("Grupo Clientes"), 160);
    campo("dbGrupoFornecedor", "GRUPO_FORNECEDOR", QStringLiteral("Grupo Fornecedores"), 160);
    // Three letters keep "SIM" or "NÃO" whole in the column.
    escolha("dbContaAnaliticaCliente", "CONTA_ANALITICA_CLIENTE",
            QStringLiteral("Abrir uma conta analítica para cada cliente"), SimNaoLongo(), 3);
    escolha("dbContaAnaliticaFornecedor", "CONTA_ANALITICA_FORNECEDOR",
            QStringLiteral("Abrir uma conta analítica para cada fornecedor"), SimNaoLongo(), 3);
    campo("dbSpedCliente", "SPED_CLIENTE", QStringLiteral("Sped Cliente"), 120);
    campo("dbSpedFornecedor", "SPED_FORNECEDOR", QStringLiteral("Sped Fornecedor"), 120);
    grupo = QStringLiteral("Zeramento(Contas de Resultado)");
    for (const Conta &k : kContasResultado)
        conta(k);
    grupo = QStringLiteral("EFD - SPED ICMS");
    escolha("dbSpedPerfil", "SPED_PERFIL", QStringLiteral("Perfil"),
            {QStringLiteral("A - Perfil A"), QStringLiteral("B - Perfil B")});
    escolha("dbSpedAtividade", "SPED_ATIVIDADE", QStringLiteral("Tipo Atividade"),
            {QString(), QStringLiteral("1 - Outros"), QStringLiteral("2 - Equiparada a Industrial")});
    // Without this the fields of the following tabs would carry the last group's name.
    grupo.clear();

    aba = kReceber;
    for (const Conta &k : kContasReceber)
        conta(k);
    aba = kPagar;
    for (const Conta &k : kContasPagar)
        conta(k);

    aba = QStringLiteral("NFe - Nota Fiscal Eletrônica");
    documento("Nfe", "NFE", VersoesNFe());

    aba = QStringLiteral("NFCe - Nota Fiscal Consumidor Eletrônica");
    campo("dbNfceConsumidor", "NFCE_CONSUMIDOR", QStringLiteral("Consumidor"), 120);
    // The consumer is not in the Conta tables, so its panel name is written out here and must
    // match the one the constructor fills.
    c.push_back(PainelNome("pnlNomeConsumidor", aba));
    escolha("dbNfceAmbiente", "NFCE_AMBIENTE", QStringLiteral("Ambiente"), Ambientes());
    campo("dbNfceId", "NFCE_ID", QStringLiteral("ID CSC"), 80);
    // Built as a local and not pushed at once, because its standard note is replaced first; the
    // label name derived by SegredoEmpresa stays.
    CampoCadastro csc = SegredoEmpresa("txtNfceCsc", "NFCE_CSC", QStringLiteral("CSC "), aba, grupo, 36);
    csc.nota = QStringLiteral("*Código de segurança - Solicitado na secretaria de fazenda do estado "
                              "(em branco: mantém o gravado)");
    c.push_back(csc);
    CampoCadastro *http = campo("dbNfceHttp", "NFCE_HTTP", QStringLiteral("HTTP"), 400);
    // Set before the next campo() call, while the pointer is still good.
    http->nota = QStringLiteral("*Endereço do site para consulta via QRCode");
    http->nomeNota = QStringLiteral("lblNotaHttp");
    campo("dbNfceVersaoQrcode", "NFCE_VERSAOQRCODE", QStringLiteral("Versão QRCode"), 80);

    aba = QStringLiteral("MDFe - Manifesto Eletrônico");
    documento("Mdfe", "MDFE", {QStringLiteral("1.00")});
    aba = QStringLiteral("CTe - Conhecimento Transporte Eletrônico");
    documento("Cte", "CTE", {QStringLiteral("2.00")});
    return d;
}

TCADParametro::TCADParametro(QWidget *parent) : CadastroBase(definicao(), dm().SQL_EMPRESA, dm().EMPRESA, parent)
{
    // The panels come from the declaration given to the base, so this has to follow its
    // construction. kContasResultado is left out, as conta() made no panels for it.
    for (const Conta &k : kContasReceber)
        MostrarNomeCalculado(*this, painelDe(k), QString::fromLatin1(k.nome));
    for (const Conta &k : kContasPagar)
        MostrarNomeCalculado(*this, painelDe(k), QString::fromLatin1(k.nome));
    MostrarNomeCalculado(*this, QStringLiteral("pnlNomeConsumidor"), QStringLiteral("NOME_CONSUMIDOR"));
    // no new record: the button goes; delete stays, disabled
    if (Action *novo = acao(2))
        novo->setVisible(false);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The fallback is an invalid colour, so if the name cannot be resolved the palette is left
    // alone.
    const QColor ceu = StringToColor(QStringLiteral("clSkyBlue"), QColor());
    if (ceu.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, ceu);
        setPalette(p);
        // Lets Qt fill the widget's background with the palette colour just set.
        setAutoFillBackground(true);
    }
}

TCADParametro::~TCADParametro() = default;

void TCADParametro::FormShow()
{
    // the row already current: the working company's
    if (!Dados().Active() || Dados().IsEmpty())
        RecarregarEmpresaAtual();
    Form::FormShow();
    AtualizarBotoes();
}

void TCADParametro::FormClose(CloseAction &action)
{
    // the shared dataset stays as it is
    Form::FormClose(action);
}

bool TCADParametro::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (e->key() == Qt::Key_F1 && foco) {
        if (const Conta *k = contaDoControle(foco->objectName())) {
            if (!editando())
                return true;
            const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
            activateWindow();
            if (!codigo.isEmpty()) {
                FieldDataLink::UpdateRecord(DATASOURCE);
                Dados().FieldByName(QString::fromLatin1(k->coluna)).setAsString(codigo);
            }
            foco->setFocus();
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}
