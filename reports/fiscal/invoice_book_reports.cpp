/*
 * Prints the inbound and outbound invoice books, each from a detail query and, except for the
 * returns listing, a second query summed by CFOP. configurar clears the totals, detalhe prints one
 * bookkeeping line at a time, linhasFinais closes the book and resumo adds the CFOP summary on a
 * new page. The outbound book also groups by invoice model, and its grand total is built from the
 * model totals. The Resumo flag tells cabecalhoPagina which heading a new page needs, so it must
 * be set before the page is turned.
 */
#include "invoice_book_reports.h"

namespace {


QString SqlResumoEntrada()
{
    // The company, status and entry date filters are those of the detail query, and must stay so
    // for the summary to agree with the book. The status list is joined into the text because one
    // parameter cannot stand for a whole IN list.
    return QStringLiteral(
               "SELECT E.CFOP, C.DESCRICAO, SUM(E.VALOR_CONTABIL) AS VLR_CONTABIL, SUM(E.BASE_CALCULO) AS "
               "VLR_BASE_CALCULO, SUM(E.VALOR_ICMS) AS VLR_ICMS, SUM(E.ISENTAS) AS VLR_ISENTAS, SUM(E.OUTRAS) AS "
               "VLR_OUTRAS FROM NF_ENTRADA N JOIN NF_ENTRADA_ESCRITURA E ON E.EMPRESA = N.EMPRESA AND E.NUMERO = "
               "N.NUMERO JOIN CFOP C ON C.CFOP = E.CFOP WHERE N.EMPRESA = :EMPRESA AND N.SITUACAO_DOCUMENTO IN (") +
           RelatorioNFEntrada::situacoesEscrituradas() +
           QStringLiteral(") AND N.ENTRADA BETWEEN :INICIO AND :FINAL GROUP BY E.CFOP, C.DESCRICAO ORDER BY E.CFOP");
}

QString SqlDetalheEntrada()
{
    // Gives one row per bookkeeping line, so an invoice booked in two lines appears twice and
    // counts as two records. E.SEQUENCIA keeps those lines in order.
    return QStringLiteral(
               "SELECT N.ENTRADA, N.NF, N.NUMERO, N.FORNECEDOR, F.RAZAO, E.VALOR_CONTABIL, E.BASE_CALCULO, "
               "E.ALIQUOTA, E.VALOR_ICMS, E.ISENTAS, E.OUTRAS FROM NF_ENTRADA N JOIN NF_ENTRADA_ESCRITURA E ON "
               "E.EMPRESA = N.EMPRESA AND E.NUMERO = N.NUMERO JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR "
               "WHERE N.EMPRESA = :EMPRESA AND N.SITUACAO_DOCUMENTO IN (") +
           RelatorioNFEntrada::situacoesEscrituradas() +
           QStringLiteral(") AND N.ENTRADA BETWEEN :INICIO AND :FINAL ORDER BY N.ENTRADA, F.FANTASIA, N.NUMERO, "
                          "E.SEQUENCIA");
}

QString DataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// ------------------------------------------------------------ inbound book

QList<ConsultaRelatorio> RelatorioNFEntrada::consultas() const
{
    const QVariantMap p = parametrosPeriodo();
    // The order matters: resumo reads the summary by position, as tabela(1).
    return {{SqlDetalheEntrada(), p}, {SqlResumoEntrada(), p}};
}

void RelatorioNFEntrada::configurar(TextReport &)
{
    Resumo = false;
    ZerarCinco(totais_);
}

void RelatorioNFEntrada::cabecalhoPagina(int pagina)
{
    if (Resumo) {
        cabecalhoResumoCfop();
        return;
    }
    Linha = cabecalhoEmpresa(
        pagina, QStringLiteral("RELATORIO DE ENTRADA DE NOTAS FISCAIS ") + periodo(),
        {QStringLiteral("DATA         NUMERO     CODIGO    NOME                          VLR          VLR              "
                        "          VLR         VLR           VLR   "),
         QStringLiteral("ENTRADA      NF         ACESSO    RAZAO SOCIAL                  CONTABIL     BASE CALC.    "
                        "ALIQUOTA     ICMS        ISENTAS       OUTRAS")},
        false);
}

void RelatorioNFEntrada::detalhe(const ReportRow &row)
{
    cond(Linha, 1, DataTexto(row.data(QStringLiteral("ENTRADA"))));
    cond(Linha, 10, row.texto(QStringLiteral("NF")).trimmed().rightJustified(10, u' '));
    cond(Linha, 18, row.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(6, u' '));
    cond(Linha, 25, row.texto(QStringLiteral("RAZAO")).left(25));
    // totais_ goes along with the row because these are the sums linhasFinais prints; no other
    // step here adds to them.
    valoresLivro(row, totais_);
    ++Linha;
    ++Registros;
}

void RelatorioNFEntrada::linhasFinais() { fimLivro(Linha, textoContagem(Registros), totais_); }

void RelatorioNFEntrada::resumo()
{
    // Raised before the new page, so that its heading is the summary's, and lowered afterwards so
    // that later pages get the book's heading again.
    Resumo = true;
    RELATORIO.Novapagina();
    resumoCfop(tabela(1), UltimaLinhaResumo);
    Resumo = false;
}

// ------------------------------------------------------------ outbound book

CasoLinhaSaida CasoDaLinhaSaida(int situacaoDocumento, int cupom)
{
    // The document status is tested before the coupon: status 2 with coupon 15 is Cancelada, and
    // the same coupon with a status other than 2 or 5 is Cupom.
    if (situacaoDocumento == 2)
        return CasoLinhaSaida::Cancelada;
    if (situacaoDocumento == 5)
        return CasoLinhaSaida::Inutilizada;
    if (cupom > 0)
        return CasoLinhaSaida::Cupom;
    return CasoLinhaSaida::Completa;
}

QList<ConsultaRelatorio> RelatorioNFSaida::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    QString filtro;
    // The returns listing is the same book narrowed to the invoices marked as returns.
    if (devolucoes_) {
        filtro = QStringLiteral(" AND N.DEVOLUCAO = :DEVOLUCAO");
        p.insert(QStringLiteral("DEVOLUCAO"), QStringLiteral("S"));
    }
    // Sorting by model first keeps the rows of each model together, as the groups need; otherwise
    // a model could open several groups. No status is filtered out, since cancelled and voided
    // numbers have lines of their own in the book.
    const QString detalhe = QStringLiteral(
        "SELECT N.EMISSAO, N.NUMERO, N.NFESTATUS, N.SITUACAO_DOCUMENTO, N.CUPOM, N.NF, N.MODELO AS CODIGO, "
        "M.DESCRICAO AS MODELO, N.SERIE, N.CLIENTE, C.RAZAO, E.VALOR_CONTABIL, E.BASE_CALCULO, E.ALIQUOTA, "
        "E.VALOR_ICMS, E.ISENTAS, E.OUTRAS FROM NF_SAIDA N JOIN NF_SAIDA_ESCRITURA E ON E.NUMERO = N.NUMERO AND "
        "E.EMPRESA = N.EMPRESA JOIN MODELO M ON M.CODIGO = N.MODELO JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
        "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FINAL") + filtro +
        QStringLiteral(" ORDER BY M.MODELO, N.MODELO, N.EMISSAO, N.NF, E.SEQUENCIA");
    QList<ConsultaRelatorio> r{{detalhe, p}};
    // The returns listing has no second query, and resumo leaves early on the same flag; the two
    // tests must change together, or tabela(1) would be asked for when it was never queried.
    // Coupon and cancelled invoices stay out of these sums, as detalhe prints no amounts for them.
    if (!devolucoes_)
        r.append({QStringLiteral(
                      "SELECT E.CFOP, C.DESCRICAO, SUM(E.VALOR_CONTABIL) AS VLR_CONTABIL, SUM(E.BASE_CALCULO) AS "
                      "VLR_BASE_CALCULO, SUM(E.ISENTAS) AS VLR_ISENTAS, SUM(E.OUTRAS) AS VLR_OUTRAS, "
                      "SUM(E.VALOR_ICMS) AS VLR_ICMS FROM NF_SAIDA N JOIN NF_SAIDA_ESCRITURA E ON E.NUMERO = "
                      "N.NUMERO AND E.EMPRESA = N.EMPRESA JOIN CFOP C ON C.CFOP = E.CFOP WHERE N.EMPRESA = :EMPRESA "
                      "AND N.CUPOM = 0 AND N.CANCELADA = 'N' AND N.EMISSAO BETWEEN :INICIO AND :FINAL GROUP BY "
                      "E.CFOP, C.DESCRICAO ORDER BY C.DESCRICAO, E.CFOP"),
                  parametrosPeriodo()});
    return r;
}

