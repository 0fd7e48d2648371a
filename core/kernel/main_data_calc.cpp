// The calculated fields of the main data module's datasets and their
// handlers: names looked up from codes, the amounts of orders and order
// items, day counts of customers, and the working-context values that
// loading a record sets.
#include "area_data_modules.h"
#include "calc_fields.h"
#include "main_data_module.h"
#include "query_helpers.h"
#include "working_context.h"

#include "core/utils/text_routines.h"

#include <QDate>

#include <array>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace {

using D = Decimal;

// Turns the discount fraction of an order into a percentage in calcularPedido.
const D cem(100);

// Literals here carry accents, so they are read as UTF-8.
QString s(const char *t) { return QString::fromUtf8(t); }

// ---------------------------------------------------------------- the record

long long inteiro(ClientDataSet &ds, const char *campo) { return InteiroDe(ds, s(campo)); }
D valor(ClientDataSet &ds, const char *campo) { return ValorDe(ds, s(campo)); }
QString texto(ClientDataSet &ds, const char *campo) { return TextoDe(ds, s(campo)); }
QString nome(ClientDataSet &ds, const char *campo) { return NomeProprioDe(ds, s(campo)); }
QDate data(ClientDataSet &ds, const char *campo) { return DataDe(ds, s(campo)); }
// Three overloads, so that a Decimal and an integer are wrapped in their own QVariant type and
// everything else passes as the QVariant it converts to.
void definir(ClientDataSet &ds, const char *campo, const QVariant &v) { Definir(ds, s(campo), v); }
void definir(ClientDataSet &ds, const char *campo, const D &v) { Definir(ds, s(campo), QVariant::fromValue(v)); }
void definir(ClientDataSet &ds, const char *campo, long long v) { Definir(ds, s(campo), QVariant::fromValue<qlonglong>(v)); }

D arredondar(const D &v, int casas) { return ArredondarDinheiro(v, casas); }

// x% of v: exact
D percentual(const D &v, const D &taxa) { return v * taxa * D::fromString(s("0.01")); }

// ---------------------------------------------------------------- shared datasets

RAVAzorudi &dm() { return *VIVudorov; }

// the datasets of the area modules; null while a module is not made
ClientDataSet *tabelaPreco() { return DMFaturamento ? &DMFaturamento->TABELA : nullptr; }
ClientDataSet *situacaoPedido() { return DMFaturamento ? &DMFaturamento->SITUACAO : nullptr; }
ClientDataSet *zona() { return DMFaturamento ? &DMFaturamento->ZONA : nullptr; }
ClientDataSet *regiao() { return DMFaturamento ? &DMFaturamento->REGIAO : nullptr; }
ClientDataSet *transacao() { return DMEscrita ? &DMEscrita->TRANSACAO : nullptr; }
// The tax groups, a different dataset from dm().GRUPO, which holds the product groups that
// calcularProduto names.
ClientDataSet *grupoTributacao() { return DMEscrita ? &DMEscrita->GRUPO : nullptr; }
ClientDataSet *planoContas() { return DMCaixa ? &DMCaixa->PLANO : nullptr; }
ClientDataSet *contaCorrente() { return DMCaixa ? &DMCaixa->CONTA : nullptr; }
ClientDataSet *banco() { return DMCheque ? &DMCheque->BANCO : nullptr; }

// Looks `destino` up and answers the field of the row found (empty when
// none or when the module is not made).
QString nomeDe(ClientDataSet *destino, const QVariantList &chave, const char *campo, bool proprio)
{
    // `destino` may be null here, when its module is not made. Consultar has to answer false for
    // that, since the next line dereferences the pointer. On success the dataset stays on the row
    // found, and callers rely on this to read further columns, such as UF after a city's name.
    if (!Consultar(destino, chave))
        return QString();
    return proprio ? nome(*destino, campo) : texto(*destino, campo);
}
QString nomeDe(ClientDataSet &destino, const QVariantList &chave, const char *campo, bool proprio)
{
    return nomeDe(&destino, chave, campo, proprio);
}

// Names for the last argument of nomeDe: Proprio reads the field through NomeProprioDe,
// ComoGravado through TextoDe.
constexpr bool Proprio = true;
constexpr bool ComoGravado = false;

QString nomeConta(long long conta, int empresa = -1)
{
    // Accounts are keyed by company and number. A negative company stands for the working one;
    // calcularEmpresa passes the company of the record instead.
    return nomeDe(planoContas(), {empresa < 0 ? EmpresaAtual : empresa, conta}, "DESCRICAO", Proprio);
}

