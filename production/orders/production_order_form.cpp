/*
 * Edits production orders: one ORDEM row with its rewinding lines (PRODUCAO_REBOBINADOR) and raw
 * material lines (PRODUCAO_ALMOXARIFADO), all datasets of the shared DMGrafica module. definicao
 * and documento describe the screen as data, and montarTela then fills the panels they reserve.
 * AbrirDocumento is the way an order gets on screen, from the first showing to the reload after
 * each operation. Grava recalculates the derived columns, and AntesDeGravar writes the lines along
 * with the order. Approval, return and sales order creation refuse to start during an edit and run
 * through executarNaOrdem. OPSelecionada and PedidoSelecionado hold the order and sales order
 * numbers outside the form.
 */
#include "production_order_form.h"

#include "production_order_stock.h"

#include "production/data/grafica_data_module.h"
#include "production/data/production_calc.h"
#include "production/labels/label_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/report_output.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"
#include "sales/order_form_records.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Goes through UTF-8 because labels and messages carry accents, which a Latin-1 conversion would
// break.
QString L(const char *s) { return QString::fromUtf8(s); }

// Creates the module when it does not exist yet. The constructor's base initialisers call it
// first, which is what lets the rest of the form use DMGrafica without testing it.
TDMGrafica &dm()
{
    CriarDMGrafica();
    return *DMGrafica;
}

Connection &conexao() { return VIVudorov->CONEXAO; }

// These texts are both the tab captions and the key that groups fields into tabs, so a field given
// a different spelling would not land with the others.
const char kOrdem[] = "Ordem";
const char kProducao[] = "Produção";
const char kLinhas[] = "Rebobinagem / Almoxarifado";

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, const char *aba, int largura = 80)
{
    CampoCadastro c = CampoNaAba(L(controle), L(coluna), L(rotulo), largura, L(aba));
    return c;
}
CampoCadastro busca(const char *controle, const char *coluna, const char *rotulo, const char *aba)
{
    return ComBusca(campo(controle, coluna, rotulo, aba, 70));
}
CampoCadastro exibe(const char *controle, const char *coluna, const char *aba, int largura = 240,
                    const char *rotulo = "")
{
    return SoExibe(campo(controle, coluna, rotulo, aba, largura));
}
CampoCadastro campoData(const char *controle, const char *coluna, const char *rotulo, const char *aba)
{
    CampoCadastro c = campo(controle, coluna, rotulo, aba, 90);
    // In this mask the digits are optional and the 1 keeps the slashes in the value, with an
    // underscore shown for each blank.
    c.mascara = QStringLiteral("!99/99/9999;1;_");
    return c;
}
CampoCadastro hora(const char *controle, const char *coluna, const char *rotulo, const char *aba)
{
    CampoCadastro c = campo(controle, coluna, rotulo, aba, 60);
    // The first digit is optional and the other three are required, so 8:30 is accepted as well as
    // 08:30.
    c.mascara = QStringLiteral("!90:00;1;_");
    return c;
}
// a list whose item is stored whole, trailing blanks and all
CampoCadastro lista(const char *controle, const char *coluna, const char *rotulo, const char *aba, QStringList itens,
                    int largura = 220)
{
    CampoCadastro c = campo(controle, coluna, rotulo, aba, largura);
    c.itens = std::move(itens);
    // The room for the value is set well above the longest item, because the item text itself is
    // what goes into the column. Upper-casing is turned off for the same reason: a stored
    // "Urgente" has to match its list item exactly.
    c.tamanhoValor = 100;
    c.maiusculas = false;
    return c;
}
CampoCadastro painel(const char *nome, const char *aba, const char *rotulo = "")
{
    return PainelProprio(L(nome), L(aba), L(rotulo));
}

// Ties a code field to its column and to the search form that finds its values. documento passes
// the whole table to the base class, so a new code field needs a row here besides its entry in
// definicao.
struct CodigoOrdem {
    const char *controle, *coluna, *pesquisa;
};
const CodigoOrdem kCodigos[] = {
    {"dbCliente", "CLIENTE", "TPESQUISA_CLIENTE"},
    {"dbVendedor", "VENDEDOR", "TPESQUISA_VENDEDOR"},
    {"dbProdutoFinal", "PRODUTO", "TPESQUISA_PRODUTO"},
    {"dbImpressor", "IMPRESSOR", "TPESQUISA_IMPRESSOR"},
    {"dbMaquina", "MAQUINA", "TPESQUISA_MAQUINA_GRAFICA"},
    {"dbCor1", "COR_1", "TPESQUISA_CORES"},
    {"dbCor2", "COR_2", "TPESQUISA_CORES"},
    {"dbCor3", "COR_3", "TPESQUISA_CORES"},
    {"dbCor4", "COR_4", "TPESQUISA_CORES"},
    {"dbCorChapado", "CHAPADO_COR", "TPESQUISA_CORES"},
    {"dbConferenteI", "CONFERENTE_1", "TPESQUISA_CONFERENTE"},
    {"dbConferenteII", "CONFERENTE_2", "TPESQUISA_CONFERENTE"},
    {"dbEmbalador", "EMBALADOR", "TPESQUISA_EMBALADOR"},
    {"dbCodigoRefilado", "REFILAMENTO_PRODUTO", "TPESQUISA_PRODUTO"},
    {"dbCodigoRegulagemOutro", "REGULAGEM_OUTRO", "TPESQUISA_PRODUTO"},
};

// what an order needs filled before it is saved (0 counts as filled)
const char *const kObrigatorios[] = {"IMPRESSOR", "MAQUINA", "CONFERENTE_1", "CONFERENTE_2", "EMBALADOR"};

// the controls a finished order keeps closed to whoever is not a supervisor
const char *const kTravadosFinalizado[] = {
    "dbProcesso", "dbPrioridade",  "dbProdutoFinal", "dbQuantidade",      "dbChapado",     "dbCorChapado",
    "dbTinta",    "dbUtilizacao",  "dbgRebobinador", "dbgAlmoxarifado",   "dbCliente",     "dbVendedor",
    "dbRegulagemOutroQuantidade",  "dbRefilamentoQuantidade",             "dbRefilamentoTotal",
    "dbConferenteI", "dbConferenteII", "dbEmbalador", "dbImpressor",      "dbMaquina"};

// The list is built once, on the first call, and shared from then on. The texts are stored as they
// stand, so changing the spelling of one would leave saved orders with a value that is not in the
// list.
const QStringList &tubetes()
{
    static const QStringList t = {
        QStringLiteral("25,4 X 2,0 X 10,0"), QStringLiteral("25,4 X 2,0 X 18,0"), QStringLiteral("25,4 X 2,0 X 20,0"),
        QStringLiteral("25,4 X 2,0 X 26,0"), QStringLiteral("25,4 X 2,0 X 28,0"), QStringLiteral("25,4 X 2,0 X 60,0"),
        QStringLiteral("38,2 X 2,0 X 40,0"), QStringLiteral("38,2 X 2,0 X 42,0"), QStringLiteral("38,2 X 2,0 X 60,0"),
        QStringLiteral("38,2 X 2,0 X 80,0"), QStringLiteral("75,5 X 3,0 X 15,0"), QStringLiteral("75,5 X 3,0 X 20,0"),
        QStringLiteral("75,5 X 3,0 X 50,0"), QStringLiteral("75,5 X 3,0 X 60,0"), QStringLiteral("75,5 X 3,0 X 70,0"),
        QStringLiteral("76,3 X 3,0 X 50,0"), QStringLiteral("76,3 X 3,0 X 60,0"), QStringLiteral("76,3 X 3,0 X 70,0"),
        QStringLiteral("76,3 X 3,0 X 80,0")};
    return t;
}

