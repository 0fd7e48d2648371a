/*
 * Prints workshop service orders as text reports: it queries the orders, lays out one line for
 * each row and closes with a count or totals. A report's preparar has to run before consultas,
 * because the query is built from the codes and flags it stores, and it also clears the sums of an
 * earlier run. Row printing and closing lines share the cursor Linha, the next free line, and the
 * counter Registros. The analytic billing report walks the rows itself so that it can break them
 * into groups, whereas the others print one row per call to detalhe. Amounts are summed while the
 * rows are printed, so the closing lines must come last.
 */
#include "service_order_reports.h"

namespace {

using reloficina::Condensado;
using relvendas::zeros;

// A date that is not valid becomes an empty text, since QDate::toString returns one in that case.
QString dataDaOS(const ReportRow &row, const char *campo)
{
    return row.data(QString::fromLatin1(campo)).toString(QStringLiteral("dd/MM/yyyy"));
}

// the invoiced orders of the working company with the rows the billing
// lines name; every join plain, as an order without them is not listed
const QString kOrdensFaturamento = QStringLiteral(
    "SELECT OS.NUMERO, OS.SAIDA, OS.CLIENTE, C.RAZAO, OS.TECNICO, OS.ESPECIE, E.DESCRICAO AS NOME_ESPECIE, "
    "F.TIPO AS FORMA_TIPO, F.DESCRICAO AS NOME_FORMAPGTO, A.DESCRICAO AS NOME_ATENDIMENTO, "
    "O.DESCRICAO AS NOME_OBJETO, O.IDENTIFICACAO, O.FROTA, "
    "OS.TOTAL_SERVICO, OS.TOTAL_PRODUTO, OS.TOTAL_DESCONTO, "
    "(COALESCE(OS.TOTAL_PRODUTO, 0) + COALESCE(OS.TOTAL_SERVICO, 0)) - COALESCE(OS.TOTAL_DESCONTO, 0) AS TOTAL "
    "FROM OS JOIN CLIENTE C ON C.CLIENTE = OS.CLIENTE JOIN FORMAPGTO F ON F.FORMAPGTO = OS.FORMAPGTO "
    "JOIN ESPECIE E ON E.ESPECIE = OS.ESPECIE JOIN ATENDIMENTO A ON A.ATENDIMENTO = OS.ATENDIMENTO "
    "JOIN OBJETO O ON O.OBJETO = OS.OBJETO "
    "WHERE OS.EMPRESA = :EMPRESA AND OS.SAIDA BETWEEN :INICIO AND :FINAL ");

} // namespace

namespace reloficina {

// Blanks around the stored letter are ignored but its case is not: "S " gives FATURADO plus four
// blanks, while "s" gives an empty text.
QString TextoSituacaoOS(const QString &situacao)
{
    static const struct {
        char letra;
        const char *texto;
    } kTextos[] = {{'N', "PENDENTE"}, {'S', "FATURADO"}, {'B', "BLOQUEADO"}, {'L', "LIBERADO"}, {'E', "CANCELADO"}};
    const QString s = situacao.trimmed();
    // The length test protects at(0) from an empty text and keeps a longer text from matching by
    // its first letter alone.
    if (s.size() == 1)
        for (const auto &t : kTextos)
            if (s.at(0) == QLatin1Char(t.letra))
                return QString::fromLatin1(t.texto).leftJustified(12);
    return QString();
}

QString TextoTipoPagamento(const QString &tipo)
{
    // The comparison is case-sensitive after trimming, so an empty type or a small "p" also counts
    // as A VISTA.
    return tipo.trimmed() == QLatin1String("P") ? QStringLiteral("A PRAZO") : QStringLiteral("A VISTA");
}

// Callers must test the optional before the text: nullopt is a refused entry, whereas a present
// but empty text is a valid choice meaning no filter.
std::optional<QString> TipoDaForma(const QString &forma)
{
    // Raised to capitals so that " p " is accepted as "P", the form in which the query compares it
    // with F.TIPO.
    const QString f = forma.trimmed().toUpper();
    if (f == QLatin1String("V") || f == QLatin1String("P"))
        return f;
    if (f == QLatin1String("T"))
        return QString();
    return std::nullopt;
}

} // namespace reloficina

// ------------------------------------------------------------ intake of orders

