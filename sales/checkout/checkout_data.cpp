#include "checkout_data.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/query_helpers.h"
#include "sales/order_totals.h"

using namespace sql_nomeado;

namespace
{

QVariant codigoOuNulo(int codigo) { return codigo > 0 ? QVariant(codigo) : QVariant(); }

QString naoPendente(int pedido) { return TextosCheckout::PedidoNaoPendente.arg(pedido); }

// Locks the order row for the rest of the transaction when it is the
// company's and still in N; false otherwise.
bool travarPedidoPendente(Connection &c, int empresa, int pedido)
{
    auto q = preparar(c,
                      QStringLiteral("UPDATE PEDIDO SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND "
                                     "PEDIDO = :PEDIDO AND SITUACAO = 'N'"),
                      {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return q->ExecSQL() > 0;
}

} // namespace

std::optional<ProdutoCheckout> ProdutoPorCodigoBarras(Connection &c, int empresa, const QString &codigo)
{
    const QString alvo = codigo.trimmed();
    if (alvo.isEmpty())
        return std::nullopt;
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 P.PRODUTO, P.CODIGOBARRAS, P.DESCRICAO, M.DESCRICAO AS MEDIDA, "
                                  "P.ESTOQUE, P.PRECO_VENDA, P.PRECO_CUSTO, P.BONIFICACAO FROM PRODUTO P "
                                  "LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                                  "WHERE P.EMPRESA = :EMPRESA AND P.CODIGOBARRAS = :CODIGO ORDER BY P.PRODUTO"),
                   {{"EMPRESA", empresa}, {"CODIGO", alvo}});
    if (q->IsEmpty())
        return std::nullopt;
    ProdutoCheckout p;
    p.produto = inteiro(*q, "PRODUTO");
    p.codigoBarras = texto(*q, "CODIGOBARRAS");
    p.descricao = texto(*q, "DESCRICAO");
    p.medida = texto(*q, "MEDIDA");
    p.estoque = decimal(*q, "ESTOQUE");
    p.precoVenda = decimal(*q, "PRECO_VENDA");
    p.precoCusto = decimal(*q, "PRECO_CUSTO");
    p.bonificacao = decimal(*q, "BONIFICACAO");
    return p;
}

QString LoteDaUltimaEntrada(Connection &c, int empresa, int produto)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 LOTE FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND "
                                  "PRODUTO = :PRODUTO AND LOTE IS NOT NULL AND TRIM(LOTE) <> '' "
                                  "ORDER BY NUMERO DESC, ITEM DESC"),
                   {{"EMPRESA", empresa}, {"PRODUTO", produto}});
    return q->IsEmpty() ? QString() : texto(*q, "LOTE");
}

int AbrirPedidoCheckout(Connection &c, int empresa, const QString &usuario, const QString &terminal,
                        const QDate &hoje, const QTime &agora)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const int pedido = int(ProximoValorGerador(c, QStringLiteral("GEN_PEDIDO")));
        executar(c,
                 QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, EMISSAO, CLIENTE, TRANSACAO, "
                                "FORMAPGTO, ESPECIE, VENDEDOR, MENSAGEM, TRANSPORTADOR, USUARIO, USUARIO_TERMINAL, "
                                "USUARIO_DATA, USUARIO_HORA) VALUES (:EMPRESA, :PEDIDO, 'N', :HOJE, 1, 1, 1, 1, "
                                "1, 1, 1, :USUARIO, :TERMINAL, :HOJE, :HORA)"),
                 {{"EMPRESA", empresa},
                  {"PEDIDO", pedido},
                  {"HOJE", hoje},
                  {"USUARIO", usuario.left(20)},
                  {"TERMINAL", terminal.left(20)},
                  {"HORA", QTime(agora.hour(), agora.minute(), agora.second())}});
        tx.commit();
        return pedido;
    });
}

std::optional<QString> GravarItemCheckout(Connection &c, int empresa, int pedido, const ItemGravadoCheckout &it)
{
    const auto quatro = [](const Decimal &v) { return dec(v.roundHalfUp(4)); };
    return RepetirEmConflito(c, [&]() -> std::optional<QString> {
        TransactionScope tx(c);
        // the order row held until the item is in: an approval on another
        // workstation either waits for it or has already taken the order
        if (!travarPedidoPendente(c, empresa, pedido))
            return naoPendente(pedido);
        executar(c,
                 QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, CUSTO, DESCONTO, "
                                "DESCONTO_PERCENTUAL, LOTE) VALUES (:EMPRESA, :PEDIDO, :ITEM, :PRODUTO, :QTD, :VALOR, "
                                ":CUSTO, :DESCONTO, :PERCENTUAL, :LOTE)"),
                 {{"EMPRESA", empresa},
                  {"PEDIDO", pedido},
                  {"ITEM", it.item},
                  {"PRODUTO", it.produto},
                  {"QTD", quatro(it.quantidade)},
                  {"VALOR", quatro(it.valor)},
                  {"CUSTO", quatro(it.custo)},
                  {"DESCONTO", quatro((it.valor * it.descontoPercentual).divide(Decimal(100), 6))},
                  {"PERCENTUAL", quatro(it.descontoPercentual)},
                  {"LOTE", it.lote.trimmed().left(20)}});
        tx.commit();
        return std::nullopt;
    });
}

