#include "contact_card_calc.h"

#include "core/korvat/korvat.h"

#include <QStringList>

namespace {

QString dataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString aEsquerda(const QString &s, int largura) { return PadL(s, largura, QLatin1Char(' '), PadDireita); }

// an order or task date later than the last contact refuses the save; an
// empty order or task date has nothing to compare
bool posteriorAoContato(const QDate &d, const QDate &visita) { return d.isValid() && (!visita.isValid() || d > visita); }

} // namespace

QString LinhaHistoricoContato(const RegistroContato &r)
{
    const QStringList partes{dataTexto(r.ultimaVisita),
                             aEsquerda(r.vendedorUltimo, 12),
                             aEsquerda(r.tipoUltimo, 14),
                             aEsquerda(dataTexto(r.dataLimite), 10),
                             PadL(r.atraso ? QString::number(*r.atraso) : QString(), 4, QLatin1Char(' '), PadEsquerda),
                             dataTexto(r.proximaVisita),
                             aEsquerda(r.vendedorProximo, 12),
                             aEsquerda(r.tipoProximo, 10),
                             aEsquerda(r.usuario, 12),
                             aEsquerda(dataTexto(r.hoje), 10)};
    return partes.join(QLatin1Char(' ')) + (r.televenda ? QStringLiteral(" SIM") : QStringLiteral(" NÃO"));
}

QString TituloHistoricoContato()
{
    return QStringLiteral("|Ultimo Contato    |    Vendedor                   |   Tipo Contato          |   Data Limite"
                          "       | Atraso |  Próximo Contato |   Vendedor                  |   Tipo Contato          "
                          "  |   Usuário                  |   Data            |Televendas/Internet");
}

std::optional<VisitaCliente> PreencherVisita(const VisitaCliente &v)
{
    if (v.vendedorUltimo != 0)
        return std::nullopt;
    VisitaCliente n = v;
    bool alterou = false;
    if (n.ultimoPedido == 0) {
        // never bought: the sign-up stands for the last order and visit
        n.ultimoPedidoData = n.cadastro;
        n.visitaUltima = n.cadastro;
        n.vendedorUltimo = n.vendedor;
        alterou = true;
    }
    if (n.ultimoPedido < 1)
        return alterou ? std::optional<VisitaCliente>(n) : std::nullopt;
    if (!n.visitaUltima.isValid())
        n.visitaUltima = n.ultimoPedidoData;
    if (!n.visitaProxima.isValid() && n.ultimoPedidoData.isValid())
        n.visitaProxima = n.ultimoPedidoData.addDays(1);
    if (n.ultimaTarefaData.isValid() && (!n.ultimoPedidoData.isValid() || n.ultimaTarefaData > n.ultimoPedidoData)) {
        n.visitaUltima = n.ultimaTarefaData;
        n.visitaProxima = n.ultimaTarefaData.addDays(n.diasLimite);
    }
    n.vendedorUltimo = n.vendedor;
    n.vendedorProximo = n.vendedor;
    return n;
}

std::optional<RecusaContato> VerificarContato(const ContatoAGravar &c)
{
    if (!c.projecao.isValid())
        return RecusaContato{QStringLiteral("Informe a data de projeção !"), QStringLiteral("dbDataProjecao")};
    if (c.tipoUltimo.trimmed().isEmpty())
        return RecusaContato{QStringLiteral("Informe o tipo do último contato !"), QStringLiteral("dbTipoUltimo")};
    if (c.tipoProximo.trimmed().isEmpty())
        return RecusaContato{QStringLiteral("Informe o tipo do próximo contato !"), QStringLiteral("dbTipoProximo")};
    if (c.vendedorProximo == 0)
        return RecusaContato{QStringLiteral("Informe o próximo vendedor !"), QStringLiteral("dbVendedorProximo")};
    if (posteriorAoContato(c.ultimoPedidoData, c.visitaUltima) || posteriorAoContato(c.ultimaTarefaData, c.visitaUltima))
        return RecusaContato{QStringLiteral("a data do último contato de ser maior que a ultima compra ou tarefa"),
                             QStringLiteral("dbVisitaUltima")};
    return std::nullopt;
}

ValoresParcela CalcularParcelaAberta(const ParcelaAberta &p, const QDate &hoje)
{
    ValoresParcela v;
    v.saldo = p.valor - p.recebido;
    v.desconto = p.desconto;
    if (p.vencimento.isValid())
        v.atraso = int(p.vencimento.daysTo(hoje));
    if (v.atraso && *v.atraso > 0) {
        v.juros = (p.juroMora * v.saldo * Decimal(*v.atraso)).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
        v.desconto = Decimal();
    }
    v.total = v.saldo + v.juros + p.taxaCartorio + p.taxaProtesto;
    return v;
}

ValoresCheque CalcularChequeAberto(const Decimal &valor, const QDate &vencimento, bool devolvido, const QDate &hoje)
{
    ValoresCheque v;
    if (devolvido && vencimento.isValid())
        v.dias = int(vencimento.daysTo(hoje));
    if (v.dias > 0)
        v.juros = (valor * Decimal::fromString(QStringLiteral("0,3")) * Decimal(v.dias))
                      .divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
    return v;
}

