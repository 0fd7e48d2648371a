/*
 * Builds the seven shared area data modules, each a set of query, provider and client dataset
 * chains, with plain queries beside them in most, all on the main data module's connection. Static
 * tables hold one row per chain: a constructor walks its module's table to wire the members, and
 * clientDataSets walks the same table to list the datasets. CriarModulosDeArea fills the global
 * pointers and needs the main data module to exist first; LiberarModulosDeArea empties them. Cash
 * and accounting entries are not written here but forwarded to functions registered at run time,
 * and the area concerned is opened when its function is still missing.
 */
#include "area_data_modules.h"

#include "area_opening.h"

#include "data_chain.h"
#include "main_data_module.h"
#include "query_helpers.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"

#include <iterator>
#include <stdexcept>
#include <string>

// These seven pointers own their modules. They are null until CriarModulosDeArea has run and null
// again after LiberarModulosDeArea, so a copy of one must not be kept across either call.
TDMFaturamento *DMFaturamento = nullptr;
TDMCaixa *DMCaixa = nullptr;
TDMEscrita *DMEscrita = nullptr;
TDMEscrita_Saida *DMEscrita_Saida = nullptr;
TDMCheque *DMCheque = nullptr;
TDMContabil *DMContabil = nullptr;
TDMConfig *DMConfig = nullptr;

