#include "record_uses.h"

#include "query.h"

UsoRegistro UsadoEm(const QString &tabela, const QString &coluna, const QString &descricao, bool mesmaEmpresa)
{
    return {tabela, {coluna}, descricao, mesmaEmpresa ? QStringLiteral("EMPRESA") : QString()};
}

QStringList UsosDoRegistro(Connection &c, const std::vector<UsoRegistro> &usos, const QVariant &codigo,
                           const QVariant &empresa)
{
    QStringList achados;
    for (const UsoRegistro &u : usos) {
        if (achados.contains(u.descricao))
            continue;
        const bool porEmpresa = !u.empresa.isEmpty() && empresa.isValid() && !empresa.isNull();
        // one look-up per column, so each runs on its own index; the names
        // are the declaration's, the values bound
        for (const QString &coluna : u.colunas) {
            Query q(&c);
            QString sql = QStringLiteral("SELECT FIRST 1 1 FROM ") + u.tabela + QStringLiteral(" WHERE ") + coluna +
                          QStringLiteral(" = :CODIGO");
            if (porEmpresa)
                sql += QStringLiteral(" AND ") + u.empresa + QStringLiteral(" = :EMPRESA");
            q.setSQL(sql);
            q.setParam(QStringLiteral("CODIGO"), codigo);
            if (porEmpresa)
                q.setParam(QStringLiteral("EMPRESA"), empresa);
            q.Open();
            const bool usado = !q.IsEmpty();
            q.Close();
            if (usado) {
                achados << u.descricao;
                break;
            }
        }
    }
    return achados;
}

QString TextoExclusaoNegada(const QStringList &usos)
{
    return QStringLiteral("EXCLUSÃO NEGADA !!!\rEste registro é usado em: ") + usos.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}
