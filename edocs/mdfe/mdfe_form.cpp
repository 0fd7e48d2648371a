#include "mdfe_form.h"

#include "mdfe_assembly.h"
#include "mdfe_data_module.h"
#include "mdfe_transmission_form.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"
#include "invoicing/fiscal_numbering.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int NumeroMDFe = 0;

namespace {


const QString kAbaMDFe = QStringLiteral("MDFe");
const QString kAbaEmitente = QStringLiteral("Emitente");
const QString kAbaModal = QStringLiteral("Informação Modal");
const QString kAbaDocumentos = QStringLiteral("Documentos Vinculados");
const QString kAbaTotais = QStringLiteral("Totalizadores");
const QString kAbaAdicionais = QStringLiteral("Inf. Adicionais");

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura, const QString &aba)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura, aba);
}

CampoCadastro painel(const char *nome, const QString &aba, const char *rotulo = "")
{
    return PainelProprio(QString::fromLatin1(nome), aba, QString::fromUtf8(rotulo));
}

CampoCadastro grade(const char *nome, const QString &aba, const char *rotulo)
{
    CampoCadastro c = painel(nome, aba, rotulo);
    c.preenche = true;
    return c;
}

struct CodigoManifesto {
    const char *controle, *coluna, *pesquisa;
};
const CodigoManifesto kCodigos[] = {
    {"dbVeiculo", "VEICULO", "TPESQUISA_VEICULO"},       {"dbReboque", "REBOQUE", "TPESQUISA_VEICULO"},
    {"dbMotorista", "MOTORISTA", "TPESQUISA_MOTORISTA"}, {"dbCondutor", "CONDUTOR", "TPESQUISA_MOTORISTA"},
    {"dbProprietario", "PROPRIETARIO", "TPESQUISA_MOTORISTA"},
};

QString texto(Connection &c, const char *sql, const QVariantList &valores)
{
    const auto r = PrimeiraLinha(c, sql, valores);
    return r ? TextoDoValor((*r)[0]) : QString();
}

// the authority knows the manifest under its key: it is no longer changed here
bool conhecidoDaAutoridade(int status)
{
    return status == 100 || status == 101 || status == 103 || status == 105 || status == 132 || status == 135
           || status == 301 || status == 302;
}

struct Lista {
    const char *nome, *tabela, *ordem, *chaves;
};
const Lista kListas[] = {
    {"CARGA", "MDFE_CARGA", " ORDER BY CIDADE", "EMPRESA;NUMERO;CIDADE"},
    {"PERCURSO", "MDFE_PERCURSO", "", "EMPRESA;NUMERO;UF"},
    {"DESCARGA", "MDFE_DESCARGA", " ORDER BY CIDADE", "EMPRESA;NUMERO;CIDADE;CHAVENFE"},
    {"NFE", "MDFE_NFE", "", "EMPRESA;NUMERO;CHAVENFE"},
    {"CTE", "MDFE_CTE", "", "EMPRESA;NUMERO;CHAVECTE"},
    {"LACRE", "MDFE_LACRE", "", "EMPRESA;NUMERO;LACRE"},
};

} // namespace

