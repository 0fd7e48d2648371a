// 200,000 item and analytic-total lines (C170 and C190) written from filled
// records to a SPED Fiscal file, block 9 and the rename included.
#include "taxbooks/sped/sped_fiscal.h"
#include "taxbooks/sped/sped_fiscal_records.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Measures the record and file layer alone: no database is read, and the values repeat from line
// to line.
void BM_DuzentasMilLinhasC170eC190(benchmark::State &state)
{
    QTemporaryDir dir;
    // Parsed once outside the loop, so turning text into decimals is not part of the time.
    const Decimal qtd = Decimal::fromString("2.5"), preco = Decimal::fromString("123.45"),
                  aliq = Decimal::fromString("18"), icms = Decimal::fromString("55.55");
    for (auto _ : state) {
        TSpedFiscal sped;
        sped.Pasta = dir.path();
        sped.Arquivo = "SPED.txt";
        sped.Abertura();
        TRegistro0000(sped).set("NOME", "Empresa").Gravar();
        sped.FecharBloco0();
        sped.AberturaBlocoC("0");
        TRegistroC170 c170(sped);
        TRegistroC190 c190(sped);
        // Each turn writes one C170 and one C190, so 100,000 turns give the 200,000 lines reported
        // at the end.
        for (int i = 0; i < 100'000; ++i) {
            // Item numbers stay within 1 to 990: i = 989 gives 990 and i = 990 gives 1 again.
            c170.set("NUM_ITEM", i % 990 + 1).set("COD_ITEM", QString::number(i % 5000)).set("QTD", qtd);
            c170.set("UNID", "UN").set("VL_ITEM", preco).set("CST_ICMS", 0).set("CFOP", 5102);
            c170.set("VL_BC_ICMS", preco).set("ALIQ_ICMS", aliq).set("VL_ICMS", icms).set("CST_PIS", 1);
            c170.set("CST_COFINS", 1).Gravar();
            c190.set("CST_ICMS", 0).set("CFOP", 5102).set("ALIQ_ICMS", aliq).set("VL_OPR", preco);
            c190.set("VL_BC_ICMS", preco).set("VL_ICMS", icms).Gravar();
        }
        sped.FecharBlocoC();
        sped.Fechar();
    }
    // Counts only the C170 and C190 lines, not the opening, closing and block 9 lines also written
    // in that time.
    state.SetItemsProcessed(state.iterations() * 200'000);
}
BENCHMARK(BM_DuzentasMilLinhasC170eC190)->Unit(benchmark::kMillisecond);

} // namespace
