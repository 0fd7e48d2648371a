/*
 * Reads one bill or one received cheque of a company into a plain struct, and writes its protest
 * or collection columns back. The struct a read returns comes back to the save as the record of
 * what was read, so the caller must keep it unchanged while the user types. Each save lists its
 * columns with their new and read values, and one shared routine turns that list into a single
 * UPDATE that repeats the read values in its WHERE. No row is held between read and save; a row
 * that no longer matches makes the save return false.
 */
#include "collection_data.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"

#include <QTime>

namespace
{

// Trimmed on the way in because the save compares these texts with a COALESCE(TRIM(...)) of the
// column; blanks kept here would make an unchanged row look changed.
QString texto(const QVariant &v) { return dbvalue::toString(v).trimmed(); }
// An invalid QDate travels as a null value, both when it is written and when it is compared with
// the stored date.
QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }
// Empty texts are stored as NULL. The check still matches on the next save, since the COALESCE
// expressions turn that NULL back into the '' that was read.
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// One update of the columns of the row found by `onde` (a condition on
// bound values, the table's key and the company): every checked column must
// still hold what was read. False when the row is gone or was changed.
bool atualizar(Connection &c, const QString &tabela, const QString &onde, const QVariantMap &chave,
               const std::vector<ColunaAlterada> &colunas)
{
    // The position in `colunas` numbers the parameters: column i is set from :Ni and checked
    // against :Oi. A column without `stored` leaves a gap in the O series, which is harmless
    // because the binding below skips the same ones.
    QStringList sets, conferir;
    for (size_t i = 0; i < colunas.size(); ++i) {
        const QString col = QString::fromLatin1(colunas[i].coluna);
        sets << col + QStringLiteral(" = :N%1").arg(i);
        // IS NOT DISTINCT FROM counts two NULLs as equal. With a plain = a date that was null when
        // read would never match, and the row could not be saved.
        if (colunas[i].stored)
            conferir << QString::fromLatin1(colunas[i].stored) + QStringLiteral(" IS NOT DISTINCT FROM :O%1").arg(i);
    }
    // Table, column and condition texts go into the statement as they are, so they must be
    // constants of the program; values go in only as parameters. For a cheque's note it begins
    // UPDATE CHEQUE SET ANOTACAO_COBRANCA = :N0, HISTORICO_COBRANCA = :N1 and its WHERE ends with
    // the key and the checks on :O0, :O2, :O3, :O4 and :O5.
    QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ") + onde;
    // With no checked column the key alone selects the row, and the save would overwrite whatever
    // is there.
    if (!conferir.isEmpty())
        sql += QStringLiteral(" AND ") + conferir.join(QStringLiteral(" AND "));
    // The transaction and the query are created inside the lambda so that a repeated attempt
    // starts with new ones. The statement text and the values stay outside it and are the same on
    // each attempt.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        Query q(&c);
        q.setSQL(sql);
        for (auto it = chave.begin(); it != chave.end(); ++it)
            q.setParam(it.key(), it.value());
        for (size_t i = 0; i < colunas.size(); ++i) {
            q.setParam(QStringLiteral("N%1").arg(i), colunas[i].novo);
            // Bound under the same test that wrote the condition, as :Oi exists in the statement
            // only for checked columns.
            if (colunas[i].stored)
                q.setParam(QStringLiteral("O%1").arg(i), colunas[i].lido);
        }
        // The count of updated rows is the answer to the check: 0 means that the key or one of the
        // read values no longer matches. Anything but exactly one row leaves before the commit.
        const int n = ExecutarAguardando(q);
        if (n != 1)
            return false;
        tx.commit();
        return true;
    });
}

bool atualizarFatura(Connection &c, int empresa, long long fatura, const std::vector<ColunaAlterada> &colunas)
{
    // The company is tested through the parent title, the same link the read follows with its
    // join, so a bill number of another company updates nothing.
    return atualizar(c, QStringLiteral("RECEBER_PARCELA"),
                     QStringLiteral("FATURA = :FATURA AND RECEBER IN (SELECT R.RECEBER FROM RECEBER R WHERE "
                                    "R.EMPRESA = :EMPRESA)"),
                     {{QStringLiteral("FATURA"), fatura}, {QStringLiteral("EMPRESA"), empresa}}, colunas);
}

QString hora(const QTime &t) { return t.toString(QStringLiteral("hh:mm:ss")); }

} // namespace

QString FaturaCobranca::nomeCliente() const
{
    return existe ? PadL(QString::number(cliente), 5, QStringLiteral("0")) + QLatin1Char('-') + razao : QString();
}

