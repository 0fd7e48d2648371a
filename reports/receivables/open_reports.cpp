/*
 * Prints the reports of open receivables: by customer, period, salesperson, species, place,
 * region, bank, collection and protest, and a summary by city. Each report follows one path:
 * consultas builds the SQL and its parameters, cabecalhoPagina draws the heading of a page, and
 * corpo reads the rows, prints them and adds up their figures. Most queries share one base text,
 * extended with columns, joins, a filter and an order. Names in the headings are fetched by query
 * position, and grouped bodies need rows sorted by the group key, so the SQL, heading and body of
 * a report must change together.
 */
#include "open_reports.h"

#include "receivables_headings.h"

#include "core/data/query.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"

namespace {


QString periodo(const QString &inicio, const QString &fim)
{
    return QStringLiteral("PERIODO DE ") + inicio + QStringLiteral(" ate ") + fim;
}

// Works on its own copy of the map, so the caller's parameters stay as they were. An EMPRESA
// already in the map is replaced by the current company.
QVariantMap comEmpresa(const ReportContext &ctx, QVariantMap m)
{
    m.insert(QStringLiteral("EMPRESA"), ctx.EmpresaAtual);
    return m;
}

// Writes "instalment/count", padding each side to largura without cutting longer numbers. For
// instalment 1 of 3, width 2 with '0' gives "01/03", width 0 gives "1/3", and width 2 with blanks
// and direitaAposBarra gives " 1/3 ", which keeps the digits next to the bar.
QString parcelaDe(const ReportRow &r, int largura, QChar fill, bool direitaAposBarra)
{
    const QString parcela = r.texto(QStringLiteral("PARCELA")).trimmed();
    const QString parcelas = r.texto(QStringLiteral("PARCELAS")).trimmed();
    return parcela.rightJustified(largura, fill) + QStringLiteral("/")
           + (direitaAposBarra ? parcelas.leftJustified(largura, fill) : parcelas.rightJustified(largura, fill));
}

QString numeroNaMascara(int v, const QString &mascara) { return ValorNaMascara(Decimal(v), mascara); }

// the present row still has the key of its block
bool mesmo(LeitorLinhas &l, const QString &campo, const QVariant &chave)
{
    // The end test comes first so that no value is read once the rows have run out; the group
    // loops rely on this to stop after the last row.
    return l.valido() && ValorDe(l, campo) == chave;
}

// Both join texts end in a space so that they can be chained or followed by more SQL. They are
// inner joins: adding one also drops the rows that have no matching order or city, even if none of
// its columns is used.
const QString kJoinPedido = QStringLiteral("JOIN PEDIDO PD ON PD.EMPRESA = R.EMPRESA AND PD.PEDIDO = R.PEDIDO ");
const QString kJoinCidade = QStringLiteral("JOIN CIDADE CI ON CI.CIDADE = C.CIDADE ");

} // namespace

// ------------------------------------------------------------------ customer statement

QList<ConsultaRelatorio> RelatorioReceberCliente::consultas() const
{
    // The customer code is required by the report and is read once here; the name query further
    // down takes it from this map.
    QVariantMap p{{QStringLiteral("CLIENTE"), codigoInteiro(QStringLiteral("CLIENTE"), QStringLiteral("do cliente"))},
                  {QStringLiteral("INICIO"), DataInicio()},
                  {QStringLiteral("FINAL"), DataFinal()}};
    QString filtro = QStringLiteral("AND R.CLIENTE = :CLIENTE AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL");
    // The variant limited to one species extends both the filter and the parameters, so that
    // :ESPECIE is bound only when the SQL contains it.
    if (especie_) {
        p.insert(QStringLiteral("ESPECIE"), codigoInteiro(QStringLiteral("ESPECIE"), QStringLiteral("da espécie")));
        filtro += QStringLiteral(" AND R.ESPECIE = :ESPECIE");
    }
    // The second query feeds nomeDaConsulta(1) in the heading, so its place in the list matters.
    return {{SqlParcelasAbertas(QString(), QString(), filtro, QStringLiteral("P.VENCIMENTO, P.FATURA")),
             comEmpresa(contexto, p)},
            {QStringLiteral("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE"),
             {{QStringLiteral("CLIENTE"), p.value(QStringLiteral("CLIENTE"))}}}};
}

// Repeats the customer and the period on each page. The code is read again from the parameters,
// while the name comes from the second query.
void RelatorioReceberCliente::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 95);
    const int cliente = Parametros.value(QStringLiteral("CLIENTE")).toString().trimmed().toInt();
    c.linhasExtras = {{linhaFiltro(QStringLiteral("CLIENTE...: "), cliente, nomeDaConsulta(1, QStringLiteral("RAZAO"))),
                       Estilo::Negrito},
                      {periodo(textoInicio, textoFinal), Estilo::Negrito}};
    c.colunas = {kCabClienteA, kCabClienteB};
    cabecalhoReceber(pagina, c);
}

