/*
 * Produces a listing of fiscal printer movements and a one-page turnover statement by month. The
 * first detects changes of printer and day itself in detalhe: fimDia and fimMaquina close the open
 * levels, and linhasFinais must close the last ones before it prints the general total and the
 * CFOP summary from the second query. The statement loads company and accountant data in preparar,
 * prints a line per month and then fills fixed lines at the foot of the page. In both, amounts are
 * rounded before they are printed and added, so totals match the printed lines.
 */
#include "ecf_turnover_reports.h"

#include "core/korvat/korvat.h"

namespace {

QString DataEcf(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Used for both the CFOP lines and their totals, so that each sum stands under its column.
const int ColunasCfopEcf[5] = {25, 38, 50, 62, 74};

} // namespace

// ------------------------------------------------------------ fiscal printers

QList<ConsultaRelatorio> RelatorioSaidaECF::consultas() const
{
    const QVariantMap p = parametrosPeriodo();
    // The order by ECF and date is what the breaks in detalhe rely on. The join repeats the day's
    // figures, such as VENDA_BRUTA, on each tax rate row, which is why they are taken once per day
    // and not summed.
    return {{QStringLiteral(
                 "SELECT M.LANCAMENTO, M.ECF, X.DESCRICAO AS NOME_ECF, M.DATA, MO.MODELO, M.REDUCAO_Z, M.GT_ANTERIOR, "
                 "M.GT_ATUAL, M.PRIMEIRO_CUPOM, M.ULTIMO_CUPOM, M.VENDA_BRUTA, M.CANCELAMENTOS, M.DESCONTOS, "
                 "M.SERVICOS, E.ALIQUOTA, A.DESCRICAO AS NOME_ALIQUOTA, E.VALOR_CONTABIL FROM MAQUINA M JOIN "
                 "MAQUINA_ESCRITURA E ON E.EMPRESA = M.EMPRESA AND E.LANCAMENTO = M.LANCAMENTO JOIN ALIQUOTA A ON "
                 "A.ALIQUOTA = E.ALIQUOTA JOIN ECF X ON X.EMPRESA = M.EMPRESA AND X.ECF = M.ECF JOIN MODELO MO ON "
                 "MO.CODIGO = M.MODELO WHERE M.EMPRESA = :EMPRESA AND M.DATA BETWEEN :INICIO AND :FINAL ORDER BY "
                 "M.ECF, M.DATA, E.ALIQUOTA, E.ITEM"),
             p},
            {QStringLiteral(
                 "SELECT E.CFOP, C.DESCRICAO, SUM(E.VALOR_CONTABIL) AS VLR_CONTABIL, SUM(E.BASE_CALCULO) AS "
                 "VLR_BASE_CALCULO, SUM(E.ISENTAS) AS VLR_ISENTAS, SUM(E.OUTRAS) AS VLR_OUTRAS, SUM(E.ICMS) AS "
                 "VLR_ICMS FROM MAQUINA M JOIN MAQUINA_ESCRITURA E ON E.LANCAMENTO = M.LANCAMENTO AND E.EMPRESA = "
                 "M.EMPRESA JOIN CFOP C ON C.CFOP = E.CFOP WHERE M.EMPRESA = :EMPRESA AND M.DATA BETWEEN :INICIO AND "
                 ":FINAL GROUP BY E.CFOP, C.DESCRICAO ORDER BY C.DESCRICAO, E.CFOP"),
             p}};
}

void RelatorioSaidaECF::configurar(TextReport &r)
{
    r.TitulodoRelatorio = QStringLiteral("ECF");
    // Cleared flags mean that no printer or day is open, so the first row opens both without
    // closing anything.
    temMaquina_ = temDia_ = false;
    totalDia_ = totalMaquina_ = totalGeral_ = cancelamentos_ = Decimal();
}

void RelatorioSaidaECF::cabecalhoPagina(int pagina)
{
    Linha = cabecalhoEmpresa(
        pagina, QStringLiteral("ACOMPANHAMENTO DE ECF ") + periodo(),
        {QStringLiteral("DATA                 MODELO           CONTADORES          REDUCAO          GRANDE TOTAL (GT)  "
                        "          TOTAL   SITUACAO           VALOR"),
         QStringLiteral("LANCAMENTO    NOTA   DOC FISCAL  INICIAL      FINAL             Z       ANTERIOR          ATUAL  "
                        "         DIA  TRIBUTARIA          TOTAL")},
        true);
}

void RelatorioSaidaECF::detalhe(const ReportRow &row)
{
    const QVariant maquina = row.valor(QStringLiteral("ECF"));
    const QDate dia = row.data(QStringLiteral("DATA"));
    // A new printer ends the day even when the date stays the same: after ECF 1 on the 5th, a row
    // of ECF 2 on the 5th closes both day and printer. The day goes first, so that its extra lines
    // stand above the printer's total.
    const bool novaMaquina = !temMaquina_ || maquina != maquina_;
    if (novaMaquina && temMaquina_) {
        fimDia();
        fimMaquina();
    } else if (!novaMaquina && dia != dia_)
        fimDia();
    if (novaMaquina) {
        if (Linha > 61)
            RELATORIO.Novapagina();
        RELATORIO.ImpF(Linha, 1,
                       QStringLiteral("ECF :") + row.texto(QStringLiteral("ECF")) + QStringLiteral(" - ") +
                           row.texto(QStringLiteral("NOME_ECF")),
                       Estilo::Negrito);
        Linha += 2;
        temMaquina_ = true;
        maquina_ = maquina;
        totalMaquina_ = Decimal();
    }
    // Runs on the first row of a day only, because fimDia clears temDia_. The figures are kept in
    // members since fimDia needs them when the current row already belongs to another day or
    // printer.
    if (!temDia_) {
        temDia_ = true;
        dia_ = dia;
        reducao_ = row.texto(QStringLiteral("REDUCAO_Z"));
        venda_ = ArredondarDinheiro(row.numero(QStringLiteral("VENDA_BRUTA")));
        canc_ = ArredondarDinheiro(row.numero(QStringLiteral("CANCELAMENTOS")));
        desc_ = ArredondarDinheiro(row.numero(QStringLiteral("DESCONTOS")));
        serv_ = ArredondarDinheiro(row.numero(QStringLiteral("SERVICOS")));
        totalDia_ = Decimal();
        cond(Linha, 1, DataEcf(dia));
        cond(Linha, 9, row.texto(QStringLiteral("LANCAMENTO")).trimmed().rightJustified(7, u' '));
        cond(Linha, 20, row.texto(QStringLiteral("MODELO")).trimmed());
        valor(Linha, 24, row.numero(QStringLiteral("PRIMEIRO_CUPOM")), QStringLiteral("#######0"));
        valor(Linha, 31, row.numero(QStringLiteral("ULTIMO_CUPOM")), QStringLiteral("#######0"));
        valor(Linha, 41, row.numero(QStringLiteral("REDUCAO_Z")), QStringLiteral("#######0"));
        valor(Linha, 49, ArredondarDinheiro(row.numero(QStringLiteral("GT_ANTERIOR"))), mascaraTotal());
        valor(Linha, 59, ArredondarDinheiro(row.numero(QStringLiteral("GT_ATUAL"))), mascaraTotal());
    }
    if (Linha > 61)
        RELATORIO.Novapagina();
    // The day's gross sale in venda_ is repeated on each line, but only v, the amount of this tax
    // rate, goes into the totals.
    const Decimal v = ArredondarDinheiro(row.numero(QStringLiteral("VALOR_CONTABIL")));
    valor(Linha, 69, venda_, mascaraTotal());
    cond(Linha, 79, row.texto(QStringLiteral("NOME_ALIQUOTA")).leftJustified(11, u' '));
    valor(Linha, 88, v, mascaraTotal());
    totalDia_ += v;
    totalMaquina_ += v;
    ++Linha;
    ++Registros;
}

void RelatorioSaidaECF::fimDia()
{
    if (!temDia_)
        return;
    temDia_ = false;
    // Cancellations, discounts and services get a line only when above zero. They are printed
    // beside the tax rates but stay out of totalDia_ and totalMaquina_; cancellations are gathered
    // in cancelamentos_ for the last line of the report.
    const std::pair<const char *, Decimal> extras[3] = {{"CANC", canc_}, {"DESC", desc_}, {"SERV", serv_}};
    for (const auto &[rotulo, v] : extras) {
        if (v.sign() <= 0)
            continue;
        valor(Linha, 69, venda_, mascaraTotal());
        cond(Linha, 79, QString::fromLatin1(rotulo));
        valor(Linha, 88, v, mascaraTotal());
        ++Linha;
    }
    cancelamentos_ += canc_;
    // Must come after the day's last row, when totalDia_ is complete. A difference is passed to
    // AvisoDiferenca if one is set; without it the listing goes on silently.
    if (const auto aviso = LivrosFiscais::ConferenciaDia(dia_, reducao_, venda_, canc_, desc_, totalDia_);
        aviso && AvisoDiferenca)
        AvisoDiferenca(*aviso);
}

void RelatorioSaidaECF::fimMaquina()
{
    // The general total grows only here, so a printer that is not closed would be missing from it.
    // totalMaquina_ is zeroed later, when detalhe opens the next printer.
    totalGeral_ += totalMaquina_;
    RELATORIO.ImpF(Linha + 1, 1, QStringLiteral("TOTAL DA MAQUINA:"), Estilo::Negrito);
    valor(Linha + 1, 65, totalMaquina_, mascaraTotal(), Estilo::Negrito);
    Linha += 2;
}

void RelatorioSaidaECF::linhasFinais()
{
    // No later row closes the last printer, so it is done here. Without rows nothing is open and
    // the general total prints as zero.
    if (temMaquina_) {
        fimDia();
        fimMaquina();
    }
    // With Linha at 40 the total goes on 41, the summary heading on 45, its rule on 46 and the
    // first CFOP line on 47.
    const int geral = Linha + 1;
    RELATORIO.ImpF(geral, 1, QStringLiteral("TOTAL GERAL:"), Estilo::Negrito);
    valor(geral, 65, totalGeral_, mascaraTotal(), Estilo::Negrito);
    cond(geral + 4, 1,
         QStringLiteral("OPERACAO                            VLR CONTABIL    BASE CALCULO         VLR ICMS           "
                        "ISENTAS      OUTRAS"));
    regua(geral + 5);
    Linha = geral + 6;
    Decimal totais[5];
    // tabela(1) is the second query of consultas(). The call fills totais and moves Linha past the
    // CFOP lines, where the rule and the sums follow.
    linhasCfop(tabela(1), 63, ColunasCfopEcf, 25, totais);
    regua(Linha);
    cincoValores(Linha + 1, totais, ColunasCfopEcf, mascaraTotal());
    cond(Linha + 3, 1, QStringLiteral("TOTAL DE CANCELAMENTOS"));
    valor(Linha + 3, 25, cancelamentos_, mascaraTotal());
}

// ------------------------------------------------------------ turnover statement

QString RelatorioFaturamento::avisoPeriodoLongo(int meses)
{
    return QStringLiteral("Atenção: o período tem %1 meses e o demonstrativo comporta no máximo %2 meses em sua página.")
        .arg(meses)
        .arg(LivrosFiscais::MaximoMesesDemonstrativo);
}

// Cut to three characters at most, so that the slash and year line up from month to month.
QString RelatorioFaturamento::MesCurto(int mes) { return PadL(MesExtenso(mes), 3, QLatin1Char(' '), PadDireita).left(3); }

ConsultaRelatorio ConsultaFaturamentoTransacao(int empresa, const QDate &inicio, const QDate &fim)
{
    // Uses the same join and filters as RelatorioFaturamento::consultas(), grouped by transaction
    // instead of month, so for one company and period both add up to the same amount before
    // rounding. A change to the filters has to be made in both.
    return {QStringLiteral("SELECT N.TRANSACAO, T.DESCRICAO, SUM(N.VALOR_CONTABIL) AS TOTAL FROM NF_SAIDA N JOIN "
                           "TRANSACAO T ON T.EMPRESA = N.EMPRESA AND T.TRANSACAO = N.TRANSACAO WHERE N.EMPRESA = "
                           ":EMPRESA AND N.CANCELADA = 'N' AND N.EMISSAO BETWEEN :INICIO AND :FINAL GROUP BY "
                           "N.TRANSACAO, T.DESCRICAO ORDER BY T.DESCRICAO, N.TRANSACAO"),
            {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("INICIO"), inicio}, {QStringLiteral("FINAL"), fim}}};
}