DefinicaoCadastro TfrmMDFe::definicao()
{
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TfrmMDFe"), QStringLiteral("MDFe"), QStringLiteral("MDFE"),
                                             QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("EMISSAO");
    d.focoNovo = QStringLiteral("dbChave");
    d.teclas = {QStringLiteral("F2 - Novo"),      QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),    QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"),  QStringLiteral("F9 - Sair")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Emissão", 90, kAbaMDFe);
    emissao.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro fisco = campo("dbInfFisco", "INFFISCO", "Informção ao Fisco", 600, kAbaAdicionais);
    fisco.linhas = 6;
    fisco.maiusculas = false;
    CampoCadastro complementar = campo("dbInfCpl", "INFCPL", "Informção Complementar", 600, kAbaAdicionais);
    complementar.linhas = 6;
    complementar.maiusculas = false;
    d.campos = {
        painel("pnlNumero", kAbaMDFe, "Lançamento"),
        campo("dbModelo", "MODELO", "Modelo", 60, kAbaMDFe),
        painel("pnlModelo", kAbaMDFe),
        campo("dbSerie", "SERIE", "Série", 60, kAbaMDFe),
        SoLeitura(campo("dbMDFe", "MDFE", "MDFe", 90, kAbaMDFe)),
        emissao,
        SoLeitura(campo("dbChave", "CHAVE", "Chave", 340, kAbaMDFe)),
        campo("dbUFOrigem", "UF_ORIGEM", "UF Origem", 40, kAbaMDFe),
        painel("pnlOrigem", kAbaMDFe),
        campo("dbUFDestino", "UF_DESTINO", "UF Destino", 40, kAbaMDFe),
        painel("pnlDestino", kAbaMDFe),
        ComBusca(campo("dbVeiculo", "VEICULO", "Veículo", 70, kAbaMDFe)),
        painel("pnlVeiculo", kAbaMDFe),
        ComBusca(campo("dbReboque", "REBOQUE", "Reboque", 70, kAbaMDFe)),
        painel("pnlReboque", kAbaMDFe),
        campo("dbCIOT", "CIOT", "CIOT", 140, kAbaMDFe),
        grade("pnlPercurso", kAbaMDFe, "Percurso"),
        grade("pnlDescarga", kAbaMDFe, "Descarregamento"),
        grade("pnlCarga", kAbaMDFe, "Carregamento"),
        painel("pnlBotoes", kAbaMDFe),
        painel("pnlEmitente", kAbaEmitente),
        ComBusca(campo("dbMotorista", "MOTORISTA", "Motorista", 70, kAbaModal)),
        painel("pnlMotorista", kAbaModal),
        ComBusca(campo("dbCondutor", "CONDUTOR", "Condutor", 70, kAbaModal)),
        painel("pnlCondutor", kAbaModal),
        ComBusca(campo("dbProprietario", "PROPRIETARIO", "Proprietário", 70, kAbaModal)),
        painel("pnlProprietario", kAbaModal),
        grade("pnlCTe", kAbaDocumentos, "CT-e"),
        grade("pnlNFe", kAbaDocumentos, "NF-e"),
        grade("pnlLacre", kAbaDocumentos, "Lacres"),
        SoLeitura(campo("dbQCTE", "QCTE", "Quantidade CTe", 80, kAbaTotais)),
        SoLeitura(campo("dbQNFE", "QNFE", "Quantidade NFe", 80, kAbaTotais)),
        SoLeitura(campo("dbVCARGA", "VCARGA", "Total Carga", 120, kAbaTotais)),
        SoLeitura(campo("dbNCARGA", "NCARGA", "Peso Carga", 120, kAbaTotais)),
        painel("pnlQuantidades", kAbaTotais),
        fisco,
        complementar,
    };
    return d;
}

DefinicaoDocumento TfrmMDFe::documento()
{
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"),
                                             QStringLiteral("NUMERO"), {}, {},
                                             "SELECT MAX(NUMERO) AS ULTIMO FROM MDFE WHERE EMPRESA = :EMPRESA");
    d.codigos = CodigosDe(kCodigos);
    d.memos = {QStringLiteral("dbInfFisco"), QStringLiteral("dbInfCpl")};
    d.confirmaExclusao.clear(); // Delete in a list removes the row at once
    return d;
}

TfrmMDFe::TfrmMDFe(Connection *conexao, QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao, parent), SQL_CARGA(&ConexaoDoFormulario(conexao)),
      SQL_PERCURSO(&ConexaoDoFormulario(conexao)), SQL_DESCARGA(&ConexaoDoFormulario(conexao)), SQL_NFE(&ConexaoDoFormulario(conexao)),
      SQL_CTE(&ConexaoDoFormulario(conexao)), SQL_LACRE(&ConexaoDoFormulario(conexao)), DSP_CARGA(&SQL_CARGA), DSP_PERCURSO(&SQL_PERCURSO),
      DSP_DESCARGA(&SQL_DESCARGA), DSP_NFE(&SQL_NFE), DSP_CTE(&SQL_CTE), DSP_LACRE(&SQL_LACRE), CARGA(&DSP_CARGA),
      PERCURSO(&DSP_PERCURSO), DESCARGA(&DSP_DESCARGA), NFE(&DSP_NFE), CTE(&DSP_CTE), LACRE(&DSP_LACRE)
{
    if (!DMMDFe && VIVudorov)
        CriarDMMDFe();
    montarListas();
    ClientDataSet &t = Dados();
    for (const char *f : {"NOME_MODELO", "NOME_ORIGEM", "NOME_DESTINO", "VEICULO_PLACA", "NOME_VEICULO", "NOME_REBOQUE",
                          "NOME_MOTORISTA", "NOME_CONDUTOR", "NOME_PROPRIETARIO", "CPF_MOTORISTA", "CPF_CONDUTOR",
                          "CPF_PROPRIETARIO"})
        t.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 100);
    t.OnCalcFields = [this](ClientDataSet &ds) { calcularManifesto(ds); };
    montarTela();
}

