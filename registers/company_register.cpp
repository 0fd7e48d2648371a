/*
 * Lets the user view and edit a company record, including its Simples Nacional rate band. A static
 * field list describes the pages, and the base register form builds its controls from it and works
 * directly on the shared company dataset. The hooks here add searches, defaults, checks and the
 * band grid. The activity text on the company row gives a number, that number selects the bands,
 * and the company's band code places the grid cursor among them. Because the dataset is shared,
 * opening loads the working company first and closing puts it back before the base class finishes.
 */
#include "company_register.h"

#include "company_choices.h"
#include "company_removal.h"
#include "company_sheet.h"
#include "simples_data.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/user_data_module.h"
#include "core/data/connection.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/refdata/simples_rate.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

#include <stdexcept>

namespace {

// Turns a missing main data module into an exception with a clear text instead of a null
// dereference. The constructor already calls it while initialising its base class, so the form
// cannot be built before that module exists.
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("TCADEMPRESA sem o módulo de dados principal");
    return *VIVudorov;
}

const QString kCadastro = QStringLiteral("Cadastro");

// the code fields whose F1 opens a search, and the column that takes the pick
struct Busca {
    // Object name compared with the focused widget in pesquisar(), so it must match the name given
    // in definicao().
    const char *controle;
    // Class name of the search form, handed to AbrirPesquisa().
    const char *pesquisa;
    const char *coluna;
};
// pesquisar() walks this table, so a new code field with F1 needs a row here and a field in
// definicao(). dbEmpresa is not listed because its search loads another company instead of filling
// a column.
constexpr Busca kBuscas[] = {
    {"dbCidade", "TPESQUISA_CIDADE", "CIDADE"},
    {"dbResponsavel", "TPESQUISA_RESPONSAVEL", "RESPONSAVEL"},
    {"dbContador", "TPESQUISA_CONTADOR", "CONTADOR"},
    {"dbNaturezaJuridica", "TPESQUISA_NATUREZA_JURIDICA", "NATUREZA_JURIDICA"},
    {"dbCnae", "TPESQUISA_CNAE", "CNAE"},
    {"dbNfceConsumidor", "TPESQUISA_CLIENTE", "NFCE_CONSUMIDOR"},
};

// the names shown beside the codes (calculated by the company dataset)
struct Nome {
    const char *painel;
    const char *campo;
};
// Each panel named here must also be created through nome() in definicao(). The constructor then
// ties it to its calculated field.
constexpr Nome kNomes[] = {
    {"pnlNomeCidade", "NOME_CIDADE"},
    {"pnlNomeResponsavel", "NOME_RESPONSAVEL"},
    {"pnlNomeContador", "NOME_CONTADOR"},
    {"pnlNomeNaturezaJuridica", "NOME_NATUREZA_JURIDICA"},
    {"pnlNomeCnae", "NOME_CNAE"},
    {"pnlNomeConsumidor", "NOME_CONSUMIDOR"},
};

// the columns a company cannot go without, as the user reads them
struct Obrigatorio {
    // Validar() reads the column, shows the text when it is empty and moves the focus to the
    // control, so the three must belong to the same field.
    const char *coluna;
    const char *controle;
    const char *aviso;
};
// The order is the order of checking, and the first gap ends it: with both FANTASIA and CNPJ
// empty, the user is told about the trade name alone.
constexpr Obrigatorio kObrigatorios[] = {
    {"FANTASIA", "dbFantasia", "Informe o nome fantasia !"},
    {"RAZAO", "dbRazao", "Informe a razão social !"},
    {"CNPJ", "dbCnpj", "Informe o CNPJ !"},
    {"ENDERECO", "dbEndereco", "Informe o endereço !"},
    {"BAIRRO", "dbBairro", "Informe o bairro !"},
    {"CIDADE", "dbCidade", "Informe a cidade !"},
    {"CEP", "dbCep", "Informe o CEP !"},
    {"RESPONSAVEL", "dbResponsavel", "Informe o responsável legal !"},
    {"CONTADOR", "dbContador", "Informe o contador !"},
    {"NATUREZA_JURIDICA", "dbNaturezaJuridica", "Informe a natureza jurídica !"},
    {"CNAE", "dbCnae", "Informe o CNAE !"},
};

// the first two characters of an activity choice ("01 - Comércio")
int numeroAtividade(const QString &atividade, bool *ok)
{
    // "02 - Indústria" gives "02" and so 2. Empty or non-numeric text clears ok, and the callers
    // differ then: carregarSimples() falls back to activity 1, while calcularAliquotaSimples()
    // refuses to go on.
    return atividade.trimmed().left(2).toInt(ok);
}

} // namespace

