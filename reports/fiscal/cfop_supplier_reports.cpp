/*
 * Lists fiscal bookkeeping rows of a period, either those of one CFOP on the inbound or outbound
 * side or those of one supplier, and closes with a count and five totals. In both reports preparar
 * turns the typed parameter into a number and throws a TextReportError when it cannot be used, so
 * it has to run before consultas, which binds that number. detalhe then prints a line per row and
 * hands the values to valoresLivro together with totais_, which configurar zeroed and linhasFinais
 * passes to fimLivro. Linha is set by the page header and advanced by detalhe.
 */
#include "cfop_supplier_reports.h"

namespace {


// An invalid date becomes empty text, so the column stays blank.
QString DataCfop(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

int CodigoFornecedorDigitado(const QString &texto)
{
    // Empty text, "12a", 0 and negative codes end in the same notice as a code that has no
    // supplier, and no query is run for them.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        throw TextReportError(RelatorioNFEntradaFornecedor::avisoNaoEncontrado());
    return n;
}

} // namespace

// ------------------------------------------------------------ one CFOP

int RelatorioNFCfop::CfopDigitado(const QString &texto)
{
    // Blanks around the number are dropped, so " 5102 " gives 5102, while empty text or "5.102"
    // throws. Whether the CFOP exists is not looked up here.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw TextReportError(QStringLiteral("Informe o CFOP como um número inteiro (\"%1\" não é).").arg(texto.trimmed()));
    return n;
}

QList<ConsultaRelatorio> RelatorioNFCfop::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("CFOP"), cfop_);
    // The join yields a row per NF_ENTRADA_ESCRITURA entry: an invoice with two entries under this
    // CFOP prints two lines and counts twice in Registros. E.SEQUENCIA keeps those lines in a
    // fixed order.
    if (lado_ == LivrosFiscais::LadoTexto::Entrada)
        return {{QStringLiteral(
                     "SELECT N.ENTRADA, N.NF, N.NUMERO, N.FORNECEDOR, F.RAZAO, N.SITUACAO_DOCUMENTO, E.VALOR_CONTABIL, "
                     "E.BASE_CALCULO, E.ALIQUOTA, E.VALOR_ICMS, E.ISENTAS, E.OUTRAS FROM NF_ENTRADA N JOIN "
                     "NF_ENTRADA_ESCRITURA E ON E.EMPRESA = N.EMPRESA AND E.NUMERO = N.NUMERO JOIN FORNECEDOR F ON "
                     "F.FORNECEDOR = N.FORNECEDOR WHERE N.EMPRESA = :EMPRESA AND E.CFOP = :CFOP AND N.ENTRADA BETWEEN "
                     ":INICIO AND :FINAL ORDER BY N.ENTRADA, F.FANTASIA, N.NUMERO, E.SEQUENCIA"),
                 p}};
    // Cancelled invoices are not filtered out; CANCELADA is selected so that detalhe can print
    // them without values.
    return {{QStringLiteral(
                 "SELECT N.EMISSAO, N.NUMERO, N.NF, N.CLIENTE, C.RAZAO, N.CANCELADA, E.VALOR_CONTABIL, E.BASE_CALCULO, "
                 "E.ALIQUOTA, E.VALOR_ICMS, E.ISENTAS, E.OUTRAS FROM NF_SAIDA N JOIN NF_SAIDA_ESCRITURA E ON E.EMPRESA "
                 "= N.EMPRESA AND E.NUMERO = N.NUMERO JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE WHERE N.EMPRESA = "
                 ":EMPRESA AND E.CFOP = :CFOP AND N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY N.EMISSAO, N.NF, "
                 "N.NUMERO, E.SEQUENCIA"),
             p}};
}

void RelatorioNFCfop::cabecalhoPagina(int pagina)
{
    const bool entrada = lado_ == LivrosFiscais::LadoTexto::Entrada;
    // The header shows the CFOP as text from Parametros, not cfop_, so it appears the way it was
    // typed.
    const LinhaCabecalho cfop{QStringLiteral("CFOP:") + Parametros.value(QStringLiteral("CFOP")).toString() +
                                  QLatin1Char('-') + Parametros.value(QStringLiteral("DESCRICAO_CFOP")).toString(),
                              Estilo::Negrito, 1};
    const QStringList colunas =
        entrada
            ? QStringList{QStringLiteral("DATA         NUMERO     CODIGO    NOME                          VLR          "
                                         "VLR                        VLR         VLR           VLR   "),
                          QStringLiteral("EMISSAO      NF         ACESSO    RAZAO SOCIAL                  CONTABIL     "
                                         "BASE CALC.    ALIQUOTA     ICMS        ISENTAS       OUTRAS")}
            : QStringList{QStringLiteral("DATA                   NOTA        CODIGO   NOME                   VLR          "
                                         "VLR                        VLR         VLR         VLR   "),
                          QStringLiteral("EMISSAO      NUMERO    FISCAL      CLIENTE  RAZAO SOCIAL           CONTABIL     "
                                         "BASE CALC.    ALIQUOTA     ICMS        ISENTAS     OUTRAS")};
    Linha = cabecalhoEmpresa(pagina,
                             (entrada ? QStringLiteral("RELATORIO DE ENTRADA DE NOTAS FISCAIS ")
                                      : QStringLiteral("RELATORIO NOTAS FISCAIS DE SAIDA ")) +
                                 periodo(),
                             colunas, !entrada, {cfop});
}