void TfrmMDFe::montarListas()
{
    ::Query *sql[] = {&SQL_CARGA, &SQL_PERCURSO, &SQL_DESCARGA, &SQL_NFE, &SQL_CTE, &SQL_LACRE};
    DataSetProvider *dsp[] = {&DSP_CARGA, &DSP_PERCURSO, &DSP_DESCARGA, &DSP_NFE, &DSP_CTE, &DSP_LACRE};
    ClientDataSet *cds[] = {&CARGA, &PERCURSO, &DESCARGA, &NFE, &CTE, &LACRE};
    for (size_t k = 0; k < std::size(kListas); ++k) {
        const Lista &l = kListas[k];
        sql[k]->setSQL(QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO%2")
                           .arg(QLatin1String(l.tabela), QLatin1String(l.ordem)));
        dsp[k]->tableName = QString::fromLatin1(l.tabela);
        dsp[k]->keyFields = QString::fromLatin1(l.chaves).split(QLatin1Char(';'));
        cds[k]->Name = QString::fromLatin1(l.tabela);
    }
    Connection &c = conexao();
    for (ClientDataSet *ds : {&CARGA, &DESCARGA}) {
        ds->AddCalculatedField(QStringLiteral("NOME_CIDADE"), FieldType::String, 100);
        ds->AddCalculatedField(QStringLiteral("UF"), FieldType::String, 2);
        ds->OnCalcFields = [&c](ClientDataSet &d) {
            const auto r = PrimeiraLinha(c, "SELECT DESCRICAO, UF FROM CIDADE WHERE CIDADE = :C", {InteiroDoCampo(d, "CIDADE")});
            DefinirCampo(d, "NOME_CIDADE", r ? NomeProprio(TextoDoValor((*r)[0])) : QString());
            DefinirCampo(d, "UF", r ? TextoDoValor((*r)[1]) : QString());
        };
    }
    PERCURSO.AddCalculatedField(QStringLiteral("NOME_UF"), FieldType::String, 100);
    PERCURSO.OnCalcFields = [](ClientDataSet &d) {
        const QString uf = d.FieldByName(QStringLiteral("UF")).AsString().trimmed().toUpper();
        DefinirCampo(d, "NOME_UF", uf.isEmpty() ? QString() : NomeProprio(NomeEstado(uf)));
    };
}

