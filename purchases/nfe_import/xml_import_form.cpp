/*
 * Drives the screen on which a user lists a folder of XML files, opens one, looks through its
 * values and registers it, launches its payables or imports the whole list. LerXML is the entry
 * for a single file: it fills documento_ and arquivo_, shows them through mostrarDocumento and
 * enables the registration. The writing of invoices and payables is left to the functions of
 * nfe_import.h, fed by parametros() from the fields, and the form shows the texts they return.
 * FormShow has to run first, since it loads the company's CNPJ and defaults. Code fields are tied
 * to their registers by objectName through the Consultas table, and chosen numbers reach other
 * forms through shared values set before AbrirFormulario.
 */
#include "xml_import_form.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/system_routines.h"
#include "core/utils/text_routines.h"
#include "edocs/component/nfe_util.h"
#include "edocs/component/xml_tools.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sql_nomeado;

namespace
{

// The menu item whose supervisor right is asked for before the bulk import and the company update.
const char *const ItemMenu = "MNUImportacaoXML";

// The objectName set here is more than a label: consultaDe finds the field's register by it and
// focar finds the field a refusal names. Renaming a field means changing those places as well.
QLineEdit *campo(QWidget *pai, const char *nome, const QString &texto = {})
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// A panel that shows a value. Its text can be selected with the mouse, so a key or a CNPJ can be
// copied out, and its objectName is what painel() searches for.
QLabel *rotulo(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// a tab of read-only panels, caption and objectName each
QWidget *abaPaineis(QWidget *pai, std::initializer_list<std::pair<const char *, const char *>> paineis,
                    QWidget *extra = nullptr)
{
    // The panels are not kept in members: mostrarDocumento reaches them later by the names given
    // here, so a name must be the same in both places. The optional extra widget goes below them.
    auto *w = new QWidget(pai);
    auto *f = new QFormLayout(w);
    for (const auto &[titulo, nome] : paineis)
        f->addRow(QString::fromUtf8(titulo), rotulo(w, QString::fromLatin1(nome)));
    if (extra)
        f->addRow(extra);
    return w;
}

// The lookup of a code field: its search form (F1) and the description
// its Enter shows, with the messages of an empty and of an unknown code
struct Consulta {
    // The objectName of the edit field, compared letter by letter in consultaDe.
    const char *campo;
    // The form name given to AbrirFormulario when F1 is pressed in the field.
    const char *pesquisa;
    const char *sql; // :CODIGO (and :EMPRESA) -> DESCRICAO
    // An empty text means that the field is cleared without a box. It must not be null, because
    // consultar reads its first character to decide.
    const char *vazio;
    // Follows the same rule as vazio: "" keeps an unknown code silent.
    const char *naoEncontrado;
};

// The queries must return a column called DESCRICAO, hence the aliases on NOME and RAZAO. One that
// filters by company names :EMPRESA, and consultar binds that parameter only where it appears in
// the text.
const Consulta Consultas[] = {
    {"txtTransacao", "TPESQUISA_TRANSACAO_ENTRADA",
     "SELECT DESCRICAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :CODIGO", "", ""},
    {"txtPlano", "TPESQUISA_FORMAPGTO", "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :CODIGO", "", ""},
    {"txtEspecie", "TPESQUISA_ESPECIE", "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :CODIGO", "", ""},
    {"txtGT", "TPESQUISA_GRUPO_TRIBUTACAO", "SELECT DESCRICAO FROM GRUPO_TRIBUTACAO WHERE GRUPO = :CODIGO",
     "Informe o grupo de tributação !", "Grupo de tributação não cadastrado !"},
    {"txtUF_Origem", "TPESQUISA_ESTADO", "SELECT NOME AS DESCRICAO FROM ESTADO WHERE ESTADO = :CODIGO", "", ""},
    {"txtUF_Destino", "TPESQUISA_ESTADO", "SELECT NOME AS DESCRICAO FROM ESTADO WHERE ESTADO = :CODIGO", "", ""},
    {"txtCFOP", "TPESQUISA_CFOP", "SELECT DESCRICAO FROM CFOP WHERE CFOP = :CODIGO", "Informe o CFOP !",
     "cfop não encontrado !"},
    {"txtAliquota", "TPESQUISA_ALIQUOTA", "SELECT DESCRICAO FROM ALIQUOTA WHERE ALIQUOTA = :CODIGO",
     "Informe a Aliquota !", "Aliquota de ICMS não encontrada !"},
    {"txtMarca", "TPESQUISA_MARCA", "SELECT DESCRICAO FROM MARCA WHERE MARCA = :CODIGO", "Informe o Marca !",
     "Marca não encontrado !"},
    {"txtGrupo", "TPESQUISA_GRUPO", "SELECT DESCRICAO FROM GRUPO WHERE GRUPO = :CODIGO", "Informe o Grupo !",
     "Grupo não encontrado !"},
    {"txtFornecedor", "TPESQUISA_FORNECEDOR", "SELECT RAZAO AS DESCRICAO FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO", "",
     "Atenção: Código Não Encontrado !"},
    {"txtPagarPlanoContas", "TPESQUISA_PLANO_CONTAS",
     "SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "", ""},
    {"txtPagarPlano", "TPESQUISA_FORMAPGTO", "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :CODIGO", "", ""},
    {"txtPagarEspecie", "TPESQUISA_ESPECIE", "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :CODIGO", "", ""},
};

const Consulta *consultaDe(const QString &nome)
{
    // Null for a field without a register, such as txtPasta; buscar and consultar then leave the
    // field alone.
    for (const Consulta &c : Consultas)
        if (nome == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

// Blank or non-numeric text gives 0, so "12a" is 0 and not 12. Telling whether 0 is acceptable is
// left to the functions that receive the code.
int codigo(const QLineEdit *e) { return e->text().trimmed().toInt(); }

Connection &conexao() { return VIVudorov->CONEXAO; }

} // namespace

TfrmConversor::TfrmConversor(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConversor"));
    setCaption(QStringLiteral("Conversor XML"));
    setKeyPreview(true);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // 1. Parametros
    auto *aba1 = new QWidget(PageControl1);
    auto *g1 = new QGridLayout(aba1);
    // These two texts are starting values; FormShow replaces the folder when the company has one
    // stored.
    txtPasta = campo(aba1, "txtPasta", QStringLiteral("c:\\xml"));
    txtArquivoXML = campo(aba1, "txtArquivoXML", QStringLiteral("nfe.xml"));
    cmdCarregar = BotaoForm(aba1, "cmdCarregar", QStringLiteral("Carregar Pasta"));
    cmdCarregarArquivo = BotaoForm(aba1, "cmdCarregarArquivo", QStringLiteral("Carregar XML"));
    auto *arquivos = new QFormLayout;
    arquivos->addRow(QStringLiteral("Pasta"), txtPasta);
    arquivos->addRow(QStringLiteral("XML"), txtArquivoXML);
    g1->addLayout(arquivos, 0, 0);
    auto *botoesArquivo = new QHBoxLayout;
    botoesArquivo->addWidget(cmdCarregar);
    botoesArquivo->addWidget(cmdCarregarArquivo);
    g1->addLayout(botoesArquivo, 1, 0);
    FileListBox1 = new QListWidget(aba1);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    g1->addWidget(FileListBox1, 2, 0);
    ProgressBar1 = new QProgressBar(aba1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    g1->addWidget(ProgressBar1, 3, 0);
    lstResultado = new QListWidget(aba1);
    lstResultado->setObjectName(QStringLiteral("lstResultado"));
    g1->addWidget(new QLabel(QStringLiteral("Resultado"), aba1), 4, 0);
    g1->addWidget(lstResultado, 5, 0);

    // Lays a code field beside the panel for its description and records the pair in descricoes_.
    // consultar does nothing for a field without such a pair, so a new code field needs both this
    // call and a row in Consultas.
    auto comDescricao = [&](QFormLayout *f, const QString &titulo, QLineEdit *e) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(e);
        // The panel's name swaps the "txt" prefix for "lbl": txtCFOP gets lblCFOP.
        QLabel *d = rotulo(this, QStringLiteral("lbl") + e->objectName().mid(3));
        descricoes_.insert(e, d);
        linha->addWidget(d, 1);
        f->addRow(titulo, linha);
    };
    auto *boxParametros = new QGroupBox(QStringLiteral("Parametros"), aba1);
    auto *fp = new QFormLayout(boxParametros);
    txtTransacao = campo(boxParametros, "txtTransacao", QStringLiteral("1"));
    txtPlano = campo(boxParametros, "txtPlano", QStringLiteral("1"));
    txtEspecie = campo(boxParametros, "txtEspecie", QStringLiteral("1"));
    txtGT = campo(boxParametros, "txtGT", QStringLiteral("1"));
    txtUF_Origem = campo(boxParametros, "txtUF_Origem", QStringLiteral("SP"));
    txtUF_Destino = campo(boxParametros, "txtUF_Destino", QStringLiteral("SP"));
    comDescricao(fp, QStringLiteral("Transação"), txtTransacao);
    comDescricao(fp, QStringLiteral("Forma Pagamento"), txtPlano);
    comDescricao(fp, QStringLiteral("Espécie"), txtEspecie);
    comDescricao(fp, QStringLiteral("Grupo Tributação"), txtGT);
    comDescricao(fp, QStringLiteral("UF Fornecedor"), txtUF_Origem);
    comDescricao(fp, QStringLiteral("UF Empresa"), txtUF_Destino);
    g1->addWidget(boxParametros, 0, 1, 3, 1);

    auto *boxEntradas = new QGroupBox(QStringLiteral("Entradas"), aba1);
    auto *fe = new QFormLayout(boxEntradas);
    chkUsoConsumo = new QCheckBox(QStringLiteral("Uso/Consumo "), boxEntradas);
    chkUsoConsumo->setObjectName(QStringLiteral("chkUsoConsumo"));
    fe->addRow(chkUsoConsumo);
    // Kept invisible, the box still carries a value: FormShow sets it from the company's setting
    // and parametros() reads it back as usarConjunto.
    chkConjunto = new QCheckBox(boxEntradas);
    chkConjunto->setObjectName(QStringLiteral("chkConjunto"));
    chkConjunto->setVisible(false);
    txtCFOP = campo(boxEntradas, "txtCFOP", QStringLiteral("1102"));
    txtAliquota = campo(boxEntradas, "txtAliquota", QStringLiteral("1"));
    txtDataEntrada = campo(boxEntradas, "txtDataEntrada");
    // With this mask an untouched field returns "//" rather than an empty text, which parametros()
    // turns into an invalid date.
    txtDataEntrada->setInputMask(QStringLiteral("99/99/9999;_"));
    txtMarca = campo(boxEntradas, "txtMarca", QStringLiteral("1"));
    txtGrupo = campo(boxEntradas, "txtGrupo", QStringLiteral("1"));
    txtML = campo(boxEntradas, "txtML", QStringLiteral("100"));
    comDescricao(fe, QStringLiteral("CFOP"), txtCFOP);
    comDescricao(fe, QStringLiteral("Aliquota ICMS"), txtAliquota);
    fe->addRow(QStringLiteral("Data Entrada"), txtDataEntrada);
    comDescricao(fe, QStringLiteral("Marca"), txtMarca);
    comDescricao(fe, QStringLiteral("Grupo"), txtGrupo);
    fe->addRow(QStringLiteral("% Margem Lucro"), txtML);
    g1->addWidget(boxEntradas, 3, 1, 2, 1);

    auto *boxCadastros = new QGroupBox(QStringLiteral("Cadastros"), aba1);
    auto *fc = new QFormLayout(boxCadastros);
    lblClientes = rotulo(boxCadastros, QStringLiteral("lblClientes"));
    lblProdutos = rotulo(boxCadastros, QStringLiteral("lblProdutos"));
    lblCidades = rotulo(boxCadastros, QStringLiteral("lblCidades"));
    lblTransportador = rotulo(boxCadastros, QStringLiteral("lblTransportador"));
    fc->addRow(QStringLiteral("Cliente"), lblClientes);
    fc->addRow(QStringLiteral("Produtos"), lblProdutos);
    fc->addRow(QStringLiteral("Cidades"), lblCidades);
    fc->addRow(QStringLiteral("Transportador"), lblTransportador);
    g1->addWidget(boxCadastros, 5, 1);

    auto *botoes = new QHBoxLayout;
    // These two buttons wait for a load: cmdCarregarClick enables the bulk import once the folder
    // is listed, and LerXML enables the registration once a file has been read.
    cmdImportarPasta = BotaoForm(aba1, "cmdImportarPasta", QStringLiteral("Importação NFe/NFCe | Saída"), false);
    cmdCadastrar = BotaoForm(aba1, "cmdCadastrar", QStringLiteral("Cadastrar Nota Fiscal"), false);
    cmdFinalizar = BotaoForm(aba1, "cmdFinalizar", QStringLiteral("&Finalizar"));
    botoes->addWidget(cmdImportarPasta);
    botoes->addWidget(cmdCadastrar);
    botoes->addStretch(1);
    botoes->addWidget(cmdFinalizar);
    g1->addLayout(botoes, 6, 0, 1, 2);
    PageControl1->addTab(aba1, QStringLiteral("1. Parametros"));

    // Created with the form as parent, the button moves to the identification tab when abaPaineis
    // adds it to that tab's layout.
    cmdAtualizarEmitente = BotaoForm(this, "cmdAtualizarEmitente", QStringLiteral("Atualizar Emitirente"));
    PageControl1->addTab(abaPaineis(PageControl1,
                                    {{"Tipo Nota", "pnlTipoNota"}, {"Chave", "pnlChave"}, {"Nota Fiscal", "pnlNotaFiscal"},
                                     {"Modelo", "pnlModelo"}, {"Série", "pnlSerie"}, {"Data Emissão", "pnlEmissao"},
                                     {"Data Saída", "pnlSaida"}},
                                    cmdAtualizarEmitente),
                         QStringLiteral("2. Identificação"));
    PageControl1->addTab(abaPaineis(PageControl1, {{"Fantasia", "pnlEmitFantasia"}, {"Razão", "pnlEmitRazao"},
                                                   {"Endereço", "pnlEmitEndereco"}, {"Bairro", "pnlEmitBairro"},
                                                   {"CEP", "pnlEmitCEP"}, {"Cidade", "pnlEmitCidade"},
                                                   {"IBGE", "pnlEmitIBGE"}, {"Regime Tributário", "pnlEmitRegime"},
                                                   {"CPF", "pnlEmitCPF"}, {"CNPJ", "pnlEmitCNPJ"}, {"I.E", "pnlEmitIE"},
                                                   {"NR", "pnlEmitNR"}, {"UF", "pnlEmitUF"}}),
                         QStringLiteral("3. Emitente"));
    PageControl1->addTab(abaPaineis(PageControl1, {{"Destinatário", "pnlDestNome"}, {"Endereço", "pnlDestEndereco"},
                                                   {"CEP", "pnlDestCEP"}, {"Cidade", "pnlDestCidade"},
                                                   {"CNPJ", "pnlDestCNPJ"}, {"I.E", "pnlDestIE"}, {"NR", "pnlDestNR"},
                                                   {"UF", "pnlDestUF"}, {"IBGE", "pnlDestIBGE"}, {"CPF", "pnlDestCPF"},
                                                   {"Bairro", "pnlDestBairro"}, {"Fone", "pnlDestFone"}}),
                         QStringLiteral("4. Destinatário"));
    dbgProduto = new QTableWidget(PageControl1);
    dbgProduto->setObjectName(QStringLiteral("dbgProduto"));
    dbgProduto->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells are for viewing. The registration reads the file again, so a value typed here
    // would never reach the invoice.
    dbgProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageControl1->addTab(dbgProduto, QStringLiteral("5. Produtos"));
    PageControl1->addTab(abaPaineis(PageControl1, {{"Base Cálculo Icms", "pnlTotBC"}, {"Valor Icms", "pnlTotICMS"},
                                                   {"Base Cálculo Icms Subst. Tributária", "pnlTotBCST"},
                                                   {"Valor Icms ST", "pnlTotST"}, {"Valor Produtos", "pnlTotProd"},
                                                   {"Valor Frete", "pnlTotFrete"}, {"Valor Seguro", "pnlTotSeg"},
                                                   {"Valor Desconto", "pnlTotDesc"}, {"Valor IPI", "pnlTotIPI"},
                                                   {"Valor PIS", "pnlTotPIS"}, {"Valor Cofins", "pnlTotCOFINS"},
                                                   {"Valor Nota Fiscal", "pnlTotNF"}}),
                         QStringLiteral("6. Total"));
    PageControl1->addTab(abaPaineis(PageControl1, {{"Nome", "pnlTranspNome"}, {"Endereço", "pnlTranspEndereco"},
                                                   {"Cidade", "pnlTranspCidade"}, {"UF", "pnlTranspUF"},
                                                   {"Placa", "pnlTranspPlaca"}, {"Rntc", "pnlTranspRntc"},
                                                   {"CNPJ", "pnlTranspCNPJ"}, {"I.E", "pnlTranspIE"},
                                                   {"CPF", "pnlTranspCPF"}}),
                         QStringLiteral("7. Transportador"));
    PageControl1->addTab(abaPaineis(PageControl1, {{"Volumes", "pnlVolumes"}, {"Especie", "pnlEspecieVol"},
                                                   {"Peso Bruto", "pnlPesoBruto"}, {"Peso Líquido", "pnlPesoLiquido"}}),
                         QStringLiteral("8. Volumes"));

    auto *abaCobranca = new QWidget(PageControl1);
    auto *vc = new QVBoxLayout(abaCobranca);
    auto *fcob = new QFormLayout;
    // These four start blank: FormShow brings the chart account, while mostrarDocumento brings the
    // supplier with its payment plan and kind.
    txtFornecedor = campo(abaCobranca, "txtFornecedor");
    txtPagarPlanoContas = campo(abaCobranca, "txtPagarPlanoContas");
    txtPagarPlano = campo(abaCobranca, "txtPagarPlano");
    txtPagarEspecie = campo(abaCobranca, "txtPagarEspecie");
    comDescricao(fcob, QStringLiteral("Fornecedor"), txtFornecedor);
    comDescricao(fcob, QStringLiteral("Plano Contas"), txtPagarPlanoContas);
    comDescricao(fcob, QStringLiteral("Plano Pagamento"), txtPagarPlano);
    comDescricao(fcob, QStringLiteral("Espécie "), txtPagarEspecie);
    vc->addLayout(fcob);
    dbgCobranca = new QTableWidget(abaCobranca);
    dbgCobranca->setObjectName(QStringLiteral("dbgCobranca"));
    dbgCobranca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vc->addWidget(dbgCobranca, 1);
    cmdPagar = BotaoForm(abaCobranca, "cmdPagar", QStringLiteral("Lançar Contas Pagar"));
    vc->addWidget(cmdPagar);
    PageControl1->addTab(abaCobranca, QStringLiteral("Cobrança"));

    auto *abaDownload = new QWidget(PageControl1);
    auto *fd = new QFormLayout(abaDownload);
    txtChave = campo(abaDownload, "txtChave");
    fd->addRow(QStringLiteral("Chave Acesso"), txtChave);
    cmdDownloadNFe = BotaoForm(abaDownload, "cmdDownloadNFe", QStringLiteral("Download NFe"));
    cmdDownloadCTe = BotaoForm(abaDownload, "cmdDownloadCTe", QStringLiteral("Download CTe"));
    // Both download buttons stay hidden, yet they are connected below, and to the same slot.
    cmdDownloadNFe->setVisible(false);
    cmdDownloadCTe->setVisible(false);
    // The deployment's settings may replace the public consultation pages. The address serves both
    // as the button's caption and as what it opens.
    const QString paginaNFe = Deployment::current().value(QStringLiteral("NFE/PAGINA_CONSULTA_NFE"),
                                                          QStringLiteral("https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx"));
    const QString paginaCTe = Deployment::current().value(QStringLiteral("NFE/PAGINA_CONSULTA_CTE"),
                                                          QStringLiteral("https://www.cte.fazenda.gov.br/portal/consultaRecaptcha.aspx"));
    cmdConsultaNFe = BotaoForm(abaDownload, "cmdConsultaNFe", paginaNFe);
    cmdConsultaCTe = BotaoForm(abaDownload, "cmdConsultaCTe", paginaCTe);
    fd->addRow(cmdDownloadNFe);
    fd->addRow(cmdDownloadCTe);
    fd->addRow(cmdConsultaNFe);
    fd->addRow(cmdConsultaCTe);
    PageControl1->addTab(abaDownload, QStringLiteral("Download"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    pnlContagem = new QLabel(StatusBar1);
    pnlContagem->setObjectName(QStringLiteral("pnlContagem"));
    pnlContagem->setMinimumWidth(400);
    pnlItem = new QLabel(StatusBar1);
    pnlItem->setObjectName(QStringLiteral("pnlItem"));
    StatusBar1->addWidget(pnlContagem);
    StatusBar1->addWidget(pnlItem, 1);
    raiz->addWidget(StatusBar1);

    connect(cmdCarregar, &QPushButton::clicked, this, &TfrmConversor::cmdCarregarClick);
    connect(cmdCarregarArquivo, &QPushButton::clicked, this, &TfrmConversor::cmdCarregarArquivoClick);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &TfrmConversor::FileListBox1DblClick);
    connect(cmdCadastrar, &QPushButton::clicked, this, &TfrmConversor::cmdCadastrarClick);
    connect(cmdPagar, &QPushButton::clicked, this, &TfrmConversor::cmdPagarClick);
    connect(cmdImportarPasta, &QPushButton::clicked, this, &TfrmConversor::cmdImportarPastaClick);
    connect(cmdAtualizarEmitente, &QPushButton::clicked, this, &TfrmConversor::cmdAtualizarEmitenteClick);
    connect(cmdDownloadNFe, &QPushButton::clicked, this, &TfrmConversor::cmdDownloadNFeClick);
    connect(cmdDownloadCTe, &QPushButton::clicked, this, &TfrmConversor::cmdDownloadNFeClick);
    // The address is captured by value because the constructor's local is gone by the time the
    // button is clicked.
    connect(cmdConsultaNFe, &QPushButton::clicked, this, [paginaNFe] { AbrirSite(paginaNFe); });
    connect(cmdConsultaCTe, &QPushButton::clicked, this, [paginaCTe] { AbrirSite(paginaCTe); });
    connect(dbgProduto, &QTableWidget::cellDoubleClicked, this, &TfrmConversor::dbgProdutoDblClick);
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    // The grids and the counter panels must exist before these three calls, which write straight
    // into them.
    ConfiguraTitulo();
    ConfigurarCobranca();
    mostrarContadores();
}

// Returns null for an unknown name, so callers have to test the result.
QLabel *TfrmConversor::painel(const QString &nome) const { return findChild<QLabel *>(nome); }

void TfrmConversor::FormShow()
{
    // The period form is opened before DataFinal is read below, so that a period chosen there
    // already sets the entry date. Loading goes on whatever happens in that form.
    if (!CompetenciaInformada) {
        Dialogs::Warning(QStringLiteral("Atenção: Antes de importar as notas fiscais selecione a competência(MES/ANO) que "
                                        "você esta trabalhando !"));
        AbrirFormulario(QStringLiteral("TfrmCompetencia"));
    }
    PageControl1->setCurrentIndex(0);
    // Invalid when DataFinal is not written as dd/MM/yyyy; the raw text is then put into the entry
    // date field further down.
    const QDate fim = QDate::fromString(DataFinal, QStringLiteral("dd/MM/yyyy"));
    Connection &c = conexao();
    const ParametrosImportacao p = ParametrosDaEmpresa(c, EmpresaAtual, fim);
    auto q = abrir(c, QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE EMPRESA = :EMPRESA"), {{"EMPRESA", EmpresaAtual}});
    // Kept for the life of the form to tell the company's own documents from a third party's. With
    // no company row it is empty, and a document with an emitter's CNPJ then counts as a third
    // party's.
    cnpjEmpresa_ = q->IsEmpty() ? QString() : texto(*q, "CNPJ");
    chkConjunto->setChecked(p.usarConjunto);
    // A company without a stored folder keeps what the field already holds.
    if (!p.pasta.isEmpty())
        txtPasta->setText(p.pasta);
    // The company's defaults overwrite these fields each time this method runs, including what had
    // been typed in them.
    txtTransacao->setText(QString::number(p.transacao));
    txtPlano->setText(QString::number(p.formaPgto));
    txtEspecie->setText(QString::number(p.especie));
    txtGT->setText(QString::number(p.grupoTributacao));
    txtCFOP->setText(QString::number(p.cfop));
    txtAliquota->setText(QString::number(p.aliquota));
    txtDataEntrada->setText(fim.isValid() ? fim.toString(QStringLiteral("dd/MM/yyyy")) : DataFinal);
    // Zero means that the company has no account configured, so the field is left as it is instead
    // of showing "0".
    if (p.planoContas > 0)
        txtPagarPlanoContas->setText(QString::number(p.planoContas));
    // Hiding the button is for display; cmdImportarPastaClick asks for the right again before it
    // works.
    cmdImportarPasta->setVisible(DireitoSuperItem(QLatin1String(ItemMenu)));
    // Fills the descriptions of the codes just loaded. Blank fields are skipped so that opening
    // the form does not ask for codes nobody has touched yet.
    for (auto it = descricoes_.begin(); it != descricoes_.end(); ++it)
        if (!it.key()->text().trimmed().isEmpty())
            consultar(it.key());
    txtPasta->setFocus();
}

// The typed path is translated for this workstation just for file access. The text as typed is
// what gets stored for the company, so use this method to open files and txtPasta to save the
// setting.
QString TfrmConversor::pastaXML() const { return Deployment::current().mapTypedPath(txtPasta->text().trimmed()); }

ParametrosImportacao TfrmConversor::parametros() const
{
    // Takes a snapshot of the fields without judging it: blank codes come out as 0 and a
    // half-typed date as invalid. ValidarImportacao and ValidarImportacaoPasta are the ones that
    // refuse.
    ParametrosImportacao p;
    p.transacao = codigo(txtTransacao);
    p.formaPgto = codigo(txtPlano);
    p.especie = codigo(txtEspecie);
    p.grupoTributacao = codigo(txtGT);
    // States are put in upper case so that "sp" and "SP" compare as equal later.
    p.ufOrigem = txtUF_Origem->text().trimmed().toUpper();
    p.ufDestino = txtUF_Destino->text().trimmed().toUpper();
    p.usoConsumo = chkUsoConsumo->isChecked();
    p.cfop = codigo(txtCFOP);
    p.aliquota = codigo(txtAliquota);
    p.dataEntrada = QDate::fromString(txtDataEntrada->text(), QStringLiteral("dd/MM/yyyy"));
    p.marca = codigo(txtMarca);
    p.grupo = codigo(txtGrupo);
    // TrocaPonto expects a point, so the comma is replaced first: "12,5" is read as 12.5. Blank or
    // unreadable text becomes a margin of 0.
    p.margem = TrocaPonto(txtML->text().replace(QLatin1Char(','), QLatin1Char('.')));
    p.usarConjunto = chkConjunto->isChecked();
    p.pasta = txtPasta->text().trimmed();
    p.planoContas = codigo(txtPagarPlanoContas);
    return p;
}

void TfrmConversor::ConfiguraTitulo()
{
    // clear() removes the header texts along with the cells, so the titles have to be set again on
    // every call. It ends with no rows, and the caller sets the new row count.
    dbgProduto->clear();
    dbgProduto->setColumnCount(ColunasProduto);
    dbgProduto->setHorizontalHeaderLabels(TitulosProduto());
    // Eight widths for the first eight columns, ColCodigo to ColCFOP; the columns after them get
    // 65. The limit in the loop below must match the size of this array.
    const int larguras[] = {110, 28, 120, 400, 70, 100, 50, 40};
    for (int i = 0; i < ColunasProduto; ++i)
        dbgProduto->setColumnWidth(i, i < 8 ? larguras[i] : 65);
    dbgProduto->setRowCount(0);
}

void TfrmConversor::ConfigurarCobranca()
{
    dbgCobranca->clear();
    // Five columns, matching the titles of TitulosCobranca and the five texts that
    // mostrarDocumento builds for an instalment.
    dbgCobranca->setColumnCount(5);
    dbgCobranca->setHorizontalHeaderLabels(TitulosCobranca());
    const int larguras[] = {50, 70, 70, 100, 200};
    for (int i = 0; i < 5; ++i)
        dbgCobranca->setColumnWidth(i, larguras[i]);
    dbgCobranca->setRowCount(0);
}

void TfrmConversor::mostrarContadores()
{
    // Shows running totals: registrations one by one keep adding to contadores_, while the bulk
    // import starts it from zero.
    lblClientes->setText(QString::number(contadores_.clientes));
    lblProdutos->setText(QString::number(contadores_.produtos));
    lblCidades->setText(QString::number(contadores_.cidades));
    lblTransportador->setText(QString::number(contadores_.transportadores));
}

void TfrmConversor::listar(const QString &arquivo, const QString &motivo)
{
    // Messages written for a box use \r as a line break, so it becomes a blank to keep the entry
    // on one line. Both texts go into one arg call, so a "%2" inside a file name is not taken for
    // a placeholder.
    lstResultado->addItem(QStringLiteral("%1: %2").arg(arquivo, QString(motivo).replace(QLatin1Char('\r'), QLatin1Char(' '))));
}

void TfrmConversor::cmdCarregarClick()
{
    Connection &c = conexao();
    auto uf = abrir(c, QStringLiteral("SELECT C.UF FROM EMPRESA E LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE "
                                      "E.EMPRESA = :EMPRESA"),
                    {{"EMPRESA", EmpresaAtual}});
    // The company's state comes from its city and is refreshed before the folder is checked, so it
    // changes even when the folder turns out not to exist. buscar compares it with the supplier's
    // state.
    if (!uf->IsEmpty())
        txtUF_Destino->setText(texto(*uf, "UF"));
    const QDir pasta(pastaXML());
    if (!pasta.exists()) {
        Dialogs::Error(QStringLiteral("Pasta não encontrada: %1").arg(txtPasta->text().trimmed()));
        return;
    }
    // A file that matches both patterns is listed once. The order by name is also the order in
    // which the bulk import goes through the files.
    const QStringList nomes = pasta.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
    FileListBox1->clear();
    FileListBox1->addItems(nomes);
    pnlContagem->setText(QString::number(nomes.size()) + QStringLiteral(" documento(s)"));
    ConfiguraTitulo();
    // Enabled for an empty folder too, in which case the import's loop has nothing to go through.
    cmdImportarPasta->setEnabled(true);
    try {
        // Stores the folder as typed, not the mapped path, so that FormShow can show the same text
        // next time. A failure here is reported, but the list already on screen stays usable.
        executar(c, QStringLiteral("UPDATE EMPRESA SET PASTA_XML_ENTRADA = :PASTA WHERE EMPRESA = :EMPRESA"),
                 {{"PASTA", txtPasta->text().trimmed()}, {"EMPRESA", EmpresaAtual}});
    } catch (const std::exception &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
    }
}

void TfrmConversor::FileListBox1DblClick()
{
    // The Enter key reaches this method as well, possibly with no row selected.
    if (!FileListBox1->currentItem())
        return;
    txtArquivoXML->setText(FileListBox1->currentItem()->text());
    LerXML(FileListBox1->currentItem()->text());
}

void TfrmConversor::cmdCarregarArquivoClick()
{
    // The list is emptied before the file is tried. After a successful read it holds that one
    // file, and a bulk import would then take just that; after a failure it stays empty.
    FileListBox1->clear();
    // only a file of the folder: whatever path was typed, its name
    const QString nome = QFileInfo(txtArquivoXML->text().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (nome.isEmpty() || !QFileInfo(QDir(pastaXML()).filePath(nome)).isFile()) {
        Dialogs::Warning(QStringLiteral("Arquivo não encontrado !"));
        txtArquivoXML->setFocus();
        return;
    }
    if (LerXML(nome))
        FileListBox1->addItem(nome);
}

bool TfrmConversor::LerXML(const QString &arquivo)
{
    // Cuts the name to its last part once more, so whatever the caller passes, the file is looked
    // for directly in the chosen folder.
    const QString caminho = QDir(pastaXML()).filePath(QFileInfo(arquivo).fileName());
    if (!QFileInfo(caminho).isFile()) {
        listar(arquivo, QStringLiteral("Arquivo não encontrado !"));
        return false;
    }
    QString erro;
    // Works on texto_ while documento_ and arquivo_ are still untouched. A file that cannot be
    // read therefore leaves the previous document on screen and still the one to be registered.
    if (!xmlnfe::lerArquivoExterno(caminho, texto_, erro)) {
        listar(arquivo, erro);
        Dialogs::Warning(erro);
        return false;
    }
    // No date is passed, so an instalment without a due date is taken as due today.
    LeituraXML l = LerDocumentoXML(texto_);
    if (!l.ok) {
        listar(arquivo, l.erro);
        Dialogs::Warning(l.erro);
        return false;
    }
    // documento_ and arquivo_ must change together: cmdCadastrarClick checks the first and then
    // imports the file named by the second.
    documento_ = std::move(l.documento);
    arquivo_ = QFileInfo(arquivo).fileName();
    mostrarDocumento();
    cmdCadastrar->setEnabled(true);
    return true;
}

void TfrmConversor::mostrarDocumento()
{
    // Requires a document already read; LerXML sets documento_ just before the call, and there is
    // no test here.
    const DocumentoXML &d = *documento_;
    Connection &c = conexao();
    // Writes a panel by name and skips a name that has no panel, so a misspelt one shows up as a
    // blank panel and not as an error.
    auto p = [&](const char *nome, const QString &v) {
        if (QLabel *l = painel(QLatin1String(nome)))
            l->setText(v);
    };
    auto data = [](const QDate &x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    auto dec = [](const Decimal &v) { return v.toString(2, QLatin1Char(',')); };
    p("pnlTipoNota", TextoTipoNota(d, cnpjEmpresa_));
    p("pnlChave", d.chave);
    p("pnlNotaFiscal", d.nNF);
    p("pnlModelo", d.mod);
    p("pnlSerie", d.serie);
    p("pnlEmissao", data(d.emissao));
    p("pnlSaida", data(d.saida));
    const ParteXML &e = d.emitente;
    p("pnlEmitFantasia", e.xFant);
    p("pnlEmitRazao", e.xNome);
    p("pnlEmitEndereco", e.xLgr);
    p("pnlEmitBairro", e.xBairro);
    p("pnlEmitCEP", e.CEP);
    p("pnlEmitCidade", e.xMun);
    p("pnlEmitIBGE", e.cMun);
    p("pnlEmitRegime", TextoRegime(e.CRT));
    p("pnlEmitCPF", e.CPF);
    p("pnlEmitCNPJ", e.CNPJ);
    p("pnlEmitIE", e.IE);
    p("pnlEmitNR", e.nro);
    p("pnlEmitUF", e.UF);
    const ParteXML &r = d.destinatario;
    p("pnlDestNome", r.xNome);
    p("pnlDestEndereco", r.xLgr);
    p("pnlDestCEP", r.CEP);
    p("pnlDestCidade", r.xMun);
    p("pnlDestCNPJ", r.CNPJ);
    p("pnlDestIE", r.IE);
    p("pnlDestNR", r.nro);
    p("pnlDestUF", r.UF);
    p("pnlDestIBGE", r.cMun);
    p("pnlDestCPF", r.CPF);
    p("pnlDestBairro", r.xBairro);
    p("pnlDestFone", r.fone);
    const TotaisXML &t = d.totais;
    p("pnlTotBC", dec(t.vBC));
    p("pnlTotICMS", dec(t.vICMS));
    p("pnlTotBCST", dec(t.vBCST));
    p("pnlTotST", dec(t.vST));
    p("pnlTotProd", dec(t.vProd));
    p("pnlTotFrete", dec(t.vFrete));
    p("pnlTotSeg", dec(t.vSeg));
    p("pnlTotDesc", dec(t.vDesc));
    p("pnlTotIPI", dec(t.vIPI));
    p("pnlTotPIS", dec(t.vPIS));
    p("pnlTotCOFINS", dec(t.vCOFINS));
    p("pnlTotNF", dec(t.vNF));
    // Only lerNFe fills the transport group, so a CT-e has nothing to show on these two tabs.
    if (d.tipo == TipoArquivoXML::NFe) {
        const TransporteXML &tr = d.transp;
        p("pnlTranspNome", tr.xNome);
        p("pnlTranspEndereco", tr.xEnder);
        p("pnlTranspCidade", tr.xMun);
        p("pnlTranspUF", tr.UF);
        p("pnlTranspPlaca", tr.placa);
        p("pnlTranspRntc", tr.RNTC);
        p("pnlTranspCNPJ", tr.CNPJ);
        p("pnlTranspIE", tr.IE);
        p("pnlTranspCPF", tr.CPF);
        p("pnlVolumes", tr.qVol);
        p("pnlEspecieVol", tr.esp);
        p("pnlPesoBruto", tr.pesoB);
        p("pnlPesoLiquido", tr.pesoL);
    }
    // Puts the key in the download tab, where cmdDownloadNFeClick reads it from the field.
    txtChave->setText(d.chave);

    // the kind and, for a third party's document, the supplier's defaults
    const QString tipo = TipoDocumentoXML(d, cnpjEmpresa_);
    // The emitter's state replaces the typed one, and parametros() later passes it on as ufOrigem.
    txtUF_Origem->setText(e.UF);
    // "0" covers a third party's document and an inbound one of the company's own. For the other
    // kinds there is no supplier to look for, and the field is cleared.
    const int fornecedor = tipo == QLatin1String("0") ? FornecedorDoEmitente(c, e) : 0;
    txtFornecedor->setText(fornecedor ? QString::number(fornecedor) : QString());
    if (fornecedor) {
        auto f = abrir(c, QStringLiteral("SELECT TRANSACAO, FORMAPGTO, ESPECIE FROM FORNECEDOR WHERE FORNECEDOR = :F"),
                       {{"F", fornecedor}});
        if (!f->IsEmpty()) {
            auto preencher = [&](QLineEdit *campo, const char *coluna) {
                const int v = inteiro(*f, coluna);
                // Fills blanks only: a code already in the field, typed or loaded by FormShow,
                // wins over the supplier's. With "1" in txtTransacao and 7 on the supplier, the
                // field stays "1".
                if (v > 0 && campo->text().trimmed().isEmpty())
                    campo->setText(QString::number(v));
            };
            preencher(txtTransacao, "TRANSACAO");
            preencher(txtPlano, "FORMAPGTO");
            preencher(txtEspecie, "ESPECIE");
            // The billing tab follows the opposite rule: the supplier's plan and kind replace what
            // is there, unless they are 0.
            const int plano = inteiro(*f, "FORMAPGTO"), especie = inteiro(*f, "ESPECIE");
            if (plano > 0)
                txtPagarPlano->setText(QString::number(plano));
            if (especie > 0)
                txtPagarEspecie->setText(QString::number(especie));
        }
    }

    ConfiguraTitulo();
    dbgProduto->setRowCount(int(d.itens.size()));
    for (int i = 0; i < int(d.itens.size()); ++i) {
        // Works on a copy, so the code found for the grid does not go into documento_, whose
        // column 0 stays as the reader left it.
        QStringList linha = d.itens[size_t(i)];
        pnlItem->setText(linha[ColDescricao]);
        // The freight row of a CT-e already carries "1" from the reader. The other rows get the
        // registered product's code or "Novo", which pintarProdutos and dbgProdutoDblClick test
        // for.
        if (d.tipo != TipoArquivoXML::CTe)
            linha[ColCodigo] = ProdutoDaLinha(c, EmpresaAtual, fornecedor, tipo, linha[ColProdutoXML]);
        for (int col = 0; col < ColunasProduto; ++col)
            dbgProduto->setItem(i, col, new QTableWidgetItem(linha[col]));
    }
    // Comes after the rows are filled, because the colours depend on the text of column 0.
    pintarProdutos();

    ConfigurarCobranca();
    const QDate hoje = QDate::currentDate();
    dbgCobranca->setRowCount(int(d.duplicatas.size()));
    for (int i = 0; i < int(d.duplicatas.size()); ++i) {
        const DuplicataXML &dp = d.duplicatas[size_t(i)];
        // The texts are padded on the left so that the figures line up: "350,00" gets six blanks
        // to reach twelve characters.
        const QStringList v{QString::number(i + 1), dp.nDup.rightJustified(10), dp.valor.toString(2, QLatin1Char(',')).rightJustified(12),
                            data(dp.vencimento).rightJustified(10), TextoDiasVencimento(dp.vencimento, hoje)};
        for (int col = 0; col < 5; ++col)
            dbgCobranca->setItem(i, col, new QTableWidgetItem(v[col]));
    }
    // These are the fields the steps above may have changed, so their descriptions are looked up
    // again. The other code fields keep theirs.
    for (QLineEdit *campo : {txtTransacao, txtPlano, txtEspecie, txtUF_Origem, txtFornecedor, txtPagarPlano, txtPagarEspecie})
        consultar(campo);
    pnlItem->clear();
}

void TfrmConversor::pintarProdutos()
{
    const QColor novo(255, 119, 119), ciano(128, 255, 255), verde(170, 255, 170);
    for (int r = 0; r < dbgProduto->rowCount(); ++r) {
        // The item pointer is tested because a cell never set has none. The comparison is with the
        // exact text "Novo" that ProdutoDaLinha returns.
        const bool ehNovo = dbgProduto->item(r, ColCodigo) && dbgProduto->item(r, ColCodigo)->text() == QLatin1String("Novo");
        for (int col = 0; col < ColunasProduto; ++col) {
            QTableWidgetItem *it = dbgProduto->item(r, col);
            if (!it)
                continue;
            QColor cor;
            // The row colour is laid first and the column colours below override it. In a new
            // product's row the NCM cell is red, for instance, while the description stays cyan.
            if (ehNovo)
                cor = novo;
            if (col == ColItem || col == ColDescricao)
                cor = ciano;
            else if (col == ColUnitario || col == ColBcIcms || col == ColValorIcms)
                cor = verde;
            else if (col == ColAliquotaIcms)
                cor = novo;
            // An empty brush gives the cell back its normal background, which matters when a row
            // is painted again.
            it->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
        }
    }
}

void TfrmConversor::focar(const QString &nome)
{
    if (nome.isEmpty())
        return;
    if (auto *w = findChild<QWidget *>(nome)) {
        // Climbs from the field to the tab page that contains it and brings that page forward
        // first, since a field on a hidden page cannot be seen with the cursor. For txtFornecedor
        // that is the billing page; txtCFOP passes its group box and ends at the first page.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (const int i = PageControl1->indexOf(p); i >= 0)
                PageControl1->setCurrentIndex(i);
        w->setFocus();
    }
}

void TfrmConversor::cmdCadastrarClick()
{
    if (!documento_)
        return;
    Connection &c = conexao();
    // Taken once, so the values that were checked are the same ones that are imported, even with a
    // question to the user in between.
    const ParametrosImportacao p = parametros();
    if (auto v = ValidarImportacao(c, EmpresaAtual, *documento_, p)) {
        Dialogs::Warning(v->mensagem);
        focar(v->campo);
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma os dados ?")))
        return;
    // the file as it is now in the folder, checked again and written whole
    QByteArray arquivo;
    QString erro;
    if (!QFileInfo(QDir(pastaXML()).filePath(arquivo_)).isFile()) {
        Dialogs::Warning(QStringLiteral("Arquivo não encontrado !"));
        return;
    }
    if (!xmlnfe::lerArquivoExterno(QDir(pastaXML()).filePath(arquivo_), arquivo, erro)) {
        Dialogs::Warning(erro);
        return;
    }
    // The counters are passed by reference and grow with what this file creates, which is why they
    // are shown again right after, whatever the outcome.
    const ResultadoArquivoXML r = ImportarNFeEntrada(c, EmpresaAtual, arquivo, p, AutorImportacao::atual(), contadores_);
    mostrarContadores();
    // Products without a tax set are listed before the outcome is examined, so they appear for a
    // refused file as well.
    if (!r.semConjunto.isEmpty())
        lstResultado->addItems(r.semConjunto);
    switch (r.situacao) {
    case SituacaoArquivo::Importado:
        listar(arquivo_, r.mensagem);
        txtFornecedor->setText(QString::number(r.fornecedor));
        consultar(txtFornecedor);
        // Set before the invoice form is opened below, so that the number is there when that form
        // starts.
        NumeroNFEntrada = r.numero;
        // Zero means that the document produced no payable; the previously selected one is then
        // left alone.
        if (r.pagar)
            PagarSelecionado = r.pagar;
        Dialogs::Information(r.mensagem);
        AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
        break;
    // Nothing was written in this case. The user is taken to the invoice that already exists,
    // through the same shared number.
    case SituacaoArquivo::JaImportado:
        NumeroNFEntrada = r.numero;
        Dialogs::Warning(r.mensagem);
        AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
        break;
    // Covers refusals and files with no effect. Missing tax sets are shown as information, since
    // the list on the first tab has the details; other reasons appear as a warning. focar does
    // nothing when the result names no field.
    default:
        listar(arquivo_, r.mensagem);
        if (!r.semConjunto.isEmpty())
            Dialogs::Information(r.mensagem);
        else
            Dialogs::Warning(r.mensagem);
        focar(r.campo);
        break;
    }
}

void TfrmConversor::cmdPagarClick()
{
    if (!documento_) {
        Dialogs::Warning(QStringLiteral("Lançamento não efetuado !!!"));
        return;
    }
    // The order must follow the members of ParametrosPagar: supplier, chart account, plan, kind.
    // All four are plain integers, so a swap would compile without complaint.
    ParametrosPagar p{codigo(txtFornecedor), codigo(txtPagarPlanoContas), codigo(txtPagarPlano), codigo(txtPagarEspecie)};
    // Works on the document in memory, as last read, and not on the file in the folder as the
    // registration does.
    const ResultadoPagar r = LancarContasPagar(conexao(), EmpresaAtual, *documento_, p, AutorImportacao::atual());
    // Tested before ok, because an existing payable is not treated as a failure: r.pagar is then
    // its number, and the user may choose to open it.
    if (r.duplicado) {
        if (Dialogs::Confirm(r.mensagem)) {
            PagarSelecionado = r.pagar;
            AbrirFormulario(QStringLiteral("TLCT_PAGAR"));
        }
        return;
    }
    if (!r.ok) {
        Dialogs::Warning(r.mensagem);
        focar(r.campo);
        return;
    }
    PagarSelecionado = r.pagar;
    Dialogs::Information(r.mensagem);
}

void TfrmConversor::cmdImportarPastaClick()
{
    // Asked again here although FormShow hides the button from users without the right.
    if (!DireitoSuperItem(QLatin1String(ItemMenu))) {
        Dialogs::Warning(QStringLiteral("Somente o auditor poderá realizar essa operação !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Todos os XML serão importados para o livro de SAÍDA ! \rconfirma a "
                                         "operação ?")))
        return;
    Connection &c = conexao();
    const ParametrosImportacao p = parametros();
    if (auto v = ValidarImportacaoPasta(c, EmpresaAtual, p)) {
        Dialogs::Warning(v->mensagem);
        focar(v->campo);
        return;
    }
    const QDir pasta(pastaXML());
    // One author record serves the whole run, so all of its files carry the same date and time.
    const AutorImportacao autor = AutorImportacao::atual();
    // Starts from zero so that the box shows what this run created, without earlier single
    // registrations.
    contadores_ = {};
    lstResultado->clear();
    const int n = FileListBox1->count();
    ProgressBar1->setRange(0, n);
    // Cancellations wait for a second pass. In name order such a file may come before its own
    // invoice, and there would be no invoice to cancel yet.
    QStringList cancelamentos;
    for (int i = 0; i < n; ++i) {
        const QString nome = FileListBox1->item(i)->text();
        QByteArray texto;
        QString erro;
        if (!xmlnfe::lerArquivoExterno(pasta.filePath(nome), texto, erro)) {
            // An unreadable file is listed with its reason and the run goes on; each file stands
            // alone, so the ones already imported stay.
            listar(nome, erro);
            continue;
        }
        const ResultadoArquivoXML r = ImportarArquivoPasta(c, EmpresaAtual, texto, p, autor, contadores_);
        // The result for a cancellation file just identifies it, so it is put aside by name and
        // not listed as a problem. Of the other files, those already in the system are listed too,
        // since only a fresh import passes silently.
        if (r.cancelamento)
            cancelamentos << nome;
        else if (r.situacao != SituacaoArquivo::Importado)
            listar(nome, r.mensagem);
        pnlContagem->setText(QStringLiteral("%1/%2").arg(i + 1).arg(n));
        ProgressBar1->setValue(i + 1);
        FileListBox1->setCurrentRow(i);
        mostrarContadores();
        // Lets the window repaint between files; without it the bar and the counters would appear
        // frozen until the loop ended.
        QCoreApplication::processEvents();
    }
    for (const QString &nome : cancelamentos) {
        // The first pass kept the names alone, so the file is read from the folder again.
        QByteArray texto;
        QString erro;
        if (xmlnfe::lerArquivoExterno(pasta.filePath(nome), texto, erro)) {
            const ResultadoArquivoXML r = ProcessarCancelamento(c, EmpresaAtual, texto);
            if (r.situacao != SituacaoArquivo::Cancelado)
                listar(nome, r.mensagem);
        }
    }
    Dialogs::Information(QStringLiteral("Concluido !"));
}

void TfrmConversor::cmdAtualizarEmitenteClick()
{
    if (!documento_)
        return;
    // The right is checked at the click, as the button is visible to every user who opens the
    // form.
    if (!DireitoSuperItem(QLatin1String(ItemMenu))) {
        Dialogs::Warning(QStringLiteral("Somente supervisor !!!"));
        return;
    }
    Connection &c = conexao();
    const QString diferencas = DiferencasEmpresa(c, EmpresaAtual, documento_->emitente);
    // The differences come before the question, so the user sees what would change. When there are
    // none, the question stands alone without leading blank lines.
    if (!Dialogs::Confirm((diferencas.isEmpty() ? QString() : diferencas + QStringLiteral("\r\r"))
                          + QStringLiteral("Confirma a atualização da empresa ?")))
        return;
    const ResultadoPagar r = AtualizarEmpresa(c, EmpresaAtual, documento_->emitente);
    if (r.ok)
        Dialogs::Information(r.mensagem);
    else
        Dialogs::Warning(r.mensagem);
}

void TfrmConversor::cmdDownloadNFeClick()
{
    Connection &c = conexao();
    auto q = abrir(c, QStringLiteral("SELECT NFE_CERTIFICADO, CNPJ FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                   {{"EMPRESA", EmpresaAtual}});
    const QString certificado = q->IsEmpty() ? QString() : texto(*q, "NFE_CERTIFICADO");
    // The CNPJ and the key are reduced to digits before they are passed on, so punctuation in the
    // register or in the typed key does no harm.
    const QString cnpj = q->IsEmpty() ? QString() : SomenteNumeros(texto(*q, "CNPJ"));
    NFeUtil util;
    int codigoResultado = 0;
    QString mensagem;
    const QString resultado = util.DownloadNFWeb(certificado, SomenteNumeros(txtChave->text()), cnpj, codigoResultado, mensagem);
    // When no text comes back, the numeric code is shown in its place; a long text is cut to 2000
    // characters to fit a box.
    Dialogs::Information(mensagem + QStringLiteral("\r\r") + (resultado.isEmpty() ? QString::number(codigoResultado) : resultado.left(2000)));
}

void TfrmConversor::dbgProdutoDblClick()
{
    const int r = dbgProduto->currentRow();
    // currentRow is -1 when no cell is current, and a cell that was never set has no item to read.
    if (r < 0 || !dbgProduto->item(r, ColCodigo))
        return;
    const QString cod = dbgProduto->item(r, ColCodigo)->text();
    // Column 0 holds either "Novo" or a product code, so anything else is converted to a number
    // and handed to the product form, set before that form opens.
    if (cod != QLatin1String("Novo")) {
        Dialogs::Information(QStringLiteral("Esse produto já esta cadastrado !"));
        ProdutoSelecionado = cod.toInt();
        AbrirFormulario(QStringLiteral("TCADProduto"));
        return;
    }
    const QString ref = dbgProduto->item(r, ColProdutoXML)->text();
    Dialogs::Confirm(QStringLiteral("Confirma o cadastro ?\r\r%1\rReferência:%2\r Tamanho:%3")
                         .arg(dbgProduto->item(r, ColDescricao)->text(), ref)
                         .arg(ref.size()));
}

bool TfrmConversor::buscar(QLineEdit *e)
{
    const Consulta *q = consultaDe(e->objectName());
    // False tells FormKeyDown that F1 was not used here, so the key goes on to the base form.
    if (!q)
        return false;
    if (e == txtTransacao) {
        TipoTransacao = QStringLiteral("E");
        // A loaded document decides the supplier's state; without one the typed state is used.
        const QString uf = documento_ ? documento_->emitente.UF.trimmed() : txtUF_Origem->text().trimmed();
        // The first digit of an inbound CFOP depends on where the goods come from. "EX" gives 3, a
        // supplier in the company's state gives 1 and one in another state gives 2: with SP as the
        // company, SP gives "1" and MG gives "2".
        DigitoCFOP = uf == QLatin1String("EX") ? QStringLiteral("3")
                                               : (uf == txtUF_Destino->text().trimmed() ? QStringLiteral("1") : QStringLiteral("2"));
    }
    // Emptied first so that a value left by an earlier search is not taken for this one when the
    // user closes the search without choosing. A blank or "0" afterwards leaves the field as it
    // was.
    RetornoPesquisa.clear();
    AbrirFormulario(QLatin1String(q->pesquisa));
    if (!RetornoPesquisa.trimmed().isEmpty() && RetornoPesquisa.trimmed() != QLatin1String("0")) {
        e->setText(RetornoPesquisa.trimmed());
        consultar(e);
    }
    // True even when nothing was chosen: the search was opened, so the key counts as used.
    return true;
}

void TfrmConversor::consultar(QLineEdit *e)
{
    const Consulta *q = consultaDe(e->objectName());
    QLabel *d = descricoes_.value(e);
    // Both the register row and the description panel are needed; lacking either, the field is
    // passed over without a message.
    if (!q || !d)
        return;
    const QString valor = e->text().trimmed();
    if (valor.isEmpty()) {
        d->clear();
        // The box appears only with a message defined and the form on screen, so fields filled
        // while it is hidden do not raise warnings.
        if (*q->vazio && isVisible())
            Dialogs::Warning(QString::fromUtf8(q->vazio));
        return;
    }
    Query c(&conexao());
    c.setSQL(QString::fromLatin1(q->sql));
    // Registers shared by the companies have no such parameter in their query, so it is bound only
    // when the text mentions it.
    if (QString::fromLatin1(q->sql).contains(QLatin1String(":EMPRESA")))
        c.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    const bool ufCampo = e == txtUF_Origem || e == txtUF_Destino;
    // State codes are letters and go in upper case; the other registers have numeric codes.
    // Non-numeric text in those becomes 0 and normally ends in the not-found branch.
    c.setParam(QStringLiteral("CODIGO"), ufCampo ? QVariant(valor.toUpper()) : QVariant(valor.toInt()));
    c.Open();
    if (c.IsEmpty()) {
        // The old description is removed so that it does not stand beside a code it does not
        // belong to. The code itself stays for the user to correct.
        d->clear();
        if (*q->naoEncontrado && isVisible())
            Dialogs::Warning(QString::fromUtf8(q->naoEncontrado));
        return;
    }
    d->setText(texto(c, "DESCRICAO"));
}

bool TfrmConversor::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // False leaves the keys to the grids, so Enter and the arrows keep their usual effect in them.
    if (foco == dbgProduto || foco == dbgCobranca)
        return false;
    // In the file list Enter does the same as a double click and Escape goes back to the folder
    // field; both are consumed here. Other keys are left to the list.
    if (foco == FileListBox1) {
        if (e->key() == Qt::Key_Escape) {
            txtPasta->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            FileListBox1DblClick();
            return true;
        }
        return false;
    }
    if (auto *campoCodigo = qobject_cast<QLineEdit *>(foco)) {
        // F1 is consumed only when buscar knows the field; in a plain field such as txtPasta it
        // goes on to the base form.
        if (e->key() == Qt::Key_F1 && buscar(campoCodigo))
            return true;
        // Enter looks up the description but is not consumed: it falls through to the base form's
        // handling below.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && consultaDe(campoCodigo->objectName()))
            consultar(campoCodigo);
    }
    return Form::FormKeyDown(e);
}

// Ties both form names to this one class, with a new form made for each request. It has to run
// before AbrirFormulario is called with either name.
[[gnu::cold]] void RegistrarFormulariosImportacaoXML()
{
    // the menu's name and the one the inbound-invoice form's button opens
    FormRegistry::registrar(QStringLiteral("TfrmConversor"), [] { return new TfrmConversor; });
    FormRegistry::registrar(QStringLiteral("TfrmImportarXML"), [] { return new TfrmConversor; });
}
