/*
 * Small reads and bulk updates on orders, customers, salespeople and cities, run on the caller's
 * connection with values bound by name. The reads hand back plain structs or an optional text. The
 * two updates each open their own transaction inside RepetirEmConflito, which receives the whole
 * body as a function, and answer the number of rows. Nothing is kept between calls.
 */
#include "android_consults.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"

using namespace sql_nomeado;

QString NomeSituacaoAndroid(const QString &situacao)
{
    static const struct {
        const char *letra, *nome;
    } nomes[] = {{"N", "PENDENTE"},  {"B", "BLOQUEADO"},   {"S", "FATURADO"},  {"D", "DEVOLVIDO"},
                 {"L", "LIBERADO"},  {"C", "CONDICIONAL"}, {"E", "CANCELADO"}, {"P", "PROPOSTA"}};
    // Blanks around the letter are dropped, but case counts: " L " finds LIBERADO, while "l" finds
    // nothing and gives a null string.
    const QString s = situacao.trimmed();
    for (const auto &n : nomes)
        if (s == QLatin1String(n.letra))
            return QString::fromLatin1(n.nome).leftJustified(13, QLatin1Char(' '));
    return QString();
}

std::vector<PedidoDoCelular> PedidosDoCelular(Connection &c, int empresa, int vendedor, const QDate &de,
                                             const QDate &ate)
{
    // The LEFT JOIN keeps an order whose customer has no matching city; an inner join on CIDADE
    // would drop it from the list.
    auto q = abrir(c,
                   QStringLiteral("SELECT P.PEDIDO_VENDEDOR, CL.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF, P.PEDIDO, "
                                  "P.SITUACAO, P.EMISSAO, P.TOTAL, P.ANOTACAO FROM PEDIDO P "
                                  "JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                                  "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.EMISSAO BETWEEN :DE "
                                  "AND :ATE AND P.PEDIDO_VENDEDOR > 0 ORDER BY P.PEDIDO_VENDEDOR DESC, P.PEDIDO DESC"),
                   {{"EMPRESA", empresa}, {"VENDEDOR", vendedor}, {"DE", de}, {"ATE", ate}});
    std::vector<PedidoDoCelular> r = LinhasDaLeitura<PedidoDoCelular>(
        *q, {{"PEDIDO_VENDEDOR", &PedidoDoCelular::pedidoVendedor},
             {"PEDIDO", &PedidoDoCelular::pedido},
             {"RAZAO", &PedidoDoCelular::razao},
             {"CIDADE", &PedidoDoCelular::cidade},
             {"UF", &PedidoDoCelular::uf},
             {"SITUACAO", &PedidoDoCelular::situacao},
             {"ANOTACAO", &PedidoDoCelular::anotacao},
             {"TOTAL", &PedidoDoCelular::total}});
    // EMISSAO is not in the member map above, so it is filled here by row number. This relies on r
    // holding one element per row of q, in the same order.
    for (int i = 0; i < int(r.size()); ++i)
        r[size_t(i)].emissao = dbvalue::toDate(q->value(QStringLiteral("EMISSAO"), i));
    return r;
}

std::optional<QString> NomeVendedorAndroid(Connection &c, int vendedor)
{
    LinhaLida l(c, QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR"));
    if (!l.p("VENDEDOR", vendedor).abrir())
        return std::nullopt;
    return l.t("NOME");
}

std::optional<QString> NomeCidadeAndroid(Connection &c, int cidade)
{
    LinhaLida l(c, QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CIDADE"));
    if (!l.p("CIDADE", cidade).abrir())
        return std::nullopt;
    return l.t("DESCRICAO");
}

int TransferirClientesVendedor(Connection &c, int cidade, int vendedor)
{
    // The transaction is opened inside the lambda so that a repeated attempt starts with a new
    // one; opened outside, it would be shared by the attempts.
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const int n = executar(c, QStringLiteral("UPDATE CLIENTE SET VENDEDOR = :VENDEDOR WHERE CIDADE = :CIDADE"),
                               {{"VENDEDOR", vendedor}, {"CIDADE", cidade}});
        tx.commit();
        return n;
    });
}

int AtualizarVendedorPedidos(Connection &c, int empresa)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // The EXISTS leaves out orders whose customer has VENDEDOR 0 or null (null <> 0 is not
        // true). Without it the subselect would overwrite the salesperson of those orders with 0
        // or null. Orders that already hold the right number are still updated and counted.
        const int n = executar(c,
                               QStringLiteral("UPDATE PEDIDO P SET P.VENDEDOR = (SELECT CL.VENDEDOR FROM CLIENTE CL "
                                              "WHERE CL.CLIENTE = P.CLIENTE) WHERE P.EMPRESA = :EMPRESA AND EXISTS "
                                              "(SELECT 1 FROM CLIENTE CL WHERE CL.CLIENTE = P.CLIENTE AND "
                                              "CL.VENDEDOR <> 0)"),
                               {{"EMPRESA", empresa}});
        tx.commit();
        return n;
    });
}
