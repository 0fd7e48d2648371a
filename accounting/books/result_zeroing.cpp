/*
 * Moves the balances of the result accounts to a closing account, and counts or deletes the
 * entries that did so. Zeroing works inside one transaction: it locks the company's row, reads the
 * balances, then posts an entry for each one that qualifies. Counting and cancelling share one
 * filter and one parameter helper, so with the same arguments and unchanged data the count equals
 * the number deleted.
 */
#include "result_zeroing.h"

#include "accounting/journal.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"

namespace Zeramento {

std::vector<LivrosContabeis::SomaConta> SaldosResultado(Connection &c, int empresa, const QDate &inicio,
                                                        const QDate &final)
{
    LivrosContabeis::FiltroSomas f;
    f.grupo = QStringLiteral("4");
    // Rounding before or after adding can differ by a cent: two entries of 1.004 give 2.00 when
    // each is rounded first, but 2.01 when their sum 2.008 is rounded.
    f.arredondarLancamentos = true;
    return LivrosContabeis::SomasPorConta(c, empresa, inicio, final, f);
}

int ZerarContasResultado(Connection &c, int empresa, const QDate &inicio, const QDate &final, const QDate &data,
                         int contaEncerramento, const QString &historico,
                         const std::function<void(const QString &)> &status)
{
    TransactionScope tx(c);
    // one station zeroes a company at a time: a second one waits here for
    // the first's commit and then reads balances its closing entries zeroed
    Query vez(&c);
    // Setting the column to itself changes no value; the statement is there for the row lock,
    // which lasts until the transaction ends. It has to stay ahead of the balance read.
    vez.setSQL(QStringLiteral("update EMPRESA set EMPRESA = EMPRESA where EMPRESA = :EMPRESA"));
    vez.setParam(QStringLiteral("EMPRESA"), empresa);
    ExecutarAguardando(vez);
    const auto saldos = SaldosResultado(c, empresa, inicio, final);
    int lancados = 0;
    for (const LivrosContabeis::SomaConta &s : saldos) {
        const Decimal saldo = s.saldoAtual();
        if (saldo.isZero() || s.codigo == contaEncerramento)
            continue;
        // a credit balance is debited to the account, a debit balance credited
        const bool credor = saldo.isNegative();
        // With closing account 90, a balance of -150.00 on account 30 debits 30 and credits 90; a
        // balance of +150.00 debits 90 and credits 30. The amount posted is positive in both
        // cases.
        InserirContabil(c, empresa, QStringLiteral("S"), data, QString(), credor ? s.codigo : contaEncerramento,
                        credor ? contaEncerramento : s.codigo, historico, ArredondarDinheiro(saldo.abs()),
                        TipoEncerramento);
        ++lancados;
        // status is optional, and calling an empty std::function would throw.
        if (status)
            status(QStringLiteral("Zerando...") + s.descricao);
    }
    tx.commit();
    return lancados;
}

namespace {

// The parentheses matter: AND binds tighter than OR, so without them entries of other companies or
// periods could match. The tipo condition keeps ordinary entries on the closing account out of the
// deletion.
const QString FiltroEncerramentos = QStringLiteral(
    "from contabil where empresa = :empresa and data between :inicio and :final "
    "and (conta_devedora = :conta_zeramento or conta_credora = :conta_zeramento) and tipo = :tipo");

void parametros(Query &q, int empresa, const QDate &inicio, const QDate &final, int conta)
{
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("inicio"), inicio);
    q.setParam(QStringLiteral("final"), final);
    q.setParam(QStringLiteral("conta_zeramento"), conta);
    q.setParam(QStringLiteral("tipo"), TipoEncerramento);
}

} // namespace

int ContarEncerramentos(Connection &c, int empresa, const QDate &inicio, const QDate &final, int contaEncerramento)
{
    Query q(&c);
    q.setSQL(QStringLiteral("select count(*) as quantos ") + FiltroEncerramentos);
    parametros(q, empresa, inicio, final, contaEncerramento);
    q.Open();
    return int(dbvalue::toInt(q.value(QStringLiteral("QUANTOS"))));
}

int CancelarZeramento(Connection &c, int empresa, const QDate &inicio, const QDate &final, int contaEncerramento)
{
    TransactionScope tx(c);
    Query q(&c);
    q.setSQL(QStringLiteral("delete ") + FiltroEncerramentos);
    parametros(q, empresa, inicio, final, contaEncerramento);
    const int n = q.ExecSQL();
    tx.commit();
    return n;
}

} // namespace Zeramento