// Builds the whole form as data. It is static because the constructor passes its result to the
// base class before the object exists. The fields are appended page by page, and their names are
// the keys by which the other methods find the controls again.
DefinicaoCadastro TCADEMPRESA::definicao()
{
    using namespace EscolhasEmpresa;
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADEMPRESA");
    d.titulo = QStringLiteral("Empresa");
    d.tabela = QStringLiteral("EMPRESA");
    d.chave = {QStringLiteral("EMPRESA")};
    d.campoNome = QStringLiteral("FANTASIA");
    // New codes come from the generator named below, the same one that FormShow() hands to
    // AjustarGerador() before a record is loaded.
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_EMPRESA");
    d.auditoria = ColunasAuditoria::prefixada();
    d.comConsultar = false;
    d.aplicaDireitos = false;
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbFantasia");
    d.teclas = {QStringLiteral("F1 - Pesquisa"), QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),
                QStringLiteral("F4 - Excluir"),  QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F9 - Sair")};

    auto &c = d.campos;
    // The current page, sub-page and group. The lambdas below capture them by reference, so a
    // field lands wherever these three point at the moment of its call. Moving a field line past
    // one of their assignments moves the field on the form.
    QString aba = kCadastro, sub, grupo;
    auto campo = [&](const char *controle, const char *coluna, const QString &rotulo, int largura = 0,
                     bool maiusculas = false) {
        CampoCadastro f = CampoEmpresa(controle, coluna, rotulo, aba, grupo, largura);
        f.subAba = sub;
        f.maiusculas = maiusculas;
        c.push_back(f);
        // Points into d.campos, and a later append may move the elements. Callers therefore set
        // the extra properties at once, before adding the next field.
        return &c.back();
    };
    auto escolha = [&](const char *controle, const char *coluna, const QString &rotulo, const QStringList &itens,
                       int letras = 100) {
        CampoCadastro f = EscolhaEmpresa(controle, coluna, rotulo, aba, grupo, itens, letras);
        f.subAba = sub;
        c.push_back(f);
    };
    auto nome = [&](const char *painel) {
        CampoCadastro f = PainelNome(painel, aba, grupo);
        f.subAba = sub;
        c.push_back(f);
    };
    auto segredo = [&](const char *controle, const char *coluna, const QString &rotulo, int tamanho) {
        CampoCadastro f = SegredoEmpresa(controle, coluna, rotulo, aba, grupo, tamanho);
        f.subAba = sub;
        c.push_back(f);
        return &c.back();
    };
    const QString f1 = QStringLiteral("Pressione [F1]");

    // ---- Cadastro
    campo("dbEmpresa", "EMPRESA", QStringLiteral("Empresa"), 70)->dica = f1;
    campo("dbFantasia", "FANTASIA", QStringLiteral("Fantasia"), 460, true);
    campo("dbRazao", "RAZAO", QStringLiteral("Razão Social"), 460, true);

    sub = QStringLiteral("Identificação");
    campo("dbCnpj", "CNPJ", QStringLiteral("CNPJ"), 160);
    campo("dbInscricao", "INSCRICAO", QStringLiteral("Inscrição Estadual"), 140);
    campo("dbInscricaoMunicipal", "INSCRICAO_MUNICIPAL", QStringLiteral("Inscrição Municipal"), 140);
    campo("dbSuframa", "SUFRAMA", QStringLiteral("Suframa"), 140);
    campo("dbDddFone", "DDD_FONE", QStringLiteral("DDD Fone"), 50);
    campo("dbFone", "FONE", QStringLiteral("Fone"), 100);
    campo("dbDddFax", "DDD_FAX", QStringLiteral("DDD Fax"), 50);
    campo("dbFax", "FAX", QStringLiteral("Fax"), 100);
    campo("dbContato", "CONTATO", QStringLiteral("Contato"), 360, true);
    campo("dbEmail", "EMAIL", QStringLiteral("e-mail"), 360);
    campo("dbHomepage", "HOMEPAGE", QStringLiteral("Página Internet"), 360);
    campo("dbEmailXmlFornecedor", "EMAIL_XML_FORNECEDOR", QStringLiteral("Email (XML)"), 460);
    campo("dbLogomarca", "LOGOMARCA", QStringLiteral("Logo Marca"), 360);
    campo("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 460);
    escolha("dbAtiva", "ATIVA", QStringLiteral("Ativa"), SimNao(), 1);
    // Not typed by the user: NovoRegistro() fills it from the audit date when the company is
    // created.
    campo("dbCadastro", "CADASTRO", QStringLiteral("Cadastro"), 100)->somenteLeitura = true;

    sub = QStringLiteral("Endereço");
    campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 460, true);
    campo("dbNumero", "NUMERO", QStringLiteral("Número"), 70);
    campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 260, true);
    campo("dbCidade", "CIDADE", QStringLiteral("Cidade"), 90)->dica = f1;
    nome("pnlNomeCidade");
    campo("dbCep", "CEP", QStringLiteral("CEP"), 100);

    sub = QStringLiteral("Dados Legais");
    campo("dbResponsavel", "RESPONSAVEL", QStringLiteral("Responsável Legal"), 90)->dica = f1;
    nome("pnlNomeResponsavel");
    campo("dbContador", "CONTADOR", QStringLiteral("Contador"), 90)->dica = f1;
    nome("pnlNomeContador");
    campo("dbNaturezaJuridica", "NATUREZA_JURIDICA", QStringLiteral("Natureza Jurídica"), 90)->dica = f1;
    nome("pnlNomeNaturezaJuridica");
    campo("dbCnae", "CNAE", QStringLiteral("CNAE"), 90)->dica = f1;
    nome("pnlNomeCnae");
    campo("dbInscricaoJunta", "INSCRICAO_JUNTA_COMERCIAL", QStringLiteral("Inscrição Junta Comercial"), 260);
    CampoCadastro *dataJunta = campo("dbInscricaoJuntaData", "INSCRICAO_JUNTA_DATA", QStringLiteral("Data"), 100);
    dataJunta->mascara = QStringLiteral("99/99/9999;1;_");

    sub = QStringLiteral("Simples Nacional");
    grupo = QStringLiteral("Enquadramento");
    escolha("dbEnquadramento", "ENQUADRAMENTO", QStringLiteral("Optante"),
            {QStringLiteral("01 - Simples Nacional"), QStringLiteral("02 - Lucro Presumido"),
             QStringLiteral("03 - Lucro Real")});
    // The Enter promised by this hint is handled in FormKeyDown(), which calls
    // calcularAliquotaSimples().
    campo("dbIndiceSimples", "INDICE_SIMPLES", QStringLiteral("Aliquota Simples"), 100)->dica =
        QStringLiteral("Pressione <Enter> para calcular a alíquota de crédito de ICMS pela faixa do Simples");
    escolha("dbRegimeContabil", "REGIME_CONTABIL", QStringLiteral("Regime Contábil"),
            {QStringLiteral("CAIXA"), QStringLiteral("COMPETENCIA")});
    // the IBS and CBS groups in a Simples Nacional company's NF-e and NFC-e
    // (the regime normal's always carry them)
    escolha("dbIbsCbsSimples", "IBSCBS_SIMPLES", QStringLiteral("IBS/CBS na NF-e do Simples"), SimNao(), 1);
    grupo = QStringLiteral("Anexo (Atividade Simples)");
    // The two leading digits are data, not decoration: numeroAtividade() cuts them off to select
    // the bands. A new choice needs the same two-digit start.
    escolha("dbSimplesAtividade", "SIMPLES_ATIVIDADE", QStringLiteral("Atividade"),
            {QStringLiteral("01 - Comércio"), QStringLiteral("02 - Indústria"),
             QStringLiteral("03 - Locação de imóvel serviço"), QStringLiteral("04 - Serviços"),
             QStringLiteral("05 - Serviços (Anexo V)")});
    escolha("dbTipoVenda", "TIPO_VENDA", QStringLiteral("Segmento"), {QStringLiteral("Atacado"), QStringLiteral("Varejo")}, 1);
    // Holds the CODIGO of the company's band. posicionarSimples() looks it up in the grid, and the
    // credit rate is computed from it.
    campo("dbTabelaSn", "TABELA_SN", QStringLiteral("Tabela"), 70);
    grupo = QStringLiteral("Tabela");
    // A field without a column: it only reserves a panel on the page, into which the constructor
    // places the band grid.
    CampoCadastro *tabela = campo("pnlSimples", "", QString());
    tabela->proprio = true;
    tabela->dica = QStringLiteral("Selecione a tabela e pressione <Enter>");
    // Both are emptied before the next page starts, otherwise its fields would carry the "Simples
    // Nacional" sub-page and the "Tabela" group with them.
    grupo.clear();
    sub.clear();

    // ---- Parametros
    aba = QStringLiteral("Parametros");
    grupo = QStringLiteral("NFE - Nota Fiscal Eletronica");
    escolha("dbNfeWs", "NFE_WS", QStringLiteral("Web Service"), WebServices());
    escolha("dbNfeEmissor", "NFE_EMISSOR", QStringLiteral("UFdo emissor"), Estados());
    escolha("dbNfeAmbiente", "NFE_AMBIENTE", QStringLiteral("Ambiente"), Ambientes());
    escolha("dbNfeVersao", "NFE_VERSAO", QStringLiteral("Versão"), VersoesNFe());
    campo("dbNfeCertificado", "NFE_CERTIFICADO", QStringLiteral("Certificado"), 460);
    grupo = QStringLiteral("&Arquivamento(XML)");
    campo("dbPastaNfe", "PASTANFE", QStringLiteral("Pasta XML NFe"), 460);
    campo("dbPastaCte", "PASTACTE", QStringLiteral("Pasta XML CTe"), 460);
    campo("dbPastaNfse", "PASTANFSE", QStringLiteral("Pasta XML NFSe"), 460);
    grupo = QStringLiteral("SMTP");
    campo("dbNfeSmtp", "NFESMTP", QStringLiteral("SMTP"), 300);
    campo("dbNfeSmtpPorta", "NFESMTP_PORTA", QStringLiteral("Porta"), 70);
    campo("dbNfeSmtpUsuario", "NFESMTP_USUARIO", QStringLiteral("Usuário"), 300);
    segredo("txtNfeSmtpSenha", "NFESMTP_SENHA", QStringLiteral("Senha"), 30);
    escolha("dbNfeSmtpSsl", "NFESMTP_SSL", QStringLiteral("Requer conexão SSL"), SimNaoLongo(), 3);
    escolha("dbNfeSmtpConfirmacao", "NFESMTP_CONFIRMACAO", QStringLiteral("Autenticar"), SimNaoLongo(), 3);
    escolha("dbSmtpServidor", "SMTP_SERVIDOR", QStringLiteral("Servidor"),
            {QStringLiteral("Google"), QStringLiteral("Hotmail"), QStringLiteral("Terra"), QStringLiteral("Uol"),
             QStringLiteral("Kinghost")});
    grupo.clear();

    // ---- Módulo
    aba = QStringLiteral("Módulo");
    grupo = QStringLiteral("Módulos");
    // The rows become Sim/Não fields in this order. The labels are plain UTF-8 bytes, hence the
    // fromUtf8() in the loop.
    const struct {
        const char *controle, *coluna, *rotulo;
    } modulos[] = {{"dbModuloFinanceiro", "MODULO_FINANCEIRO", "01 - Financeiro"},
                   {"dbModuloFaturamento", "MODULO_FATURAMENTO", "02 - Faturamento"},
                   {"dbModuloRomaneio", "MODULO_ROMANEIRO", "03 - Romaneio"},
                   {"dbModuloCompra", "MODULO_COMPRA", "04 - Compras"},
                   {"dbModuloFiscal", "MODULO_FISCAL", "05 - Escrita Fiscal"},
                   {"dbModuloContabil", "MODULO_CONTABIL", "06 - Contabilidade"},
                   {"dbModuloNfe", "MODULO_NFE", "07 - NFe "},
                   {"dbModuloCte", "MODULO_CTE", "08 - CTe"},
                   {"dbModuloNfse", "MODULO_NFSE", "09 - NFSe"},
                   {"dbModuloTarefa", "MODULO_TAREFA", "10 - Tarefas"},
                   {"dbModuloGrafica", "MODULO_GRAFICA", "11 - Gráfica"},
                   {"dbModuloServico", "MODULO_SERVICO", "12 - Serviços"},
                   {"dbModuloFicha", "MODULO_FICHA", "13 - Ficha Financeira"},
                   {"dbModuloContato", "MODULO_CONTATO", "14 - Gerenciamento Contatos"},
                   {"dbModuloSped", "MODULO_SPED", "15 - SPED"},
                   {"dbModuloCertificado", "MODULO_CERTIFICADO", "16 - Certificado Digital"},
                   {"dbModuloCotacao", "MODULO_COTACAO", "17 - Cotação Preço"},
                   {"dbModuloProducao", "MODULO_PRODUCAO", "18 - Lote Produção"},
                   {"dbModuloConferencia", "MODULO_CONFERENCIA", "19 - Conferência - Faturamento"}};
    for (const auto &m : modulos)
        escolha(m.controle, m.coluna, QString::fromUtf8(m.rotulo), SimNao(), 1);
    grupo = QStringLiteral("Integração BTS");
    // the franchisee code is given to the firm by the franchise: only a
    // supervisor changes it
    CampoCadastro *bts = campo("dbFranqueadoBts", "FRANQUEADO_BTS", QStringLiteral("Franqueado BTS"), 70);
    bts->tamanhoMaximo = 6;
    // Evaluated each time definicao() runs, so it reflects the user logged in when the form is
    // built. Case and outer blanks do not matter: " s" counts as "S", while an empty value leaves
    // the field read-only.
    bts->somenteLeitura = UsuarioSuper.trimmed().toUpper() != QLatin1String("S");
    grupo = QStringLiteral("Atualização / Versão");
    campo("dbVersaoFtpIp", "VERSAOFTP_IP", QStringLiteral("Servidor"), 300);
    campo("dbVersaoFtpUsuario", "VERSAOFTP_USUARIO", QStringLiteral("Usuário"), 200);
    segredo("txtVersaoFtpSenha", "VERSAOFTP_SENHA", QStringLiteral("Senha"), 30);
    grupo.clear();

    // ---- SPED
    aba = QStringLiteral("SPED");
    grupo = QStringLiteral("Contribuiçoces(PIS/COFINS)");
    escolha("dbSpedCodigoReceita", "SPEDCONTRIBUICOESCODIGORECEITA", QStringLiteral("Código Receita"),
            {QStringLiteral("298501"), QStringLiteral("299101")}, 6);
    escolha("dbSpedIncidencia", "SPEDCONTRIBUICOESINCIDENCIA", QStringLiteral("Incidência"),
            {QStringLiteral("1 - Contribuição Previdenciária apurada no período, exclusivamente com base na Receita Bruta"),
             QStringLiteral("2 - Contribuição Previdenciária apurada no período, com base na Receita Bruta e nas "
                            "Remunerações pagas, conforme incisos I e III do art. 22 da Lei 8.212, de 1991")},
            1);
    campo("dbSpedAtividade", "SPEDCONTRIBUICOESATIVIDADE", QStringLiteral("Atividade"), 100);
    grupo.clear();

    // ---- Android
    aba = QStringLiteral("&Android");
    grupo = QStringLiteral("FTP");
    campo("dbFtpIp", "FTPIP", QStringLiteral("IP"), 300);
    campo("dbFtpPorta", "FTPPORTA", QStringLiteral("Porta"), 70);
    campo("dbFtpUsuario", "FTPUSUARIO", QStringLiteral("Usuário"), 200);
    segredo("txtFtpSenha", "FTPSENHA", QStringLiteral("Senha"), 30);
    campo("dbFtpPasta", "FTPPASTA", QStringLiteral("Pasta"), 260)->dica =
        QStringLiteral("Windows (android\\pasta\\)  | Linux  /home/pasta/");
    grupo.clear();

    // ---- NFC-e
    aba = QStringLiteral("NFCe - Nota Fiscal Eletrônica Consumidor");
    escolha("dbNfceAmbiente", "NFCE_AMBIENTE", QStringLiteral("Ambiente"), Ambientes());
    segredo("txtNfceCsc", "NFCE_CSC", QStringLiteral("CSC "), 36);
    campo("dbNfceHttp", "NFCE_HTTP", QStringLiteral("HTTP"), 460);
    campo("dbNfceId", "NFCE_ID", QStringLiteral("ID CSC"), 80);
    campo("dbNfceVersaoQrcode", "NFCE_VERSAOQRCODE", QStringLiteral("Versão QRCode"), 80);
    campo("dbNfceConsumidor", "NFCE_CONSUMIDOR", QStringLiteral("Consumidor"), 90)->dica = f1;
    nome("pnlNomeConsumidor");
    return d;
}