const QStringList &utilizacoes()
{
    // Irregular spacing, such as a blank before or after a dash or at the end, is part of the
    // stored value. Tidying an item would stop it from matching orders already saved with it.
    static const QStringList u = [] {
        QStringList l = {QStringLiteral("01 - Uso manual"),
                         QStringLiteral("02 - Etiquetadoras 1\""),
                         QStringLiteral("03 - Balança Toledo 1 1/2\""),
                         QStringLiteral("04 - Balança Filizola 1\" "),
                         QStringLiteral("05 - Balança Urano"),
                         QStringLiteral("06 - Impressora Zebra TLP 2844 1\" "),
                         QStringLiteral("07 - Impressora Zebra Strype / S4M 3\""),
                         QStringLiteral("08 - Impressora Argox OS 214 1\""),
                         QStringLiteral("09 - Impressora Datamax Allegro Flex 1 1/2 \""),
                         QStringLiteral("10 - Impressoras Fiscais Térmica 40mts"),
                         QStringLiteral("11 - Impressoras Fiscais Matricial 22mts"),
                         QStringLiteral("12 - Calculadora Matricial 20mts"),
                         QStringLiteral("13  -Calculadora Térmica 40mts"),
                         QStringLiteral("14 - Máquina Cartão Antiga 30mts"),
                         QStringLiteral("15 - Máquina Cartão Nova 15mts"),
                         QStringLiteral("16 - Toledo configuração Filizola")};
        // Six empty entries follow the sixteen texts, giving 22 in all, so the field can also be
        // set back to blank.
        for (int i = 0; i < 6; ++i)
            l << QString();
        return l;
    }();
    return u;
}

// Two decimals are shown even for whole numbers, so the totals line up with each other.
QString valor2(const Decimal &d) { return FormatFloat(QStringLiteral("###,##0.00"), d); }

} // namespace

// ============================================================ declaration

DefinicaoCadastro TfrmOrdemProducao::definicao()
{
    // Runs in the constructor's initialiser list, before the base class exists, so it can only
    // build and return data and must not rely on anything of the form instance.
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TfrmOrdemProducao"), QStringLiteral("Ordem de Produção"),
                                             QStringLiteral("ORDEM_PRODUCAO"), QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("CLIENTE");
    d.auditoria = ColunasAuditoria::padrao();
    d.focoNovo = QStringLiteral("dbPedido");
    d.avisoSair = QStringLiteral("Atenção: Gravar as informações !");
    d.comConsultar = true;
    d.comImprimir = true;
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair"),      QStringLiteral("F10 - Menu")};
    CampoCadastro pedido = campo("dbPedido", "PEDIDO", "Pedido", kOrdem);
    pedido.dica = QStringLiteral("Número gerado pelo sistema de faturamento");
    CampoCadastro manual = campo("dbNumeroManual", "NUMERO_MANUAL", "Número Bloco", kOrdem);
    manual.dica = QStringLiteral("Número do bloco que o vendedor realizou o pedido");
    // The number of colours is read-only because Grava writes it from CalcularCores. A value typed
    // here would be overwritten at the next save.
    CampoCadastro cores = SoLeitura(campo("dbQtdCores", "QTD_CORES", "Qtd. Cores", kProducao, 50));
    CampoCadastro observacao = campo("dbObservacao", "OBSERVACAO", "Observação", kProducao, 420);
    observacao.linhas = 4;
    // Notes keep the letter case in which they were typed, unlike fields left with the default
    // setting.
    observacao.maiusculas = false;
    QStringList prioridades = {QString(), QStringLiteral("Normal"), QStringLiteral("Urgente"), QStringLiteral("Programado")};
    CampoCadastro rebobinador = painel("pnlRebobinador", kLinhas, "Rebobinagem");
    // Both grid panels ask to take up the spare room of their tab, which they share with the small
    // calculation panel below.
    rebobinador.preenche = true;
    CampoCadastro almoxarifado = painel("pnlAlmoxarifado", kLinhas, "Almoxarifado");
    almoxarifado.preenche = true;
    // The position in this list gives the order of the fields within each tab. The panel names are
    // a contract with montarTela, which looks up pnlPedido, pnlRebobinador, pnlAlmoxarifado and
    // pnlCalculo by these exact texts to place its own controls.
    d.campos = {
        painel("pnlNumero", kOrdem, "Número"),
        campoData("dbEmissao", "EMISSAO", "Emissão", kOrdem),
        pedido,
        painel("pnlPedido", kOrdem),
        campoData("dbPedidoData", "PEDIDO_DATA", "Data Pedido", kOrdem),
        manual,
        busca("dbCliente", "CLIENTE", "Cliente", kOrdem),
        exibe("dbNomeCliente", "NOME_CLIENTE", kOrdem),
        busca("dbVendedor", "VENDEDOR", "Vendedor", kOrdem),
        exibe("dbNomeVendedor", "NOME_VENDEDOR", kOrdem),
        busca("dbProdutoFinal", "PRODUTO", "Produto", kOrdem),
        exibe("dbNomeProduto", "NOME_PRODUTO", kOrdem),
        exibe("dbEstoque", "ESTOQUE", kOrdem, 90, "Estoque"),
        exibe("dbMedida", "NOME_MEDIDA", kOrdem, 90, "Medida"),
        campo("dbQuantidade", "QUANTIDADE", "Quantidade", kOrdem, 90),
        campo("dbMetroRolo", "METRO_ROLO", "Metro/Rolo", kOrdem, 90),
        lista("dbProcesso", "PROCESSO", "Processo", kOrdem, producao::Processos()),
        lista("dbPrioridade", "PRIORIDADE", "Prioridade", kOrdem, prioridades, 120),
        exibe("dbPesoBruto", "PESO_BRUTO", kOrdem, 90, "Peso Bruto"),
        campo("dbPesoLiquido", "PESO_LIQUIDO", "Peso Líquido", kOrdem, 90),
        campo("dbVolumeCaixa", "VOLUME_CAIXA", "Volume Caixa", kOrdem, 90),
        exibe("dbUsuario", "USUARIO", kOrdem, 160, "Usuário"),
        exibe("dbTerminal", "TERMINAL", kOrdem, 160, "Terminal"),
        exibe("dbData", "DATA", kOrdem, 100, "Data"),
        exibe("dbHora", "HORA", kOrdem, 100, "Hora"),
        exibe("dbSituacao", "NOME_SITUACAO", kOrdem, 160, "Situação"),

        busca("dbImpressor", "IMPRESSOR", "Impressor", kProducao),
        exibe("dbNomeImpressor", "NOME_IMPRESSOR", kProducao),
        busca("dbMaquina", "MAQUINA", "Máquina", kProducao),
        exibe("dbNomeMaquina", "NOME_MAQUINA", kProducao),
        campo("dbVelocidade", "VELOCIDADE", "Velocidade", kProducao, 120),
        busca("dbCor1", "COR_1", "1ª Cor", kProducao),
        exibe("dbNomeCor1", "NOME_COR1", kProducao),
        busca("dbCor2", "COR_2", "2ª Cor", kProducao),
        exibe("dbNomeCor2", "NOME_COR2", kProducao),
        busca("dbCor3", "COR_3", "3ª Cor", kProducao),
        exibe("dbNomeCor3", "NOME_COR3", kProducao),
        busca("dbCor4", "COR_4", "4ª Cor", kProducao),
        exibe("dbNomeCor4", "NOME_COR4", kProducao),
        cores,
        lista("dbChapado", "CHAPADO", "Chapado", kProducao, {QStringLiteral("SIM"), QStringLiteral("NAO")}, 80),
        busca("dbCorChapado", "CHAPADO_COR", "Cor Chapado", kProducao),
        exibe("dbNomeCorChapado", "NOME_COR_CHAPADO", kProducao),
        lista("dbPapelPersonalizado", "PAPEL_PERSONALIZADO", "Personalizado", kProducao,
              {QString(), QStringLiteral("Verniz"), QStringLiteral("Laminado"), QStringLiteral("Marca d'agua")}, 140),
        lista("cboTubete", "TUBETE", "Tubete", kProducao, tubetes(), 160),
        campo("dbTinta", "TINTA", "Tinta", kProducao, 200),
        campo("dbLargura", "LARGURA", "Largura", kProducao, 160),
        campo("dbLote", "LOTE", "Lote", kProducao, 140),
        campo("dbQtdCarreiraCliche", "QTD_CARREIRA_CLICHE", "Carreiras Clichê", kProducao, 60),
        lista("dbPosicao", "POSICAO", "Posição", kProducao,
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 60),
        lista("cboDisposicao", "POSICAO_IMPRESSAO", "Posição Impressão", kProducao,
              {QStringLiteral("Superior"), QStringLiteral("Superior/Esquerdo "), QStringLiteral("Superior/Direito"),
               QStringLiteral("Superior/Inferior"), QStringLiteral("Inferior"), QStringLiteral("Inferior/Esquerdo"),
               QStringLiteral("Inferior/Direito"), QStringLiteral("Centro"), QStringLiteral("Lateral/Esquerdo"),
               QStringLiteral("Lateral/Direito")},
              160),
        lista("dbUtilizacao", "ULTILIZACAO", "Utilização", kProducao, utilizacoes(), 300),
        busca("dbConferenteI", "CONFERENTE_1", "Conferente I", kProducao),
        exibe("dbNomeConferente1", "NOME_CONFERENTE1", kProducao),
        busca("dbConferenteII", "CONFERENTE_2", "Conferente II", kProducao),
        exibe("dbNomeConferente2", "NOME_CONFERENTE2", kProducao),
        busca("dbEmbalador", "EMBALADOR", "Embalador", kProducao),
        exibe("dbNomeEmbalador", "NOME_EMBALADOR", kProducao),
        hora("dbHoraInicial", "HORA_INICIAL", "Hora Inicial", kProducao),
        hora("dbHoraFinal", "HORA_FINAL", "Hora Final", kProducao),
        campoData("dbDataRecebimento", "DATA_RECEBIMENTO", "Data Conferência", kProducao),
        campoData("dbDataTermino", "DATA_TERMINO", "Data Embalagem", kProducao),
        campo("dbMetroRodado", "METRO_RODADO", "Metros Rodado", kProducao, 90),
        campo("dbMetroRegulagem", "METRO_REGULAGEM", "Metros Regulagem", kProducao, 90),
        campo("dbMaterialUtilizado", "MATERIAL_UTILIZADO", "Material Utilizado", kProducao, 200),
        busca("dbCodigoRefilado", "REFILAMENTO_PRODUTO", "Refilamento", kProducao),
        exibe("dbNomeRefilado", "NOME_REFILAMENTO", kProducao),
        campo("dbRefilamentoQuantidade", "REFILAMENTO_QUANTIDADE", "Quant. Refilamento", kProducao, 90),
        campo("dbRefilamentoComprimento", "REFILAMENTO_COMPRIMENTO", "Comprimento", kProducao, 90),
        campo("dbRefilamentoLargura", "REFILAMENTO_LARGURA", "Largura (mm)", kProducao, 90),
        exibe("dbRefilamentoTotal", "REFILAMENTO_TOTAL_LINEAR", kProducao, 90, "Total Linear"),
        exibe("dbRefilamentoM2", "REFILAMENTO_TOTAL_M2", kProducao, 90, "Total M2"),
        busca("dbCodigoRegulagemOutro", "REGULAGEM_OUTRO", "Regulagem Outro", kProducao),
        exibe("dbNomeRegulagemOutro", "NOME_REGULAGEM_OUTRO", kProducao),
        campo("dbRegulagemOutroQuantidade", "REGULAGEM_OUTRO_QUANTIDADE", "Quant. Regulagem", kProducao, 90),
        campo("dbRegulagemOutroComprimento", "REGULAGEM_OUTRO_COMPRIMENTO", "Comprimento", kProducao, 90),
        campo("dbRegulagemOutroLargura", "REGULAGEM_OUTRO_LARGURA", "Largura (mm)", kProducao, 90),
        exibe("dbRegulagemOutroTotal", "REGULAGEM_OUTRO_TOTAL_LINEAR", kProducao, 90, "Total Linear"),
        exibe("dbRegulagemOutroM2", "REGULAGEM_OUTRO_M2", kProducao, 90, "Total M2"),
        observacao,

        rebobinador,
        almoxarifado,
        painel("pnlCalculo", kLinhas, "Cálculo de rebobinagem"),
    };
    return d;
}

