// The amounts of an NF-e's items and of its totals, worked out once with
// the one money rounding (ArredondarDinheiro), so that every total of the
// document is the sum of what its items carry and the invoice's total
// follows the layout's formula, as the authority checks them:
// - vProd of an item is its price times its quantity and its vDesc what
//   its own discount takes off that (vProd less its unit value after the
//   discount times its quantity, the line); the invoice's freight,
//   insurance, other costs and discount are spread over the items in
//   proportion to their lines, the last item taking what the rounding
//   leaves, the discount's share added to vDesc;
// - the invoice's discount leaves the ICMS base: the item's base keeps its
//   share of the line (a reduced base keeps its reduction) over the line
//   less that share; the item's own discount is already out of its bases;
// - ICMS, ST, PIS, COFINS and IPI amounts are base times rate; the ST
//   amount is the ST base (after its reduction) times the destination's
//   rate less the issuer's own ICMS on the operation: the item's ICMS (CST
//   10, 70; none under CST 30) or, for a Simples issuer (CSOSN 201, 202,
//   203), the line less its discount at the rate of its ALIQUOTA code, an
//   amount the document carries nowhere else;
// - an amount counts in a total only when the item's group carries it
//   (CST 40 has no base, CST 60 its retained ST, which no total adds).
// Pure: no database, no XML.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <vector>

// one item as the invoice keeps it
struct ItemNFeEntrada {
    int cst = 0;             // the ICMS CST, or the CSOSN (101 and above)
    Decimal qtd, unitario;   // the unit value after the item's discount
    Decimal descontoUnitario; // the item's own discount per unit: its price is unitario plus this
    Decimal baseIcms;        // the invoice's ICMS base of the line (its total, or the reduced share)
    Decimal aliquotaIcms;
    Decimal basePis, aliquotaPis, baseCofins, aliquotaCofins;
    int cstPis = 0, cstCofins = 0;
    bool comIpi = false;     // the item carries an IPI group of the taxed kind
    Decimal baseIpi, aliquotaIpi;
    Decimal baseSt;          // the invoice's ST base (before its reduction)
    Decimal reducaoBaseSt;   // pRedBCST, in percent
    Decimal aliquotaSt;      // pICMSST: the destination's internal rate
    Decimal substituicao;    // the ST amount the invoice keeps (a CST 60 line: the ST retained before)
    Decimal aliquotaCreditoSN; // pCredSN of a Simples company's item
    // the rate of the item's ALIQUOTA code: a Simples issuer's own ICMS on
    // the operation (CSOSN 201, 202, 203), worked only to be taken off its ST
    Decimal aliquotaPropriaSt;
};

// what the item's groups carry
struct ItemNFeValores {
    Decimal vProd, vFrete, vSeg, vOutro, vDesc;
    Decimal vBC, pRedBC, vICMS;           // the own ICMS (CST 00, 10, 20, 51, 70, 90)
    Decimal vBCUFDest;                    // the line's ICMS base less its discount, whatever its CST or CSOSN:
                                          // the destination state's share of an interstate sale to a final consumer
    Decimal vBCST, vICMSST;               // the ST of CST 10, 30, 70 and CSOSN 201, 202, 203
    Decimal vBCSTRet, pST, vICMSSTRet;    // the ST retained before (CST 60, CSOSN 500)
    Decimal vPIS, vCOFINS, vIPI;
    Decimal pCredSN, vCredICMSSN;         // CSOSN 101, 201, 900
};

// what the invoice has to spread over its items
struct RateioNFe {
    Decimal frete, seguro, outras, desconto;
};

struct TotaisNFe {
    Decimal vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vIPI, vPIS, vCOFINS, vOutro;
    Decimal vCredICMSSN;
    // vProd - vDesc + vST + vFrete + vSeg + vOutro + vIPI (no II, FCP,
    // returned IPI or relief in these documents)
    Decimal vNF() const { return vProd - vDesc + vST + vFrete + vSeg + vOutro + vIPI; }
};

// `valor` spread in proportion to `pesos`, in cents, the last share taking
// the rest; all on the last one when the weights add up to nothing
std::vector<Decimal> RatearNFe(const Decimal &valor, const std::vector<Decimal> &pesos);

// the groups own ICMS, ST and retained ST of a CST or CSOSN
bool IcmsProprioNFe(int cst);
bool SubstituicaoNFe(int cst);
bool RetidoNFe(int cst);
bool CreditoSimplesNFe(int cst);

std::vector<ItemNFeValores> CalcularItensNFe(const std::vector<ItemNFeEntrada> &itens, const RateioNFe &rateio);
TotaisNFe SomarItensNFe(const std::vector<ItemNFeValores> &valores);
#pragma GCC visibility pop