// The base class gets the shared query and dataset themselves, not copies, so moving to another
// company here moves the row for every form that reads them. After the controls exist, the body
// adds the name panels, the sheet button and the band grid.
TCADEMPRESA::TCADEMPRESA(QWidget *parent)
    : CadastroBase(definicao(), dm().SQL_EMPRESA, dm().EMPRESA, parent)
{
    for (const Nome &n : kNomes)
        MostrarNomeCalculado(*this, QString::fromLatin1(n.painel), QString::fromLatin1(n.campo));

    // Action 8 runs Listagem(), which prints the company sheet here, so it is renamed. The empty
    // key sequence removes its shortcut, in line with the key list in definicao(), which names
    // none for it.
    if (Action *ficha = acao(8)) {
        ficha->setCaption(QStringLiteral("&Ficha"));
        ficha->setShortCut(QKeySequence());
    }

    // Has to come before the data source below, since Simples() throws while DMSimples is missing.
    CriarDMSimples();
    DS_SIMPLES = new DataSource(&Simples(), this);
    QWidget *painel = controle(QStringLiteral("pnlSimples"));
    dbgSimples = new DBGrid(QStringLiteral("dbgSimples"), DS_SIMPLES, painel);
    // The grid is for picking a band. Changing one happens in the band register that Enter opens
    // from here.
    dbgSimples->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSimples->setToolTip(QStringLiteral("Selecione a tabela e pressione <Enter>"));
    dbgSimples->setColumns({{QStringLiteral("ATIVIDADE"), QStringLiteral("Atividade"), 60},
                            {QStringLiteral("CODIGO"), QStringLiteral("Código"), 50},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                            {QStringLiteral("RECEITA_INICIAL"), QStringLiteral("Receita Inicial"), 100},
                            {QStringLiteral("RECEITA_FINAL"), QStringLiteral("Receita Final"), 100},
                            {QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), 60},
                            {QStringLiteral("IRPJ"), QStringLiteral("IRPJ"), 50},
                            {QStringLiteral("CSLL"), QStringLiteral("CSLL"), 50},
                            {QStringLiteral("COFINS"), QStringLiteral("COFINS"), 50},
                            {QStringLiteral("PIS"), QStringLiteral("PIS"), 50},
                            {QStringLiteral("CPP"), QStringLiteral("CPP"), 50},
                            {QStringLiteral("ICMS"), QStringLiteral("ICMS"), 50},
                            {QStringLiteral("IPI"), QStringLiteral("IPI"), 50},
                            {QStringLiteral("ISS"), QStringLiteral("ISS"), 50}});
    dbgSimples->setMinimumSize(640, 160);
    // The grid is already a child of the panel; the layout, when there is one, gives it its place
    // and size.
    if (painel && painel->layout())
        painel->layout()->addWidget(dbgSimples);

    // another activity: the bands of that one
    if (auto *atividade = findChild<DBComboBox *>(QStringLiteral("dbSimplesAtividade")))
        connect(atividade, &QComboBox::activated, this,
                [this, atividade] { carregarSimples(atividade->currentText(), false); });
}

