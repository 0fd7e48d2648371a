/*
 * Holds what the receivables reports share: page breaks, the top lines of a page, checks of typed
 * codes, the query of open instalments and the text helpers for columns. A report builds its frame
 * with moldura(), adjusts it and prints it, then calls quebrar() ahead of its rows. Bad input and
 * missing columns end the run with a TextReportError, while a name that is not found gives an
 * empty text.
 */
#include "receivables_report.h"

#include "core/data/query.h"
#include "core/report/format_float.h"

void RelatorioReceber::quebrar(int limite)
{
    if (Linha > limite)
        RELATORIO.Novapagina();
}

void RelatorioReceber::regua(int linha, int largura)
{
    RELATORIO.Imp(linha, 1, QString(largura, u'-'));
}

void RelatorioReceber::tresLinhas(int pagina, const CabecalhoPadrao &c)
{
    // Read once, so the hour and the date on the page belong to the same moment.
    const QDateTime agora = contexto.agora();
    regua(1, c.larguraRegua);
    RELATORIO.ImpF(2, 1, textoEmpresa(c.formaEmpresa, contexto),
                   c.formaEmpresa == FormaEmpresa::Simples ? Estilo::Normal : Estilo::Negrito);
    RELATORIO.Imp(2, c.colunaPagina, c.rotuloPagina + QString::number(pagina).rightJustified(3, u'0'));
    if (c.hora)
        RELATORIO.Imp(2, c.colunaHora, agora.time().toString(QStringLiteral("hh:mm")));
    RELATORIO.ImpF(3, 1, c.titulo, c.estiloTitulo);
    RELATORIO.Imp(3, c.colunaEmissao, c.rotuloEmissao + DataTexto(agora.date()));
}

// Sets four fields and leaves the rest at their defaults; callers change the copy they get before
// printing it.
CabecalhoPadrao RelatorioReceber::moldura(const QString &titulo, int larguraRegua, int estiloTitulo) const
{
    CabecalhoPadrao c;
    c.larguraRegua = larguraRegua;
    c.hora = false;
    c.titulo = titulo;
    c.estiloTitulo = estiloTitulo;
    return c;
}

int RelatorioReceber::codigoInteiro(const QString &parametro, const QString &nome) const
{
    const QString texto = Parametros.value(parametro).toString().trimmed();
    bool ok = false;
    const int v = texto.toInt(&ok);
    // Empty text, letters and decimals such as 1.5 are refused; a negative whole number passes.
    if (!ok)
        throw TextReportError(QStringLiteral("Informe o código %1 (um número inteiro): \"%2\" não serve.")
                                  .arg(nome, texto));
    return v;
}

QString RelatorioReceber::linhaFiltro(const QString &rotulo, int codigo, const QString &nome, int zeros)
{
    return rotulo + Zeros(codigo, zeros) + QStringLiteral("-") + nome;
}

QString RelatorioReceber::nomeDaConsulta(int indice, const QString &campo) const
{
    const ReportTable &t = tabela(indice);
    if (t.size() == 0)
        return QString();
    return ReportRow(t, 0).texto(campo).trimmed();
}

void RelatorioReceber::linhaSomaCondensada(int linha, const SomaParcelas &s, bool totalRs,
                                            const QString &mascaraDesconto, bool contagemNegrito)
{
    RELATORIO.ImpF(linha, 1, QString::number(s.faturas).rightJustified(4) + QStringLiteral(" FATURAS"),
                   contagemNegrito ? Estilo::Negrito : Estilo::Normal);
    if (totalRs)
        RELATORIO.ImpF(linha, 20, QStringLiteral("TOTAL R$:"), Estilo::Negrito);
    LinhaComprimida(60)
        .valor(60, s.saldo, kMascaraValor)
        .valor(68, s.desconto, mascaraDesconto)
        .valor(80, s.juros, kMascaraValor)
        .valor(90, s.total, kMascaraValor)
        .imprimir(RELATORIO, linha);
}

// The texts are placed as they come: colunas must begin with a comma and filtro with AND. An
// instalment is open when more than 0.01 is unpaid, so 100.00 with 99.99 received is left out and
// with 99.98 received is listed.
QString SqlParcelasAbertas(const QString &colunas, const QString &juncoes, const QString &filtro, const QString &ordem)
{
    return QStringLiteral(
               "SELECT R.CLIENTE, C.RAZAO, C.FANTASIA, R.TITULO, R.ESPECIE, E.DESCRICAO AS ESPECIE_NOME, "
               "P.FATURA, P.PARCELA, F.PARCELAS, P.VENCIMENTO, P.VALOR, COALESCE(P.VALOR_RECEBIDO, 0) AS RECEBIDO, "
               "COALESCE(P.VALOR_DESCONTO, 0) AS DESCONTO, COALESCE(F.JURO_MORA, 0) AS JURO_MORA, "
               "P.BANCO, P.PROTESTO_DATA%1 "
               "FROM RECEBER_PARCELA P "
               "JOIN RECEBER R ON R.RECEBER = P.RECEBER "
               "JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
               "JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
               "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
               "%2 "
               "WHERE R.EMPRESA = :EMPRESA AND P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) > 0.01 %3 "
               "ORDER BY %4")
        .arg(colunas, juncoes, filtro, ordem);
}

// Without comDesconto a zero discount goes into the calculation, whatever the row holds.
FigurasParcela FigurasDaLinha(const ReportRow &r, const QDate &hoje, bool comDesconto)
{
    return CalcularFigurasParcela(r.numero(QStringLiteral("VALOR")), r.numero(QStringLiteral("RECEBIDO")),
                                  comDesconto ? r.numero(QStringLiteral("DESCONTO")) : Decimal(),
                                  r.numero(QStringLiteral("JURO_MORA")), r.data(QStringLiteral("VENCIMENTO")), hoje);
}

// A name missing from the query stops the run here, before a negative index reaches the reader.
QVariant ValorDe(LeitorLinhas &l, const QString &campo)
{
    const int i = l.indice(campo);
    if (i < 0)
        throw TextReportError(QStringLiteral("A consulta do relatório não tem o campo \"%1\".").arg(campo));
    return l.valor(i);
}

// The last argument makes leftJustified() cut as well as fill: at width 3, ABCDE becomes ABC, and
// AB filled with dots becomes AB followed by one dot.
QString Esq(const QString &texto, int largura, QChar fill)
{
    return texto.leftJustified(largura, fill, true);
}

// Fills but does not cut: at width 5, 42 becomes 00042, while a code of six digits keeps them and
// takes one more column.
QString Zeros(const QVariant &v, int largura)
{
    return dbvalue::toString(v).trimmed().rightJustified(largura, u'0');
}

QString Zeros(long long v, int largura)
{
    return QString::number(v).rightJustified(largura, u'0');
}

// An invalid date gives an empty text, so its column stays blank.
QString DataTexto(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
