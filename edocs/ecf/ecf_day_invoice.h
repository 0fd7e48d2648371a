// The day's outbound invoice row of a fiscal printer: the header (NF_SAIDA,
// numbered from the outbound-invoice sequence), one item per product total
// of the day (60D), and the invoice's summaries: ICMS rows by situation,
// CFOP and rate (NF_SAIDA_ESCRITURA), federal rows by PIS situation and
// CFOP (NF_SAIDA_FEDERAL), tax accumulators (NF_SAIDA_ACUMULADOR), with the
// totals written back on the header. The tax books read it like any other
// outbound invoice.
//
// The item values and the summaries are worked out here without the
// database (CalcularItemECF, CalcularEscrituracaoECF); NotaDiaECF writes
// them inside the import's transaction.
#pragma once
#pragma GCC visibility push(default)

#include "invoicing/invoice_book_rows_calc.h"
#include "registers/tax_set_lookup.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class Connection;
class Query;
struct Produto60D;

// what the printer's rate map (ECF_ALIQUOTA joined with the rate register)
// gives for a device rate code
struct AliquotaMapeada {
    int codigo = 0; // the system's rate code
    int st = 0;     // its ICMS situation
    Decimal icms;   // its percentage
    bool baseCalculo = false, substituicao = false, isento = false;
    QString descricao;
};
using MapaAliquotasECF = std::function<std::optional<AliquotaMapeada>(const QString &codigoDispositivo)>;

// The device code a rate field of a product total is looked up by
// ("F   " → "FF  ", "1700" → "1700"); empty for a field outside the table
// (and for "CANC").
QString CodigoDispositivo(const QString &situacao);

struct ItemNotaECF {
    int produto = 0;
    int cfop = 0;
    int cstIcms = 0, cstPis = 0, cstCofins = 0;
    Decimal quantidade;
    Decimal valorUnitario; // the total over the quantity, 14 places
    Decimal total;         // the record's value: the item's accounting value
    int aliquota = 0;      // the system's rate code
    Decimal aliquotaIcms, baseIcms; // percentage; base per unit, 5 places
    Decimal aliquotaPis, basePis, aliquotaCofins, baseCofins; // bases per unit, 5 places
    bool isento = false, substituicao = false; // flags of the rate code
    std::vector<AcumuladorLinha> acumuladores;  // of the tax set
};

// The item of a product total with its tax set, or none: "CANC" and a zero
// quantity write nothing. A rate field outside the table leaves the
// rate at 0 and says so in `aviso` (the field followed by ",Nao Localizado !!!").
std::optional<ItemNotaECF> CalcularItemECF(const Produto60D &p, const TributacaoItem &t, const MapaAliquotasECF &mapa,
                                           QString &aviso);

struct LinhaIcmsECF {
    int sequencia = 0, cst = 0, cfop = 0, aliquota = 0;
    Decimal percentual, valorContabil, baseCalculo, valorIcms, isentas, outras;
};
struct LinhaFederalECF {
    int cst = 0, cfop = 0;
    Decimal basePis, baseCofins, pis, cofins;
};
struct EscrituracaoNotaECF {
    std::vector<LinhaIcmsECF> icms;
    std::vector<LinhaFederalECF> federais;
    std::vector<LinhaAcumulador> acumuladores;
    // the header: accounting value (= total = products), ICMS base and
    // amount, exempt and other amounts (sums of the ICMS rows), PIS, COFINS
    Decimal total, baseIcms, valorIcms, isentas, outras, pis, cofins;
};

// The summaries of the day's items. ICMS rows: a rate with a percentage
// carries base and ICMS; without one the accounting value goes to ISENTAS
// for an exempt rate, else to OUTRAS for a substitution rate. PIS and
// COFINS are the bases times the quantity at their rates, each item
// rounded to cents.
EscrituracaoNotaECF CalcularEscrituracaoECF(const std::vector<ItemNotaECF> &itens);

// the reduction of the day the header takes its numbers from
struct CabecalhoNotaECF {
    int empresa = 0;
    int transacao = 0, cliente = 0, modelo = 0;
    QDate dia;
    int cooInicial = 0, cooFinal = 0, crz = 0;
    int lancamentoContabil = 0;
    QString usuario, terminal;
};

// The writer of the day invoices of one import, its statements prepared
// once, on the import's connection and transaction.
class NotaDiaECF
{
public:
    explicit NotaDiaECF(Connection &c);
    ~NotaDiaECF();

    // GerarNF: the header under a new number (LancamentoNFSaida); answers it
    int GerarNF(const CabecalhoNotaECF &h);
    // ImportarProdutos: one item, numbered from 1 within the invoice
    void ImportarProduto(int empresa, int numero, int item, const ItemNotaECF &i);
    // GerarEscrituracao: the summaries of the items and the header's totals
    EscrituracaoNotaECF GerarEscrituracao(int empresa, int numero, const std::vector<ItemNotaECF> &itens);

    // the accumulators of a tax set (cached for the import)
    const std::vector<AcumuladorLinha> &Acumuladores(const TributacaoItem &t);

private:
    Connection &c_;
    std::unique_ptr<Query> cabecalho_, item_, icms_, federal_, acumulador_, totais_, acumuladores_;
    std::map<std::tuple<int, int, int, int>, std::vector<AcumuladorLinha>> cacheAcumuladores_;
};
#pragma GCC visibility pop
