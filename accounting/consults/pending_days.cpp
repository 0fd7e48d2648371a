/*
 * Reads and marks the journal table CONTABIL one company at a time, through the connection the
 * caller passes. DiasPendentes counts the entries still flagged N per date, LancamentosDoDia
 * details one date, and ConfirmarTransferencia flags a whole date S, which takes it out of the
 * first list. The functions share nothing but the table, so lists read before a transfer must be
 * read again after it.
 */
#include "pending_days.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"

std::vector<DiaPendente> DiasPendentes(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT DATA, COUNT(*) AS QTDE FROM CONTABIL WHERE EMPRESA = :EMPRESA AND TRANSFERIDO = 'N' "
                            "GROUP BY DATA ORDER BY DATA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::vector<DiaPendente> r;
    for (int i = 0; i < q.RecordCount(); ++i)
        r.push_back({dbvalue::toDate(q.value(QStringLiteral("DATA"), i)),
                     int(dbvalue::toInt(q.value(QStringLiteral("QTDE"), i)))});
    return r;
}

std::vector<LancamentoDoDia> LancamentosDoDia(Connection &c, int empresa, const QDate &dia, const QString &transferido)
{
    Query q(&c);
    // D and C are the same chart of accounts joined twice, for the debited and the credited side.
    // The LEFT joins keep an entry in the list even when an account code has no match, and
    // comparing EMPRESA keeps a code from matching another company's account.
    q.setSQL(QStringLiteral(
        "SELECT L.LANCAMENTO, L.HISTORICO, L.VALOR, D.CONTA AS CONTA_DEBITO, D.DESCRICAO AS DEBITO_DESCRICAO, C.CONTA AS "
        "CONTA_CREDITO, C.DESCRICAO AS CREDITO_DESCRICAO FROM CONTABIL L LEFT JOIN PLANO_CONTAS D ON D.EMPRESA = "
        "L.EMPRESA AND D.CODIGO = L.CONTA_DEVEDORA LEFT JOIN PLANO_CONTAS C ON C.EMPRESA = L.EMPRESA AND C.CODIGO = "
        "L.CONTA_CREDORA WHERE L.EMPRESA = :EMPRESA AND L.DATA = :DATA AND L.TRANSFERIDO = :TRANSFERIDO ORDER BY "
        "L.LANCAMENTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DATA"), dia);
    q.setParam(QStringLiteral("TRANSFERIDO"), transferido);
    q.Open();
    std::vector<LancamentoDoDia> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto t = [&](const char *campo) { return dbvalue::toString(q.value(QString::fromLatin1(campo), i)).trimmed(); };
        LancamentoDoDia l;
        l.lancamento = int(dbvalue::toInt(q.value(QStringLiteral("LANCAMENTO"), i)));
        l.historico = t("HISTORICO");
        l.valor = dbvalue::toDecimal(q.value(QStringLiteral("VALOR"), i));
        l.contaDebito = t("CONTA_DEBITO");
        l.debitoDescricao = t("DEBITO_DESCRICAO");
        l.contaCredito = t("CONTA_CREDITO");
        l.creditoDescricao = t("CREDITO_DESCRICAO");
        r.push_back(l);
    }
    return r;
}

int ConfirmarTransferencia(Connection &c, int empresa, const QDate &dia)
{
    TransactionScope ts(c);
    Query q(&c);
    // TRANSFERIDO is not tested here, so with 5 entries on the day, 2 of them already S, all 5 are
    // given today's date.
    q.setSQL(QStringLiteral("UPDATE CONTABIL SET TRANSFERIDO = :TRANSFERENCIA, TRANSFERIDO_DATA = :TRANSFERENCIA_DATA "
                            "WHERE EMPRESA = :EMPRESA AND DATA = :DATA"));
    q.setParam(QStringLiteral("TRANSFERENCIA"), QStringLiteral("S"));
    q.setParam(QStringLiteral("TRANSFERENCIA_DATA"), QDate::currentDate());
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DATA"), dia);
    const int n = ExecutarAguardando(q);
    // An exception from the update skips this line, so a failed transfer is never committed.
    ts.commit();
    return n;
}
