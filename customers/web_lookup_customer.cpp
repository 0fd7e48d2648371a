/*
 * Reads and writes customer rows for the web registration form, on a connection the caller hands
 * in. The two lookups only read; CadastrarClienteWeb settles the house number, then draws the code
 * and inserts the row in one transaction. It tests neither the city nor an existing CNPJ, so
 * callers run CidadeExiste and ClienteDoCNPJ beforehand.
 */
#include "web_lookup_customer.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <QDateTime>

int ClienteDoCNPJ(Connection &c, const QString &cnpj)
{
    Query q(&c);
    q.setSQL(QStringLiteral("select cliente as codigo from cliente where cnpj = :cnpj"));
    q.setParam(QStringLiteral("cnpj"), cnpj);
    q.Open();
    return q.IsEmpty() ? 0 : int(dbvalue::toInt(q.value(QStringLiteral("CODIGO"))));
}

bool CidadeExiste(Connection &c, int cidade)
{
    Query q(&c);
    q.setSQL(QStringLiteral("select cidade from cidade where cidade = :cidade"));
    q.setParam(QStringLiteral("cidade"), cidade);
    q.Open();
    return !q.IsEmpty();
}

int CadastrarClienteWeb(Connection &c, const DadosCadastroWeb &d, QChar pessoa, int cidade, int empresa)
{
    // A blank number reaches the column as a null QVariant and "12" as 12, while "12A" throws
    // here, before a transaction is open or a generator value drawn.
    QVariant numero; // an empty number stays empty
    if (!d.numero.trimmed().isEmpty()) {
        bool ok = false;
        const int n = d.numero.trimmed().toInt(&ok);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' não é um número de endereço válido").arg(d.numero.trimmed()));
        numero = n;
    }
    const bool juridica = pessoa == QLatin1Char('J');
    // The code and the insert share this scope; an exception in between leaves it without reaching
    // commit.
    TransactionScope tx(c);
    const int codigo = int(ProximoValorGerador(c, QStringLiteral("GEN_CLIENTE")));
    Query q(&c);
    q.setSQL(QStringLiteral(
        "insert into cliente(EMPRESA,CLIENTE,CADASTRO,PESSOA,RAZAO,FANTASIA,ENDERECO,NUMERO,BAIRRO,CEP,CIDADE,CNPJ,CPF,"
        "RG,SSP,INSCRICAO,SUFRAMA,DDD,FONEI) values( :EMPRESA,:CLIENTE,:CADASTRO,:PESSOA,:RAZAO,:FANTASIA,:ENDERECO,"
        ":NUMERO,:BAIRRO,:CEP,:CIDADE,:CNPJ,:CPF,:RG,:SSP,:INSCRICAO,:SUFRAMA,:DDD,:FONEI)"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CLIENTE"), codigo);
    q.setParam(QStringLiteral("CADASTRO"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    q.setParam(QStringLiteral("PESSOA"), QString(pessoa));
    q.setParam(QStringLiteral("RAZAO"), d.nome.left(70).toUpper());
    q.setParam(QStringLiteral("FANTASIA"), d.fantasia.left(70).toUpper());
    q.setParam(QStringLiteral("ENDERECO"), d.endereco.left(100).toUpper());
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("BAIRRO"), d.bairro.left(50).toUpper());
    q.setParam(QStringLiteral("CEP"), d.cep);
    q.setParam(QStringLiteral("CIDADE"), cidade);
    // The form has one edit for both numbers, so the kind of person decides its column and the
    // other gets a null string.
    q.setParam(QStringLiteral("CNPJ"), juridica ? d.cnpj : QString());
    q.setParam(QStringLiteral("CPF"), juridica ? QString() : d.cnpj);
    for (const char *vazio : {"RG", "SSP", "SUFRAMA", "FONEI"})
        q.setParam(QString::fromLatin1(vazio), QString());
    q.setParam(QStringLiteral("INSCRICAO"), d.inscricao.left(14));
    q.setParam(QStringLiteral("DDD"), 0);
    q.ExecSQL();
    tx.commit();
    return codigo;
}