void RelatorioFaturamento::preparar()
{
    const int meses = LivrosFiscais::MesesDoPeriodo(DataInicio(), DataFinal());
    if (meses > LivrosFiscais::MaximoMesesDemonstrativo)
        throw TextReportError(avisoPeriodoLongo(meses));
    const QVariantMap empresa{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}};
    // The LEFT JOIN keeps the company's row when it has no city, and the state then comes from
    // EMPRESA. The accountant's query may return no row, which linhasFinais prints as blanks.
    empresa_ = ler({QStringLiteral("SELECT E.RAZAO, E.CNPJ, C.DESCRICAO AS NOME_CIDADE, COALESCE(C.UF, E.UF) AS UF, "
                                   "E.BAIRRO, E.CEP, E.FONE, E.EMAIL, E.ENDERECO FROM EMPRESA E LEFT JOIN CIDADE C ON "
                                   "C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"),
                    empresa});
    contador_ = ler({QStringLiteral("SELECT K.CATEGORIA, K.NOME, K.CRC FROM EMPRESA E JOIN CONTADOR K ON K.CONTADOR = "
                                    "E.CONTADOR WHERE E.EMPRESA = :EMPRESA"),
                     empresa});
}

QList<ConsultaRelatorio> RelatorioFaturamento::consultas() const
{
    // Ordering by year before month puts December ahead of the next January. A month without valid
    // invoices has no row and so no line.
    return {{QStringLiteral("SELECT EXTRACT(YEAR FROM N.EMISSAO) AS ANO, EXTRACT(MONTH FROM N.EMISSAO) AS MES, "
                            "SUM(N.VALOR_CONTABIL) AS TOTAL FROM NF_SAIDA N JOIN TRANSACAO T ON T.EMPRESA = N.EMPRESA "
                            "AND T.TRANSACAO = N.TRANSACAO WHERE N.EMPRESA = :EMPRESA AND N.CANCELADA = 'N' AND "
                            "N.EMISSAO BETWEEN :INICIO AND :FINAL GROUP BY EXTRACT(YEAR FROM N.EMISSAO), "
                            "EXTRACT(MONTH FROM N.EMISSAO) ORDER BY 1, 2"),
             parametrosPeriodo()}};
}