std::optional<PedidoDeixadoCheckout> PedidoDeixadoNoCheckout(Connection &c, int empresa, const QString &usuario,
                                                             const QString &terminal)
{
    auto p = abrir(c,
                   QStringLiteral("SELECT FIRST 1 PEDIDO FROM PEDIDO WHERE EMPRESA = :EMPRESA AND SITUACAO = 'N' AND "
                                  "SUBTOTAL IS NULL AND USUARIO = :USUARIO AND USUARIO_TERMINAL = :TERMINAL "
                                  "ORDER BY PEDIDO DESC"),
                   {{"EMPRESA", empresa}, {"USUARIO", usuario.left(20)}, {"TERMINAL", terminal.left(20)}});
    if (p->IsEmpty())
        return std::nullopt;
    PedidoDeixadoCheckout d;
    d.pedido = inteiro(*p, "PEDIDO");
    auto q = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, P.CODIGOBARRAS, P.DESCRICAO, M.DESCRICAO AS MEDIDA, I.QTD, "
                                  "I.VALOR, I.DESCONTO_PERCENTUAL FROM PEDIDO_ITEM I "
                                  "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", d.pedido}});
    for (int i = 0; i < q->RecordCount(); ++i) {
        ItemCupom it;
        it.produto = inteiro(*q, "PRODUTO", i);
        it.codigoBarras = texto(*q, "CODIGOBARRAS", i);
        it.descricao = texto(*q, "DESCRICAO", i);
        it.medida = texto(*q, "MEDIDA", i);
        it.quantidade = decimal(*q, "QTD", i);
        it.valor = decimal(*q, "VALOR", i);
        it.descontoPercentual = decimal(*q, "DESCONTO_PERCENTUAL", i);
        d.itens.emplace_back(inteiro(*q, "ITEM", i), it);
    }
    return d;
}

std::optional<QString> ExcluirItemCheckout(Connection &c, int empresa, int pedido, int item)
{
    return RepetirEmConflito(c, [&]() -> std::optional<QString> {
        TransactionScope tx(c);
        if (!travarPedidoPendente(c, empresa, pedido))
            return naoPendente(pedido);
        executar(c,
                 QStringLiteral("DELETE FROM PEDIDO_ITEM WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND "
                                "ITEM = :ITEM"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}, {"ITEM", item}});
        tx.commit();
        return std::nullopt;
    });
}

std::optional<QString> FecharPedidoCheckout(Connection &c, int empresa, int pedido, const SelecoesCheckout &sel,
                                            const QDate &hoje)
{
    return RepetirEmConflito(c, [&]() -> std::optional<QString> {
        TransactionScope tx(c);
        if (!travarPedidoPendente(c, empresa, pedido))
            return naoPendente(pedido);
        // the amounts of the items as they were written, as the order's save
        // totals them: the items' discounts are the order's item discounts
        // (DESCONTO_TABELA), never an order-wide discount on top of them
        const std::optional<TotaisPedido> t = TotaisDosItensPedido(c, empresa, pedido);
        if (!t)
            return naoPendente(pedido);
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET CLIENTE = COALESCE(:CLIENTE, CLIENTE), "
                                "ESPECIE = COALESCE(:ESPECIE, ESPECIE), FORMAPGTO = COALESCE(:FORMAPGTO, FORMAPGTO), "
                                "VENDEDOR = COALESCE(:VENDEDOR, VENDEDOR), SUBTOTAL = :SUBTOTAL, "
                                "DESCONTO_TABELA = :DESCONTO_TABELA, DESCONTO = 0, TOTAL = :TOTAL "
                                "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND SITUACAO = 'N'"),
                 {{"CLIENTE", codigoOuNulo(sel.cliente)},
                  {"ESPECIE", codigoOuNulo(sel.especie)},
                  {"FORMAPGTO", codigoOuNulo(sel.formaPagamento)},
                  {"VENDEDOR", codigoOuNulo(sel.vendedor)},
                  {"SUBTOTAL", dec(t->subtotal)},
                  {"DESCONTO_TABELA", dec(t->descontoTabela)},
                  {"TOTAL", dec(t->total)},
                  {"EMPRESA", empresa},
                  {"PEDIDO", pedido}});
        executarNaLinha(c,
                        QStringLiteral("UPDATE CLIENTE SET ULTIMO_PEDIDO = :PEDIDO, ULTIMO_PEDIDO_DATA = :HOJE, "
                                       "ULTIMO_PEDIDO_TOTAL = :TOTAL WHERE CLIENTE = (SELECT CLIENTE FROM PEDIDO WHERE "
                                       "EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO)"),
                        {{"PEDIDO", pedido}, {"HOJE", hoje}, {"TOTAL", dec(t->subtotal)}, {"EMPRESA", empresa}});
        tx.commit();
        return std::nullopt;
    });
}

std::optional<QString> CancelarPedidoCheckout(Connection &c, int empresa, int pedido)
{
    return RepetirEmConflito(c, [&]() -> std::optional<QString> {
        TransactionScope tx(c);
        if (!travarPedidoPendente(c, empresa, pedido))
            return naoPendente(pedido);
        auto recebido = abrir(
            c,
            QStringLiteral("SELECT COUNT(*) AS N FROM RECEBER R JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                           "WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO = :PEDIDO AND "
                           "(COALESCE(PA.VALOR_RECEBIDO, 0) <> 0 OR "
                           "EXISTS (SELECT 1 FROM RECEBER_BAIXA B WHERE B.FATURA = PA.FATURA))"),
            {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        if (inteiro(*recebido, "N") > 0)
            return TextosCheckout::PedidoComRecebimento.arg(pedido);
        const Valores chave = {{"EMPRESA", empresa}, {"PEDIDO", pedido}};
        executar(c,
                 QStringLiteral("DELETE FROM RECEBER_PARCELA WHERE RECEBER IN "
                                "(SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO)"),
                 chave);
        executar(c, QStringLiteral("DELETE FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"), chave);
        executar(c, QStringLiteral("DELETE FROM PEDIDO_ITEM WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"), chave);
        executar(c, QStringLiteral("DELETE FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"), chave);
        tx.commit();
        return std::nullopt;
    });
}
