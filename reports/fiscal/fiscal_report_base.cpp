/*
 * Gives the fiscal reports their shared header, condensed writes and five-amount lines. A row's
 * amounts are rounded by ValoresEscrituracao, printed by cincoValores and added to the caller's
 * totals, which fimLivro or resumoCfop prints at the end. The summary methods share the counter
 * Linha, which the page heading must set before lines are written.
 */
#include "fiscal_report_base.h"

int RelatorioFiscal::cabecalhoEmpresa(int pagina, const QString &tituloLinha3, const QStringList &colunas,
                                      bool hora, const QList<LinhaCabecalho> &extras)
{
    CabecalhoPadrao c;
    c.formaEmpresa = FormaEmpresa::ComCodigo;
    c.hora = hora;
    c.titulo = tituloLinha3;
    c.linhasExtras = extras;
    c.colunas = colunas;
    c.estiloColunas = Condensado;
    return ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
}

// Each call rewrites the whole text gathered for the line, from its first field's column. A change
// of page, line, style or colour, or a field left of the first one, starts a new text: 45 and then
// 65 share one, 45 and then 5 do not.
void RelatorioFiscal::cond(int linha, int coluna, const QString &texto, int estilos, const QColor &cor)
{
    if (RELATORIO.PaginaAtual() != pendentePagina_ || linha != pendenteLinha_ || estilos != pendenteEstilos_ ||
        cor != pendenteCor_ || coluna < pendente_.coluna()) {
        pendentePagina_ = RELATORIO.PaginaAtual();
        pendenteLinha_ = linha;
        pendenteEstilos_ = estilos;
        pendenteCor_ = cor;
        pendente_ = LinhaComprimida(coluna);
    }
    pendente_.em(coluna, texto);
    RELATORIO.ImpF(linha, pendente_.coluna(), pendente_.texto(), Condensado | estilos, cor);
}

void RelatorioFiscal::valor(int linha, int coluna, const Decimal &v, const QString &mascara, int estilos,
                            const QColor &cor)
{
    // The Condensado bit is removed here because cond adds it again itself.
    if (estilos & Condensado)
        cond(linha, coluna, FormatarNaMascara(mascara, v), estilos & ~Condensado, cor);
    else
        RELATORIO.ImpVal(linha, coluna, v, mascara, estilos, cor);
}

void RelatorioFiscal::fimLivro(int linha, const QString &contagem, const Decimal (&totais)[5])
{
    // The total mask has 12 characters against the line mask's 10, so each total starts one column
    // left of its amount in valoresLivro.
    static const int colunas[5] = {44, 54, 69, 79, 89};
    regua(linha);
    if (!contagem.isEmpty())
        RELATORIO.Imp(linha + 1, 1, contagem);
    cincoValores(linha + 1, totais, colunas, mascaraTotal());
}

void RelatorioFiscal::cabecalhoResumoCfop()
{
    regua(1);
    cond(2, 1,
         QStringLiteral("CFOP  DESCRICAO                                         CONTABIL           BC ICMS            "
                        "ICMS           ISENTAS             OUTRAS "));
    regua(3);
    Linha = 4;
}

void RelatorioFiscal::valoresLivro(const ReportRow &row, Decimal (&totais)[5])
{
    static const int colunas[5] = {45, 55, 70, 80, 90};
    Decimal v[5];
    ValoresEscrituracao(row, v);
    cincoValores(Linha, v, colunas, mascaraValor(), &totais);
    // Written after the amount at 90 although it stands at 65; cond accepts this because 65 is not
    // left of the line's first field.
    valor(Linha, 65, row.numero(QStringLiteral("ALIQUOTA")), QStringLiteral("##0"));
}

void RelatorioFiscal::linhasCfop(const ReportTable &t, int ultimaLinha, const int (&colunas)[5], int largura,
                                 Decimal (&totais)[5])
{
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow row(t, i);
        // The new page's heading has to bring Linha back, as cabecalhoResumoCfop does with 4, or
        // the next row would break the page again.
        if (Linha > ultimaLinha)
            RELATORIO.Novapagina();
        cond(Linha, 1, row.texto(QStringLiteral("CFOP")));
        cond(Linha, 5, row.texto(QStringLiteral("DESCRICAO")).left(largura));
        Decimal v[5];
        ValoresEscrituracao(row, v, "VLR_CONTABIL", "VLR_BASE_CALCULO", "VLR_ICMS", "VLR_ISENTAS", "VLR_OUTRAS");
        cincoValores(Linha, v, colunas, mascaraTotal(), &totais);
        ++Linha;
    }
}

void RelatorioFiscal::resumoCfop(const ReportTable &t, int ultimaLinha)
{
    static const int colunas[5] = {38, 50, 62, 74, 88};
    Decimal totais[5];
    linhasCfop(t, ultimaLinha, colunas, 40, totais);
    // The rule and totals follow without a page test, so `ultimaLinha` must leave two lines free:
    // with 60, a last row on 60 puts them on 61 and 62.
    regua(Linha);
    cincoValores(Linha + 1, totais, colunas, mascaraTotal());
}

void RelatorioFiscal::cincoValores(int linha, const Decimal (&v)[5], const int (&colunas)[5],
                                   const QString &mascara, Decimal (*totais)[5])
{
    for (int i = 0; i < 5; ++i)
        valor(linha, colunas[i], v[i], mascara);
    if (totais)
        SomarCinco(*totais, v);
}

QVariantMap RelatorioFiscal::parametrosPeriodo() const
{
    return {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
            {QStringLiteral("INICIO"), DataInicio()},
            {QStringLiteral("FINAL"), DataFinal()}};
}

void ValoresEscrituracao(const ReportRow &row, Decimal (&v)[5], const char *contabil, const char *base,
                         const char *icms, const char *isentas, const char *outras)
{
    const char *campos[5] = {contabil, base, icms, isentas, outras};
    // Rounding comes before any adding: two amounts of 0.125 print as 0.12 each and total 0.24,
    // not 0.25.
    for (int i = 0; i < 5; ++i)
        v[i] = ArredondarDinheiro(row.numero(QString::fromLatin1(campos[i])));
}

void SomarCinco(Decimal (&total)[5], const Decimal (&v)[5])
{
    for (int i = 0; i < 5; ++i)
        total[i] += v[i];
}

void ZerarCinco(Decimal (&total)[5])
{
    for (Decimal &d : total)
        d = Decimal();
}
