#pragma once
#pragma GCC visibility push(default)

// The shared data modules of the areas: the datasets that several areas use
// (sales support tables, bank accounts and the cash book, outbound invoices
// and the fiscal tables, federal taxes of invoices, cheques, the accounting
// journal and the installation's CONFIG row). Every dataset is a chain
// SQL_X -> DSP_X -> X like those of the main data module, bound to
// VIVudorov->CONEXAO, loaded by key with AbrirConsulta and written with
// ApplyUpdates in the caller's transaction. One instance of each module lives
// for the whole run (DMFaturamento, DMCaixa, ...); the main data module must
// exist before any of them is made, and outlive them.
//
// The calculated fields and their handlers are set on these datasets by the
// calculation routines of the kernel, not here.

#include "core/data/clientdataset.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class Connection;

#define ERP_AREA_CHAIN(name)  \
    ::Query SQL_##name;       \
    DataSetProvider DSP_##name; \
    ClientDataSet name;

// sales support tables
class TDMFaturamento
{
public:
    TDMFaturamento();
    TDMFaturamento(const TDMFaturamento &) = delete;
    TDMFaturamento &operator=(const TDMFaturamento &) = delete;

    ERP_AREA_CHAIN(ROMANEIO)
    ERP_AREA_CHAIN(PLACA)
    ERP_AREA_CHAIN(ITEM_FORMULA)
    ERP_AREA_CHAIN(NATUREZA)
    ERP_AREA_CHAIN(ROTA)
    ERP_AREA_CHAIN(ROTA_CIDADE)
    ERP_AREA_CHAIN(REGIAO)
    ERP_AREA_CHAIN(REGIAO_CIDADE)
    ERP_AREA_CHAIN(ECF)
    ERP_AREA_CHAIN(ECF_ALIQUOTA)
    ERP_AREA_CHAIN(ZONA)
    ERP_AREA_CHAIN(FORNECIMENTO)
    ERP_AREA_CHAIN(INVENTARIO)
    ERP_AREA_CHAIN(SITUACAO)
    ERP_AREA_CHAIN(TABELA)

    // a product of a company with its unit's description (:EMPRESA, :PRODUTO)
    ::Query PESQUISA_PRODUTO;
    // scratch query whose text callers set
    ::Query SQL;

    std::vector<ClientDataSet *> clientDataSets();
};

// bank accounts, chart of accounts, cost centres and the cash book
class TDMCaixa
{
public:
    TDMCaixa();
    TDMCaixa(const TDMCaixa &) = delete;
    TDMCaixa &operator=(const TDMCaixa &) = delete;

    ERP_AREA_CHAIN(CONTA)
    ERP_AREA_CHAIN(PLANO)
    ERP_AREA_CHAIN(CAIXA)
    ERP_AREA_CHAIN(DRE)
    ERP_AREA_CHAIN(DRE_COMANDO)
    ERP_AREA_CHAIN(CUSTO)

    // a row of the federal revenue's referential chart (:CODIGO)
    ::Query CONSULTA_REFERENCIAL;
    // scratch query whose text callers set
    ::Query Query;

    // the next value of GEN_CAIXA, taken on the caller's connection (a
    // number no other workstation gets; consumed even when never written)
    static int Ultimo(Connection &conexao);

    // One cash-book row through the cash book's writer (the one handed over
    // with DefinirLancadorCaixa); the number is answered and left in
    // NumeroCaixa. Opens no transaction of its own.
    int LancarCaixa(int empresa, int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                    const QString &historico, const QString &tipo, const QString &conciliado,
                    const QDate &dataConciliado, const Decimal &debito, const Decimal &credito, int contabilidade);

    std::vector<ClientDataSet *> clientDataSets();
};

// outbound invoices, fiscal code tables and tax bookkeeping
class TDMEscrita
{
public:
    TDMEscrita();
    TDMEscrita(const TDMEscrita &) = delete;
    TDMEscrita &operator=(const TDMEscrita &) = delete;

