/*
 * Finds the documents of a company and period that have no book rows, and counts them. Each check
 * reads its list, then walks it, calling the invoice's builder and telling each case through memo.
 * The outbound check adds the fiscal-printer reductions to the same count. The commit comes after
 * the last case, so an exception on the way skips it and the caller gets no count.
 */
#include "sped_fiscal_check.h"

#include "invoicing/invoice_book_rows.h"
#include "purchases/inbound/inbound_book_rows.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <utility>
#include <vector>

namespace {

std::vector<Row> ler(Connection &c, const QString &sql, int empresa, const QDate &de, const QDate &ate)
{
    ::Query q(&c);
    // The text must name :EMPRESA, :DE and :ATE, since all three are set without a test.
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DE"), de);
    q.setParam(QStringLiteral("ATE"), ate);
    q.Open();
    return q.takeRows();
}

} // namespace

int ValidarEscrituracaoSaida(Connection &c, int empresa, const QDate &de, const QDate &ate, const LinhaMemo &memo)
{
    TransactionScope tx(c);
    int contador = 0;
    // a service invoice (service lines, no goods) belongs to the municipal
    // books: the ICMS books hold no row of it, and it is not waited for
    const auto notas = ler(c,
                           QStringLiteral("SELECT A.NUMERO, A.SITUACAO_DOCUMENTO FROM NF_SAIDA A WHERE NOT EXISTS "
                                          "(SELECT 1 FROM NF_SAIDA_ESCRITURA E WHERE E.EMPRESA = A.EMPRESA AND "
                                          "E.NUMERO = A.NUMERO) AND A.EMISSAO BETWEEN :DE AND :ATE AND "
                                          "A.EMPRESA = :EMPRESA AND NOT (EXISTS (SELECT 1 FROM NF_SAIDA_SERVICO V "
                                          "WHERE V.EMPRESA = A.EMPRESA AND V.NUMERO = A.NUMERO) AND NOT EXISTS "
                                          "(SELECT 1 FROM NF_SAIDA_ITEM I WHERE I.EMPRESA = A.EMPRESA AND "
                                          "I.NUMERO = A.NUMERO)) ORDER BY A.NF, A.NUMERO"),
                           empresa, de, ate);
    for (const Row &n : notas) {
        const int numero = int(dbvalue::toInt(n[0]));
        const long long situacao = dbvalue::toInt(n[1]);
        ReconstruirEscrituracaoSaida(c, empresa, numero);
        // A cancelled invoice (situation 2 or 3) is rebuilt and counted like the others; only its
        // log line differs.
        memo(QStringLiteral("Escrituração Saída Realizada : ") + QString::number(numero) +
             (situacao == 2 || situacao == 3 ? QStringLiteral("   Cancelada !!!") : QString()));
        ++contador;
    }
    // Read after the loop above, so a reduction whose linked invoice has just received its rows
    // there is not reported as well.
    const auto reducoes = ler(c,
                              QStringLiteral("SELECT X.ECF, X.REDUCAO_Z FROM MAQUINA X WHERE X.EMPRESA = :EMPRESA AND "
                                             "X.DATA BETWEEN :DE AND :ATE AND NOT EXISTS (SELECT 1 FROM "
                                             "NF_SAIDA_ESCRITURA E WHERE E.EMPRESA = X.EMPRESA AND "
                                             "E.NUMERO = X.NUMERO_SAIDA) ORDER BY X.REDUCAO_Z, X.ECF"),
                              empresa, de, ate);
    for (const Row &z : reducoes) {
        // Printer 3 with reduction 120 is told as "ECF -> 03 REDUÇÃO Z 120".
        memo(QStringLiteral("FALTA ESCRITURAÇÃO ECF -> ") +
             QString::number(dbvalue::toInt(z[0])).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" REDUÇÃO Z ") +
             QString::number(dbvalue::toInt(z[1])));
        // Counted although nothing was rebuilt, so the answer stays above 0 until the linked
        // invoice has its rows.
        ++contador;
    }
    tx.commit();
    return contador;
}

int ValidarEscrituracaoEntrada(Connection &c, int empresa, const QDate &de, const QDate &ate, const LinhaMemo &memo)
{
    TransactionScope tx(c);
    int contador = 0;
    // The period is matched on the entry date here, while the outbound check uses the issue date.
    const auto notas = ler(c,
                           QStringLiteral("SELECT N.NUMERO FROM NF_ENTRADA N WHERE N.EMPRESA = :EMPRESA AND "
                                          "N.ENTRADA BETWEEN :DE AND :ATE AND NOT EXISTS (SELECT 1 FROM "
                                          "NF_ENTRADA_ESCRITURA E WHERE E.EMPRESA = N.EMPRESA AND "
                                          "E.NUMERO = N.NUMERO) ORDER BY N.NUMERO"),
                           empresa, de, ate);
    for (const Row &n : notas) {
        const int numero = int(dbvalue::toInt(n[0]));
        // Told before the builder runs, so when it throws, the last log line names the invoice
        // concerned.
        memo(QStringLiteral("Gerando Escrituração Fiscal Lançamento Número:") + QString::number(numero));
        GerarEscrituracaoEntrada(c, empresa, numero);
        ++contador;
    }
    tx.commit();
    return contador;
}