// The first CFOP digit for a partner in state `uf`: abroad, another state,
// the company's own state.
QString dataComoTexto(const QVariant &v, const char *vazio)
{
    // A null or invalid date gives the caller's blank text rather than an empty string; a valid
    // one is written day, month, year.
    const QDate d = dbvalue::toDate(v);
    return dbvalue::isNull(v) || !d.isValid() ? s(vazio) : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A scratch query of a module given the text of a look-up; the text is set
// only when it differs, so a run of look-ups (every item of an order)
// prepares the statement once.
Query &comTexto(Query &q, const QString &texto)
{
    // The query is shared between look-ups, so its rows belong to whoever opened it last and must
    // be read before the next use.
    if (q.SQL() != texto)
        q.setSQL(texto);
    return q;
}
Query &comTexto(Query &q, const char *sql) { return comTexto(q, s(sql)); }

// a code table read through a query of the fiscal module: its DESCRICAO,
// empty when the module is not made or the code has no row
QString descricaoDe(Query TDMEscrita::*consulta, const QVariantList &chave)
{
    // Tested before the member pointer is applied: callers name the query as &TDMEscrita::GENERO
    // and the like, which needs no existing module.
    if (!DMEscrita)
        return QString();
    Query &q = DMEscrita->*consulta;
    AbrirConsultaSQL(q, chave);
    return dbvalue::toString(q.value(s("DESCRICAO")));
}

// ---------------------------------------------------------------- PRODUTO

void calcularProduto(ClientDataSet &p)
{
    // Both rates apply to the purchase price itself, not one on top of the other: a price of 100
    // with 10% tax and 5% freight costs 100 + 10 + 5 = 115.
    const D compra = valor(p, "PRECO_COMPRA");
    definir(p, "CUSTO_COMPRA", compra + percentual(compra, valor(p, "IMPOSTO_ENTRADA")) + percentual(compra, valor(p, "FRETE_COMPRA")));

    // A code of zero means none was given, and the name field is then not set. The same test
    // guards the other codes of the product.
    if (const long long m = inteiro(p, "MEDIDA"))
        definir(p, "NOME_MEDIDA", nomeDe(dm().MEDIDA, {m}, "DESCRICAO", Proprio));
    if (const long long m = inteiro(p, "CONVERTER_MEDIDA"))
        definir(p, "CONVERTER_MEDIDA_DESCRICAO", nomeDe(dm().MEDIDA, {m}, "DESCRICAO", Proprio));

    // One look-up by code: the product's column, the dataset as a member pointer and the field
    // that receives the name. Holding member pointers keeps the static table independent of any
    // one instance of the module.
    struct Codigo {
        const char *campo;
        ClientDataSet RAVAzorudi::*conjunto;
        const char *destino;
    };
    static const Codigo codigos[] = {{"MARCA", &RAVAzorudi::MARCA, "NOME_MARCA"},
                                     {"GRUPO", &RAVAzorudi::GRUPO, "NOME_GRUPO"},
                                     {"SUBGRUPO", &RAVAzorudi::SUBGRUPO, "NOME_SUBGRUPO"},
                                     {"SETOR", &RAVAzorudi::SETOR, "NOME_SETOR"}};
    for (const Codigo &c : codigos)
        if (const long long k = inteiro(p, c.campo))
            definir(p, c.destino, nomeDe(dm().*c.conjunto, {k}, "DESCRICAO", Proprio));

    if (const long long g = inteiro(p, "GENERO"))
        definir(p, "NOME_GENERO", NomeProprio(descricaoDe(&TDMEscrita::GENERO, {g})));
    // Product types are keyed by company as well, while the GENERO codes are not.
    if (const long long t = inteiro(p, "TIPO_PRODUTO"))
        definir(p, "NOME_TIPO", NomeProprio(descricaoDe(&TDMEscrita::TIPO_PRODUTO, {EmpresaAtual, t})));

    // Besides naming the group this publishes its code in the working context. A product without a
    // group leaves the context at its previous value.
    if (const long long gt = inteiro(p, "GRUPO_TRIBUTACAO")) {
        TributacaoGrupo = QString::number(gt);
        definir(p, "NOME_GT", nomeDe(grupoTributacao(), {gt}, "DESCRICAO", Proprio));
    }
    if (const long long f = inteiro(p, "FORNECEDOR"))
        definir(p, "NOME_FORNECEDOR", nomeDe(dm().FORNECEDOR, {f}, "RAZAO", Proprio));
}

// ---------------------------------------------------------------- ITEM

// The item's fields that come from its product alone, in the order of
// ProdutoDoItem::valores.
constexpr const char *kCamposDoProduto[] = {
    "PESOBRUTO", "PESOLIQUIDO", "DESCRICAO", "MARCA", "EAN13", "ALTERAR_PRECO", "MEDIDA", "EMBALAGEM", "REFERENCIA",
    "NCM", "CONVERTER", "VETERINARIO", "CARGA_PERIGOSA", "ESTOQUE", "ULTIMA_COMPRA", "COMISSAO_TABELA",
    "DESCONTO_PERMITIDO", "PRECO_CUSTO", "BONIFICACAO", "GT", "NOME_GT", "FATOR", "ULTIMO_REAJUSTE", "PREVISAO",
    "CHEGADA"};
// Taken from the list, so the arrays in ProdutoDoItem and CamposItem grow with it.
constexpr size_t kNCamposDoProduto = std::size(kCamposDoProduto);

// What an order item shows of its product: read once per product and load.
struct ProdutoDoItem {
    // Matched to kCamposDoProduto by position, not by name.
    std::array<QVariant, kNCamposDoProduto> valores;
    // Kept as decimals beside the ready-made values because calcularItem still multiplies with
    // them.
    D pesoBruto, precoAtacado;
    // the sale price for the order's index it was worked out for
    mutable D indexador;
    // Null until a first price is worked out. Both members are mutable because calcularItem
    // reaches the cached product through a const pointer and refreshes the price in place.
    mutable QVariant precoVenda;
};

// The column list shared by the three selects, so that ColunasProduto and produtoDaLinha can read
// the rows of any of them. The aliases are the names looked up there. The blanks at the ends of
// the pieces matter, because adjacent literals are joined with nothing between them.
#define ERP_PRODUTO_DO_ITEM                                                                                          \
    "SELECT P.PRODUTO, P.DESCRICAO, P.CODIGOBARRAS AS EAN13, M.DESCRICAO AS MEDIDA, P.EMBALAGEM, P.REFERENCIA, "    \
    "MA.DESCRICAO AS MARCA, P.ESTOQUE, P.PRECO_VENDA AS PRECO_ATACADO, P.PRECO_CONSUMIDOR AS PRECO_VAREJO, "         \
    "P.PRECO_CUSTO, P.DESCONTO_MAXIMO AS DESCONTO_MAXIMO_ATACADO, P.DESCONTO_MAXIMO_VAREJO, P.BONIFICACAO, "         \
    "P.COMISSAO AS COMISSAO_ATACADO, P.COMISSAO_VAREJO, P.ULTIMA_QTDD, P.REAJUSTE_PRECO, P.PREVISAO, P.CHEGADA, "   \
    "P.PESO_BRUTO, P.PESO_LIQUIDO, P.CONVERTER, P.CONVERTER_FATOR AS FATOR, P.ALTERAR_PRECO, P.CODIGO_NCM AS NCM, " \
    "P.GRUPO_TRIBUTACAO AS GT "
// Left joins, so a product without a brand or a unit still gives its row, with those names null.
#define ERP_PRODUTO_JUNCOES "LEFT JOIN MARCA MA ON MA.MARCA = P.MARCA LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "

// one product of the working company
constexpr const char *kSqlProdutoDoItem =
    ERP_PRODUTO_DO_ITEM "FROM PRODUTO P " ERP_PRODUTO_JUNCOES "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO";
// the products of the working company among a few codes (up to
// kProdutosPorLista, one bound parameter each)
constexpr int kProdutosPorLista = 250;
// The %1 is replaced by one marker per code, for example ":P0, :P1, :P2" for three codes.
constexpr const char *kSqlProdutosDaLista =
    ERP_PRODUTO_DO_ITEM "FROM PRODUTO P " ERP_PRODUTO_JUNCOES "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO IN (%1)";
// every product of the working company that the items of one order name
constexpr const char *kSqlProdutosDoPedido =
    ERP_PRODUTO_DO_ITEM
    "FROM (SELECT DISTINCT I.PRODUTO FROM PEDIDO_ITEM I WHERE I.EMPRESA = :EMPRESA_PEDIDO AND I.PEDIDO = :PEDIDO) I "
    "JOIN PRODUTO P ON P.EMPRESA = :EMPRESA AND P.PRODUTO = I.PRODUTO " ERP_PRODUTO_JUNCOES;
#undef ERP_PRODUTO_DO_ITEM
#undef ERP_PRODUTO_JUNCOES

// What calcularItem remembers between the rows of one load.
struct CargaItens {
    // Has three states: no entry means the product was not read yet, an entry without a value
    // means the company has no such product, and an entry with a value is the product. The middle
    // state spares a repeated query for a missing code.
    CacheDaCarga<std::optional<ProdutoDoItem>> produtos;
    CacheDaCarga<QString> grupos; // tax-group names by code
};

QVariant comoValor(const D &v) { return QVariant::fromValue(v); }

// The columns of the selects above, found once per run of the select.
class ColunasProduto
{
public:
    // The order must be that of `nomes` in the constructor, and N has to stay last because it is
    // the count that sizes both arrays.
    enum Coluna { PRODUTO, DESCRICAO, EAN13, MEDIDA, EMBALAGEM, REFERENCIA, MARCA, ESTOQUE, PRECO_ATACADO, PRECO_CUSTO,
                  DESCONTO_MAXIMO_ATACADO, BONIFICACAO, COMISSAO_ATACADO, ULTIMA_QTDD, REAJUSTE_PRECO, PREVISAO, CHEGADA,
                  PESO_BRUTO, PESO_LIQUIDO, CONVERTER, FATOR, ALTERAR_PRECO, NCM, GT, N };

    explicit ColunasProduto(const Query &q)
    {
        // Declared with size N: a name too many does not compile, but one too few would leave a
        // null pointer at the end.
        static const char *const nomes[N] = {
            "PRODUTO", "DESCRICAO", "EAN13", "MEDIDA", "EMBALAGEM", "REFERENCIA", "MARCA", "ESTOQUE", "PRECO_ATACADO",
            "PRECO_CUSTO", "DESCONTO_MAXIMO_ATACADO", "BONIFICACAO", "COMISSAO_ATACADO", "ULTIMA_QTDD",
            "REAJUSTE_PRECO", "PREVISAO", "CHEGADA", "PESO_BRUTO", "PESO_LIQUIDO", "CONVERTER", "FATOR",
            "ALTERAR_PRECO", "NCM", "GT"};
        for (int c = 0; c < N; ++c)
            indice_[c] = q.fieldIndex(s(nomes[c]));
    }
    const QVariant &operator()(const Row &linha, Coluna c) const
    {
        // The operator returns a reference, so the null value needs an object that outlives the
        // call.
        static const QVariant nulo;
        return indice_[c] < 0 ? nulo : linha[indice_[c]];
    }

private:
    // Position of each column in the row; a negative one marks a column that the select does not
    // have, which then reads as null.
    std::array<int, N> indice_{};
};

// the product of one row of a select above
ProdutoDoItem produtoDaLinha(const Row &linha, const ColunasProduto &col, CacheDaCarga<QString> &grupos)
{
    using C = ColunasProduto;
    // The explicit return type keeps this a reference; a plain lambda would copy the value on each
    // read.
    auto v = [&](C::Coluna c) -> const QVariant & { return col(linha, c); };
    auto t = [&](C::Coluna c) { return QVariant(dbvalue::toString(v(c))); };
    // A null amount counts as zero, so the sums and roundings below need no test of their own.
    auto d = [&](C::Coluna c) { return dbvalue::isNull(v(c)) ? D() : dbvalue::toDecimal(v(c)); };
    auto arred = [&](C::Coluna c, int casas) { return comoValor(arredondar(d(c), casas)); };

    ProdutoDoItem p;
    p.pesoBruto = d(C::PESO_BRUTO);
    p.precoAtacado = d(C::PRECO_ATACADO);
    const QVariant gt = v(C::GT);
    const long long codigoGT = dbvalue::isNull(gt) ? 0 : dbvalue::toInt(gt);
    // Products of the same tax group share one look-up. A null group is handled as code 0 and its
    // answer is remembered in the same way.
    const QString *nomeGT = grupos.buscar(codigoGT);
    if (!nomeGT)
        nomeGT = &grupos.guardar(codigoGT, nomeDe(grupoTributacao(), {codigoGT}, "DESCRICAO", Proprio));
    // The values follow kCamposDoProduto one by one: the first is PESOBRUTO, the last CHEGADA. A
    // new field has to go into the same position in both lists, since a shift would still compile
    // and would put values into the wrong fields.
    p.valores = {comoValor(p.pesoBruto),
                 comoValor(d(C::PESO_LIQUIDO)),
                 NomeProprio(dbvalue::toString(v(C::DESCRICAO))),
                 NomeProprio(dbvalue::toString(v(C::MARCA))),
                 t(C::EAN13),
                 t(C::ALTERAR_PRECO),
                 t(C::MEDIDA),
                 t(C::EMBALAGEM),
                 t(C::REFERENCIA),
                 t(C::NCM),
                 t(C::CONVERTER),
                 s("S"), // VETERINARIO
                 s("S"), // CARGA_PERIGOSA
                 arred(C::ESTOQUE, 0),
                 arred(C::ULTIMA_QTDD, 0),
                 arred(C::COMISSAO_ATACADO, 2),
                 arred(C::DESCONTO_MAXIMO_ATACADO, 2),
                 arred(C::PRECO_CUSTO, 2),
                 arred(C::BONIFICACAO, 2),
                 gt,
                 *nomeGT,
                 comoValor(d(C::FATOR)),
                 dataComoTexto(v(C::REAJUSTE_PRECO), " /  /    "),
                 dataComoTexto(v(C::PREVISAO), " /  /    "),
                 dataComoTexto(v(C::CHEGADA), "  /  /    ")};
    return p;
}

// the product of a code, or nothing when the company has no such product
std::optional<ProdutoDoItem> lerProduto(long long produto, CargaItens &carga)
{
    // Reads one product on demand, for codes that lerProdutosDoPedido did not bring. The values
    // are bound in the order in which the markers stand in the text: company, then product.
    Query &q = comTexto(dm().Query, kSqlProdutoDoItem);
    if (!AbrirConsultaSQL(q, {EmpresaAtual, produto}))
        return std::nullopt;
    // The row is turned into a ProdutoDoItem holding its own values, so the shared query is free
    // for its next use afterwards.
    return produtoDaLinha(q.rows()[0], ColunasProduto(q), carga.grupos);
}

// At the start of a load of the items of one order (the chain's selection
// by EMPRESA and PEDIDO): the products of all the loaded rows in one
// statement, instead of one per item; a list of their codes when they are
// few, else the order's own items.
void lerProdutosDoPedido(ClientDataSet &itens, int colunaProduto, CargaItens &carga)
{
    // The parameters are taken from the query behind the dataset. A dataset without a provider, or
    // one selected by something other than EMPRESA and PEDIDO, yields null pointers.
    Query *selecao = itens.provider() ? itens.provider()->DataSet : nullptr;
    Param *empresa = selecao ? selecao->FindParam(s("EMPRESA")) : nullptr;
    Param *pedido = selecao ? selecao->FindParam(s("PEDIDO")) : nullptr;
    // With fewer than two rows one statement saves nothing; the items are then left to lerProduto,
    // one at a time.
    if (!empresa || !pedido || itens.RecordCount() < 2)
        return;
    // `codigos` keeps the order of first appearance and `vistos` rejects repeats: rows with 7, 3,
    // 7 and null give 7 and 3.
    std::vector<long long> codigos;
    std::unordered_set<long long> vistos;
    for (int r = 0; r < itens.RecordCount(); ++r) {
        const QVariant &v = itens.cell(r, colunaProduto);
        const long long c = dbvalue::isNull(v) ? 0 : dbvalue::toInt(v);
        if (c != 0 && vistos.insert(c).second)
            codigos.push_back(c);
    }
    Query *q = nullptr;
    // Up to 250 different codes are listed with one parameter each; from 251 on, the select by
    // order is used, whose number of parameters does not grow.
    if (codigos.size() <= size_t(kProdutosPorLista)) {
        // The company comes first because :EMPRESA stands before the list in the text. Codes 7 and
        // 3 give IN (:P0, :P1) with the values company, 7, 3. The text depends on the number of
        // codes alone, so orders with equally many products reuse the prepared statement.
        QVariantList valores{EmpresaAtual};
        QStringList marcas;
        for (size_t k = 0; k < codigos.size(); ++k) {
            valores.append(codigos[k]);
            marcas.append(s(":P%1").arg(k));
        }
        q = &comTexto(dm().Query, s(kSqlProdutosDaLista).arg(marcas.join(s(", "))));
        AbrirConsultaSQL(*q, valores);
    } else {
        q = &comTexto(dm().Query, kSqlProdutosDoPedido);
        // The inner select comes first in the text, so its company and order number are bound
        // before the working company. The two companies are separate parameters: one selects the
        // items, the other the products.
        AbrirConsultaSQL(*q, {empresa->value, pedido->value, EmpresaAtual});
    }
    // Made after the query is open and used for all its rows, so the names are searched once.
    const ColunasProduto colunas(*q);
    for (const Row &linha : q->rows())
        carga.produtos.guardar(dbvalue::toInt(colunas(linha, ColunasProduto::PRODUTO)),
                               produtoDaLinha(linha, colunas, carga.grupos));
    // a code the company has no product of is known absent as well
    for (long long c : codigos)
        if (!carga.produtos.buscar(c))
            carga.produtos.guardar(c, std::nullopt);
}

// the item's fields, found once per load
struct CamposItem {
    // Pointers to fields owned by the dataset. They are found again for a new load and not kept
    // beyond it.
    Field *produto, *qtd, *valor, *desconto, *pesoProduto, *valorComDesconto, *total, *precoVenda;
    // In the order of kCamposDoProduto, so that index k means the same field here and in
    // ProdutoDoItem::valores.
    std::array<Field *, kNCamposDoProduto> doProduto;

    explicit CamposItem(ClientDataSet &i)
    {
        // FieldByName returns a reference; its address is what the struct keeps.
        auto f = [&](const char *n) { return &i.FieldByName(s(n)); };
        produto = f("PRODUTO"), qtd = f("QTD"), valor = f("VALOR"), desconto = f("DESCONTO");
        pesoProduto = f("PESO_PRODUTO"), valorComDesconto = f("VALOR_COM_DESCONTO"), total = f("TOTAL");
        precoVenda = f("PRECO_VENDA");
        for (size_t k = 0; k < kNCamposDoProduto; ++k)
            doProduto[k] = f(kCamposDoProduto[k]);
    }
};

// Null counts as zero, which lets the arithmetic of an incomplete item go on.
D decimalDe(const Field &f) { return f.IsNull() ? D() : f.AsDecimal(); }

// INDEXADOR of the order in VIVudorov->PEDIDO, read for every item: its
// position is kept while the dataset keeps its columns
D indexadorDoPedido()
{
    // Minus one until the field is first found. The static position outlives the call, so it is
    // checked against the field count and the field's name before each use.
    static int posicao = -1;
    ClientDataSet &p = dm().PEDIDO;
    // Without a current order the index is zero and the item shows the plain wholesale price.
    if (!Encontrado(p))
        return D();
    static const QString nome = s("INDEXADOR");
    if (posicao < 0 || posicao >= p.FieldCount() || p.Fields(posicao).FieldName() != nome) {
        const Field *f = p.FindField(nome);
        if (!f)
            return D();
        posicao = f->index();
    }
    // INDEXADOR is a calculated field that calcularPedido fills, so the order has to be calculated
    // before the sale prices of its items can include it.
    return decimalDe(p.Fields(posicao));
}

// Runs once for each row, so whatever costs a query is kept in static caches: the products, the
// group names and the field pointers. The first row of a load fills them and the others mostly do
// arithmetic.
void calcularItem(ClientDataSet &i)
{
    static CargaItens carga;
    static CacheDaCarga<CamposItem> campos; // one entry, key 0
    // Each cache has to follow the dataset on every call, before anything is looked up in it;
    // otherwise it could answer with entries of an earlier load. The answer of the first one tells
    // whether a new load has begun.
    const bool novaCarga = carga.produtos.acompanhar(i);
    carga.grupos.acompanhar(i);
    campos.acompanhar(i);
    const CamposItem *f = campos.buscar(0);
    if (!f)
        f = &campos.guardar(0, CamposItem(i));
    // Comes after the fields are found, because the reading in advance needs the position of the
    // PRODUTO column.
    if (novaCarga)
        lerProdutosDoPedido(i, f->produto->index(), carga);

    // An item without a product yet, such as a new row, gets no calculated values.
    const long long codigo = f->produto->IsNull() ? 0 : f->produto->AsInteger();
    if (codigo == 0)
        return;
    const std::optional<ProdutoDoItem> *achado = carga.produtos.buscar(codigo);
    // Happens for a code that was not among the rows read in advance. An absent product is stored
    // too, as an entry without a value.
    if (!achado)
        achado = &carga.produtos.guardar(codigo, lerProduto(codigo, carga));
    if (!*achado)
        return; // a product the company does not have: nothing of it is shown
    // The first star follows the pointer into the cache, the second opens the optional, which the
    // test above has shown to hold a product.
    const ProdutoDoItem &p = **achado;

    for (size_t k = 0; k < kNCamposDoProduto; ++k)
        f->doProduto[k]->setValue(p.valores[k]);
    // A quantity of 3, a value of 10.00 and a discount of 1.25 give 8.75 with discount and a total
    // of 26.25. The discount is per unit: it is taken off before multiplying.
    const D qtd = decimalDe(*f->qtd);
    f->pesoProduto->setValue(comoValor(qtd * p.pesoBruto));
    // The net unit price is rounded to 4 places first and the total is made from that rounded
    // price, so the total agrees with the price shown beside it.
    const D comDesconto = arredondar(decimalDe(*f->valor) - decimalDe(*f->desconto), 4);
    f->valorComDesconto->setValue(comoValor(comDesconto));
    f->total->setValue(comoValor(arredondar(qtd * comDesconto, 2)));
    // the wholesale price raised by the order's price-table index
    const D indexador = indexadorDoPedido();
    // The product is shared by the items that name it, so its price is worked out once and again
    // only if the order's index has changed. A price of 200.00 with an index of 5 gives 200 + 10 =
    // 210.00.
    if (p.precoVenda.isNull() || !(p.indexador == indexador)) {
        p.indexador = indexador;
        p.precoVenda = comoValor(arredondar(p.precoAtacado + percentual(p.precoAtacado, indexador), 2));
    }
    f->precoVenda->setValue(p.precoVenda);
}

// ---------------------------------------------------------------- PEDIDO

QString nomeSituacao(const QString &situacao)
{
    // The situation letters with their texts. The result is padded with blanks to 13 characters,
    // so PENDENTE gets five; an unknown letter gives an empty text.
    static const struct {
        const char *letra, *texto;
    } situacoes[] = {{"N", "PENDENTE"}, {"B", "BLOQUEADO"}, {"S", "FATURADO"},    {"D", "DEVOLVIDO"},
                     {"L", "LIBERADO"}, {"C", "CONDICIONAL"}, {"E", "CANCELADO"}, {"P", "PROPOSTA"}};
    for (const auto &x : situacoes)
        if (situacao == QLatin1String(x.letra))
            return s(x.texto).leftJustified(13, QLatin1Char(' '));
    return QString();
}

// Common beginning of the two warnings about accounts that calcularPedido cannot find.
const char *const kContabilizar = "Essa transação esta configurada para contabilizar o lançamento.";

void calcularPedido(ClientDataSet &p)
{
    // The look-ups below move the shared datasets, and fields are read from the row a look-up has
    // just left them on. The steps therefore depend on their order, both within a group and
    // between groups that use the same dataset.
    RAVAzorudi &m = dm();

    // 1. price table
    Consultar(tabelaPreco(), {EmpresaAtual, inteiro(p, "TABELA")});
    {
        // Null when the sales module is not made; the index is then zero and the name is just the
        // percentage in brackets.
        ClientDataSet *t = tabelaPreco();
        const D indexador = t ? ValorDe(*t, s("INDEXADOR")) : D();
        const QString descricao = t ? TextoDe(*t, s("DESCRICAO")) : QString();
        definir(p, "NOME_TABELA", descricao + s("(") + indexador.toString(2, QLatin1Char(',')) + s("%)"));
        // indexadorDoPedido reads this field to raise the sale price of each item.
        definir(p, "INDEXADOR", indexador);
    }

    // 2. situation
    definir(p, "NOME_SITUACAO", nomeSituacao(texto(p, "SITUACAO").trimmed()));

    // 3. customer
    QString ufCliente;
    // Stays zero when the customer's block is skipped, and then serves as the debit account in
    // step 4.
    long long planoCliente = 0;
    const long long cliente = inteiro(p, "CLIENTE");
    // Accepts code 0 as well, unlike the codes of steps 4 and 5, which must be above zero.
    if (cliente >= 0) {
        ClientDataSet &c = m.CLIENTE;
        Consultar(&c, {cliente});
        const QString pessoa = texto(c, "PESSOA");
        definir(p, "PESSOA", pessoa);
        definir(p, "CLIENTE_PESSOA", pessoa);
        definir(p, "NOME_CLIENTE", nome(c, "FANTASIA"));
        definir(p, "NOME_RAZAO", nome(c, "RAZAO"));
        definir(p, "NOME_CIDADE", nome(c, "NOME_CIDADE"));
        // NOME_UF is itself a calculated field of CLIENTE, set by calcularCliente. The state is
        // kept in a variable because step 7 needs it after the other look-ups.
        ufCliente = texto(c, "NOME_UF");
        definir(p, "UF", ufCliente);
        // Type J shows the CNPJ, any other type the CPF.
        definir(p, "CLIENTE_CNPJ", pessoa.trimmed() == QLatin1String("J") ? texto(c, "CNPJ") : texto(c, "CPF"));
        definir(p, "CLIENTE_INSCRICAO_ESTADUAL", texto(c, "INSCRICAO"));
        definir(p, "LIMITE", valor(c, "LIMITE"));
        planoCliente = inteiro(c, "PLANO_CONTAS");
    }

    // 4. fiscal transaction and the accounts of the order's posting
    if (const long long tr = inteiro(p, "TRANSACAO"); tr > 0) {
        ClientDataSet *t = transacao();
        Consultar(t, {EmpresaAtual, tr});
        const QString contabilizar = t ? TextoDe(*t, s("CONTABILIZAR")) : QString();
        const long long credito = t ? InteiroDe(*t, s("CONTA_CREDITO")) : 0;
        if (t)
            definir(p, "NOME_TRANSACAO", NomeProprioDe(*t, s("DESCRICAO")));
        definir(p, "TRANSACAO_CONTABILIZAR", contabilizar);
        // Starts from the customer's account for the debit and the transaction's account for the
        // credit. These stand only if the transaction is set to post; otherwise the block below
        // replaces both.
        definir(p, "TRANSACAO_DEBITO", planoCliente);
        definir(p, "TRANSACAO_CREDITO", credito);
        ContaDevedora = int(planoCliente);
        ContaCredora = int(credito);
        if (contabilizar.trimmed() != QLatin1String("S")) {
            // Without posting, debit and credit both show the company's receivables account. The
            // working context keeps the customer's and the transaction's accounts, since it was
            // set before this test.
            const long long receber = inteiro(m.EMPRESA, "PLANO_RECEBER");
            definir(p, "TRANSACAO_DEBITO", receber);
            definir(p, "TRANSACAO_CREDITO", receber);
        } else {
            // A missing account is reported and the calculation goes on, so the order still gets
            // its totals. The debit is traced to the customer's register, the credit to the
            // transaction's.
            if (!Consultar(planoContas(), {EmpresaAtual, ContaDevedora}))
                AvisoCalculo(&m.CONEXAO, s(kContabilizar) + s("\rConta Débito[") + QString::number(ContaDevedora) +
                                             s("]  Não encontrada !!!\rCadastro do cliente."));
            if (!Consultar(planoContas(), {EmpresaAtual, ContaCredora}))
                AvisoCalculo(&m.CONEXAO, s(kContabilizar) + s("\rConta Crédito[") + QString::number(ContaCredora) +
                                             s("] Não encontrada !!!\rCadastro da Transação."));
        }
    }

    // 5. the other codes of the order
    if (const long long e = inteiro(p, "ESPECIE"); e > 0)
        definir(p, "NOME_ESPECIE", nomeDe(m.ESPECIE, {e}, "DESCRICAO", Proprio));
    if (const long long f = inteiro(p, "FORMAPGTO"); f > 0)
        definir(p, "NOME_PLANO", nomeDe(m.FORMAPGTO, {f}, "DESCRICAO", ComoGravado));
    // Uses the same VENDEDOR dataset as the next block and so must stay before it, or between its
    // look-up and the reading of DESCONTO_MAXIMO it would move the row.
    if (const long long v = inteiro(p, "TELE_VENDEDOR"); v > 0)
        definir(p, "NOME_TELE_VENDA", nomeDe(m.VENDEDOR, {v}, "NOME", Proprio));
    if (const long long v = inteiro(p, "VENDEDOR"); v > 0) {
        definir(p, "NOME_VENDEDOR", nomeDe(m.VENDEDOR, {v}, "NOME", Proprio));
        // Read from the row on which nomeDe has just placed VENDEDOR.
        definir(p, "DESCONTO_MAXIMO", valor(m.VENDEDOR, "DESCONTO_MAXIMO_ATACADO"));
    }
    if (const long long t = inteiro(p, "TRANSPORTADOR"); t > 0)
        definir(p, "NOME_TRANSPORTADOR", nomeDe(m.TRANSPORTADOR, {t}, "NOME", Proprio));
    // Sets no field; it only places MSG on the order's message.
    if (const long long msg = inteiro(p, "MENSAGEM"); msg > 0)
        Consultar(&m.MSG, {msg});

    // 6. totals
    const D subtotal = valor(p, "SUBTOTAL");
    // A subtotal of 200 with a table discount of 10 and a discount of 20 gives a total of 170, a
    // joint discount of 30 and a percentage of (200 - 170) x 100 / 200 = 15. A subtotal of zero or
    // less gives 0%, which avoids the division by zero.
    const D descontoTabela = valor(p, "DESCONTO_TABELA");
    const D desconto = valor(p, "DESCONTO");
    const D total = arredondar(subtotal - descontoTabela - desconto, 2);
    definir(p, "TOTAL_CALCULADO", total);
    definir(p, "DESCONTO_CALCULADO", arredondar(desconto + descontoTabela, 2));
    // 100 - total / subtotal x 100, in one division
    definir(p, "DESCONTO_PERCENTUAL_CALCULADO",
            subtotal > D() ? ((subtotal - total) * cem).divide(subtotal, 2, D::Rounding::HalfEven) : D());

    // 7. the first CFOP digit of the customer's location
    DigitoCFOP = DigitoCFOPDoEstado(ufCliente, "7", "6", "5");

    // 8. order situation
    definir(p, "NOME_SITUACAO_DOCUMENTO", nomeDe(situacaoPedido(), {inteiro(p, "SITUACAO_DOCUMENTO")}, "DESCRICAO", ComoGravado));
}

// ---------------------------------------------------------------- CLIENTE

// The partner's (customer's or supplier's) account, payment plan, kind and
// transaction names.
void codigosDoParceiro(ClientDataSet &c)
{
    // Shared by calcularCliente and calcularFornecedor, whose datasets use the same column names
    // for these codes. A code of zero leaves its name unset.
    RAVAzorudi &m = dm();
    if (const long long pc = inteiro(c, "PLANO_CONTAS"))
        definir(c, "NOME_CONTA", nomeConta(pc));
    if (const long long f = inteiro(c, "FORMAPGTO"))
        definir(c, "NOME_FORMA", nomeDe(m.FORMAPGTO, {f}, "DESCRICAO", ComoGravado));
    if (const long long e = inteiro(c, "ESPECIE"))
        definir(c, "NOME_ESPECIE", nomeDe(m.ESPECIE, {e}, "DESCRICAO", Proprio));
    if (const long long t = inteiro(c, "TRANSACAO"))
        definir(c, "NOME_TRANSACAO", nomeDe(transacao(), {EmpresaAtual, t}, "DESCRICAO", Proprio));
}

// The partner's city and state, and the first CFOP digit of the operation
// with it: abroad, another state, the company's state.
void cidadeDoParceiro(ClientDataSet &c, const char *exterior, const char *outroEstado, const char *mesmoEstado)
{
    // A partner without a city leaves both its fields and DigitoCFOP as they were.
    if (const long long cidade = inteiro(c, "CIDADE")) {
        definir(c, "NOME_CIDADE", nomeDe(dm().CIDADE, {cidade}, "DESCRICAO", Proprio));
        // Read from the row that nomeDe has just found, so nothing may move CIDADE between the two
        // lines.
        const QString uf = texto(dm().CIDADE, "UF");
        definir(c, "NOME_UF", uf);
        // The caller supplies the digits because they depend on the direction: customers pass 7, 6
        // and 5 for outgoing operations, suppliers 3, 2 and 1 for incoming ones.
        DigitoCFOP = DigitoCFOPDoEstado(uf, exterior, outroEstado, mesmoEstado);
    }
}

// Positive when `ate` is the later date. An invalid start gives a null value, which shows as empty
// and not as zero days.
QVariant diasAte(const QDate &de, const QDate &ate) { return de.isValid() ? QVariant(int(de.daysTo(ate))) : QVariant(); }
// No start date, no result: the sum stays null as well.
QVariant somarDias(const QDate &d, long long dias) { return d.isValid() ? QVariant(d.addDays(dias)) : QVariant(); }

void calcularCliente(ClientDataSet &c)
{
    RAVAzorudi &m = dm();
    // Read once, so the day counts of one record refer to the same day even around midnight.
    const QDate hoje = QDate::currentDate();

    // 1.
    definir(c, "NOME_TABELA", nomeDe(tabelaPreco(), {EmpresaAtual, inteiro(c, "TABELA")}, "DESCRICAO", ComoGravado));
    definir(c, "NOME_SEGMENTO", nomeDe(m.SEGMENTO, {inteiro(c, "SEGMENTO")}, "DESCRICAO", ComoGravado));
    definir(c, "COBRANCA_BANCONOME", nomeDe(banco(), {inteiro(c, "COBRANCA_BANCO")}, "NOME", ComoGravado));

    // 2.
    ClienteSelecionado = int(inteiro(c, "CLIENTE"));
    // The counterpart of the "E" that calcularFornecedor sets; the partner calculated last decides
    // the value.
    TipoTransacao = s("S");

    // 3. days without buying count from the sign-up when there is no order
    const QDate ultimoPedido = data(c, "ULTIMO_PEDIDO_DATA");
    definir(c, "DIA_SEM_COMPRA", diasAte(ultimoPedido.isValid() ? ultimoPedido : data(c, "CADASTRO"), hoje));
    // Counts from the last order alone, without the fall-back to the sign-up date, so a customer
    // who never ordered has no next purchase date.
    definir(c, "DATA_PROXIMA_COMPRA", somarDias(ultimoPedido, inteiro(c, "COMPRA_DIA")));

    // 4.
    if (Consultar(&m.CIDADE, {inteiro(c, "PROTESTO_CIDADE")}))
        definir(c, "NOME_CIDADE_PROTESTO", nome(m.CIDADE, "DESCRICAO"));
    // The protest, delivery and own cities share one dataset. Each is read right after its own
    // look-up, and the customer's own city, in step 6, comes last and leaves CIDADE on its row.
    if (const long long e = inteiro(c, "ENTREGA_CIDADE")) {
        definir(c, "NOME_CIDADE_ENTREGA", nomeDe(m.CIDADE, {e}, "DESCRICAO", Proprio));
        definir(c, "NOME_ENTREGA_UF", texto(m.CIDADE, "UF"));
    }

    // 5.
    if (const long long v = inteiro(c, "VENDEDOR"))
        definir(c, "NOME_VENDEDOR", nomeDe(m.VENDEDOR, {v}, "NOME", ComoGravado));
    codigosDoParceiro(c);

    // 6.
    cidadeDoParceiro(c, "7", "6", "5");

    // 7.
    if (const long long z = inteiro(c, "ZONA"))
        definir(c, "NOME_ZONA", nomeDe(zona(), {inteiro(c, "CIDADE"), z}, "DESCRICAO", Proprio));

    // 8.
    if (const long long v = inteiro(c, "VENDEDOR_VISITA_ULTIMA"))
        definir(c, "NOME_VENDEDOR_ULTIMO_CONTATO", nomeDe(m.VENDEDOR, {v}, "NOME", ComoGravado));
    if (const long long v = inteiro(c, "VENDEDOR_VISITA_PROXIMA"))
        definir(c, "NOME_VENDEDOR_PROXIMO_CONTATO", nomeDe(m.VENDEDOR, {v}, "NOME", ComoGravado));

    // 9. the contact cycle: the limit date after the last visit, the days
    // past it (0 while it has not passed) and the days since the visit;
    // all empty when there was no visit
    const QDate visita = data(c, "VISITA_DATA_ULTIMA");
    // For a visit 40 days ago and a limit of 30 days, the limit date lies 10 days back: the delay
    // is 10 and the days without contact are 40. With a limit of 60 days the difference is -20 and
    // the delay shown is 0.
    const QVariant limite = somarDias(visita, inteiro(c, "DIAS_LIMITE_COMPRA"));
    definir(c, "DATA_LIMITE_COMPRA", limite);
    // The null test comes first, so that "no visit" stays empty and is not turned into a delay of
    // 0.
    definir(c, "ATRASO_COMPRA", limite.isNull() ? QVariant() : QVariant(std::max(0, int(limite.toDate().daysTo(hoje)))));
    definir(c, "DIAS_SEM_CONTATO", diasAte(visita, hoje));

    // 10.
    ContaSelecionada = int(inteiro(c, "PLANO_CONTAS"));
}

// ---------------------------------------------------------------- FORNECEDOR

// the supplier's account in the working company's own chart: a supplier is
// shared by the companies, its account is each company's
int contaDoFornecedorNaEmpresa(ClientDataSet &f)
{
    // The supplier's record itself holds the account for the company that owns the record; for
    // another company it is in FORNECEDOR_CONTA.
    if (inteiro(f, "EMPRESA") == EmpresaAtual)
        return int(inteiro(f, "PLANO_CONTAS"));
    ::Query q(&dm().CONEXAO);
    // Run on a query of its own, so the shared scratch query and its rows are left alone.
    q.setSQL(QStringLiteral("SELECT PLANO_CONTAS FROM FORNECEDOR_CONTA WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("FORNECEDOR"), inteiro(f, "FORNECEDOR"));
    q.Open();
    // Zero when the working company has no account recorded for this supplier.
    return q.IsEmpty() ? 0 : int(dbvalue::toInt(q.value(QStringLiteral("PLANO_CONTAS"))));
}

void calcularFornecedor(ClientDataSet &f)
{
    // These context values and the CFOP digit are replaced each time a supplier is calculated, so
    // they describe the supplier loaded last.
    TipoTransacao = s("E");
    FornecedorSelecionado = int(inteiro(f, "FORNECEDOR"));
    cidadeDoParceiro(f, "3", "2", "1");
    codigosDoParceiro(f);
    ContaSelecionada = contaDoFornecedorNaEmpresa(f);
}

// ---------------------------------------------------------------- EMPRESA

void calcularEmpresa(ClientDataSet &e)
{
    RAVAzorudi &m = dm();
    const long long contador = inteiro(e, "CONTADOR");
    const long long responsavel = inteiro(e, "RESPONSAVEL");

    // 1. the accountant and the legal responsible, in both modules
    if (DMEscrita) {
        // Places both datasets of the fiscal module on this company's rows, even when the names
        // are then taken from the accounting module.
        Consultar(&DMEscrita->CONTADOR, {contador});
        Consultar(&DMEscrita->RESPONSAVEL, {responsavel});
    }
    QString nomeContador, nomeResponsavel;
    // The accounting module is preferred. Without it the names come from the rows the fiscal
    // module was placed on above, and without either module they stay empty.
    if (DMContabil) {
        nomeContador = nomeDe(DMContabil->CONTADOR, {contador}, "NOME", ComoGravado);
        nomeResponsavel = nomeDe(DMContabil->RESPONSAVEL, {responsavel}, "NOME", ComoGravado);
    } else if (DMEscrita) {
        nomeContador = TextoDe(DMEscrita->CONTADOR, s("NOME"));
        nomeResponsavel = TextoDe(DMEscrita->RESPONSAVEL, s("NOME"));
    }
    // Published even when the codes are zero, so the people of a company calculated before do not
    // linger in the context.
    CodigoContador = int(contador);
    CodigoResponsavel = int(responsavel);

    // 2.
    definir(e, "NOME_CNAE", descricaoDe(&TDMEscrita::CNAE, {inteiro(e, "CNAE")}));
    definir(e, "NOME_NATUREZA_JURIDICA", descricaoDe(&TDMEscrita::NATUREZA, {inteiro(e, "NATUREZA_JURIDICA")}));
    definir(e, "NOME_CONTADOR", nomeContador);
    definir(e, "NOME_RESPONSAVEL", nomeResponsavel);

    // 3.
    if (const long long cidade = inteiro(e, "CIDADE")) {
        definir(e, "NOME_CIDADE", nomeDe(m.CIDADE, {cidade}, "DESCRICAO", ComoGravado));
        // Taken from the city row that the line above has found.
        definir(e, "UF", texto(m.CIDADE, "UF"));
    }

    // 4. the company's own accounts
    static const struct {
        // The column with the account's number and the calculated field that gets its name. Each
        // `destino` has to be among the fields declared for EMPRESA in InstalarCalculosPrincipais.
        const char *coluna, *destino;
    } contas[] = {{"PLANO_RECEBER", "NOME_PLANO_RECEBER"},
                  {"PLANO_BAIXA_RECEBER", "NOME_PLANO_RECEBER_BAIXA"},
                  {"PLANO_JURO_RECEBER", "NOME_PLANO_RECEBER_JUROS"},
                  {"PLANO_DESCONTO_RECEBER", "NOME_PLANO_RECEBER_DESCONTO"},
                  {"PLANO_TARIFA_RECEBER", "NOME_PLANO_RECEBER_TARIFA"},
                  {"PLANO_FRETE_RECEBER", "NOME_FRETE_RECEBER"},
                  {"PLANO_PAGAR", "NOME_PLANO_PAGAR"},
                  {"PLANO_BAIXA_PAGAR", "NOME_PLANO_PAGAR_BAIXA"},
                  {"PLANO_JURO_PAGAR", "NOME_PLANO_PAGAR_JUROS"},
                  {"PLANO_DESCONTO_PAGAR", "NOME_PLANO_PAGAR_DESCONTO"},
                  {"PLANO_FRETE_PAGAR", "NOME_FRETE_PAGAR"}};
    // The accounts are looked up in the chart of the company being calculated, which need not be
    // the working company.
    const int empresa = int(inteiro(e, "EMPRESA"));
    for (const auto &c : contas)
        if (const long long conta = inteiro(e, c.coluna))
            definir(e, c.destino, nomeConta(conta, empresa));

    // 5. the default consumer of consumer invoices
    if (const long long consumidor = inteiro(e, "NFCE_CONSUMIDOR"))
        definir(e, "NOME_CONSUMIDOR", nomeDe(m.CLIENTE, {consumidor}, "RAZAO", Proprio));
}

// ---------------------------------------------------------------- the smaller registers

void calcularVendedor(ClientDataSet &v)
{
    definir(v, "NOME_TABELA", nomeDe(tabelaPreco(), {EmpresaAtual, inteiro(v, "TABELA")}, "DESCRICAO", ComoGravado));
    if (const long long c = inteiro(v, "CIDADE"))
        definir(v, "NOME_CIDADE", nomeDe(dm().CIDADE, {c}, "DESCRICAO", Proprio));
    // Regions are numbered within a company, so the key has both parts; the city above is found by
    // its code alone.
    if (const long long r = inteiro(v, "REGIAO"))
        definir(v, "NOME_REGIAO", nomeDe(regiao(), {EmpresaAtual, r}, "DESCRICAO", Proprio));
}

void calcularCidade(ClientDataSet &c)
{
    Query &q = dm().SQL_MUNICIPIO;
    // One opening of the query serves the three fields below.
    AbrirConsultaSQL(q, {inteiro(c, "CODIGO_MUNICIPIO")});
    definir(c, "NOME_MUNICIPIO", dbvalue::toString(q.value(s("MUNICIPIO"))));
    definir(c, "NOME_UF", dbvalue::toString(q.value(s("ESTADO"))));
    definir(c, "CODIGO_IBGE", dbvalue::toString(q.value(s("IBGE"))));
}

void calcularTransportador(ClientDataSet &t)
{
    if (const long long c = inteiro(t, "CIDADE")) {
        // The name has to be looked up first: the UF below is read from the row it finds.
        definir(t, "NOME_CIDADE", nomeDe(dm().CIDADE, {c}, "DESCRICAO", Proprio));
        definir(t, "UF", texto(dm().CIDADE, "UF"));
    }
}

void calcularFabrica(ClientDataSet &f)
{
    if (const long long c = inteiro(f, "CIDADE")) {
        // Name and state go into one field, as "cidade/UF".
        const QString cidade = nomeDe(dm().CIDADE, {c}, "DESCRICAO", Proprio);
        definir(f, "NOME_CIDADE", cidade + s("/") + texto(dm().CIDADE, "UF"));
    }
}

void calcularEspecie(ClientDataSet &e)
{
    // Accounts and billing kinds are keyed by company, banks by their code alone. Codes of zero or
    // less are skipped.
    if (const long long cc = inteiro(e, "CONTA_CORRENTE"); cc > 0)
        definir(e, "NOMECONTA_CORRENTE", nomeDe(contaCorrente(), {EmpresaAtual, cc}, "DESCRICAO", Proprio));
    if (const long long b = inteiro(e, "BANCO"); b > 0)
        definir(e, "NOME_BANCO", nomeDe(banco(), {b}, "NOME", ComoGravado));
    // the kind's own BANCO column is left as stored: a handler changes no column
    if (const long long cob = inteiro(e, "CODIGO_COBRANCA"); cob > 0)
        definir(e, "NOME_COBRANCA", nomeDe(dm().BOLETO, {EmpresaAtual, cob}, "DESCRICAO", ComoGravado));
}

void calcularBoleto(ClientDataSet &b)
{
    // The trailing underscore keeps the variable from hiding the function banco(), which the next
    // line calls.
    if (const long long banco_ = inteiro(b, "BANCO"); banco_ > 0)
        definir(b, "NOME_BANCO", nomeDe(banco(), {banco_}, "NOME", ComoGravado));
}

void calcularComposicao(ClientDataSet &c)
{
    const long long composto = inteiro(c, "COMPOSTO");
    // Without a component code the query is not run and the calculated fields are not set.
    if (composto <= 0)
        return;
    // Shares the scratch query with the product look-ups of the order items; comTexto puts this
    // text in when another was used in between.
    Query &q = comTexto(dm().Query, "SELECT P.PRODUTO, P.DESCRICAO, P.PRECO_CUSTO, P.PRECO_COMPRA, M.DESCRICAO AS MEDIDA, P.ESTOQUE "
                       "FROM PRODUTO P LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                       "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO");
    AbrirConsultaSQL(q, {EmpresaAtual, composto});
    // Reads an amount of the row just opened, with null as zero.
    auto d = [&](const char *campo) {
        const QVariant v = q.value(s(campo));
        return dbvalue::isNull(v) ? D() : dbvalue::toDecimal(v);
    };
    const D cmv = d("PRECO_COMPRA");
    definir(c, "DESCRICAO", NomeProprio(dbvalue::toString(q.value(s("DESCRICAO")))));
    definir(c, "CMV", cmv);
    // Cut to three characters, the size declared for MED.
    definir(c, "MED", dbvalue::toString(q.value(s("MEDIDA"))).left(3));
    // A quantity of 2.5 at a purchase price of 4.00 gives 10.00; the product is not rounded here.
    definir(c, "VALOR", valor(c, "QTD") * cmv);
    definir(c, "ESTOQUE", d("ESTOQUE"));
}

void calcularBairro(ClientDataSet &b)
{
    // Kept in a variable because it serves twice: as the key of the city and as the first part of
    // the zone's key, since zones are numbered within a city.
    const long long cidade = inteiro(b, "CIDADE");
    definir(b, "NOME_CIDADE", nomeDe(dm().CIDADE, {cidade}, "DESCRICAO", Proprio));
    if (const long long z = inteiro(b, "ZONA"))
        definir(b, "NOME_ZONA", nomeDe(zona(), {cidade, z}, "DESCRICAO", Proprio));
}

// ---------------------------------------------------------------- declarations

QStringList nomes(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *n : l)
        out << s(n);
    return out;
}

void declarar(ClientDataSet &ds, const char *nome, std::vector<CampoCalculado> campos,
              std::initializer_list<const char *> consulta, CalculoHandler h)
{
    // `consulta` names the datasets that the handler looks up. It is written by hand, so a look-up
    // added to a handler has to be added to its declaration too. The field list and the handler
    // are moved, not copied.
    InstalarCalculo(ds, DeclaracaoCalculo{s(nome), std::move(campos), nomes(consulta), std::move(h)});
}

std::vector<CampoCalculado> textos(int tamanho, std::initializer_list<const char *> l)
{
    // Makes text fields that share one size; juntar then combines groups of different sizes.
    std::vector<CampoCalculado> out;
    for (const char *n : l)
        out.push_back(CampoTexto(n, tamanho));
    return out;
}
std::vector<CampoCalculado> valores(std::initializer_list<const char *> l)
{
    std::vector<CampoCalculado> out;
    for (const char *n : l)
        out.push_back(CampoValor(n));
    return out;
}
std::vector<CampoCalculado> juntar(std::initializer_list<std::vector<CampoCalculado>> partes)
{
    // Keeps the order of the groups and of the fields within them.
    std::vector<CampoCalculado> out;
    for (const auto &p : partes)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

void InstalarCalculosPrincipais()
{
    // The main data module must exist before this is called, as the declarations are attached to
    // its datasets. Calling too early throws a usage error instead of dereferencing null.
    if (!VIVudorov)
        throw DbError(QStringLiteral("Módulo de dados principal não criado"), DbError::Kind::Usage);
    RAVAzorudi &m = *VIVudorov;

    // The fields that calcularProduto sets through `definir` are declared here, so a new one needs
    // an entry in both places. GENERO and TIPO_PRODUTO are missing from the look-ups because they
    // are queries, not datasets.
    declarar(m.PRODUTO, "VIVudorov.PRODUTO",
             juntar({textos(50, {"NOME_MARCA", "NOME_GRUPO", "NOME_SUBGRUPO", "NOME_SETOR", "NOME_MEDIDA"}),
                     textos(100, {"NOME_GT", "NOME_GENERO", "NOME_TIPO", "NOME_FORNECEDOR"}),
                     valores({"CUSTO_COMPRA", "CUSTO_PRODUCAO"}), textos(50, {"CONVERTER_MEDIDA_DESCRICAO"})}),
             {"VIVudorov.MEDIDA", "VIVudorov.MARCA", "VIVudorov.GRUPO", "VIVudorov.SUBGRUPO", "VIVudorov.SETOR",
              "DMEscrita.GRUPO", "VIVudorov.FORNECEDOR"},
             calcularProduto);

    // The tax groups are the one dataset looked up; the products come through the scratch query.
    // The names in kCamposDoProduto must be found among the item's fields, since CamposItem asks
    // for each of them.
    declarar(m.ITEM, "VIVudorov.ITEM",
             juntar({textos(100, {"DESCRICAO"}), textos(50, {"MARCA"}),
                     textos(20, {"MEDIDA", "REFERENCIA", "EMBALAGEM"}),
                     textos(10, {"PREVISAO", "CHEGADA", "ULTIMO_REAJUSTE"}),
                     textos(1, {"BASE_CALCULO", "SUBSTITUICAO", "VETERINARIO", "CARGA_PERIGOSA", "ALTERAR_PRECO", "CONVERTER"}),
                     textos(2, {"ECF"}), textos(10, {"NCM"}), textos(50, {"NOME_GT"}), textos(15, {"EAN13"}),
                     valores({"BONIFICACAO", "TOTAL", "ULTIMA_COMPRA", "ESTOQUE", "PERCENTUAL_ICMS", "PESOBRUTO",
                              "PESOLIQUIDO", "PERCENTUAL_BASE_CALCULO", "VALOR_COM_DESCONTO", "PRECO_VENDA", "IPI",
                              "DESCONTO_PERMITIDO", "COMISSAO_TABELA", "PRECO_CUSTO", "FATOR", "PESO_PRODUTO"}),
                     {CampoInteiro("CAIXA_UNIDADES"), CampoInteiro("GT")}}),
             {"DMEscrita.GRUPO"}, calcularItem);

    // INDEXADOR is declared with the amounts because the items read it back as a decimal. The
    // accounts are whole numbers.
    declarar(m.PEDIDO, "VIVudorov.PEDIDO",
             juntar({textos(1, {"PESSOA"}),
                     textos(100, {"NOME_CFOP", "NOME_CLIENTE", "NOME_VENDEDOR", "NOME_TRANSPORTADOR", "NOME_PLANO",
                                  "NOME_RAZAO", "NOME_TELE_VENDA", "NOME_SITUACAO_DOCUMENTO"}),
                     textos(50, {"NOME_FABRICA", "NOME_ESPECIE", "NOME_TRANSACAO", "SITUACAO_FINANCEIRA", "NOME_CIDADE",
                                 "NOME_TABELA"}),
                     textos(40, {"NOME_SITUACAO"}), textos(30, {"NOME_OPERACAO"}), textos(2, {"UF"}),
                     textos(20, {"CLIENTE_CNPJ", "CLIENTE_INSCRICAO_ESTADUAL"}),
                     textos(1, {"CLIENTE_BLOQUEADO", "TRANSACAO_CONTABILIZAR", "CLIENTE_PESSOA"}),
                     valores({"TOTAL_CALCULADO", "DESCONTO_MAXIMO", "DESCONTO_CALCULADO", "DESCONTO_PERCENTUAL_CALCULADO",
                              "LIMITE", "INDEXADOR"}),
                     {CampoInteiro("TRANSACAO_DEBITO"), CampoInteiro("TRANSACAO_CREDITO")}}),
             {"DMFaturamento.TABELA", "VIVudorov.CLIENTE", "DMEscrita.TRANSACAO", "DMCaixa.PLANO", "VIVudorov.ESPECIE",
              "VIVudorov.FORMAPGTO", "VIVudorov.VENDEDOR", "VIVudorov.TRANSPORTADOR", "VIVudorov.MSG",
              "DMFaturamento.SITUACAO"},
             calcularPedido);

    // The date and day-count fields have types of their own, so that a null value shows as empty.
    declarar(m.CLIENTE, "VIVudorov.CLIENTE",
             juntar({textos(2, {"NOME_UF", "NOME_ENTREGA_UF"}), textos(30, {"NOME_CIDADE", "NOME_ESPECIE", "NOME_CIDADE_ENTREGA"}),
                     textos(40, {"NOME_FORMA"}),
                     textos(50, {"NOME_CONTA", "NOME_VENDEDOR", "NOME_ZONA", "NOME_CIDADE_PROTESTO",
                                 "NOME_VENDEDOR_ULTIMO_CONTATO", "NOME_VENDEDOR_PROXIMO_CONTATO", "SEGMENTO_DESCRICAO",
                                 "COBRANCA_BANCONOME", "NOME_TABELA", "NOME_SEGMENTO"}),
                     textos(100, {"NOME_TRANSACAO"}),
                     {CampoData("DATA_PROXIMA_COMPRA"), CampoData("DATA_LIMITE_COMPRA"), CampoInteiro("DIA_SEM_COMPRA"),
                      CampoInteiro("ATRASO_COMPRA"), CampoInteiro("DIAS_SEM_CONTATO")}}),
             {"DMFaturamento.TABELA", "VIVudorov.SEGMENTO", "DMCheque.BANCO", "VIVudorov.CIDADE", "VIVudorov.VENDEDOR",
              "DMCaixa.PLANO", "VIVudorov.FORMAPGTO", "VIVudorov.ESPECIE", "DMEscrita.TRANSACAO", "DMFaturamento.ZONA"},
             calcularCliente);

    declarar(m.FORNECEDOR, "VIVudorov.FORNECEDOR",
             juntar({textos(2, {"NOME_UF"}), textos(40, {"NOME_CIDADE"}), textos(50, {"NOME_CONTA"}),
                     textos(100, {"NOME_ESPECIE", "NOME_FORMA", "NOME_TRANSACAO"})}),
             {"VIVudorov.CIDADE", "DMCaixa.PLANO", "VIVudorov.ESPECIE", "VIVudorov.FORMAPGTO", "DMEscrita.TRANSACAO"},
             calcularFornecedor);

    // The accountant and the responsible appear under both modules, because calcularEmpresa reads
    // whichever is made.
    declarar(m.EMPRESA, "VIVudorov.EMPRESA",
             juntar({textos(2, {"UF"}), textos(30, {"NOME_ESTADO"}), textos(50, {"NOME_CIDADE"}),
                     textos(100, {"NOME_CONTADOR", "NOME_RESPONSAVEL", "NOME_NATUREZA_JURIDICA", "NOME_CNAE",
                                  "NOME_PLANO_RECEBER", "NOME_PLANO_RECEBER_BAIXA", "NOME_PLANO_RECEBER_JUROS",
                                  "NOME_PLANO_RECEBER_DESCONTO", "NOME_PLANO_RECEBER_TARIFA", "NOME_PLANO_PAGAR", "NOME_PLANO_PAGAR_BAIXA",
                                  "NOME_PLANO_PAGAR_JUROS", "NOME_PLANO_PAGAR_DESCONTO", "NOME_FRETE_RECEBER",
                                  "NOME_FRETE_PAGAR", "NOME_CONSUMIDOR"})}),
             {"DMEscrita.CONTADOR", "DMEscrita.RESPONSAVEL", "DMContabil.CONTADOR", "DMContabil.RESPONSAVEL",
              "VIVudorov.CIDADE", "DMCaixa.PLANO", "VIVudorov.CLIENTE"},
             calcularEmpresa);

    declarar(m.VENDEDOR, "VIVudorov.VENDEDOR", juntar({textos(30, {"NOME_CIDADE", "NOME_REGIAO"}), textos(50, {"NOME_TABELA"})}),
             {"DMFaturamento.TABELA", "VIVudorov.CIDADE", "DMFaturamento.REGIAO"}, calcularVendedor);

    // No datasets to name: the municipality comes from the SQL_MUNICIPIO query.
    declarar(m.CIDADE, "VIVudorov.CIDADE",
             juntar({textos(70, {"NOME_MUNICIPIO"}), textos(2, {"NOME_UF"}), textos(10, {"CODIGO_IBGE"})}), {},
             calcularCidade);

    declarar(m.TRANSPORTADOR, "VIVudorov.TRANSPORTADOR", juntar({textos(2, {"UF"}), textos(30, {"NOME_CIDADE"})}),
             {"VIVudorov.CIDADE"}, calcularTransportador);

    declarar(m.FABRICA, "VIVudorov.FABRICA", textos(50, {"NOME_CIDADE"}), {"VIVudorov.CIDADE"}, calcularFabrica);

    // BOLETO is looked up here and has a calculation of its own, declared next.
    declarar(m.ESPECIE, "VIVudorov.ESPECIE",
             juntar({textos(50, {"NOMECONTA_CORRENTE", "NOME_BANCO"}), textos(100, {"NOME_COBRANCA"})}),
             {"DMCaixa.CONTA", "DMCheque.BANCO", "VIVudorov.BOLETO"}, calcularEspecie);

    declarar(m.BOLETO, "VIVudorov.BOLETO", textos(30, {"NOME_BANCO"}), {"DMCheque.BANCO"}, calcularBoleto);

    // The component's data come through the scratch query, so the list of look-ups is empty.
    declarar(m.COMPOSICAO, "VIVudorov.COMPOSICAO",
             juntar({textos(60, {"DESCRICAO"}), textos(3, {"MED"}), valores({"CMV", "VALOR", "ESTOQUE"})}), {},
             calcularComposicao);

    declarar(m.BAIRRO, "VIVudorov.BAIRRO", textos(50, {"NOME_CIDADE", "NOME_ZONA"}),
             {"VIVudorov.CIDADE", "DMFaturamento.ZONA"}, calcularBairro);
}
