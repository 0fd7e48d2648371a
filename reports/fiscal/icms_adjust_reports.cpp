/*
 * Prints two period listings, the ICMS of the items whose product description holds a given word
 * and the tax adjustment entries. In both, the query fixes the row order, configurar clears the
 * totals, detalhe prints a row and adds to them, and linhasFinais prints them under a rule. The
 * first also groups its rows by invoice and turns its own pages, remembering the last invoice
 * between calls of detalhe.
 */
#include "icms_adjust_reports.h"

namespace {
QString DataIcms(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
} // namespace

QList<ConsultaRelatorio> RelatorioApuracaoICMSErrado::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    // The word is matched anywhere in the description and is bound as a parameter, wildcards
    // included.
    p.insert(QStringLiteral("PALAVRA"), QStringLiteral("%") + palavraProduto() + QStringLiteral("%"));
    // The joins are inner, so an item whose client has no matching city is left out although no
    // city column is read. An empty CANCELADA counts as not cancelled. The order by date and
    // number keeps the items of one invoice together, which detalhe relies on for its invoice
    // headings.
    return {{QStringLiteral(
                 "SELECT N.EMISSAO, N.NUMERO, N.NF, MO.MODELO, C.RAZAO, I.PRODUTO, P.DESCRICAO, P.CODIGO_NCM, I.CFOP, "
                 "I.QTD, I.BASE_CALCULO_ICMS, I.ALIQUOTA_ICMS FROM NF_SAIDA_ITEM I JOIN NF_SAIDA N ON N.EMPRESA = "
                 "I.EMPRESA AND N.NUMERO = I.NUMERO JOIN MODELO MO ON MO.CODIGO = N.MODELO JOIN CLIENTE C ON "
                 "C.CLIENTE = N.CLIENTE JOIN CIDADE CI ON CI.CIDADE = C.CIDADE JOIN PRODUTO P ON P.EMPRESA = "
                 "I.EMPRESA AND P.PRODUTO = I.PRODUTO WHERE N.EMPRESA = :EMPRESA AND P.DESCRICAO LIKE :PALAVRA AND "
                 "COALESCE(N.CANCELADA, 'N') <> 'S' AND N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY N.EMISSAO, "
                 "I.NUMERO, P.DESCRICAO, I.ITEM"),
             p}};
}

void RelatorioApuracaoICMSErrado::configurar(TextReport &)
{
    // Clearing the flag is enough to forget the invoice of an earlier run, since nota_ is not
    // compared while it is false.
    temNota_ = false;
    base_ = icms_ = Decimal();
}

void RelatorioApuracaoICMSErrado::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c;
    c.titulo = QStringLiteral("ICMS DEBITADO SEM REDUÇÃO NA BASE CÁLCULO ") + periodo();
    c.colunas = {QStringLiteral("   PRODUTO  DESCRICAO                             NCM     CFOP       BASE CALC.    "
                                "ALIQ    ICMS ")};
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
}

void RelatorioApuracaoICMSErrado::detalhe(const ReportRow &row)
{
    const QVariant nota = row.valor(QStringLiteral("NUMERO"));
    // An invoice heading is due on the first row and whenever the number changes.
    if (!temNota_ || nota != nota_) {
        // The gap separates two invoices, so the first one goes without it.
        if (temNota_)
            Linha += 2;
        temNota_ = true;
        nota_ = nota;
        // paginaCheia answers false for this report, so the page is turned here, before the
        // heading, and again before the item because the heading has moved Linha on.
        if (Linha > 65)
            RELATORIO.Novapagina();
        RELATORIO.ImpF(Linha, 1, DataIcms(row.data(QStringLiteral("EMISSAO"))), Estilo::Negrito);
        RELATORIO.ImpF(Linha, 12,
                       row.texto(QStringLiteral("NF")).trimmed().rightJustified(7, u' ') + QLatin1Char('-') +
                           row.texto(QStringLiteral("MODELO")).trimmed(),
                       Estilo::Negrito);
        RELATORIO.ImpF(Linha, 25, row.texto(QStringLiteral("RAZAO")).leftJustified(35, u'.'), Estilo::Negrito);
        ++Linha;
    }
    if (Linha > 65)
        RELATORIO.Novapagina();
    const Decimal aliquota = row.numero(QStringLiteral("ALIQUOTA_ICMS"));
    // The stored base is per unit. The tax is taken from the unrounded product and only then
    // rounded: 3 units of 10.333 give 30.999, printed as 31.00, and at 18% the tax is 5.57982,
    // printed as 5.58.
    const Decimal base = row.numero(QStringLiteral("BASE_CALCULO_ICMS")) * row.numero(QStringLiteral("QTD"));
    const Decimal baseImpressa = ArredondarDinheiro(base);
    const Decimal icms = ArredondarDinheiro((base * aliquota).divide(Decimal(100), 6));
    RELATORIO.Imp(Linha, 3,
                  row.texto(QStringLiteral("PRODUTO")).trimmed().rightJustified(7, u'0') + QLatin1Char('-') +
                      row.texto(QStringLiteral("DESCRICAO")).leftJustified(29, u' '));
    RELATORIO.Imp(Linha, 50, row.texto(QStringLiteral("CODIGO_NCM")).trimmed());
    RELATORIO.Imp(Linha, 58, row.texto(QStringLiteral("CFOP")));
    RELATORIO.ImpVal(Linha, 70, baseImpressa, mascaraValor());
    RELATORIO.ImpVal(Linha, 80, aliquota, QStringLiteral("##0"));
    RELATORIO.Imp(Linha, 83, QStringLiteral("%"));
    RELATORIO.ImpVal(Linha, 86, icms, mascaraValor());
    // The totals add the rounded figures, so they match the sum of the printed column.
    base_ += baseImpressa;
    icms_ += icms;
    ++Linha;
    ++Registros;
}

