#include "cte_forms.h"

#include "cte_assembly.h"
#include "cte_bookkeeping.h"
#include "cte_data_module.h"
#include "cte_values.h"
#include "dacte.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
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
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"
#include "edocs/component/cte_util.h"
#include "invoicing/fiscal_numbering.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>

#include <exception>

namespace {

Connection &conexao() { return VIVudorov->CONEXAO; }
TDMCTe &dm()
{
    CriarDMCTe();
    return *DMCTe;
}

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, const char *aba, int largura = 80)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura,
                      QString::fromUtf8(aba));
}
CampoCadastro painel(const char *nome, const char *aba, const char *rotulo = "")
{
    return PainelProprio(QString::fromLatin1(nome), QString::fromUtf8(aba), QString::fromUtf8(rotulo));
}
CampoCadastro exibe(const char *controle, const char *coluna, const char *rotulo, const char *aba, int largura = 240)
{
    return SoExibe(campo(controle, coluna, rotulo, aba, largura));
}

const char kDados[] = "Dados";
const char kTotal[] = "Total";
const char kVolumes[] = "Volumes";
const char kDocumentos[] = "Documentos Originários";

struct CodigoCTe {
    const char *controle, *coluna, *pesquisa;
};
const CodigoCTe kCodigos[] = {
    {"dbTransacao", "TRANSACAO", "TPESQUISA_TRANSACAO"},
    {"dbEmitente", "EMITENTE", "TPESQUISA_CLIENTE"},
    {"dbRemetente", "REMETENTE", "TPESQUISA_CLIENTE"},
    {"dbTomador", "TOMADOR", "TPESQUISA_CLIENTE"},
    {"dbDestinatario", "DESTINATARIO", "TPESQUISA_CLIENTE"},
    {"dbFormaPgto", "FORMAPGTO", "TPESQUISA_FORMAPGTO"},
    {"dbEspecie", "ESPECIE", "TPESQUISA_ESPECIE"},
    {"dbProduto", "PRODUTO", "TPESQUISA_PRODUTO"},
    {"dbOrigem", "CIDADE_ORIGEM", "TPESQUISA_CIDADE"},
    {"dbDestino", "CIDADE_DESTINO", "TPESQUISA_CIDADE"},
    {"dbModalidade", "MODALIDADE", "TPESQUISA_CTe_Modalidade"},
    {"dbTipoServico", "TIPOSERVICO", "TPESQUISA_CTe_Servico"},
};

const char *const kTotais[][3] = {
    {"dbTotalMercadoria", "TOTAL_MERCADORIA", "Total Mercadoria"},
    {"dbFretePeso", "TOTAL_FRETE_PESO", "Frete Peso"},
    {"dbFreteValor", "TOTAL_FRETE_VALOR", "Frete Valor"},
    {"dbDespacho", "TOTAL_DESPACHO", "Despacho"},
    {"dbGris", "TOTAL_GRIS", "GRIS"},
    {"dbPedagio", "TOTAL_PEDAGIO", "Pedágio"},
    {"dbColeta", "TOTAL_COLETA", "Coleta"},
    {"dbImpostoRepassado", "TOTAL_IMPOSTO_REPASSADO", "Imposto repassado"},
    {"dbTotal", "TOTAL", "Total Conhecimento"},
    {"dbBaseICMS", "BC_ICMS", "Base Cálculo ICMS"},
    {"dbICMS", "ICMS", "Total ICMS"},
    {"dbAliquotaICMS", "ALIQUOTA_ICMS", "Alíquota ICMS"},
};

const char *const kVolumesCampos[][3] = {
    {"dbQuantidadePares", "QUANTIDADE_PARES", "Quantidade Pares"},
    {"dbVolumes", "VOLUMES", "Volumes"},
    {"dbPesoCubado", "PESO_CUBADO", "Peso Cubado"},
    {"dbPesoReal", "PESO_REAL", "Peso Real"},
    {"dbPesoCalculado", "PESO_CALCULADO", "Peso Calculado"},
};

QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

int *&esperaMs()
{
    static int padrao = 3000;
    static int *p = &padrao;
    return p;
}

TfrmSPEDCTe::FabricaCTeUtil &fabrica()
{
    static TfrmSPEDCTe::FabricaCTeUtil f;
    return f;
}

std::unique_ptr<CTeUtil> componente()
{
    if (fabrica())
        return fabrica()();
    return std::make_unique<CTeUtil>();
}

// what the dialog keeps between its calls in one program run
struct Kept {
    QString recibo, assinado, compartilhado;
    int codigo = 0;
};
Kept &mantido()
{
    static Kept k;
    return k;
}