FaturaCobranca LerFaturaCobranca(Connection &c, int empresa, long long fatura)
{
    Query q(&c);
    // The inner join to RECEBER carries the company filter, so a bill of another company reads as
    // not found. Customer and payment plan are left joins: a bill lacking either is still read,
    // with those columns null.
    q.setSQL(QStringLiteral(
        "SELECT PA.FATURA, PA.RECEBER, PA.PARCELA, PA.VALOR, PA.VALOR_RECEBIDO, PA.VENCIMENTO, PA.CODIGO_COBRANCA, "
        "PA.PROTESTO, PA.PROTESTO_DATA, PA.TAXA_PROTESTO_BANCO, PA.TAXA_CARTORIO_CIDADE, PA.ANOTACAO_PROTESTO, "
        "PA.ANOTACAO_COBRANCA, PA.HISTORICO_COBRANCA, PA.DATA_COBRANCA, PA.HORA_COBRANCA, PA.USUARIO_COBRANCA, "
        "PA.TERMINAL_COBRANCA, R.CLIENTE, R.EMISSAO, CL.RAZAO, CL.PROTESTO_CIDADE, F.JURO_MORA "
        "FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
        "LEFT JOIN CLIENTE CL ON CL.CLIENTE = R.CLIENTE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "WHERE PA.FATURA = :FATURA AND R.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    // The default struct, with `existe` false, is the answer for a bill not found; callers test
    // that flag before using the other fields.
    FaturaCobranca f;
    if (q.IsEmpty())
        return f;
    auto v = [&q](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    f.existe = true;
    f.fatura = dbvalue::toInt(v("FATURA"));
    f.receber = int(dbvalue::toInt(v("RECEBER")));
    f.parcela = int(dbvalue::toInt(v("PARCELA")));
    f.cliente = int(dbvalue::toInt(v("CLIENTE")));
    f.codigoCobranca = int(dbvalue::toInt(v("CODIGO_COBRANCA")));
    f.protestoCidade = int(dbvalue::toInt(v("PROTESTO_CIDADE")));
    f.razao = texto(v("RAZAO"));
    f.emissao = dbvalue::toDate(v("EMISSAO"));
    f.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    f.valor = dbvalue::toDecimal(v("VALOR"));
    f.valorRecebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
    f.juroMora = dbvalue::toDecimal(v("JURO_MORA"));
    f.protesto = texto(v("PROTESTO"));
    f.protestoData = dbvalue::toDate(v("PROTESTO_DATA"));
    f.taxaProtestoBanco = dbvalue::toDecimal(v("TAXA_PROTESTO_BANCO"));
    f.taxaCartorioCidade = dbvalue::toDecimal(v("TAXA_CARTORIO_CIDADE"));
    f.anotacaoProtesto = texto(v("ANOTACAO_PROTESTO"));
    f.anotacaoCobranca = texto(v("ANOTACAO_COBRANCA"));
    // The history is kept as stored, without trimming, so its own blanks and line breaks reach the
    // memo. It can differ from the other texts because no save compares it.
    f.historicoCobranca = dbvalue::toString(v("HISTORICO_COBRANCA"));
    f.dataCobranca = dbvalue::toDate(v("DATA_COBRANCA"));
    f.horaCobranca = texto(v("HORA_COBRANCA"));
    f.usuarioCobranca = texto(v("USUARIO_COBRANCA"));
    f.terminalCobranca = texto(v("TERMINAL_COBRANCA"));
    return f;
}

ChequeCobranca LerChequeCobranca(Connection &c, int empresa, int codigo)
{
    Query q(&c);
    // The bank is a left join so that a cheque whose bank is not registered is still read, with no
    // bank name.
    q.setSQL(QStringLiteral(
        "SELECT CH.CODIGO, CH.CHEQUE, CH.BANCO, B.NOME AS NOME_BANCO, CH.AGENCIA, CH.CONTA, CH.PEDIDO, CH.TITULAR, "
        "CH.EMISSAO, CH.VENCIMENTO, CH.DEVOLVIDO_DATA, CH.DEVOLVIDO_ANOTACAO, CH.VALOR, CH.ANOTACAO_COBRANCA, "
        "CH.HISTORICO_COBRANCA, CH.DATA_COBRANCA, CH.HORA_COBRANCA, CH.USUARIO_COBRANCA, CH.TERMINAL_COBRANCA "
        "FROM CHEQUE CH LEFT JOIN BANCO B ON B.BANCO = CH.BANCO WHERE CH.EMPRESA = :EMPRESA AND CH.CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.Open();
    ChequeCobranca ch;
    if (q.IsEmpty())
        return ch;
    auto v = [&q](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    ch.existe = true;
    ch.codigo = int(dbvalue::toInt(v("CODIGO")));
    ch.banco = int(dbvalue::toInt(v("BANCO")));
    ch.pedido = int(dbvalue::toInt(v("PEDIDO")));
    ch.cheque = texto(v("CHEQUE"));
    ch.nomeBanco = texto(v("NOME_BANCO"));
    ch.agencia = texto(v("AGENCIA"));
    ch.conta = texto(v("CONTA"));
    ch.titular = texto(v("TITULAR"));
    ch.devolvidoAnotacao = texto(v("DEVOLVIDO_ANOTACAO"));
    ch.emissao = dbvalue::toDate(v("EMISSAO"));
    ch.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    ch.devolvidoData = dbvalue::toDate(v("DEVOLVIDO_DATA"));
    ch.valor = dbvalue::toDecimal(v("VALOR"));
    ch.anotacaoCobranca = texto(v("ANOTACAO_COBRANCA"));
    ch.historicoCobranca = dbvalue::toString(v("HISTORICO_COBRANCA"));
    ch.dataCobranca = dbvalue::toDate(v("DATA_COBRANCA"));
    ch.horaCobranca = texto(v("HORA_COBRANCA"));
    ch.usuarioCobranca = texto(v("USUARIO_COBRANCA"));
    ch.terminalCobranca = texto(v("TERMINAL_COBRANCA"));
    return ch;
}

// what a column read holds, as the save compares it: a null text or amount
// reads "" or 0
const char *const kTexto[] = {"COALESCE(TRIM(PROTESTO), '')", "COALESCE(TRIM(ANOTACAO_PROTESTO), '')",
                              "COALESCE(TRIM(ANOTACAO_COBRANCA), '')"};

// Only the protest columns are compared, so a change to another column of the bill does not stop
// this save. PROTESTO_DATA is shared with the collection note: if the date was null when read and
// a note saved since has filled it in, the check fails and the result is false.
bool GravarProtesto(Connection &c, int empresa, const FaturaCobranca &lida, const FaturaCobranca &nova)
{
    return atualizarFatura(
        c, empresa, lida.fatura,
        {{"PROTESTO", textoOuNulo(nova.protesto), kTexto[0], lida.protesto},
         {"PROTESTO_DATA", data(nova.protestoData), "PROTESTO_DATA", data(lida.protestoData)},
         {"TAXA_PROTESTO_BANCO", dec(nova.taxaProtestoBanco), "COALESCE(TAXA_PROTESTO_BANCO, 0)",
          dec(lida.taxaProtestoBanco)},
         {"TAXA_CARTORIO_CIDADE", dec(nova.taxaCartorioCidade), "COALESCE(TAXA_CARTORIO_CIDADE, 0)",
          dec(lida.taxaCartorioCidade)},
         {"ANOTACAO_PROTESTO", textoOuNulo(nova.anotacaoProtesto), kTexto[1], lida.anotacaoProtesto}});
}

namespace
{

// the note and its stamp, checked against the stamp read: another
// workstation's note since then has a stamp of its own
std::vector<ColunaAlterada> nota(const QString &anotacaoLida, const QString &anotacao, const QString &historico,
                                 const QDate &dataLida, const QString &horaLida, const QString &usuarioLido,
                                 const QString &terminalLido, const CarimboCobranca &k)
{
    // The history has no check of its own; the stamp columns beside it guard it. If the stamp read
    // was 10:00:00 and another note was saved at 10:05:00, HORA_COBRANCA no longer matches and
    // neither text is written. User and terminal are cut to 20 characters here, and the next read
    // takes the cut form as its comparison value.
    return {{"ANOTACAO_COBRANCA", textoOuNulo(anotacao), kTexto[2], anotacaoLida},
            {"HISTORICO_COBRANCA", textoOuNulo(historico)},
            {"DATA_COBRANCA", data(k.data), "DATA_COBRANCA", data(dataLida)},
            {"HORA_COBRANCA", hora(k.hora), "COALESCE(TRIM(HORA_COBRANCA), '')", horaLida},
            {"USUARIO_COBRANCA", k.usuario.left(20), "COALESCE(TRIM(USUARIO_COBRANCA), '')", usuarioLido},
            {"TERMINAL_COBRANCA", k.terminal.left(20), "COALESCE(TRIM(TERMINAL_COBRANCA), '')", terminalLido}};
}

} // namespace

bool GravarCobrancaFatura(Connection &c, int empresa, const FaturaCobranca &lida, const QString &anotacao,
                          const QString &historico, const CarimboCobranca &carimbo)
{
    std::vector<ColunaAlterada> colunas = nota(lida.anotacaoCobranca, anotacao, historico, lida.dataCobranca,
                                               lida.horaCobranca, lida.usuarioCobranca, lida.terminalCobranca, carimbo);
    // a bill under collection without a protest date gets today's
    colunas.push_back({"PROTESTO_DATA", data(lida.protestoData.isValid() ? lida.protestoData : carimbo.data),
                       "PROTESTO_DATA", data(lida.protestoData)});
    // Example of the protest date: read as null and saved on 10 March, it is written as 10 March
    // on condition that it is still NULL; the next note reads 10 March and writes the same date
    // back. The PROTESTO flag is not touched.
    return atualizarFatura(c, empresa, lida.fatura, colunas);
}

// The cheque's note has the same columns and checks as the bill's, but no protest date. The row is
// found by the code inside `lido`, so it must come from a read that found the cheque.
bool GravarCobrancaCheque(Connection &c, int empresa, const ChequeCobranca &lido, const QString &anotacao,
                          const QString &historico, const CarimboCobranca &carimbo)
{
    return atualizar(c, QStringLiteral("CHEQUE"), QStringLiteral("EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                     {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CODIGO"), lido.codigo}},
                     nota(lido.anotacaoCobranca, anotacao, historico, lido.dataCobranca, lido.horaCobranca,
                          lido.usuarioCobranca, lido.terminalCobranca, carimbo));
}
