/*
 * Gathers all that a month's DCTF is generated from into one DadosDCTF, inside a single
 * transaction. The company row comes first, because its RESPONSAVEL and CONTADOR codes select the
 * next two rows, and a missing row at one of these three steps ends the read with DCTFInvalida.
 * The four taxes follow through one shared query, which differs only by tax number and assessment
 * column. A missing tax is not an error here: it comes back with its flags unset, and the
 * generator decides what that means.
 */
#include "dctf_data.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/record_values.h"

#include <QVariantMap>

namespace
{

QString texto(const Query &q, const char *campo) { return TextoDoValor(q.value(QString::fromLatin1(campo))); }
Decimal valor(const Query &q, const char *campo)
{
    // NULL reads as zero, so a tax without an assessment row has revenue zero; `apurado` is what
    // tells that apart from an assessed zero.
    const QVariant v = q.value(QString::fromLatin1(campo));
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}

void abrir(Query &q, const QString &sql, const QVariantMap &parametros)
{
    q.setSQL(sql);
    for (auto i = parametros.begin(); i != parametros.end(); ++i)
        q.setParam(i.key(), i.value());
    q.Open();
}

// the tax's register row and its month's assessment; `base` is the
// assessment's column the tax is declared on
ImpostoDCTF lerImposto(Connection &c, int empresa, int imposto, int mes, int ano, const char *base)
{
    Query q(&c);
    // Month and year stand in the ON clause, not in WHERE, so the register row still comes back
    // when the month has no assessment. `base` is put into the text because a column name cannot
    // be a bound parameter; it must stay one of the literals passed below.
    abrir(q,
          QStringLiteral("SELECT I.CODIGO_RECOLHIMENTO, I.PERIODICIDADE, I.ALIQUOTA_BC, I.ALIQUOTA_IMPOSTO, "
                         "A.IMPOSTO AS APURADO, A.%1 AS RECEITA FROM IMPOSTO_CADASTRO I LEFT JOIN IMPOSTO_APURACAO A "
                         "ON A.EMPRESA = I.EMPRESA AND A.IMPOSTO = I.CODIGO AND A.MES = :MES AND A.ANO = :ANO "
                         "WHERE I.EMPRESA = :EMPRESA AND I.CODIGO = :IMPOSTO")
              .arg(QString::fromLatin1(base)),
          {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("IMPOSTO"), imposto}, {QStringLiteral("MES"), mes},
           {QStringLiteral("ANO"), ano}});
    ImpostoDCTF i;
    if (q.IsEmpty())
        return i;
    i.cadastrado = true;
    // IMPOSTO is part of the join condition, so it is NULL only when the LEFT JOIN matched no
    // assessment row.
    i.apurado = !dbvalue::isNull(q.value(QStringLiteral("APURADO")));
    i.codigoRecolhimento = texto(q, "CODIGO_RECOLHIMENTO");
    i.periodicidade = texto(q, "PERIODICIDADE");
    i.aliquotaBc = valor(q, "ALIQUOTA_BC");
    i.aliquotaImposto = valor(q, "ALIQUOTA_IMPOSTO");
    i.receita = valor(q, "RECEITA");
    return i;
}

} // namespace

