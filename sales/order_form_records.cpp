#include "order_form_records.h"

#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/utils/text_routines.h"

#include <QTime>

int CadastrarPedido(Connection &conexao, int empresa, const PedidoAprovado &p, const QString &usuario,
                    const QString &terminal)
{
    const int numero = int(ProximoValorGerador(conexao, QStringLiteral("GEN_PEDIDO")));
    ::Query q(&conexao);
    q.setSQL(QStringLiteral(
        "INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, TRANSACAO, EMISSAO, FORMAPGTO, ESPECIE, VENDEDOR, TOTAL, "
        "SUBTOTAL, SITUACAO, TABELA, TRANSPORTADOR, TIPO_FRETE, CONFERENCIA, VOLUMES, QUANTIDADE, ROMANEIO, USUARIO, "
        "USUARIO_TERMINAL, USUARIO_DATA, USUARIO_HORA) VALUES (:EMPRESA, :PEDIDO, :CLIENTE, :TRANSACAO, :EMISSAO, "
        ":FORMAPGTO, :ESPECIE, :VENDEDOR, :TOTAL, :TOTAL, 'S', 1, 1, '9', 'N', '1', '1', 9999999, :USUARIO, "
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
    q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(total));
    q.ExecSQL();
}

int ConsultarTarefa(Connection &conexao, int empresa, int pedido)
{
    ::Query q(&conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 NUMERO FROM TAREFA WHERE EMPRESA = :EMPRESA AND PD = :PEDIDO ORDER BY NUMERO"));
    if (!AbrirConsultaSQL(q, {empresa, pedido}))
        return 0;
    const QVariant v = q.rows().front().front();
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}
