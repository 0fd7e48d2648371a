#include "order_invoicing_calc.h"

#include <algorithm>

namespace
{

const Decimal kCem(100);
const Decimal kCentesimo = Decimal::fromInvariantString(QStringLiteral("0.01"));

// x / 100, exact
Decimal porCento(const Decimal &x) { return x * kCentesimo; }
// what a NUMERIC(18,6) column keeps of an unrounded value
Decimal seisCasas(const Decimal &x) { return x.roundHalfEven(6); }

QString dinheiro(const Decimal &v) { return ArredondarDinheiro(v).toString(2, QLatin1Char(',')); }

} // namespace

ItemNota CalcularItemNota(const ItemParaNota &item, const ParametrosNota &p, SomaLinhasNota *soma)
{
    const TributacaoItem &t = item.tributacao;
    ItemNota n;
    Decimal liquido = ArredondarDinheiro(item.valor - item.desconto, 4);
    liquido -= ArredondarDinheiro(porCento(p.descontoNF * liquido));
    n.valor = liquido;
    const Decimal exato = liquido * item.qtd;
    n.total = ArredondarDinheiro(exato);
    if (soma) {
        // the lines so far add up to their exact sum in cents, as the
        // order's total is that sum rounded once: the cent the rounding of
        // the lines before left over goes to this one, its net unit value
        // following its total
        soma->exato += exato;
        const Decimal ate = ArredondarDinheiro(soma->exato);
        const Decimal total = ate - soma->arredondado;
        soma->arredondado = ate;
        if (total != n.total && item.qtd.sign() > 0) {
            n.total = total;
            n.valor = total.divide(item.qtd, 6, Decimal::Rounding::HalfEven);
        }
    }
    liquido = n.valor;
    // a discount of the item or of the invoice is stated as the difference
    // between the price and the net unit value; a price merely rounded to
    // the invoice's places is no discount
    const bool comDesconto = item.desconto.sign() > 0 || p.descontoNF.sign() > 0;
    n.desconto = comDesconto ? item.valor - liquido : Decimal();
    if (n.desconto.sign() <= 0)
        n.desconto = Decimal();
    n.preco = n.desconto.sign() > 0 ? item.valor : liquido;

    n.aliquotaIcms = p.simples ? Decimal() : t.icms;
    Decimal percentualBase = p.simples ? Decimal() : t.bcIcms;
    n.baseIcms = n.aliquotaIcms > Decimal() ? n.total : Decimal();
    n.basePis = t.aliquotaPis > Decimal() ? n.total : Decimal();
    n.baseCofins = t.aliquotaCofins > Decimal() ? n.total : Decimal();
    n.baseIpi = t.aliquotaIpi > Decimal() ? n.total : Decimal();
    // the ICMS credit of a Simples company: only the CSOSNs that grant it
    // (101, 201, 900) carry it, on the item and in the invoice's text
    if (p.simples && p.consumidor) {
        n.baseSimples = t.icms > Decimal() ? n.total : Decimal();
        n.aliquotaSimples = t.icms;
        n.creditoSimples = ArredondarDinheiro(porCento(t.icms * n.baseSimples));
    } else if (p.simples) {
        n.baseSimples = n.total;
        n.aliquotaSimples = p.aliquotaCreditoSimples;
        if (t.cstIcms == 101 || t.cstIcms == 201 || t.cstIcms == 900)
            n.creditoSimples = ArredondarDinheiro(porCento(n.total * p.aliquotaCreditoSimples));
    }

    // the reduced base: the set's share of the base (a line without an ICMS
    // base keeps none), in cents as the document states it, so that the
    // line's ICMS and every sum of bases are worked from one amount
    if (percentualBase > Decimal() && percentualBase < kCem)
        n.baseIcms = ArredondarDinheiro(n.baseIcms - porCento(n.baseIcms * (kCem - percentualBase)));
    if (t.iva > Decimal() && !p.consumidor)
        n.baseSt = seisCasas(n.total + porCento(n.total * t.iva));

    n.pis = ArredondarDinheiro(porCento(n.basePis * t.aliquotaPis));
    n.cofins = ArredondarDinheiro(porCento(n.baseCofins * t.aliquotaCofins));
    n.ipi = ArredondarDinheiro(porCento(n.baseIpi * t.aliquotaIpi));
    n.icms = ArredondarDinheiro(porCento(n.baseIcms * n.aliquotaIcms));
    n.icmsCabecalho = ArredondarDinheiro(porCento(percentualBase * n.icms));
    return n;
}

void TotaisNota::somar(const ItemParaNota &item, const ItemNota &linha)
{
    produtos += linha.total;
    basePis += linha.basePis;
    baseCofins += linha.baseCofins;
    baseIpi += linha.baseIpi;
    baseSt += linha.baseSt;
    baseIcms += linha.baseIcms;
    pis += linha.pis;
    cofins += linha.cofins;
    ipi += linha.ipi;
    icms += linha.icmsCabecalho;
    pesoBruto += item.qtd * item.pesoBruto;
    pesoLiquido += item.qtd * item.pesoLiquido;
    creditoSimples += linha.creditoSimples;
    ++linhas;
}

std::vector<int> PartesDaNota(int itens, int maximo)
{
    std::vector<int> partes;
    for (int resto = itens; resto > 0; resto -= maximo)
        partes.push_back(std::min(resto, maximo));
    return partes;
}

QString MensagemSimplesNacional()
{
    return QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL e NAO GERA DIREITO A "
                          "CREDITO FISCAL DE ICMS, DE ISS E DE IPI");
}

QString MensagemAdicionalNota(bool simples, const Decimal &creditoSimples, const Decimal &aliquotaSimples,
                              const QString &mensagensFiscais)
{
    if (!simples)
        return QStringLiteral("\r\r") + mensagensFiscais;
    return QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL e NAO GERA DIREITO A "
                          "CREDITO FISCAL DE IPI.PERMITE O APROVEITAMENTO DO CREDITO DE ICMS NO VALOR DE R$...") +
           dinheiro(creditoSimples) + QStringLiteral("; CORRESPONDENTE A ALIQUOTA DE ... % ") +
           dinheiro(aliquotaSimples) + QStringLiteral(",") + QStringLiteral("NOS TERMOS DO ART. 23 DA LC 123/2006") +
           QStringLiteral("\r");
}

QString TextoMensagensFiscais(const std::vector<std::pair<int, int>> &mensagensItens,
                              const std::function<std::optional<QString>(int)> &textoDaMensagem, QStringList *avisos)
{
    QString memo;
    for (std::size_t i = 0; i < mensagensItens.size();) {
        const int codigo = mensagensItens[i].first;
        QString linha = QStringLiteral("ITEN(s) ");
        for (; i < mensagensItens.size() && mensagensItens[i].first == codigo; ++i)
            linha += QString::number(mensagensItens[i].second) + QStringLiteral(", ");
        const std::optional<QString> texto = textoDaMensagem(codigo);
        if (!texto) {
            if (avisos)
                *avisos << QStringLiteral("Mensagem fiscal não encontrada !!!");
            continue;
        }
        memo += linha + QLatin1Char(' ') + *texto + QStringLiteral("\r\n");
    }
    return memo;
}