// Prints one line per instalment and a closing line with the count and the sums. The rows arrive
// by due date for a single customer, so no grouping is needed.
void RelatorioReceberCliente::corpo(LeitorLinhas &l)
{
    SomaParcelas s;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(63);
        const FigurasParcela f = FigurasDaLinha(r, hoje());
        RELATORIO.Imp(Linha, 1, r.texto(QStringLiteral("TITULO")).trimmed().left(11));
        // The species name is narrowed to 6 characters when the report is already limited to one
        // species, otherwise it gets 8.
        RELATORIO.Imp(Linha, 13, Esq(r.texto(QStringLiteral("ESPECIE_NOME")), especie_ ? 6 : 8));
        RELATORIO.Imp(Linha, 22, parcelaDe(r, 0, u' ', false));
        RELATORIO.Imp(Linha, 27, DataTexto(r.data(QStringLiteral("VENCIMENTO"))));
        RELATORIO.ImpVal(Linha, 39, f.saldo, kMascaraValor, Estilo::Cpi10);
        RELATORIO.ImpVal(Linha, 52, f.desconto, kMascaraValor, Estilo::Cpi10);
        RELATORIO.ImpVal(Linha, 64, Decimal(f.dias), QStringLiteral("####0"), Estilo::Cpi10);
        RELATORIO.ImpVal(Linha, 70, f.juros, QStringLiteral("##,##0.00"), Estilo::Cpi10);
        RELATORIO.ImpVal(Linha, 84, f.total, kMascaraValor, Estilo::Cpi10);
        s.contar();
        s.somar(f);
        ++Linha;
    }
    // Two lines are asked for so that the rule and the totals are printed one right after the
    // other, without a page change between them.
    reservarLinhas(2);
    regua(Linha, 95);
    const int fim = Linha + 1;
    RELATORIO.ImpF(fim, 1, QString::number(s.faturas).rightJustified(4) + QStringLiteral(" FATURAS"), Estilo::Negrito);
    RELATORIO.ImpF(fim, 20, QStringLiteral("TOTAL R$:"), Estilo::Negrito);
    RELATORIO.ImpVal(fim, 39, s.saldo, kMascaraValor, Estilo::Cpi10);
    RELATORIO.ImpVal(fim, 52, s.desconto, kMascaraValor, Estilo::Cpi10);
    RELATORIO.ImpVal(fim, 69, s.juros, kMascaraValor, Estilo::Cpi10);
    // The grand total uses the longer mask and starts at column 82, two columns to the left of the
    // row totals at 84.
    RELATORIO.ImpVal(fim, 82, s.total, kMascaraValorLonga, Estilo::Cpi10);
}

// ------------------------------------------------------------------ due in a period

QList<ConsultaRelatorio> RelatorioReceberPeriodo::consultas() const
{
    // Sorted by due date first, so the list reads as a calendar; customer and invoice only order
    // the instalments of the same day. The period is part of the title, and no name query is
    // needed.
    return {{SqlParcelasAbertas(QString(), QString(), QStringLiteral("AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL"),
                                QStringLiteral("P.VENCIMENTO, C.FANTASIA, R.CLIENTE, P.FATURA")),
             comEmpresa(contexto, {{QStringLiteral("INICIO"), DataInicio()}, {QStringLiteral("FINAL"), DataFinal()}})}};
}

void RelatorioReceberPeriodo::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 96, Estilo::Normal);
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.colunas = {kCabPeriodo};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

// A flat list: the sums cover the whole period and are printed once at the end. The line has no
// discount column.
void RelatorioReceberPeriodo::corpo(LeitorLinhas &l)
{
    SomaParcelas s;
    // Read once before the loop, so that the days late of the whole list are measured against the
    // same date even if the run passes midnight.
    const QDate dia = hoje();
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(64);
        // The false goes with the layouts that print no discount column; the bank and the overdue
        // reports pass it too, while the layouts with a discount leave the argument out.
        const FigurasParcela f = FigurasDaLinha(r, dia, false);
        LinhaComprimida()
            .em(1, Zeros(r.valor(QStringLiteral("CLIENTE")), 5))
            .campo(6, r.texto(QStringLiteral("RAZAO")), 30)
            .em(30, r.texto(QStringLiteral("TITULO")).trimmed().left(12))
            .em(39, parcelaDe(r, 2, u'0', false))
            .em(44, Zeros(r.valor(QStringLiteral("FATURA")), 7))
            .campo(50, r.texto(QStringLiteral("ESPECIE_NOME")), 12)
            .em(60, DataTexto(r.data(QStringLiteral("VENCIMENTO"))))
            .valor(69, f.saldo, QStringLiteral("##,##0.00"))
            .em(76, numeroNaMascara(f.dias, QStringLiteral("####0")))
            .valor(81, f.juros, QStringLiteral("#,##0.00"))
            .valor(90, f.total, kMascaraValor)
            .imprimir(RELATORIO, Linha);
        s.contar();
        s.somar(f);
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.Imp(Linha + 1, 1, QString::number(s.faturas) + QStringLiteral(" Registro(s)"));
    // Starts the condensed line at column 68, where its first value stands, since the record count
    // was already printed at column 1 of the same line.
    LinhaComprimida(68)
        .valor(68, s.saldo, kMascaraValor)
        .valor(80, s.juros, kMascaraValor)
        .valor(89, s.total, kMascaraValorLonga)
        .imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ summary per customer

QList<ConsultaRelatorio> RelatorioReceberSintetico::consultas() const
{
    // summed per customer first, then joined to the customer and the city
    return {{QStringLiteral("SELECT C.CLIENTE, C.FANTASIA, C.FONEI, CI.CIDADE, CI.DESCRICAO AS CIDADE_NOME, S.TOTAL "
                            "FROM (SELECT R.CLIENTE, SUM(P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0)) AS TOTAL "
                            "      FROM RECEBER_PARCELA P JOIN RECEBER R ON R.RECEBER = P.RECEBER "
                            "      WHERE R.EMPRESA = :EMPRESA AND COALESCE(P.VALOR_RECEBIDO, 0) < P.VALOR "
                            "      GROUP BY R.CLIENTE) S "
                            "JOIN CLIENTE C ON C.CLIENTE = S.CLIENTE "
                            "JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                            "ORDER BY CI.DESCRICAO, CI.CIDADE, C.FANTASIA, C.CLIENTE"),
             comEmpresa(contexto, {})}};
}

// No period appears in the heading, because the query sums the open balances whatever their due
// date.
void RelatorioReceberSintetico::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 96, Estilo::Normal);
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.hora = true;
    c.colunas = {kCabSintetico};
    cabecalhoReceber(pagina, c);
}