TCADEMPRESA::~TCADEMPRESA() = default;

// Gives access to the band table of the Simples module by reference, so a cursor move or a reload
// made through it shows in the grid at once.
ClientDataSet &TCADEMPRESA::Simples()
{
    if (!DMSimples)
        throw std::logic_error("TCADEMPRESA sem o módulo de dados do Simples Nacional");
    return DMSimples->TABELA;
}

// The company is loaded before the bands, because their activity and position are read from its
// row. The buttons are refreshed once the base class has shown the form.
void TCADEMPRESA::FormShow()
{
    AjustarGerador(dm().CONEXAO, QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), QStringLiteral("GEN_EMPRESA"));
    Carregar(EmpresaAtual);
    // the update server's account is the supervisor's business
    if (QWidget *w = controle(QStringLiteral("dbVersaoFtpIp")))
        if (QWidget *grupo = w->parentWidget())
            grupo->setVisible(UsuarioSuper.trimmed().toUpper() == QLatin1String("S"));
    // This time a band that cannot be found is reported, since it concerns the company as it is
    // stored.
    carregarSimples(atividadeAtual(), true);
    Form::FormShow();
    AtualizarBotoes();
    // With the focus in the grid, Enter opens the band register straight away, as FormKeyDown()
    // looks at the grid first.
    dbgSimples->setFocus();
}