QString pastaXML()
{
    try {
        return Deployment::current().mapDriveC(QStringLiteral("c:\\XML"));
    } catch (const std::exception &) {
        return QDir::temp().filePath(QStringLiteral("XML"));
    }
}

} // namespace

// ============================================================ TfrmCTe

DefinicaoCadastro TfrmCTe::definicao()
{
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TfrmCTe"), QStringLiteral("Conhecimento de Frete Eletrônico"),
                                             QStringLiteral("CTE"), QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("EMITENTE");
    d.auditoria = {QStringLiteral("USUARIO"), QStringLiteral("TERMINAL"), QStringLiteral("USUARIO_DATA"),
                   QStringLiteral("USUARIO_HORA")};
    d.focoNovo = QStringLiteral("dbTransacao");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - "),
                QStringLiteral("F8 - "),         QStringLiteral("F9 - Sair")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Data Emissão", kDados, 90);
    emissao.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro previsao = campo("dbPrevisao", "PREVISAO", "Previsão Entrega", kDados, 90);
    previsao.mascara = emissao.mascara;
    d.campos = {painel("pnlLancamento", kDados, "Lançamento"),
                ComBusca(campo("dbTransacao", "TRANSACAO", "Transação", kDados)),
                exibe("dbNomeTransacao", "NOME_TRANSACAO", "", kDados),
                SoLeitura(campo("dbCTe", "CTE", "CTe", kDados)),
                emissao,
                exibe("dbDiaEmissao", "DIA_EMISSAO", "", kDados, 120),
                SoLeitura(campo("dbChave", "CHAVE", "Chave Acesso", kDados, 330)),
                ComBusca(campo("dbEmitente", "EMITENTE", "Emitente", kDados)),
                exibe("dbNomeEmitente", "NOME_EMITENTE", "", kDados),
                ComBusca(campo("dbRemetente", "REMETENTE", "Remetente", kDados)),
                exibe("dbNomeRemetente", "NOME_REMETENTE", "", kDados),
                ComBusca(campo("dbTomador", "TOMADOR", "Tomador", kDados)),
                exibe("dbNomeTomador", "NOME_TOMADOR", "", kDados),
                campo("dbTipoTomador", "TIPO_TOMADOR", "Tipo Tomador", kDados, 60),
                ComBusca(campo("dbDestinatario", "DESTINATARIO", "Destinatário", kDados)),
                exibe("dbNomeDestinatario", "NOME_DESTINATARIO", "", kDados),
                ComBusca(campo("dbFormaPgto", "FORMAPGTO", "Forma Pagamento", kDados)),
                exibe("dbNomeForma", "NOME_FORMA", "", kDados),
                ComBusca(campo("dbEspecie", "ESPECIE", "Espécie", kDados)),
                exibe("dbNomeEspecie", "NOME_ESPECIE", "", kDados),
                ComBusca(campo("dbProduto", "PRODUTO", "Produto Predominante", kDados)),
                exibe("dbNomeProduto", "NOME_PRODUTO", "", kDados),
                ComBusca(campo("dbOrigem", "CIDADE_ORIGEM", "Origem Prestação Serviço", kDados)),
                exibe("dbNomeOrigem", "NOME_ORIGEM", "", kDados),
                ComBusca(campo("dbDestino", "CIDADE_DESTINO", "Destino Prestação Serviço", kDados)),
                exibe("dbNomeDestino", "NOME_DESTINO", "", kDados),
                ComBusca(campo("dbModalidade", "MODALIDADE", "Modalidade", kDados, 60)),
                ComBusca(campo("dbTipoServico", "TIPOSERVICO", "Tipo Serviço", kDados, 60)),
                previsao,
                exibe("dbDiaPrevisao", "DIA_PREVISAO", "", kDados, 120),
                SoLeitura(campo("dbEscrituracaoFiscal", "ESCRITURACAO_FISCAL", "Número Escrituração Fiscal", kDados)),
                SoLeitura(campo("dbEscrituracaoContabil", "ESCRITURACAO_CONTABIL", "Número Escrituração Contábil", kDados)),
                exibe("dbUsuario", "USUARIO", "Usuário", kDados, 160),
                exibe("dbTerminal", "TERMINAL", "Terminal", kDados, 160),
                exibe("dbData", "USUARIO_DATA", "Data", kDados, 100),
                exibe("dbHora", "USUARIO_HORA", "Hora", kDados, 100),
                painel("pnlBotoes", kDados)};
    for (const auto &t : kTotais)
        d.campos.push_back(campo(t[0], t[1], t[2], kTotal, 110));
    for (const auto &v : kVolumesCampos)
        d.campos.push_back(campo(v[0], v[1], v[2], kVolumes, 110));
    CampoCadastro grade = painel("pnlDocumentos", kDocumentos);
    grade.preenche = true;
    d.campos.push_back(grade);
    d.campos.push_back(painel("pnlBotoesDocumentos", kDocumentos));
    return d;
}

