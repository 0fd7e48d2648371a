// The database side of the order's totals and of the customer's credit.
#include "order_totals.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"

using namespace sql_nomeado;

namespace
{

Decimal dinheiro(const Decimal &v) { return ArredondarDinheiro(v); }

// Text for the limit message: two decimals, with a comma as the decimal mark.
QString valorTexto(const Decimal &v) { return v.toString(2, QLatin1Char(',')); }

} // namespace

// Loads the order header and its items into a PedidoParaTotal and leaves the arithmetic to
// CalcularTotal; nothing is written. No value comes back when the company has no order of that
// number, while an order without items still goes to CalcularTotal, with an empty list.
std::optional<TotaisPedido> TotaisDosItensPedido(Connection &conexao, int empresa, int pedido)
{
    // The seller is joined from the left, so an order whose seller is not registered still yields
    // its header row, with a null discount ceiling.
    auto cab = abrir(conexao,
                     QStringLiteral("SELECT P.SITUACAO, V.DESCONTO_MAXIMO_ATACADO FROM PEDIDO P "
                                    "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                                    "WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"),
                     {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    if (cab->IsEmpty())
        return std::nullopt;
    PedidoParaTotal entrada;
    entrada.situacao = texto(*cab, "SITUACAO");
    entrada.descontoMaximo = decimal(*cab, "DESCONTO_MAXIMO_ATACADO");

    // Left join again: an item whose product is not found stays in the list, with null in the
    // product's columns, so its price and quantity still reach CalcularTotal.
    auto itens = abrir(conexao,
                       QStringLiteral("SELECT I.ITEM, I.VALOR, I.DESCONTO, I.QTD, I.COMISSAO, P.PRODUTO AS ACHADO, "
                                      "P.PRECO_CUSTO, P.PRECO_VENDA, P.PESO_BRUTO, P.PESO_LIQUIDO, P.DESCONTO_MAXIMO "
                                      "FROM PEDIDO_ITEM I LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA "
                                      "AND P.PRODUTO = I.PRODUTO "
                                      "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                       {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    for (int r = 0; r < itens->RecordCount(); ++r) {
        ItemParaTotal i;
        i.item = inteiro(*itens, "ITEM", r);
        i.valor = decimal(*itens, "VALOR", r);
        i.desconto = decimal(*itens, "DESCONTO", r);
        i.qtd = decimal(*itens, "QTD", r);
        i.comissao = decimal(*itens, "COMISSAO", r);
        // ACHADO is the product's own key taken from the joined side. It tells a missing product
        // from a registered one whose cost or prices are merely null.
        i.temProduto = !dbvalue::isNull(itens->value(QStringLiteral("ACHADO"), r));
        i.precoCusto = decimal(*itens, "PRECO_CUSTO", r);
        i.precoVenda = decimal(*itens, "PRECO_VENDA", r);
        i.pesoBruto = decimal(*itens, "PESO_BRUTO", r);
        i.pesoLiquido = decimal(*itens, "PESO_LIQUIDO", r);
        i.descontoMaximo = decimal(*itens, "DESCONTO_MAXIMO", r);
        entrada.itens.push_back(i);
    }

    return CalcularTotal(entrada);
}

// Recalculates from the stored item rows and writes the result on the order, so the items must be
// in the database before the call. It opens no transaction itself and relies on the caller's, as
// in TLCT_VENDA::Grava.
std::optional<TotaisPedido> GravarTotalPedido(Connection &conexao, int empresa, int pedido)
{
    const std::optional<TotaisPedido> calculado = TotaisDosItensPedido(conexao, empresa, pedido);
    if (!calculado)
        return std::nullopt;
    const TotaisPedido &t = *calculado;
    // The situation and the block reason come out of the calculation as well, so a recalculation
    // can replace both on the row, not just the amounts.
    executar(conexao,
             QStringLiteral("UPDATE PEDIDO SET SUBTOTAL = :SUBTOTAL, DESCONTO_TABELA = :DESCONTO_TABELA, "
                            "CUSTO = :CUSTO, PESOBRUTO = :PESOBRUTO, PESOLIQUIDO = :PESOLIQUIDO, "
                            "COMISSAO = :COMISSAO, TOTAL = :TOTAL, VOLUMES = :VOLUMES, SITUACAO = :SITUACAO, "
                            "BLOQUEIO_MOTIVO = :MOTIVO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
             {{"SUBTOTAL", dec(t.subtotal)},
              {"DESCONTO_TABELA", dec(t.descontoTabela)},
              {"CUSTO", dec(t.custo)},
              {"PESOBRUTO", dec(t.pesoBruto)},
              {"PESOLIQUIDO", dec(t.pesoLiquido)},
              {"COMISSAO", dec(t.comissao)},
              {"TOTAL", dec(t.total)},
              {"VOLUMES", QString::number(t.volumes)},
              {"SITUACAO", t.situacao},
              {"MOTIVO", t.motivoGravado},
              {"EMPRESA", empresa},
              {"PEDIDO", pedido}});
    return t;
}

namespace
{

// open and overdue amounts of the customer's instalments in the company,
// from their sums by due date kept in RECEBER_ABERTO (a few rows per
// customer, whatever the number of instalments); `soPlanoEspecie` counts
// only receivables whose plan and species exist
std::pair<Decimal, Decimal> parcelasEmAberto(Connection &c, int empresa, int cliente, const QDate &hoje,
                                             bool soPlanoEspecie)
{
    // summed by plan and species first: the plan and species looked up once each
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(G.ABERTO), 0) AS ABERTO, COALESCE(SUM(G.ATRASADO), 0) AS ATRASADO FROM "
        "(SELECT A.PLANO, A.ESPECIE, SUM(A.SALDO) AS ABERTO, "
        "SUM(IIF(A.VENCIMENTO < :HOJE, A.SALDO, 0)) AS ATRASADO "
        "FROM RECEBER_ABERTO A WHERE A.EMPRESA = :EMPRESA AND A.CLIENTE = :CLIENTE "
        "GROUP BY A.PLANO, A.ESPECIE) G");
    // The filter works on the grouped rows, so a whole plan and species pair is kept or dropped at
    // once. A pair with a null plan or species is dropped, as null equals nothing in SQL.
    if (soPlanoEspecie)
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM FORMAPGTO F WHERE F.FORMAPGTO = G.PLANO) "
                              "AND EXISTS (SELECT 1 FROM ESPECIE E WHERE E.ESPECIE = G.ESPECIE)");
    // An instalment due on `hoje` itself is open but not overdue. With 100 due yesterday and 50
    // due today the pair is 150 and 100: the second amount is part of the first.
    auto q = abrir(c, sql, {{"HOJE", hoje}, {"EMPRESA", empresa}, {"CLIENTE", cliente}});
    // No test for an empty result is needed: a sum without grouping returns one row even when the
    // customer owes nothing, and COALESCE turns its null into 0.
    return {dinheiro(decimal(*q, "ABERTO")), dinheiro(decimal(*q, "ATRASADO"))};
}

// returned cheques not released, and cheques not settled
std::pair<Decimal, Decimal> chequesDoCliente(Connection &c, int empresa, int cliente)
{
    // The two sums overlap: a returned cheque of 200 with LIBERADO and BAIXADO null counts 200 in
    // both, because null is read as 'N'. Adding them together would count it twice.
    auto q = abrir(c,
                   QStringLiteral("SELECT COALESCE(SUM(IIF(DEVOLVIDO = 'S' AND COALESCE(LIBERADO, 'N') = 'N', "
                                  "VALOR, 0)), 0) AS DEVOLVIDOS, "
                                  "COALESCE(SUM(IIF(COALESCE(BAIXADO, 'N') = 'N', VALOR, 0)), 0) AS ABERTOS "
                                  "FROM CHEQUE WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE"),
                   {{"EMPRESA", empresa}, {"CLIENTE", cliente}});
    return {dinheiro(decimal(*q, "DEVOLVIDOS")), dinheiro(decimal(*q, "ABERTOS"))};
}

} // namespace

// Overdue instalments or unreleased returned cheques refuse the customer whatever the limit. The
// limit comes after that, and zero or less means there is none to check. The figures are filled in
// either way, so the caller can use them with the verdict.
ResultadoValidarCliente ValidarCliente(Connection &conexao, int empresa, int cliente, const Decimal &limite,
                                       const QDate &hoje)
{
    ResultadoValidarCliente r;
    FigurasCredito &f = r.figuras;
    // `false` keeps receivables whose plan or species is not registered; AtrasoDoCliente and
    // ValidarLimite pass `true` and leave them out.
    std::tie(f.aberto, f.atrasado) = parcelasEmAberto(conexao, empresa, cliente, hoje, false);
    std::tie(f.chequesDevolvidos, f.chequesAbertos) = chequesDoCliente(conexao, empresa, cliente);
    f.creditoUsado = dinheiro(f.aberto + f.chequesDevolvidos);
    // The limit is compared with instalments plus unsettled cheques, not with creditoUsado. With a
    // limit of 1000, 700 open and 300 in cheques still pass; 301 in cheques do not.
    if (f.atrasado > Decimal() || f.chequesDevolvidos > Decimal())
        r.aprovado = false;
    else if (limite > Decimal() && limite < dinheiro(f.aberto + f.chequesAbertos))
        r.aprovado = false;
    return r;
}

AtrasoCliente AtrasoDoCliente(Connection &conexao, int empresa, int cliente, const QDate &hoje)
{
    AtrasoCliente a;
    a.atrasado = parcelasEmAberto(conexao, empresa, cliente, hoje, true).second;
    a.chequesDevolvidos = chequesDoCliente(conexao, empresa, cliente).first;
    return a;
}

int ConsumidorPadrao(Connection &conexao, int empresa)
{
    auto q = abrir(conexao, QStringLiteral("SELECT NFCE_CONSUMIDOR FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    return q->IsEmpty() ? 0 : inteiro(*q, "NFCE_CONSUMIDOR");
}

// Here the order's own total counts against the limit, unlike in ValidarCliente. A limit of zero
// means none is set: the function returns before running a query.
ResultadoValidarLimite ValidarLimite(Connection &conexao, int empresa, int cliente, const Decimal &limite,
                                     const Decimal &totalPedido, bool supervisor)
{
    ResultadoValidarLimite r;
    if (limite.isZero())
        return r;
    // The date matters just for the overdue half of the pair, which is dropped here.
    r.aberto = parcelasEmAberto(conexao, empresa, cliente, QDate::currentDate(), true).first;
    r.chequesDevolvidos = chequesDoCliente(conexao, empresa, cliente).first;
    // With a limit of 1000, 600 open and 100 in returned cheques, an order of 300 reaches exactly
    // 1000 and passes; an order of 301 exceeds it by 1.
    r.creditoUsado = dinheiro(r.aberto + r.chequesDevolvidos + totalPedido);
    if (!(r.creditoUsado > limite))
        return r;
    r.excedido = true;
    r.linhas = {QStringLiteral("O Limite do cliente foi excedido !!!"),
                QStringLiteral("Limite de Crédito R$:") + valorTexto(limite),
                QStringLiteral("(-)Fatura(s) em aberto R$:") + valorTexto(r.aberto),
                QStringLiteral("(-)Cheque(s) a vencer R$:") + valorTexto(r.chequesDevolvidos),
                QStringLiteral("(-)Total do Pedido R$:") + valorTexto(dinheiro(totalPedido)),
                QString(),
                QStringLiteral("Excedido R$:") + valorTexto(r.creditoUsado - limite),
                QString(),
                QStringLiteral("Atenção: O Pedido será aprovado somente com senha de supervisor !!!")};
    // A supervisor's order goes through, but `excedido` and the lines stay set, so the excess can
    // still be shown.
    r.aprovado = supervisor;
    if (!supervisor)
        r.motivo = BloqueioPedido::LimiteAprovacao;
    return r;
}
