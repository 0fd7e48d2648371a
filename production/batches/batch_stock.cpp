/*
 * Changes the state of a whole batch and its stock together. Approval, cancellation and delete
 * follow one path: open a transaction inside the conflict retry, lock the batch's row, decide by
 * the state read under that lock, write the change, move the stock with a sign, and commit last.
 * The amounts come from one calculation over the items and their compositions, so approving and
 * undoing differ only in that sign. The state rules sit in one function over the two stored
 * columns, which both the locked and the plain read go through.
 */
#include "batch_stock.h"

#include "production/data/grafica_data_module.h"

#include "core/data/conflict_retry.h"
#include "core/data/named_statement.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "products/stock_update.h"

#include <QDate>

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }

ResultadoLoteProducao recusa(const char *texto, bool informacao = false)
{
    ResultadoLoteProducao r;
    r.mensagem = L(texto);
    r.informacao = informacao;
    return r;
}

ResultadoLoteProducao sucesso()
{
    ResultadoLoteProducao r;
    r.ok = true;
    return r;
}

void executar(Connection &c, const char *sql, int empresa, int producao, const QVariant &data = {})
{
    ::Query q(&c);
    q.setSQL(L(sql));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUCAO"), producao);
    // Only the older form's statements carry :DATA, yet the calls pass a date for both forms, so
    // it is bound only where the statement names it.
    if (q.FindParam(QStringLiteral("DATA")))
        q.setParam(QStringLiteral("DATA"), data);
    q.ExecSQL();
}

// A null column reads as empty text and, below, as 0, so a batch with neither state column filled
// counts as open and an item with no quantity moves nothing.
QString texto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }
Decimal decimal(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }

EstadoLote lerEstado(Connection &c, int empresa, int producao)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT SITUACAO, CANCELADA FROM PRODUCAO WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUCAO"), producao);
    q.Open();
    if (q.IsEmpty())
        return EstadoLote::Inexistente;
    return EstadoDoLote(texto(q.value(QStringLiteral("SITUACAO"))), texto(q.value(QStringLiteral("CANCELADA"))));
}

// the batch's move written, in (sinal 1) or undone (sinal -1)
void moverEstoque(Connection &c, int empresa, int producao, int sinal)
{
    MovimentoEstoque estoque(c, empresa);
    for (const auto &[produto, q] : MovimentoDoLote(c, empresa, producao)) {
        // With 10 made and 25 of a component used, the map holds 10 and -25: sinal 1 gives an
        // entry of 10 and an issue of 25, sinal -1 an issue of 10 and an entry of 25. saida is
        // given the amount as a positive number, and a net of 0 moves nothing.
        const Decimal d = sinal > 0 ? q : -q;
        if (d > Decimal())
            estoque.entrada(produto, d);
        else if (d < Decimal())
            estoque.saida(produto, -d);
    }
    estoque.aplicar();
}

} // namespace

EstadoLote LerEstadoLote(Connection &conexao, int empresa, int producao)
{
    return lerEstado(conexao, empresa, producao);
}

// An update that changes nothing takes the row's lock, waiting for a
// station that holds it (run again in place when that one ends); the state
// is read after it, so it is the one the other station committed.
EstadoLote TravarLote(Connection &conexao, int empresa, int producao)
{
    sql_nomeado::TravarLinha(conexao, "PRODUCAO", "SITUACAO", "EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO",
                             {{"EMPRESA", empresa}, {"PRODUCAO", producao}});
    return lerEstado(conexao, empresa, producao);
}

EstadoLote EstadoDoLote(const QString &situacao, const QString &cancelada)
{
    // Cancellation is tested first because the older form leaves SITUACAO at S when it cancels an
    // approved batch: S with CANCELADA S must read as cancelled, or a second cancel or a delete
    // would undo its stock again.
    const QString s = situacao.trimmed().toUpper();
    if (s == QLatin1String("C") || cancelada.trimmed().toUpper() == QLatin1String("S"))
        return EstadoLote::Cancelado;
    return s == QLatin1String("S") ? EstadoLote::Aprovado : EstadoLote::Aberto;
}

QString NomeSituacaoLoteProducao(const QString &situacao)
{
    const QString s = situacao.trimmed().toUpper();
    if (s == QLatin1String("N"))
        return QStringLiteral("ABERTA !!!");
    if (s == QLatin1String("S"))
        return QStringLiteral("APROVADO");
    return {};
}

int NumeroNovoLote(Connection &conexao, int empresa)
{
    ::Query q(&conexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO"));
    // Each turn draws a fresh number, so the loop ends at the first one free: with 41 and 42
    // taken, draws of 41, 42 and 43 return 43. The query is closed in each turn before it runs
    // again with the next number.
    for (;;) {
        const int numero = ProximoNumeroProducao(conexao);
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("PRODUCAO"), numero);
        q.Open();
        const bool usado = !q.IsEmpty() && dbvalue::toInt(q.rows().front().front()) > 0;
        q.Close();
        if (!usado)
            return numero;
    }
}

