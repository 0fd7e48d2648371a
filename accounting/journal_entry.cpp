/*
 * Reads, saves and deletes single journal rows with an optimistic check. LerLancamentoManual gives
 * a snapshot of the row, and the caller hands that snapshot back with the save or the delete. The
 * statements repeat values of the snapshot in their WHERE, so a row that no longer matches is not
 * touched and the count of affected rows tells the caller. Beside these stand the lookups the
 * entry form needs: the chart's accounts, the standard entries and the last number drawn.
 */
#include "journal_entry.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

namespace
{

// An invalid QDate stands for a null column, both when writing and when comparing with the row as
// read.
QVariant dataOuNulo(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

} // namespace

// With a comma present the dots are thousands marks and are dropped: "R$ 1.234,56" becomes
// "1.234,56", then "1234,56", then "1234.56". Without a comma a dot is the decimal point, so
// "100.00" is one hundred and "1.234" is a little over one.
std::optional<Decimal> ValorDigitadoContabil(const QString &texto)
{
    QString s = texto.trimmed();
    if (s.startsWith(QStringLiteral("R$")))
        s = s.mid(2).trimmed();
    if (s.isEmpty())
        return Decimal();
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return Decimal::parseInvariant(s);
}

// A number of 0 or less, or one without a row, gives the default struct with existe false. The
// texts are kept untrimmed because GravarLancamentoManual and ExcluirLancamentoManual compare them
// with the row again.
LancamentoManual LerLancamentoManual(Connection &c, int empresa, int lancamento)
{
    LancamentoManual l;
    if (lancamento <= 0)
        return l;
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT EMPRESA, LANCAMENTO, DATA, VALOR, DOCUMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, LCT_USUARIO, "
        "LCT_TERMINAL, LCT_DATA, LCT_HORA FROM CONTABIL WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("LANCAMENTO"), lancamento);
    q.Open();
    if (q.IsEmpty())
        return l;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    l.existe = true;
    l.empresa = int(dbvalue::toInt(v("EMPRESA")));
    l.lancamento = int(dbvalue::toInt(v("LANCAMENTO")));
    l.data = dbvalue::toDate(v("DATA"));
    l.valor = dbvalue::toDecimal(v("VALOR"));
    l.documento = dbvalue::toString(v("DOCUMENTO"));
    l.contaDevedora = int(dbvalue::toInt(v("CONTA_DEVEDORA")));
    l.contaCredora = int(dbvalue::toInt(v("CONTA_CREDORA")));
    l.historico = dbvalue::toString(v("HISTORICO"));
    l.usuario = dbvalue::toString(v("LCT_USUARIO"));
    l.terminal = dbvalue::toString(v("LCT_TERMINAL"));
    l.lctData = dbvalue::toDate(v("LCT_DATA"));
    l.lctHora = v("LCT_HORA").toTime();
    return l;
}

int UltimoLancamentoContabil(Connection &c)
{
    Query q(&c);
    // A step of 0 reads the generator without moving it; RDB$DATABASE is Firebird's one-row system
    // table, used here to get a single answer.
    q.setSQL(QStringLiteral("SELECT GEN_ID(GEN_CONTABILIDADE, 0) AS ULTIMO FROM RDB$DATABASE"));
    q.Open();
    return int(dbvalue::toInt(q.value(QStringLiteral("ULTIMO"))));
}

std::optional<ContaDoPlano> LerContaDoPlano(Connection &c, int empresa, int codigo)
{
    // Code 0 means no account was given, so it is answered without a query. GravarLancamentoManual
    // relies on this to refuse an entry that lacks an account.
    if (codigo == 0)
        return std::nullopt;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT CONTA, DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return ContaDoPlano{dbvalue::toString(q.value(QStringLiteral("CONTA"))).trimmed(),
                        dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed()};
}

std::optional<LancamentoPadraoLido> LerLancamentoPadrao(Connection &c, int empresa, int codigo)
{
    Query q(&c);
    // The left join keeps a standard entry whose history code has no row; its accounts still come
    // back, with DESCRICAO null.
    q.setSQL(QStringLiteral(
        "SELECT L.CONTA_DEBITO, L.CONTA_CREDITO, H.DESCRICAO FROM LANCAMENTO_PADRAO L LEFT JOIN HISTORICO_PADRAO H "
        "ON H.EMPRESA = L.EMPRESA AND H.CODIGO = L.HISTORICO WHERE L.EMPRESA = :EMPRESA AND L.LANCAMENTO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return LancamentoPadraoLido{int(dbvalue::toInt(q.value(QStringLiteral("CONTA_DEBITO")))),
                                int(dbvalue::toInt(q.value(QStringLiteral("CONTA_CREDITO")))),
                                dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed()};
}

// lido decides the path: without existe the row is inserted under the number already in novo,
// otherwise it is updated if it still holds what lido holds. Both accounts are checked before the
// transaction starts, so that refusal has nothing to undo.
RecusaLancamento GravarLancamentoManual(Connection &c, const LancamentoManual &lido, const LancamentoManual &novo)
{
    for (int conta : {novo.contaDevedora, novo.contaCredora})
        if (!LerContaDoPlano(c, novo.empresa, conta))
            return RecusaLancamento::ContaNaoEncontrada;
    const QTime agora = QTime::currentTime();
    TransactionScope ts(c);
    Query q(&c);
    if (!lido.existe)
        q.setSQL(QStringLiteral(
            "INSERT INTO CONTABIL (EMPRESA, LANCAMENTO, DATA, VALOR, DOCUMENTO, CONTA_DEVEDORA, CONTA_CREDORA, "
            "HISTORICO, TRANSFERIDO, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:EMPRESA, :LANCAMENTO, "
            ":DATA, :VALOR, :DOCUMENTO, :CONTA_DEVEDORA, :CONTA_CREDORA, :HISTORICO, 'N', :USUARIO, :TERMINAL, "
            ":HOJE, :AGORA)"));
    else {
        // The new values and the values as read need separate parameter names, since both occur in
        // one statement. IS NOT DISTINCT FROM counts two nulls as equal, where a plain = would
        // make a null column miss. For example, a row read with VALOR 100.00 and since changed to
        // 120.00 matches nothing, and the save is refused.
        q.setSQL(QStringLiteral(
            "UPDATE CONTABIL SET DATA = :DATA, VALOR = :VALOR, DOCUMENTO = :DOCUMENTO, CONTA_DEVEDORA = "
            ":CONTA_DEVEDORA, CONTA_CREDORA = :CONTA_CREDORA, HISTORICO = :HISTORICO, LCT_USUARIO = :USUARIO, "
            "LCT_TERMINAL = :TERMINAL, LCT_DATA = :HOJE, LCT_HORA = :AGORA WHERE EMPRESA = :EMPRESA AND LANCAMENTO = "
            ":LANCAMENTO AND DATA IS NOT DISTINCT FROM :DATA_LIDA AND VALOR IS NOT DISTINCT FROM :VALOR_LIDO AND "
            "DOCUMENTO IS NOT DISTINCT FROM :DOCUMENTO_LIDO AND CONTA_DEVEDORA = :DEVEDORA_LIDA AND CONTA_CREDORA = "
            ":CREDORA_LIDA AND HISTORICO = :HISTORICO_LIDO"));
        q.setParam(QStringLiteral("DATA_LIDA"), dataOuNulo(lido.data));
        q.setParam(QStringLiteral("VALOR_LIDO"), QVariant::fromValue(lido.valor));
        // A null QString goes out as a database null, so that an entry read without DOCUMENTO
        // still matches its row.
        q.setParam(QStringLiteral("DOCUMENTO_LIDO"), lido.documento.isNull() ? QVariant() : QVariant(lido.documento));
        q.setParam(QStringLiteral("DEVEDORA_LIDA"), lido.contaDevedora);
        q.setParam(QStringLiteral("CREDORA_LIDA"), lido.contaCredora);
        q.setParam(QStringLiteral("HISTORICO_LIDO"), lido.historico);
    }
    // An update takes its key from lido, so editing cannot move the entry to another company or
    // number.
    q.setParam(QStringLiteral("EMPRESA"), lido.existe ? lido.empresa : novo.empresa);
    q.setParam(QStringLiteral("LANCAMENTO"), lido.existe ? lido.lancamento : novo.lancamento);
    q.setParam(QStringLiteral("DATA"), dataOuNulo(novo.data));
    // Rounded here and put in upper case below, so the stored row can differ from novo; it has to
    // be read again before a further save.
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(ArredondarDinheiro(novo.valor)));
    q.setParam(QStringLiteral("DOCUMENTO"), novo.documento.toUpper());
    q.setParam(QStringLiteral("CONTA_DEVEDORA"), novo.contaDevedora);
    q.setParam(QStringLiteral("CONTA_CREDORA"), novo.contaCredora);
    q.setParam(QStringLiteral("HISTORICO"), novo.historico.toUpper());
    q.setParam(QStringLiteral("USUARIO"), NomeProprio(UsuarioAtual).left(30));
    q.setParam(QStringLiteral("TERMINAL"), NomeProprio(NomeTerminal).left(30));
    q.setParam(QStringLiteral("HOJE"), QDate::currentDate());
    q.setParam(QStringLiteral("AGORA"), QTime(agora.hour(), agora.minute(), agora.second()));
    // Zero rows means the row was altered or deleted since it was read. Leaving without commit
    // ends the transaction with nothing written.
    if (ExecutarAguardando(q) != 1)
        return RecusaLancamento::AlteradoPorOutro;
    ts.commit();
    return RecusaLancamento::Nenhuma;
}

// The row counts as unchanged when HISTORICO and VALOR still equal the snapshot. A snapshot
// without existe is refused at once, before a transaction is opened.
bool ExcluirLancamentoManual(Connection &c, const LancamentoManual &lido)
{
    if (!lido.existe)
        return false;
    TransactionScope ts(c);
    Query q(&c);
    q.setSQL(QStringLiteral("DELETE FROM CONTABIL WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO AND "
                            "HISTORICO = :HISTORICO AND VALOR IS NOT DISTINCT FROM :VALOR"));
    q.setParam(QStringLiteral("EMPRESA"), lido.empresa);
    q.setParam(QStringLiteral("LANCAMENTO"), lido.lancamento);
    q.setParam(QStringLiteral("HISTORICO"), lido.historico);
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(lido.valor));
    const bool apagou = ExecutarAguardando(q) == 1;
    // The commit depends on exactly one row having been removed; with another count the scope ends
    // uncommitted.
    if (apagou)
        ts.commit();
    return apagou;
}