void RelatorioNFCfop::detalhe(const ReportRow &row)
{
    // A cancelled invoice keeps its line and its place in the count but adds nothing to the
    // totals. The two sides mark it differently: SITUACAO_DOCUMENTO equal to 2 inbound, CANCELADA
    // equal to "S" outbound.
    bool cancelada = false;
    if (lado_ == LivrosFiscais::LadoTexto::Entrada) {
        cond(Linha, 1, DataCfop(row.data(QStringLiteral("ENTRADA"))));
        // rightJustified pads but does not cut: "123" gets seven leading blanks, and a number
        // longer than ten characters is printed whole.
        cond(Linha, 10, row.texto(QStringLiteral("NF")).trimmed().rightJustified(10, u' '));
        cond(Linha, 18, row.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(6, u' '));
        cond(Linha, 25, row.texto(QStringLiteral("RAZAO")).left(25));
        cancelada = row.valor(QStringLiteral("SITUACAO_DOCUMENTO")).toInt() == 2;
        if (cancelada)
            cond(Linha, 55, QStringLiteral("cancelada"));
    } else {
        cond(Linha, 1, DataCfop(row.data(QStringLiteral("EMISSAO"))));
        cond(Linha, 10, row.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(7, u'0'));
        cond(Linha, 16, row.texto(QStringLiteral("NF")).trimmed().rightJustified(7, u' '));
        cond(Linha, 24, row.texto(QStringLiteral("CLIENTE")).trimmed().rightJustified(5, u'0') + QLatin1Char('-'));
        // The true argument also cuts names above 25 characters, which keeps them out of the value
        // columns.
        cond(Linha, 28, row.texto(QStringLiteral("RAZAO")).leftJustified(25, u' ', true));
        cancelada = row.texto(QStringLiteral("CANCELADA")).trimmed() == QLatin1String("S");
        if (cancelada)
            cond(Linha, 50,
                 QStringLiteral("***cancelada***  ***cancelada***  ***cancelada***  ***cancelada***"));
    }
    // The values are skipped as a whole here, since this call is also where totais_ is passed to
    // be added to.
    if (!cancelada)
        valoresLivro(row, totais_);
    ++Linha;
    ++Registros;
}

// Registros includes the cancelled lines while totais_ leaves them out, so the count can exceed
// the number of lines behind the totals.
void RelatorioNFCfop::linhasFinais() { fimLivro(Linha, textoContagem(Registros), totais_); }

// ------------------------------------------------------------ one supplier

void RelatorioNFEntradaFornecedor::preparar()
{
    // Both members are assigned only after the supplier row is found, so the code bound by
    // consultas and the code and name in the header belong to the same supplier.
    const int codigo = CodigoFornecedorDigitado(Parametros.value(QStringLiteral("FORNECEDOR")).toString());
    const ReportTable f = ler({QStringLiteral("SELECT FORNECEDOR, FANTASIA FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"),
                               {{QStringLiteral("FORNECEDOR"), codigo}}});
    if (f.size() == 0)
        throw TextReportError(avisoNaoEncontrado());
    fornecedor_ = codigo;
    fantasia_ = primeiroTexto(f, QStringLiteral("FANTASIA"));
}

QList<ConsultaRelatorio> RelatorioNFEntradaFornecedor::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("FORNECEDOR"), fornecedor_);
    // N.NUMERO and E.SEQUENCIA after the entry date keep the entries of one invoice together, in
    // their own order, when several invoices came in on the same day.
    return {{QStringLiteral(
                 "SELECT N.ENTRADA, N.NF, N.NUMERO, N.EMISSAO, E.VALOR_CONTABIL, E.BASE_CALCULO, E.ALIQUOTA, "
                 "E.VALOR_ICMS, E.ISENTAS, E.OUTRAS FROM NF_ENTRADA N JOIN NF_ENTRADA_ESCRITURA E ON E.EMPRESA = "
                 "N.EMPRESA AND E.NUMERO = N.NUMERO WHERE N.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :INICIO AND "
                 ":FINAL AND N.FORNECEDOR = :FORNECEDOR ORDER BY N.ENTRADA, N.NUMERO, E.SEQUENCIA"),
             p}};
}

void RelatorioNFEntradaFornecedor::cabecalhoPagina(int pagina)
{
    // The code is padded to five digits, so supplier 42 appears as 00042 before the hyphen and the
    // name.
    Linha = cabecalhoEmpresa(
        pagina, QStringLiteral("RELATORIO DE ENTRADA DE NOTAS FISCAIS ") + periodo(),
        {QStringLiteral("DATA               NUMERO     CODIGO       DATA                 VLR          VLR              "
                        "          VLR         VLR           VLR   "),
         QStringLiteral("ENTRADA            NF         ACESSO       EMISSAO              CONTABIL     BASE CALC.    "
                        "ALIQUOTA     ICMS        ISENTAS       OUTRAS")},
        false,
        {{QStringLiteral("FORNECEDOR :") + QString::number(fornecedor_).rightJustified(5, u'0') + QLatin1Char('-') +
              fantasia_,
          Estilo::Negrito, 1}});
}

void RelatorioNFEntradaFornecedor::detalhe(const ReportRow &row)
{
    cond(Linha, 1, DataCfop(row.data(QStringLiteral("ENTRADA"))));
    cond(Linha, 15, row.texto(QStringLiteral("NF")).trimmed().rightJustified(6, u'0'));
    cond(Linha, 22, row.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(6, u'0'));
    cond(Linha, 30, DataCfop(row.data(QStringLiteral("EMISSAO"))));
    // Prints the row's book values and takes them into totais_; Linha must still be the line of
    // the cells above, so it advances only afterwards.
    valoresLivro(row, totais_);
    ++Linha;
    ++Registros;
}

void RelatorioNFEntradaFornecedor::linhasFinais() { fimLivro(Linha, textoContagem(Registros), totais_); }