DefinicaoDocumento TfrmOrdemProducao::documento()
{
    // the number comes from GEN_PRODUCAO alone: no generator set on show
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"),
                                             QStringLiteral("NUMERO"));
    d.nomeUltimo = QStringLiteral("pnl_ultimo");
    // The code table is shared with the field list by control name, so both must use the same
    // spelling.
    d.codigos = CodigosDe(kCodigos);
    // The notes field is declared as a memo because it spans several lines and its keys need
    // different treatment from those of a one-line field.
    d.memos = {QStringLiteral("dbObservacao")};
    d.confirmaExclusao = QStringLiteral("CONFIRMA A EXCLUSÃO ? ");
    d.posicaoMenu = QPoint(280, 80);
    return d;
}

// dm() in the base arguments creates the data module before its query and dataset are bound to the
// base class. montarTela depends on this, since it takes addresses inside DMGrafica without a
// check.
TfrmOrdemProducao::TfrmOrdemProducao(QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao(), dm().SQL_ORDEM, dm().ORDEM, parent)
{
    // The screen has to exist before the menu does, as the menu entries act on the controls and
    // datasets set up here.
    montarTela();
    montarMenu();
}

TfrmOrdemProducao::~TfrmOrdemProducao()
{
    // The module can already be gone when the application closes, hence the test. ORDEM is closed
    // because it is shared and would otherwise stay open on this order after the form has gone.
    if (DMGrafica)
        DMGrafica->ORDEM.Close();
}