DefinicaoDocumento TfrmCTe::documento()
{
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbLancamento"), QStringLiteral("pnlLancamento"),
                                             QStringLiteral("NUMERO"), QStringLiteral("CTE"),
                                             QStringLiteral("GEN_NUMERO_SAIDA"),
                                             "SELECT MAX(NUMERO) AS ULTIMO FROM CTE WHERE EMPRESA = :EMPRESA");
    d.codigos = CodigosDe(kCodigos);
    d.focoEsc = QStringLiteral("dbLancamento");
    return d;
}

TfrmCTe::TfrmCTe(QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao(), dm().SQL_CTE, dm().CTe, parent)
{
    montarTela();
}

TfrmCTe::~TfrmCTe()
{
    if (DMCTe)
        DMCTe->CTe.Close();
}

void TfrmCTe::montarTela()
{
    dbLancamento = MontarCaixaNumero();
    pnlUltimo = MontarUltimo();
    cmdCTe = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdCTe"), QStringLiteral("CTe"));
    cmdEscritura = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdEscritura"), QStringLiteral("Escrituração Fiscal"));
    cmdContabilidade = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdContabilidade"),
                                     QStringLiteral("Escrituração Contábil"));
    connect(cmdCTe, &QPushButton::clicked, this, [this] { cmdCTeClick(); });
    connect(cmdEscritura, &QPushButton::clicked, this, [this] { cmdEscrituraClick(); });
    connect(cmdContabilidade, &QPushButton::clicked, this, [this] { cmdContabilidadeClick(); });
    auto *fonte = new DataSource(&DMCTe->DOCUMENTO, this);
    dbgDocumentos = MontarGradeItens(new ModeloGradeEditavel({{QStringLiteral("TIPO"), QStringLiteral("Tipo"), true, 60},
                                                              {QStringLiteral("CHAVE"), QStringLiteral("Chave Acesso"), true, 320},
                                                              {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), true, 130},
                                                              {QStringLiteral("CPF"), QStringLiteral("CPF"), true, 110},
                                                              {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), true, 90},
                                                              {QStringLiteral("SERIE"), QStringLiteral("Série"), true, 50},
                                                              {QStringLiteral("MODELO"), QStringLiteral("Modelo"), true, 50}}),
                                     fonte, QStringLiteral("pnlDocumentos"), QStringLiteral("dbgDocumentos"));
    cmdIncluir = BotaoNoPainel(QStringLiteral("pnlBotoesDocumentos"), QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = BotaoNoPainel(QStringLiteral("pnlBotoesDocumentos"), QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { cmdIncluirClick(); });
}

void TfrmCTe::FormShow()
{
    AbrirNoTamanho(this, QSize(1000, 640));
    Form::FormShow();
    {
        AguardeProcessando aguarde;
        AjustarGerador(conexao(), QStringLiteral("CTE"), QStringLiteral("NUMERO"), QStringLiteral("GEN_NUMERO_SAIDA"));
        MostraUltimo();
        AbrirDocumento(0);
    }
    FocarControle(QStringLiteral("dbLancamento"));
}

int TfrmCTe::numeroAtual() { return int(InteiroDoCampo(Dados(), "NUMERO")); }

bool TfrmCTe::AbrirDocumento(int numero)
{
    const QVariantList chave{EmpresaAtual, numero};
    AbrirConsulta(DMCTe->SQL_CTE, DMCTe->CTe, chave);
    AbrirConsulta(DMCTe->SQL_DOCUMENTO, DMCTe->DOCUMENTO, chave);
    AtualizarBotoes();
    return !DMCTe->CTe.IsEmpty();
}

std::vector<ClientDataSet *> TfrmCTe::LinhasDoDocumento() { return {&DMCTe->DOCUMENTO}; }

