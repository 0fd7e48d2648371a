/*
 * Reads one customer or one company into the same PessoaDocumento, so the documents can print
 * either alike. Both public functions supply only a SELECT, a parameter name and a code; ler does
 * the rest. The link between them is the set of column names: each SELECT must yield every name
 * that ler asks for.
 */
#include "customer_rows.h"

#include "core/data/connection.h"
#include "core/data/query.h"

namespace
{

PessoaDocumento ler(Connection &c, const QString &sql, const char *parametro, int codigo)
{
    Query q(&c);
    q.setSQL(sql);
    q.setParam(QString::fromLatin1(parametro), codigo);
    q.Open();
    PessoaDocumento p;
    // The code is set only after a row is found, so a missing row is told by codigo 0.
    if (q.IsEmpty())
        return p;
    auto t = [&q](const char *campo) { return dbvalue::toString(q.value(QString::fromLatin1(campo))).trimmed(); };
    p.codigo = codigo;
    p.pessoa = t("PESSOA");
    p.razao = t("RAZAO");
    p.fantasia = t("FANTASIA");
    p.cpf = t("CPF");
    p.rg = t("RG");
    p.cnpj = t("CNPJ");
    p.inscricao = t("INSCRICAO");
    p.endereco = t("ENDERECO");
    p.numero = t("NUMERO");
    p.bairro = t("BAIRRO");
    p.cep = t("CEP");
    p.ddd = t("DDD");
    p.fone = t("FONE");
    p.nomeCidade = t("NOME_CIDADE");
    p.uf = t("NOME_UF");
    p.nomeZona = t("NOME_ZONA");
    return p;
}

} // namespace

PessoaDocumento LerPessoaCliente(Connection &c, int cliente)
{
    // Left joins keep a customer without a city or zone. The zone is matched by city and zone
    // together.
    return ler(c,
               QStringLiteral("SELECT C.PESSOA, C.RAZAO, C.FANTASIA, C.CPF, C.RG, C.CNPJ, C.INSCRICAO, C.ENDERECO, "
                              "C.NUMERO, C.BAIRRO, C.CEP, C.DDD, C.FONEI AS FONE, CI.DESCRICAO AS NOME_CIDADE, "
                              "CI.UF AS NOME_UF, Z.DESCRICAO AS NOME_ZONA FROM CLIENTE C "
                              "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                              "LEFT JOIN ZONA Z ON Z.CIDADE = C.CIDADE AND Z.ZONA = C.ZONA WHERE C.CLIENTE = :CLIENTE"),
               "CLIENTE", cliente);
}

PessoaDocumento LerPessoaEmpresa(Connection &c, int empresa)
{
    // Columns the query does not take from EMPRESA are given as typed nulls under the expected
    // names, and the type is fixed as J. The city name prefers the CIDADE row and falls back to
    // the company's own text; the state does the reverse, with E.UF first.
    return ler(c,
               QStringLiteral("SELECT 'J' AS PESSOA, E.RAZAO, E.FANTASIA, CAST(NULL AS VARCHAR(14)) AS CPF, "
                              "CAST(NULL AS VARCHAR(15)) AS RG, E.CNPJ, E.INSCRICAO, E.ENDERECO, "
                              "CAST(NULL AS VARCHAR(10)) AS NUMERO, E.BAIRRO, E.CEP, E.DDD_FONE AS DDD, E.FONE, "
                              "COALESCE(CI.DESCRICAO, E.NOME_CIDADE) AS NOME_CIDADE, COALESCE(E.UF, CI.UF) AS NOME_UF, "
                              "CAST(NULL AS VARCHAR(50)) AS NOME_ZONA FROM EMPRESA E "
                              "LEFT JOIN CIDADE CI ON CI.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"),
               "EMPRESA", empresa);
}