void TfrmOrdemProducao::montarTela()
{
    // The number box and the last-number panel come from the base class, but the form keeps the
    // pointers because FormShow, FormKeyDown and MostraUltimo work on them directly.
    dbNumero = MontarCaixaNumero();
    pnl_ultimo = MontarUltimo();
    cmdPedido = BotaoNoPainel(QStringLiteral("pnlPedido"), QStringLiteral("cmdPedido"), QStringLiteral("..."));
    // the sales order by its key as well
    cmdPedido->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    cmdPedido->setToolTip(QStringLiteral("Abrir o pedido [Ctrl+P]"));
    connect(cmdPedido, &QPushButton::clicked, this, [this] { cmdPedidoClick(); });

    // Each grid gets its own data source, parented to the form so that it lives as long as the
    // grid that uses it.
    auto *fonteReb = new DataSource(&DMGrafica->PRODUCAO_REBOBINADOR, this);
    // Each column gives field, title, whether it can be typed in, and width. METROS is closed to
    // typing because Grava computes it from QUANTIDADE and METROS_ROLO.
    auto *reb = new ModeloGradeEditavel({{QStringLiteral("REBOBINADOR"), QStringLiteral("Código"), true, 60},
                                         {QStringLiteral("NOME"), QStringLiteral("Nome (REBOBINADOR)"), false, 220},
                                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), true, 70},
                                         {QStringLiteral("METROS_ROLO"), QStringLiteral("Metros Rolo"), true, 80},
                                         {QStringLiteral("METROS"), QStringLiteral("Metros"), false, 80},
                                         {QStringLiteral("DATA"), QStringLiteral("Data"), true, 90},
                                         {QStringLiteral("HORA_INICIO"), QStringLiteral("Inicio"), true, 70},
                                         {QStringLiteral("HORA_FINAL"), QStringLiteral("Término"), true, 70}});
    dbgRebobinador = MontarGradeItens(reb, fonteReb, QStringLiteral("pnlRebobinador"), QStringLiteral("dbgRebobinador"));
    auto *fonteAlm = new DataSource(&DMGrafica->PRODUCAO_ALMOXARIFADO, this);
    // The closed columns are either descriptions that follow from the product or results. Among
    // them, SOBRA and APROVEITAMENTO are written by Grava for each line at every save.
    auto *alm = new ModeloGradeEditavel({{QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 60},
                                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, 200},
                                         {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false, 60},
                                         {QStringLiteral("MARCA"), QStringLiteral("Marca"), false, 100},
                                         {QStringLiteral("LOTE"), QStringLiteral("Lote"), true, 80},
                                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), true, 60},
                                         {QStringLiteral("LARGURA"), QStringLiteral("Largura"), true, 70},
                                         {QStringLiteral("COMPRIMENTO"), QStringLiteral("Comprimento"), true, 80},
                                         {QStringLiteral("CARREIRAS"), QStringLiteral("Carreiras"), true, 60},
                                         {QStringLiteral("METRO_RODADO"), QStringLiteral("Metros Rodado"), true, 80},
                                         {QStringLiteral("REGULAGEM"), QStringLiteral("Regulagem"), true, 70},
                                         {QStringLiteral("APROVEITAMENTO"), QStringLiteral("Aproveitamento"), false, 90},
                                         {QStringLiteral("TOTAL_LINEAR"), QStringLiteral("Total Linear"), false, 80},
                                         {QStringLiteral("M2"), QStringLiteral("Total M2"), false, 70},
                                         {QStringLiteral("SOBRA"), QStringLiteral("Sobra"), false, 70},
                                         {QStringLiteral("SOBRAM2"), QStringLiteral("Sobra M2"), false, 70},
                                         {QStringLiteral("ENTRADA_REBOBINAGEM"), QStringLiteral("Entrada Rebobinagem"), false, 110}});
    dbgAlmoxarifado =
        MontarGradeItens(alm, fonteAlm, QStringLiteral("pnlAlmoxarifado"), QStringLiteral("dbgAlmoxarifado"));
    for (GradeEditavel *g : {dbgRebobinador, dbgAlmoxarifado}) {
        g->pontoViraVirgula = true;
        g->setToolTip(QStringLiteral("Pressione <Insert> para incluir  <Delete> Para Excluir"));
    }
    pnl_Total_EntradaRebobinagem = TotalNoPainel(QStringLiteral("pnlCalculo"), QStringLiteral("Entrada Rebobinagem"),
                                                 QStringLiteral("pnl_Total_EntradaRebobinagem"));
    pnl_estimativa = TotalNoPainel(QStringLiteral("pnlCalculo"), QStringLiteral("Estimativa em rolos"),
                                   QStringLiteral("pnl_estimativa"));
    pnl_sobra = TotalNoPainel(QStringLiteral("pnlCalculo"), QStringLiteral("Sobra / Falta"), QStringLiteral("pnl_sobra"));
    // The activated signal comes from a choice made by the user, so loading an order into the
    // combo does not run dbProcessoClick.
    if (auto *processo = findChild<QComboBox *>(QStringLiteral("dbProcesso")))
        connect(processo, &QComboBox::activated, this, [this] { dbProcessoClick(); });
    // The lock is tested on both signals because an order can become a finished one by being
    // loaded or by a field change. Repeated calls cost little, since travarFinalizado leaves at
    // once when it has nothing to do.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { travarFinalizado(); });
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { travarFinalizado(); });
}

void TfrmOrdemProducao::montarMenu()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    // Returns a handler that owns its copy of the class name as a QString, so it stays valid long
    // after montarMenu has returned.
    auto abrir = [](const char *classe) { return [c = L(classe)] { AbrirFormulario(c); }; };
    EntradaDoMenu(MNURapido, "MNUAprovar", "&A - Aprovar", [this] { MNUAprovarClick(); });
    EntradaDoMenu(MNURapido, "MNUCadastroCores", "&A - Cadastro Cores", abrir("TCADCORES"));
    EntradaDoMenu(MNURapido, "MNUCadastroConferente", "&B - Cadastro Conferente", abrir("TCADCONFERENTE"));
    EntradaDoMenu(MNURapido, "MNUCadastroRebobinador", "&C - Cadastro - Rebobinador", abrir("TCADREBOBINADOR"));
    EntradaDoMenu(MNURapido, "MNUCadastroMaquina", "&D - Cadastro Máquina", abrir("TCADMAQUINA_GRAFICA"));
    EntradaDoMenu(MNURapido, "MNUCadastroImpressor", "&E - Cadastro Impressor", abrir("TCADIMPRESSOR"));
    EntradaDoMenu(MNURapido, "MNUCadastroEmbalador", "&F - Cadastro Embalador", abrir("TCADEMBALADOR"));
    EntradaDoMenu(MNURapido, "MNUEtiquetaCaixa", "&G - Etiqueta Caixa", [this] {
        // The label form is prefilled only when an order is loaded. Without one it still opens,
        // just with nothing handed over. The data must be passed before AbrirFormulario, which
        // shows the form.
        if (ClientDataSet &o = Dados(); o.Active() && !o.IsEmpty())
            EtiquetaCaixaDaOrdem({InteiroDoCampo(o, "CLIENTE"), InteiroDoCampo(o, "PEDIDO"), InteiroDoCampo(o, "NUMERO"),
                                  InteiroDoCampo(o, "PRODUTO"),
                                  FormatFloat(QStringLiteral("0.###"), DecimalDoCampo(o, "QUANTIDADE"))});
        AbrirFormulario(QStringLiteral("TfrmEtiquetaProducao"));
    });
    EntradaDoMenu(MNURapido, "MNUEtiquetaSobra", "&H - Etiqueta Sobra", abrir("TfrmEtiquetaSobra"));
    EntradaDoMenu(MNURapido, "MNUEtiquetaTransporte", "&I - Etiqueta Transporte", abrir("TfrmEtiquetaPedido"));
    EntradaDoMenu(MNURapido, "MNUEtiquetaPLU", "&J - Etiqueta PLU", abrir("TfrmEtiquetaCodigoBarra"));
    EntradaDoMenu(MNURapido, "MNUConverterProducao", "&K - Converter Produção", abrir("TfrmOrdemProducaoConverter"));
    EntradaDoMenu(MNURapido, "MNUDevolucao", "&L - Devolução", [this] { MNUDevolucaoClick(); });
    EntradaDoMenu(MNURapido, "MNUGerarPedido", "&M - Gerar Pedido Venda", [this] { GerarPedido(); });
}

// ============================================================ showing

void TfrmOrdemProducao::FormShow()
{
    AbrirNoTamanho(this, QSize(1100, 720));
    Form::FormShow();
    // The form starts on the first tab, where the number box is, since that box receives the focus
    // at the end.
    if (PageControl)
        PageControl->setCurrentIndex(0);
    {
        AguardeProcessando aguarde;
        // OPSelecionada decides which order appears, so a caller sets it before opening this form.
        // The result is ignored: when no such order exists, the form simply shows empty.
        AbrirDocumento(OPSelecionada);
        MostraUltimo();
    }
    // an order opened again is simply shown: its number box stays open for the next one
    dbNumero->setReadOnly(false);
    FocarControle(QStringLiteral("dbNumero"));
}