void TfrmMDFe::montarTela()
{
    auto nome = [this](const char *p, const char *f, int largura = 240) {
        NomeNoPainel(*this, QString::fromLatin1(p), QString::fromLatin1(f), largura);
    };
    dbNumero = MontarCaixaNumero();
    pnlUltimo = MontarUltimo();
    nome("pnlModelo", "NOME_MODELO");
    nome("pnlOrigem", "NOME_ORIGEM", 200);
    nome("pnlDestino", "NOME_DESTINO", 200);
    nome("pnlVeiculo", "VEICULO_PLACA", 90);
    nome("pnlVeiculo", "NOME_VEICULO");
    nome("pnlReboque", "NOME_REBOQUE");
    nome("pnlMotorista", "NOME_MOTORISTA");
    nome("pnlCondutor", "NOME_CONDUTOR");
    nome("pnlProprietario", "NOME_PROPRIETARIO");

    auto montar = [this](ClientDataSet &ds, const char *fonte, const char *painelNome, const char *nomeGrade,
                         std::vector<ColunaGrade> colunas) {
        auto *src = new DataSource(&ds, this);
        src->setObjectName(QString::fromLatin1(fonte));
        GradeEditavel *g = MontarGradeItens(new ModeloGradeEditavel(std::move(colunas)), src,
                                            QString::fromLatin1(painelNome), QString::fromLatin1(nomeGrade));
        g->setMinimumHeight(110);
        g->setToolTip(QStringLiteral("Pressione a tecla <INSERT> para incluir"));
        return g;
    };
    // in the order of LinhasDoDocumento
    dbgPercurso = montar(PERCURSO, "DSPERCURSO", "pnlPercurso", "dbgPercurso",
                         {{QStringLiteral("UF"), QStringLiteral("UF"), true, 40},
                          {QStringLiteral("NOME_UF"), QStringLiteral("Estado - Percurso"), false, 220}});
    dbgDescarga = montar(DESCARGA, "DSDESCARGA", "pnlDescarga", "dbgDescarga",
                         {{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 70},
                          {QStringLiteral("NOME_CIDADE"), QStringLiteral("Nome - Descarregamento"), false, 220},
                          {QStringLiteral("UF"), QStringLiteral("UF"), false, 40},
                          {QStringLiteral("CHAVENFE"), QStringLiteral("Chave NFe"), true, 330}});
    dbgCarga = montar(CARGA, "DSCARGA", "pnlCarga", "dbgCarga",
                      {{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 70},
                       {QStringLiteral("NOME_CIDADE"), QStringLiteral("Nome - Carregamento"), false, 220},
                       {QStringLiteral("UF"), QStringLiteral("UF"), false, 40}});
    dbgCTe = montar(CTE, "DSCTE", "pnlCTe", "dbgCTe",
                    {{QStringLiteral("LCT_FISCAL"), QStringLiteral("LCTO Fiscal"), true, 90},
                     {QStringLiteral("CHAVECTE"), QStringLiteral("Chave CTe"), true, 330},
                     {QStringLiteral("TOTAL"), QStringLiteral("Total"), true, 100}});
    dbgNFe = montar(NFE, "DSNFE", "pnlNFe", "dbgNFe",
                    {{QStringLiteral("LCT_FISCAL"), QStringLiteral("LCTO Fiscal"), true, 90},
                     {QStringLiteral("CHAVENFE"), QStringLiteral("Chave NFe"), true, 330},
                     {QStringLiteral("PESO"), QStringLiteral("Peso"), true, 90},
                     {QStringLiteral("TOTAL"), QStringLiteral("Total"), true, 100}});
    dbgLacre = montar(LACRE, "DSLACRE", "pnlLacre", "dbgLacre", {{QStringLiteral("LACRE"), QStringLiteral("Lacre"), true, 200}});

    cmdMDFe = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdMDFe"), QStringLiteral("MDFe"));
    connect(cmdMDFe, &QPushButton::clicked, this, [this] { cmdMDFeClick(); });
    EsticarPainel(QStringLiteral("pnlBotoes"));

    auto *emitente = new QLabel(this);
    emitente->setObjectName(QStringLiteral("lblEmitente"));
    emitente->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ColocarNoPainel(QStringLiteral("pnlEmitente"), emitente);
    EsticarPainel(QStringLiteral("pnlEmitente"));

    const struct {
        const char *nome, *rotulo;
    } quantidades[] = {{"txtQuantidadeCT", "Quantidade CT"}, {"txtQuantidadeNF", "Quantidade NF"}};
    for (const auto &q : quantidades) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(q.nome));
        e->setReadOnly(true);
        e->setMaximumWidth(80);
        auto *rotulo = new QLabel(QString::fromLatin1(q.rotulo), this);
        rotulo->setBuddy(e);
        ColocarNoPainel(QStringLiteral("pnlQuantidades"), rotulo);
        ColocarNoPainel(QStringLiteral("pnlQuantidades"), e);
    }
    EsticarPainel(QStringLiteral("pnlQuantidades"));
}

