// Blocks G, H and K. G and K carry nothing here; H is the inventory at the
// date the form names (H005 and an H010 per product in stock), from the
// company's inventory snapshot of that date.
#include "taxbooks/sped/sped_fiscal_block_support.h"
#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/sped/sped_fiscal_run.h"

#include <vector>

using namespace SpedFiscalBlocos;

void GerarBlocoG(ExecucaoSpedFiscal &run)
{
    run.arquivo.AberturaBlocoG(QStringLiteral("1"));
    run.arquivo.FecharBlocoG();
}

void GerarBlocoK(ExecucaoSpedFiscal &run)
{
    run.arquivo.AberturaBlocoK(QStringLiteral("1"));
    run.arquivo.FecharBlocoK();
}

namespace {

struct ItemInventario {
    QString produto, unidade;
    Decimal quantidade, custo, valor;
};

// the snapshot's products in stock, by product: the unit cost rounded to
// cents and the item's value, that cost times the quantity, rounded to cents
std::vector<ItemInventario> ItensInventario(ExecucaoSpedFiscal &run)
{
    const auto q = Selecionar(run,
                              QStringLiteral("SELECT I.PRODUTO, P.MEDIDA, I.PCUSTO, I.ESTOQUE FROM INVENTARIO I "
                                             "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                             "WHERE I.EMPRESA = :EMPRESA AND I.DATA = :DATA AND I.ESTOQUE > 0 "
                                             "ORDER BY I.PRODUTO"),
                              {{"EMPRESA", run.empresa}, {"DATA", run.dataInventario}});
    std::vector<ItemInventario> itens;
    itens.reserve(q->RecordCount());
    for (int i = 0; i < q->RecordCount(); ++i) {
        const Linha l{*q, i};
        ItemInventario item{l.aparado("PRODUTO"), l.aparado("MEDIDA"), l.d("ESTOQUE"),
                            ArredondarDinheiro(l.d("PCUSTO")), {}};
        item.valor = ArredondarDinheiro(item.custo * item.quantidade);
        itens.push_back(std::move(item));
    }
    return itens;
}

} // namespace

void GerarBlocoH(ExecucaoSpedFiscal &run)
{
    TSpedFiscal &a = run.arquivo;
    const std::vector<ItemInventario> itens =
        run.inventario ? ItensInventario(run) : std::vector<ItemInventario>{};
    a.AberturaBlocoH(itens.empty() ? QStringLiteral("1") : QStringLiteral("0"));
    if (!itens.empty()) {
        // the total declared is the sum of the items written, so the two
        // always agree; the form shows it
        Decimal total;
        for (const ItemInventario &item : itens)
            total += item.valor;
        run.totalInventario = total.toDouble();

        TRegistroH005 h005(a);
        h005.set("DT_INV", run.dataInventario).set("VL_INV", total).set("MOT_INV", run.motivoInventario.left(2));
        h005.Gravar();
        TRegistroH010 h010(a);
        for (const ItemInventario &item : itens) {
            if (Cancelado(run))
                return;
            h010.set("COD_ITEM", item.produto).set("UNID", item.unidade);
            h010.set("QTD", item.quantidade).set("VL_UNIT", item.custo).set("VL_ITEM", item.valor);
            h010.set("IND_PROP", "0").set("COD_PART", QString()).set("TXT_COMPL", QString());
            h010.set("COD_CTA", "0").set("VL_ITEM_IR", Decimal());
            h010.Gravar();
        }
    }
    a.FecharBlocoH();
}
