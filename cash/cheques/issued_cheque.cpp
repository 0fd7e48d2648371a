/*
 * Records an issued cheque as a debit in the cash book, and separately hands a cheque's data over
 * to a payment. Recording checks the texts and the amount, then under one savepoint raises the
 * account's cheque counter, settles the number and posts the line; a refusal is thrown as
 * `ChequeRecusado`. The hand-over is a single slot shared by the whole process: it is prepared, a
 * cheque is delivered into it, and it is taken out once.
 */
#include "issued_cheque.h"

#include "cash/cash_posting.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <QTime>

const char *const AvisoChequeEmContaCaixa = "Atenção: Esse tipo de lançamento deverá ser feito em uma conta bancária !\n"
                                            "Você esta tentando fazer em uma conta de caixa diário !";

namespace {

// Does not return, so code after a failed check can rely on what was checked.
[[noreturn]] void recusar(const QString &texto)
{
    throw ChequeRecusado(texto.toStdString());
}

// A text that is too long is refused, not cut.
void conferirTamanho(const QString &texto, int maximo, const char *campo)
{
    if (texto.size() > maximo)
        recusar(QStringLiteral("Atenção: %1 com mais de %2 caracteres !").arg(QString::fromUtf8(campo)).arg(maximo));
}

// the number as typed, without blanks and leading zeros; empty stays empty
QString numeroNormalizado(const QString &numero)
{
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return n;
    // `isDigit` also accepts digits of other scripts; the limit of 127 leaves only 0 to 9.
    for (const QChar ch : n)
        if (!ch.isDigit() || ch.unicode() > 127)
            recusar(QStringLiteral("Atenção: O número do cheque deve ter só algarismos !"));
    // Stops before the last character, so "000123" gives "123" and "000" gives "0" instead of an
    // empty text, which would ask for automatic numbering.
    int i = 0;
    while (i < n.size() - 1 && n[i] == QLatin1Char('0'))
        ++i;
    return n.mid(i);
}

// Compares as text, so `numero` has to come without leading zeros, as `numeroNormalizado` leaves
// it.
bool jaEmitido(Connection &c, int empresa, int conta, const QString &numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT FIRST 1 NUMERO FROM CAIXA WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA "
                            "AND CHEQUE = :CHEQUE"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("CHEQUE"), numero);
    q.Open();
    return !q.IsEmpty();
}

// Asks the database, so the workstation's clock does not decide the date. RDB$DATABASE is
// Firebird's one-row table.
QDate dataDoServidor(Connection &c)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT CURRENT_DATE AS HOJE FROM RDB$DATABASE"));
    q.Open();
    return dbvalue::toDate(q.value(QStringLiteral("HOJE")));
}

// Three states: idle (false, empty), waiting for a cheque (true, empty) and delivered (false, with
// the cheque).
struct Modo {
    bool ativo = false;
    std::optional<ChequeEmitido> entregue;
};

Modo &modoPagamento()
{
    static Modo m;
    return m;
}

} // namespace