// One line per customer, grouped by city, with a count and a sum per city and for the report. The
// customer totals come summed from the query; here they are only rounded and added.
void RelatorioReceberSintetico::corpo(LeitorLinhas &l)
{
    const QString mascara = kMascaraValorLonga;
    int registros = 0;
    Decimal soma;
    while (l.valido()) {
        // The block is keyed by the city's code, not its name. The query sorts by name and then
        // code, so two cities of the same name get separate blocks.
        const QVariant cidade = ValorDe(l, QStringLiteral("CIDADE"));
        quebrar(63);
        int n = 0;
        Decimal grupo;
        for (; mesmo(l, QStringLiteral("CIDADE"), cidade); l.avancar()) {
            const ReportRow r = l.atual();
            quebrar(63);
            // Rounded before printing and adding, so the city sum equals the lines above it.
            const Decimal total = ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")));
            // the trade name starts on the code's separator, so the code
            // keeps a "-" before it
            RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"));
            RELATORIO.Imp(Linha, 7, Esq(r.texto(QStringLiteral("FANTASIA")), 30));
            RELATORIO.Imp(Linha, 42, Esq(NomeProprio(r.texto(QStringLiteral("CIDADE_NOME"))), 15));
            RELATORIO.Imp(Linha, 60, Esq(r.texto(QStringLiteral("FONEI")), 15));
            RELATORIO.ImpVal(Linha, 84, total, mascara);
            ++Linha;
            ++n;
            grupo += total;
        }
        reservarLinhas(2);
        regua(Linha, 96);
        RELATORIO.Imp(Linha + 1, 1, QString::number(n) + QStringLiteral(" Registro(s)"));
        RELATORIO.ImpVal(Linha + 1, 84, grupo, mascara);
        // The rule and the sum take two lines, and the other two stay blank before the next city.
        Linha += 4;
        registros += n;
        soma += grupo;
    }
    reservarLinhas(1);
    RELATORIO.Imp(Linha, 1, QString::number(registros) + QStringLiteral(" Registro(s)"));
    RELATORIO.ImpVal(Linha, 84, soma, mascara);
}

// ------------------------------------------------------------------ per salesperson

QString RelatorioReceberVendedor::titulo() const
{
    // The overdue variant differs in its title; the other two share one and are told apart by the
    // filter lines of the heading.
    return tipo_ == Tipo::Atrasadas ? QStringLiteral("EXTRATO DE CONTAS A RECEBER ATRASADA")
                                    : QStringLiteral("EXTRATO DE CONTAS A RECEBER");
}