void TfrmCTe::NovoRegistro(ClientDataSet &ds)
{
    const int numero = int(LancamentoNFSaida(conexao()));
    NumeroNFSaida = numero;
    const QDate hoje = QDate::currentDate();
    DefinirCampo(ds, "NUMERO", numero);
    // the CT-e number is taken in the saving transaction; shown as 0 until then
    DefinirCampo(ds, "CTE", 0);
    DefinirCampo(ds, "EMISSAO", hoje);
    DefinirCampo(ds, "PREVISAO", hoje);
    DefinirCampo(ds, "TRANSACAO", 1);
    DefinirCampo(ds, "CFOP", 5929);
    DefinirCampo(ds, "MODALIDADE", 1);
    DefinirCampo(ds, "TIPOCTE", 0);
    DefinirCampo(ds, "TIPOSERVICO", 0);
    DefinirCampo(ds, "TIPO_TOMADOR", 0);
    DefinirCampo(ds, "FORMAPGTO", 1);
    DefinirCampo(ds, "ESPECIE", 1);
    for (const char *c : {"EMITENTE", "REMETENTE", "TOMADOR", "DESTINATARIO", "PRODUTO", "ESCRITURACAO_FISCAL",
                          "ESCRITURACAO_CONTABIL"})
        DefinirCampo(ds, c, 0);
    const int cidade = EmpresaCidade.trimmed().toInt();
    DefinirCampo(ds, "CIDADE_ORIGEM", cidade);
    DefinirCampo(ds, "CIDADE_DESTINO", cidade);
    DefinirCampo(ds, "ALIQUOTA_ICMS", dec(AliquotaIcmsCTePadrao));
    CarimbarAuditoria(ds);
    AbrirConsulta(DMCTe->SQL_DOCUMENTO, DMCTe->DOCUMENTO, {EmpresaAtual, numero});
}

QString TfrmCTe::Pesquisar(const QString &classe) { return ::AbrirPesquisa(classe); }

bool TfrmCTe::EnterNoCabecalho(const QString &controle)
{
    ClientDataSet &ds = Dados();
    if (ds.State() != DataSetState::Insert)
        return true;
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (controle == QLatin1String("dbTotalMercadoria")) {
        const Decimal aliquota = ds.FieldByName(QStringLiteral("ALIQUOTA_ICMS")).IsNull()
                                     ? AliquotaIcmsCTePadrao
                                     : DecimalDoCampo(ds, "ALIQUOTA_ICMS");
        const ValoresCTe v = ValoresDaMercadoria(DecimalDoCampo(ds, "TOTAL_MERCADORIA"), aliquota);
        DefinirCampo(ds, "TOTAL", dec(v.total));
        DefinirCampo(ds, "BC_ICMS", dec(v.baseIcms));
        DefinirCampo(ds, "ICMS", dec(v.icms));
    } else if (controle == QLatin1String("dbEmitente") || controle == QLatin1String("dbRemetente")) {
        // the service starts at the sender's city (the issuer's while no sender is given)
        const int remetente = int(InteiroDoCampo(ds, "REMETENTE"));
        const int cliente = remetente ? remetente : int(InteiroDoCampo(ds, "EMITENTE"));
        if (const int cidade = cliente ? DMCTe->CidadeDoCliente(cliente) : 0)
            DefinirCampo(ds, "CIDADE_ORIGEM", cidade);
    } else if (controle == QLatin1String("dbDestinatario")) {
        if (const int cliente = int(InteiroDoCampo(ds, "DESTINATARIO")))
            if (const int cidade = DMCTe->CidadeDoCliente(cliente))
                DefinirCampo(ds, "CIDADE_DESTINO", cidade);
    }
    return true;
}

bool TfrmCTe::Validar()
{
    ClientDataSet &ds = Dados();
    if (InteiroDoCampo(ds, "CIDADE_ORIGEM") == 0) {
        Dialogs::Warning(QStringLiteral("Informe a cidade origem !"));
        FocarControle(QStringLiteral("dbOrigem"));
        return false;
    }
    if (InteiroDoCampo(ds, "CIDADE_DESTINO") == 0) {
        Dialogs::Warning(QStringLiteral("Informe a cidade destino !"));
        FocarControle(QStringLiteral("dbDestino"));
        return false;
    }
    ClientDataSet &docs = DMCTe->DOCUMENTO;
    if (docs.State() != DataSetState::Browse)
        docs.Post();
    if (docs.RecordCount() == 0) {
        Dialogs::Warning(QStringLiteral("Informe os documentos originários do CT-e !"));
        FocarControle(QStringLiteral("dbgDocumentos"));
        return false;
    }
    return true;
}

