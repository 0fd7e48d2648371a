/*
 * Works out an account's balances for a day, rules on entries and deletions, and takes cash rows
 * through reconciliation and posting to the journal. The rule functions only compute: they return
 * a message, empty when the entry is accepted, or a flag. The writing functions throw instead,
 * through recusar for a refusal and RegistroAlteradoPorOutroUsuario when the row is gone or no
 * longer as it was read. No commit is issued here, so a caller has to end the transaction.
 * GravarLinhasDigitadasPeloLancador hooks a dataset so that complete typed rows are written by
 * GravarLinhaCaixa.
 */
#include "cash_book.h"

#include "accounting/journal.h"
#include "cash/cash_posting.h"
#include "core/data/clientdataset.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"

#include <optional>
#include <stdexcept>

namespace {

[[noreturn]] void recusar(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// SUM gives NULL when no row contributes a value, as for an account with no movement on the day;
// that becomes zero here so the balances can be added.
Decimal soma(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return v.isNull() ? Decimal() : dbvalue::toDecimal(v);
}

} // namespace

SaldosCaixa ProcessarSaldos(Connection &c, int empresa, int conta, const QDate &dia)
{
    // the account's days as the daily balance keeps them: a row a day, not
    // a row a movement
    Query q(&c);
    // With no GROUP BY the query returns one row even for an account without days. A CASE without
    // ELSE gives NULL for the other dates, which SUM ignores. PENDENTE has no date condition, so
    // it adds up every day, later ones included.
    q.setSQL(QStringLiteral(
        "SELECT "
        "SUM(CASE WHEN DATA < :DIA THEN CREDITO - DEBITO END) AS ANTERIOR, "
        "SUM(CASE WHEN DATA = :DIA THEN CREDITO END) AS CREDITOS, "
        "SUM(CASE WHEN DATA = :DIA THEN DEBITO END) AS DEBITOS, "
        "SUM(PENDENTE) AS CONCILIAR "
        "FROM CAIXA_SALDO WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA"));
    q.setParam(QStringLiteral("DIA"), dia);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.Open();
    SaldosCaixa s;
    s.anterior = soma(q, "ANTERIOR");
    s.creditos = soma(q, "CREDITOS");
    s.debitos = soma(q, "DEBITOS");
    s.conciliar = soma(q, "CONCILIAR");
    // For example, earlier days worth 60 and a day with credits of 50 and debits of 20 give 50 -
    // 20 + 60 = 90.
    s.atual = s.creditos - s.debitos + s.anterior;
    // the cheques due on the day, through the account's due dates
    Query vencendo(&c);
    // A row counts only with a cheque number that is neither null nor empty; a null CONCILIADO
    // fails the <> test, so that row is left out.
    vencendo.setSQL(QStringLiteral("SELECT COUNT(*) AS VENCENDO FROM CAIXA WHERE CONTA_CORRENTE = :CONTA AND "
                                   "VENCIMENTO = :DIA AND EMPRESA = :EMPRESA AND CONCILIADO <> 'S' AND "
                                   "COALESCE(CHEQUE, '') <> ''"));
    vencendo.setParam(QStringLiteral("DIA"), dia);
    vencendo.setParam(QStringLiteral("EMPRESA"), empresa);
    vencendo.setParam(QStringLiteral("CONTA"), conta);
    vencendo.Open();
    s.chequesVencendo = int(dbvalue::toInt(vencendo.value(QStringLiteral("VENCENDO"))));
    return s;
}

QString AvisoChequesVencendo(const QString &usuario, int quantos)
{
    // No cheques means empty text, which tells the caller there is nothing to show.
    if (quantos <= 0)
        return {};
    return QStringLiteral("Atenção:%1, Existe(m) %2 cheques(s) com vencimento para esta data").arg(usuario).arg(quantos);
}

// Locks only accounts of type C, and on any day but today, past or future: with today on 5 March,
// a C account is locked on 4 and 6 March, and a B account on neither.
bool DiaTravado(const QString &tipoConta, const QDate &dia, const QDate &hoje)
{
    return tipoConta.trimmed() == QLatin1String("C") && dia != hoje;
}

// Being closed is tested first, so a closed account gets that message whatever the day. The day
// matters only when the account is locked.
QString RecusaNovoLancamento(const QString &encerrada, bool travado, const QDate &dia, const QDate &hoje)
{
    if (encerrada.trimmed() == QLatin1String("S"))
        return QStringLiteral("A conta de movimento foi encerrada !!!");
    if (travado && dia != hoje)
        return QStringLiteral("Atenção: O Sistema precisa que você faça o lançamento na data atual[%1] !")
            .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

QString ValidarLancamento(const Decimal &credito, const Decimal &debito)
{
    // One amount other than zero is enough; its sign is not tested here.
    if (credito.isZero() && debito.isZero())
        return QStringLiteral("Informe o valor do lançamento !!!");
    return {};
}

// The same rule as DiaTravado, but applied to the date stored in the row to be deleted.
bool ExclusaoNegada(const QString &tipoConta, const QDate &dataLinha, const QDate &hoje)
{
    return tipoConta.trimmed() == QLatin1String("C") && dataLinha != hoje;
}

// lido is the flag as the caller last read it, and the update goes through only if the row still
// holds it. If lido is N and another user has set S meanwhile, no row matches and the call throws.
// Returns the new flag.
QString AlternarConciliacao(Connection &c, int empresa, int numero, const QString &lido, const QDate &dia)
{
    Query linha(&c);
    linha.setSQL(QStringLiteral("SELECT CHEQUE FROM CAIXA WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA"));
    linha.setParam(QStringLiteral("NUMERO"), numero);
    linha.setParam(QStringLiteral("EMPRESA"), empresa);
    linha.Open();
    if (linha.IsEmpty())
        throw RegistroAlteradoPorOutroUsuario();
    // A row with a cheque number cannot be switched here; ConciliarChequeEmitido takes those,
    // since they need a clearing date.
    if (!dbvalue::toString(linha.value(QStringLiteral("CHEQUE"))).trimmed().isEmpty())
        recusar(QString::fromUtf8(AvisoCompensacaoCheque));

    // Only S counts as reconciled, so an N, a blank or a null flag is switched to S.
    const bool conciliado = lido.trimmed() == QLatin1String("S");
    const QString novo = conciliado ? QStringLiteral("N") : QStringLiteral("S");
    Query q(&c);
    // IS NOT DISTINCT FROM treats two nulls as equal; with a plain = a row whose flag is null
    // could never be switched.
    q.setSQL(QStringLiteral("UPDATE CAIXA SET CONCILIADO = :NOVO, CONCILIADO_DATA = :DATA "
                            "WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA AND CONCILIADO IS NOT DISTINCT FROM :LIDO"));
    q.setParam(QStringLiteral("NOVO"), novo);
    // Undoing a reconciliation clears its date as well.
    q.setParam(QStringLiteral("DATA"), conciliado ? QVariant() : QVariant(dia));
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("LIDO"), lido.isNull() ? QVariant() : QVariant(lido));
    if (ExecutarAguardando(q) == 0)
        throw RegistroAlteradoPorOutroUsuario();
    return novo;
}

// Returns the number of the journal entry, an existing one if the row was already posted, or 0
// when there is nothing to post. It works on the shared connection, not on one passed in.
int ContabilizarLancamento(int empresa, int numero, int planoDaConta)
{
    Connection &c = VIVudorov->CONEXAO;
    // Every normal return releases the savepoint; an exception leaves the function without the
    // release.
    SavepointScope passo(c);
    // the row's lock first: two workstations posting one row post it once
    Query linha(&c);
    // Setting the column to itself changes no value but takes the lock, and RETURNING reads the
    // row as it stands under that lock.
    linha.setSQL(QStringLiteral(
        "UPDATE CAIXA SET CONTABILIDADE = CONTABILIDADE WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA "
        "RETURNING DATA, PLANO_CONTAS, HISTORICO, CREDITO, DEBITO, CONTABILIDADE"));
    linha.setParam(QStringLiteral("NUMERO"), numero);
    linha.setParam(QStringLiteral("EMPRESA"), empresa);
    AbrirAguardando(linha);
    if (linha.IsEmpty())
        throw RegistroAlteradoPorOutroUsuario();
    const int existente = int(dbvalue::toInt(linha.value(QStringLiteral("CONTABILIDADE"))));
    // This is what a second caller meets once it gets the lock: the number is already there, and
    // no second entry is made.
    if (existente > 0) {
        passo.release();
        return existente;
    }
    const int plano = int(dbvalue::toInt(linha.value(QStringLiteral("PLANO_CONTAS"))));
    const Decimal credito = dbvalue::toDecimal(linha.value(QStringLiteral("CREDITO")));
    const Decimal debito = dbvalue::toDecimal(linha.value(QStringLiteral("DEBITO")));
    // A row with no chart account or no positive amount is not an error; it is simply left
    // unposted.
    if (plano == 0 || (debito.sign() <= 0 && credito.sign() <= 0)) {
        passo.release();
        return 0;
    }
    // A positive debit decides, even if there is a credit too. With plano 300 and planoDaConta 10,
    // a debit of 50 passes 300, 10 and 50; a credit of 50 passes 10, 300 and 50.
    const bool saida = debito.sign() > 0;
    const int lancamento =
        InserirContabil(empresa, QStringLiteral("S"), dbvalue::toDate(linha.value(QStringLiteral("DATA"))),
                        QString(), saida ? plano : planoDaConta, saida ? planoDaConta : plano,
                        dbvalue::toString(linha.value(QStringLiteral("HISTORICO"))), saida ? debito : credito);
    // The number is stored before the savepoint is released, because the test on existente above
    // relies on it. The row's lock is already held, so a plain ExecSQL is enough.
    Query ligar(&c);
    ligar.setSQL(QStringLiteral("UPDATE CAIXA SET CONTABILIDADE = :L WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA"));
    ligar.setParam(QStringLiteral("L"), lancamento);
    ligar.setParam(QStringLiteral("NUMERO"), numero);
    ligar.setParam(QStringLiteral("EMPRESA"), empresa);
    ligar.ExecSQL();
    passo.release();
    return lancamento;
}

void ConciliarChequeEmitido(Connection &c, int empresa, int numero, const QDate &compensacao)
{
    if (!compensacao.isValid())
        recusar(QStringLiteral("Atenção: Informe a data de compensação do cheque !"));
    Query q(&c);
    // The row's own date moves to the clearing day along with the flag. The old flag is not
    // tested, so a repeated call gives the cheque a new date.
    q.setSQL(QStringLiteral("UPDATE CAIXA SET DATA = :DATA, CONCILIADO = 'S', CONCILIADO_DATA = :DATA "
                            "WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA AND COALESCE(CHEQUE, '') <> ''"));
    q.setParam(QStringLiteral("DATA"), compensacao);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    // No row updated can mean a wrong number, another company's row or a row without a cheque; all
    // three get this message.
    if (ExecutarAguardando(q) == 0)
        recusar(QStringLiteral("Atenção: Cheque não encontrado !"));
}

namespace {

// Keeps null apart from empty text, so an untouched column is not passed on as an empty string.
std::optional<QString> textoDoLivro(ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? std::nullopt : std::optional<QString>(f.AsString());
}

// Keeps null apart from zero in the same way, for the integer columns that may be empty.
std::optional<int> inteiroDoLivro(ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? std::nullopt : std::optional<int>(int(f.AsInteger()));
}

// the typed row as the writer takes it; nothing when a column it requires is empty
std::optional<LinhaCaixa> linhaDigitada(ClientDataSet &ds)
{
    // These are the columns LinhaCaixa takes as plain values. The nullable texts and integers are
    // left out, as they travel as optionals.
    for (const char *campo : {"NUMERO", "EMPRESA", "DATA", "CONTA_CORRENTE", "PLANO_CONTAS", "HISTORICO", "TIPO",
                              "CREDITO", "DEBITO", "CONCILIADO", "DEVOLVIDO", "LACTO_USUARIO", "LACTO_TERMINAL",
                              "LACTO_DATA", "LACTO_HORA"})
        if (ds.FieldByName(QString::fromLatin1(campo)).IsNull())
            return std::nullopt;
    // The flag becomes a bool below, so any value other than S or N would be lost in the change;
    // such a row is not converted.
    const QString conciliado = ds.FieldByName(QStringLiteral("CONCILIADO")).AsString();
    if (conciliado != QLatin1String("S") && conciliado != QLatin1String("N"))
        return std::nullopt;
    auto campo = [&](const char *nome) -> Field & { return ds.FieldByName(QString::fromLatin1(nome)); };
    LinhaCaixa l;
    l.numero = int(campo("NUMERO").AsInteger());
    // The row must already have its number; a zero or negative one is not accepted as a key.
    if (l.numero <= 0)
        return std::nullopt;
    l.empresa = int(campo("EMPRESA").AsInteger());
    l.data = campo("DATA").AsDate();
    l.contaCorrente = int(campo("CONTA_CORRENTE").AsInteger());
    l.planoContas = int(campo("PLANO_CONTAS").AsInteger());
    l.codigoPadrao = textoDoLivro(ds, "CODIGO_PADRAO");
    l.historico = campo("HISTORICO").AsString();
    l.tipo = campo("TIPO").AsString();
    l.credito = campo("CREDITO").AsDecimal();
    l.debito = campo("DEBITO").AsDecimal();
    l.conciliado = conciliado == QLatin1String("S");
    l.conciliadoData = campo("CONCILIADO_DATA").AsDate();
    l.cheque = textoDoLivro(ds, "CHEQUE");
    l.vencimento = campo("VENCIMENTO").AsDate();
    l.nominal = textoDoLivro(ds, "NOMINAL");
    l.devolvido = campo("DEVOLVIDO").AsString();
    l.devolvidoData = campo("DEVOLVIDO_DATA").AsDate();
    l.devolvidoMotivo = textoDoLivro(ds, "DEVOLVIDO_MOTIVO");
    l.contabilidade = inteiroDoLivro(ds, "CONTABILIDADE");
    l.centroCusto = inteiroDoLivro(ds, "CENTRO_CUSTO");
    l.transferido = textoDoLivro(ds, "TRANSFERIDO");
    l.usuario = campo("LACTO_USUARIO").AsString();
    l.terminal = campo("LACTO_TERMINAL").AsString();
    l.lactoData = campo("LACTO_DATA").AsDate();
    l.lactoHora = campo("LACTO_HORA").AsTime();
    return l;
}

} // namespace

// Sets the handler and returns; it captures nothing, so it can be called long after. It answers
// true only when it has written the row itself, and false without having written anything.
void GravarLinhasDigitadasPeloLancador(ClientDataSet &caixa)
{
    caixa.OnApplyRecord = [](ClientDataSet &ds, UpdateKind tipo) {
        // Only inserts are taken over; updates and deletes get false. The provider's dataset is
        // needed because its connection is the one used for writing.
        if (tipo != UpdateKind::Insert || !ds.provider() || !ds.provider()->DataSet)
            return false;
        const std::optional<LinhaCaixa> linha = linhaDigitada(ds);
        if (!linha)
            return false;
        GravarLinhaCaixa(*ds.provider()->DataSet->connection(), *linha);
        return true;
    };
}
