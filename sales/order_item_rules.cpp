/*
 * Works out the price, discount and commission of an order item and checks the item before it is
 * accepted, without touching database or screen. The order grid and the item form have separate
 * functions, which differ in the base price, in rounding and in the cases they leave alone. They
 * build a ValoresItem from the product or change the caller's in place, so each typed field is
 * applied to the values left by the one before. Warnings and refusals come back as enum values,
 * flags or finished texts. No state is kept between calls.
 */
#include "order_item_rules.h"

#include "core/report/format_float.h"

#include <algorithm>

namespace {

using D = Decimal;
const D cem(100);
// places of the percentages the rules keep unrounded
constexpr int kCasasPercentual = 10;

D percentualDe(const D &parte, const D &todo) { return (parte * cem).divide(todo, kCasasPercentual, D::Rounding::HalfEven); }
// Rounded once, at the end: 7.5% of 19.90 is 1.4925, which becomes 1.49.
D parteDe(const D &valor, const D &percentual) { return Arredondar2(valor * percentual * D::fromString(QStringLiteral("0.01"))); }

void semDesconto(ValoresItem &item)
{
    item.desconto = D();
    item.descontoPercentual = D();
}

} // namespace

Decimal Arredondar2(const Decimal &v) { return ArredondarDinheiro(v); }

ValoresItem ItemDoProdutoNaGrade(const ProdutoDoPedido &p)
{
    ValoresItem i;
    i.valor = Arredondar2(p.precoAtacado);
    i.custo = Arredondar2(p.custo);
    i.descontoPercentual = p.bonificacao;
    i.desconto = parteDe(i.valor, p.bonificacao);
    i.comissao = Arredondar2(p.comissao);
    return i;
}

AvisoPreco PrecoDigitadoNaGrade(ValoresItem &item, const Decimal &precoTabela, const Decimal &descontoPermitido)
{
    // A price of 0 or less leaves the item as it is and gives no warning.
    if (!(item.valor > D()))
        return AvisoPreco::Nenhum;
    if (precoTabela.isZero())
        return AvisoPreco::SemPrecoVenda;
    // With a table price of 100 and 90 typed, the discount becomes 10.00, the percentage 10 and
    // the price goes back to 100.00, so the net price is still the 90 typed. The difference has to
    // be taken before valor is overwritten.
    if (precoTabela > item.valor) {
        const D diferenca = precoTabela - item.valor;
        item.desconto = Arredondar2(diferenca);
        item.descontoPercentual = percentualDe(diferenca, precoTabela);
        item.valor = Arredondar2(precoTabela);
        // The item already carries the excessive discount when this warning is returned; nothing
        // is undone here.
        if (descontoPermitido < item.descontoPercentual)
            return AvisoPreco::DescontoNaoPermitido;
        return AvisoPreco::Nenhum;
    }
    semDesconto(item); // above the table price there is no discount
    return AvisoPreco::Nenhum;
}

void PercentualDigitadoNaGrade(ValoresItem &item, const Decimal &precoTabela)
{
    if (item.descontoPercentual > D())
        item.desconto = parteDe(precoTabela, item.descontoPercentual);
    else
        semDesconto(item);
}

void DescontoDigitadoNaGrade(ValoresItem &item, const Decimal &precoTabela)
{
    if (!(item.desconto > D()))
        return;
    // The percentage is 100 less the share that is still paid: table price 80 and discount 20
    // leave 60, which is 75%, so the result is 25. Testing for a table price above 0 also keeps
    // the division from meeting a zero.
    if (precoTabela > D())
        item.descontoPercentual = cem - percentualDe(precoTabela - item.desconto, precoTabela);
    else
        semDesconto(item);
}

QString TextoAvisoPreco(AvisoPreco aviso, const Decimal &descontoPermitido)
{
    switch (aviso) {
    case AvisoPreco::SemPrecoVenda:
        return QStringLiteral("Atenção:Produto sem preço de venda !!!\n\nCorrigir no cadastro do produto !");
    case AvisoPreco::DescontoNaoPermitido:
        return QStringLiteral("Atenção: Valor não permitido !\nDesconto Permitido ") +
               FormatFloat(QStringLiteral("##0.00"), descontoPermitido) + QStringLiteral("%");
    case AvisoPreco::Nenhum:
        break;
    }
    return QString();
}

