/*
 * Looks up the tax set of a document item: the two states are read first, from the cities of the
 * company and of its customer or supplier, and with company, transaction and tax group they form
 * the key of one select. TributacaoDaSaida and TributacaoDaEntrada chain both steps;
 * BuscarTributacao copies the row into a TributacaoItem, while ConsultarTributacao leaves it in
 * the caller's query. Both selects order by CONJUNTO and take their parameters from one helper, so
 * the two ways agree on which row comes first.
 */
#include "tax_set_lookup.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"

namespace {

// the set with its rate, by the five values that find it
const char kSqlConjunto[] =
    "select C.*, A.ICMS as ICMS_ALIQUOTA, A.ISENTO as ISENTO_ALIQUOTA, A.BASE_CALCULO as BASE_ALIQUOTA, "
    "A.SUBSTITUICAO as SUBSTITUICAO_ALIQUOTA "
    "from CONJUNTO_TRIBUTACAO C join ALIQUOTA A on A.ALIQUOTA = C.ALIQUOTA "
    "where C.EMPRESA = :EMPRESA and C.TRANSACAO = :TRANSACAO and C.GRUPO = :GRUPO "
    "and C.UF_ORIGEM = :ORIGEM and C.UF_DESTINO = :DESTINO order by C.CONJUNTO";

// The aliases are what callers of ConsultarTributacao read, so renaming one breaks them. Two are
// easily confused: ALIQUOTA_ICMS is the rate's code held in the set, ICMS is the percentage from
// the joined ALIQUOTA row.
const char kSqlConsulta[] =
    "select C.CST_PIS, C.CST_COFINS, C.CST_ICMS, C.ALIQUOTA as ALIQUOTA_ICMS, A.ICMS, C.ALIQUOTA_PIS, "
    "C.ALIQUOTA_COFINS, C.ALIQUOTA_IPI, C.CST_IPI as IPI, C.MENSAGEM, C.CFOP, C.BC_ICMS, C.INDICE_PISCOFINS, "
    "C.INDICE_PRECO, C.CODIGO_OBS, C.CODIGO_AJUSTE, C.TABELA_RFB, C.GRUPO_RFB, C.MODALIDADE_BC_ST as MOD_BC_ST, "
    "C.REDUCAO_BC_ST as REDUCAO_ST, C.ALIQUOTA_SUBSTITUICAO as IVA, C.IVA_ALIQUOTA_INTERNA as ALIQUOTA_INTERNA "
    "from CONJUNTO_TRIBUTACAO C join ALIQUOTA A on A.ALIQUOTA = C.ALIQUOTA "
    "where C.EMPRESA = :EMPRESA and C.GRUPO = :GRUPO and C.TRANSACAO = :TRANSACAO "
    "and C.UF_ORIGEM = :ORIGEM and C.UF_DESTINO = :DESTINO order by C.CONJUNTO";

// Binds the values of chave by position, so they must stand in the order of the markers in sql,
// and the select must return a column named UF.
QString estadoDe(Connection &conexao, const QString &sql, const QVariantList &chave)
{
    Query q(&conexao);
    q.setSQL(sql);
    for (int i = 0; i < chave.size(); ++i)
        q.setParam(i, chave[i]);
    q.Open();
    return dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed();
}

QString estadoEmpresa(Connection &c, int empresa)
{
    return estadoDe(c,
                    QStringLiteral("select C.UF from EMPRESA E join CIDADE C on C.CIDADE = E.CIDADE "
                                   "where E.EMPRESA = :EMPRESA"),
                    {empresa});
}

// Parameters are bound by name, which lets both selects share this helper although their markers
// stand in a different order. The states are trimmed and put in upper case, so " sp" is searched
// as "SP"; the stored columns are compared as they are.
void parametros(Query &q, int empresa, int transacao, int grupo, const QString &origem, const QString &destino)
{
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("TRANSACAO"), transacao);
    q.setParam(QStringLiteral("GRUPO"), grupo);
    q.setParam(QStringLiteral("ORIGEM"), origem.trimmed().toUpper());
    q.setParam(QStringLiteral("DESTINO"), destino.trimmed().toUpper());
}

} // namespace

EstadosDocumento EstadosDaSaida(Connection &conexao, int empresa, int cliente)
{
    return {estadoEmpresa(conexao, empresa),
            estadoDe(conexao,
                     QStringLiteral("select C.UF from CLIENTE L join CIDADE C on C.CIDADE = L.CIDADE "
                                    "where L.CLIENTE = :CLIENTE"),
                     {cliente})};
}

// The company is the destination here, the reverse of EstadosDaSaida: a supplier in MG and a
// company in SP give origem "MG", destino "SP". The braces fill the struct by position, so
// swapping the two calls would search the set of the opposite direction.
EstadosDocumento EstadosDaEntrada(Connection &conexao, int empresa, int fornecedor)
{
    return {estadoDe(conexao,
                     QStringLiteral("select C.UF from FORNECEDOR F join CIDADE C on C.CIDADE = F.CIDADE "
                                    "where F.FORNECEDOR = :FORNECEDOR"),
                     {fornecedor}),
            estadoEmpresa(conexao, empresa)};
}

