#include "user_password.h"

#include "core/config/deployment.h"
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <QByteArray>

QString NormalizarSenha(const QString &digitada) { return digitada.trimmed().toUpper(); }

QString GuardarSenha(const QString &digitada) { return passwords::hash(NormalizarSenha(digitada)); }

bool SenhaEmTextoClaro(const QString &stored) { return !passwords::isHash(stored.trimmed()); }

namespace {
// compares without stopping at the first difference
bool iguais(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned diff = unsigned(x.size() ^ y.size());
    for (qsizetype i = 0; i < x.size() && i < y.size(); ++i)
        diff |= unsigned(uchar(x[i]) ^ uchar(y[i]));
    return diff == 0;
}
} // namespace

bool SenhaConfere(const QString &stored, const QString &typed)
{
    const QString digitada = typed.trimmed();
    if (digitada.isEmpty())
        return false;
    const QString guardada = stored.trimmed();
    if (passwords::isHash(guardada))
        return passwords::verify(NormalizarSenha(digitada), guardada);
    if (guardada.isEmpty())
        return false;
    return iguais(guardada, digitada) || iguais(guardada, digitada.toUpper());
}

bool RenovarHashSenha(Connection &c, int empresa, int usuario, const QString &stored, const QString &digitada)
{
    if (!passwords::needsRehash(stored.trimmed()))
        return false;
    try {
        TransactionScope tx(c);
        ::Query q(&c);
        q.setSQL(QStringLiteral("UPDATE USUARIO SET SENHA = :NOVA WHERE EMPRESA = :EMPRESA AND USUARIO = :USUARIO "
                                "AND SENHA = :ANTIGA"));
        q.setParam(QStringLiteral("NOVA"), GuardarSenha(digitada));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("USUARIO"), usuario);
        q.setParam(QStringLiteral("ANTIGA"), stored);
        const bool gravou = q.ExecSQL() == 1;
        tx.commit();
        return gravou;
    } catch (const DbError &) {
        return false; // the old hash stays and still serves
    }
}

bool SenhaMestraConfere(const QString &typed)
{
    const Deployment &d = Deployment::current();
    return !typed.isEmpty() && d.hasMasterPassword() && d.verifyMasterPassword(typed);
}
