/*
 * Wires the program's shared tables to one database connection. The constructor walks a table of
 * chain definitions and joins a query, a provider and a client dataset for each row, and the
 * connection takes its parameters from the working-context globals at the moment it connects.
 * Reconcile errors reach the user through one replaceable notice function, held back until the
 * transaction ends. The company functions copy the row current in EMPRESA into globals, so they
 * need the module created and that dataset open on a row.
 */
#include "main_data_module.h"

#include "data_chain.h"
#include "working_context.h"

#include "core/config/deployment.h"

#include <cstdio>
#include <utility>

// Null until the creation-order factory in startup.cpp stores the new module here; the module's
// destructor sets it back to null.
RAVAzorudi *VIVudorov = nullptr;

// The name goes into the statement as it stands and no input values are bound, so StoredProcName
// must be set before the call.
void StoredProc::ExecProc()
{
    query_.setSQL(QStringLiteral("EXECUTE PROCEDURE ") + StoredProcName);
    query_.ExecSQL();
}

// EXECUTE PROCEDURE answers its output parameters as the columns of one row, so an output is read
// by column name, after ExecProc has run.
QVariant StoredProc::ParamByName(const QString &output) const
{
    return query_.value(output);
}

namespace {
// The function-local static is built on first use, so a notice can be installed from another
// file's static initialiser without depending on initialisation order.
AvisoDados &avisoInstalado()
{
    static AvisoDados aviso;
    return aviso;
}
} // namespace

void InstalarAvisoDados(AvisoDados aviso) { avisoInstalado() = std::move(aviso); }

void AvisarDados(const DbError &erro)
{
    // An empty std::function tests false, so installing an empty one brings back the standard
    // error output.
    if (avisoInstalado())
        avisoInstalado()(erro);
    else
        std::fprintf(stderr, "%s\n", erro.message().toLocal8Bit().constData());
}

int TempoEsperaBloqueio()
{
    constexpr int padrao = 10;
    try {
        bool ok = false;
        const int s = Deployment::current().value(QStringLiteral("BANCO/TEMPO_ESPERA_BLOQUEIO")).trimmed().toInt(&ok);
        // Only a whole number from 0 to 600 is accepted: "30" gives 30, while "601", "-1", "abc"
        // and an empty setting all give 10.
        return ok && s >= 0 && s <= 600 ? s : padrao;
    } catch (const std::exception &) {
        // Unreadable installation settings count as an absent setting, so opening a connection
        // does not fail over this value.
        return padrao;
    }
}

void ReconcileShowMessage(ClientDataSet &ds, const DbError &e, UpdateKind, ReconcileAction &)
{
    // A client dataset may have no provider, and a provider no dataset, so both links are tested
    // before the connection is asked for. The callback holds its own copy of the error because the
    // reference ends with this call, and it ignores its bool argument. The action parameter is
    // left untouched.
    Connection *c = ds.provider() && ds.provider()->DataSet ? ds.provider()->DataSet->connection() : nullptr;
    if (c)
        c->onTransactionEnd([e](bool) { AvisarDados(e); });
    else
        AvisarDados(e);
}