// Single entry point for loading an order. The required marks, the buttons and the finished lock
// all depend on the row now loaded, so they are redone on each call. The return value tells
// whether the number exists for the current company, and FormKeyDown uses it to decide on showing
// the menu.
bool TfrmOrdemProducao::AbrirDocumento(int numero)
{
    const bool existe = dm().AbrirOrdem(EmpresaAtual, numero);
    exigirCampos();
    AtualizarBotoes();
    travarFinalizado();
    return existe;
}

// Marks the columns as required on the dataset itself, so the rule holds at posting time however
// the field was changed. It is repeated at each opening, so it does not depend on the marks
// surviving a reopen.
void TfrmOrdemProducao::exigirCampos()
{
    for (const char *c : kObrigatorios) {
        Field &f = Dados().FieldByName(L(c));
        f.Required = true;
    }
}

long long TfrmOrdemProducao::MostraUltimo()
{
    // order numbers run across every company
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO FROM ORDEM_PRODUCAO"));
    q.Open();
    // MAX over an empty table gives one row holding null, which is shown as 0.
    const QVariant v = q.value(QStringLiteral("ULTIMO"));
    return MostrarUltimo(pnl_ultimo, dbvalue::isNull(v) ? 0 : dbvalue::toInt(v));
}

// Despite the name, this gives the number for the next order, whereas MostraUltimo shows the
// highest one stored.
long long TfrmOrdemProducao::Ultimo() { return ProximoNumeroProducao(conexao()); }

int TfrmOrdemProducao::numeroAtual() { return NumeroDocumento(); }

// A finished order is closed to edits for whoever is not a supervisor, for
// the rest of the form's life.
void TfrmOrdemProducao::travarFinalizado()
{
    ClientDataSet &ds = Dados();
    // Leaves early when the lock is already set, when the user is a supervisor, or when no row is
    // loaded whose process could be read.
    if (finalizadoTravado_ || UsuarioSuper == QLatin1String("S") || !ds.Active() || ds.IsEmpty())
        return;
    // The comparison is made in upper case, so "Finalizado" from the list and "FINALIZADO" both
    // lock the form.
    if (ds.FieldByName(QStringLiteral("PROCESSO")).AsString().toUpper() != QLatin1String("FINALIZADO"))
        return;
    finalizadoTravado_ = true;
    // The controls are looked up by name, and a name that matches nothing is passed over. After
    // renaming a control, update kTravadosFinalizado too, or that control silently stays open.
    for (const char *nome : kTravadosFinalizado)
        if (QWidget *w = findChild<QWidget *>(L(nome)))
            w->setEnabled(false);
    // Action 3 is the edit command. Disabling it and making PodeAlterar answer false closes both
    // the button and the check made in code.
    if (Action *a = acao(3))
        a->setEnabled(false);
}

// Reads the flag rather than the process field, so it agrees with the controls that
// travarFinalizado disabled.
bool TfrmOrdemProducao::PodeAlterar() { return !finalizadoTravado_; }

// ============================================================ actions

void TfrmOrdemProducao::Manutencao(ClientDataSet &dados, int tag)
{
    // Tag 2 is a new order. A user without the right to include leaves here without a message, and
    // the others first read the notice that manual orders are meant for stock production. The base
    // class then does the actual work below.
    if (tag == 2 && !editando()) {
        if (!direitos().incluir)
            return;
        Dialogs::Information(UsuarioAtual +
                             QStringLiteral(",Atenção: Gere automaticamente a ordem de produção pelo pedido de venda !!!"
                                            "\n\nUse esse módulo manual somente quando for produção para estoque !!!"));
    }
    if (tag == 6 && editando()) {
        // The cancellation may be declined, in which case the form is still editing and nothing is
        // reloaded. Otherwise the order is opened again, which also brings back the stored lines
        // of both grids. AbrirDocumento refreshes buttons and lock itself, so returning here skips
        // nothing.
        CancelarDocumento(dados);
        if (!editando())
            AbrirDocumento(OPSelecionada);
        return;
    }
    CadastroDocumento::Manutencao(dados, tag);
    AtualizarBotoes();
    travarFinalizado();
}

// Fills the defaults of an order typed by hand. It takes a number from the server, starts the
// order as stock production with PEDIDO 0, meaning no sales order, and sets SITUACAO to N, not yet
// approved.
void TfrmOrdemProducao::NovoRegistro(ClientDataSet &ds)
{
    int numero = 0;
    {
        AguardeProcessando aguarde;
        numero = int(Ultimo());
    }
    // The selection follows the new number at once, so later reloads and other forms refer to this
    // order and not to the one shown before.
    OPSelecionada = numero;
    const QDate hoje = QDate::currentDate();
    DefinirCampo(ds, "EMPRESA", EmpresaAtual);
    DefinirCampo(ds, "NUMERO", numero);
    DefinirCampo(ds, "PROCESSO", L(producao::ProcessoEstoque));
    DefinirCampo(ds, "EMISSAO", hoje);
    DefinirCampo(ds, "SITUACAO", QStringLiteral("N"));
    DefinirCampo(ds, "PEDIDO", 0);
    DefinirCampo(ds, "PEDIDO_DATA", hoje);
    CarimbarAuditoria(ds);
    // the empty rows of the new number
    AbrirConsulta(DMGrafica->SQL_PRODUCAO_REBOBINADOR, DMGrafica->PRODUCAO_REBOBINADOR, {numero});
    AbrirConsulta(DMGrafica->SQL_PRODUCAO_ALMOXARIFADO, DMGrafica->PRODUCAO_ALMOXARIFADO, {EmpresaAtual, numero});
}