ValoresItem ItemDoProdutoNoFormulario(const ProdutoDoPedido &p, const Decimal &comissaoVendedor,
                                      const CondicoesPlano &plano)
{
    D preco = Arredondar2(p.precoTabela);
    D percentual, desconto;
    // Just one of the three terms is applied. At a price of 200, a plan discount of 5% gives 10.00
    // and a bonus of 8% is then ignored. A surcharge of 3% counts when neither discount exists,
    // and it raises the price itself to 206.00 instead of filling a discount field.
    if (plano.desconto > D()) {
        percentual = plano.desconto;
        desconto = parteDe(preco, percentual);
    } else if (p.bonificacao > D()) {
        percentual = p.bonificacao;
        desconto = parteDe(preco, percentual);
    } else if (plano.acrescimo > D()) {
        preco = Arredondar2(preco + parteDe(preco, plano.acrescimo));
    }
    ValoresItem i;
    i.valor = Arredondar2(preco);
    i.descontoPercentual = Arredondar2(percentual);
    i.desconto = Arredondar2(desconto);
    i.custo = Arredondar2(p.custo);
    // A product commission of 0 means none of its own, so the salesperson's is used; the grid
    // version has no such fallback.
    i.comissao = p.comissao.isZero() ? comissaoVendedor : p.comissao;
    return i;
}

void PrecoDigitadoNoFormulario(ValoresItem &item, const Decimal &precoTabela)
{
    if (!(precoTabela > D::fromString(QStringLiteral("0.01"))))
        return;
    // The old discount is cleared first, so a price at or above the table price ends with none. A
    // lower one sets it again: table price 50.00 and 45.00 typed give a discount of 5.00, 10.00%
    // and a price of 50.00.
    semDesconto(item);
    if (precoTabela > item.valor) {
        // Both discount fields are worked out from the typed price, so they must be set before
        // valor takes the table price.
        item.desconto = Arredondar2(precoTabela - item.valor);
        item.descontoPercentual = Arredondar2(cem - percentualDe(item.valor, precoTabela));
        item.valor = Arredondar2(precoTabela);
    }
}

bool DescontoDigitadoNoFormulario(ValoresItem &item, const Decimal &precoTabela)
{
    if (precoTabela.isZero())
        return false;
    // Rounded to 2 decimals, unlike in the grid: a discount of 10 on 30 is stored as 33.33. The
    // discount typed by the user stays as it is.
    item.descontoPercentual = Arredondar2(percentualDe(item.desconto, precoTabela));
    return true;
}

bool PercentualDigitadoNoFormulario(ValoresItem &item, const Decimal &precoTabela)
{
    if (!(precoTabela > D()))
        return false;
    item.desconto = parteDe(precoTabela, item.descontoPercentual);
    return true;
}

ComissaoCalculada ComissaoProporcional(const Decimal &descontoPermitido, const Decimal &comissao,
                                       const Decimal &precoLiquido, const Decimal &precoTabela,
                                       const Decimal &comissaoVendedor)
{
    ComissaoCalculada r;
    // This case comes before the price checks, and the commission keeps its initial 0 whatever the
    // product's commission is.
    if (!(comissaoVendedor > D())) {
        r.caso = ComissaoCalculada::Zerada;
        return r;
    }
    r.comissao = comissao;
    // At or above the table price, or when either price is not above 0, the commission passes
    // through as Mantida. This also keeps a zero table price out of the division below.
    if (!(precoLiquido > D()) || precoLiquido >= precoTabela || !(precoTabela > D()))
        return r;
    r.descontoEfetivo = Arredondar2(percentualDe(Arredondar2(precoTabela - precoLiquido), precoTabela));
    // Table price 100 and net price 88 make an effective discount of 12.00%. With 10% permitted, a
    // commission of 5 loses the 2 points in excess and becomes 3.00. With 15% permitted nothing is
    // taken off, but 5 is less than 12, so the user is asked and the result still holds 5.
    if (r.descontoEfetivo > descontoPermitido) {
        r.caso = ComissaoCalculada::Reduzida;
        r.comissao = Arredondar2(comissao - (r.descontoEfetivo - descontoPermitido));
        if (!(r.comissao > D()))
            r.comissao = D();
    } else if (comissao < r.descontoEfetivo) {
        r.caso = ComissaoCalculada::Perguntar;
    }
    return r;
}

QString PerguntaZerarComissao(const ComissaoCalculada &c)
{
    const QString mascara = QStringLiteral("0.00");
    return QStringLiteral("O Desconto é maior que a comissão !\nDeseja zerar a comissão do vendedor ?\nDesconto %:") +
           FormatFloat(mascara, c.descontoEfetivo) + QStringLiteral("\nComissão %") + FormatFloat(mascara, c.comissao);
}