// The base class finishes its own work before the session's copy of the company data is refreshed.
// This runs after an insertion as well as after a change.
void TCADEMPRESA::DepoisDeGravar(bool inserindo)
{
    CadastroBase::DepoisDeGravar(inserindo);
    EmpresaAtualGravada();
}

// The user may have moved to another company. With 1 as the working company and 3 on show, closing
// brings row 1 back, and only then does the base class close the form.
void TCADEMPRESA::FormClose(CloseAction &action)
{
    // the other forms read the working company from the shared dataset
    RecarregarEmpresaAtual();
    Form::FormClose(action);
}

// Reads the activity from the record, not from the combo. A closed or empty dataset, or a missing
// column, gives an empty string, which numeroAtividade() reports as not ok.
QString TCADEMPRESA::atividadeAtual()
{
    ClientDataSet &e = Dados();
    const Field *f = e.Active() && !e.IsEmpty() ? e.FindField(QStringLiteral("SIMPLES_ATIVIDADE")) : nullptr;
    return f ? f->AsString() : QString();
}

// Queries the bands again for one activity and then looks for the company's own. "02 - Indústria"
// queries with 2, and an empty text queries with 1, so the grid has an activity to show even for a
// company that has chosen none.
void TCADEMPRESA::carregarSimples(const QString &atividade, bool avisar)
{
    bool ok = false;
    int numero = numeroAtividade(atividade, &ok);
    if (!ok)
        numero = 1;
    ClientDataSet &tabela = Simples();
    // The table is shared with the band register, so it may still be in the middle of an edit.
    // That edit is dropped before the query is opened again with another activity.
    if (tabela.State() == DataSetState::Edit || tabela.State() == DataSetState::Insert)
        tabela.Cancel();
    AbrirConsulta(DMSimples->SQL_TABELA, tabela, {numero});
    tabela.First();
    // The positioning must stay on the left of the &&: it moves the grid cursor as a side effect,
    // and with the operands swapped it would be skipped whenever no notice is wanted.
    if (!posicionarSimples() && avisar)
        Dialogs::Information(QStringLiteral("Tabela do simples nacional informada não encontrada !"));
}