QString RelEntradaOS::sql(bool faturada)
{
    // The period is matched against ENTRADA, not SAIDA as in the billing queries. The first
    // fragment ends in AND, so exactly one situation test has to follow it; the false branch takes
    // pending, blocked, released and cancelled orders together.
    return QStringLiteral("SELECT OS.NUMERO, OS.SITUACAO, OS.CLIENTE, CI.DESCRICAO AS CIDADE, CI.UF, C.FONEI, C.RAZAO, "
                          "OS.ENTRADA, OS.SAIDA, F.TIPO AS FORMA_TIPO, OS.TOTAL "
                          "FROM OS JOIN CLIENTE C ON C.CLIENTE = OS.CLIENTE JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                          "JOIN FORMAPGTO F ON F.FORMAPGTO = OS.FORMAPGTO "
                          "WHERE OS.EMPRESA = :EMPRESA AND OS.ENTRADA BETWEEN :INICIO AND :FINAL AND ")
           + (faturada ? QStringLiteral("OS.SITUACAO = 'S' ") : QStringLiteral("OS.SITUACAO <> 'S' "))
           + QStringLiteral("ORDER BY OS.NUMERO, OS.CLIENTE");
}

QStringList RelEntradaOS::cabecalhoColunas() const
{
    return {QStringLiteral("NUMERO   RAZAO                                                        DATA          DATA       "
                           "                                        "),
            QStringLiteral("OS       SOCIAL                                                       ENTRADA       SAIDA      "
                           "                       TOTAL  SITUACAO  ")};
}

QList<ConsultaRelatorio> RelEntradaOS::consultas() const
{
    // A missing FATURADA counts as true, so the invoiced list is the default.
    return {{sql(Parametros.value(QStringLiteral("FATURADA"), true).toBool()), parametrosPeriodo()}};
}

void RelEntradaOS::preparar()
{
    RelatorioOficina::preparar();
    // Cleared on each run; otherwise printing the same report object twice would carry the first
    // total into the second.
    total_ = Decimal();
}

void RelEntradaOS::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, true, {}, FormaEmpresa::NegritoAzul);
}

void RelEntradaOS::detalhe(const ReportRow &row)
{
    // The rounded amount is both printed and added to total_, so the closing total equals the sum
    // of the figures on paper.
    const Decimal total = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL")));
    // Orders not yet invoiced are listed too and may have no departure date; the field is then
    // left blank.
    const QDate saida = row.data(QStringLiteral("SAIDA"));
    LinhaComprimida l = linhaCondensada();
    // Positions and field lengths are not in the same unit: the 55 characters starting at 11 end
    // before 50 only because the line is condensed. Check the neighbours when moving a field.
    l.em(1, zeros(dbvalue::toInt(row.valor(QStringLiteral("NUMERO"))), 7))
        .em(7, zeros(dbvalue::toInt(row.valor(QStringLiteral("CLIENTE"))), 5) + QStringLiteral("-"))
        .campo(11, row.texto(QStringLiteral("RAZAO")), 55)
        .em(50, dataDaOS(row, "ENTRADA"))
        .campo(60, saida.isValid() ? saida.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 10)
        .em(72, reloficina::TextoTipoPagamento(row.texto(QStringLiteral("FORMA_TIPO"))))
        .valor(80, total, reloficina::MascaraValor())
        .em(89, reloficina::TextoSituacaoOS(row.texto(QStringLiteral("SITUACAO"))));
    imprimir(l, Linha);
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelEntradaOS::linhasFinais()
{
    // The rule takes the current line and the totals the next, after which the cursor passes both:
    // from Linha 40 the rule is on 40, the totals on 41, and Linha becomes 42.
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    RELATORIO.ImpVal(Linha + 1, 77, total_, reloficina::MascaraValor(), Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------ orders of a customer

void RelServicoCliente::preparar()
{
    RelatorioOficina::preparar();
    // The code has to be read before the name, because the lookup on the next line uses it.
    cliente_ = codigoExigido(QStringLiteral("CLIENTE"), QStringLiteral("cliente"));
    nome_ = nomeDoCodigo(reloficina::SqlNomeCliente(), cliente_);
    // Kept in a member because the query and the page heading both depend on it and must agree.
    faturada_ = Parametros.value(QStringLiteral("FATURADA"), true).toBool();
    totais_ = {};
}

QList<ConsultaRelatorio> RelServicoCliente::consultas() const
{
    // SITUACAO is bound to "S" in both cases and only the operator changes, = for invoiced and <>
    // for the rest, so the parameter list stays the same.
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("CLIENTE"), cliente_);
    p.insert(QStringLiteral("SITUACAO"), QStringLiteral("S"));
    // kOrdensFaturamento itself limits only company and departure period; situation and customer
    // are added here. It ends inside the WHERE clause with a blank, so further AND conditions can
    // be appended directly.
    return {{kOrdensFaturamento + QStringLiteral("AND OS.CLIENTE = :CLIENTE AND ")
                 + (faturada_ ? QStringLiteral("OS.SITUACAO = :SITUACAO ") : QStringLiteral("OS.SITUACAO <> :SITUACAO "))
                 + QStringLiteral("ORDER BY OS.SAIDA, OS.NUMERO"),
             p}};
}

void RelServicoCliente::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, true,
                     {{QStringLiteral("CLIENTE : ") + QString::number(cliente_) + QStringLiteral("-") + nome_, Estilo::Negrito},
                      {QStringLiteral("SITUACAO: ") + (faturada_ ? QStringLiteral("FATURADA") : QStringLiteral("NAO FATURADA")),
                       Estilo::Negrito}});
}