void TfrmMDFe::calcularManifesto(ClientDataSet &ds)
{
    Connection &c = conexao();
    const QVariant empresa = EmpresaAtual;
    DefinirCampo(ds, "NOME_MODELO", texto(c, "SELECT DESCRICAO FROM MODELO WHERE CODIGO = :C", {InteiroDoCampo(ds, "MODELO")}));
    for (const auto &[uf, nomeCampo] : {std::pair{"UF_ORIGEM", "NOME_ORIGEM"}, std::pair{"UF_DESTINO", "NOME_DESTINO"}}) {
        const QString sigla = ds.FieldByName(QString::fromLatin1(uf)).AsString().trimmed().toUpper();
        DefinirCampo(ds, nomeCampo, sigla.isEmpty() ? QString() : NomeProprio(NomeEstado(sigla)));
    }
    const auto veiculo = PrimeiraLinha(c, "SELECT PLACA, DESCRICAO FROM VEICULO WHERE EMPRESA = :E AND CODIGO = :C",
                                       {empresa, InteiroDoCampo(ds, "VEICULO")});
    DefinirCampo(ds, "VEICULO_PLACA", veiculo ? TextoDoValor((*veiculo)[0]) : QString());
    DefinirCampo(ds, "NOME_VEICULO", veiculo ? TextoDoValor((*veiculo)[1]) : QString());
    DefinirCampo(ds, "NOME_REBOQUE", texto(c, "SELECT DESCRICAO FROM VEICULO WHERE EMPRESA = :E AND CODIGO = :C",
                                           {empresa, InteiroDoCampo(ds, "REBOQUE")}));
    for (const char *papel : {"MOTORISTA", "CONDUTOR", "PROPRIETARIO"}) {
        const auto m = PrimeiraLinha(c, "SELECT NOME, CPF FROM MOTORISTA WHERE EMPRESA = :E AND CODIGO = :C",
                                     {empresa, InteiroDoCampo(ds, papel)});
        ds.FieldByName(QStringLiteral("NOME_") + QLatin1String(papel)).setValue(m ? TextoDoValor((*m)[0]) : QString());
        ds.FieldByName(QStringLiteral("CPF_") + QLatin1String(papel)).setValue(m ? TextoDoValor((*m)[1]) : QString());
    }
}

void TfrmMDFe::FormShow()
{
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblEmitente")))
        l->setText(QStringLiteral("%1\n%2, %3\n%4 - CEP %5\n%6 - %7\nCNPJ %8")
                       .arg(EmpresaRazao, EmpresaEndereco, EmpresaNumero, EmpresaBairro, EmpresaCEP, EmpresaNomeCidade,
                            EmpresaUF, EmpresaCNPJ));
    MostrarDocumento(NumeroMDFe);
}

void TfrmMDFe::abrirListas(int numero)
{
    // in the order the manifest is loaded: loading, seals, unloading, CT-e, NF-e, route
    for (auto [sql, ds] : {std::pair{&SQL_CARGA, &CARGA}, std::pair{&SQL_LACRE, &LACRE}, std::pair{&SQL_DESCARGA, &DESCARGA},
                           std::pair{&SQL_CTE, &CTE}, std::pair{&SQL_NFE, &NFE}, std::pair{&SQL_PERCURSO, &PERCURSO}})
        AbrirConsulta(*sql, *ds, {EmpresaAtual, numero});
}

bool TfrmMDFe::AbrirDocumento(int numero)
{
    NumeroMDFe = numero;
    const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, numero});
    abrirListas(achou ? numero : 0);
    AtualizarBotoes();
    return achou;
}

std::vector<ClientDataSet *> TfrmMDFe::LinhasDoDocumento() { return {&PERCURSO, &DESCARGA, &CARGA, &CTE, &NFE, &LACRE}; }

ClientDataSet *TfrmMDFe::listaDa(GradeEditavel &g)
{
    const std::vector<GradeEditavel *> grades = {dbgPercurso, dbgDescarga, dbgCarga, dbgCTe, dbgNFe, dbgLacre};
    const std::vector<ClientDataSet *> listas = LinhasDoDocumento();
    for (size_t k = 0; k < grades.size(); ++k)
        if (grades[k] == &g)
            return listas[k];
    return nullptr;
}

void TfrmMDFe::NovoRegistro(ClientDataSet &dados)
{
    Connection &c = conexao();
    const long long mdfe = ProximoValorGerador(c, QStringLiteral("GEN_MDFE"));
    const long long numero = LancamentoNFSaida(c);
    NumeroNFSaida = int(numero);
    NumeroMDFe = int(numero);
    DefinirCampo(dados, "EMPRESA", EmpresaAtual);
    DefinirCampo(dados, "NUMERO", numero);
    DefinirCampo(dados, "MDFE", mdfe);
    DefinirCampo(dados, "VEICULO", 1);
    DefinirCampo(dados, "REBOQUE", 1);
    DefinirCampo(dados, "MODELO", 48);
    DefinirCampo(dados, "SERIE", 1);
    DefinirCampo(dados, "EMISSAO", QDate::currentDate());
    DefinirCampo(dados, "UF_ORIGEM", EmpresaUF.trimmed().toUpper());
    DefinirCampo(dados, "UF_DESTINO", EmpresaUF.trimmed().toUpper());
    abrirListas(int(numero));
}