// Moves the band cursor to the row whose CODIGO equals the company's TABELA_SN. The result says
// whether something is amiss, not whether the cursor moved: a company without a band returns true
// and leaves the cursor alone. A code that is not among the bands returns false with the cursor on
// the first row.
bool TCADEMPRESA::posicionarSimples()
{
    ClientDataSet &e = Dados();
    const Field *tabela = e.Active() && !e.IsEmpty() ? e.FindField(QStringLiteral("TABELA_SN")) : nullptr;
    // a company that names no band misses none
    if (!tabela || tabela->IsNull())
        return true;
    ClientDataSet &bandas = Simples();
    if (!bandas.Active() || bandas.IsEmpty())
        return false;
    if (bandas.Locate(QStringLiteral("CODIGO"), {tabela->Value()}))
        return true;
    bandas.First();
    return false;
}

// Takes the activity and the band code from the company record and lets CreditoIcmsDaFaixa() work
// out the rate. The result goes into the dataset only, so cancelling the edit discards it too.
void TCADEMPRESA::calcularAliquotaSimples()
{
    // the bands are shared by every company: the company's own rate is
    // computed from its band, the band itself is never written here
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &e = Dados();
    if (!e.Active() || e.IsEmpty())
        return;
    bool ok = false;
    const int atividade = numeroAtividade(atividadeAtual(), &ok);
    // No fallback to activity 1 here, unlike in carregarSimples(): that one only fills a grid,
    // whereas this result is stored with the company.
    if (!ok) {
        Dialogs::Error(QStringLiteral("Informe a atividade do Simples Nacional !"));
        return;
    }
    // The column may be written only while the record is being edited or inserted. In any other
    // state Enter changes nothing.
    if (e.State() != DataSetState::Edit && e.State() != DataSetState::Insert)
        return;
    const Field &faixa = e.FieldByName(QStringLiteral("TABELA_SN"));
    // A company without a band passes 0 as its band code.
    const Decimal credito =
        referencias::CreditoIcmsDaFaixa(dm().CONEXAO, atividade, faixa.IsNull() ? 0 : int(faixa.AsInteger()));
    e.FieldByName(QStringLiteral("INDICE_SIMPLES")).setValue(QVariant::fromValue(credito));
}

