#include "chart_data.h"

#include "chart_codes.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <QDate>

namespace PlanoContas {

std::vector<Conta> LerPlano(Connection &c, int empresa)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT CODIGO, CONTA, DESCRICAO, LANCTO FROM PLANO_CONTAS "
                            "WHERE EMPRESA = :EMPRESA ORDER BY CONTA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::vector<Conta> contas;
    contas.reserve(q.RecordCount());
    for (int i = 0; i < q.RecordCount(); ++i)
        contas.push_back({int(dbvalue::toInt(q.value(QStringLiteral("CODIGO"), i))), dbvalue::toString(q.value(QStringLiteral("CONTA"), i)).trimmed(),
                          dbvalue::toString(q.value(QStringLiteral("DESCRICAO"), i)), dbvalue::toString(q.value(QStringLiteral("LANCTO"), i)).trimmed()});
    q.Close();
    return contas;
}

static long long umValor(Connection &c, const QString &sql, const QVariantMap &params = {})
{
    ::Query q(&c);
    q.setSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.Open();
    const long long v = q.IsEmpty() ? 0 : dbvalue::toInt(q.value(q.fieldDefs().front().name));
    q.Close();
    return v;
}

void AjustarGeradorPlano(Connection &c)
{
    AjustarGerador(c, QStringLiteral("PLANO_CONTAS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_PLANO_CONTAS"));
}

int ProximoCodigo(Connection &c)
{
    return int(ProximoValorGerador(c, QStringLiteral("GEN_PLANO_CONTAS")));
}

int InserirConta(Connection &c, int empresa, const QString &conta, const QString &descricao, const QString &historico)
{
    TransactionScope tx(c);
    AjustarGeradorPlano(c);
    const int codigo = ProximoCodigo(c);
    ::Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, HISTORICO_PADRAO) "
                            "VALUES (:EMPRESA, :CODIGO, :CONTA, :ABERTURA, 'S', 'D', :LANCTO, :DESCRICAO, :HISTORICO)"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("ABERTURA"), QDate::currentDate());
    q.setParam(QStringLiteral("LANCTO"), LanctoAnalitica);
    q.setParam(QStringLiteral("DESCRICAO"), descricao);
    q.setParam(QStringLiteral("HISTORICO"), historico);
    try {
        q.ExecSQL();
    } catch (const DbError &e) {
        // the company's unique account code: taken before, or by another
        // workstation meanwhile (its insert waited for that one's commit)
        if (e.kind() == DbError::Kind::UniqueKey && e.message().contains(QLatin1String("UNQ_PLANO_CONTAS_CONTA")))
            throw DbError(AvisoContaExistente.arg(conta), DbError::Kind::UniqueKey);
        throw;
    }
    tx.commit();
    return codigo;
}

QString ExcluirConta(Connection &c, int empresa, const QString &conta)
{
    const QVariantMap chave{{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CONTA"), conta.trimmed()}};
    try {
        TransactionScope tx(c);
        if (umValor(c, QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA STARTING WITH :CONTA || '.'"),
                    chave) > 0)
            return AvisoSubcontas;
        // the account's access codes (CONTA is unique by use, not by key)
        const long long usos = umValor(
            c, QStringLiteral("SELECT (SELECT COUNT(*) FROM CONTABIL L WHERE L.EMPRESA = P.EMPRESA AND "
                              "(L.CONTA_DEVEDORA = P.CODIGO OR L.CONTA_CREDORA = P.CODIGO)) + "
                              "(SELECT COUNT(*) FROM CONTABILIDADE L WHERE L.EMPRESA = P.EMPRESA AND "
                              "(L.CONTA_DEVEDORA = P.CODIGO OR L.CONTA_CREDORA = P.CODIGO)) + "
                              "(SELECT COUNT(*) FROM CAIXA X WHERE X.EMPRESA = P.EMPRESA AND X.PLANO_CONTAS = P.CODIGO) AS USOS "
                              "FROM PLANO_CONTAS P WHERE P.EMPRESA = :EMPRESA AND P.CONTA = :CONTA "
                              "ORDER BY 1 DESC ROWS 1"),
            chave);
        if (usos > 0)
            return AvisoLancamentos;
        ::Query q(&c);
        q.setSQL(QStringLiteral("DELETE FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("CONTA"), conta.trimmed());
        q.ExecSQL();
        tx.commit();
        return QString();
    } catch (const DbError &e) {
        if (e.kind() == DbError::Kind::ForeignKey || e.message().toUpper().contains(QLatin1String("VIOLATION OF FOREIGN KEY")))
            return AvisoLancamentos;
        return e.message();
    }
}

} // namespace PlanoContas
