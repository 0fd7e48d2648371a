/*
 * Lays out a release's documentation as a text report. The text is first cut into rows that fit
 * the page, then written row by row while a shared row counter decides when a page is full. The
 * page handler draws the header and resets that counter.
 */
#include "version_printout.h"

#include "core/report/text_report.h"

#include <QStringList>

namespace {

constexpr int kColunas = 96;
constexpr int kUltimaLinha = 60;

// the text's lines, a long one broken at the page's width
QStringList linhasDoTexto(const QString &texto)
{
    QStringList r;
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &linha : t.split(QLatin1Char('\n'))) {
        if (linha.isEmpty()) {
            r << QString();
            continue;
        }
        // Cuts at the column, even inside a word: 200 characters give rows of 96, 96 and 8.
        for (int i = 0; i < linha.size(); i += kColunas)
            r << linha.mid(i, kColunas);
    }
    while (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    return r;
}

} // namespace

void ImprimirDocumentacaoVersao(TextReport &rel, const QString &fantasia, const QString &sistema,
                                const QString &release, const QString &documentacao, const QDateTime &agora)
{
    const QString regua(kColunas, QLatin1Char('-'));
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = kColunas;
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    int linha = 7;
    // Captures linha by reference, so Novapagina() moves the loop's own row. Text fills rows 7 to
    // 59 on page 1 and 5 to 59 afterwards.
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, regua);
        rel.Imp(2, 1, fantasia);
        rel.Imp(2, 77, QStringLiteral("FOLHA..:") + QString::number(pagina));
        rel.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        rel.Imp(3, 1, QStringLiteral("DOCUMENTACAO SISTEMA ") + sistema + QStringLiteral("  Release :") + release);
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.Imp(4, 1, regua);
        linha = pagina == 1 ? 7 : 5;
    };
    rel.Abrir();
    for (const QString &texto : linhasDoTexto(documentacao)) {
        if (linha >= kUltimaLinha)
            rel.Novapagina();
        if (!texto.isEmpty())
            rel.Imp(linha, 1, texto);
        ++linha;
    }
    // The closing rule needs a free row too, so a text ending on row 59 puts it on a new page.
    if (linha >= kUltimaLinha)
        rel.Novapagina();
    rel.Imp(linha, 1, regua);
    rel.Fechar();
}
