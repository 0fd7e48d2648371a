#include "text_report.h"

#include "format_float.h"
#include "report_output.h"

#include <algorithm>

namespace {

QRgb rgbOf(const QColor &cor)
{
    return cor.isValid() ? (cor.rgb() | 0xff000000u) : 0u;
}

} // namespace

void TextReport::Abrir()
{
    doc_ = ReportDocument();
    doc_.settings = *this;
    doc_.pages.emplace_back();
    aberto_ = true;
    if (OnNewPage)
        OnNewPage(1);
}

void TextReport::check(int linha, int coluna) const
{
    if (!aberto_)
        throw TextReportError(QStringLiteral("RDPRINT: o relatório não está aberto para impressão."));
    const int colunas = std::min(TamanhoQteColunas, 999);
    if (linha < 1 || linha > 999 || coluna < 1 || coluna > colunas)
        throw TextReportError(MensagemPosicaoInvalida);
}

void TextReport::write(int linha, int coluna, const QString &texto, int estilos, const QColor &cor)
{
    check(linha, coluna);
    doc_.pages.back().write(linha, coluna, texto, estilos, rgbOf(cor));
}

void TextReport::Imp(int linha, int coluna, const QString &texto, const QColor &cor)
{
    write(linha, coluna, texto, FonteEstiloPadrao, cor);
}

void TextReport::ImpF(int linha, int coluna, const QString &texto, int estilos, const QColor &cor)
{
    write(linha, coluna, texto, estilos, cor);
}

void TextReport::ImpVal(int linha, int coluna, double valor, const QString &mascara, int estilos,
                        const QColor &cor)
{
    check(linha, coluna);
    write(linha, coluna, FormatarNaMascara(mascara, valor), estilos, cor);
}

void TextReport::ImpVal(int linha, int coluna, const Decimal &valor, const QString &mascara, int estilos,
                        const QColor &cor)
{
    check(linha, coluna);
    write(linha, coluna, FormatarNaMascara(mascara, valor), estilos, cor);
}

void TextReport::Novapagina()
{
    if (!aberto_)
        throw TextReportError(QStringLiteral("RDPRINT: o relatório não está aberto para impressão."));
    doc_.pages.emplace_back();
    if (OnNewPage)
        OnNewPage(int(doc_.pages.size()));
}

void TextReport::Fechar()
{
    if (!aberto_)
        return;
    aberto_ = false;
    doc_.settings = *this;
    ReportOutput::concluir(doc_);
}