DadosDCTF LerDadosDCTF(Connection &c, int empresa, const QDate &dataInicial, const QDate &dataFinal)
{
    DadosDCTF d;
    d.dataInicial = dataInicial;
    d.dataFinal = dataFinal;
    TransactionScope ts(c);
    Query q(&c);
    // The city's name comes from the CIDADE table, and from the company's own NOME_CIDADE when the
    // join gives none.
    abrir(q,
          QStringLiteral("SELECT E.CNPJ, E.RAZAO, E.UF, E.CNAE, E.ENDERECO, E.NUMERO, E.BAIRRO, "
                         "COALESCE(C.DESCRICAO, E.NOME_CIDADE) AS CIDADE, E.CEP, E.DDD_FONE, E.FONE, E.FAX, E.EMAIL, "
                         "E.RESPONSAVEL, E.CONTADOR FROM EMPRESA E LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE "
                         "WHERE E.EMPRESA = :EMPRESA"),
          {{QStringLiteral("EMPRESA"), empresa}});
    if (q.IsEmpty())
        throw DCTFInvalida(QStringLiteral("Empresa %1 não cadastrada !!!").arg(empresa));
    EmpresaDCTF &e = d.empresa;
    e.cnpj = texto(q, "CNPJ");
    e.razao = texto(q, "RAZAO");
    e.uf = texto(q, "UF");
    e.cnae = texto(q, "CNAE");
    e.endereco = texto(q, "ENDERECO");
    e.numero = texto(q, "NUMERO");
    e.bairro = texto(q, "BAIRRO");
    e.cidade = texto(q, "CIDADE");
    e.cep = texto(q, "CEP");
    e.dddFone = texto(q, "DDD_FONE");
    e.fone = texto(q, "FONE");
    e.fax = texto(q, "FAX");
    e.email = texto(q, "EMAIL");
    const QVariant responsavel = q.value(QStringLiteral("RESPONSAVEL")), contador = q.value(QStringLiteral("CONTADOR"));

    Query p(&c);
    // A company that names no responsible person binds NULL here; an SQL comparison with NULL
    // matches no row, so it ends in the same error as an unknown code. The accountant's query
    // below works alike.
    abrir(p, QStringLiteral("SELECT NOME, CPF, DDD_FONE, FONE, EMAIL FROM RESPONSAVEL WHERE RESPONSAVEL = :CODIGO"),
          {{QStringLiteral("CODIGO"), responsavel}});
    if (p.IsEmpty())
        throw DCTFInvalida(QStringLiteral("Informe o responsável legal da empresa no cadastro da empresa !!!"));
    // Filled by position, so the order must follow PessoaDCTF; the two empty values are the CRC
    // and the state, which only the accountant has.
    d.responsavel = {texto(p, "NOME"), texto(p, "CPF"), texto(p, "DDD_FONE"), texto(p, "FONE"), texto(p, "EMAIL"), {}, {}};

    Query t(&c);
    abrir(t,
          QStringLiteral("SELECT T.NOME, T.CPF, T.CRC, C.UF, T.DDD_FONE, T.FONE, T.EMAIL FROM CONTADOR T "
                         "LEFT JOIN CIDADE C ON C.CIDADE = T.MUNICIPIO WHERE T.CONTADOR = :CODIGO"),
          {{QStringLiteral("CODIGO"), contador}});
    if (t.IsEmpty())
        throw DCTFInvalida(QStringLiteral("Informe o contador da empresa no cadastro da empresa !!!"));
    d.contador = {texto(t, "NOME"), texto(t, "CPF"), texto(t, "DDD_FONE"), texto(t, "FONE"),
                  texto(t, "EMAIL"), texto(t, "CRC"), texto(t, "UF")};

    // Only the final date picks the assessment: a period ending 31/03 reads month 3 of that year,
    // whatever the initial date is.
    const int mes = dataFinal.month(), ano = dataFinal.year();
    // IRPJ and CSLL of the presumed profit on the quarter's revenue; PIS and
    // COFINS on the base the assessment found (exports, zero-rate and
    // untaxed sales left out), as EFD Contribuições declares it
    d.irpj = lerImposto(c, empresa, 7, mes, ano, "SAIDA_VLRCONTABIL");
    d.csll = lerImposto(c, empresa, 6, mes, ano, "SAIDA_VLRCONTABIL");
    d.pis = lerImposto(c, empresa, 4, mes, ano, "SAIDA_BC");
    d.cofins = lerImposto(c, empresa, 5, mes, ano, "SAIDA_BC");
    ts.commit();
    return d;
}