namespace {

// Holds pointers to members instead of addresses, so one constant table can exist before the
// module does; the constructor binds each row to its own object with this->*.
struct ChainDef {
    ::Query RAVAzorudi::*sql;
    DataSetProvider RAVAzorudi::*dsp;
    ClientDataSet RAVAzorudi::*cds;
    const char *name;
    const char *text;
    const char *keys; // "" = all values; otherwise the key fields, ';'-separated
    bool reconcile;
};

// The chain's name is the client dataset's member name turned into text, so the two cannot drift
// apart: the MSG row is named "MSG" although its table is MENSAGEM.
#define CH(sqlName, dspName, cdsName) &RAVAzorudi::sqlName, &RAVAzorudi::dspName, &RAVAzorudi::cdsName, #cdsName
// A chain declared in the header also needs a row here, or its three objects stay unconnected. The
// keys may name more fields than the parameters: ITEM is selected by EMPRESA and PEDIDO, which can
// bring several rows, and the ITEM field tells them apart.
const ChainDef kChains[] = {
    {CH(SQL_VENDEDOR, DSP_VENDEDOR, VENDEDOR), "select * from VENDEDOR Where VENDEDOR = :VENDEDOR", "VENDEDOR", true},
    {CH(SQL_CIDADE, DSP_CIDADE, CIDADE), "select * from CIDADE Where CIDADE = :CIDADE", "CIDADE", true},
    {CH(SQL_ALIQUOTA, DSP_ALIQUOTA, ALIQUOTA), "select * from ALIQUOTA Where Aliquota = :Aliquota", "ALIQUOTA", true},
    {CH(SQL_CFOP, DSP_CFOP, CFOP), "select * from CFOP Where CFOP = :CFOP", "", true},
    {CH(SQL_TRANSPORTADOR, DSP_TRANSPORTADOR, TRANSPORTADOR), "select * from TRANSPORTADOR Where TRANSPORTADOR = :TRANSPORTADOR", "TRANSPORTADOR", true},
    {CH(SQL_GRUPO, DSP_GRUPO, GRUPO), "select * from GRUPO Where Grupo = :Grupo", "GRUPO", true},
    {CH(SQL_FORMAPGTO, DSP_FORMAPGTO, FORMAPGTO), "select * from FORMAPGTO Where FORMAPGTO = :FORMAPGTO", "FORMAPGTO", true},
    {CH(SQL_PEDIDO, DSP_PEDIDO, PEDIDO), "select * from PEDIDO Where EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO", "EMPRESA;PEDIDO", true},
    {CH(SQL_ITEM, DSP_ITEM, ITEM), "select * from PEDIDO_ITEM Where EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO order by ITEM", "EMPRESA;PEDIDO;ITEM", true},
    {CH(SQL_FABRICA, DSP_FABRICA, FABRICA), "select * from FABRICA Where FABRICA = :FABRICA", "FABRICA", true},
    // the chain declares no key; its selection code identifies the row
    {CH(SQL_NATUREZA, DSP_NATUREZA, NATUREZA), "select * from NATUREZA Where NATUREZA = :NATUREZA", "NATUREZA", true},
    {CH(SQL_ESPECIE, DSP_ESPECIE, ESPECIE), "select * from ESPECIE Where ESPECIE = :ESPECIE", "ESPECIE", true},
    {CH(SQL_FORNECEDOR, DSP_FORNECEDOR, FORNECEDOR), "select * from FORNECEDOR Where FORNECEDOR = :FORNECEDOR", "FORNECEDOR", true},
    {CH(SQL_EMPRESA, DSP_EMPRESA, EMPRESA), "select * from EMPRESA Where EMPRESA = :EMPRESA", "EMPRESA", true},
    {CH(SQL_MARCA, DSP_MARCA, MARCA), "select * from MARCA Where MARCA = :MARCA", "MARCA", true},
    {CH(SQL_BOLETO, DSP_BOLETO, BOLETO), "select * from BOLETO Where EMPRESA = :EMPRESA AND CODIGO_COBRANCA = :CODIGO", "EMPRESA;CODIGO_COBRANCA", true},
    {CH(SQL_MSG, DSP_MENSAGEM, MSG), "select * from MENSAGEM Where MENSAGEM = :CODIGO", "MENSAGEM", true},
    {CH(SQL_CLIENTE, DSP_CLIENTE, CLIENTE), "select * from CLIENTE Where CLIENTE = :CLIENTE", "CLIENTE", true},
    {CH(SQL_SUBGRUPO, DSP_SUBGRUPO, SUBGRUPO), "select * from SUBGRUPO Where SUBGRUPO = :SUBGRUPO", "", true},
    {CH(SQL_PRODUTO, DSP_PRODUTO, PRODUTO), "select * from PRODUTO Where EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO", "EMPRESA;PRODUTO", true},
    {CH(SQL_SETOR, DSP_SETOR, SETOR), "select * from SETOR Where SETOR = :SETOR", "SETOR", true},
    {CH(SQL_MEDIDA, DSP_MEDIDA, MEDIDA), "select * from MEDIDA Where MEDIDA = :MEDIDA", "MEDIDA", false},
    {CH(SQL_ESTADO, DSP_ESTADO, ESTADO), "select * from ESTADO Where ESTADO = :ESTADO", "", false},
    {CH(SQL_COMPOSTO, DSP_COMPOSTO, COMPOSICAO), "select * from PRODUTO_COMPOSTO Where EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO", "EMPRESA;PRODUTO;COMPOSTO", false},
    {CH(SQL_BAIRRO, DSP_BAIRRO, BAIRRO), "select * from BAIRRO Where CIDADE = :CIDADE AND ZONA = :ZONA AND BAIRRO = :BAIRRO", "CIDADE;ZONA;BAIRRO", false},
    {CH(SQL_SEGMENTO, DSP_SEGMENTO, SEGMENTO), "select * from CLIENTE_SEGMENTO Where SEGMENTO = :CODIGO", "SEGMENTO", false},
};
#undef CH

} // namespace