namespace {

// One chain of a module: its members, the selection, how the provider finds
// a row ("" = by all the values read; otherwise the key fields,
// ';'-separated) and whether database refusals go to the shared reconcile
// handler.
template <class M>
struct Cadeia {
    ::Query M::*sql;
    // Members are held as pointers to members, not addresses, so one static table serves whichever
    // instance of M is being built.
    DataSetProvider M::*dsp;
    ClientDataSet M::*cds;
    // Comes from the member's own identifier through CH, so renaming a member also changes the
    // name its chain is given.
    const char *name;
    // UTF-8 text with named parameters such as :EMPRESA, which have no values yet when the chain
    // is assembled.
    const char *text;
    // The key has to tell apart the rows of one selection, not just repeat its filter. For
    // ITEM_FORMULA the query fixes PEDIDO and ITEM, and PRODUTO is added because one order item
    // can have several formula rows.
    const char *keys;
    bool reconcile;
};

// Expands to the first four initialisers of a Cadeia row, so the field order of the struct must
// not change without it. CH(TDMCaixa, CONTA) gives &TDMCaixa::SQL_CONTA, &TDMCaixa::DSP_CONTA,
// &TDMCaixa::CONTA and "CONTA"; a chain therefore needs all three members under these prefixes.
#define CH(M, name) &M::SQL_##name, &M::DSP_##name, &M::name, #name

// The constructors reach the connection through here, so building an area module before the main
// data module ends in a usage error instead of a null dereference. The reference belongs to the
// main module and is not to be kept beyond its life.
Connection &conexaoPrincipal()
{
    if (!VIVudorov)
        throw DbError(QStringLiteral("O módulo de dados principal não foi criado"), DbError::Kind::Usage);
    return VIVudorov->CONEXAO;
}

// Assembles the chains in table order on the module being constructed. The array is taken by
// reference so that N is deduced, and a row added to a table is picked up with no count to
// maintain.
template <class M, std::size_t N>
void montarCadeias(M &m, const Cadeia<M> (&cadeias)[N])
{
    // Fetched before the loop, so a missing main module throws before any chain has been touched.
    Connection &c = conexaoPrincipal();
    for (const Cadeia<M> &d : cadeias)
        MontarCadeia(c, m.*d.sql, m.*d.dsp, m.*d.cds, QString::fromLatin1(d.name), QString::fromUtf8(d.text),
                     QString::fromLatin1(d.keys), d.reconcile);
}

// Lists the client datasets in table order. The pointers lead into the module itself: they are not
// to be deleted, and they dangle once the module is freed.
template <class M, std::size_t N>
std::vector<ClientDataSet *> clientesDe(M &m, const Cadeia<M> (&cadeias)[N])
{
    std::vector<ClientDataSet *> out;
    out.reserve(N);
    for (const Cadeia<M> &d : cadeias)
        out.push_back(&(m.*d.cds));
    return out;
}

// the plain queries of a module: each bound to the connection, with its text
// (nullptr for the scratch queries whose text callers set)
struct Consulta {
    ::Query *query;
    // A null here leaves the query's text untouched; the query still gets its connection, so a
    // caller only has to supply the SQL and parameters before opening it.
    const char *text;
};

// Takes a braced list so that each constructor can name its own members in place. The list holds
// only addresses and lives just for the call, which is enough because the text is converted to a
// QString here.
void montarConsultas(std::initializer_list<Consulta> consultas)
{
    Connection &c = conexaoPrincipal();
    for (const Consulta &k : consultas) {
        // The connection is set before the text, and also for queries without one, since scratch
        // queries rely on it later.
        k.query->setConnection(&c);
        if (k.text)
            k.query->setSQL(QString::fromUtf8(k.text));
    }
}

// ------------------------------------------------------------ TDMFaturamento

const Cadeia<TDMFaturamento> kFaturamento[] = {
    {CH(TDMFaturamento, ROMANEIO), "select * from ROMANEIO Where ROMANEIO = :NUMERO", "ROMANEIO", true},
    {CH(TDMFaturamento, PLACA), "select * from PLACA Where PLACA = :PLACA", "", true},
    {CH(TDMFaturamento, ITEM_FORMULA), "select * from PEDIDO_ITEM_FORMULA Where PEDIDO = :PEDIDO AND ITEM = :ITEM",
     "PEDIDO;ITEM;PRODUTO", true},
    {CH(TDMFaturamento, NATUREZA), "select * from NATUREZA_VENDA Where EMPRESA = :EMPRESA AND NATUREZA = :NATUREZA", "",
     true},
    {CH(TDMFaturamento, ROTA), "select * from ROTA Where EMPRESA = :EMPRESA AND ROTA = :ROTA", "EMPRESA;ROTA", true},
    {CH(TDMFaturamento, ROTA_CIDADE), "select * from ROTA_CIDADE Where EMPRESA = :EMPRESA AND ROTA = :ROTA",
     "EMPRESA;ROTA;SEQUENCIA", true},
    {CH(TDMFaturamento, REGIAO), "select * from REGIAO Where EMPRESA = :EMPRESA AND REGIAO = :REGIAO", "EMPRESA;REGIAO",
     true},
    {CH(TDMFaturamento, REGIAO_CIDADE), "select * from REGIAO_CIDADE Where EMPRESA = :EMPRESA AND REGIAO = :REGIAO",
     "EMPRESA;REGIAO;SEQUENCIA", true},
    {CH(TDMFaturamento, ECF), "select * from ECF Where EMPRESA = :EMPRESA AND ECF = :ECF", "EMPRESA;ECF", true},
    {CH(TDMFaturamento, ECF_ALIQUOTA),
     "select * from ECF_ALIQUOTA Where EMPRESA = :EMPRESA AND ECF = :ECF order by ALIQUOTA", "EMPRESA;ECF;ALIQUOTA",
     true},
    {CH(TDMFaturamento, ZONA), "select * from ZONA Where CIDADE = :CIDADE AND ZONA = :ZONA", "CIDADE;ZONA", false},
    {CH(TDMFaturamento, FORNECIMENTO),
     "select * from CLIENTE_FORNECIMENTO Where EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE order by FORNECEDOR, PRODUTO",
     "EMPRESA;CLIENTE;FORNECEDOR;PRODUTO", false},
    {CH(TDMFaturamento, INVENTARIO), "select * from INVENTARIO Where EMPRESA = :EMPRESA AND DATA = :DATA",
     "EMPRESA;DATA;PRODUTO", false},
    {CH(TDMFaturamento, SITUACAO), "select * from SITUACAO_PEDIDO Where CODIGO = :CODIGO", "CODIGO", false},
    {CH(TDMFaturamento, TABELA), "select * from TABELA_PRECO Where EMPRESA = :EMPRESA AND TABELA = :TABELA",
     "EMPRESA;TABELA", false},
};

// ------------------------------------------------------------------ TDMCaixa

const Cadeia<TDMCaixa> kCaixa[] = {
    {CH(TDMCaixa, CONTA), "select * from CONTA_CORRENTE Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "CODIGO", true},
    {CH(TDMCaixa, PLANO), "select * from PLANO_CONTAS Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "EMPRESA;CODIGO",
     true},
    {CH(TDMCaixa, CAIXA), "select * from CAIXA Where CONTA_CORRENTE = :CONTA AND DATA = :DATA AND EMPRESA = :EMPRESA order by NUMERO",
     "NUMERO", true},
    {CH(TDMCaixa, DRE), "select * from DRE_CAIXA Where EMPRESA = :EMPRESA AND DRE = :DRE", "EMPRESA;DRE", true},
    {CH(TDMCaixa, DRE_COMANDO),
     "select * from DRE_CAIXA_COMANDO Where EMPRESA = :EMPRESA AND DRE = :DRE order by INDICE", "EMPRESA;DRE;INDICE",
     true},
    {CH(TDMCaixa, CUSTO), "select * from CENTRO_CUSTO Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "EMPRESA;CODIGO",
     false},
};

// ---------------------------------------------------------------- TDMEscrita

// Products of amounts, held to 4 places. Two NUMERIC(18,6) factors would
// carry 12 places, which a 64-bit number holds only up to some 9 million:
// each factor is taken to 4 places first (the unit values after discount
// are kept so anyway) and the result back to 4.
#define PRODUTO4(a, b) "CAST(CAST(" a " AS NUMERIC(18,4)) * CAST(" b " AS NUMERIC(18,4)) AS NUMERIC(18,4))"
// a percentage of an amount, to 4 places
#define PERCENTUAL(valor, taxa) "CAST(CAST(" valor " AS NUMERIC(18,4)) * CAST(" taxa " AS NUMERIC(18,4)) / 100 AS NUMERIC(18,4))"
// an item's value after discount times its quantity
#define VALOR_OPERACAO PRODUTO4("I.VALOR - COALESCE(I.DESCONTO, 0)", "I.QTD")

// The percentage macros nest from the inside out. In SAIDA_ACUMULADOR, BASE_CALCULO is itself a
// percentage: a VLR_CONTABIL of 1000 with a base of 60 gives 600, and an ALIQUOTA of 18 on that
// gives 108.0000. In SAIDA_IPI the base is instead an amount per unit, multiplied by QTD and
// summed before the rate is applied. A null discount counts as zero, so a value of 10 with no
// discount and a quantity of 3 adds 30 to the operation value.
const Cadeia<TDMEscrita> kEscrita[] = {
    {CH(TDMEscrita, SAIDA), "select * from NF_SAIDA Where EMPRESA = :EMPRESA AND NUMERO = :NUMERO", "EMPRESA;NUMERO", true},
    {CH(TDMEscrita, SAIDA_ITEM), "select * from NF_SAIDA_ITEM Where EMPRESA = :EMPRESA AND NUMERO = :NUMERO order by ITEM",
     "EMPRESA;NUMERO;ITEM", true},
    {CH(TDMEscrita, SAIDA_SERVICO), "select * from NF_SAIDA_SERVICO Where EMPRESA = :EMPRESA AND NUMERO = :NUMERO order by ITEM", "", true},
    // a book row by its whole key; a save checks the columns it changes
    {CH(TDMEscrita, SAIDA_ESCRITA), "select * from NF_SAIDA_ESCRITURA Where EMPRESA = :EMPRESA AND NUMERO = :NUMERO order by SEQUENCIA",
     "EMPRESA;NUMERO;SEQUENCIA", true},
    {CH(TDMEscrita, CF), "select * from CF Where CF = :CF", "CF", true},
    {CH(TDMEscrita, ST), "select * from CSTICMS Where CODIGO = :CODIGO", "CODIGO", true},
    {CH(TDMEscrita, MENSAGEM), "select * from MENSAGEM Where MENSAGEM = :MENSAGEM", "", true},
    {CH(TDMEscrita, SERIE), "select * from SERIE Where SERIE = :SERIE", "", true},
    {CH(TDMEscrita, MODELO), "select * from MODELO Where CODIGO = :CODIGO", "CODIGO", true},
    {CH(TDMEscrita, ECF), "select * from MAQUINA Where EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO",
     "EMPRESA;LANCAMENTO", true},
    // a fiscal-printer entry has many book lines: ITEM completes the key
    {CH(TDMEscrita, ECF_MOV), "select * from MAQUINA_ESCRITURA Where EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO",
     "EMPRESA;LANCAMENTO;ITEM", true},
    {CH(TDMEscrita, TRANSACAO), "select * from TRANSACAO Where EMPRESA = :EMPRESA AND TRANSACAO = :TRANSACAO",
     "EMPRESA;TRANSACAO", false},
    {CH(TDMEscrita, GRUPO), "select * from GRUPO_TRIBUTACAO Where GRUPO = :GRUPO", "GRUPO", false},
    {CH(TDMEscrita, CONJUNTO),
     "select * from CONJUNTO_TRIBUTACAO Where EMPRESA = :EMPRESA AND GRUPO = :GRUPO "
     "order by TRANSACAO, UF_ORIGEM, UF_DESTINO",
     "EMPRESA;TRANSACAO;GRUPO;CONJUNTO", false},
    {CH(TDMEscrita, IPI), "select * from CSTIPI Where CODIGO = :CODIGO", "CODIGO", false},
    {CH(TDMEscrita, ICMS), "select * from CSTICMS Where CODIGO = :CODIGO", "CODIGO", false},
    {CH(TDMEscrita, COFINS), "select * from CSTCOFINS Where CODIGO = :CODIGO", "CODIGO", false},
    {CH(TDMEscrita, PIS), "select * from CSTPIS Where CODIGO = :CODIGO", "CODIGO", false},
    {CH(TDMEscrita, CONTADOR), "select * from CONTADOR Where CONTADOR = :CONTADOR", "CONTADOR", false},
    {CH(TDMEscrita, RESPONSAVEL), "select * from RESPONSAVEL Where RESPONSAVEL = :RESPONSAVEL", "RESPONSAVEL", false},
    {CH(TDMEscrita, IMPOSTO), "select * from IMPOSTO_CADASTRO Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "",
     false},
    {CH(TDMEscrita, APURACAO),
     "select * from IMPOSTO_APURACAO Where EMPRESA = :EMPRESA AND MES = :MES AND ANO = :ANO AND IMPOSTO = :IMPOSTO",
     "EMPRESA;MES;ANO;IMPOSTO", false},
    {CH(TDMEscrita, APURAR),
     "select * from IMPOSTO_APURACAO Where EMPRESA = :EMPRESA AND MES = :MES AND ANO = :ANO AND IMPOSTO = :IMPOSTO",
     "EMPRESA;MES;ANO;IMPOSTO", false},
    {CH(TDMEscrita, ACUMULADOR),
     "select * from CONJUNTO_ACUMULADOR Where EMPRESA = :EMPRESA AND TRANSACAO = :TRANSACAO AND GRUPO = :GRUPO "
     "AND CONJUNTO = :CONJUNTO",
     "EMPRESA;TRANSACAO;GRUPO;CONJUNTO;IMPOSTO", true},
    {CH(TDMEscrita, LANCAMENTO), "select * from IMPOSTO_LANCAMENTO Where EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
     "EMPRESA;NUMERO", true},
    {CH(TDMEscrita, OPERACAO), "select * from IMPOSTO_OPERACAO Where CODIGO = :CODIGO", "", true},
    {CH(TDMEscrita, AJUSTE), "select * from IMPOSTO_AJUSTE Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "", true},
    // the three summaries of an invoice are read-only: their rows are no
    // table's rows, and the data layer refuses to write them
    {CH(TDMEscrita, SAIDA_ACUMULADOR),
     "select A.GT, G.DESCRICAO as GRUPO_TRIBUTACAO, A.IMPOSTO, T.DESCRICAO as NOME_IMPOSTO, A.VLR_CONTABIL, "
     "A.BASE_CALCULO, A.ALIQUOTA, "
     PERCENTUAL(PERCENTUAL("A.VLR_CONTABIL", "A.BASE_CALCULO"), "A.ALIQUOTA") " as VALOR_IMPOSTO "
     "from NF_SAIDA_ACUMULADOR A "
     "left join GRUPO_TRIBUTACAO G on G.GRUPO = A.GT "
     "left join IMPOSTO_CADASTRO T on T.EMPRESA = A.EMPRESA and T.CODIGO = A.IMPOSTO "
     "Where A.EMPRESA = :EMPRESA and A.NUMERO = :NUMERO order by A.SEQUENCIA",
     "", false},
    {CH(TDMEscrita, SAIDA_IPI),
     "select I.CST_IPI, C.DESCRICAO, I.ALIQUOTA_IPI, "
     "SUM(" VALOR_OPERACAO ") as VLROPERACAO, "
     "SUM(" PRODUTO4("I.BASE_CALCULO_IPI", "I.QTD") ") as BASECALCULO, "
     PERCENTUAL("SUM(" PRODUTO4("I.BASE_CALCULO_IPI", "I.QTD") ")", "I.ALIQUOTA_IPI") " as IPI "
     "from NF_SAIDA_ITEM I left join CSTIPI C on C.CODIGO = I.CST_IPI "
     "Where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO "
     "group by I.CST_IPI, C.DESCRICAO, I.ALIQUOTA_IPI order by I.CST_IPI, I.ALIQUOTA_IPI",
     "", false},
    {CH(TDMEscrita, SAIDA_SUBSTITUICAO),
     "select I.CST_ICMS, I.CFOP, F.DESCRICAO as NOME_CFOP, I.ALIQUOTA_INTERNA, I.ALIQUOTA_SUBSTITUICAO as IVA, "
     "SUM(" VALOR_OPERACAO ") as VALROPERACAO, "
     "SUM(I.BASE_CALCULO_ST) as BASECALCULO, SUM(I.SUBSTITUICAO) as SUBSTITUICAO "
     "from NF_SAIDA_ITEM I left join CFOP F on F.CFOP = I.CFOP "
     "Where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO "
     "group by I.CST_ICMS, I.CFOP, F.DESCRICAO, I.ALIQUOTA_INTERNA, I.ALIQUOTA_SUBSTITUICAO "
     "order by I.CST_ICMS, I.CFOP",
     "CST_ICMS;CFOP;ALIQUOTA_INTERNA;ALIQUOTA_SUBSTITUICAO", false},
};

// The tax accumulators of a document's items, summed per accumulator. The
// tax set of an item is the one of the document's transaction, the
// product's tax group and the two states; the origin and destination joins
// are given by the caller (outbound: the company's city, then the
// customer's; inbound: the supplier's, then the company's).
#define GRUPO_DOCUMENTO(documento, item, origem, destino)                                                          \
    "select A.GRUPO, A.IMPOSTO, T.DESCRICAO, A.ALIQUOTA, A.BASE_CALCULO, "                                           \
    "SUM(" VALOR_OPERACAO ") as VLROPERACAO, "                                                                       \
    PERCENTUAL(PERCENTUAL("SUM(" VALOR_OPERACAO ")", "A.ALIQUOTA"), "A.BASE_CALCULO") " as VLRIMPOSTO "            \
    "from " documento " N "                                                                                          \
    "join " item " I on I.EMPRESA = N.EMPRESA and I.NUMERO = N.NUMERO "                                             \
    "join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "                                            \
    "join EMPRESA E on E.EMPRESA = N.EMPRESA "                                                                       \
    origem destino                                                                                                   \
    "join CONJUNTO_TRIBUTACAO C on C.EMPRESA = N.EMPRESA and C.TRANSACAO = N.TRANSACAO "                            \
    "and C.GRUPO = P.GRUPO_TRIBUTACAO and C.UF_ORIGEM = UO.UF and C.UF_DESTINO = UD.UF "                            \
    "join CONJUNTO_ACUMULADOR A on A.EMPRESA = C.EMPRESA and A.TRANSACAO = C.TRANSACAO and A.GRUPO = C.GRUPO "      \
    "and A.CONJUNTO = C.CONJUNTO "                                                                                   \
    "left join IMPOSTO_CADASTRO T on T.EMPRESA = A.EMPRESA and T.CODIGO = A.IMPOSTO "                               \
    "Where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO "                                                             \
    "group by A.GRUPO, A.IMPOSTO, T.DESCRICAO, A.ALIQUOTA, A.BASE_CALCULO order by A.GRUPO, A.IMPOSTO"

// Outbound form: the origin state comes from the company's city and the destination from the
// customer's. The fragments must define the aliases UO and UD, which the shared text compares with
// the tax set, and must end in a space because the literals are simply joined. Items of 100 and 50
// under one accumulator with rate 18 and base 100 give VLROPERACAO 150 and VLRIMPOSTO 27. These
// are inner joins, so an item whose product, city or tax set finds no match adds nothing to the
// sums.
const char kGrupoSaida[] = GRUPO_DOCUMENTO("NF_SAIDA", "NF_SAIDA_ITEM",
                                           "join CIDADE UO on UO.CIDADE = E.CIDADE ",
                                           "join CLIENTE K on K.CLIENTE = N.CLIENTE "
                                           "join CIDADE UD on UD.CIDADE = K.CIDADE ");
// Inbound form, with the two states swapped: the supplier's city supplies UO and the company's
// city UD. Supplier K is joined first because the join on UO refers to it.
const char kGrupoEntrada[] = GRUPO_DOCUMENTO("NF_ENTRADA", "NF_ENTRADA_ITEM",
                                             "join FORNECEDOR K on K.FORNECEDOR = N.FORNECEDOR "
                                             "join CIDADE UO on UO.CIDADE = K.CIDADE ",
                                             "join CIDADE UD on UD.CIDADE = E.CIDADE ");
#undef GRUPO_DOCUMENTO
#undef VALOR_OPERACAO
#undef PERCENTUAL
#undef PRODUTO4

// A product with its tax set; the parameters stand in the order callers
// give them (company, product, transaction, origin, destination).
const char kTributacao[] =
    "select P.PRODUTO, P.REFERENCIA, P.DESCRICAO, P.CODIGOBARRAS as EAN, P.GRUPO_TRIBUTACAO as GT, "
    "G.DESCRICAO as NOME_GRUPO, M.DESCRICAO as MARCA, U.DESCRICAO as MEDIDA, P.MARGEM_LUCRO, P.PRECO_VENDA, "
    "P.PRECO_CUSTO, P.PRECO_COMPRA, P.PESO_BRUTO, P.PESO_LIQUIDO, P.ESTOQUE, P.CONVERTER, P.CONVERTER_FATOR, "
    "C.CFOP, C.ALIQUOTA, A.ICMS as ALIQUOTA_ICMS, C.ALIQUOTA_PIS, C.ALIQUOTA_COFINS, C.ALIQUOTA_IPI, C.CST_ICMS, "
    "C.CST_PIS, C.CST_COFINS, C.CST_IPI, C.MENSAGEM, C.BC_ICMS, C.ALIQUOTA_SUBSTITUICAO, C.CODIGO_OBS, "
    "C.CODIGO_AJUSTE, C.TABELA_RFB, C.GRUPO_RFB "
    "from PRODUTO P "
    "left join MARCA M on M.MARCA = P.MARCA "
    "left join MEDIDA U on U.MEDIDA = P.MEDIDA "
    "left join GRUPO_TRIBUTACAO G on G.GRUPO = P.GRUPO_TRIBUTACAO "
    "join CONJUNTO_TRIBUTACAO C on C.EMPRESA = P.EMPRESA and C.GRUPO = P.GRUPO_TRIBUTACAO "
    "left join ALIQUOTA A on A.ALIQUOTA = C.ALIQUOTA "
    "Where P.EMPRESA = :EMPRESA and P.PRODUTO = :PRODUTO and C.TRANSACAO = :TRANSACAO "
    "and C.UF_ORIGEM = :ORIGEM and C.UF_DESTINO = :DESTINO";

// ---------------------------------------------------------- TDMEscrita_Saida

const Cadeia<TDMEscrita_Saida> kEscritaSaida[] = {
    {CH(TDMEscrita_Saida, FEDERAL), "select * from NF_SAIDA_FEDERAL Where EMPRESA = :EMPRESA AND NUMERO = :NUMERO order by IMPOSTO, CST, ALIQUOTA",
     "EMPRESA;NUMERO;IMPOSTO;CST;CFOP;ALIQUOTA", false},
};

// ----------------------------------------------------------------- TDMCheque

const Cadeia<TDMCheque> kCheque[] = {
    {CH(TDMCheque, CHEQUE), "select * from CHEQUE Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO", "CODIGO", true},
    {CH(TDMCheque, BANCO), "select * from BANCO Where BANCO = :BANCO", "BANCO", true},
    {CH(TDMCheque, LOTE), "select * from LOTE_CHEQUE Where EMPRESA = :EMPRESA AND LOTE = :LOTE", "EMPRESA;LOTE", true},
    {CH(TDMCheque, ITEM), "select * from LOTE_CHEQUE_ITEM Where LOTE = :LOTE", "LOTE;CHEQUE", true},
};

// --------------------------------------------------------------- TDMContabil

const Cadeia<TDMContabil> kContabil[] = {
    {CH(TDMContabil, CONTABIL), "select * from CONTABIL Where LANCAMENTO = :NUMERO", "", false},
    {CH(TDMContabil, RESPONSAVEL), "select * from RESPONSAVEL Where RESPONSAVEL = :RESPONSAVEL", "", false},
    {CH(TDMContabil, CONTADOR), "select * from CONTADOR Where CONTADOR = :CONTADOR", "CONTADOR", false},
    {CH(TDMContabil, LANCAMENTO),
     "select * from LANCAMENTO_PADRAO Where EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO", "EMPRESA;LANCAMENTO",
     false},
    {CH(TDMContabil, HISTORICO), "select * from HISTORICO_PADRAO Where EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
     "EMPRESA;CODIGO", false},
};

// ----------------------------------------------------------------- TDMConfig

const Cadeia<TDMConfig> kConfig[] = {
    {CH(TDMConfig, CONFIG), "SELECT * FROM CONFIG WHERE CODIGO = 1", "CODIGO", false},
    {CH(TDMConfig, DOCUMENTACAO), "select * from VERSAO Where SISTEMA = :SISTEMA AND RELEASE_SISTEMA = :RELEASE",
     "SISTEMA;RELEASE_SISTEMA", false},
};

#undef CH

} // namespace

// Gives other code the same text that TDMEscrita puts in SQL_TRIBUTACAO. It points to static
// storage, so it stays valid for the whole run and must not be freed. The tax set is an inner
// join: a product with no set for the transaction and state pair yields no row, while a missing
// brand, unit or group only leaves its columns null.
const char *SqlTributacaoProduto() { return kTributacao; }

// Wires the chains from kFaturamento, then the two plain queries. PESQUISA_PRODUTO uses an inner
// join on MEDIDA, so a product without a matching unit is not found; SQL gets a connection but no
// text.
TDMFaturamento::TDMFaturamento()
{
    montarCadeias(*this, kFaturamento);
    montarConsultas({{&PESQUISA_PRODUTO,
                      "select p.PRODUTO, p.DESCRICAO, m.DESCRICAO as MEDIDA, p.APLICACAO from PRODUTO p "
                      "join MEDIDA m on m.MEDIDA = p.MEDIDA Where p.EMPRESA = :EMPRESA and p.PRODUTO = :PRODUTO"},
                     {&SQL, nullptr}});
}

// Reads the table the constructor used, so the list cannot drift from the chains that were really
// built.
std::vector<ClientDataSet *> TDMFaturamento::clientDataSets() { return clientesDe(*this, kFaturamento); }

// CONSULTA_REFERENCIAL is fixed to one code of PLANO_CONTAS_RFB, while Query is left without text
// for callers to fill.
TDMCaixa::TDMCaixa()
{
    montarCadeias(*this, kCaixa);
    montarConsultas({{&CONSULTA_REFERENCIAL, "SELECT * FROM PLANO_CONTAS_RFB WHERE CODIGO = :CODIGO"}, {&Query, nullptr}});
}

std::vector<ClientDataSet *> TDMCaixa::clientDataSets() { return clientesDe(*this, kCaixa); }

// Works on the connection passed in, not on the main module's, so the caller decides where the
// GEN_CAIXA generator is used.
int TDMCaixa::Ultimo(Connection &conexao) { return int(ProximoValorGerador(conexao, QStringLiteral("GEN_CAIXA"))); }

namespace {

// A local static is built on first use, so a writer can be registered even from a static
// initialiser in another source file, whatever the start-up order. The slot is empty until
// DefinirLancadorCaixa fills it.
LancadorCaixaDoModulo &lancadorCaixa()
{
    static LancadorCaixaDoModulo l;
    return l;
}

// Same first-use construction as the cash slot, but this object carries two callables, numero and
// lancar, which are checked separately when used.
LancadorContabilDoModulo &lancadorContabil()
{
    static LancadorContabilDoModulo l;
    return l;
}

// Returns a registered writer, opening its area on demand. It works on a reference to the static
// slot, not a copy, so a registration made while AbrirPara runs is seen by the second test. On the
// first cash entry the slot may be empty: the area is opened, the writer registers itself, and the
// call goes on; later calls find the slot filled and skip the opening.
template <typename F>
F &exigirLancador(F &f, const char *qual, const char *area)
{
    // the writers come with their areas' libraries
    if (!f)
        AberturaDasAreas::AbrirPara(QString::fromLatin1(area));
    // Tested again because opening the area does not by itself prove that a writer was registered.
    // Calling an empty slot would fail with no hint of which one, so the exception names it
    // through qual.
    if (!f)
        throw std::logic_error(std::string("o lançador ") + qual + " não foi registrado na inicialização");
    return f;
}

} // namespace

// Replaces any earlier cash writer. Passing an empty one clears the slot, and the next entry will
// then try to open the area again.
void DefinirLancadorCaixa(LancadorCaixaDoModulo lancar)
{
    lancadorCaixa() = std::move(lancar);
}

// Replaces both accounting callables at once, so a caller must supply numero and lancar together;
// one left empty is reported only when it is needed.
void DefinirLancadorContabil(LancadorContabilDoModulo lancador)
{
    lancadorContabil() = std::move(lancador);
}

// Passes the arguments on in the same order and returns the writer's own result. The first call
// may take longer, or throw std::logic_error, because the writer's area may have to be opened.
int TDMCaixa::LancarCaixa(int empresa, int contaCorrente, const QDate &data, int planoContas,
                          const QString &codigoPadrao, const QString &historico, const QString &tipo,
                          const QString &conciliado, const QDate &dataConciliado, const Decimal &debito,
                          const Decimal &credito, int contabilidade)
{
    return exigirLancador(lancadorCaixa(), "do caixa", AberturaDasAreas::LancadorCaixa)(empresa, contaCorrente, data, planoContas, codigoPadrao,
                                                       historico, tipo, conciliado, dataConciliado, debito, credito,
                                                       contabilidade);
}

// Besides its chains, sets up the lookup queries and the two tax summaries, GRUPO_SAIDA and
// GRUPO_ENTRADA. Parameter order differs between the product queries: SQL_PRODUTO names PRODUTO
// before EMPRESA, SQL_TRIBUTACAO the company first, which matters to anyone filling them by
// position. SITUACAO_DOCUMENTO filters the column SITUACAO by a parameter called CODIGO.
TDMEscrita::TDMEscrita()
{
    montarCadeias(*this, kEscrita);
    montarConsultas({
        {&SQL_PRODUTO,
         "select PRO.PRODUTO, PRO.REFERENCIA, PRO.DESCRICAO, PRO.GRUPO_TRIBUTACAO, MAR.DESCRICAO as MARCA, PRO.MEDIDA, "
         "PRO.PRECO_VENDA, PRO.PRECO_CUSTO, PRO.MARGEM_LUCRO, PRO.PESO_BRUTO, PRO.PESO_LIQUIDO, PRO.ESTOQUE, "
         "PRO.ULTIMA_COMPRA from PRODUTO PRO left join MARCA MAR on MAR.MARCA = PRO.MARCA "
         "Where PRO.PRODUTO = :PRODUTO and PRO.EMPRESA = :EMPRESA"},
        {&SQL_TRIBUTACAO, kTributacao},
        {&GENERO, "SELECT * FROM GENERO WHERE GENERO = :GENERO"},
        {&TIPO_PRODUTO, "SELECT * FROM TIPO_PRODUTO WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO"},
        {&CNAE, "SELECT * FROM CNAE WHERE CNAE = :CNAE"},
        {&NATUREZA, "SELECT * FROM NATUREZA_JURIDICA WHERE CODIGO = :CODIGO"},
        {&SITUACAO_DOCUMENTO, "SELECT * FROM SITUACAO_DOCUMENTO WHERE SITUACAO = :CODIGO"},
        {&GRUPO_SAIDA, kGrupoSaida},
        {&GRUPO_ENTRADA, kGrupoEntrada},
    });
}

std::vector<ClientDataSet *> TDMEscrita::clientDataSets() { return clientesDe(*this, kEscrita); }

// Only GRUPO has a fixed text. ICMS, IPI and ST are bound to the connection and must be given SQL
// before they are opened.
TDMEscrita_Saida::TDMEscrita_Saida()
{
    montarCadeias(*this, kEscritaSaida);
    montarConsultas({{&GRUPO, "SELECT * FROM TABELA_RFB WHERE TABELA = :TABELA AND GRUPO = :GRUPO"},
                     {&ICMS, nullptr},
                     {&IPI, nullptr},
                     {&ST, nullptr}});
}

std::vector<ClientDataSet *> TDMEscrita_Saida::clientDataSets() { return clientesDe(*this, kEscritaSaida); }

// CONSULTA_CHEQUE uses left joins, so a cheque with no matching customer or bank still returns its
// row, with NOME_CLIENTE or NOME_BANCO null.
TDMCheque::TDMCheque()
{
    montarCadeias(*this, kCheque);
    montarConsultas({{&CONSULTA_CHEQUE,
                      "select BCO.NOME as NOME_BANCO, CHQ.VENCIMENTO, CHQ.VALOR, CHQ.CLIENTE, CLI.RAZAO as NOME_CLIENTE, "
                      "CHQ.TITULAR from CHEQUE CHQ "
                      "left join CLIENTE CLI on CLI.CLIENTE = CHQ.CLIENTE "
                      "left join BANCO BCO on BCO.BANCO = CHQ.BANCO "
                      "Where CHQ.EMPRESA = :EMPRESA and CHQ.CODIGO = :CODIGO"}});
}

std::vector<ClientDataSet *> TDMCheque::clientDataSets() { return clientesDe(*this, kCheque); }

// Puts ITEM back on its first row. The test makes the call harmless while the dataset is closed;
// nothing is reread from the database.
void TDMCheque::AtualizaCheque()
{
    if (ITEM.Active())
        ITEM.First();
}

// Both plain queries are scratch queries: they get the connection here and their text from whoever
// uses them.
TDMContabil::TDMContabil()
{
    montarCadeias(*this, kContabil);
    montarConsultas({{&Query, nullptr}, {&GERADOR, nullptr}});
}

std::vector<ClientDataSet *> TDMContabil::clientDataSets() { return clientesDe(*this, kContabil); }

// Needs only the numero callable, so it works even if lancar has not been set.
int TDMContabil::NumeroLancamentoContabil()
{
    return exigirLancador(lancadorContabil().numero, "da contabilidade", AberturaDasAreas::LancadorContabil)();
}

// The credit account comes before the debit account. Both are plain int, so the compiler will not
// notice if a caller swaps them.
int TDMContabil::LancarContabil(int empresa, const QString &documento, const Decimal &valor, const QString &historico,
                                int contaCredora, int contaDevedora, const QDate &data)
{
    return exigirLancador(lancadorContabil().lancar, "da contabilidade", AberturaDasAreas::LancadorContabil)(empresa, documento, valor, historico,
                                                                        contaCredora, contaDevedora, data);
}

// The CONFIG chain takes no parameters, since its selection is fixed to the row with CODIGO 1.
// VERSAO reads the same table without that filter, and UPDATE waits for its text.
TDMConfig::TDMConfig()
{
    montarCadeias(*this, kConfig);
    montarConsultas({{&VERSAO, "SELECT * FROM CONFIG"}, {&UPDATE, nullptr}});
}

std::vector<ClientDataSet *> TDMConfig::clientDataSets() { return clientesDe(*this, kConfig); }

// ------------------------------------------------------------ create, free

void CriarModulosDeArea()
{
    // Frees the present set first, so calling this again rebuilds everything without leaking.
    // Pointers to the old modules or their datasets are invalid from here on.
    LiberarModulosDeArea();
    try {
        // Each global is assigned only after its constructor has finished. If one throws, new
        // releases that object's memory and its pointer stays null.
        DMCheque = new TDMCheque;
        DMCaixa = new TDMCaixa;
        DMEscrita = new TDMEscrita;
        DMFaturamento = new TDMFaturamento;
        DMContabil = new TDMContabil;
        DMConfig = new TDMConfig;
        DMEscrita_Saida = new TDMEscrita_Saida;
    } catch (...) {
        // Leaves all seven modules or none. If TDMFaturamento throws, DMCheque, DMCaixa and
        // DMEscrita are deleted here, and the pointers not yet reached are null and pass through
        // without effect.
        LiberarModulosDeArea();
        // Rethrows the original exception, such as the usage error for a missing main data module,
        // with its type intact.
        throw;
    }
}

namespace {
// Takes the pointer by reference so that the global itself is cleared, not a copy. Deleting null
// does nothing, which allows repeated calls and half-built sets.
template <class M>
void liberar(M *&modulo)
{
    delete modulo;
    modulo = nullptr;
}
} // namespace

void LiberarModulosDeArea()
{
    // Frees in the exact reverse of the creation order in CriarModulosDeArea; a module added there
    // belongs here at the mirrored place.
    liberar(DMEscrita_Saida);
    liberar(DMConfig);
    liberar(DMContabil);
    liberar(DMFaturamento);
    liberar(DMEscrita);
    liberar(DMCaixa);
    liberar(DMCheque);
}