void RelServicoCliente::detalhe(const ReportRow &row)
{
    // Building the line also adds the order to totais_, which nothing else in this class fills, so
    // it must be called once per row.
    imprimir(LinhaFaturamentoOS(row, totais_), Linha);
    ++Registros;
    ++Linha;
}

void RelServicoCliente::linhasFinais()
{
    regua(Linha);
    // Reads the sums gathered by detalhe; with no rows they are still the cleared values from
    // preparar.
    FimFaturamentoOS(RELATORIO, Linha + 1, totais_);
    Linha += 2;
}

// ------------------------------------------------------------ billing by kind and species

void RelServicoAnalitico::preparar()
{
    RelatorioOficina::preparar();
    // A missing FORMA arrives as an empty text, which is refused and not taken as "all"; that
    // choice needs an explicit "T".
    const std::optional<QString> tipo = reloficina::TipoDaForma(Parametros.value(QStringLiteral("FORMA")).toString());
    if (!tipo)
        throw TextReportError(reloficina::AvisoFormaInvalida());
    tipo_ = *tipo;
    especie_ = codigo(QStringLiteral("ESPECIE"), QStringLiteral("espécie"));
    // Code 0 means every species, so it is turned into an empty optional and consultas needs a
    // single test.
    if (especie_ && *especie_ == 0)
        especie_.reset();
    grupo_ = geral_ = {};
}

QList<ConsultaRelatorio> RelServicoAnalitico::consultas() const
{
    // Each optional filter adds its condition and its bound value together, so the statement never
    // names a parameter without a value. FORMA "P" with species 4, for example, adds both
    // conditions; "T" with species 0 adds neither.
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("SITUACAO"), QStringLiteral("S"));
    QString s = kOrdensFaturamento + QStringLiteral("AND OS.SITUACAO = :SITUACAO ");
    if (!tipo_.isEmpty()) {
        s += QStringLiteral("AND F.TIPO = :TIPO ");
        p.insert(QStringLiteral("TIPO"), tipo_);
    }
    if (especie_) {
        s += QStringLiteral("AND OS.ESPECIE = :ESPECIE ");
        p.insert(QStringLiteral("ESPECIE"), *especie_);
    }
    // cash plans first, then instalments, then any other type; species of
    // one description stay apart by their code
    s += QStringLiteral("ORDER BY CASE F.TIPO WHEN 'V' THEN 0 WHEN 'P' THEN 1 ELSE 2 END, F.TIPO, E.DESCRICAO, "
                        "OS.ESPECIE, OS.SAIDA, OS.NUMERO");
    return {{s, p}};
}

void RelServicoAnalitico::cabecalhoPagina(int pagina) { cabecalhoOficina(pagina, true); }

