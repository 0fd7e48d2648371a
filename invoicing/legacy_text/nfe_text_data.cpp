/*
 * Gathers from the database what an NF-e text needs about one invoice, outbound or inbound, and
 * stores the access key back on it. One reader serves both directions: the paired queries give
 * differently named columns the same aliases, so the same field assignments fit either. The
 * invoice header is read first because it holds the codes of the party, carrier, transaction and
 * order that the later queries take; the company and the party follow, since their states choose
 * the tax set of each line.
 */
#include "nfe_text_data.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "invoicing/query_rows.h"

namespace ArquivoTextoNFe {

namespace {

using Linhas = LinhasConsulta;

// a party's address: its city, the city's municipality, the municipality's
// state and the state's country (a party without the whole chain is read as
// no row)
#define ERP_TXT_ENDERECO                                                                                   \
    " X.ENDERECO, X.NUMERO, X.BAIRRO, X.CEP, M.IBGE as MUNICIPIO, C.DESCRICAO as NOME_MUNICIPIO, C.UF, "   \
    "P.BANCO_CENTRAL as PAIS, P.DESCRICAO as NOME_PAIS "

// Goes with the address columns above: it supplies the aliases C, M and P they name, and both
// expect the party's table to be called X. S only links the municipality to its country.
#define ERP_TXT_JOIN_ENDERECO                                                                              \
    " join CIDADE C on C.CIDADE = X.CIDADE join MUNICIPIO M on M.CODIGO = C.CODIGO_MUNICIPIO "             \
    "join ESTADO S on S.CODIGO = M.ESTADO join PAISES P on P.CODIGO = S.PAIS "

// The company's area code column is DDD_FONE; the alias DDD lets the same address reader serve the
// company, customers and suppliers.
const char kSqlEmpresa[] = "select X.CNAE, X.CNPJ, X.RAZAO, X.FANTASIA, X.ENQUADRAMENTO, X.INSCRICAO as IE, "
                           "X.INSCRICAO_MUNICIPAL as IM, X.DDD_FONE as DDD, X.FONE," ERP_TXT_ENDERECO
                           "from EMPRESA X" ERP_TXT_JOIN_ENDERECO "where X.EMPRESA = :EMPRESA";

// Both arguments must be string literals, as the preprocessor joins them to the text around them.
// The party is found by its code alone, with no company in the condition.
#define ERP_TXT_PARTE(tabela, chave)                                                                       \
    "select X.RAZAO, X.FANTASIA, X.PESSOA, X.CNPJ, X.CPF, X.INSCRICAO as IE, X.DDD, X.FONEI as FONE," \
    ERP_TXT_ENDERECO "from " tabela " X" ERP_TXT_JOIN_ENDERECO "where X." chave " = :CODIGO"

const char kSqlCliente[] = ERP_TXT_PARTE("CLIENTE", "CLIENTE");
const char kSqlFornecedor[] = ERP_TXT_PARTE("FORNECEDOR", "FORNECEDOR");

// Unlike the parties, a carrier is joined to its city with a left join, so one without a known
// city is still read, with city and state null.
const char kSqlMotorista[] =
    "select T.NOME, T.ENDERECO, C.DESCRICAO as CIDADE, C.UF, T.PESSOA, T.CNPJ, T.INSCRICAO, T.CPF, "
    "T.PLACA1 as PLACA, T.PLACA1_UF as PLACA_UF, T.ANTT "
    "from TRANSPORTADOR T left join CIDADE C on C.CIDADE = T.CIDADE where T.TRANSPORTADOR = :CODIGO";

// The left joins keep an invoice whose transaction or payment plan is missing. Columns that differ
// between the two tables come in through `extra`, which stands after a comma and so can't be
// empty. A column added there for one table needs the same alias in the other if the reader is to
// use it for both.
#define ERP_TXT_NOTA(tabela, extra)                                                                        \
    "select N.NUMERO, N.TRANSACAO, T.DESCRICAO as NOME_TRANSACAO, N.NF, N.SERIE, N.EMISSAO, "               \
    "N.BASE_CALCULO_ICMS as BC_ICMS, N.ICMS, N.TRANSPORTADOR, N.FRETE, N.SEGURO, N.DESCONTO, "            \
    "N.QUANTIDADE as VOLUMES, N.MARCA, N.ESPECIE, N.PESOBRUTO, N.PESOLIQUIDO, N.VALOR_CONTABIL, N.IPI, "  \
    "N.PIS, N.COFINS, F.PARCELAS, F.TIPO as TIPO_PAGAMENTO, N.MENSAGEMFISCAL, N.MENSAGEMADICIONAL, "      \
    "N.NFESTATUS, " extra " from " tabela " N "                                                           \
    "left join TRANSACAO T on T.EMPRESA = N.EMPRESA and T.TRANSACAO = N.TRANSACAO "                      \
    "left join FORMAPGTO F on F.FORMAPGTO = N.FORMAPGTO where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO"

// PARTE is the customer here and the supplier in the inbound query; ORIGEM is the order here and
// the purchase there. The product total is renamed because this table spells it in the singular.
const char kSqlNotaSaida[] =
    ERP_TXT_NOTA("NF_SAIDA", "N.CLIENTE as PARTE, N.PEDIDO as ORIGEM, N.TOTAL_PRODUTO as TOTAL_PRODUTOS, "
                             "N.TOTAL, N.TIPO_FRETE");
const char kSqlNotaEntrada[] =
    ERP_TXT_NOTA("NF_ENTRADA", "N.FORNECEDOR as PARTE, N.COMPRA as ORIGEM, N.TOTAL_PRODUTOS, N.TOTAL, "
                               "N.FRETE_TIPO as TIPO_FRETE");

// the instalments of the order's receivable or the purchase's payable, of the
// same company, while the order or purchase exists
const char kSqlReceber[] =
    "select P.FATURA, P.VENCIMENTO, P.VALOR - coalesce(P.VALOR_RECEBIDO, 0) as VALOR "
    "from RECEBER R join RECEBER_PARCELA P on P.RECEBER = R.RECEBER "
    "where R.EMPRESA = :EMPRESA and R.PEDIDO = :ORIGEM "
    "and exists (select 1 from PEDIDO O where O.EMPRESA = R.EMPRESA and O.PEDIDO = R.PEDIDO) "
    "order by P.PARCELA, P.FATURA";
// VALOR is what is still open: an instalment of 500.00 with 200.00 paid gives 300.00. The coalesce
// makes an unpaid one count in full instead of turning null, and a fully paid one is still listed,
// with 0.
const char kSqlPagar[] =
    "select P.FATURA, P.VENCIMENTO, P.VALOR - coalesce(P.VALOR_PAGO, 0) as VALOR "
    "from PAGAR G join PAGAR_PARCELA P on P.PAGAR = G.PAGAR "
    "where G.EMPRESA = :EMPRESA and G.COMPRA = :ORIGEM "
    "and exists (select 1 from COMPRA O where O.EMPRESA = G.EMPRESA and O.COMPRA = G.COMPRA) "
    "order by P.PARCELA, P.FATURA";

// the lines with their product, unit, rate and the tax set of the product's
// company, the invoice's transaction, the product's tax group and the two
// states (the lowest set when the data holds two)
#define ERP_TXT_ITENS(tabela)                                                                              \
    "select I.PRODUTO, P.DESCRICAO, P.CODIGO_NCM as NCM, P.CODIGOBARRAS as EAN13, M.DESCRICAO as MEDIDA, "  \
    "CT.MODALIDADE_BC_ST, CT.BC_ICMS as BASE_CALCULO_ICMS, I.CFOP, I.CST_ICMS, I.CST_PIS, I.CST_COFINS, "  \
    "I.CST_IPI, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.ALIQUOTA_IPI, "                      \
    "I.ALIQUOTA_SUBSTITUICAO, I.QTD, I.VALOR, I.DESCONTO, I.BASE_CALCULO_ICMS as BC_ICMS, "               \
    "I.BASE_CALCULO_PIS as BC_PIS, I.BASE_CALCULO_COFINS as BC_COFINS, I.BASE_CALCULO_IPI as BC_IPI, "     \
    "I.BASE_CALCULO_ST as BC_SUBSTITUICAO from " tabela " I "                                              \
    "join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "                                  \
    "join MEDIDA M on M.MEDIDA = P.MEDIDA join ALIQUOTA A on A.ALIQUOTA = I.ALIQUOTA "                     \
    "join CONJUNTO_TRIBUTACAO CT on CT.EMPRESA = P.EMPRESA and CT.TRANSACAO = :TRANSACAO "               \
    "and CT.GRUPO = P.GRUPO_TRIBUTACAO and CT.UF_ORIGEM = :ORIGEM and CT.UF_DESTINO = :DESTINO "          \
    "and CT.CONJUNTO = (select min(Y.CONJUNTO) from CONJUNTO_TRIBUTACAO Y where Y.EMPRESA = CT.EMPRESA "  \
    "and Y.TRANSACAO = CT.TRANSACAO and Y.GRUPO = CT.GRUPO and Y.UF_ORIGEM = CT.UF_ORIGEM "               \
    "and Y.UF_DESTINO = CT.UF_DESTINO) "                                                                  \
    "where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO order by I.ITEM"

// The joins are inner, so a line needs its product, unit, rate and tax set to come back at all;
// ALIQUOTA gives no column and only has to exist. The min(CONJUNTO) keeps a line from appearing
// twice: with sets 3 and 7 for the same key, only 3 is joined.
const char kSqlItensSaida[] = ERP_TXT_ITENS("NF_SAIDA_ITEM");
const char kSqlItensEntrada[] = ERP_TXT_ITENS("NF_ENTRADA_ITEM");

QString sql(const char *s) { return QString::fromLatin1(s); }

// Reads the current row through the shared aliases, so a query passed here must select all of
// them, DDD and FONE included.
Endereco endereco(const Linhas &l)
{
    Endereco e;
    e.logradouro = l.s("ENDERECO");
    e.numero = l.s("NUMERO");
    e.bairro = l.s("BAIRRO");
    e.municipio = l.s("MUNICIPIO");
    e.nomeMunicipio = l.s("NOME_MUNICIPIO");
    e.uf = l.t("UF");
    e.cep = l.s("CEP");
    e.pais = l.s("PAIS");
    e.nomePais = l.s("NOME_PAIS");
    e.ddd = l.t("DDD");
    e.fone = l.s("FONE");
    return e;
}

// Fills one result from up to six queries on the caller's connection. Only a missing invoice
// header ends in none; the other queries don't stop the read. The company and party blocks have to
// stay ahead of the lines, which use their states.
std::optional<NotaLida> ler(Connection &c, Origem origem, int empresa, int numero)
{
    const bool entrada = origem == Origem::Entrada;
    Linhas n(c, sql(entrada ? kSqlNotaEntrada : kSqlNotaSaida), {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (n.vazio())
        return std::nullopt;
    NotaLida r;
    r.numero = numero;
    // A null status leaves the field as NotaLida starts it, instead of storing a converted null.
    if (!dbvalue::isNull(n.v("NFESTATUS")))
        r.nfeStatus = int(n.i("NFESTATUS"));
    // References into the result: what is filled through them below is already in the object
    // returned.
    Dados &d = r.dados;
    Nota &nota = d.nota;
    nota.origem = origem;
    nota.nf = n.i("NF");
    nota.serie = n.s("SERIE");
    nota.emissao = n.data("EMISSAO");
    nota.naturezaOperacao = n.s("NOME_TRANSACAO");
    nota.tipoPagamento = n.s("TIPO_PAGAMENTO");
    // The number of instalments the payment plan foresees, apart from the actual instalments read
    // further down.
    nota.parcelasPlano = int(n.i("PARCELAS"));
    // Holds the order number of an outbound invoice but the purchase number of an inbound one; it
    // later selects the receivable or the payable.
    nota.pedido = n.i("ORIGEM");
    nota.totalProdutos = n.dec("TOTAL_PRODUTOS");
    nota.total = n.dec("TOTAL");
    nota.bcIcms = n.dec("BC_ICMS");
    nota.icms = n.dec("ICMS");
    nota.frete = n.dec("FRETE");
    nota.seguro = n.dec("SEGURO");
    nota.desconto = n.dec("DESCONTO");
    nota.ipi = n.dec("IPI");
    nota.pis = n.dec("PIS");
    nota.cofins = n.dec("COFINS");
    nota.valorContabil = n.dec("VALOR_CONTABIL");
    nota.tipoFrete = n.s("TIPO_FRETE");
    nota.volumes = n.dec("VOLUMES");
    nota.pesoBruto = n.dec("PESOBRUTO");
    nota.pesoLiquido = n.dec("PESOLIQUIDO");
    nota.marca = n.s("MARCA");
    nota.especie = n.s("ESPECIE");
    nota.mensagemFiscal = n.s("MENSAGEMFISCAL");
    nota.mensagemAdicional = n.s("MENSAGEMADICIONAL");

    {
        Linhas e(c, sql(kSqlEmpresa), {{"EMPRESA", empresa}});
        Emitente &em = d.emitente;
        em.razao = e.s("RAZAO");
        em.fantasia = e.s("FANTASIA");
        em.cnpj = e.s("CNPJ");
        em.ie = e.s("IE");
        em.im = e.s("IM");
        em.cnae = e.s("CNAE");
        em.enquadramento = e.s("ENQUADRAMENTO");
        em.endereco = endereco(e);
    }
    {
        // The header's PARTE is a customer or a supplier code depending on the direction, so table
        // and code must be chosen by the same flag.
        Linhas p(c, sql(entrada ? kSqlFornecedor : kSqlCliente), {{"CODIGO", n.i("PARTE")}});
        Destinatario &de = d.destinatario;
        de.razao = p.s("RAZAO");
        de.pessoa = p.s("PESSOA");
        de.cnpj = p.s("CNPJ");
        de.cpf = p.s("CPF");
        de.ie = p.s("IE");
        de.endereco = endereco(p);
    }
    {
        Linhas t(c, sql(kSqlMotorista), {{"CODIGO", n.i("TRANSPORTADOR")}});
        Transportador &tr = d.transportador;
        // Lets a reader of the result tell an invoice without a carrier from one whose carrier has
        // blank fields.
        tr.existe = !t.vazio();
        tr.nome = t.s("NOME");
        tr.endereco = t.s("ENDERECO");
        tr.cidade = t.s("CIDADE");
        tr.uf = t.t("UF");
        tr.pessoa = t.s("PESSOA");
        tr.cnpj = t.s("CNPJ");
        tr.inscricao = t.s("INSCRICAO");
        tr.cpf = t.s("CPF");
        tr.placa = t.s("PLACA");
        tr.placaUf = t.s("PLACA_UF");
        tr.antt = t.s("ANTT");
    }
    // An invoice tied to no order or purchase has nothing to look up, so its instalment list gets
    // no entries.
    if (nota.pedido) {
        Linhas f(c, sql(entrada ? kSqlPagar : kSqlReceber), {{"EMPRESA", empresa}, {"ORIGEM", nota.pedido}});
        for (int i = 0; i < f.count(); ++i) {
            // Selects the row the getters read from, so it must come before them in each pass.
            f.linha(i);
            d.parcelas.push_back({f.i("FATURA"), f.data("VENCIMENTO"), f.dec("VALOR")});
        }
    }
    {
        // outbound: from the company's state to the customer's; inbound the other way
        const QString ufEmpresa = d.emitente.endereco.uf, ufParte = d.destinatario.endereco.uf;
        // ORIGEM is a state here, not the order number it was in the instalment query. For a
        // company in SP and a party in RJ, an outbound invoice looks for the tax set from SP to RJ
        // and an inbound one for RJ to SP.
        Linhas it(c, sql(entrada ? kSqlItensEntrada : kSqlItensSaida),
                  {{"EMPRESA", empresa},
                   {"NUMERO", numero},
                   {"TRANSACAO", n.i("TRANSACAO")},
                   {"ORIGEM", entrada ? ufParte : ufEmpresa},
                   {"DESTINO", entrada ? ufEmpresa : ufParte}});
        for (int k = 0; k < it.count(); ++k) {
            it.linha(k);
            // A new item for each row, so a field that is not assigned below can't keep the
            // previous line's value.
            Item i;
            i.produto = it.s("PRODUTO");
            i.descricao = it.s("DESCRICAO");
            i.ncm = it.s("NCM");
            i.ean13 = it.s("EAN13");
            i.medida = it.s("MEDIDA");
            i.cfop = int(it.i("CFOP"));
            i.cstIcms = int(it.i("CST_ICMS"));
            i.cstPis = int(it.i("CST_PIS"));
            i.cstCofins = int(it.i("CST_COFINS"));
            i.cstIpi = int(it.i("CST_IPI"));
            i.aliquotaIcms = it.dec("ALIQUOTA_ICMS");
            i.aliquotaPis = it.dec("ALIQUOTA_PIS");
            i.aliquotaCofins = it.dec("ALIQUOTA_COFINS");
            i.aliquotaIpi = it.dec("ALIQUOTA_IPI");
            i.aliquotaSubstituicao = it.dec("ALIQUOTA_SUBSTITUICAO");
            i.qtd = it.dec("QTD");
            i.valor = it.dec("VALOR");
            i.desconto = it.dec("DESCONTO");
            i.bcIcms = it.dec("BC_ICMS");
            i.bcPis = it.dec("BC_PIS");
            i.bcCofins = it.dec("BC_COFINS");
            i.bcIpi = it.dec("BC_IPI");
            i.bcSubstituicao = it.dec("BC_SUBSTITUICAO");
            // Comes from the tax set, not from the invoice line, like the ICMS base setting below.
            // That setting is the set's BC_ICMS, while bcIcms above is the line's own base; an
            // inbound item keeps the value Item starts it with.
            i.modalidadeBcSt = it.t("MODALIDADE_BC_ST");
            if (!entrada)
                i.baseCalculoIcms = it.dec("BASE_CALCULO_ICMS");
            d.itens.push_back(i);
        }
    }
    return r;
}

} // namespace

// The two public readers differ only in the origin they pass, which picks the tables and the
// direction of the states.
std::optional<NotaLida> LerNotaSaida(Connection &c, int empresa, int numero)
{
    return ler(c, Origem::Saida, empresa, numero);
}

std::optional<NotaLida> LerNotaEntrada(Connection &c, int empresa, int numero)
{
    return ler(c, Origem::Entrada, empresa, numero);
}

// Upper-cased so that callers can compare the setting without minding how it was typed.
QString ModuloNFe(Connection &c, int empresa)
{
    Linhas e(c, QStringLiteral("select MODULO_NFE from EMPRESA where EMPRESA = :EMPRESA"), {{"EMPRESA", empresa}});
    return e.t("MODULO_NFE").toUpper();
}

// The status test sits in the update's own condition, so checking and writing are one statement.
// The null case is named apart because NOT IN is not true for a null, which would shut out
// invoices never sent.
bool GravarChave(Connection &c, Origem origem, int empresa, int numero, const QString &chave)
{
    Query q(&c);
    // a key the authority knows (authorised, cancelled, voided, denied, in
    // processing) stays as it is
    q.setSQL(QStringLiteral("update %1 set CHAVE = :CHAVE where EMPRESA = :EMPRESA and NUMERO = :NUMERO "
                            "and (NFESTATUS is null or NFESTATUS not in (100, 101, 102, 103, 105, 301, 302))")
                 .arg(origem == Origem::Entrada ? QStringLiteral("NF_ENTRADA") : QStringLiteral("NF_SAIDA")));
    q.setParam(QStringLiteral("CHAVE"), chave);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    // False means no row was changed: either the company has no such invoice or its status
    // protects the key. The two cases are not told apart.
    return q.ExecSQL() > 0;
}

} // namespace ArquivoTextoNFe