std::map<int, Decimal> MovimentoDoLote(Connection &conexao, int empresa, int producao)
{
    std::map<int, Decimal> m;
    ::Query itens(&conexao);
    // an item that records a production order's output is that order's
    // stock, moved by the order's approval: it moves nothing here
    const QString proprio = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM ORDEM_PRODUCAO O WHERE O.EMPRESA = I.EMPRESA AND O.NUMERO = I.ORDEM_PRODUCAO)");
    // An item with no order number finds no match in the subquery, since a comparison with null is
    // not true, and so it does move stock. The same condition goes into the component query below;
    // if the two differed, a product could come in without its components going out.
    itens.setSQL(QStringLiteral("SELECT I.PRODUTO, I.QTD FROM PRODUCAO_ITEM I WHERE I.EMPRESA = :EMPRESA "
                                "AND I.PRODUCAO = :PRODUCAO AND ") +
                 proprio + QStringLiteral(" ORDER BY I.ITEM"));
    itens.setParam(QStringLiteral("EMPRESA"), empresa);
    itens.setParam(QStringLiteral("PRODUCAO"), producao);
    itens.Open();
    for (const auto &linha : itens.rows())
        m[int(dbvalue::toInt(linha.at(0)))] += decimal(linha.at(1));
    // the components of every item, of the batch's company only
    ::Query comp(&conexao);
    comp.setSQL(QStringLiteral("SELECT C.COMPOSTO, I.QTD, C.QTD FROM PRODUCAO_ITEM I "
                               "JOIN PRODUTO_COMPOSTO C ON C.EMPRESA = I.EMPRESA AND C.PRODUTO = I.PRODUTO "
                               "WHERE I.EMPRESA = :EMPRESA AND I.PRODUCAO = :PRODUCAO AND ") +
                 proprio + QStringLiteral(" ORDER BY I.ITEM, C.COMPOSTO"));
    comp.setParam(QStringLiteral("EMPRESA"), empresa);
    comp.setParam(QStringLiteral("PRODUCAO"), producao);
    comp.Open();
    // Takes item quantity times composition quantity from the same map: 10 of product 5, each
    // using 2.5 of product 8, with 30 of product 8 also made in the batch, give 10 for product 5
    // and 30 - 25 = 5 for product 8.
    for (const auto &linha : comp.rows())
        m[int(dbvalue::toInt(linha.at(0)))] -= decimal(linha.at(1)) * decimal(linha.at(2));
    return m;
}

ResultadoLoteProducao AprovarLote(Connection &conexao, int empresa, int producao, FormaLote forma)
{
    return RepetirEmConflito(conexao, [&]() -> ResultadoLoteProducao {
        TransactionScope tx(conexao);
        switch (TravarLote(conexao, empresa, producao)) {
        case EstadoLote::Inexistente:
            return recusa(textos_lote::NaoEncontrado);
        case EstadoLote::Aprovado:
            return recusa(textos_lote::JaAprovado, true);
        case EstadoLote::Cancelado:
            return recusa(textos_lote::Cancelado);
        case EstadoLote::Aberto:
            break;
        }
        executar(conexao,
                 forma == FormaLote::Antiga
                     ? "UPDATE PRODUCAO SET SITUACAO = 'S', APROVADA = :DATA WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO"
                     : "UPDATE PRODUCAO SET SITUACAO = 'S' WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO",
                 empresa, producao, QDate::currentDate());
        // In the same transaction as the mark, so an approved batch without its stock, or the
        // reverse, is not left behind.
        moverEstoque(conexao, empresa, producao, 1);
        tx.commit();
        return sucesso();
    });
}

ResultadoLoteProducao CancelarLote(Connection &conexao, int empresa, int producao, FormaLote forma)
{
    return RepetirEmConflito(conexao, [&]() -> ResultadoLoteProducao {
        TransactionScope tx(conexao);
        const EstadoLote estado = TravarLote(conexao, empresa, producao);
        if (estado == EstadoLote::Inexistente)
            return recusa(textos_lote::NaoEncontrado);
        if (estado == EstadoLote::Cancelado)
            return recusa(textos_lote::Cancelado);
        executar(conexao,
                 forma == FormaLote::Antiga
                     ? "UPDATE PRODUCAO SET CANCELADA = 'S', CANCELAMENTO = :DATA WHERE EMPRESA = :EMPRESA "
                       "AND PRODUCAO = :PRODUCAO"
                     : "UPDATE PRODUCAO SET SITUACAO = 'C' WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO",
                 empresa, producao, QDate::currentDate());
        // Uses the state read before the mark was written; reading it here would give Cancelado
        // and the stock would not be undone.
        if (estado == EstadoLote::Aprovado)
            moverEstoque(conexao, empresa, producao, -1);
        tx.commit();
        return sucesso();
    });
}

ResultadoLoteProducao ExcluirLote(Connection &conexao, int empresa, int producao)
{
    return RepetirEmConflito(conexao, [&]() -> ResultadoLoteProducao {
        TransactionScope tx(conexao);
        const EstadoLote estado = TravarLote(conexao, empresa, producao);
        if (estado == EstadoLote::Inexistente)
            return recusa(textos_lote::NaoEncontrado);
        // Must come before the items are deleted, since the move is calculated from them. A
        // cancelled batch had any stock undone at its cancellation, so only its rows go.
        if (estado == EstadoLote::Aprovado)
            moverEstoque(conexao, empresa, producao, -1);
        executar(conexao, "DELETE FROM PRODUCAO_ITEM WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO", empresa,
                 producao);
        executar(conexao, "DELETE FROM PRODUCAO WHERE EMPRESA = :EMPRESA AND PRODUCAO = :PRODUCAO", empresa, producao);
        tx.commit();
        return sucesso();
    });
}