void TfrmMDFe::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 6:
        if (CancelarDocumento(dados) && dados.IsEmpty())
            abrirListas(0);
        break;
    case 7:
    case 8:
        break; // "F7 - Consultar" and "F8 - Imprimir" have no action here
    default:
        CadastroDocumento::Manutencao(dados, tag);
    }
}

bool TfrmMDFe::IncluirLinha(GradeEditavel &g)
{
    ClientDataSet *ds = listaDa(g);
    if (!ds || !editando())
        return false;
    if (DadosEmEdicao(*ds))
        ds->Post();
    if (!ds->IsEmpty())
        ds->Last();
    ds->Append();
    DefinirCampo(*ds, "EMPRESA", EmpresaAtual);
    DefinirCampo(*ds, "NUMERO", InteiroDoCampo(Dados(), "NUMERO"));
    g.setFocus();
    return true;
}

void TfrmMDFe::EnterNaLinha(GradeEditavel &g, const QString &campo)
{
    // the document typed by its internal number brings its key
    if (campo == QLatin1String("LCT_FISCAL") && (&g == dbgNFe || &g == dbgCTe)) {
        ClientDataSet &ds = &g == dbgNFe ? NFE : CTE;
        const long long numero = InteiroDoCampo(ds, "LCT_FISCAL");
        if (&g == dbgNFe) {
            const auto nota = PrimeiraLinha(conexao(), "SELECT CHAVE, TOTAL, PESOBRUTO FROM NF_SAIDA WHERE EMPRESA = :E AND NUMERO = :N",
                                            {EmpresaAtual, numero});
            if (nota && !TextoDoValor((*nota)[0]).isEmpty()) {
                DefinirCampo(ds, "CHAVENFE", TextoDoValor((*nota)[0]));
                DefinirCampo(ds, "TOTAL", (*nota)[1]);
                DefinirCampo(ds, "PESO", (*nota)[2]);
            }
        } else if (DMMDFe && DMMDFe->AbrirCTe(int(numero))) {
            DefinirCampo(ds, "CHAVECTE", DMMDFe->CTE.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed());
            DefinirCampo(ds, "TOTAL", DMMDFe->CTE.FieldByName(QStringLiteral("TOTAL_CTE")).Value());
        }
    }
    CadastroDocumento::EnterNaLinha(g, campo);
}

std::optional<BuscaDaColuna> TfrmMDFe::BuscaNaColuna(GradeEditavel &g, const QString &campo)
{
    if (campo == QLatin1String("CIDADE") && (&g == dbgCarga || &g == dbgDescarga))
        return BuscaDaColuna{QStringLiteral("TPESQUISA_CIDADE"), QStringLiteral("CIDADE")};
    return std::nullopt;
}

QString TfrmMDFe::Pesquisar(const QString &classe) { return ::AbrirPesquisa(classe); }

void TfrmMDFe::Totalizadores()
{
    ClientDataSet &t = Dados();
    QList<Decimal> totais, pesos;
    if (NFE.Active() && !NFE.IsEmpty()) {
        if (DadosEmEdicao(NFE))
            NFE.Post();
        const int atual = NFE.RecNo();
        for (NFE.First(); !NFE.Eof(); NFE.Next()) {
            totais << DecimalDoCampo(NFE, "TOTAL");
            pesos << DecimalDoCampo(NFE, "PESO");
        }
        NFE.setRecNo(atual);
    }
    const TotaisMDFe s = SomarCarga(totais, pesos);
    DefinirCampo(t, "QCTE", CTE.Active() ? CTE.RecordCount() : 0);
    DefinirCampo(t, "QNFE", DESCARGA.Active() ? DESCARGA.RecordCount() : 0);
    DefinirCampo(t, "VCARGA", QVariant::fromValue(s.vCarga));
    DefinirCampo(t, "NCARGA", QVariant::fromValue(s.qCarga));
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("txtQuantidadeCT")))
        e->setText(QString::number(CTE.Active() ? CTE.RecordCount() : 0));
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("txtQuantidadeNF")))
        e->setText(QString::number(NFE.Active() ? NFE.RecordCount() : 0));
}