void RelatorioApuracaoICMSErrado::linhasFinais()
{
    if (temNota_)
        Linha += 2;
    regua(Linha);
    RELATORIO.ImpVal(Linha + 1, 68, base_, mascaraTotal());
    RELATORIO.ImpVal(Linha + 1, 86, icms_, mascaraValor(), Estilo::Negrito);
}

// ------------------------------------------------------------ adjustments

QList<ConsultaRelatorio> RelatorioAjusteImposto::consultas() const
{
    // An entry appears only if its adjustment, tax and operation all exist. The operations are
    // joined by code alone, while adjustments and taxes must also belong to the entry's company.
    return {{QStringLiteral(
                 "SELECT L.DATA, L.NUMERO, A.DESCRICAO AS AJUSTE, IC.SIGLA, O.DESCRICAO AS OPERACAO, L.VALOR FROM "
                 "IMPOSTO_LANCAMENTO L JOIN IMPOSTO_AJUSTE A ON A.EMPRESA = L.EMPRESA AND A.CODIGO = L.AJUSTE JOIN "
                 "IMPOSTO_CADASTRO IC ON IC.EMPRESA = A.EMPRESA AND IC.CODIGO = A.IMPOSTO JOIN IMPOSTO_OPERACAO O ON "
                 "O.CODIGO = A.OPERACAO WHERE L.EMPRESA = :EMPRESA AND L.DATA BETWEEN :INICIO AND :FINAL ORDER BY "
                 "L.DATA, L.NUMERO"),
             parametrosPeriodo()}};
}

void RelatorioAjusteImposto::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c;
    c.titulo = QStringLiteral("RELATORIO DE AJUSTES FISCAIS NO PERIODO ") + periodo();
    c.colunas = {QStringLiteral("DATA        NUMERO                                             SIGLA                    "
                                "                                        VALOR   "),
                 QStringLiteral("LANCTO      LANCTO     DESCRICAO DO AJUSTE                     IMPOSTO              "
                                "OPERACAO                                    OPERACAO")};
    // The headings take the condensed style to line up with the rows, whose columns are counted
    // for condensed print.
    c.estiloColunas = Condensado;
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
}

void RelatorioAjusteImposto::detalhe(const ReportRow &row)
{
    // Rounded once, so that the printed value and the one added to the total are the same.
    const Decimal v = ArredondarDinheiro(row.numero(QStringLiteral("VALOR")));
    cond(Linha, 1, DataIcms(row.data(QStringLiteral("DATA"))));
    cond(Linha, 10, row.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(7, u'0'));
    cond(Linha, 17, row.texto(QStringLiteral("AJUSTE")).leftJustified(39, u' '));
    cond(Linha, 45, row.texto(QStringLiteral("SIGLA")).leftJustified(25, u' '));
    cond(Linha, 60, row.texto(QStringLiteral("OPERACAO")).leftJustified(30, u' '));
    valor(Linha, 88, v, mascaraTotal());
    // The value is added as stored; the operation shown beside it does not change its sign.
    total_ += v;
    ++Linha;
    ++Registros;
}

void RelatorioAjusteImposto::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 88, total_, mascaraTotal());
}
