#include "taxbooks/sinco/sinco_summary.h"

#include "core/report/text_report.h"

namespace Sinco {

namespace {
const QString kTraco(96, QLatin1Char('-'));
constexpr int kUltimaLinha = 61;
} // namespace

void ImprimirResumo(TextReport &RELATORIO, const EmpresaResumo &e, const QString &mes, const QString &ano,
                    const Resultado &resultado)
{
    RELATORIO.TamanhoQteLinhas = 66;
    RELATORIO.TamanhoQteColunas = 96;
    RELATORIO.OpcoesPreview.Preview = true;
    RELATORIO.OpcoesPreview.PreviewZoom = 121;
    RELATORIO.OnNewPage = nullptr;
    RELATORIO.Abrir();
    RELATORIO.Imp(1, 1, QStringLiteral("SVA 3.0.9 - ADE COFIS 25/2010 (IN 86/2001) - DOCUMENTOS FISCAIS"));
    RELATORIO.Imp(2, 1, kTraco);
    RELATORIO.Imp(3, 1, e.razao);
    RELATORIO.Imp(4, 1, QStringLiteral("CNPJ :") + e.cnpj);
    RELATORIO.Imp(5, 1, e.endereco + QStringLiteral(",") + e.numero + QStringLiteral(" - ") + e.bairro);
    RELATORIO.Imp(6, 1, e.cidade + QStringLiteral("-") + e.uf + QStringLiteral("  CEP:") + e.cep);
    RELATORIO.Imp(7, 1, kTraco);
    RELATORIO.Imp(8, 25, QStringLiteral("Competência :") + mes + QStringLiteral("/") + ano);
    RELATORIO.Imp(9, 1, kTraco);

    int linha = 10;
    // the next line to write, on a new page past the last line of the page
    const auto proxima = [&]() {
        if (linha > kUltimaLinha) {
            RELATORIO.Novapagina();
            linha = 1;
        }
        return linha++;
    };
    // An empty selection still prints its title, dashes, a count of 0 and its total.
    const auto secao = [&](const QString &titulo, const SecaoResumo &s) {
        RELATORIO.Imp(proxima(), 1, titulo);
        RELATORIO.Imp(proxima(), 1, kTraco);
        for (const TotalCfop &t : s.linhas) {
            // Taken once per row, because the three cells share one line; the description is cut
            // or padded to 50 characters and fills columns 8 to 57, clear of the total at 60.
            const int l = proxima();
            RELATORIO.ImpVal(l, 1, Decimal(t.cfop), QStringLiteral("###,##0"));
            RELATORIO.Imp(l, 8, t.descricao.left(50).leftJustified(50, QLatin1Char(' ')));
            RELATORIO.ImpVal(l, 60, t.total, QStringLiteral("##,###,##0.00"));
        }
        RELATORIO.Imp(proxima(), 1, kTraco);
        const int l = proxima();
        RELATORIO.Imp(l, 1, QString::number(s.linhas.size()) + QStringLiteral(" Registro(s)"));
        RELATORIO.ImpVal(l, 60, s.total(), QStringLiteral("##,###,##0.00"));
        ++linha; // the next section starts three lines below the dashes
    };
    secao(QStringLiteral("Registro de Entrada"), resultado.entrada);
    RELATORIO.Imp(proxima(), 1, kTraco);
    secao(QStringLiteral("Registro de Saida"), resultado.saida);
    RELATORIO.Imp(proxima(), 1, kTraco);
    secao(QStringLiteral("Registro Entrada - Emissão Própria"), resultado.contra);
    RELATORIO.Fechar();
}

} // namespace Sinco
