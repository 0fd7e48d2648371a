/*
 * Works out the money of an invoice's items in two passes, then adds it up. CalcularItensNFe first
 * rounds the lines, since RatearNFe needs them all as weights before it can spread the invoice's
 * charges and discount. The second pass takes each line with its shares and fills the tax groups
 * its CST or CSOSN selects. A group not selected stays at zero, so SomarItensNFe adds the items
 * without looking at their codes.
 */
#include "nfe_item_values.h"

namespace
{

const Decimal kCem(100);
const Decimal kCentesimo = Decimal::fromInvariantString(QStringLiteral("0.01"));

// a / b to the places the rounding that follows needs
Decimal dividir(const Decimal &a, const Decimal &b) { return a.divide(b, 16, Decimal::Rounding::HalfEven); }

Decimal porCento(const Decimal &base, const Decimal &aliquota) { return ArredondarDinheiro(base * aliquota * kCentesimo); }

// PIS and COFINS carry an amount in their Aliq and Outr groups only
bool pisComValor(int cst)
{
    // CST 3 to 9 fall outside, so their amount stays zero even when a base and a rate are filled
    // in.
    return cst == 1 || cst == 2 || (cst >= 49 && cst <= 56) || (cst >= 60 && cst <= 67) || (cst >= 70 && cst <= 75) ||
           cst == 98 || cst == 99;
}

} // namespace

bool IcmsProprioNFe(int cst) { return cst == 0 || cst == 10 || cst == 20 || cst == 51 || cst == 70 || cst == 90; }
bool SubstituicaoNFe(int cst) { return cst == 10 || cst == 30 || cst == 70 || cst == 201 || cst == 202 || cst == 203; }
bool RetidoNFe(int cst) { return cst == 60 || cst == 500; }
bool CreditoSimplesNFe(int cst) { return cst == 101 || cst == 201 || cst == 900; }

std::vector<Decimal> RatearNFe(const Decimal &valor, const std::vector<Decimal> &pesos)
{
    std::vector<Decimal> r(pesos.size());
    if (pesos.empty())
        return r;
    Decimal soma;
    for (const Decimal &p : pesos)
        soma += p;
    const Decimal total = ArredondarDinheiro(valor);
    Decimal dado;
    // 10.00 over weights 1, 1, 1 gives 3.33, 3.33 and, as the remainder, 3.34, so the shares add
    // up to the value exactly. Weights that sum to zero skip the division.
    if (soma.sign() > 0)
        for (std::size_t i = 0; i + 1 < pesos.size(); ++i) {
            r[i] = ArredondarDinheiro(dividir(total * pesos[i], soma));
            dado += r[i];
        }
    r.back() = total - dado;
    return r;
}

