/*
 * Stores one order's new situation with a single UPDATE on the connection it is given, the audit
 * stamp in the same statement. Nothing is begun or committed here, so the change lasts only if the
 * caller commits.
 */
#include "service_order_situation.h"

#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

void GravarSituacaoOS(Connection &c, int empresa, int numero, const QString &situacao)
{
    ::Query q(&c);
    // Date and time come from the database server, not from the workstation's clock.
    q.setSQL(QStringLiteral("UPDATE OS SET SITUACAO = :SITUACAO, LANCTO_USUARIO = :USUARIO, "
                            "LANCTO_TERMINAL = :TERMINAL, LANCTO_DATA = CURRENT_DATE, LANCTO_HORA = CURRENT_TIME "
                            "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    q.setParam(QStringLiteral("SITUACAO"), situacao);
    q.setParam(QStringLiteral("USUARIO"), NomeProprio(UsuarioAtual));
    q.setParam(QStringLiteral("TERMINAL"), NomeProprio(NomeTerminal));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.ExecSQL();
}