// Checks the typed text instead of the record, which may not have received it yet. A text that is
// no number fails without a query, because ok is tested first. On failure the focus returns to the
// edit and the caller swallows the key.
bool TCADEMPRESA::conferirCidade()
{
    auto *edit = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbCidade")));
    bool ok = false;
    const long long cidade = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
    if (ok && AbrirConsulta(dm().SQL_CIDADE, dm().CIDADE, {cidade}))
        return true;
    Dialogs::Error(QStringLiteral("Cidade Não Encontrada !!!"));
    if (edit)
        edit->setFocus();
    return false;
}

// The result tells whether F1 has been used up, not whether something was picked. It is true for
// the code fields even when the search is left without a choice or the record is not being edited,
// and false elsewhere, so that the base class still gets the key.
bool TCADEMPRESA::pesquisar(QWidget *foco)
{
    const QString nome = foco ? foco->objectName() : QString();
    if (nome == QLatin1String("dbEmpresa")) {
        // any company, in any state but while a record is being typed
        if (editando())
            return true;
        const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_EMPRESA"));
        activateWindow();
        if (!codigo.isEmpty()) {
            // The newly loaded company may have another activity and band, so the grid has to
            // follow it.
            Carregar(codigo);
            carregarSimples(atividadeAtual(), true);
        }
        return true;
    }
    for (const Busca &b : kBuscas) {
        if (nome != QLatin1String(b.controle))
            continue;
        // Outside an edit there is no record to take the pick, so the search is not even opened.
        if (!editando())
            return true;
        const QString codigo = ::AbrirPesquisa(QString::fromLatin1(b.pesquisa));
        activateWindow();
        if (!codigo.isEmpty()) {
            // Flushes pending typing first. In the opposite order, the text left in the edit could
            // be written over the picked code.
            FieldDataLink::UpdateRecord(DATASOURCE);
            Dados().FieldByName(QString::fromLatin1(b.coluna)).setAsString(codigo);
        }
        foco->setFocus();
        return true;
    }
    return false;
}

// The order of the checks matters: the grid comes first, then F1, then the Enter actions of single
// fields, and what remains goes to the base class. Returning true ends the handling of the key.
// Most of the Enter actions still fall through, so the base class also does its usual work for
// Enter.
bool TCADEMPRESA::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (foco == dbgSimples) {
        // the grid takes its own keys; Enter opens the band's register
        if (enter) {
            AbrirFormulario(QStringLiteral("TCADSimples"));
            activateWindow();
            // The register may have changed the bands, so they are read again and the cursor is
            // put back on the company's band.
            carregarSimples(atividadeAtual(), false);
            return true;
        }
        // Leaves the key to the grid. CadastroBase::FormKeyDown() is not called for it while the
        // grid has the focus.
        return false;
    }
    if (e->key() == Qt::Key_F1 && pesquisar(foco))
        return true;
    if (enter && foco) {
        const QString nome = foco->objectName();
        // An unknown city uses up the Enter, so the base class does not act on it and the focus
        // stays in the field.
        if (nome == QLatin1String("dbCidade") && editando() && !conferirCidade())
            return true;
        if (nome == QLatin1String("dbTabelaSn")) {
            // The typed band code must reach the record before posicionarSimples() reads it from
            // there.
            FieldDataLink::UpdateRecord(DATASOURCE);
            posicionarSimples();
        }
        if (nome == QLatin1String("dbIndiceSimples"))
            calcularAliquotaSimples();
        // The base class handles the key first, since Enter in this field loads the typed company
        // (enterCarregaCodigo). The bands are read afterwards, from the row then on show. A record
        // being inserted is left out, as no stored company is loaded for it.
        if (nome == QLatin1String("dbEmpresa") && Dados().State() != DataSetState::Insert) {
            const bool r = CadastroBase::FormKeyDown(e);
            carregarSimples(atividadeAtual(), true);
            return r;
        }
    }
    return CadastroBase::FormKeyDown(e);
}

