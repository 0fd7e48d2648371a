/*
 * Inserts a sales order and its items straight into the tables, and looks up the task tied to an
 * order, a production order or a service document. The order goes in first, because the number it
 * returns is what the item inserts need. Nothing here starts or commits a transaction, so keeping
 * an order and its items together is up to the caller. The three task lookups differ only in the
 * column they filter on and share one helper.
 */
#include "order_form_records.h"

#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/utils/text_routines.h"

#include <QTime>

int CadastrarPedido(Connection &conexao, int empresa, const PedidoAprovado &p, const QString &usuario,
                    const QString &terminal)
{
    // The number is drawn before the insert. A Firebird generator does not roll back, so a failed
    // insert leaves a gap in the numbering.
    const int numero = int(ProximoValorGerador(conexao, QStringLiteral("GEN_PEDIDO")));
    ::Query q(&conexao);
    // :TOTAL appears twice, so SUBTOTAL starts equal to TOTAL: a total of 150.00 fills both
    // columns.
    q.setSQL(QStringLiteral(
        "INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, TRANSACAO, EMISSAO, FORMAPGTO, ESPECIE, VENDEDOR, TOTAL, "
        "SUBTOTAL, SITUACAO, TABELA, TRANSPORTADOR, TIPO_FRETE, CONFERENCIA, VOLUMES, QUANTIDADE, ROMANEIO, USUARIO, "
        "USUARIO_TERMINAL, USUARIO_DATA, USUARIO_HORA) VALUES (:EMPRESA, :PEDIDO, :CLIENTE, :TRANSACAO, :EMISSAO, "
        ":FORMAPGTO, :ESPECIE, :VENDEDOR, :TOTAL, :TOTAL, :SITUACAO, 1, 1, '9', 'N', '1', '1', :ROMANEIO, :USUARIO, "
        ":TERMINAL, CURRENT_DATE, CURRENT_TIME)"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PEDIDO"), numero);
    q.setParam(QStringLiteral("CLIENTE"), p.cliente);
    q.setParam(QStringLiteral("TRANSACAO"), p.transacao);
    q.setParam(QStringLiteral("EMISSAO"), p.emissao);
    q.setParam(QStringLiteral("FORMAPGTO"), p.plano);
    q.setParam(QStringLiteral("ESPECIE"), p.especie);
    q.setParam(QStringLiteral("VENDEDOR"), p.vendedor);
    q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(p.total));
    // Only an exact "S" counts as approved. Any other situation is stored as given and gets
    // shipping list 0.
    const bool aprovado = p.situacao == QLatin1String("S");
    q.setParam(QStringLiteral("SITUACAO"), p.situacao);
    // an approved order's shipping list is closed; a pending one has none yet
    q.setParam(QStringLiteral("ROMANEIO"), aprovado ? 9999999 : 0);
    // The cut to 20 characters comes after the name conversion, so it limits the text actually
    // stored.
    q.setParam(QStringLiteral("USUARIO"), NomeProprio(usuario).left(20));
    q.setParam(QStringLiteral("TERMINAL"), NomeProprio(terminal).left(20));
    q.ExecSQL();
    return numero;
}

void CadastrarPedidoItem(Connection &conexao, int empresa, int pedido, int produto, int item, const Decimal &valor,
                         const Decimal &qtd, const Decimal &total)
{
    ::Query q(&conexao);
    q.setSQL(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, QTD, TOTAL, DESCONTO, "
                            "DESCONTO_PERCENTUAL, CUSTO, COMISSAO, PROMOCAO, CONFERENCIA) VALUES (:EMPRESA, :PEDIDO, "
                            ":ITEM, :PRODUTO, :VALOR, :QTD, :TOTAL, 0, 0, 0, 0, 'N', 'N')"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PEDIDO"), pedido);
    q.setParam(QStringLiteral("ITEM"), item);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(valor));
    q.setParam(QStringLiteral("QTD"), QVariant::fromValue(qtd));
    // The total is stored as passed, not worked out from price and quantity, and the order row's
    // totals are not touched.
    q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(total));
    q.ExecSQL();
}

namespace {

// the first task of the company that names the document in `sql`'s column
int tarefaDe(Connection &conexao, const char *sql, int empresa, int documento)
{
    ::Query q(&conexao);
    q.setSQL(QString::fromLatin1(sql));
    // Values are bound by position, so each statement must name the company first and the document
    // second. The early return must also stay ahead of front(), which needs a row.
    if (!AbrirConsultaSQL(q, {empresa, documento}))
        return 0;
    const QVariant v = q.rows().front().front();
    // 0 means no task. With tasks 7 and 12 on one document, the ORDER BY makes the answer 7.
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

} // namespace

int ConsultarTarefa(Connection &conexao, int empresa, int pedido)
{
    return tarefaDe(conexao, "SELECT FIRST 1 NUMERO FROM TAREFA WHERE EMPRESA = :EMPRESA AND PD = :PEDIDO ORDER BY NUMERO",
                    empresa, pedido);
}

int ConsultarTarefaDaOrdemProducao(Connection &conexao, int empresa, int ordem)
{
    return tarefaDe(conexao, "SELECT FIRST 1 NUMERO FROM TAREFA WHERE EMPRESA = :EMPRESA AND OP = :OP ORDER BY NUMERO",
                    empresa, ordem);
}

int ConsultarTarefaDaOS(Connection &conexao, int empresa, int os)
{
    return tarefaDe(conexao, "SELECT FIRST 1 NUMERO FROM TAREFA WHERE EMPRESA = :EMPRESA AND OS = :OS ORDER BY NUMERO",
                    empresa, os);
}