// Breaks the rows into groups by payment type and species. It compares each row only with the one
// before, so it depends on the ORDER BY of consultas keeping a group's rows together. For V/3,
// V/3, P/3 the third row closes the first group and opens a second, although the species is
// unchanged.
void RelServicoAnalitico::percorrer(LeitorLinhas &linhas)
{
    // A flag is needed because an empty type and species 0 are also the starting values of the
    // variables below; without it a first row holding them would get no heading.
    bool emGrupo = false;
    QString tipo;
    qlonglong especie = 0;
    while (linhas.valido()) {
        const ReportRow row = linhas.atual();
        // Only the first letter counts, so blanks filling up the column do not start a new group.
        const QString t = row.texto(QStringLiteral("FORMA_TIPO")).left(1);
        const qlonglong e = dbvalue::toInt(row.valor(QStringLiteral("ESPECIE")));
        if (!emGrupo || t != tipo || e != especie) {
            // The old group's totals must be printed and cleared before the new heading is written
            // and before the new row is added.
            if (emGrupo)
                fimDoGrupo();
            emGrupo = true;
            tipo = t;
            especie = e;
            // heading and rule kept on one page
            reservarLinhas(3);
            // Another payment type gets no label here, but its species title is still printed.
            if (t == QLatin1String("V") || t == QLatin1String("P"))
                RELATORIO.ImpF(Linha + 1, 1, t == QLatin1String("V") ? QStringLiteral("A VISTA") : QStringLiteral("A PRAZO"),
                               Estilo::Negrito | Estilo::Expandido);
            RELATORIO.ImpF(Linha + 1, 25,
                           QStringLiteral("*** ") + row.texto(QStringLiteral("NOME_ESPECIE")).leftJustified(25, u' ', true)
                               + QStringLiteral("***"),
                           Estilo::Negrito | Estilo::Expandido);
            // One blank line, the title and this rule make up the three lines reserved above: from
            // Linha 20 the title is on 21, the rule on 22 and the first order on 23. Change the
            // reservation along with the layout.
            regua(Linha + 2);
            Linha += 3;
        }
        // This loop is the report's own, so it asks for the page check itself before each order.
        verificarPagina();
        imprimir(LinhaFaturamentoOS(row, grupo_), Linha);
        ++Registros;
        ++Linha;
        linhas.avancar();
    }
    // No later row closes the last group, so it is closed here; an empty result has no group and
    // prints no group totals.
    if (emGrupo)
        fimDoGrupo();
}

// Reserves both lines first so that the rule and the totals are not split by a page break.
void RelServicoAnalitico::fimDoGrupo()
{
    reservarLinhas(2);
    regua(Linha);
    FimFaturamentoOS(RELATORIO, Linha + 1, grupo_);
    Linha += 2;
    // Added before the reset on the next line; in the opposite order the grand total would stay
    // empty. Groups of 100.00 and 250.00 leave 350.00 in geral_.
    geral_.somar(grupo_);
    grupo_ = {};
}

// geral_ holds closed groups only, so this relies on percorrer having closed the last one.
void RelServicoAnalitico::linhasFinais()
{
    reservarLinhas(2);
    regua(Linha);
    FimFaturamentoOS(RELATORIO, Linha + 1, geral_);
    Linha += 2;
}

// ------------------------------------------------------------ services of a group

void RelServicoGrupo::preparar()
{
    RelatorioOficina::preparar();
    grupo_ = codigoExigido(QStringLiteral("GRUPO"), QStringLiteral("grupo"));
    // Uses the code just stored in grupo_; the name is for the page heading, while the query
    // filters by the code.
    nome_ = nomeDoCodigo(reloficina::SqlNomeGrupoServico(), grupo_);
    total_ = Decimal();
}

QStringList RelServicoGrupo::cabecalhoColunas() const
{
    return {QStringLiteral("SERVICO    DESCRICAO                                      ATENDIMENTOS                    TOTAL ")};
}

QList<ConsultaRelatorio> RelServicoGrupo::consultas() const
{
    // The discount is taken off the unit value before multiplying: 50.00 less 5.00 at quantity 2
    // gives 90.00. Lines join their order on company and number together, as number alone could
    // bring in another company's order.
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("GRUPO"), grupo_);
    // the net amount in four places a factor, so that the product keeps
    // within the engine's 18 digits
    return {{QStringLiteral(
                 "SELECT SV.SERVICO, SV.DESCRICAO, SUM(S.QTD) AS QUANTIDADE, "
                 "SUM(CAST(S.VALOR - S.DESCONTO AS NUMERIC(18,4)) * CAST(S.QTD AS NUMERIC(18,4))) AS TOTAL "
                 "FROM OS_SERVICO S JOIN OS ON OS.EMPRESA = S.EMPRESA AND OS.NUMERO = S.NUMERO "
                 "JOIN SERVICO SV ON SV.SERVICO = S.SERVICO JOIN GRUPO_SERVICO G ON G.GRUPO = SV.GRUPO "
                 "WHERE OS.EMPRESA = :EMPRESA AND G.GRUPO = :GRUPO AND OS.SITUACAO = 'S' "
                 "AND OS.SAIDA BETWEEN :INICIO AND :FINAL "
                 "GROUP BY SV.SERVICO, SV.DESCRICAO ORDER BY SV.DESCRICAO, SV.SERVICO"),
             p}};
}

