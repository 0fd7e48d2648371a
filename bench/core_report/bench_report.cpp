// A 10,000-row report of the standard frame (about 180 pages): writing it
// into the page grid, and turning it into PDF and into the Epson stream.
#include "core/report/epson_writer.h"
#include "bench_main.h"
#include "core/report/pdf_export.h"
#include "core/report/report_output.h"
#include "core/report/standard_report.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
const QString Sql = QStringLiteral("SELECT EMISSAO, PEDIDO, CLIENTE, RAZAO, PLANO, TOTAL FROM PEDIDO");

class Faturamento : public StandardReport
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override
    {
        return {QStringLiteral("EMISSAO    PEDIDO  CLIENTE  RAZAO SOCIAL                   PLANO PAGAMENTO                 TOTAL")};
    }
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override { return {{Sql, {}}}; }
    QList<ColunaRelatorio> colunas() const override
    {
        ColunaRelatorio cliente = ColunaRelatorio::zeros(QStringLiteral("CLIENTE"), 20, 5);
        cliente.sufixo = QStringLiteral("-");
        return {ColunaRelatorio::data(QStringLiteral("EMISSAO"), 1),
                ColunaRelatorio::zeros(QStringLiteral("PEDIDO"), 12, 7),
                cliente,
                ColunaRelatorio::texto(QStringLiteral("RAZAO"), 26, 32),
                ColunaRelatorio::texto(QStringLiteral("PLANO"), 60, 25),
                ColunaRelatorio::valor(QStringLiteral("TOTAL"), 87, QStringLiteral("###,##0.00"), true)};
    }
    CabecalhoPadrao cabecalho() const override
    {
        CabecalhoPadrao c = StandardReport::cabecalho();
        c.formaEmpresa = FormaEmpresa::NegritoAzul;
        return c;
    }
};

struct Dados {
    FonteMemoria fonte;
    Dados()
    {
        ReportTable t;
        t.campos = {QStringLiteral("EMISSAO"), QStringLiteral("PEDIDO"), QStringLiteral("CLIENTE"),
                    QStringLiteral("RAZAO"), QStringLiteral("PLANO"), QStringLiteral("TOTAL")};
        for (int i = 0; i < kRows; ++i)
            t.linhas.push_back({QDate(2018, 1, 1).addDays(i / 60), i + 1, i % 997,
                                QStringLiteral("CLIENTE %1 COMERCIO DE ALIMENTOS LTDA").arg(i),
                                QStringLiteral("30/60/90 DIAS"),
                                QVariant::fromValue(Decimal::fromScaled(100 + i * 37 % 900000, 2))});
        fonte.tabelas[Sql] = t;
    }
};

Dados &dados()
{
    static Dados d;
    return d;
}

void rodar(Faturamento &r)
{
    r.setFonte(&dados().fonte);
    r.contexto.EmpresaAtual = 1;
    r.contexto.EmpresaFantasia = QStringLiteral("COMERCIAL EXEMPLO");
    r.textoInicio = QStringLiteral("01/01/2018");
    r.textoFinal = QStringLiteral("31/12/2018");
    r.Imprimir();
}

void BM_WriteReport10000Rows(benchmark::State &st)
{
    Faturamento r;
    for (auto _ : st) {
        rodar(r);
        benchmark::DoNotOptimize(r.RELATORIO.Documento().pageCount());
    }
    st.counters["pages"] = r.RELATORIO.Documento().pageCount();
}

void BM_ExportPdf10000Rows(benchmark::State &st)
{
    Faturamento r;
    rodar(r);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faturamento.pdf"));
    for (auto _ : st)
        ExportarPDF(r.RELATORIO.Documento(), pdf);
    st.counters["pages"] = r.RELATORIO.Documento().pageCount();
    st.counters["MB"] = QFileInfo(pdf).size() / 1e6;
}

void BM_EpsonStream10000Rows(benchmark::State &st)
{
    Faturamento r;
    rodar(r);
    qsizetype bytes = 0;
    for (auto _ : st) {
        const QByteArray b = EpsonStream(r.RELATORIO.Documento());
        bytes = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    st.counters["MB"] = bytes / 1e6;
}

BENCHMARK(BM_WriteReport10000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EpsonStream10000Rows)->Unit(benchmark::kMillisecond);

} // namespace

void AntesDasMedicoes()
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
}