bool TfrmMDFe::Grava()
{
    ClientDataSet &t = Dados();
    for (ClientDataSet *ds : LinhasDoDocumento())
        if (DadosEmEdicao(*ds))
            ds->Post();
    Totalizadores();
    // the key of the fields as typed, kept while the authority knows it
    try {
        const QString modelo = texto(conexao(), "SELECT MODELO FROM MODELO WHERE CODIGO = :C", {InteiroDoCampo(t, "MODELO")});
        const QString chave = ChaveDoManifesto(t.FieldByName(QStringLiteral("CHAVE")).AsString(),
                                               int(InteiroDoCampo(t, "STATUS")), EmpresaUF, EmpresaCNPJ,
                                               t.FieldByName(QStringLiteral("EMISSAO")).AsDate(),
                                               modelo.isEmpty() ? QStringLiteral("58") : modelo,
                                               QString::number(InteiroDoCampo(t, "SERIE")), int(InteiroDoCampo(t, "MDFE")));
        DefinirCampo(t, "CHAVE", chave);
    } catch (const ErroChaveNFe &e) {
        Dialogs::Error(e.mensagem());
        return false;
    }
    return GravarDocumento();
}

void TfrmMDFe::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    if (!inserindo) {
        // the manifest's row first: one the authority already knows, or
        // changed by another workstation since it was read, is not saved over
        const Row s = LerSobTrava(c, dados, "UPDATE MDFE SET STATUS = STATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                                  "SELECT STATUS FROM MDFE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", {"STATUS"});
        if (!dbvalue::isNull(s[0]) && conhecidoDaAutoridade(s[0].toInt()))
            throw DbError(QStringLiteral("MDFe já transmitido: o manifesto não pode ser alterado !!!"));
    }
    for (ClientDataSet *ds : {&CARGA, &PERCURSO, &DESCARGA, &CTE, &NFE, &LACRE})
        GravarLinhas(*ds);
}

void TfrmMDFe::Excluir(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return;
    const int numero = int(InteiroDoCampo(dados, "NUMERO"));
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    Connection &c = conexao();
    const bool ok = Executar([&] {
        RepetirEmConflito(c, [&] {
            TransactionScope tx(c);
            ::Query q(&c);
            q.setSQL(QStringLiteral("SELECT STATUS FROM MDFE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO WITH LOCK"));
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            q.setParam(QStringLiteral("NUMERO"), numero);
            q.Open();
            if (q.IsEmpty())
                throw RegistroAlteradoPorOutroUsuario();
            const QVariant status = q.rows().front().at(0);
            if (!dbvalue::isNull(status) && conhecidoDaAutoridade(status.toInt()))
                throw DbError(QStringLiteral("MDFe já transmitido: o manifesto não pode ser excluído !!!"));
            for (const char *tabela : {"MDFE_CARGA", "MDFE_PERCURSO", "MDFE_DESCARGA", "MDFE_NFE", "MDFE_CTE", "MDFE_LACRE",
                                       "MDFE"}) {
                ::Query d(&c);
                d.setSQL(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO").arg(QLatin1String(tabela)));
                d.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
                d.setParam(QStringLiteral("NUMERO"), numero);
                ExecutarAguardando(d);
            }
            tx.commit();
        });
    });
    if (ok)
        AbrirDocumento(0);
    MostraUltimo();
}

void TfrmMDFe::cmdMDFeClick()
{
    if (!Dados().Active() || Dados().IsEmpty())
        return;
    NumeroMDFe = int(InteiroDoCampo(Dados(), "NUMERO"));
    AbrirFormulario(QStringLiteral("TfrmSPEDMDFe"));
    AbrirDocumento(NumeroMDFe);
}

[[gnu::cold]] void RegistrarFormulariosMDFe()
{
    FormRegistry::registrar(QStringLiteral("TfrmMDFe"), [] { return new TfrmMDFe; });
    RegistrarFormularioTransmissaoMDFe();
}