std::optional<TributacaoItem> BuscarTributacao(Connection &conexao, int empresa, int transacao, int grupo,
                                               const QString &origem, const QString &destino)
{
    // A blank state ends the search before the database is asked, and the caller gets the same
    // empty result as for a set that does not exist.
    if (origem.trimmed().isEmpty() || destino.trimmed().isEmpty())
        return std::nullopt;
    Query q(&conexao);
    q.setSQL(QString::fromLatin1(kSqlConjunto));
    parametros(q, empresa, transacao, grupo, origem, destino);
    q.Open();
    // The values below come from the first row, and the select orders by CONJUNTO: with sets 3 and
    // 7 on the same key, 3 is taken.
    if (q.IsEmpty())
        return std::nullopt;
    const auto i = [&](const char *c) { return int(dbvalue::toInt(q.value(QString::fromLatin1(c)))); };
    const auto d = [&](const char *c) { return dbvalue::toDecimal(q.value(QString::fromLatin1(c))); };
    // Trimming matters for more than looks: the flags below are compared with exactly "S", which a
    // padded "S " would fail.
    const auto s = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
    TributacaoItem t;
    t.empresa = i("EMPRESA");
    t.transacao = i("TRANSACAO");
    t.grupo = i("GRUPO");
    t.conjunto = i("CONJUNTO");
    t.ufOrigem = s("UF_ORIGEM");
    t.ufDestino = s("UF_DESTINO");
    t.cfop = i("CFOP");
    t.aliquota = i("ALIQUOTA");
    // The rate's columns carry the suffix _ALIQUOTA in the select to stay apart from those that
    // C.* brings in; t.aliquota above is the set's code, this is the percentage behind it.
    t.icms = d("ICMS_ALIQUOTA");
    t.isento = s("ISENTO_ALIQUOTA") == QLatin1String("S");
    t.baseReduzida = s("BASE_ALIQUOTA") == QLatin1String("S");
    t.substituicao = s("SUBSTITUICAO_ALIQUOTA") == QLatin1String("S");
    t.cstIcms = i("CST_ICMS");
    t.bcIcms = d("BC_ICMS");
    t.cstPis = i("CST_PIS");
    t.cstCofins = i("CST_COFINS");
    t.cstIpi = i("CST_IPI");
    t.aliquotaPis = d("ALIQUOTA_PIS");
    t.aliquotaCofins = d("ALIQUOTA_COFINS");
    t.aliquotaIpi = d("ALIQUOTA_IPI");
    t.iva = d("ALIQUOTA_SUBSTITUICAO");
    t.aliquotaInterna = d("IVA_ALIQUOTA_INTERNA");
    t.aliquotaDestino = d("IVA_ALIQUOTA_DESTINO");
    t.reducaoBcSt = d("REDUCAO_BC_ST");
    t.modalidadeBcSt = s("MODALIDADE_BC_ST");
    t.cest = s("CEST");
    t.origemProduto = s("ORIGEMPRODUTO");
    t.mensagem = i("MENSAGEM");
    t.codigoObs = i("CODIGO_OBS");
    t.codigoAjuste = s("CODIGO_AJUSTE");
    t.tabelaRfb = s("TABELA_RFB");
    t.grupoRfb = i("GRUPO_RFB");
    t.indicePisCofins = d("INDICE_PISCOFINS");
    t.cstIbsCbs = s("CST_IBSCBS");
    t.cClassTrib = s("CCLASSTRIB");
    t.pDifIbsCbs = d("PDIF_IBSCBS");
    t.cCredPres = s("CCREDPRES");
    t.pCredPresIbs = d("PCREDPRES_IBS");
    t.pCredPresCbs = d("PCREDPRES_CBS");
    t.indicePreco = d("INDICE_PRECO");
    return t;
}

std::optional<TributacaoItem> TributacaoDaSaida(Connection &conexao, int empresa, int transacao, int grupo, int cliente)
{
    const EstadosDocumento uf = EstadosDaSaida(conexao, empresa, cliente);
    return BuscarTributacao(conexao, empresa, transacao, grupo, uf.origem, uf.destino);
}

std::optional<TributacaoItem> TributacaoDaEntrada(Connection &conexao, int empresa, int transacao, int grupo,
                                                  int fornecedor)
{
    const EstadosDocumento uf = EstadosDaEntrada(conexao, empresa, fornecedor);
    return BuscarTributacao(conexao, empresa, transacao, grupo, uf.origem, uf.destino);
}

// Blank states are not stopped here as in BuscarTributacao; they are bound as empty text and the
// select decides the answer.
bool ConsultarTributacao(int Empresa, int Transacao, int Grupo, const QString &Origem, const QString &Destino,
                         Query &query)
{
    query.Close();
    // A query that already has a connection keeps it, so the read stays on the connection its
    // caller chose.
    if (!query.connection() && VIVudorov)
        query.setConnection(&VIVudorov->CONEXAO);
    query.setSQL(QString::fromLatin1(kSqlConsulta));
    parametros(query, Empresa, Transacao, Grupo, Origem, Destino);
    query.Open();
    return !query.IsEmpty();
}