void TfrmCTe::AntesDeGravar(Connection &c, ClientDataSet &ds, bool inserindo)
{
    if (inserindo || InteiroDoCampo(ds, "CTE") == 0) {
        // the company's next CT-e number, under the unique key (EMPRESA, CTE);
        // the company row taken first, so two workstations saving at once
        // take their numbers one after the other (the second save meets the
        // first's transaction and runs again with the number it left)
        ::Query trava(&c);
        trava.setSQL(QStringLiteral("UPDATE EMPRESA SET CTE_RNTRC = CTE_RNTRC WHERE EMPRESA = :EMPRESA"));
        trava.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        trava.ExecSQL();
        ::Query q(&c);
        q.setSQL(QStringLiteral("SELECT COALESCE(MAX(CTE), 0) + 1 FROM CTE WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.Open();
        DefinirCampo(ds, "CTE", q.rows().front().at(0));
    }
    GravarLinhas(DMCTe->DOCUMENTO);
}

bool TfrmCTe::Grava()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    AguardeProcessando aguarde;
    return GravarDocumento();
}

void TfrmCTe::Excluir(ClientDataSet &ds)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    const int numero = numeroAtual();
    try {
        RepetirEmConflito(conexao(), [&] {
            TransactionScope tx(conexao());
            ::Query q(&conexao());
            q.setSQL(QStringLiteral("delete from cte_documento where empresa = :empresa and numero = :numero"));
            q.setParam(QStringLiteral("empresa"), EmpresaAtual);
            q.setParam(QStringLiteral("numero"), numero);
            q.ExecSQL();
            q.setSQL(QStringLiteral("delete from cte where empresa = :empresa and numero = :numero"));
            q.setParam(QStringLiteral("empresa"), EmpresaAtual);
            q.setParam(QStringLiteral("numero"), numero);
            q.ExecSQL();
            tx.commit();
        });
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return;
    }
    Q_UNUSED(ds);
    AbrirDocumento(0);
    MostraUltimo();
}

void TfrmCTe::cmdIncluirClick()
{
    if (!editando())
        return;
    // the next sequence after the last row (1 for an empty list)
    ClientDataSet &docs = DMCTe->DOCUMENTO;
    if (docs.State() != DataSetState::Browse)
        docs.Post();
    int sequencia = 1;
    if (!docs.IsEmpty()) {
        docs.Last();
        sequencia = int(InteiroDoCampo(docs, "SEQUENCIA")) + 1;
    }
    docs.Append();
    DefinirCampo(docs, "EMPRESA", EmpresaAtual);
    DefinirCampo(docs, "NUMERO", numeroAtual());
    DefinirCampo(docs, "SEQUENCIA", sequencia);
    DefinirCampo(docs, "TIPO", QStringLiteral("NFE"));
    FocarControle(QStringLiteral("dbgDocumentos"));
}

void TfrmCTe::cmdEscrituraClick()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações !"));
        return;
    }
    const int numero = numeroAtual();
    if (!numero)
        return;
    EscrituracaoCTe r;
    const bool ok = Executar([&] {
        r = EscriturarCTe(conexao(), EmpresaAtual, numero,
                          {NomeProprio(UsuarioAtual), NomeProprio(NomeTerminal), QDate::currentDate(), QTime::currentTime()});
    });
    if (!ok)
        return;
    AbrirDocumento(numero);
    if (r.existente) {
        Dialogs::Information(QStringLiteral("Essa CTe Já Foi Escriturado !"));
        NumeroNFSaida = r.numero;
        AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
        return;
    }
    Dialogs::Information(QStringLiteral("Escrituração Fiscal Realizada !"));
}

void TfrmCTe::cmdContabilidadeClick()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações !"));
        return;
    }
    const int numero = numeroAtual();
    if (!numero)
        return;
    EscrituracaoCTe r;
    if (!Executar([&] { r = ContabilizarCTe(conexao(), EmpresaAtual, numero, QDate::currentDate()); }))
        return;
    AbrirDocumento(numero);
    if (r.existente) {
        Dialogs::Information(QStringLiteral("Essa CTe Já Foi Escriturado !"));
        return;
    }
    LancamentoContabil = r.numero;
    Dialogs::Information(QStringLiteral("Escrituração Contábil Realizada !"));
}

void TfrmCTe::cmdCTeClick()
{
    if (numeroAtual() == 0 || editando())
        return;
    AbrirFormulario(QStringLiteral("TfrmSPEDCTe"));
    AbrirDocumento(numeroAtual());
}

// ============================================================ pick lists

PesquisaListaCTe::PesquisaListaCTe(const QString &classe, const QString &titulo, const QStringList &itens,
                                   int tamanhoCodigo, bool ordenada)
    : tamanhoCodigo_(tamanhoCodigo)
{
    setObjectName(classe);
    setWindowTitle(titulo);
    auto *l = new QVBoxLayout(this);
    lstItens = new QListWidget(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    QStringList lista = itens;
    if (ordenada)
        lista.sort();
    lstItens->addItems(lista);
    lstItens->setCurrentRow(0);
    l->addWidget(lstItens);
    lstItens->installEventFilter(this);
    connect(lstItens, &QListWidget::itemDoubleClicked, this, [this] { Escolher(); });
}

void PesquisaListaCTe::Escolher()
{
    if (QListWidgetItem *i = lstItens->currentItem())
        RetornoPesquisa = i->text().left(tamanhoCodigo_).trimmed();
    setModalResult(mrOk);
}

bool PesquisaListaCTe::eventFilter(QObject *alvo, QEvent *evento)
{
    // the keys typed in the list: a character (Enter included) picks, Esc gives up
    if (alvo == lstItens && evento->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(evento);
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
            || !e->text().trimmed().isEmpty())
            return FormKeyDown(e);
    }
    return Form::eventFilter(alvo, evento);
}

