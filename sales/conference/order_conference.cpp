#include "order_conference.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/report/format_float.h"

using namespace sql_nomeado;

namespace conferencia
{

ResultadoContagem ContarProduto(Connection &c, int empresa, int pedido, int produto, int quantidade)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        ResultadoContagem r;
        // the first item still short of its quantity; with none, the first
        // item not marked; with none, the first item
        auto q = abrir(c,
                       QStringLiteral("SELECT ITEM, QTD, COALESCE(CONFERENCIA_QTD, 0) AS CONTADO, CONFERENCIA "
                                      "FROM PEDIDO_ITEM WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND "
                                      "PRODUTO = :PRODUTO ORDER BY CASE WHEN COALESCE(CONFERENCIA_QTD, 0) < QTD "
                                      "THEN 0 WHEN CONFERENCIA IS DISTINCT FROM 'S' THEN 1 ELSE 2 END, ITEM"),
                       {{"EMPRESA", empresa}, {"PEDIDO", pedido}, {"PRODUTO", produto}});
        if (q->IsEmpty())
            return r;
        r.item = inteiro(*q, "ITEM");
        r.pedido = decimal(*q, "QTD");
        r.conferido = decimal(*q, "CONTADO");
        const Decimal qtd(quantidade);
        if (qtd > r.pedido || (r.conferido < r.pedido && r.conferido + qtd > r.pedido)) {
            r.resultado = Contagem::Ultrapassou;
            return r;
        }
        if (r.conferido >= r.pedido) {
            executar(c,
                     QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA = 'S' WHERE EMPRESA = :EMPRESA AND "
                                    "PEDIDO = :PEDIDO AND ITEM = :ITEM"),
                     {{"EMPRESA", empresa}, {"PEDIDO", pedido}, {"ITEM", r.item}});
            tx.commit();
            r.resultado = Contagem::Concluida;
            return r;
        }
        // the sum is checked by the update on the row as it stands when the
        // update gets it, not on the figure read above
        auto u = preparar(c,
                          QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA_QTD = COALESCE(CONFERENCIA_QTD, 0) + :QTD, "
                                         "CONFERENCIA = CASE WHEN COALESCE(CONFERENCIA_QTD, 0) + :QTD >= QTD THEN 'S' "
                                         "ELSE 'N' END WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND ITEM = :ITEM "
                                         "AND COALESCE(CONFERENCIA_QTD, 0) + :QTD <= QTD "
                                         "RETURNING CONFERENCIA_QTD, CONFERENCIA"),
                          {{"EMPRESA", empresa}, {"PEDIDO", pedido}, {"ITEM", r.item}, {"QTD", dec(qtd)}});
        AbrirAguardando(*u);
        if (u->IsEmpty() || u->value(QStringLiteral("CONFERENCIA_QTD")).isNull()) {
            // another terminal's count took it meanwhile
            LinhaLida atual(c, QStringLiteral("SELECT COALESCE(CONFERENCIA_QTD, 0) AS CONTADO FROM PEDIDO_ITEM WHERE "
                                              "EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND ITEM = :ITEM"));
            if (atual.p("EMPRESA", empresa).p("PEDIDO", pedido).p("ITEM", r.item).abrir())
                r.conferido = atual.d("CONTADO");
            r.resultado = Contagem::Ultrapassou;
            return r;
        }
        r.conferido = decimal(*u, "CONFERENCIA_QTD");
        r.resultado = texto(*u, "CONFERENCIA") == QLatin1String("S") ? Contagem::Concluida : Contagem::Parcial;
        tx.commit();
        return r;
    });
}

bool DesfazerConferenciaItem(Connection &c, int empresa, int pedido, int item)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const int n = executar(c,
                               QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA = 'N', CONFERENCIA_QTD = 0, "
                                              "CONFERENCIA_VALOR = 0, CONFERENCIA_DESCONTO = 0 WHERE EMPRESA = :EMPRESA "
                                              "AND PEDIDO = :PEDIDO AND ITEM = :ITEM AND CONFERENCIA = 'S'"),
                               {{"EMPRESA", empresa}, {"PEDIDO", pedido}, {"ITEM", item}});
        tx.commit();
        return n > 0;
    });
}

namespace
{
std::vector<ItemPendente> lerPendentes(Connection &c, int empresa, int pedido)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.PRODUTO, P.DESCRICAO, I.QTD, COALESCE(I.CONFERENCIA_QTD, 0) AS CONFERIDO "
                                  "FROM PEDIDO_ITEM I LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                                  "P.PRODUTO = I.PRODUTO WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO AND "
                                  "I.CONFERENCIA IS DISTINCT FROM 'S' ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return LinhasDaLeitura<ItemPendente>(*q, {{"PRODUTO", &ItemPendente::produto},
                                              {"DESCRICAO", &ItemPendente::descricao},
                                              {"QTD", &ItemPendente::qtd},
                                              {"CONFERIDO", &ItemPendente::conferido}});
}
} // namespace

std::vector<ItemPendente> ItensPendentes(Connection &c, int empresa, int pedido)
{
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    auto r = lerPendentes(c, empresa, pedido);
    tx.commit();
    return r;
}

QString MensagemItemPendente(const QString &usuario, const ItemPendente &i)
{
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Atenção: ") + usuario + cr + QStringLiteral("Produto :") + QString::number(i.produto) +
           QLatin1Char('-') + i.descricao + cr + cr + QStringLiteral("Conferência não confirmada !") + cr + cr +
           QStringLiteral("Quantidade Pedido: ") + FormatFloat(QStringLiteral("0.###"), i.qtd) + cr +
           QStringLiteral("Quantidade Conferência: ") + FormatFloat(QStringLiteral("0.###"), i.conferido);
}

std::vector<ItemPendente> ConfirmarConferencia(Connection &c, int empresa, int pedido, const QString &usuario,
                                               const QString &terminal, const QDateTime &quando)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        // the order's row first, so a second terminal confirming waits here
        // and then reads the items as the first left them
        executar(c, QStringLiteral("UPDATE PEDIDO SET CONFERENCIA = CONFERENCIA WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        std::vector<ItemPendente> pendentes = lerPendentes(c, empresa, pedido);
        if (!pendentes.empty())
            return pendentes;
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET CONFERENCIA = 'S', USUARIO_CONFERENTE = :USUARIO, "
                                "USUARIO_CONFERENTE_TERMINAL = :TERMINAL, USUARIO_CONFERENTE_DATA = :DATA, "
                                "USUARIO_CONFERENTE_HORA = :HORA WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"EMPRESA", empresa},
                  {"PEDIDO", pedido},
                  {"USUARIO", usuario.left(30)},
                  {"TERMINAL", terminal.left(30)},
                  {"DATA", quando.date()},
                  {"HORA", quando.time().toString(QStringLiteral("hh:mm:ss"))}});
        tx.commit();
        return pendentes;
    });
}

void CancelarConferencia(Connection &c, int empresa, int pedido)
{
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        executar(c, QStringLiteral("UPDATE PEDIDO SET CONFERENCIA = 'N' WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        executar(c, QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA = 'N' WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        tx.commit();
    });
}

std::vector<LinhaSeparacao> LinhasSeparacaoPedido(Connection &c, int empresa, int pedido)
{
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    auto r = LerLinhasSeparacao(c, {"PEDIDO_ITEM", "PEDIDO", "QTD", "VALOR"}, empresa, pedido);
    tx.commit();
    return r;
}

} // namespace conferencia