    ERP_AREA_CHAIN(SAIDA)
    ERP_AREA_CHAIN(SAIDA_ITEM)
    ERP_AREA_CHAIN(SAIDA_SERVICO)
    ERP_AREA_CHAIN(SAIDA_ESCRITA)
    ERP_AREA_CHAIN(CF)
    ERP_AREA_CHAIN(ST)
    ERP_AREA_CHAIN(MENSAGEM)
    ERP_AREA_CHAIN(SERIE)
    ERP_AREA_CHAIN(MODELO)
    ERP_AREA_CHAIN(ECF)
    ERP_AREA_CHAIN(ECF_MOV)
    ERP_AREA_CHAIN(TRANSACAO)
    ERP_AREA_CHAIN(GRUPO)
    ERP_AREA_CHAIN(CONJUNTO)
    ERP_AREA_CHAIN(IPI)
    ERP_AREA_CHAIN(ICMS)
    ERP_AREA_CHAIN(COFINS)
    ERP_AREA_CHAIN(PIS)
    ERP_AREA_CHAIN(CONTADOR)
    ERP_AREA_CHAIN(RESPONSAVEL)
    ERP_AREA_CHAIN(IMPOSTO)
    ERP_AREA_CHAIN(APURACAO)
    ERP_AREA_CHAIN(APURAR)
    ERP_AREA_CHAIN(ACUMULADOR)
    ERP_AREA_CHAIN(LANCAMENTO)
    ERP_AREA_CHAIN(OPERACAO)
    ERP_AREA_CHAIN(AJUSTE)
    // an invoice's tax accumulators (:NUMERO)
    ERP_AREA_CHAIN(SAIDA_ACUMULADOR)
    // an invoice's items summed by IPI CST and rate (:NUMERO)
    ERP_AREA_CHAIN(SAIDA_IPI)
    // an invoice's items summed by ICMS CST, CFOP and rates (:NUMERO)
    ERP_AREA_CHAIN(SAIDA_SUBSTITUICAO)

    // a product with its brand (:PRODUTO, :EMPRESA)
    ::Query SQL_PRODUTO;
    // a product with its tax set (:EMPRESA, :PRODUTO, :TRANSACAO, :ORIGEM, :DESTINO)
    ::Query SQL_TRIBUTACAO;
    ::Query GENERO;
    ::Query TIPO_PRODUTO;
    ::Query CNAE;
    ::Query NATUREZA;
    ::Query SITUACAO_DOCUMENTO;
    // tax accumulators of an outbound invoice's items (:EMPRESA, :NUMERO)
    ::Query GRUPO_SAIDA;
    // the same for an inbound invoice (:EMPRESA, :NUMERO)
    ::Query GRUPO_ENTRADA;

    std::vector<ClientDataSet *> clientDataSets();
};

// the text of TDMEscrita::SQL_TRIBUTACAO, for a caller on a connection of its own
const char *SqlTributacaoProduto();

// federal taxes of outbound invoices
class TDMEscrita_Saida
{
public:
    TDMEscrita_Saida();
    TDMEscrita_Saida(const TDMEscrita_Saida &) = delete;
    TDMEscrita_Saida &operator=(const TDMEscrita_Saida &) = delete;

    ERP_AREA_CHAIN(FEDERAL)

    // a group of a federal revenue table (:TABELA, :GRUPO)
    ::Query GRUPO;
    // scratch queries whose text the invoice forms set
    ::Query ICMS;
    ::Query IPI;
    ::Query ST;

    std::vector<ClientDataSet *> clientDataSets();
};

// cheques and cheque batches
class TDMCheque
{
public:
    TDMCheque();
    TDMCheque(const TDMCheque &) = delete;
    TDMCheque &operator=(const TDMCheque &) = delete;

    ERP_AREA_CHAIN(CHEQUE)
    ERP_AREA_CHAIN(BANCO)
    ERP_AREA_CHAIN(LOTE)
    ERP_AREA_CHAIN(ITEM)