RAVAzorudi::RAVAzorudi()
{
    // The callback keeps the address of this object, which is why the module must not be copied or
    // moved.
    CONEXAO.BeforeConnect = [this](Connection &c) { CONEXAOBeforeConnect(c); };
    for (const ChainDef &d : kChains)
        MontarCadeia(CONEXAO, this->*d.sql, this->*d.dsp, this->*d.cds, QString::fromLatin1(d.name),
                     QString::fromLatin1(d.text), QString::fromLatin1(d.keys), d.reconcile);
    // These queries have no provider or client dataset, so they get only the connection here.
    for (::Query *q : {&Query, &SQL, &GERADOR, &SQLTributacaoProduto, &PESQUISA_EMBALAGEM, &SQL_MUNICIPIO, &PESQUISA_MUNICIPIO})
        q->setConnection(&CONEXAO);
    PESQUISA_EMBALAGEM.setSQL(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    // MUNICIPIO.ESTADO holds the state's CODIGO, so the join is what turns it into the ESTADO
    // column of the state table.
    SQL_MUNICIPIO.setSQL(QStringLiteral("SELECT MNP.IBGE, MNP.MUNICIPIO, EST.ESTADO FROM MUNICIPIO MNP "
                                        "JOIN ESTADO EST ON MNP.ESTADO = EST.CODIGO WHERE MNP.CODIGO = :CODIGO"));
    PESQUISA_MUNICIPIO.setSQL(QStringLiteral("SELECT MUNICIPIO FROM MUNICIPIO WHERE CODIGO = :CODIGO"));
    SP_HOST_DATETIME.setConnection(&CONEXAO);
    SP_HOST_DATETIME.StoredProcName = QStringLiteral("SP_DATAHORA");
}

RAVAzorudi::~RAVAzorudi()
{
    // Cleared only when it points at this object, so destroying another instance leaves the
    // registered one in place.
    if (VIVudorov == this)
        VIVudorov = nullptr;
}

// The pointers lead to members of this module, so they are valid only while it lives; they come in
// the order of kChains.
std::vector<ClientDataSet *> RAVAzorudi::clientDataSets()
{
    std::vector<ClientDataSet *> out;
    for (const ChainDef &d : kChains)
        out.push_back(&(this->*d.cds));
    return out;
}

// The globals are read at each connection and not at construction, so LerServerCfg may run after
// the module is created but must run before the connection is opened.
void RAVAzorudi::CONEXAOBeforeConnect(Connection &c)
{
    try {
        c.params().database = ServidorBanco;
        c.params().user = UsuarioBanco;
        c.params().password = SenhaBanco;
        c.params().lockTimeout = TempoEsperaBloqueio();
    } catch (const std::exception &) {
        AvisarDados(DbError(QStringLiteral("Servidor de banco de dados nao Encontrado !!!\r") + ServidorBanco,
                            DbError::Kind::Unavailable));
    }
}

namespace {
// A column the row does not have gives an empty text, so one missing field does not stop the
// others from being copied.
QString textoEmpresa(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}
std::function<void()> &avisoEmpresaGravada()
{
    static std::function<void()> a;
    return a;
}
} // namespace

void CopiarDadosEmpresa()
{
    CopiarDadosEmpresa(textoEmpresa(VIVudorov->EMPRESA, "UF"));
}

// The globals are plain copies: a later change to the row is not seen until this runs again.
void CopiarDadosEmpresa(const QString &uf)
{
    ClientDataSet &e = VIVudorov->EMPRESA;
    CodigoEmpresa = int(e.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
    EmpresaAtual = CodigoEmpresa;
    EmpresaFantasia = textoEmpresa(e, "FANTASIA");
    EmpresaRazao = textoEmpresa(e, "RAZAO");
    EmpresaCNPJ = textoEmpresa(e, "CNPJ");
    EmpresaInscricao = textoEmpresa(e, "INSCRICAO");
    EmpresaSuframa = textoEmpresa(e, "SUFRAMA");
    EmpresaEndereco = textoEmpresa(e, "ENDERECO");
    EmpresaNumero = textoEmpresa(e, "NUMERO");
    EmpresaBairro = textoEmpresa(e, "BAIRRO");
    EmpresaCidade = textoEmpresa(e, "CIDADE");
    EmpresaNomeCidade = textoEmpresa(e, "NOME_CIDADE");
    EmpresaUF = uf;
    EmpresaCEP = textoEmpresa(e, "CEP");
    EmpresaDDD = textoEmpresa(e, "DDD_FONE");
    EmpresaFone = textoEmpresa(e, "FONE");
    EmpresaFax = textoEmpresa(e, "FAX");
    EmpresaContato = textoEmpresa(e, "CONTATO");
    EmpresaEmail = textoEmpresa(e, "EMAIL");
    EmpresaHomePage = textoEmpresa(e, "HOMEPAGE");
    EmpresaAnotacao = textoEmpresa(e, "ANOTACAO");
}

void InstalarAvisoEmpresaGravada(std::function<void()> aviso) { avisoEmpresaGravada() = std::move(aviso); }

void EmpresaAtualGravada()
{
    if (!VIVudorov)
        return;
    ClientDataSet &e = VIVudorov->EMPRESA;
    // The dataset's state is tested before its field is read. A row of another company is ignored:
    // with EmpresaAtual 1, saving company 2 changes no global.
    if (!e.Active() || e.IsEmpty() || int(e.FieldByName(QStringLiteral("EMPRESA")).AsInteger()) != EmpresaAtual)
        return;
    CopiarDadosEmpresa();
    // Called after the globals are renewed, so the hook already reads the new values.
    if (const auto &aviso = avisoEmpresaGravada())
        aviso();
}
