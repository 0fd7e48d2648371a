/*
 * Runs a list of items one by one, a transaction for each, and words the outcome.
 */
#include "batch_run.h"

#include "core/data/connection.h"

ResultadoLote ExecutarLote(Connection &c, int total, const std::function<QString(int)> &rotulo,
                           const std::function<void(int)> &gravar, const ProgressoLote &progresso)
{
    ResultadoLote r;
    r.total = total;
    for (int i = 0; i < total; ++i) {
        // Asked before the transaction opens, so stopping leaves nothing to undo: a refusal at i =
        // 5 returns with feitos = 5, items 0 to 4 committed.
        if (progresso && !progresso(i, total, rotulo ? rotulo(i) : QString())) {
            r.interrompido = true;
            return r;
        }
        TransactionScope tx(c);
        gravar(i);
        tx.commit();
        r.feitos = i + 1;
    }
    if (progresso)
        progresso(total, total, QString());
    return r;
}

QString TextoResultadoLote(const ResultadoLote &r, const QString &itens)
{
    return (r.interrompido ? QStringLiteral("Interrompido: ") : QStringLiteral("Concluído: ")) +
           QStringLiteral("%1 de %2 ").arg(r.feitos).arg(r.total) + itens;
}
