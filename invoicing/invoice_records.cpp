/*
 * Looks up a company's outbound invoices and deletes one whole. The two plain reads run one query
 * each and turn an empty result into none or 0. The delete builds on the row lock: inside one
 * transaction it locks the invoice, judges the status read under that lock, removes the dependent
 * rows, then the invoice row, and commits last.
 */
#include "invoice_records.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

namespace {

// the tables hanging on an invoice, deleted before its row
constexpr const char *kDependentes[] = {"NF_SAIDA_ITEM",        "NF_SAIDA_SERVICO",       "NF_SAIDA_ESCRITURA",
                                        "NF_SAIDA_ACUMULADOR",  "NF_SAIDA_FEDERAL",       "NF_SAIDA_ESCRITURA_IPI",
                                        "NF_SAIDA_ESCRITURA_ST"};

} // namespace

// With several matches the lowest NUMERO is answered. An invoice being checked passes its own
// number as `exceto`, so that it isn't found as its own duplicate.
std::optional<int> NotaSaidaComNF(Connection &c, int empresa, long long nf, int exceto)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT FIRST 1 NUMERO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NF = :NF AND "
                            "NUMERO <> :EXCETO ORDER BY NUMERO"));
    if (!AbrirConsultaSQL(q, {empresa, nf, exceto}))
        return std::nullopt;
    return int(dbvalue::toInt(q.value(QStringLiteral("NUMERO"))));
}

long long UltimaNotaSaida(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT Max(Numero) AS ULTIMO From NF_SAIDA Where Empresa = :Empresa"));
    if (!AbrirConsultaSQL(q, {empresa}))
        return 0;
    // MAX over no rows still returns one row, holding null, so it is this null test that gives 0
    // for a company without invoices.
    const QVariant v = q.value(QStringLiteral("ULTIMO"));
    return dbvalue::isNull(v) ? 0 : dbvalue::toInt(v);
}

std::optional<int> TravarNotaSaida(Connection &c, int empresa, int numero)
{
    Query trava(&c);
    // Setting the column to itself changes no value but takes the row's write lock, which lasts
    // until the transaction ends. The status is read only afterwards, so no other transaction can
    // change it between the read and the caller's decision.
    trava.setSQL(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = NFESTATUS WHERE EMPRESA = :EMPRESA AND "
                                "NUMERO = :NUMERO"));
    trava.setParam(QStringLiteral("EMPRESA"), empresa);
    trava.setParam(QStringLiteral("NUMERO"), numero);
    if (ExecutarAguardando(trava) != 1)
        return std::nullopt;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NFESTATUS FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    if (!AbrirConsultaSQL(q, {empresa, numero}))
        return std::nullopt;
    const QVariant v = q.value(QStringLiteral("NFESTATUS"));
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

ExclusaoNotaSaida ExcluirNotaSaida(Connection &c, int empresa, int numero)
{
    // A conflict runs the whole lambda again, so the lock and the status check are repeated too
    // and never carried over from the failed attempt.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const std::optional<int> status = TravarNotaSaida(c, empresa, numero);
        if (!status)
            return ExclusaoNotaSaida::Inexistente;
        if (*status == kNFeAutorizada)
            return ExclusaoNotaSaida::Autorizada;
        // the table names are this routine's own constants
        for (const char *tabela : kDependentes) {
            Query d(&c);
            d.setSQL(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                         .arg(QString::fromLatin1(tabela)));
            d.setParam(QStringLiteral("EMPRESA"), empresa);
            d.setParam(QStringLiteral("NUMERO"), numero);
            d.ExecSQL();
        }
        Query n(&c);
        n.setSQL(QStringLiteral("DELETE FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        n.setParam(QStringLiteral("EMPRESA"), empresa);
        n.setParam(QStringLiteral("NUMERO"), numero);
        n.ExecSQL();
        tx.commit();
        return ExclusaoNotaSaida::Excluida;
    });
}