// Fills the defaults of a company just being inserted. They go through the dataset, so the user
// sees them in the controls and can change those that have a field on this form.
void TCADEMPRESA::NovoRegistro(ClientDataSet &e)
{
    auto put = [&](const char *coluna, const QVariant &v) { e.FieldByName(QString::fromLatin1(coluna)).setValue(v); };
    // Only starting values: Validar() still looks up both codes in their tables and stops the save
    // if they are not registered.
    put("RESPONSAVEL", 1);
    put("CONTADOR", 1);
    put("CNAE", 4729699);
    put("NATUREZA_JURIDICA", 2062);
    // These accounts have no field on this form, so a new company keeps account 1 in them until
    // they are changed elsewhere.
    for (const char *plano : {"PLANO_RECEBER", "PLANO_BAIXA_RECEBER", "PLANO_JURO_RECEBER", "PLANO_DESCONTO_RECEBER",
                              "PLANO_PAGAR", "PLANO_BAIXA_PAGAR", "PLANO_JURO_PAGAR", "PLANO_DESCONTO_PAGAR"})
        put(plano, 1);
    // the placeholders of a new record, an active company, the current NF-e layout
    put("CNPJ", QStringLiteral("00.000.000/0000-00"));
    put("CEP", QStringLiteral("00.000-000"));
    put("ATIVA", QStringLiteral("S"));
    // Relies on VersoesNFe() being non-empty and listing the wanted layout first.
    put("NFE_VERSAO", EscolhasEmpresa::VersoesNFe().front());
    // Must run before the next line, which copies USUARIO_DATA into CADASTRO. Without the stamp
    // there would be no date to copy.
    CarimbarAuditoria(e);
    put("CADASTRO", e.FieldByName(QStringLiteral("USUARIO_DATA")).Value());
}

// Decides whether the record may be saved: first the right to alter, then the required columns,
// then the two registered persons. It stops at the first failure with one message and, for a
// field, puts the focus there.
bool TCADEMPRESA::Validar()
{
    // definicao() switches aplicaDireitos off, so the question about the right to alter is put
    // here.
    if (DMUsuario && !PermissaoAlterar())
        return false;
    ClientDataSet &e = Dados();
    for (const Obrigatorio &o : kObrigatorios) {
        const Field &f = e.FieldByName(QString::fromLatin1(o.coluna));
        // A text of nothing but blanks counts as missing, just like null.
        if (f.IsNull() || f.AsString().trimmed().isEmpty()) {
            Dialogs::Warning(QString::fromUtf8(o.aviso));
            if (QWidget *w = controle(QString::fromLatin1(o.controle)))
                w->setFocus();
            return false;
        }
    }
    // the legal representative and the accountant are registered persons
    const struct {
        const char *sql, *controle, *aviso;
        long long codigo;
    } pessoas[] = {
        {"SELECT 1 FROM RESPONSAVEL WHERE RESPONSAVEL = :CODIGO", "dbResponsavel",
         "Responsável legal não cadastrado !\rCadastre-o em Arquivos > 2 - Cadastro - Responsável Legal ou escolha-o com [F1].",
         InteiroDoCampo(e, "RESPONSAVEL")},
        {"SELECT 1 FROM CONTADOR WHERE CONTADOR = :CODIGO", "dbContador",
         "Contador não cadastrado !\rCadastre-o em Arquivos > 3 - Cadastro - Contador ou escolha-o com [F1].",
         InteiroDoCampo(e, "CONTADOR")},
    };
    // The codes were read after the loop above, so neither column is null by now. The query
    // returns a row exactly when the code exists, and the first person not found ends the check.
    for (const auto &p : pessoas) {
        if (PrimeiraLinha(dm().CONEXAO, p.sql, {p.codigo}))
            continue;
        Dialogs::Warning(QString::fromUtf8(p.aviso));
        if (QWidget *w = controle(QString::fromLatin1(p.controle)))
            w->setFocus();
        return false;
    }
    return true;
}

// Takes the place of a plain delete of the row. The working company is refused before the
// confirmation is asked, because the session and the other forms depend on its row.
// ExcluirEmpresa() may still decline, for instance when other tables hold rows of the company, and
// its reason is then shown.
void TCADEMPRESA::Excluir(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return;
    const int empresa = int(dbvalue::toInt(dados.FieldByName(QStringLiteral("EMPRESA")).Value()));
    if (empresa == EmpresaAtual) {
        Dialogs::Warning(QStringLiteral("A empresa em uso não pode ser excluída !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    const ExclusaoEmpresa r = ExcluirEmpresa(dm().CONEXAO, dados);
    if (!r.excluida)
        Dialogs::Warning(TextoRecusaExclusao(r));
}

// Prints the row on show, not a list of companies, and does nothing when there is none. The sheet
// carries today's date, and RELATORIO is a member, so the printed text outlives this call.
void TCADEMPRESA::Listagem()
{
    ClientDataSet &e = Dados();
    if (!e.Active() || e.IsEmpty())
        return;
    ImprimirFichaEmpresa(RELATORIO, e, QDate::currentDate());
}
