// What the order consult forms compute and write, without widgets: the
// situation names of the lists, the discount percentage of a blocked order,
// the release of a blocked order, the order found by the salesperson's own
// number, and the two prints (a customer's items; the product totals of a
// salesperson's orders in one document situation).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Connection;
class TextReport;

namespace consulta_pedido
{

// PEDIDO.SITUACAO as the lists show it, 13 characters ("N" "ABERTO       ");
// an unknown situation is empty
QString NomeSituacao(const QString &situacao);

// DESCONTO / SUBTOTAL x 100 (0 over a zero or negative subtotal)
Decimal PercentualDesconto(const Decimal &subtotal, const Decimal &desconto);

enum class Liberacao { Liberado, NaoBloqueado };
// Back to "N" with the releasing user's stamps, only while the order of the
// company is still blocked: one another workstation changed meanwhile is
// left as it is.
Liberacao LiberarPedidoBloqueado(Connection &c, int empresa, int pedido, const QString &usuario,
                                 const QString &terminal, const QDateTime &quando);

// the system's number of the order the salesperson numbered `numero`, in
// the working company
std::optional<int> PedidoDoVendedor(Connection &c, int empresa, int numero);

struct LinhaVendaCliente {
    QDate emissao;
    int pedido = 0, produto = 0;
    QString plano, especie, descricao;
    Decimal qtd, valor, desconto, total;
};
// RELATORIO de TCONSULTA_VENDA_CLIENTE: header on every page, a new page
// before a row at line 60 or more, the sum under the rows
void ImprimirVendasCliente(TextReport &rel, const std::vector<LinhaVendaCliente> &linhas, const QString &inicio,
                           const QString &fim, bool fechar = true);

struct LinhaProdutoSituacao {
    int produto = 0;
    QString descricao;
    Decimal qtd, total;
};
struct CabecalhoProdutosSituacao {
    QString situacao, nomeVendedor, inicio, fim;
    int vendedor = 0;
};
// RELATORIO de TfrmConsulta_Pedido_Situacao: the product totals of one
// salesperson's orders
void ImprimirProdutosSituacao(TextReport &rel, const std::vector<LinhaProdutoSituacao> &linhas,
                              const CabecalhoProdutosSituacao &cab, bool fechar = true);

} // namespace consulta_pedido
#pragma GCC visibility pop
