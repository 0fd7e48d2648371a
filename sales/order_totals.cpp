/*
 * Adds up the items of an order, decides whether the order is blocked, and judges the customer's
 * credit standing. CalcularTotal sums exact amounts, takes the percentages from those sums, rounds
 * the money last and then settles block reason and situation. AvaliarCliente is a separate step
 * that works on a credit result obtained beforehand. Results are returned as structures, and
 * nothing is saved here.
 */
#include "order_totals.h"

namespace
{

using D = Decimal;

D dinheiro(const D &v) { return ArredondarDinheiro(v); }

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
const D &cem()
{
    static const D v(100);
    return v;
}

// v / base x 100 to 2 places; 0 without a base above 0
D percentualDe(const D &v, const D &base) { return base > D() ? dinheiro((v * cem()).divide(base, 10)) : D(); }

bool itemBloqueado(const ItemParaTotal &i)
{
    if (!(i.valor > D()) || !(i.qtd > D()))
        return false;
    // Both sides have 2 decimals and only a higher value blocks: a discount of 1 on 30 is 3.33%,
    // which passes a maximum of 3.33.
    return percentualDe(i.desconto, i.valor) > dinheiro(i.descontoMaximo);
}

} // namespace

QString BloqueioPedido::ItensBloqueados(const QList<int> &itens)
{
    QString lista;
    for (int item : itens)
        lista += QStringLiteral(" %1 - ").arg(item);
    // The list is cut to 200 characters before the last word is added, so a long list never pushes
    // that word out.
    return QStringLiteral("Iten(S)") + lista.left(200) + QStringLiteral(" bloqueado");
}

TotaisPedido CalcularTotal(const PedidoParaTotal &pedido)
{
    TotaisPedido t;
    D volumes;
    for (const ItemParaTotal &i : pedido.itens) {
        // An item without a product counts in no total and cannot block the order.
        if (!i.temProduto)
            continue;
        t.subtotal += i.valor * i.qtd;
        t.descontoTabela += i.desconto * i.qtd;
        t.custo += i.precoCusto * i.qtd;
        t.comissaoValor += ((i.valor - i.desconto) * i.qtd * i.comissao).divide(cem(), 10);
        t.pesoBruto += i.pesoBruto * i.qtd;
        t.pesoLiquido += i.pesoLiquido * i.qtd;
        t.totalTabela += i.precoVenda * i.qtd;
        volumes += i.qtd;
        if (itemBloqueado(i))
            t.itensBloqueados.append(i.item);
    }
    const D liquido = t.subtotal - t.descontoTabela;
    // This is the average weighted by net value: 100 at 5% and 300 at 1% earn 8 on 400, so 2.00%.
    // It uses the sums before they are rounded below.
    t.comissao = liquido > D() ? percentualDe(t.comissaoValor, liquido) : D();
    t.descontoPercentual = percentualDe(t.descontoTabela, t.subtotal);

    t.subtotal = dinheiro(t.subtotal);
    t.descontoTabela = dinheiro(t.descontoTabela);
    t.total = dinheiro(liquido);
    t.custo = dinheiro(t.custo);
    t.comissaoValor = dinheiro(t.comissaoValor);
    t.pesoBruto = dinheiro(t.pesoBruto);
    t.pesoLiquido = dinheiro(t.pesoLiquido);
    t.totalTabela = dinheiro(t.totalTabela);
    // Quantities are summed first and rounded once: 1.5 and 1.5 make 3, whereas rounding each
    // would make 4.
    t.volumes = volumes.roundHalfEven(0).toLongLong();

    if (!t.itensBloqueados.isEmpty())
        t.motivoBloqueio = BloqueioPedido::ItensBloqueados(t.itensBloqueados);
    // Runs second, so the order's overall discount replaces the reason given by the items; their
    // numbers stay in itensBloqueados.
    if (pedido.descontoMaximo < t.descontoPercentual)
        t.motivoBloqueio = BloqueioPedido::DescontoVendedor;

    const QString atual = pedido.situacao.trimmed().toUpper();
    // An order in situation S keeps it even with a block reason, which is then reported in
    // motivoBloqueio but not copied to motivoGravado.
    if (atual == QLatin1String("S")) {
        t.situacao = atual;
    } else if (!t.motivoBloqueio.isEmpty()) {
        t.situacao = QStringLiteral("B");
        t.motivoGravado = t.motivoBloqueio;
    } else {
        t.situacao = atual;
    }
    return t;
}

Decimal UnidadesDasCaixas(const Decimal &caixas, const Decimal &unidadesPorCaixa) { return caixas * unidadesPorCaixa; }

std::optional<Decimal> ValorUnitarioDasUnidades(const Decimal &total, const Decimal &unidades)
{
    // Without units there is no unit price, and the division by zero is avoided.
    if (unidades.isZero())
        return std::nullopt;
    return total.divide(unidades, 2, Decimal::Rounding::HalfEven);
}

BloqueioCliente AvaliarCliente(const ResultadoValidarCliente &credito, const Decimal &limite,
                               const QString &situacaoPedido, bool consumidorPadrao)
{
    BloqueioCliente b;
    // The default consumer gets the initial values: no reason, no block and no limit alert.
    if (consumidorPadrao)
        return b;
    if (credito.aprovado) {
        b.situacaoFinanceira = BloqueioPedido::NadaConsta;
    } else {
        b.motivo = BloqueioPedido::LimiteCliente;
        b.bloquear = true;
    }
    if (situacaoPedido.trimmed().toUpper() != QLatin1String("S")) {
        // Comes after the credit result because an overdue invoice replaces the reason and
        // financial situation set there, even for an approved customer.
        if (credito.figuras.atrasado > D()) {
            b.motivo = BloqueioPedido::FaturaEmAtraso;
            b.situacaoFinanceira = BloqueioPedido::RestricaoFinanceira;
            b.bloquear = true;
            b.alertaRestricao = true;
        } else if (credito.figuras.chequesDevolvidos > D()) {
            b.motivo = BloqueioPedido::ChequeDevolvido;
        }
    }
    // A limit of 0 raises no alert, whatever credit is in use.
    b.alertaLimite = !limite.isZero() && limite < credito.figuras.creditoUsado;
    return b;
}