// Answers what `GravarLinhaCaixa` returns. The length and amount checks on the caller's data come
// before the savepoint, so those refusals touch nothing in the database.
int GravarChequeEmitido(Connection &c, int empresa, const ChequeEmitido &ch, QString *numeroGravado)
{
    QString numero = numeroNormalizado(ch.numero);
    conferirTamanho(numero, 12, "O número do cheque");
    const QString nominal = ch.nominal.trimmed().toUpper();
    conferirTamanho(nominal, 40, "O nominal");
    const QString historico = ch.historico.trimmed().toUpper();
    conferirTamanho(historico, 100, "O histórico");
    if (ch.valor.sign() <= 0)
        recusar(QStringLiteral("Atenção: Informe o valor do cheque !"));

    // a refusal after the account was raised takes the raise back with it
    SavepointScope passo(c);

    // the account's lock first: a second workstation issuing on the same
    // account waits here until this transaction ends, then reads the
    // counter and the cheques the first one committed
    Query conta(&c);
    // OLD.CHEQUE is the counter before the raise, which is the number to propose. A null counter
    // proposes 1 and is stored as 2.
    conta.setSQL(QStringLiteral("UPDATE CONTA_CORRENTE SET CHEQUE = COALESCE(CHEQUE, 1) + 1 "
                                "WHERE CODIGO = :CODIGO AND EMPRESA = :EMPRESA "
                                "RETURNING OLD.CHEQUE AS CHEQUE, TIPO, ENCERRADA"));
    conta.setParam(QStringLiteral("CODIGO"), ch.contaCorrente);
    conta.setParam(QStringLiteral("EMPRESA"), empresa);
    AbrirAguardando(conta);
    if (conta.IsEmpty())
        recusar(QStringLiteral("ATENÇÃO: Conta Corrente Inexistente !!!"));
    if (dbvalue::toString(conta.value(QStringLiteral("TIPO"))).trimmed() == QLatin1String("C"))
        recusar(QString::fromUtf8(AvisoChequeEmContaCaixa));
    if (dbvalue::toString(conta.value(QStringLiteral("ENCERRADA"))).trimmed() == QLatin1String("S"))
        recusar(QStringLiteral("Atenção: A conta corrente está encerrada !"));

    // With the counter at 120 and cheques 120 and 121 already issued, the loop ends at 122 and the
    // counter is set to 123. When 120 is free, the raise to 121 already stands and no second
    // update is needed.
    if (numero.isEmpty()) {
        const QVariant contador = conta.value(QStringLiteral("CHEQUE"));
        long long proximo = contador.isNull() ? 1 : std::max(1LL, dbvalue::toInt(contador));
        const long long proposto = proximo;
        while (jaEmitido(c, empresa, ch.contaCorrente, QString::number(proximo)))
            ++proximo;
        numero = QString::number(proximo);
        conferirTamanho(numero, 12, "O número do cheque");
        if (proximo != proposto) {
            Query ajuste(&c);
            ajuste.setSQL(QStringLiteral("UPDATE CONTA_CORRENTE SET CHEQUE = :CHEQUE WHERE CODIGO = :CODIGO "
                                         "AND EMPRESA = :EMPRESA"));
            ajuste.setParam(QStringLiteral("CHEQUE"), proximo + 1);
            ajuste.setParam(QStringLiteral("CODIGO"), ch.contaCorrente);
            ajuste.setParam(QStringLiteral("EMPRESA"), empresa);
            ajuste.ExecSQL();
        }
    } else if (jaEmitido(c, empresa, ch.contaCorrente, numero)) {
        recusar(QStringLiteral("Atenção: O cheque %1 já foi emitido nesta conta !").arg(numero));
    }

    const QDate hoje = dataDoServidor(c);
    const QDate data = ch.data.isValid() ? ch.data : hoje;
    LinhaCaixa linha;
    linha.empresa = empresa;
    linha.contaCorrente = ch.contaCorrente;
    linha.data = data;
    // Without a due date the cheque falls due 30 days after its own date: 10 March gives 9 April.
    linha.vencimento = ch.vencimento.isValid() ? ch.vencimento : data.addDays(30);
    linha.planoContas = ch.planoContas;
    linha.historico = historico;
    linha.tipo = QStringLiteral("D");
    linha.credito = Decimal();
    linha.debito = ch.valor;
    linha.conciliado = false;
    linha.cheque = numero;
    linha.nominal = nominal;
    linha.centroCusto = ch.centroCusto;
    linha.usuario = UsuarioAtual.left(30);
    linha.terminal = NomeTerminal.left(30);
    linha.lactoData = hoje;
    linha.lactoHora = QTime::currentTime();
    const int lancamento = GravarLinhaCaixa(c, linha);

    // Comes only after the line is posted, so a failure in `GravarLinhaCaixa` undoes the counter's
    // raise too. `numeroGravado` may be null and is written on success alone.
    passo.release();
    if (numeroGravado)
        *numeroGravado = numero;
    return lancamento;
}

// Starts the wait and discards a cheque left over from an earlier payment.
void PrepararChequeParaPagamento()
{
    modoPagamento() = Modo{true, std::nullopt};
}

bool ChequeEmModoPagamento()
{
    return modoPagamento().ativo;
}

// Stores the cheque and ends the waiting state in the same step.
void EntregarChequeParaPagamento(const ChequeEmitido &ch)
{
    modoPagamento() = Modo{false, ch};
}

// The cheque is moved out before the slot is reset, so a second call gets nothing. With no cheque
// delivered it answers empty and still ends the wait.
std::optional<ChequeEmitido> ChequeParaPagamento()
{
    std::optional<ChequeEmitido> r = std::move(modoPagamento().entregue);
    modoPagamento() = Modo{};
    return r;
}