void RelatorioNFSaida::configurar(TextReport &)
{
    Resumo = false;
    ZerarCinco(modelo_);
    ZerarCinco(geral_);
}

void RelatorioNFSaida::cabecalhoPagina(int pagina)
{
    if (Resumo) {
        cabecalhoResumoCfop();
        return;
    }
    Linha = cabecalhoEmpresa(
        pagina, QStringLiteral("RELATORIO NOTAS FISCAIS DE SAIDA ") + periodo(),
        {QStringLiteral("DATA         NUMERO               CODIGO   NOME                 VLR          VLR            "
                        "            VLR         VLR           VLR   "),
         QStringLiteral("EMISSAO      NF       LANCAMENTO  CLIENTE  RAZAO SOCIAL         CONTABIL     BASE CALC.    "
                        "ALIQUOTA     ICMS        ISENTAS       OUTRAS")},
        true);
}

void RelatorioNFSaida::inicioGrupo(const ReportRow &row)
{
    // Turns the page early, so that a model heading is not left at the foot of a page without its
    // rows.
    if (Linha > UltimaLinhaGrupo)
        RELATORIO.Novapagina();
    RegistrosGrupo = 0;
    // The previous model's sums were already added to geral_ by fimGrupo, so they can be cleared
    // here.
    ZerarCinco(modelo_);
    GrupoChave = row.valor(QStringLiteral("CODIGO"));
    GrupoTitulo = row.texto(QStringLiteral("MODELO"));
    RELATORIO.ImpF(Linha + 1, 1,
                   QStringLiteral("Modelo :") + row.texto(QStringLiteral("CODIGO")) + QStringLiteral(" - ") +
                       GrupoTitulo,
                   Estilo::Negrito);
    regua(Linha + 2);
    // With Linha at 10, the title goes on 11, the rule on 12 and the first row on 13.
    Linha += 3;
}