std::vector<ItemNFeValores> CalcularItensNFe(const std::vector<ItemNFeEntrada> &itens, const RateioNFe &rateio)
{
    std::vector<ItemNFeValores> v(itens.size());
    // each item's line: its unit value after its own discount times its quantity
    std::vector<Decimal> pesos;
    pesos.reserve(itens.size());
    for (std::size_t i = 0; i < itens.size(); ++i) {
        pesos.push_back(ArredondarDinheiro(itens[i].unitario * itens[i].qtd));
        // With 3 units at 9.00 after a discount of 1.00, the line is 27.00 and vProd 30.00; the
        // difference of 3.00 goes to vDesc. Without a discount the rounded line is reused, which
        // keeps that difference at exactly zero.
        v[i].vProd = itens[i].descontoUnitario.isZero()
                         ? pesos.back()
                         : ArredondarDinheiro((itens[i].unitario + itens[i].descontoUnitario) * itens[i].qtd);
    }
    const std::vector<Decimal> fretes = RatearNFe(rateio.frete, pesos);
    const std::vector<Decimal> seguros = RatearNFe(rateio.seguro, pesos);
    const std::vector<Decimal> outras = RatearNFe(rateio.outras, pesos);
    const std::vector<Decimal> descontos = RatearNFe(rateio.desconto, pesos);
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const ItemNFeEntrada &e = itens[i];
        ItemNFeValores &x = v[i];
        x.vFrete = fretes[i];
        x.vSeg = seguros[i];
        x.vOutro = outras[i];
        const Decimal &linha = pesos[i];
        x.vDesc = x.vProd - linha + descontos[i];
        // the share of the line that bears ICMS, and the line less the invoice's discount
        const Decimal liquido = linha - descontos[i];
        // A line of 100.00 with a 10.00 share of the discount turns a base of 60.00 into 54.00. A
        // zero line cannot be divided by, so its base is only rounded.
        auto semDesconto = [&](const Decimal &base) {
            if (descontos[i].isZero() || linha.isZero())
                return ArredondarDinheiro(base);
            return ArredondarDinheiro(dividir(base * liquido, linha));
        };
        if (e.baseIcms.sign() > 0)
            x.vBCUFDest = semDesconto(e.baseIcms);
        if (IcmsProprioNFe(e.cst) && e.baseIcms.sign() > 0) {
            x.vBC = x.vBCUFDest;
            // Base and line are both taken before the invoice's discount: 60.00 of 100.00 is a
            // reduction of 40, whatever the discount.
            if (linha > e.baseIcms)
                x.pRedBC = ArredondarDinheiro(kCem - dividir(e.baseIcms * kCem, linha), 4);
            x.vICMS = porCento(x.vBC, e.aliquotaIcms);
        }
        if (SubstituicaoNFe(e.cst) && e.baseSt.sign() > 0) {
            Decimal base = semDesconto(e.baseSt);
            if (e.reducaoBaseSt.sign() > 0)
                base = ArredondarDinheiro(base * (kCem - e.reducaoBaseSt) * kCentesimo);
            x.vBCST = base;
            // Needs vICMS from the block above, which CST 30 leaves at zero. A base of 150.00 at
            // 18 gives 27.00; less 12.00 of own ICMS the ST is 15.00, and a negative result
            // becomes zero.
            const Decimal proprio = e.cst > 200 ? porCento(liquido, e.aliquotaPropriaSt) : x.vICMS;
            const Decimal st = porCento(base, e.aliquotaSt) - proprio;
            x.vICMSST = st.sign() > 0 ? st : Decimal();
        }
        if (RetidoNFe(e.cst)) {
            x.vBCSTRet = ArredondarDinheiro(e.baseSt);
            x.pST = e.aliquotaSt;
            // The amount kept with the invoice wins; the rate is applied only when that amount is
            // not above zero.
            x.vICMSSTRet = e.substituicao.sign() > 0 ? ArredondarDinheiro(e.substituicao)
                                                     : porCento(x.vBCSTRet, e.aliquotaSt);
        }
        if (pisComValor(e.cstPis))
            x.vPIS = porCento(e.basePis, e.aliquotaPis);
        if (pisComValor(e.cstCofins))
            x.vCOFINS = porCento(e.baseCofins, e.aliquotaCofins);
        if (e.comIpi)
            x.vIPI = porCento(e.baseIpi, e.aliquotaIpi);
        if (CreditoSimplesNFe(e.cst)) {
            x.pCredSN = e.aliquotaCreditoSN;
            x.vCredICMSSN = porCento(linha, e.aliquotaCreditoSN);
        }
    }
    return v;
}

TotaisNFe SomarItensNFe(const std::vector<ItemNFeValores> &valores)
{
    TotaisNFe t;
    // The items are already rounded, so plain sums agree with them to the cent.
    for (const ItemNFeValores &x : valores) {
        t.vBC += x.vBC;
        t.vICMS += x.vICMS;
        t.vBCST += x.vBCST;
        t.vST += x.vICMSST;
        t.vProd += x.vProd;
        t.vFrete += x.vFrete;
        t.vSeg += x.vSeg;
        t.vDesc += x.vDesc;
        t.vIPI += x.vIPI;
        t.vPIS += x.vPIS;
        t.vCOFINS += x.vCOFINS;
        t.vOutro += x.vOutro;
        t.vCredICMSSN += x.vCredICMSSN;
    }
    return t;
}