void RelServicoGrupo::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, false, {{QStringLiteral("GRUPO : ") + nome_, Estilo::Negrito}});
}

void RelServicoGrupo::detalhe(const ReportRow &row)
{
    const Decimal total = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL")));
    RELATORIO.Imp(Linha, 1, zeros(dbvalue::toInt(row.valor(QStringLiteral("SERVICO"))), 7));
    // Cut as well as filled to 40 characters, so a long description ends at column 51 and cannot
    // run into the quantity at 65.
    RELATORIO.Imp(Linha, 12, row.texto(QStringLiteral("DESCRICAO")).leftJustified(40, u' ', true));
    // Printed as a whole number with ties going to the even neighbour: 2.5 shows as 2 and 3.5 as
    // 4. The total comes from the query and is not affected.
    RELATORIO.ImpVal(Linha, 65, row.numero(QStringLiteral("QUANTIDADE")).roundHalfEven(0), QStringLiteral("#####0"));
    RELATORIO.ImpVal(Linha, 86, total, reloficina::MascaraValor());
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelServicoGrupo::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1,
                  QString::number(Registros)
                      + QStringLiteral(" Registro(s)                                                 T O T A L "));
    // The mask is written out here with room for 99,999,999.99.
    RELATORIO.ImpVal(Linha + 1, 83, total_, QStringLiteral("##,###,##0.00"), Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------ repaired seals

QStringList RelServicoSelo::cabecalhoColunas() const
{
    return {QStringLiteral("DATA    OS    CLIENTE                  ID        DESCRICAO   MARCA   MODELO  INMETRO   SELO     ")};
}

QList<ConsultaRelatorio> RelServicoSelo::consultas() const
{
    // an object registered to another customer keeps its order out
    return {{QStringLiteral("SELECT OS.SAIDA, OS.NUMERO, C.FANTASIA, O.IDENTIFICACAO, O.DESCRICAO, O.MARCA, O.MODELO, "
                            "O.FROTA AS INMETRO, OS.SELO_REPARADO "
                            "FROM OS JOIN CLIENTE C ON C.CLIENTE = OS.CLIENTE "
                            "JOIN OBJETO O ON O.OBJETO = OS.OBJETO AND O.CLIENTE = OS.CLIENTE "
                            "WHERE OS.EMPRESA = :EMPRESA AND OS.SITUACAO = 'S' AND OS.SAIDA BETWEEN :INICIO AND :FINAL "
                            "ORDER BY OS.SELO_REPARADO, C.FANTASIA, OS.SAIDA, OS.NUMERO"),
             parametrosPeriodo()}};
}

void RelServicoSelo::cabecalhoPagina(int pagina) { cabecalhoOficina(pagina, false); }

// The INMETRO field comes from the object's FROTA column, renamed in the query. No amount is
// summed, so the closing line needs only the count.
void RelServicoSelo::detalhe(const ReportRow &row)
{
    LinhaComprimida l = linhaCondensada();
    l.em(1, dataDaOS(row, "SAIDA"))
        .em(9, zeros(dbvalue::toInt(row.valor(QStringLiteral("NUMERO"))), 7))
        .campo(15, row.texto(QStringLiteral("FANTASIA")), 34)
        .campo(40, row.texto(QStringLiteral("IDENTIFICACAO")), 10)
        .campo(50, row.texto(QStringLiteral("DESCRICAO")), 12)
        .campo(62, row.texto(QStringLiteral("MARCA")), 10)
        .campo(70, row.texto(QStringLiteral("MODELO")), 10)
        .campo(78, row.texto(QStringLiteral("INMETRO")), 10)
        .campo(88, row.texto(QStringLiteral("SELO_REPARADO")), 12);
    imprimir(l, Linha);
    ++Registros;
    ++Linha;
}

void RelServicoSelo::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    Linha += 2;
}