void RelatorioNFSaida::detalhe(const ReportRow &row)
{
    cond(Linha, 1, DataTexto(row.data(QStringLiteral("EMISSAO"))));
    cond(Linha, 8, row.texto(QStringLiteral("NF")).trimmed().rightJustified(7, u' '));
    // An empty CUPOM becomes 0, which counts as no coupon.
    const int cupom = row.valor(QStringLiteral("CUPOM")).toInt();
    switch (CasoDaLinhaSaida(row.valor(QStringLiteral("SITUACAO_DOCUMENTO")).toInt(), cupom)) {
    case CasoLinhaSaida::Cancelada: cond(Linha, 30, QStringLiteral("cancelada")); break;
    case CasoLinhaSaida::Inutilizada: cond(Linha, 30, QStringLiteral("inutilizada")); break;
    case CasoLinhaSaida::Cupom: cond(Linha, 14, QStringLiteral("REF CUPOM FISCAL ") + QString::number(cupom)); break;
    case CasoLinhaSaida::Completa: {
        // Cut or filled to exactly 2 characters, so that a long series does not run into the
        // number.
        cond(Linha, 14, row.texto(QStringLiteral("SERIE")).trimmed().leftJustified(2, u' ', true));
        cond(Linha, 18, row.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(7, u'0'));
        cond(Linha, 25, row.texto(QStringLiteral("CLIENTE")).trimmed().rightJustified(5, u'0') + QLatin1Char('-'));
        cond(Linha, 29, row.texto(QStringLiteral("RAZAO")).left(20));
        // Reached only for a complete line; cancelled, voided and coupon lines add no amounts to
        // the model's sums, yet they are counted below like the others.
        valoresLivro(row, modelo_);
        break;
    }
    }
    ++Linha;
    ++RegistrosGrupo;
    ++Registros;
}

void RelatorioNFSaida::fimGrupo()
{
    fimLivro(Linha, textoContagem(RegistrosGrupo), modelo_);
    // The model's sums reach the grand total here and nowhere else, so this must come before
    // inicioGrupo clears them for the next model.
    SomarCinco(geral_, modelo_);
    Linha += 3;
}

// Registros runs over the whole book, while RegistrosGrupo starts again at each model.
void RelatorioNFSaida::linhasFinais() { fimLivro(Linha, textoContagem(Registros), geral_); }

void RelatorioNFSaida::resumo()
{
    if (devolucoes_)
        return;
    Resumo = true;
    RELATORIO.Novapagina();
    resumoCfop(tabela(1), UltimaLinhaResumo);
    Resumo = false;
}