// Builds the main query for one of three variants, then the salesperson's name, then a third query
// that depends on the variant: the species name for a single species, the returned cheques for the
// others. The heading and the cheque block read these by position, so the order of the list must
// be kept.
QList<ConsultaRelatorio> RelatorioReceberVendedor::consultas() const
{
    const int vendedor = codigoInteiro(QStringLiteral("VENDEDOR"), QStringLiteral("do vendedor"));
    QVariantMap p{{QStringLiteral("VENDEDOR"), vendedor}};
    // Begins with a comma because it is added to the end of the base text's column list. PEDIDO
    // and SITUACAO serve the notice printed for orders that are not approved.
    QString colunas = QStringLiteral(", PD.PEDIDO AS PEDIDO, PD.SITUACAO");
    QString juncoes = kJoinPedido;
    QString filtro = QStringLiteral("AND PD.VENDEDOR = :VENDEDOR ");
    QString ordem;
    switch (tipo_) {
    case Tipo::PorEspecie:
        filtro += QStringLiteral("AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL");
        ordem = QStringLiteral("E.DESCRICAO, R.ESPECIE, C.RAZAO, R.CLIENTE, P.VENCIMENTO, P.FATURA");
        break;
    case Tipo::UmaEspecie:
        p.insert(QStringLiteral("ESPECIE"), codigoInteiro(QStringLiteral("ESPECIE"), QStringLiteral("da espécie")));
        filtro += QStringLiteral("AND R.ESPECIE = :ESPECIE AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL");
        ordem = QStringLiteral("C.RAZAO, R.CLIENTE, P.VENCIMENTO, P.FATURA");
        break;
    case Tipo::Atrasadas:
        colunas += QStringLiteral(", CI.CIDADE, CI.DESCRICAO AS CIDADE_NOME");
        juncoes += kJoinCidade;
        // Strictly before today: an instalment due today is not overdue yet. The collection report
        // uses <= and does include it.
        filtro += QStringLiteral("AND P.VENCIMENTO < :DATA");
        p.insert(QStringLiteral("DATA"), hoje());
        ordem = QStringLiteral("CI.DESCRICAO, CI.CIDADE, C.RAZAO, R.CLIENTE, P.VENCIMENTO, P.FATURA");
        break;
    }
    // The overdue variant filters by :DATA alone, so the period is bound only for the two variants
    // whose SQL names it.
    if (tipo_ != Tipo::Atrasadas) {
        p.insert(QStringLiteral("INICIO"), DataInicio());
        p.insert(QStringLiteral("FINAL"), DataFinal());
    }
    QList<ConsultaRelatorio> q{{SqlParcelasAbertas(colunas, juncoes, filtro, ordem), comEmpresa(contexto, p)},
                               {QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR"),
                                {{QStringLiteral("VENDEDOR"), vendedor}}}};
    // Leaves early with the species name at index 2. The other variants hold the cheques at that
    // index, so corpo must not print the cheque block for this one.
    if (tipo_ == Tipo::UmaEspecie) {
        q.push_back({QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE"),
                     {{QStringLiteral("ESPECIE"), p.value(QStringLiteral("ESPECIE"))}}});
        return q;
    }
    // the returned cheques not settled yet: of the customers whose own
    // salesperson it is, or given for the salesperson's orders
    const QString cheques =
        tipo_ == Tipo::PorEspecie
            ? QStringLiteral("FROM CHEQUE CH JOIN BANCO B ON B.BANCO = CH.BANCO "
                             "JOIN CLIENTE C ON C.CLIENTE = CH.CLIENTE "
                             "WHERE CH.EMPRESA = :EMPRESA AND C.VENDEDOR = :VENDEDOR ")
            : QStringLiteral("FROM CHEQUE CH JOIN BANCO B ON B.BANCO = CH.BANCO "
                             "JOIN PEDIDO PD ON PD.EMPRESA = CH.EMPRESA AND PD.PEDIDO = CH.PEDIDO "
                             "JOIN CLIENTE C ON C.CLIENTE = PD.CLIENTE "
                             "WHERE PD.EMPRESA = :EMPRESA AND PD.VENDEDOR = :VENDEDOR ");
    // Both variants look only for cheques marked returned and not released. A null LIBERADO is
    // read as 'N', so a cheque never marked either way is listed.
    q.push_back({QStringLiteral("SELECT CH.CODIGO, B.NOME, CH.VENCIMENTO, CH.CHEQUE, CH.VALOR, CH.TITULAR, "
                                "CH.DEVOLVIDO, CH.DEVOLVIDO_DATA ")
                     + cheques
                     + QStringLiteral("AND CH.DEVOLVIDO = 'S' AND COALESCE(CH.LIBERADO, 'N') <> 'S' "
                                      "ORDER BY CH.VENCIMENTO, CH.CODIGO"),
                 comEmpresa(contexto, {{QStringLiteral("VENDEDOR"), vendedor}})});
    return q;
}

// Adds the filter lines that apply to the variant. Index 2 is read as a name only for a single
// species, because for the others that query holds cheques.
void RelatorioReceberVendedor::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 96);
    const int vendedor = Parametros.value(QStringLiteral("VENDEDOR")).toString().trimmed().toInt();
    c.linhasExtras = {{linhaFiltro(QStringLiteral("VENDEDOR..: "), vendedor, nomeDaConsulta(1, QStringLiteral("NOME"))),
                       Estilo::Negrito}};
    if (tipo_ == Tipo::UmaEspecie) {
        const int especie = Parametros.value(QStringLiteral("ESPECIE")).toString().trimmed().toInt();
        c.linhasExtras.push_back(
            {linhaFiltro(QStringLiteral("ESPECIE...: "), especie, nomeDaConsulta(2, QStringLiteral("DESCRICAO"))),
             Estilo::Negrito});
    }
    // The overdue variant shows no period, as its rows are chosen by today's date alone.
    if (tipo_ != Tipo::Atrasadas)
        c.linhasExtras.push_back({periodo(textoInicio, textoFinal), Estilo::Negrito});
    c.colunas = {kCabVendedorA, tipo_ == Tipo::UmaEspecie ? kCabVendedorC : kCabVendedorB};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

// Prints one instalment in condensed type. With comFiguras false a notice with the order number is
// printed instead of the amounts, and corpo then leaves the row out of the sums.
void RelatorioReceberVendedor::linha(const ReportRow &r, const FigurasParcela &f, bool comFiguras)
{
    LinhaComprimida l;
    l.em(1, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-")
                + Esq(r.texto(QStringLiteral("RAZAO")), 45, u'.'));
    // A single-species list identifies the row by invoice number; the others use the first ten
    // characters of the title.
    if (tipo_ == Tipo::UmaEspecie)
        l.em(40, Zeros(r.valor(QStringLiteral("FATURA")), 6));
    else
        l.em(38, Zeros(r.texto(QStringLiteral("TITULO")).left(10), 8));
    l.em(45, parcelaDe(r, 2, u' ', true));
    l.em(50, DataTexto(r.data(QStringLiteral("VENCIMENTO"))));
    if (comFiguras)
        l.valor(60, f.saldo, kMascaraValor)
            .valor(68, f.desconto, QStringLiteral("##,##0.00"))
            .em(76, numeroNaMascara(f.dias, QStringLiteral("###0")))
            .valor(80, f.juros, kMascaraValor)
            .valor(90, f.total, kMascaraValor);
    else
        l.em(50, QStringLiteral("*** VERIFICAR A SITUACAO DO PEDIDO :") + Zeros(r.valor(QStringLiteral("PEDIDO")), 7)
                     + QStringLiteral("***"));
    l.imprimir(RELATORIO, Linha);
}