void RelatorioFaturamento::configurar(TextReport &r)
{
    r.TitulodoRelatorio = QStringLiteral("FATURAMENTO");
    total_ = Decimal();
}

void RelatorioFaturamento::centraliza(int linha, const QString &texto, int largura)
{
    // "Demonstrativo de Faturamento" has 28 characters, so a width of 80 puts it at column 26.
    // Text wider than largura starts at column 1 instead of a negative one.
    RELATORIO.ImpF(linha, std::max(1, (largura - int(texto.size())) / 2), texto, Estilo::Negrito | Estilo::Expandido);
}

void RelatorioFaturamento::cabecalhoPagina(int pagina)
{
    centraliza(2, QStringLiteral("( FL - ") + QString::number(pagina).rightJustified(4, u'0') + QStringLiteral(" )"), 90);
    centraliza(3, QStringLiteral("Demonstrativo de Faturamento"), 80);
    centraliza(4, contexto.EmpresaFantasia, 80);
    centraliza(5, QStringLiteral("Periodo ") + textoInicio + QStringLiteral(" a ") + textoFinal, 80);
    regua(6);
    if (pagina == 1) {
        RELATORIO.ImpF(17, 30, QStringLiteral("F A T U R A M E N T O"), Estilo::Negrito | Estilo::Expandido);
        Linha = 20;
    }
}