ValidacaoItem ValidarItem(const ItemAValidar &item)
{
    ValidacaoItem r;
    const QString naoValida = QStringLiteral("\nNão consegue validar a nota fiscal !");
    const QString ncm = item.ncm.trimmed();
    bool ncmNumerico = false;
    // The flag tells a real zero from text that is no number, for which the conversion also
    // returns 0.
    const long long ncmValor = ncm.toLongLong(&ncmNumerico);
    // At most one NCM warning is added, and none of them stops the checks: eight zeros are
    // reported as zero, not as a wrong length.
    if (item.ncm.isEmpty() || ncm.isEmpty())
        r.avisos << QStringLiteral("Produto sem NCM !") + naoValida;
    else if (ncmNumerico && ncmValor == 0)
        r.avisos << QStringLiteral("Produto com NCM Zerado !") + naoValida;
    else if (ncm.size() != 8)
        r.avisos << QStringLiteral("Produto com NCM errado !") + naoValida;

    // Fills in the result and hands back a copy, so warnings gathered so far go out with the
    // refusal. The first refusal ends the checks, and later fields are not looked at.
    auto recusar = [&](const char *texto, const char *campo) {
        r.recusa = QString::fromUtf8(texto);
        r.campo = QString::fromLatin1(campo);
        return r;
    };
    if (!item.qtd)
        return recusar("A quantidade não deve ficar em branco !!!", "QTD");
    if (!(*item.qtd > D())) {
        r.zerarQtd = true;
        return recusar("A quantidade não deve ficar menor que zero !!!", "QTD");
    }
    if (!item.desconto) {
        r.zerarDesconto = true;
        return recusar("O Valor do desconto não deve ficar em branco !!!", "DESCONTO");
    }
    if (!item.descontoPercentual)
        return recusar("O Valor do desconto percentual não deve ficar em branco !!!", "DESCONTO_PERCENTUAL");
    if (!item.comissao)
        return recusar("O comissão não deve ficar em branco !!!", "COMISSAO");
    // Only a warning, and none for a supervisor. The optionals can be read here because the empty
    // ones have already returned above.
    if (*item.descontoPercentual > item.descontoPermitido && !item.supervisor)
        r.avisos << item.usuario + QStringLiteral(",Solicite a senha do supervisor !!!\n\nDesconto Excedido !!!");
    if (!(item.valor > D()))
        return recusar("Informe o valor unitário !!!", "VALOR");
    // The check looks at the quantity alone; the net price is passed for the total shown in the
    // text.
    const QString total = ValidarTotalItem(*item.qtd, item.valor - item.descontoLiquido, item.usuario);
    if (!total.isEmpty()) {
        r.recusa = total;
        r.campo = QStringLiteral("QTD");
        return r;
    }
    r.aceito = true;
    return r;
}

QString ValidarTotalItem(const Decimal &qtd, const Decimal &precoLiquido, const QString &usuario)
{
    // A quantity passes when rounding to 4 places does not change it: 1.2345 stays equal, while
    // 1.23456 becomes 1.2346 and is refused.
    if (qtd.roundHalfEven(4) == qtd)
        return QString();
    return usuario + QStringLiteral(",Exite uma diferença no total calculado (Valor Unitário X Quantidade).\n"
                                    "informe no campo quantidade no máximo 4 casas após a virgula !\n"
                                    "Valor Total Calculado R$:") +
           FormatFloat(QStringLiteral("#,###,##0.00"), qtd * precoLiquido) +
           QStringLiteral("\n\nQuantidade informada = ") + qtd.toString(QLatin1Char(','));
}

bool PrepararGravacaoItem(ValoresItem &item, const Decimal &precoTabela, bool supervisor, QString &recusa)
{
    if (!(item.valor > D())) {
        recusa = QStringLiteral("Informe o Preço de Venda !!!");
        return false;
    }
    // One cent of tolerance: at a table price of 10.00, a price of 10.01 keeps its discounts and
    // 10.02 loses them. The item is changed in place, so this has to run before its values are
    // written.
    if (!supervisor && item.valor > precoTabela + D::fromString(QStringLiteral("0.01")))
        semDesconto(item);
    return true;
}

int ItemComProduto(const std::vector<std::pair<int, int>> &itensProdutos, int produto, int itemAtual)
{
    // The current item is skipped so that it does not count as a repeat of itself. With several
    // matches the first in list order is returned.
    for (const auto &[item, p] : itensProdutos)
        if (p == produto && item != itemAtual)
            return item;
    return 0;
}

QString TextoProdutoRepetido(int item, const QString &descricao)
{
    return QStringLiteral("Atenção: Esse Produto Já Está No Pedido !!!\nITEM : ") + QString::number(item) +
           QStringLiteral("\nPRODUTO:") + descricao;
}

// Relies on the list ending with the highest number. Gaps are not filled: 1, 2, 5 gives 6.
int ProximoItem(const std::vector<int> &itens) { return itens.empty() ? 1 : itens.back() + 1; }