// Prints the rows in one of three layouts: a flat list for a single species, blocks per species,
// or blocks per city with customers inside. Sums move upwards, from customer to city to report,
// and the last two layouts end with the returned cheques.
void RelatorioReceberVendedor::corpo(LeitorLinhas &l)
{
    const QDate dia = hoje();
    SomaParcelas total;
    // Prints the reader's current row and adds it to the sums it is given, but does not advance
    // the reader; the surrounding loop does that.
    auto linhaParcela = [&](SomaParcelas &s) {
        const ReportRow r = l.atual();
        quebrar(64);
        // an order that is not approved: the row says so and adds nothing
        const bool aprovado = tipo_ != Tipo::PorEspecie || r.texto(QStringLiteral("SITUACAO")).trimmed() == QLatin1String("S");
        // Worked out even for an order that is not approved, since linha takes the figures as an
        // argument; the flag decides whether they are printed and summed.
        const FigurasParcela f = FigurasDaLinha(r, dia);
        linha(r, f, aprovado);
        s.contar();
        if (aprovado)
            s.somar(f);
        ++Linha;
    };
    // Hides the method titulo() within this body: here the name means the title of a group. It
    // leaves one blank line, prints the name and a rule, and moves Linha on by three.
    auto titulo = [&](const QString &nome) {
        quebrar(64);
        RELATORIO.ImpF(Linha + 1, 1, Esq(nome, 30), Estilo::Negrito);
        regua(Linha + 2, 95);
        Linha += 3;
    };

    // Returns before the cheque block on purpose of the data: in this variant the third query is
    // the species name, not a list of cheques.
    if (tipo_ == Tipo::UmaEspecie) {
        for (; l.valido(); l.avancar())
            linhaParcela(total);
        reservarLinhas(2);
        regua(Linha, 95);
        linhaSomaCondensada(Linha + 1, total, true);
        return;
    }
    if (tipo_ == Tipo::PorEspecie) {
        while (l.valido()) {
            // The key is taken before the title is printed, and the inner loop runs while the rows
            // still carry it. The query sorts by species name and code, which keeps each block in
            // one piece.
            const QVariant especie = ValorDe(l, QStringLiteral("ESPECIE"));
            SomaParcelas g;
            titulo(l.atual().texto(QStringLiteral("ESPECIE_NOME")));
            for (; mesmo(l, QStringLiteral("ESPECIE"), especie); l.avancar())
                linhaParcela(g);
            reservarLinhas(2);
            regua(Linha, 95);
            linhaSomaCondensada(Linha + 1, g, false);
            Linha += 2;
            // The group's sums are added as they stand, including its row count, so the report
            // total needs no second pass over the rows.
            total += g;
        }
    } else {
        while (l.valido()) {
            const QVariant cidade = ValorDe(l, QStringLiteral("CIDADE"));
            SomaParcelas c;
            titulo(l.atual().texto(QStringLiteral("CIDADE_NOME")));
            // Each pass handles one customer of the city. The inner loop reads at least the row
            // its key came from, so the outer loop always moves forward.
            while (mesmo(l, QStringLiteral("CIDADE"), cidade)) {
                const QVariant cliente = ValorDe(l, QStringLiteral("CLIENTE"));
                SomaParcelas k;
                quebrar(64);
                // The city is tested along with the customer so that a customer's block can never
                // run past the end of the city block around it.
                for (; mesmo(l, QStringLiteral("CIDADE"), cidade) && mesmo(l, QStringLiteral("CLIENTE"), cliente);
                     l.avancar())
                    linhaParcela(k);
                reservarLinhas(2);
                regua(Linha, 95);
                linhaSomaCondensada(Linha + 1, k, false);
                // One line more than the rule and the sum need, which leaves a blank before the
                // next customer.
                Linha += 3;
                // Customer sums go into the city only; the city is then added to the report total
                // once, so no row counts twice.
                c += k;
            }
            reservarLinhas(2);
            regua(Linha, 95);
            linhaSomaCondensada(Linha + 1, c, false);
            Linha += 2;
            total += c;
        }
    }
    // The total is printed at Linha + 1, below a blank line, hence the two lines asked for.
    reservarLinhas(2);
    linhaSomaCondensada(Linha + 1, total, false);
    chequesDevolvidos();
}