bool PesquisaListaCTe::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        RetornoPesquisa.clear();
        setModalResult(mrCancel);
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || !e->text().trimmed().isEmpty()) {
        Escolher();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ============================================================ TfrmSPEDCTe

TfrmSPEDCTe::TfrmSPEDCTe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmSPEDCTe"));
    setWindowTitle(QStringLiteral("Conhecimento Eletrônico de Frete"));
    auto *l = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Espécie da Mensagem :"), this));
    cboEspecie = new QComboBox(this);
    cboEspecie->setObjectName(QStringLiteral("cboEspecie"));
    cboEspecie->addItems({QStringLiteral("cte_v4.00.xsd"), QStringLiteral("consSitCTe_v4.00.xsd")});
    linha->addWidget(cboEspecie, 1);
    l->addLayout(linha);
    l->addWidget(new QLabel(QStringLiteral("Resposta WS"), this));
    rtfRetWS = new QTextEdit(this);
    rtfRetWS->setObjectName(QStringLiteral("rtfRetWS"));
    rtfRetWS->setReadOnly(true);
    l->addWidget(rtfRetWS, 1);
    mXML = new QPlainTextEdit(this);
    mXML->setObjectName(QStringLiteral("mXML"));
    l->addWidget(mXML, 2);
    auto *botoes = new QHBoxLayout;
    auto botao = [&](const char *nome, const char *rotulo) {
        auto *b = new QPushButton(QString::fromUtf8(rotulo), this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    cmdEnviar = botao("cmdEnviar", "&Enviar CT-e");
    cmdDanfe = botao("cmdDanfe", "&DANFE");
    cmdCancelar = botao("cmdCancelar", "&Cancelar");
    cmdFinalizar = botao("cmdFinalizar", "&Finalizar");
    l->addLayout(botoes);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    l->addWidget(StatusBar);
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdDanfe, &QPushButton::clicked, this, [this] { cmdDanfeClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { close(); });
}

TfrmSPEDCTe::~TfrmSPEDCTe() = default;

void TfrmSPEDCTe::DefinirFabrica(FabricaCTeUtil f) { fabrica() = std::move(f); }
void TfrmSPEDCTe::DefinirEspera(int ms) { *esperaMs() = ms; }

void TfrmSPEDCTe::FormShow()
{
    Form::FormShow();
    ClientDataSet &t = dm().CTe;
    empresa_ = EmpresaAtual;
    numero_ = t.IsEmpty() ? 0 : int(InteiroDoCampo(t, "NUMERO"));
    statusCarregado_ = t.IsEmpty() ? 0 : int(InteiroDoCampo(t, "STATUS"));
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT NFE_CERTIFICADO, CTE_WS, CTE_EMISSOR, CTE_VERSAO, CTE_AMBIENTE, CTE_RODAPE FROM EMPRESA "
                            "WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa_);
    q.Open();
    auto v = [&](const char *c) { return TextoDoValor(q.value(QString::fromLatin1(c))); };
    ajustes_.certificado = v("NFE_CERTIFICADO");
    ajustes_.ws = v("CTE_WS");
    ajustes_.emissor = v("CTE_EMISSOR");
    ajustes_.versao = v("CTE_VERSAO");
    ajustes_.ambiente = AmbienteCTe(v("CTE_AMBIENTE"));
    ajustes_.rodape = v("CTE_RODAPE");
}

bool TfrmSPEDCTe::GerarXML()
{
    mXML->clear();
    try {
        OpcoesDocumentoCTe o;
        o.pasta = pastaXML();
        const DocumentoCTe d = GerarXMLCTe(conexao(), empresa_, numero_, o);
        chave_ = d.chave;
        mXML->setPlainText(QString::fromUtf8(d.xml));
        return true;
    } catch (const ErroDocumentoCTe &e) {
        Dialogs::Error(e.mensagem());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
    return false;
}

void TfrmSPEDCTe::cmdEnviarClick()
{
    if (statusCarregado_ == 100) {
        Dialogs::Information(QStringLiteral("CTe já foi transmitido !"));
        return;
    }
    // a document that could not be assembled is never sent (nor an older one)
    if (!GerarXML())
        return;
    if (!EnviarCTe())
        return;
    QThread::msleep(ulong(std::max(0, *esperaMs())));
    BuscarCTe();
}

bool TfrmSPEDCTe::EnviarCTe()
{
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT XML FROM CTE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa_);
    q.setParam(QStringLiteral("NUMERO"), numero_);
    q.Open();
    const QString xml = TextoDoValor(q.value(QStringLiteral("XML")));
    if (xml.isEmpty()) {
        Dialogs::Error(QStringLiteral("Queira informar o CT-e a ser enviado na Área de Dados..."));
        return false;
    }
    Kept &k = mantido();
    QString m1, m2, s1, s2, s3, assinado, recibo, compartilhado;
    auto util = componente();
    const int codigo = util->EnviaCTe(ajustes_.ws, xml, recibo, ajustes_.certificado, ajustes_.versao, compartilhado, m1,
                                      m2, assinado, s1, s2, s3);
    k.codigo = codigo;
    rtfRetWS->setPlainText(m1);
    if (codigo != 103) {
        Dialogs::Error(QStringLiteral("Falha na chamada do WS...\n\n%1 - %2\n\nConteúdo do retorno do WS: \n\n%3")
                           .arg(codigo)
                           .arg(m2, m1));
        return false;
    }
    k.recibo = recibo;
    k.assinado = assinado;
    k.compartilhado = compartilhado;
    try {
        RepetirEmConflito(conexao(), [&] {
            TransactionScope tx(conexao());
            ::Query u(&conexao());
            u.setSQL(QStringLiteral("UPDATE CTE SET STATUS = :STATUS, RECIBO = :RECIBO, XML = :XML WHERE EMPRESA = :EMPRESA "
                                    "AND NUMERO = :NUMERO AND (STATUS IS NULL OR STATUS <> 100)"));
            u.setParam(QStringLiteral("STATUS"), 103);
            u.setParam(QStringLiteral("RECIBO"), recibo.left(20));
            u.setParam(QStringLiteral("XML"), assinado);
            u.setParam(QStringLiteral("EMPRESA"), empresa_);
            u.setParam(QStringLiteral("NUMERO"), numero_);
            u.ExecSQL();
            tx.commit();
        });
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    return true;
}

void TfrmSPEDCTe::BuscarCTe()
{
    Kept &k = mantido();
    QString recibo = k.recibo, assinado = k.assinado;
    if (recibo.isEmpty() || assinado.isEmpty()) {
        // another run: the receipt and the signed document the row holds
        ::Query q(&conexao());
        q.setSQL(QStringLiteral("SELECT RECIBO, XML FROM CTE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        q.setParam(QStringLiteral("EMPRESA"), empresa_);
        q.setParam(QStringLiteral("NUMERO"), numero_);
        q.Open();
        recibo = TextoDoValor(q.value(QStringLiteral("RECIBO")));
        assinado = TextoDoValor(q.value(QStringLiteral("XML")));
    }
    if (recibo.isEmpty()) {
        Dialogs::Error(QStringLiteral("Número do Recibo inexistente..."));
        return;
    }
    QString autorizado, protocolo, s0, m1, m2, s1, s2, s3;
    auto util = componente();
    const int codigo = util->BuscaCTe(ajustes_.ws, ajustes_.ambiente, ajustes_.emissor, assinado, recibo, autorizado,
                                      protocolo, s0, ajustes_.certificado, ajustes_.versao, k.compartilhado, m1, m2, s1,
                                      s2, s3);
    k.codigo = codigo;
    rtfRetWS->setPlainText(m1);
    if (codigo == 100) {
        try {
            RepetirEmConflito(conexao(), [&] {
                TransactionScope tx(conexao());
                ::Query u(&conexao());
                u.setSQL(QStringLiteral("UPDATE CTE SET STATUS = :STATUS, XML = :XML,xmlProc = :xmlProc,Recibo = :Recibo, "
                                        "ProtocoloProc = :ProtocoloProc WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
                u.setParam(QStringLiteral("STATUS"), 100);
                u.setParam(QStringLiteral("XML"), assinado);
                u.setParam(QStringLiteral("xmlProc"), autorizado);
                u.setParam(QStringLiteral("Recibo"), recibo.left(20));
                u.setParam(QStringLiteral("ProtocoloProc"), protocolo.left(20));
                u.setParam(QStringLiteral("EMPRESA"), empresa_);
                u.setParam(QStringLiteral("NUMERO"), numero_);
                u.ExecSQL();
                tx.commit();
            });
        } catch (const DbError &e) {
            Dialogs::Error(e.message());
            return;
        }
        statusCarregado_ = 100;
        AtuliazarCTe(autorizado, protocolo);
        return;
    }
    if (codigo == 301 || codigo == 302) {
        // denied: the status and the denial protocol are kept
        try {
            RepetirEmConflito(conexao(), [&] {
                TransactionScope tx(conexao());
                ::Query u(&conexao());
                u.setSQL(QStringLiteral("UPDATE CTE SET STATUS = :STATUS, ProtocoloProc = :P WHERE EMPRESA = :EMPRESA "
                                        "AND NUMERO = :NUMERO AND (STATUS IS NULL OR STATUS <> 100)"));
                u.setParam(QStringLiteral("STATUS"), codigo);
                u.setParam(QStringLiteral("P"), protocolo.left(20));
                u.setParam(QStringLiteral("EMPRESA"), empresa_);
                u.setParam(QStringLiteral("NUMERO"), numero_);
                u.ExecSQL();
                tx.commit();
            });
        } catch (const DbError &e) {
            Dialogs::Error(e.message());
        }
        Dialogs::Information(QStringLiteral("Resultado do processamento do CT-e obtido:\n\n%1-%2\n\nNúmero do protocolo de "
                                            "denegação de uso: %3")
                                 .arg(codigo)
                                 .arg(m2, protocolo));
        return;
    }
    if (codigo == 105) {
        Dialogs::Information(QStringLiteral("Tente novamente...\n\n") + m2);
        return;
    }
    Dialogs::Error(QStringLiteral("CT-e não autorizada, verifique o código de erro/rejeição do WS:\n\n%1 - %2").arg(codigo).arg(m2));
}

void TfrmSPEDCTe::AtuliazarCTe(const QString &autorizado, const QString &protocolo)
{
    Q_UNUSED(protocolo);
    mXML->setPlainText(autorizado);
    const QString arquivo = QDir(pastaXML()).filePath(chave_ + QStringLiteral("-procEventoCTe.xml"));
    QDir().mkpath(pastaXML());
    QFile f(arquivo);
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write(autorizado.toUtf8());
    f.close();
    rtfRetWS->setPlainText(QStringLiteral("CTe autorizado !"));
    cmdEnviar->setEnabled(false);
    GerarDANFE(autorizado);
    StatusBar->showMessage(QDir::toNativeSeparators(arquivo) + QStringLiteral("  gravado com sucesso !"));
}

void TfrmSPEDCTe::GerarDANFE(const QString &documento)
{
    auto util = componente();
    const QString opcoes = QStringLiteral("[RODAPE=%1][ARQUIVO=CTe.PDF][PASTA=C:\\XML]").arg(ajustes_.rodape);
    const int codigo = util->geraPdfDACTE(documento, QString(), QStringLiteral("I"), QStringLiteral("S"), opcoes);
    if (codigo != 7900)
        Dialogs::Error(QStringLiteral("Erro: gerar DANFE !!!\nCódigo :%1").arg(codigo));
}

void TfrmSPEDCTe::cmdDanfeClick()
{
    if (statusCarregado_ != 100) {
        Dialogs::Information(QStringLiteral("CTe não transmitido !!!"));
        return;
    }
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT XMLPROC, XML FROM CTE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa_);
    q.setParam(QStringLiteral("NUMERO"), numero_);
    q.Open();
    const QString proc = TextoDoValor(q.value(QStringLiteral("XMLPROC")));
    GerarDANFE(proc.isEmpty() ? TextoDoValor(q.value(QStringLiteral("XML"))) : proc);
}

// ============================================================ registration

[[gnu::cold]] void RegistrarFormulariosCTe()
{
    RegistrarGeradorDACTE();
    FormRegistry::registrar(QStringLiteral("TfrmCTe"), [] { return new TfrmCTe; });
    FormRegistry::registrar(QStringLiteral("TfrmSPEDCTe"), [] { return new TfrmSPEDCTe; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CTe_Modalidade"), [] {
        return new PesquisaListaCTe(QStringLiteral("TPESQUISA_CTe_Modalidade"), QStringLiteral("Modalidade"),
                                    {QStringLiteral("01 = Rodoviario "), QStringLiteral("02 = Aereo "),
                                     QStringLiteral("03 = Aquaviario "), QStringLiteral("04 = Ferroviario "),
                                     QStringLiteral("05 = Dutoviario "), QStringLiteral("06 = Multimodal")},
                                    2, true);
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CTe_Servico"), [] {
        return new PesquisaListaCTe(QStringLiteral("TPESQUISA_CTe_Servico"), QStringLiteral("Tipo de Serviço"),
                                    {QStringLiteral("0 = Normal"), QStringLiteral("1 = Subcontratação"),
                                     QStringLiteral("2 = Redespacho"), QStringLiteral("3 = Redespacho Intermediario"),
                                     QStringLiteral("4 = Serivo Vinculado a Multimodal")},
                                    2, false);
    });
}