void RelatorioFaturamento::detalhe(const ReportRow &row)
{
    // The same rounded amount is printed and added, so the total equals the sum of the lines above
    // it.
    const Decimal v = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL")));
    RELATORIO.Imp(Linha, 32,
                  MesCurto(row.valor(QStringLiteral("MES")).toInt()) + QLatin1Char('/') + row.texto(QStringLiteral("ANO")));
    RELATORIO.ImpVal(Linha, 52, v, QStringLiteral("###,###,##0.00"));
    total_ += v;
    ++Linha;
    ++Registros;
}

void RelatorioFaturamento::linhasFinais()
{
    RELATORIO.Imp(Linha, 52, QStringLiteral("--------------"));
    RELATORIO.ImpVal(Linha + 1, 52, total_, QStringLiteral("###,###,##0.00"));
    const auto [primeira, segunda] = LivrosFiscais::LinhasExtenso(total_);
    extenso_ = primeira + segunda;
    RELATORIO.Imp(Linha + 3, 10, primeira);
    RELATORIO.Imp(Linha + 4, 10, segunda);

    const ReportTable &e = empresa_;
    const ReportTable &k = contador_;
    // An empty table gives empty text, without which reading row 0 would fail for a company with
    // no accountant.
    const auto campo = [](const ReportTable &t, const char *c) {
        return t.size() > 0 ? ReportRow(t, 0).texto(QString::fromLatin1(c)).trimmed() : QString();
    };
    // A clock set in contexto.agora takes precedence over the system's for the date of the
    // statement.
    const QDate hoje = (contexto.agora ? contexto.agora() : QDateTime::currentDateTime()).date();
    RELATORIO.Imp(44, 50, campo(e, "NOME_CIDADE") + QLatin1Char('-') + campo(e, "UF") + QStringLiteral(", ") +
                              ExtensoMes(hoje) + QLatin1Char('.'));
    // Two signature blocks at fixed lines: the accountant's from column 10, the company's from
    // column 50.
    RELATORIO.Imp(49, 10, QString(37, u'-'));
    RELATORIO.Imp(49, 50, QString(37, u'-'));
    RELATORIO.Imp(50, 10, campo(k, "CATEGORIA"));
    RELATORIO.Imp(51, 10, campo(k, "NOME"));
    RELATORIO.Imp(52, 10, campo(k, "CRC"));
    RELATORIO.Imp(50, 50, campo(e, "RAZAO"));
    RELATORIO.Imp(51, 50, campo(e, "CNPJ"));
    regua(62);
    RELATORIO.Imp(63, 1, campo(e, "RAZAO"));
    RELATORIO.Imp(63, 40, campo(e, "NOME_CIDADE") + QLatin1Char('/') + campo(e, "UF"));
    // An address given in Parametros replaces the registered one; empty or absent, it falls back
    // to EMPRESA.
    const QString endereco = Parametros.value(QStringLiteral("ENDERECO")).toString();
    RELATORIO.Imp(64, 1, endereco.isEmpty() ? campo(e, "ENDERECO") : endereco);
    RELATORIO.Imp(64, 40, QStringLiteral("BAIRRO ") + campo(e, "BAIRRO"));
    RELATORIO.Imp(64, 65, QStringLiteral("CEP : ") + campo(e, "CEP"));
    RELATORIO.Imp(65, 1, QStringLiteral("FONE ") + campo(e, "FONE"));
    RELATORIO.Imp(65, 40, QStringLiteral("EMAIL ") + campo(e, "EMAIL"));
}