    // a cheque of a company with its bank's and customer's names (:EMPRESA, :CODIGO)
    ::Query CONSULTA_CHEQUE;

    // moves ITEM to its first row
    void AtualizaCheque();

    std::vector<ClientDataSet *> clientDataSets();
};

// the accounting journal, accountant, responsible and standard entries
class TDMContabil
{
public:
    TDMContabil();
    TDMContabil(const TDMContabil &) = delete;
    TDMContabil &operator=(const TDMContabil &) = delete;

    ERP_AREA_CHAIN(CONTABIL)
    ERP_AREA_CHAIN(RESPONSAVEL)
    ERP_AREA_CHAIN(CONTADOR)
    ERP_AREA_CHAIN(LANCAMENTO)
    ERP_AREA_CHAIN(HISTORICO)

    // scratch queries whose text callers set
    ::Query Query;
    ::Query GERADOR;

    // The next value of GEN_CONTABILIDADE, and one journal row of the given
    // company with CONTABILIZAR "S" (LOTE left empty) through the journal's
    // writer (the one handed over with DefinirLancadorContabil), its number
    // answered and left in LancamentoContabil. Neither opens a transaction of
    // its own.
    int NumeroLancamentoContabil();
    int LancarContabil(int empresa, const QString &documento, const Decimal &valor, const QString &historico,
                       int contaCredora, int contaDevedora, const QDate &data);

    std::vector<ClientDataSet *> clientDataSets();
};

// the installation's CONFIG row and the release notes
class TDMConfig
{
public:
    TDMConfig();
    TDMConfig(const TDMConfig &) = delete;
    TDMConfig &operator=(const TDMConfig &) = delete;

    // the CONFIG row read by the version check
    ::Query VERSAO;
    // scratch query for updates of CONFIG
    ::Query UPDATE;

    ERP_AREA_CHAIN(CONFIG)
    ERP_AREA_CHAIN(DOCUMENTACAO)

    std::vector<ClientDataSet *> clientDataSets();
};

#undef ERP_AREA_CHAIN

// The writers behind the modules' posting routines. The cash book and the
// journal are written by their own areas, above the kernel (cash/ and
// accounting/): each area hands its writer over at start-up, and so does the
// set-up of a test program that posts through the modules. A module asked
// to post before its writer was handed over refuses (std::logic_error).
// The arguments are those of TDMCaixa::LancarCaixa and
// TDMContabil::LancarContabil.
using LancadorCaixaDoModulo =
    std::function<int(int empresa, int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                      const QString &historico, const QString &tipo, const QString &conciliado,
                      const QDate &dataConciliado, const Decimal &debito, const Decimal &credito, int contabilidade)>;
void DefinirLancadorCaixa(LancadorCaixaDoModulo lancar);

struct LancadorContabilDoModulo {
    std::function<int()> numero; // the next entry number, consumed
    std::function<int(int empresa, const QString &documento, const Decimal &valor, const QString &historico,
                      int contaCredora, int contaDevedora, const QDate &data)>
        lancar;
};
void DefinirLancadorContabil(LancadorContabilDoModulo lancador);

// the instances of the running program (created at start-up, or by tests)
extern TDMFaturamento *DMFaturamento;
extern TDMCaixa *DMCaixa;
extern TDMEscrita *DMEscrita;
extern TDMEscrita_Saida *DMEscrita_Saida;
extern TDMCheque *DMCheque;
extern TDMContabil *DMContabil;
extern TDMConfig *DMConfig;

// All seven made at once (TDMCheque, TDMCaixa, TDMEscrita, TDMFaturamento,
// TDMContabil, TDMConfig, TDMEscrita_Saida), on VIVudorov, replacing any made
// before; and freed in the reverse order. The program's start-up makes each
// one in its own place among the other modules instead.
void CriarModulosDeArea();
void LiberarModulosDeArea();
#pragma GCC visibility pop
