/*
 * Checks a received cheque against the database before it is saved, and numbers and approves
 * deposit lots. ConferirCheque returns the first refusal, or nullopt when the cheque may be saved,
 * and uses ChequeJaCadastrado as its last check. AprovarLote changes the lot and its cheques
 * inside one transaction scope.
 */
#include "received_cheque_store.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <stdexcept>

// The cheque's own code is excluded, so saving an existing cheque again does not report itself.
// When several others match, the lowest code is returned.
long long ChequeJaCadastrado(Connection &c, const ChequeRecebido &ch)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODIGO FROM CHEQUE WHERE AGENCIA = :AGENCIA AND BANCO = :BANCO "
                            "AND CONTA = :CONTA AND CHEQUE = :CHEQUE AND CODIGO <> :CODIGO ORDER BY CODIGO"));
    q.setParam(QStringLiteral("AGENCIA"), ch.agencia);
    q.setParam(QStringLiteral("BANCO"), ch.banco);
    q.setParam(QStringLiteral("CONTA"), ch.conta);
    q.setParam(QStringLiteral("CHEQUE"), ch.numero);
    q.setParam(QStringLiteral("CODIGO"), ch.codigo);
    q.Open();
    return q.rows().empty() ? 0 : dbvalue::toInt(q.value(QStringLiteral("CODIGO")));
}

QString AvisoChequeDuplicado(long long codigo)
{
    return QStringLiteral("ATENÇÃO: ESSE CHEQUE JÁ FOI CADASTRO !!!\nCODIGO : ") + QString::number(codigo);
}

std::optional<RecusaCheque> ConferirCheque(Connection &c, const ChequeRecebido &ch)
{
    Query banco(&c);
    banco.setSQL(QStringLiteral("SELECT BANCO FROM BANCO WHERE BANCO = :BANCO"));
    banco.setParam(QStringLiteral("BANCO"), ch.banco);
    banco.Open();
    // Zero is left to the next check, so a bank not filled in gets its own message instead of "not
    // found".
    if (ch.banco != 0 && banco.rows().empty())
        return RecusaCheque{QStringLiteral("Banco não localizado !"), QStringLiteral("dbBanco")};
    if (ch.banco == 0)
        return RecusaCheque{QStringLiteral("Informe o codigo do banco !!!"), QStringLiteral("dbBanco")};
    if (ch.cliente == 0)
        return RecusaCheque{QStringLiteral("Informe o código do cliente !!!"), QStringLiteral("dbCliente")};
    // The dates are compared only when both are valid, so a missing one passes, and issue and due
    // on the same day are accepted.
    if (ch.emissao.isValid() && ch.vencimento.isValid() && ch.emissao > ch.vencimento)
        return RecusaCheque{QStringLiteral("Atenção: O Vencimento Não Pode Ser Menor que a Emissão"),
                            QStringLiteral("dbVencimento")};
    if (ch.titular.trimmed().isEmpty())
        return RecusaCheque{QStringLiteral("Informe o código do cliente !!!"), QStringLiteral("dbCliente")};
    if (const long long outro = ChequeJaCadastrado(c, ch))
        return RecusaCheque{AvisoChequeDuplicado(outro), QStringLiteral("dbNumero")};
    return std::nullopt;
}

long long NovoNumeroLote(Connection &c)
{
    return ProximoValorGerador(c, QStringLiteral("GEN_LOTE_CHEQUE"));
}

int AprovarLote(Connection &c, int empresa, long long lote, const QDate &dia)
{
    // Both updates sit inside the lambda, so a retry repeats the whole approval and not just the
    // statement that met the conflict.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        Query l(&c);
        l.setSQL(QStringLiteral("UPDATE LOTE_CHEQUE SET SITUACAO = 'S' WHERE EMPRESA = :EMPRESA AND LOTE = :LOTE"));
        l.setParam(QStringLiteral("EMPRESA"), empresa);
        l.setParam(QStringLiteral("LOTE"), lote);
        // No row updated means this company has no such lot; the exception leaves before the
        // cheques are touched and before the commit.
        if (ExecutarAguardando(l) == 0)
            throw std::runtime_error(QStringLiteral("Lote %1 não localizado !!!").arg(lote).toStdString());
        Query ch(&c);
        ch.setSQL(QStringLiteral("UPDATE CHEQUE SET BAIXADO = 'S', DATA_BAIXA = :DATA, LOTE = :LOTE "
                                 "WHERE EMPRESA = :EMPRESA AND CODIGO IN "
                                 "(SELECT I.CHEQUE FROM LOTE_CHEQUE_ITEM I WHERE I.LOTE = :LOTE2)"));
        // The lot number is bound twice, as LOTE for the value written to the cheque and as LOTE2
        // for the subquery that picks the lot's items.
        ch.setParam(QStringLiteral("DATA"), dia);
        ch.setParam(QStringLiteral("LOTE"), lote);
        ch.setParam(QStringLiteral("EMPRESA"), empresa);
        ch.setParam(QStringLiteral("LOTE2"), lote);
        // The count covers cheques only, so a lot without items is still approved and answers 0.
        const int n = ExecutarAguardando(ch);
        tx.commit();
        return n;
    });
}
