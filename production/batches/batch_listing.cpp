/*
 * Lays out one batch's items as fixed-column text on a report the caller has already opened. One
 * routine applies the page settings; the other writes, repeating a six-line heading on each page
 * and keeping one line counter, shared with the heading, to tell when a page is full.
 */
#include "batch_listing.h"

#include "core/report/text_report.h"

void ConfigurarListagemLote(TextReport &r, bool zoomProprio)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    if (zoomProprio)
        r.OpcoesPreview.PreviewZoom = 159;
}

void EscreverListagemLote(TextReport &r, const QString &empresa, const QDateTime &agora,
                          const std::vector<LinhaListagemLote> &linhas)
{
    const QString regua(95, QLatin1Char('-'));
    int linha = 7;
    auto cabecalho = [&](int pagina) {
        r.Imp(1, 1, regua);
        r.ImpF(2, 1, empresa, Estilo::Negrito);
        r.Imp(2, 77, QStringLiteral("FOLHA..:%1").arg(pagina));
        r.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        r.Imp(3, 1, QStringLiteral("RELATORIO DE PRODUCAO"));
        r.Imp(3, 77, QString::fromUtf8("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.Imp(4, 1, regua);
        r.Imp(5, 1, QStringLiteral("PRODUTO   DESCRICAO                                                                QTD PRODUCAO"));
        r.Imp(6, 1, regua);
        linha = 7;
    };
    cabecalho(r.PaginaAtual());
    for (const LinhaListagemLote &l : linhas) {
        if (linha > 65) {
            r.Novapagina();
            cabecalho(r.PaginaAtual());
        }
        r.Imp(linha, 1, QString::number(l.produto));
        r.Imp(linha, 11, l.descricao.left(76));
        r.ImpVal(linha, 88, l.quantidade, QStringLiteral("#######0"), Estilo::Negrito);
        ++linha;
    }
    // The closing rule and the total need two lines: at 65 they end on 66 and fit, at 66 they go
    // to a new page.
    if (linha + 1 > r.TamanhoQteLinhas) {
        r.Novapagina();
        cabecalho(r.PaginaAtual());
    }
    r.Imp(linha, 1, regua);
    r.Imp(linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : %1").arg(linhas.size()));
}
