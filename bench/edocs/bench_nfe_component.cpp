// Signing and validating NF-e documents of 20 items, as a batch of 1,000
// would be (aim: well under 5 s for the whole batch, the writing included
// elsewhere).
#include "edocs/component/nfe_util.h"
#include "nfe_test_signature.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Ambiente : AssinadorTeste {
    QString documento; // 20 items
    bool ok = false;

    Ambiente()
    {
        if (!util)
            return;
        QFile f(QStringLiteral(ERP_EDOCS_FIXTURES "/nfe_minima.xml"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        documento = QString::fromUtf8(f.readAll());
        const qsizetype de = documento.indexOf(QLatin1String("<det ")), ate = documento.indexOf(QLatin1String("<total>"));
        const QString item = documento.mid(de, ate - de);
        for (int i = 2; i <= 20; ++i)
            documento.insert(documento.indexOf(QLatin1String("<total>")),
                             QString(item).replace(QLatin1String("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i)));
        ok = true;
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

void BM_AssinarEValidarNFe(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.ok) {
        state.SkipWithError("certificados de teste indisponíveis (openssl)");
        return;
    }
    for (auto _ : state) {
        int codigo = 0, erros = 0;
        QString mensagem, lista;
        const QString assinado = a.assinar(a.documento, codigo, mensagem);
        const int valido = a.util->ValidaXML(assinado, 68, mensagem, erros, lista);
        if (codigo != nfecodigo::Assinado || valido != nfecodigo::Valido) {
            state.SkipWithError("documento não assinado ou inválido");
            return;
        }
        benchmark::DoNotOptimize(assinado);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AssinarEValidarNFe)->Unit(benchmark::kMillisecond)->Iterations(1000);

} // namespace
