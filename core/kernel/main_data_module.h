#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <QString>
#include <QVariant>

#include <functional>

// A stored procedure with output parameters, run with EXECUTE PROCEDURE.
class StoredProc
{
public:
    explicit StoredProc(Connection *c = nullptr) : query_(c) {}
    QString StoredProcName;
    void setConnection(Connection *c) { query_.setConnection(c); }
    void Close() { query_.Close(); }
    void ExecProc();
    QVariant ParamByName(const QString &output) const;
    const ::Query &query() const { return query_; }

private:
    ::Query query_;
};

// The main data module: the one connection of the program, the register
// chains of the shared tables (SQL_X -> DSP_X -> X) and the scratch queries.
// One instance, VIVudorov, lives for the whole run.
class RAVAzorudi
{
public:
    RAVAzorudi();
    ~RAVAzorudi();
    RAVAzorudi(const RAVAzorudi &) = delete;
    RAVAzorudi &operator=(const RAVAzorudi &) = delete;

    Connection CONEXAO;

#define ERP_CHAIN(sqlName, dspName, cdsName) \
    ::Query sqlName;                         \
    DataSetProvider dspName;                 \
    ClientDataSet cdsName;
    ERP_CHAIN(SQL_VENDEDOR, DSP_VENDEDOR, VENDEDOR)
    ERP_CHAIN(SQL_CIDADE, DSP_CIDADE, CIDADE)
    ERP_CHAIN(SQL_ALIQUOTA, DSP_ALIQUOTA, ALIQUOTA)
    ERP_CHAIN(SQL_CFOP, DSP_CFOP, CFOP)
    ERP_CHAIN(SQL_TRANSPORTADOR, DSP_TRANSPORTADOR, TRANSPORTADOR)
    ERP_CHAIN(SQL_GRUPO, DSP_GRUPO, GRUPO)
    ERP_CHAIN(SQL_FORMAPGTO, DSP_FORMAPGTO, FORMAPGTO)
    ERP_CHAIN(SQL_PEDIDO, DSP_PEDIDO, PEDIDO)
    ERP_CHAIN(SQL_ITEM, DSP_ITEM, ITEM)
    ERP_CHAIN(SQL_FABRICA, DSP_FABRICA, FABRICA)
    ERP_CHAIN(SQL_NATUREZA, DSP_NATUREZA, NATUREZA)
    ERP_CHAIN(SQL_ESPECIE, DSP_ESPECIE, ESPECIE)
    ERP_CHAIN(SQL_FORNECEDOR, DSP_FORNECEDOR, FORNECEDOR)
    ERP_CHAIN(SQL_EMPRESA, DSP_EMPRESA, EMPRESA)
    ERP_CHAIN(SQL_MARCA, DSP_MARCA, MARCA)
    ERP_CHAIN(SQL_BOLETO, DSP_BOLETO, BOLETO)
    ERP_CHAIN(SQL_MSG, DSP_MENSAGEM, MSG)
    ERP_CHAIN(SQL_CLIENTE, DSP_CLIENTE, CLIENTE)
    ERP_CHAIN(SQL_SUBGRUPO, DSP_SUBGRUPO, SUBGRUPO)
    ERP_CHAIN(SQL_PRODUTO, DSP_PRODUTO, PRODUTO)
    ERP_CHAIN(SQL_SETOR, DSP_SETOR, SETOR)
    ERP_CHAIN(SQL_MEDIDA, DSP_MEDIDA, MEDIDA)
    ERP_CHAIN(SQL_ESTADO, DSP_ESTADO, ESTADO)
    ERP_CHAIN(SQL_COMPOSTO, DSP_COMPOSTO, COMPOSICAO)
    ERP_CHAIN(SQL_BAIRRO, DSP_BAIRRO, BAIRRO)
    ERP_CHAIN(SQL_SEGMENTO, DSP_SEGMENTO, SEGMENTO)
#undef ERP_CHAIN

    // scratch queries whose text callers set
    ::Query Query;
    ::Query SQL;
    ::Query GERADOR;
    ::Query SQLTributacaoProduto;
    // fixed look-ups
    ::Query PESQUISA_EMBALAGEM;
    ::Query SQL_MUNICIPIO;
    ::Query PESQUISA_MUNICIPIO;
    StoredProc SP_HOST_DATETIME;

    // every client dataset of the module, for hooks applied to all of them
    std::vector<ClientDataSet *> clientDataSets();

    // fills the connection parameters from the working context before
    // every connection
    void CONEXAOBeforeConnect(Connection &c);
};

// the instance of the running program (created at start-up, or by tests)
extern RAVAzorudi *VIVudorov;

// seconds a write waits for a row held by another workstation: the
// installation setting BANCO/TEMPO_ESPERA_BLOQUEIO (0 to 600), 10 when absent
int TempoEsperaBloqueio();

// the reconcile handler shared by the client datasets of the data modules:
// the row left as it was and the database's message told to the user once
// the transaction of the write has ended (never while it holds locks)
void ReconcileShowMessage(ClientDataSet &ds, const DbError &e, UpdateKind kind, ReconcileAction &action);

// How the data modules tell the user something. The module never opens a
// window itself: the error handler installs this at start-up; with nothing
// installed the text goes to the standard error output.
using AvisoDados = std::function<void(const DbError &erro)>;
void InstalarAvisoDados(AvisoDados aviso);
void AvisarDados(const DbError &erro);

// Copies the company row current in VIVudorov->EMPRESA into the company
// globals (what the login does; the receipts, prints and books read them).
void CopiarDadosEmpresa();
// The same, with EmpresaUF := `uf` in place of the row's UF (the company
// switch takes the state from the company's city row).
void CopiarDadosEmpresa(const QString &uf);

// The working company's row was saved: its globals copied again from the
// row current in VIVudorov->EMPRESA and the window that shows the company
// (the main window, which installs the hook) shown again, so nothing keeps
// the data read at the login.
void EmpresaAtualGravada();
void InstalarAvisoEmpresaGravada(std::function<void()> aviso);
#pragma GCC visibility pop