void TfrmOrdemProducao::Excluir(ClientDataSet &ds)
{
    if (ds.IsEmpty())
        return;
    // S marks an approved order, which cannot be cancelled from here and has to go through the
    // return first.
    if (ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("S")) {
        Dialogs::Warning(L(textos_producao::CancelarAprovada));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    // the cancellation is a save of the order: refused when another
    // workstation changed it since it was read (approved it, say)
    ds.Edit();
    // The row is kept in the table: deleting an order means setting SITUACAO to C.
    DefinirCampo(ds, "SITUACAO", QStringLiteral("C"));
    if (auto erro = AplicarOuDesfazer(ds)) {
        // After a refusal the order is read again, so the user sees the state that the other
        // workstation left instead of the cancellation that failed.
        MostrarRecusa(*erro);
        AbrirDocumento(numeroAtual());
        return;
    }
    AbrirDocumento(numeroAtual());
}

// Warns when the product has no gross weight and moves the focus to the product field. It reads
// PESO_BRUTO from the order row, so a product just typed must already have reached the dataset, as
// EnterNoCabecalho makes sure.
void TfrmOrdemProducao::avisarPeso()
{
    ClientDataSet &ds = Dados();
    if (DecimalDoCampo(ds, "PESO_BRUTO") > Decimal())
        return;
    // The arguments fill the markers in order: the product code replaces %1 and then its name
    // replaces %2.
    Dialogs::Warning(QStringLiteral("O Produto [%1]%2\n\nEstá sem o cadastro do peso bruto !!!")
                         .arg(InteiroDoCampo(ds, "PRODUTO"))
                         .arg(ds.FieldByName(QStringLiteral("NOME_PRODUTO")).AsString()));
    FocarControle(QStringLiteral("dbProdutoFinal"));
}

bool TfrmOrdemProducao::Validar()
{
    avisarPeso(); // a warning: the save goes on
    return true;
}

// Counts the filled colour fields, wherever they are. With COR_1 = 3, COR_2 = 0 and COR_3 = 7 and
// nothing in COR_4 the result is 2, so a gap between colours does no harm.
int TfrmOrdemProducao::CalcularCores()
{
    int n = 0;
    for (const char *c : {"COR_1", "COR_2", "COR_3", "COR_4"})
        if (InteiroDoCampo(Dados(), c) > 0)
            ++n;
    return n;
}

// Shows the metres entering the rewinding, the rolls they should give and the surplus or shortage
// against the ordered quantity. The total comes in as an argument because Grava has just summed it
// over the material lines. The roll length and the quantity are read from the order.
void TfrmOrdemProducao::mostrarRebobinagem(const Decimal &total)
{
    pnl_Total_EntradaRebobinagem->setText(FormatFloat(QStringLiteral("###,##0"), total));
    const auto e = producao::CalcularEstimativaRebobinagem(total, DecimalDoCampo(Dados(), "METRO_ROLO"),
                                                           DecimalDoCampo(Dados(), "QUANTIDADE"));
    pnl_estimativa->setText(valor2(e.rolos));
    pnl_sobra->setText(valor2(e.sobra));
}

// Saves the order with its lines. The recalculation is passed to GravarDocumento as a step, so the
// derived columns are renewed as part of the save. A refused save returns false and leaves the
// selection and the total panels untouched.
bool TfrmOrdemProducao::Grava()
{
    if (!PermissaoAlterar())
        return false;
    // Brings the text of the focused control into the dataset, so the calculations below do not
    // work with the previous value.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &ds = Dados();
    // Declared outside the step and filled by it through the reference capture, because the panels
    // need the sum after the save has ended.
    Decimal total;
    const auto antes = [&] {
        DefinirCampo(ds, "QTD_CORES", CalcularCores());
        ClientDataSet &reb = DMGrafica->PRODUCAO_REBOBINADOR;
        // A line still being typed is posted first. Moving to another record for the recalculation
        // needs the current one settled.
        if (DadosEmEdicao(reb))
            reb.Post();
        // Record numbers start at 1. Each line gets METROS as quantity times roll length, so 10
        // rolls of 40 metres give 400.
        for (int r = 1; r <= reb.RecordCount(); ++r) {
            reb.setRecNo(r);
            reb.Edit();
            DefinirCampo(reb, "METROS", QVariant::fromValue(DecimalDoCampo(reb, "QUANTIDADE") *
                                                            DecimalDoCampo(reb, "METROS_ROLO")));
            reb.Post();
        }
        ClientDataSet &alm = DMGrafica->PRODUCAO_ALMOXARIFADO;
        if (DadosEmEdicao(alm))
            alm.Post();
        for (int r = 1; r <= alm.RecordCount(); ++r) {
            alm.setRecNo(r);
            // Only lines with an item number are recalculated. SOBRA and APROVEITAMENTO both come
            // from the linear total, the metres run and the metres spent on setup.
            if (InteiroDoCampo(alm, "ITEM") > 0) {
                const auto a = producao::CalcularAproveitamento(DecimalDoCampo(alm, "TOTAL_LINEAR"),
                                                                DecimalDoCampo(alm, "METRO_RODADO"),
                                                                DecimalDoCampo(alm, "REGULAGEM"));
                alm.Edit();
                DefinirCampo(alm, "SOBRA", QVariant::fromValue(a.sobra));
                DefinirCampo(alm, "APROVEITAMENTO", QVariant::fromValue(a.aproveitamento));
                alm.Post();
            }
            // Stands outside the test above, so lines without an item number count too. Two lines
            // bringing in 300 and 450 give a total of 750.
            total += DecimalDoCampo(alm, "ENTRADA_REBOBINAGEM");
        }
    };
    if (!GravarDocumento(antes))
        return false;
    // Runs only after a successful save, so OPSelecionada points at an order that is stored.
    OPSelecionada = numeroAtual();
    mostrarRebobinagem(total);
    return true;
}

void TfrmOrdemProducao::AntesDeGravar(Connection &, ClientDataSet &, bool)
{
    // the order, its rewinding and its raw material in the one transaction
    GravarLinhas(DMGrafica->PRODUCAO_REBOBINADOR,
                 QStringLiteral("A gravação da rebobinagem foi recusada pelo banco de dados."));
    GravarLinhas(DMGrafica->PRODUCAO_ALMOXARIFADO,
                 QStringLiteral("A gravação do almoxarifado foi recusada pelo banco de dados."));
}

std::vector<ClientDataSet *> TfrmOrdemProducao::LinhasDoDocumento()
{
    // Lets the base class reach both line sets together with the order. A new grid of lines has to
    // be added here and in AntesDeGravar, or its rows would be left out of one of the two.
    return {&DMGrafica->PRODUCAO_REBOBINADOR, &DMGrafica->PRODUCAO_ALMOXARIFADO};
}

// ============================================================ grids

bool TfrmOrdemProducao::IncluirLinha(GradeEditavel &grade)
{
    // Lines can be added only while the order itself is being edited, since they are saved
    // together with it.
    if (!editando())
        return false;
    ClientDataSet &ds = Dados();
    if (&grade == dbgRebobinador) {
        ClientDataSet &reb = DMGrafica->PRODUCAO_REBOBINADOR;
        if (DadosEmEdicao(reb))
            reb.Post();
        // Date and time come from the database server, so lines entered at different workstations
        // follow one clock.
        const QDateTime agora = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
        reb.Append();
        DefinirCampo(reb, "NUMERO", numeroAtual());
        DefinirCampo(reb, "HORA_INICIO", agora.time());
        DefinirCampo(reb, "DATA", agora.date());
        // The order's roll length is only a starting value. The column can be typed over for a
        // rewinder who worked with another length.
        DefinirCampo(reb, "METROS_ROLO", ds.FieldByName(QStringLiteral("METRO_ROLO")).Value());
        return true;
    }
    ClientDataSet &alm = DMGrafica->PRODUCAO_ALMOXARIFADO;
    if (DadosEmEdicao(alm))
        alm.Post();
    int item = 1;
    // Numbering continues from the last line: after an ITEM of 4 comes 5, and the first line of an
    // order gets 1. Deleting a line in the middle leaves a gap and does not renumber the rest.
    if (!alm.IsEmpty()) {
        alm.Last();
        item = int(InteiroDoCampo(alm, "ITEM")) + 1;
    }
    alm.Append();
    DefinirCampo(alm, "ITEM", item);
    // Material lines carry the company besides the order number, matching the two values with
    // which NovoRegistro opens their query. Rewinding lines are opened by number alone.
    DefinirCampo(alm, "EMPRESA", EmpresaAtual);
    DefinirCampo(alm, "NUMERO", numeroAtual());
    return true;
}

// Tells which search belongs to a column and which field receives the answer. In the rewinding
// grid only the REBOBINADOR column has one. In the material grid any column leads to the product
// search, with the result going to PRODUTO.
std::optional<BuscaDaColuna> TfrmOrdemProducao::BuscaNaColuna(GradeEditavel &grade, const QString &coluna)
{
    if (&grade == dbgRebobinador) {
        if (coluna != QLatin1String("REBOBINADOR"))
            return std::nullopt;
        return BuscaDaColuna{QStringLiteral("TPESQUISA_REBOBINADOR"), QStringLiteral("REBOBINADOR")};
    }
    return BuscaDaColuna{QStringLiteral("TPESQUISA_PRODUTO"), QStringLiteral("PRODUTO")};
}

// Adds one effect to the plain search: choosing a customer during an edit also brings that
// customer's salesperson into the order. An empty answer means nothing was picked and changes
// nothing.
QString TfrmOrdemProducao::Pesquisar(const QString &classe)
{
    const QString escolha = ::AbrirPesquisa(classe);
    if (classe == QLatin1String("TPESQUISA_CLIENTE") && !escolha.isEmpty() && editando()) {
        // the customer's salesperson, from the shared customer row
        if (Consultar(&VIVudorov->CLIENTE, {escolha.toInt()}))
            DefinirCampo(Dados(), "VENDEDOR", VIVudorov->CLIENTE.FieldByName(QStringLiteral("VENDEDOR")).Value());
    }
    return escolha;
}

// ============================================================ keys and clicks

bool TfrmOrdemProducao::EnterNoCabecalho(const QString &controle)
{
    // Leaving the product field pushes the typed code into the dataset first, so that the weight
    // warning speaks of the new product and not of the one before. The answer is true in either
    // case: the warning does not stop the user from moving on.
    if (controle == QLatin1String("dbProdutoFinal")) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        avisarPeso();
    }
    return true;
}