// Prints the returned cheques from the third query, after the instalments. The table is walked by
// index, apart from the reader, and the heading and the closing count appear even when there are
// no cheques.
void RelatorioReceberVendedor::chequesDevolvidos()
{
    const ReportTable &t = tabela(2);
    // The heading block fills the lines from c to c + 7, three of them blank, which are the eight
    // asked for here. The rows begin at c + 8.
    reservarLinhas(8);
    const int c = Linha;
    RELATORIO.ImpF(c + 3, 1, QStringLiteral("CHEQUES DEVOLVIDO"), Estilo::Negrito);
    regua(c + 4, 95);
    RELATORIO.ImpF(c + 5, 1, kCabChequeA, Estilo::Cpi17);
    RELATORIO.ImpF(c + 6, 1, kCabChequeB, Estilo::Cpi17);
    regua(c + 7, 95);
    Linha = c + 8;
    int n = 0;
    Decimal soma;
    const QDate dia = hoje();
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        quebrar(63);
        const Decimal valor = ArredondarDinheiro(r.numero(QStringLiteral("VALOR")));
        // The query already limits the rows to DEVOLVIDO = 'S', the case in which days and
        // interest are worked out; for any other value both would stay zero.
        const FigurasCheque f =
            CalcularFigurasCheque(valor, r.texto(QStringLiteral("DEVOLVIDO")).trimmed() == QLatin1String("S"),
                                  r.data(QStringLiteral("VENCIMENTO")), dia);
        LinhaComprimida()
            .em(1, r.texto(QStringLiteral("CODIGO")))
            .campo(7, r.texto(QStringLiteral("NOME")), 15)
            .em(20, DataTexto(r.data(QStringLiteral("VENCIMENTO"))))
            .em(29, r.texto(QStringLiteral("CHEQUE")).trimmed().left(10))
            .valor(37, valor, QStringLiteral("##,##0.00"))
            .campo(45, r.texto(QStringLiteral("TITULAR")), 35)
            .em(72, DataTexto(r.data(QStringLiteral("DEVOLVIDO_DATA"))))
            .em(82, numeroNaMascara(f.dias, QStringLiteral("##0")))
            .valor(89, f.juros, kMascaraValor)
            .imprimir(RELATORIO, Linha);
        // Only the cheque's value is summed. The interest is shown per row and enters no total,
        // nor do the cheques enter the instalment totals above.
        soma += valor;
        ++n;
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(n) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
    LinhaComprimida(36).valor(36, soma, kMascaraValor).imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ species, place, region

QList<ConsultaRelatorio> RelatorioReceberAtributo::consultas() const
{
    // Builds the query for one species, one city or one region. Each case sets the filter, the
    // order and a query for the heading's name, which ends up at index 1 whichever case applies.
    QVariantMap p{{QStringLiteral("INICIO"), DataInicio()}, {QStringLiteral("FINAL"), DataFinal()}};
    QString juncoes, filtro, ordem;
    ConsultaRelatorio nome;
    switch (tipo_) {
    case Tipo::Especie: {
        const int especie = codigoInteiro(QStringLiteral("ESPECIE"), QStringLiteral("da espécie"));
        p.insert(QStringLiteral("ESPECIE"), especie);
        filtro = QStringLiteral("AND R.ESPECIE = :ESPECIE ");
        ordem = QStringLiteral("P.VENCIMENTO, P.FATURA");
        nome = {QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE"),
                {{QStringLiteral("ESPECIE"), especie}}};
        break;
    }
    case Tipo::Praca: {
        const int cidade = codigoInteiro(QStringLiteral("CIDADE"), QStringLiteral("da praça"));
        p.insert(QStringLiteral("CIDADE"), cidade);
        // No column of the order is used here, but the inner join limits the list to receivables
        // that have an order. The region case does the same; the species case does not.
        juncoes = kJoinPedido;
        filtro = QStringLiteral("AND C.CIDADE = :CIDADE ");
        ordem = QStringLiteral("C.RAZAO, R.CLIENTE, P.VENCIMENTO, P.FATURA");
        nome = {QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CIDADE"), {{QStringLiteral("CIDADE"), cidade}}};
        break;
    }
    case Tipo::Regiao: {
        const int regiao = codigoInteiro(QStringLiteral("REGIAO"), QStringLiteral("da região"));
        p.insert(QStringLiteral("REGIAO"), regiao);
        juncoes = kJoinPedido + kJoinCidade;
        filtro = QStringLiteral("AND CI.REGIAO = :REGIAO ");
        ordem = QStringLiteral("CI.REGIAO, C.RAZAO, R.CLIENTE, P.VENCIMENTO, P.FATURA");
        // Regions are looked up by company and code, unlike species and cities, so this name query
        // needs EMPRESA as well.
        nome = {QStringLiteral("SELECT DESCRICAO FROM REGIAO WHERE EMPRESA = :EMPRESA AND REGIAO = :REGIAO"),
                comEmpresa(contexto, {{QStringLiteral("REGIAO"), regiao}})};
        break;
    }
    }
    // Common to the three cases and appended last, which is why the filters above end in a space.
    filtro += QStringLiteral("AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL");
    return {{SqlParcelasAbertas(QString(), juncoes, filtro, ordem), comEmpresa(contexto, p)}, nome};
}

void RelatorioReceberAtributo::cabecalhoPagina(int pagina)
{
    // Indexed by the numeric value of tipo_, so the entries must stay in the order of the enum.
    // The place variant reads the parameter CIDADE, the same one its query binds.
    static const struct {
        const char *rotulo, *parametro;
    } filtros[] = {{"ESPECIE...: ", "ESPECIE"}, {"CIDADE....: ", "CIDADE"}, {"REGIAO.: ", "REGIAO"}};
    const auto &f = filtros[int(tipo_)];
    CabecalhoPadrao c = moldura(titulo(), 96);
    const int codigo = Parametros.value(QString::fromLatin1(f.parametro)).toString().trimmed().toInt();
    c.linhasExtras = {
        {linhaFiltro(QString::fromUtf8(f.rotulo), codigo, nomeDaConsulta(1, QStringLiteral("DESCRICAO"))), Estilo::Negrito},
        {periodo(textoInicio, textoFinal), Estilo::Negrito}};
    c.colunas = {kCabVendedorA, kCabVendedorC};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

// Species and region print a flat list with one total; place groups the rows by customer and
// prints a sum for each before the total. The same lambda prints the rows in both layouts.
void RelatorioReceberAtributo::corpo(LeitorLinhas &l)
{
    const QDate dia = hoje();
    const QString mascaraDesconto = tipo_ == Tipo::Praca ? kMascaraValor : QStringLiteral("##,##0.00");
    SomaParcelas total;
    // Adds to whichever sums it is handed: the report total in the flat layout, the customer's in
    // the grouped one.
    auto linhaParcela = [&](SomaParcelas &s) {
        const ReportRow r = l.atual();
        quebrar(64);
        const FigurasParcela f = FigurasDaLinha(r, dia);
        LinhaComprimida()
            .em(1, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-")
                       + Esq(r.texto(QStringLiteral("RAZAO")), 45, u'.'))
            .em(40, Zeros(r.valor(QStringLiteral("FATURA")), 6))
            .em(45, parcelaDe(r, 2, u' ', true))
            .em(50, DataTexto(r.data(QStringLiteral("VENCIMENTO"))))
            .valor(60, f.saldo, kMascaraValor)
            .valor(68, f.desconto, mascaraDesconto)
            .em(76, numeroNaMascara(f.dias, QStringLiteral("###0")))
            .valor(80, f.juros, kMascaraValor)
            .valor(90, f.total, kMascaraValor)
            .imprimir(RELATORIO, Linha);
        s.contar();
        s.somar(f);
        ++Linha;
    };
    if (tipo_ != Tipo::Praca) {
        for (; l.valido(); l.avancar())
            linhaParcela(total);
        reservarLinhas(2);
        regua(Linha, 95);
        linhaSomaCondensada(Linha + 1, total, true);
        return;
    }
    // Needs the rows of a customer together, which the place query gives by sorting on name and
    // customer code before the due date.
    while (l.valido()) {
        const QVariant cliente = ValorDe(l, QStringLiteral("CLIENTE"));
        SomaParcelas k;
        quebrar(64);
        for (; mesmo(l, QStringLiteral("CLIENTE"), cliente); l.avancar())
            linhaParcela(k);
        quebrar(64);
        regua(Linha, 96);
        linhaSomaCondensada(Linha + 1, k, false, kMascaraValor, false);
        Linha += 3;
        // The customer's sums reach the report total only here, since the rows of this layout are
        // added to k alone.
        total += k;
    }
    quebrar(64);
    reservarLinhas(2);
    regua(Linha, 96);
    linhaSomaCondensada(Linha + 1, total, true, kMascaraValor);
}

// ------------------------------------------------------------------ per bank

QList<ConsultaRelatorio> RelatorioReceberBanco::consultas() const
{
    // The bank code is read once and bound in both the instalment query and the name query. The
    // filter is on the instalment's own bank, so the instalments of one receivable may fall under
    // different banks.
    const int banco = codigoInteiro(QStringLiteral("BANCO"), QStringLiteral("do banco"));
    return {{SqlParcelasAbertas(QString(), QString(),
                                QStringLiteral("AND P.BANCO = :BANCO AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL"),
                                QStringLiteral("P.VENCIMENTO, C.RAZAO, R.CLIENTE, P.FATURA")),
             comEmpresa(contexto, {{QStringLiteral("BANCO"), banco},
                                   {QStringLiteral("INICIO"), DataInicio()},
                                   {QStringLiteral("FINAL"), DataFinal()}})},
            {QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"), {{QStringLiteral("BANCO"), banco}}}};
}

// Moves the page number and the issue date to column 75 and the time to column 88, and prints the
// bank's name in bold expanded type.
void RelatorioReceberBanco::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal);
    c.colunaPagina = 75;
    c.colunaEmissao = 75;
    c.hora = true;
    c.colunaHora = 88;
    c.linhasExtras = {{QStringLiteral("BANCO : ") + nomeDaConsulta(1, QStringLiteral("NOME")),
                       Estilo::Negrito | Estilo::Expandido}};
    c.colunas = {kCabBanco};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

// A flat list by due date with a single closing line. It breaks the page at 62, a little earlier
// than the other lists, and has no discount column.
void RelatorioReceberBanco::corpo(LeitorLinhas &l)
{
    const QDate dia = hoje();
    SomaParcelas s;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(62);
        const FigurasParcela f = FigurasDaLinha(r, dia, false);
        LinhaComprimida()
            .em(1, Zeros(r.valor(QStringLiteral("CLIENTE")), 5))
            .campo(6, r.texto(QStringLiteral("RAZAO")), 35)
            .em(36, Zeros(r.valor(QStringLiteral("FATURA")), 7))
            .campo(44, r.texto(QStringLiteral("ESPECIE_NOME")), 6)
            .em(55, parcelaDe(r, 0, u' ', false))
            .em(59, DataTexto(r.data(QStringLiteral("VENCIMENTO"))))
            .valor(67, f.saldo, QStringLiteral("##,##0.00"))
            .em(75, numeroNaMascara(f.dias, QStringLiteral("####0")))
            .valor(81, f.juros, QStringLiteral("#,##0.00"))
            .valor(89, f.total, kMascaraValor)
            .imprimir(RELATORIO, Linha);
        s.contar();
        s.somar(f);
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.Imp(Linha + 1, 1, QString::number(s.faturas) + QStringLiteral(" Registros"));
    // The sums start one column to the left of their row columns: 66 against 67, 80 against 81 and
    // 88 against 89.
    LinhaComprimida(66)
        .valor(66, s.saldo, kMascaraValor)
        .valor(80, s.juros, kMascaraValor)
        .valor(88, s.total, kMascaraValorLonga)
        .imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ collection and protest

QString RelatorioReceberVencidas::titulo() const
{
    // The collection title names today's date, the same limit its query uses; the protest title
    // has none because that list ignores dates.
    return tipo_ == Tipo::Protesto ? QStringLiteral("TITULOS EM PROTESTO")
                                   : QStringLiteral("CONTAS VENCIDAS SEM COBRANCA ATE ") + DataTexto(hoje());
}

// Chooses between two lists: instalments due up to and including today that are not marked for
// collection, and those marked as protested whatever their due date. Both are sorted by customer,
// which the collection layout needs for its blocks.
QList<ConsultaRelatorio> RelatorioReceberVencidas::consultas() const
{
    QVariantMap p;
    QString filtro;
    if (tipo_ == Tipo::Cobranca) {
        // an instalment not marked for collection (empty or null) is listed
        filtro = QStringLiteral("AND P.VENCIMENTO <= :DATA AND COALESCE(P.COBRANCA, '') <> 'S'");
        p.insert(QStringLiteral("DATA"), hoje());
    } else {
        filtro = QStringLiteral("AND P.PROTESTO = 'S'");
    }
    return {{SqlParcelasAbertas(QString(), kJoinCidade, filtro, QStringLiteral("C.RAZAO, R.CLIENTE, P.VENCIMENTO, P.FATURA")),
             comEmpresa(contexto, p)}};
}

void RelatorioReceberVencidas::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 96);
    c.hora = true;
    c.colunas = tipo_ == Tipo::Cobranca ? QStringList{kCabCobrancaA, kCabCobrancaB} : QStringList{kCabProtestoA, kCabProtestoB};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

// Prints collection as blocks per customer and protest as a flat list. One lambda prints both
// kinds of row, with the same columns up to the due date and a different ending.
void RelatorioReceberVencidas::corpo(LeitorLinhas &l)
{
    const QDate dia = hoje();
    const bool cobranca = tipo_ == Tipo::Cobranca;
    const int limite = cobranca ? 63 : 59;
    SomaParcelas total;
    auto linhaParcela = [&](SomaParcelas &s) {
        const ReportRow r = l.atual();
        quebrar(limite);
        const FigurasParcela f = FigurasDaLinha(r, dia, false);
        LinhaComprimida lc;
        lc.em(1, Zeros(r.valor(QStringLiteral("CLIENTE")), 5))
            .campo(6, r.texto(QStringLiteral("RAZAO")), 35)
            .em(33, Zeros(r.valor(QStringLiteral("FATURA")), 7))
            .campo(39, r.texto(QStringLiteral("TITULO")), 9)
            .campo(47, r.texto(QStringLiteral("ESPECIE_NOME")), 12)
            .campo(57, parcelaDe(r, 0, u' ', false), 5)
            .valor(61, f.saldo, kMascaraValor)
            .em(70, DataTexto(r.data(QStringLiteral("VENCIMENTO"))));
        // Collection ends the row with days late, interest and total; protest shows the days late
        // and the protest date, and no interest.
        if (cobranca)
            lc.em(78, numeroNaMascara(f.dias, QStringLiteral("###0")).rightJustified(4))
                .valor(82, f.juros, QStringLiteral("##,##0.00"))
                .valor(90, f.total, kMascaraValor);
        else
            lc.em(77, numeroNaMascara(f.dias, QStringLiteral("###0")).rightJustified(4))
                .em(85, DataTexto(r.data(QStringLiteral("PROTESTO_DATA"))));
        lc.imprimir(RELATORIO, Linha);
        s.contar();
        s.somar(f);
        ++Linha;
    };
    // The protest rows print only the balance as an amount, so the closing line gives only its
    // sum.
    if (!cobranca) {
        for (; l.valido(); l.avancar())
            linhaParcela(total);
        reservarLinhas(2);
        regua(Linha, 96);
        LinhaComprimida(60).valor(60, total.saldo, kMascaraValorLonga).imprimir(RELATORIO, Linha + 1);
        return;
    }
    while (l.valido()) {
        const QVariant cliente = ValorDe(l, QStringLiteral("CLIENTE"));
        SomaParcelas k;
        quebrar(limite);
        for (; mesmo(l, QStringLiteral("CLIENTE"), cliente); l.avancar())
            linhaParcela(k);
        // The dashes go on the current line and the sums on the next; the step of three below then
        // leaves one blank line between customers.
        reservarLinhas(2);
        RELATORIO.Imp(Linha, 60, QStringLiteral("--------"));
        RELATORIO.Imp(Linha, 83, QStringLiteral("------"));
        RELATORIO.Imp(Linha, 90, QStringLiteral("-------"));
        LinhaComprimida()
            .em(1, QString::number(k.faturas) + QStringLiteral(" Fatura(s)"))
            .valor(61, k.saldo, kMascaraValor)
            .valor(82, k.juros, QStringLiteral("##,##0.00"))
            .valor(90, k.total, kMascaraValor)
            .imprimir(RELATORIO, Linha + 1);
        Linha += 3;
        total += k;
    }
    // The count and the dashes are printed at Linha + 1 and the sums at Linha + 2, so with the
    // blank line above them the closing block takes three lines.
    reservarLinhas(3);
    LinhaComprimida().em(1, QString::number(total.faturas) + QStringLiteral(" Fatura(s)")).imprimir(RELATORIO, Linha + 1);
    RELATORIO.Imp(Linha + 1, 60, QStringLiteral("--------"));
    RELATORIO.Imp(Linha + 1, 82, QStringLiteral("-------"));
    RELATORIO.Imp(Linha + 1, 90, QStringLiteral("-------"));
    LinhaComprimida(59)
        .valor(59, total.saldo, kMascaraValorLonga)
        .valor(81, total.juros, kMascaraValor)
        .valor(89, total.total, kMascaraValorLonga)
        .imprimir(RELATORIO, Linha + 2);
}
