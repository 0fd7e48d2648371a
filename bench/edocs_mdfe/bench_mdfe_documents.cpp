// Building and signing 1,000 MDF-e of 50 NF-e keys each, the batch of a busy
// day (aim: under 3 s for the whole batch); and the schema check of one.
#include "edocs/component/nfe_util.h"
#include "edocs/mdfe/mdfe_document.h"
#include "core/utils/nfe_key.h"
#include "nfe_test_signature.h"

#include <benchmark/benchmark.h>

namespace {

DadosMDFe manifesto(int numero)
{
    DadosMDFe d;
    d.chave = TMDFe::GerarChaveAcesso(QStringLiteral("PR"), QStringLiteral("12345678000195"), QDate(2026, 5, 20),
                                      QStringLiteral("58"), QStringLiteral("1"), numero, 1, 31415926);
    TIdentificacao &i = d.ide;
    i.cUF = QStringLiteral("41"), i.tpAmb = QStringLiteral("2"), i.serie = QStringLiteral("1");
    i.nMDF = QString::number(numero), i.cMDF = d.chave.mid(35, 8), i.cDV = d.chave.right(1);
    i.dhEmi = QStringLiteral("2026-05-20T14:30:00-03:00"), i.procEmi = QStringLiteral("0"), i.verProc = QStringLiteral("1.0.7");
    i.UFIni = QStringLiteral("PR"), i.UFFim = QStringLiteral("SP");
    d.carrega = {{QStringLiteral("4115200"), QStringLiteral("Maringa")}};
    TEmitente &e = d.emitente;
    e.CNPJ = QStringLiteral("12345678000195"), e.IE = QStringLiteral("9012345678"), e.xNome = QStringLiteral("FERRAGENS MODELO LTDA");
    e.xLgr = QStringLiteral("RUA DAS FLORES"), e.nro = QStringLiteral("100"), e.xBairro = QStringLiteral("CENTRO");
    e.cMun = QStringLiteral("4115200"), e.xMun = QStringLiteral("Maringa"), e.CEP = QStringLiteral("87010000"), e.UF = QStringLiteral("PR");
    TModal &m = d.modal;
    m.placa = QStringLiteral("ABC1234"), m.tara = Decimal(8000), m.capKG = Decimal(20000);
    m.xNome = QStringLiteral("JOSE DA SILVA"), m.CPF = QStringLiteral("12345678909"), m.UF = QStringLiteral("PR");
    TDescarga g{QStringLiteral("2"), QStringLiteral("3550308"), QStringLiteral("Sao Paulo"), {}, {}};
    for (int k = 1; k <= 50; ++k)
        g.chNFe << GerarChaveNFe(41, QStringLiteral("12345678000195"), 55, QDate(2026, 5, 2), 1, numero * 100 + k, 1,
                                 10203040 + k).mid(3);
    d.descarga = {g};
    d.tot.qNFe = 50, d.tot.vCarga = Decimal(12345), d.tot.qCarga = Decimal(1500);
    d.qrCode = QRCodeMDFe(EnderecoQRCodeMDFe(2), d.chave, QStringLiteral("2"));
    return d;
}

AssinadorTeste &assinador()
{
    static AssinadorTeste a;
    return a;
}

void BM_GerarEAssinar1000MDFe(benchmark::State &state)
{
    AssinadorTeste &a = assinador();
    if (!a.util) {
        state.SkipWithError("certificados de teste indisponíveis (openssl)");
        return;
    }
    std::vector<DadosMDFe> dados;
    for (int n = 1; n <= 1000; ++n)
        dados.push_back(manifesto(n));
    for (auto _ : state) {
        for (const DadosMDFe &d : dados) {
            int codigo = 0;
            QString mensagem;
            const QString assinado = a.util->Assinar(QString::fromUtf8(TMDFe::Gerar(d)), QStringLiteral("infMDFe"),
                                                     a.pki.nomeCertificado(), codigo, mensagem);
            if (codigo != nfecodigo::Assinado) {
                state.SkipWithError("manifesto não assinado");
                return;
            }
            benchmark::DoNotOptimize(assinado);
        }
    }
}
BENCHMARK(BM_GerarEAssinar1000MDFe)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ValidarMDFe(benchmark::State &state)
{
    AssinadorTeste &a = assinador();
    if (!a.util) {
        state.SkipWithError("certificados de teste indisponíveis (openssl)");
        return;
    }
    int codigo = 0;
    QString mensagem, erros;
    const QString assinado = a.util->Assinar(QString::fromUtf8(TMDFe::Gerar(manifesto(1))), QStringLiteral("infMDFe"),
                                             a.pki.nomeCertificado(), codigo, mensagem);
    for (auto _ : state) {
        if (NFeUtil::ValidaMDFe(assinado, mensagem, erros) != nfecodigo::Valido) {
            state.SkipWithError(mensagem.toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_ValidarMDFe)->Unit(benchmark::kMillisecond);

} // namespace