// Handles the keys that mean something special here and leaves the others to the base class. The
// order of the tests matters: F1 in a grid line and Esc are settled before the number box is
// considered, and each handled key returns at once.
bool TfrmOrdemProducao::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // F1 on a line being typed (the grid's first, say): its column's search
    if (e->key() == Qt::Key_F1 && editando()) {
        if (GradeEditavel *g = GradeDoFoco()) {
            ClientDataSet &linhas =
                g == dbgRebobinador ? DMGrafica->PRODUCAO_REBOBINADOR : DMGrafica->PRODUCAO_ALMOXARIFADO;
            // Applies only to a line being typed. On a line at rest, F1 falls through to the base
            // class.
            if (DadosEmEdicao(linhas)) {
                // A column without a search changes nothing, yet the key still counts as handled,
                // so F1 does not go on to another meaning.
                if (const auto b = BuscaNaColuna(*g, g->campoAtual())) {
                    const QString escolha = Pesquisar(b->pesquisa);
                    activateWindow();
                    // The edit state is tested again because the search window was open in
                    // between, and writing to a line no longer in edit would fail.
                    if (!escolha.isEmpty() && DadosEmEdicao(linhas))
                        linhas.FieldByName(b->destino).setValue(escolha.toInt());
                }
                return true;
            }
        }
    }
    // Esc in a grid or the notes goes back to the number while the order is
    // typed; on an order only shown it closes the form as anywhere else
    if (e->key() == Qt::Key_Escape && !editando() &&
        (GradeDoFoco() || foco == QLatin1String("dbObservacao"))) {
        Close();
        return true;
    }
    // The menu is withheld during an edit, since its operations work on the stored order.
    if (e->key() == Qt::Key_F10 && !editando()) {
        MostrarMenuDocumento(MNURapido);
        return true;
    }
    if (enter && foco == QLatin1String("dbNumero")) {
        const int numero = NumeroDigitado(dbNumero);
        // Zero or an empty box does not open anything. The box is just left ready for typing.
        if (numero == 0) {
            dbNumero->setReadOnly(false);
            return true;
        }
        // During an edit the move to another number may be refused. The key then ends here and the
        // current order stays as it is.
        if (editando() && !PodeDeixarPara(numero))
            return true;
        OPSelecionada = numero;
        bool existe = false;
        {
            AguardeProcessando aguarde;
            // Pending lines are dropped before the order itself is cancelled, and only then is the
            // new number loaded, so no half-typed row of the old order meets the new one.
            DescartarLinhas();
            if (editando())
                Dados().Cancel();
            existe = AbrirDocumento(numero);
        }
        // An existing order gets the action menu straight away. For an unknown number there is
        // nothing to act on, and the form stays empty.
        if (existe)
            MostrarMenuDocumento(MNURapido);
        return true;
    }
    return CadastroDocumento::FormKeyDown(e);
}

void TfrmOrdemProducao::dbProcessoClick()
{
    // A choice made outside an edit has no effect. During one, choosing "Rebobinagem" takes the
    // user straight to the rewinding grid. The stored text is trimmed for the comparison because
    // list items keep their trailing blanks.
    ClientDataSet &ds = Dados();
    if (!DadosEmEdicao(ds))
        return;
    const QString processo = ds.FieldByName(QStringLiteral("PROCESSO")).AsString().trimmed();
    if (processo == QLatin1String("Produção") &&
        ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != QLatin1String("S"))
        DefinirCampo(ds, "HORA_INICIAL", HoraServidor(VIVudorov->SP_HOST_DATETIME));
    else if (processo == QLatin1String("Rebobinagem"))
        FocarControle(QStringLiteral("dbgRebobinador"));
}

void TfrmOrdemProducao::cmdPedidoClick()
{
    // The button opens another module, so the right to that module's menu entry is tested here, at
    // the moment of use.
    if (!AcessoMenu(QStringLiteral("MNUPEDIDOS"))) {
        Dialogs::Warning(QStringLiteral("Acesso negado !\rUsuário sem permissão !"));
        FocarControle(QStringLiteral("dbPedido"));
        return;
    }
    // The sales form is given its order through this shared variable, which therefore has to be
    // set before the form opens.
    PedidoSelecionado = int(InteiroDoCampo(Dados(), "PEDIDO"));
    AbrirFormulario(QStringLiteral("TLCT_VENDA"));
}

// ============================================================ approval, return, sales order

std::optional<ResultadoOrdemProducao>
TfrmOrdemProducao::executarNaOrdem(int numero, const std::function<ResultadoOrdemProducao()> &passo)
{
    // Runs one stock or sales operation on the order and has three outcomes. An empty optional
    // means the step did not complete, and the callers then leave without a message of their own.
    // Otherwise the result is either ok or a refusal with its text.
    ResultadoOrdemProducao r;
    const bool executou = Executar([&] {
        AguardeProcessando aguarde;
        r = passo();
    });
    // The order is read again whatever happened, because the step works on the database and not on
    // the dataset. This comes before the callers' messages, so the screen is already current when
    // they appear.
    AbrirDocumento(numero);
    if (!executou)
        return std::nullopt;
    return r;
}

// Approval works on the stored order, so pending changes must be saved first. True means approved.
// With false, any refusal has already been explained here, which is why MNUAprovarClick speaks
// only on success.
bool TfrmOrdemProducao::Aprovar()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Gravar as informações !"));
        return false;
    }
    const int numero = numeroAtual();
    if (!numero)
        return false;
    const auto r = executarNaOrdem(numero, [&] { return AprovarOrdemProducao(conexao(), EmpresaAtual, numero); });
    if (!r)
        return false;
    if (!r->ok) {
        // The routine itself says whether its refusal is mere information or a warning, and
        // whether the user should be taken to the rewinding grid to complete it.
        if (r->informacao)
            Dialogs::Information(r->mensagem);
        else
            Dialogs::Warning(r->mensagem);
        if (r->focarRebobinagem)
            FocarControle(QStringLiteral("dbgRebobinador"));
        return false;
    }
    return true;
}

void TfrmOrdemProducao::MNUAprovarClick()
{
    if (Aprovar())
        Dialogs::Information(L(textos_producao::Concluido));
}

// Undoes an approval. The tests run from the cheapest to the most specific: supervisor, no pending
// edit, order approved. Only then is the user asked, so a confirmation is never requested for a
// return already known to be impossible.
void TfrmOrdemProducao::MNUDevolucaoClick()
{
    if (UsuarioSuper != QLatin1String("S")) {
        Dialogs::Warning(L(textos_producao::AcessoNegado));
        return;
    }
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Gravar as informações !"));
        return;
    }
    // The number is kept in a local because executarNaOrdem reopens the order, and the step and
    // the reload must both refer to the same one.
    const int numero = numeroAtual();
    ClientDataSet &ds = Dados();
    // Having no order loaded is treated like an order that was not approved and gives the same
    // message.
    if (!numero || ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != QLatin1String("S")) {
        Dialogs::Warning(L(textos_producao::NaoAprovada));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Confirma a devolução ?")))
        return;
    const auto r = executarNaOrdem(numero, [&] { return DevolverOrdemProducao(conexao(), EmpresaAtual, numero, true); });
    if (!r)
        return;
    if (!r->ok) {
        Dialogs::Warning(r->mensagem);
        return;
    }
    Dialogs::Information(L(textos_producao::Concluido));
}

// Creates a sales order from the stored production order, passing the user and the terminal name
// along with it. With no order loaded it does nothing.
void TfrmOrdemProducao::GerarPedido()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Gravar as informações !"));
        return;
    }
    const int numero = numeroAtual();
    if (!numero)
        return;
    const auto r = executarNaOrdem(
        numero, [&] { return GerarPedidoDaOrdemProducao(conexao(), EmpresaAtual, numero, UsuarioAtual, NomeTerminal); });
    if (!r)
        return;
    if (!r->ok) {
        Dialogs::Warning(r->mensagem);
        return;
    }
    // The new number becomes the selected sales order, the same variable cmdPedidoClick uses, so
    // another form can pick it up from there.
    PedidoSelecionado = r->pedido;
    Dialogs::Information(QStringLiteral("Pedido de venda %1 gerado !").arg(r->pedido));
}

// ============================================================ job sheet

int TfrmOrdemProducao::ConsultarTarefa(int numero)
{
    return ConsultarTarefaDaOrdemProducao(conexao(), EmpresaAtual, numero);
}

// Collects everything the job sheet prints into one value, so that the report writer needs neither
// the datasets nor the connection. It expects the order and its rewinding lines to be loaded
// already.
FichaOrdemProducao TfrmOrdemProducao::Ficha()
{
    ClientDataSet &ds = Dados();
    auto t = [&](const char *c) { return ds.FieldByName(L(c)).AsString().trimmed(); };
    auto d = [&](const char *c) { return DecimalDoCampo(ds, c); };
    // An empty date or time becomes an invalid QDate or QTime instead of being converted, so the
    // sheet can tell a missing value from a real one. Midnight, for example, stays distinct from
    // no time at all.
    auto dt = [&](const char *c) { return ds.FieldByName(L(c)).IsNull() ? QDate() : ds.FieldByName(L(c)).AsDate(); };
    auto hr = [&](const char *c) { return ds.FieldByName(L(c)).IsNull() ? QTime() : ds.FieldByName(L(c)).AsTime(); };
    FichaOrdemProducao f;
    f.numero = numeroAtual();
    // Without a matching company row the home page stays blank, and the rest of the sheet is still
    // filled in.
    if (const auto empresa = PrimeiraLinha(conexao(), "SELECT HOMEPAGE FROM EMPRESA WHERE EMPRESA = :EMPRESA",
                                           {EmpresaAtual}))
        f.homepage = TextoDoValor(empresa->at(0));
    f.cliente = int(InteiroDoCampo(ds, "CLIENTE"));
    f.nomeCliente = t("NOME_CLIENTE");
    f.prioridade = t("PRIORIDADE");
    // the customer's address from the shared customer row, which the
    // order's calculation leaves on its customer
    ClientDataSet &cli = VIVudorov->CLIENTE;
    f.endereco = TextoDe(cli, QStringLiteral("ENDERECO"));
    f.numeroEndereco = TextoDe(cli, QStringLiteral("NUMERO"));
    f.bairro = TextoDe(cli, QStringLiteral("BAIRRO"));
    // The customer row holds only the city code, so name and state are fetched here. The positions
    // 0 and 1 follow the column order of the SELECT. When the code has no match, both stay blank.
    if (const auto cidade = PrimeiraLinha(conexao(), "SELECT DESCRICAO, UF FROM CIDADE WHERE CIDADE = :CIDADE",
                                          {InteiroDe(cli, QStringLiteral("CIDADE"))})) {
        f.cidade = TextoDoValor(cidade->at(0));
        f.uf = TextoDoValor(cidade->at(1));
    }
    f.vendedor = t("NOME_VENDEDOR");
    f.pedido = int(InteiroDoCampo(ds, "PEDIDO"));
    f.pedidoData = dt("PEDIDO_DATA");
    f.produto = int(InteiroDoCampo(ds, "PRODUTO"));
    f.nomeProduto = t("NOME_PRODUTO");
    f.quantidade = d("QUANTIDADE");
    // The job number is not in the order row and takes a query of its own, made by order number
    // within the current company.
    f.tarefa = ConsultarTarefa(f.numero);
    f.impressor = t("NOME_IMPRESSOR");
    f.maquina = t("NOME_MAQUINA");
    f.largura = t("LARGURA");
    f.marca = t("NOME_MARCA");
    f.lote = t("LOTE");
    f.metroRolo = d("METRO_ROLO");
    f.carreirasCliche = int(InteiroDoCampo(ds, "QTD_CARREIRA_CLICHE"));
    f.cores = int(InteiroDoCampo(ds, "QTD_CORES"));
    f.tinta = t("TINTA");
    f.cor1 = t("NOME_COR1");
    f.cor2 = t("NOME_COR2");
    f.cor3 = t("NOME_COR3");
    f.cor4 = t("NOME_COR4");
    f.velocidade = t("VELOCIDADE");
    f.chapado = t("CHAPADO");
    f.corChapado = t("NOME_COR_CHAPADO");
    f.personalizado = t("PAPEL_PERSONALIZADO");
    f.tubete = t("TUBETE");
    f.metroRodado = d("METRO_RODADO");
    f.metroRegulagem = d("METRO_REGULAGEM");
    f.material = t("MATERIAL_UTILIZADO");
    f.horaInicial = hr("HORA_INICIAL");
    f.horaFinal = hr("HORA_FINAL");
    const QString notas = ds.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
    // Splitting an empty text would yield one empty line, so it is skipped. In the pattern the
    // pair \r\n is tried first: "a\r\nb" then gives two lines, whereas matching \r alone first
    // would put an empty one between them.
    if (!notas.isEmpty())
        f.notas = notas.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    f.recebimento = dt("DATA_RECEBIMENTO");
    f.termino = dt("DATA_TERMINO");
    ClientDataSet &reb = DMGrafica->PRODUCAO_REBOBINADOR;
    // Walks the rewinding lines by record number, starting at 1, and copies them in grid order.
    // Empty start and end times follow the same rule as the order's own times.
    for (int r = 1; r <= reb.RecordCount(); ++r) {
        reb.setRecNo(r);
        f.rebobinagem.push_back({reb.FieldByName(QStringLiteral("NOME")).AsString(), DecimalDoCampo(reb, "QUANTIDADE"),
                                 reb.FieldByName(QStringLiteral("DATA")).AsDate(),
                                 reb.FieldByName(QStringLiteral("HORA_INICIO")).IsNull()
                                     ? QTime()
                                     : reb.FieldByName(QStringLiteral("HORA_INICIO")).AsTime(),
                                 reb.FieldByName(QStringLiteral("HORA_FINAL")).IsNull()
                                     ? QTime()
                                     : reb.FieldByName(QStringLiteral("HORA_FINAL")).AsTime()});
    }
    // The sheet has room for one checker and takes the first. CONFERENTE_2 is required on the
    // order but is not passed on.
    f.conferente = t("NOME_CONFERENTE1");
    f.embalador = t("NOME_EMBALADOR");
    return f;
}

// Prints the job sheet of the order on screen and does nothing when none is loaded.
void TfrmOrdemProducao::Listagem()
{
    if (!numeroAtual())
        return;
    // The data is gathered before the report is opened, so a failure while reading does not leave
    // an open report behind.
    const FichaOrdemProducao f = Ficha();
    ConfigurarFichaOrdemProducao(RELATORIO);
    // Opening, writing and closing share one handler, so a report error at any of these points is
    // shown to the user and the form carries on.
    try {
        RELATORIO.Abrir();
        EscreverFichaOrdemProducao(RELATORIO, f);
        RELATORIO.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// ============================================================ registration

[[gnu::cold]] void RegistrarFormulariosOrdemProducao()
{
    // Registers a factory rather than a form, so nothing is built until the form is requested by
    // this name.
    FormRegistry::registrar(QStringLiteral("TfrmOrdemProducao"), [] { return new TfrmOrdemProducao; });
}
