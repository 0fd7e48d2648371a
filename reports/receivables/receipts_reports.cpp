/*
 * Turns the panel's choices into SQL with bound values, prints the page tops, and lays out receipt
 * rows with their sums. Both reports fill the same SQL template with their own columns, joins,
 * conditions and order. That order must agree with corpo(), which closes a group as soon as its
 * key changes. Later steps find a query by its position in the list from consultas(), so the list
 * and its readers change together. Linha is the shared print counter that page checks, rows and
 * closing lines all work from.
 */
#include "receipts_reports.h"

#include "receivables_headings.h"

#include "core/data/query.h"
#include "titles/settlement_common.h"

#include <algorithm>

// Each amount is rounded before the total is formed, so the printed columns add up to the printed
// total: 100.00 received, 2.50 interest and 1.00 discount give 101.50. Rounding the finished total
// instead could leave it a cent away from its parts.
FigurasRecebimento CalcularFigurasRecebimento(const Decimal &valor, const Decimal &juros, const Decimal &descontos,
                                              const QDate &vencimento, const QDate &recebimento)
{
    FigurasRecebimento f;
    f.valor = ArredondarDinheiro(valor);
    f.juros = ArredondarDinheiro(juros);
    f.descontos = ArredondarDinheiro(descontos);
    f.total = f.valor + f.juros - f.descontos;
    f.atraso = DiasAtraso(vencimento, recebimento);
    return f;
}

// Interest is not passed in, so it earns no commission. With 200.00 received, 10.00 discount and a
// rate of 2.5, the base is 190.00 and the commission 4.75; the rate is a percentage, not a
// fraction.
ComissaoRecebimento CalcularComissao(const Decimal &valor, const Decimal &descontos, const Decimal &taxa)
{
    ComissaoRecebimento c;
    c.base = ArredondarDinheiro(valor) - ArredondarDinheiro(descontos);
    c.comissao = ArredondarDinheiro(taxa * c.base * Decimal::fromScaled(1, 2));
    return c;
}

namespace {

// Takes figures that are already rounded, so a sum equals the printed column above it. A new
// object starts from zero, which is how a group gets its own sums.
struct SomaRecebimentos {
    int n = 0;
    Decimal valor, juros, descontos, total;
    void somar(const FigurasRecebimento &f)
    {
        ++n;
        valor += f.valor;
        juros += f.juros;
        descontos += f.descontos;
        total += f.total;
    }
};

// The three amounts pass through COALESCE in the query, so a null in the table arrives as 0. The
// names read here must match the columns and aliases of kSqlRecebidas.
FigurasRecebimento figuras(const ReportRow &r)
{
    return CalcularFigurasRecebimento(r.numero(QStringLiteral("VALOR_RECEBIDO")), r.numero(QStringLiteral("JUROS")),
                                      r.numero(QStringLiteral("DESCONTOS")), r.data(QStringLiteral("VENCIMENTO")),
                                      r.data(QStringLiteral("DATA_RECEBIMENTO")));
}

QString num(int v, const QString &mascara) { return ValorNaMascara(Decimal(v), mascara); }

// the settlements of the working company's titles received in the period
const QString kSqlRecebidas = QStringLiteral(
    "SELECT B.NUMERO, B.DATA_RECEBIMENTO, B.ESPECIE, E.DESCRICAO AS ESPECIE_NOME, E.OPERACAO, "
    "R.CLIENTE, C.RAZAO, R.TITULO, R.EMISSAO, P.VENCIMENTO, P.PARCELA, "
    "COALESCE(B.VALOR_RECEBIDO, 0) AS VALOR_RECEBIDO, COALESCE(B.JUROS, 0) AS JUROS, "
    "COALESCE(B.DESCONTOS, 0) AS DESCONTOS, COALESCE(B.ATRASO, 0) AS ATRASO%1 "
    "FROM RECEBER_BAIXA B "
    "JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA "
    "JOIN RECEBER R ON R.RECEBER = P.RECEBER "
    "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
    "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE %2"
    "WHERE R.EMPRESA = :EMPRESA AND B.DATA_RECEBIMENTO BETWEEN :INICIO AND :FINAL %3"
    "ORDER BY %4");

} // namespace

// ------------------------------------------------------------------ period, customer, species, late

QList<ConsultaRelatorio> RelatorioRecebidas::consultas() const
{
    // The shared template names these three values, so they are bound for each type. BETWEEN takes
    // in both the first and the last day.
    QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
                  {QStringLiteral("INICIO"), DataInicio()},
                  {QStringLiteral("FINAL"), DataFinal()}};
    // A condition put in filtro starts with AND and ends with a space, because the template sets
    // it straight between :FINAL and ORDER BY. It stays empty when the report covers all species.
    QString filtro, ordem;
    ConsultaRelatorio nome;
    switch (tipo_) {
    case Tipo::PorEspecie:
        // The species leads the order because corpo() opens a group whenever B.ESPECIE changes.
        // The code after the description keeps two species with the same description from mixing
        // their rows.
        ordem = QStringLiteral("E.DESCRICAO, B.ESPECIE, B.DATA_RECEBIMENTO, C.RAZAO, R.CLIENTE, B.NUMERO");
        break;
    case Tipo::Atrasadas: {
        bool ok = false;
        const QString dias = Parametros.value(QStringLiteral("ATRASO")).toString().trimmed();
        const int atraso = dias.toInt(&ok);
        // An empty text fails toInt() too, so a blank minimum stops the run instead of counting as
        // 0 days.
        if (!ok)
            throw TextReportError(
                QStringLiteral("Informe os dias de atraso (um número inteiro): \"%1\" não serve.").arg(dias));
        p.insert(QStringLiteral("ATRASO"), atraso);
        filtro = QStringLiteral("AND B.ATRASO >= :ATRASO ");
        ordem = QStringLiteral("E.DESCRICAO, B.ESPECIE, B.DATA_RECEBIMENTO, C.RAZAO, R.CLIENTE, B.NUMERO");
        break;
    }
    case Tipo::Cliente: {
        const int cliente = codigoInteiro(QStringLiteral("CLIENTE"), QStringLiteral("do cliente"));
        p.insert(QStringLiteral("CLIENTE"), cliente);
        filtro = QStringLiteral("AND R.CLIENTE = :CLIENTE ");
        ordem = QStringLiteral("B.DATA_RECEBIMENTO, B.NUMERO");
        // The name has a query of its own, so the header can show it even when the period has no
        // receipts.
        nome = {QStringLiteral("SELECT RAZAO AS NOME FROM CLIENTE WHERE CLIENTE = :CLIENTE"),
                {{QStringLiteral("CLIENTE"), cliente}}};
        break;
    }
    case Tipo::Especie: {
        const int especie = codigoInteiro(QStringLiteral("ESPECIE"), QStringLiteral("da espécie"));
        p.insert(QStringLiteral("ESPECIE"), especie);
        filtro = QStringLiteral("AND B.ESPECIE = :ESPECIE ");
        ordem = QStringLiteral("B.DATA_RECEBIMENTO, C.RAZAO, R.CLIENTE, B.NUMERO");
        nome = {QStringLiteral("SELECT DESCRICAO AS NOME FROM ESPECIE WHERE ESPECIE = :ESPECIE"),
                {{QStringLiteral("ESPECIE"), especie}}};
        break;
    }
    }
    // The main query goes first and the name second, since cabecalhoPagina() asks for index 1. The
    // two empty texts are the extra columns and joins, which these types do not need.
    QList<ConsultaRelatorio> q{{kSqlRecebidas.arg(QString(), QString(), filtro, ordem), p}};
    if (!nome.sql.isEmpty())
        q.push_back(nome);
    return q;
}

// Starts from the plain frame, changes what differs by type, and leaves it to cabecalhoReceber()
// to print it and set Linha to the first body line. The customer or species name is read from
// query 1, so the queries must have run before.
void RelatorioRecebidas::cabecalhoPagina(int pagina)
{
    const QString t = titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal;
    CabecalhoPadrao c = moldura(t, 95, Estilo::Normal);
    switch (tipo_) {
    case Tipo::PorEspecie:
        c.formaEmpresa = FormaEmpresa::NegritoAzul;
        [[fallthrough]];
    case Tipo::Atrasadas:
        c.colunas = {kCabRecebidasPeriodoA, kCabRecebidasPeriodoB};
        break;
    case Tipo::Cliente: {
        // No check is needed here, because consultas() already refuses a code that is not a whole
        // number.
        const int cliente = Parametros.value(QStringLiteral("CLIENTE")).toString().trimmed().toInt();
        c.linhasExtras = {{QStringLiteral("CLIENTE:") + Zeros(cliente, 5) + QStringLiteral("-")
                           + Esq(nomeDaConsulta(1, QStringLiteral("NOME")), 40)}};
        c.colunas = {kCabRecebidasClienteA, kCabRecebidasClienteB};
        break;
    }
    case Tipo::Especie:
        c.estiloTitulo = Estilo::Negrito;
        c.hora = true;
        c.linhasExtras = {{QStringLiteral("ESPECIE: ") + nomeDaConsulta(1, QStringLiteral("NOME")), Estilo::Negrito}};
        c.colunas = {kCabRecebidasPeriodoA, kCabRecebidasEspecieB};
        // The second heading line is 131 characters wide against a rule of 95, so it needs the
        // condensed type that the rows of this list also use.
        c.estiloColunas = Estilo::Cpi17;
        break;
    }
    cabecalhoReceber(pagina, c);
}

// One customer or one species prints as a flat list with one total line; the other two types print
// a group per species, its sums and a general total. The base class has its own page check
// switched off, so quebrar() before a row and reservarLinhas() before a closing block look after
// the pages.
void RelatorioRecebidas::corpo(LeitorLinhas &l)
{
    SomaRecebimentos total;
    const QString v9 = QStringLiteral("##,##0.00"), v8 = QStringLiteral("#,##0.00");

    if (tipo_ == Tipo::Cliente || tipo_ == Tipo::Especie) {
        const bool cliente = tipo_ == Tipo::Cliente;
        for (; l.valido(); l.avancar()) {
            const ReportRow r = l.atual();
            // Must come before the row's first print, because a new page changes Linha. The
            // customer list fills lines up to 61, the species list up to 62.
            quebrar(cliente ? 61 : 62);
            const FigurasRecebimento f = figuras(r);
            if (cliente) {
                RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("NUMERO")), 6));
                RELATORIO.Imp(Linha, 9, DataTexto(r.data(QStringLiteral("DATA_RECEBIMENTO"))));
                RELATORIO.Imp(Linha, 21, r.texto(QStringLiteral("TITULO")).trimmed().rightJustified(9, u' ', true));
                RELATORIO.ImpVal(Linha, 32, f.valor, kMascaraValor);
                // The sign is kept, so a receipt three days before the due date gives -3; the
                // other layouts turn a negative count into 0.
                RELATORIO.ImpVal(Linha, 47, Decimal(f.atraso), QStringLiteral("###0"));
                RELATORIO.ImpVal(Linha, 54, f.juros, v8);
                RELATORIO.ImpVal(Linha, 64, f.descontos, v8);
                RELATORIO.ImpVal(Linha, 75, f.total, kMascaraValor);
                RELATORIO.Imp(Linha, 86, Esq(r.texto(QStringLiteral("ESPECIE_NOME")), 10));
            } else {
                // The positions are closer than the text is wide in normal type: a date of ten
                // characters at 7 is followed by the customer code at 15. The row fits because it
                // is printed condensed.
                LinhaComprimida()
                    .em(1, Zeros(r.valor(QStringLiteral("NUMERO")), 6))
                    .em(7, DataTexto(r.data(QStringLiteral("DATA_RECEBIMENTO"))))
                    .em(15, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"))
                    .em(19, Esq(r.texto(QStringLiteral("RAZAO")), 32, u'.'))
                    .em(43, DataTexto(r.data(QStringLiteral("EMISSAO"))))
                    .em(52, DataTexto(r.data(QStringLiteral("VENCIMENTO"))))
                    .valor(60, f.valor, kMascaraValor)
                    .em(68, num(std::max(0, f.atraso), QStringLiteral("##0")))
                    .valor(71, f.juros, v9)
                    .valor(79, f.descontos, v9)
                    .valor(86, f.total, kMascaraValor)
                    .imprimir(RELATORIO, Linha);
            }
            total.somar(f);
            ++Linha;
        }
        reservarLinhas(2);
        regua(Linha, 95);
        const int fim = Linha + 1;
        RELATORIO.Imp(fim, 1, QString::number(total.n) + QStringLiteral(" REGISTROS "));
        if (cliente) {
            RELATORIO.ImpVal(fim, 32, total.valor, kMascaraValor);
            RELATORIO.ImpVal(fim, 52, total.juros, kMascaraValor);
            RELATORIO.ImpVal(fim, 62, total.descontos, kMascaraValor);
            RELATORIO.ImpVal(fim, 75, total.total, kMascaraValor);
        } else {
            LinhaComprimida(60)
                .valor(60, total.valor, kMascaraValor)
                .valor(71, total.juros, kMascaraValor)
                .valor(78, total.descontos, kMascaraValor)
                .valor(85, total.total, kMascaraValorLonga)
                .imprimir(RELATORIO, fim);
        }
        return;
    }

    // by the species the money came in, a group per species code
    const bool atrasadas = tipo_ == Tipo::Atrasadas;
    auto somas = [&](int linha, const SomaRecebimentos &s) {
        LinhaComprimida(49)
            .valor(49, s.valor, kMascaraValor)
            .valor(63, s.juros, kMascaraValor)
            .valor(72, s.descontos, kMascaraValor)
            .valor(82, s.total, kMascaraValor)
            .imprimir(RELATORIO, linha);
    };
    while (l.valido()) {
        const QVariant especie = ValorDe(l, QStringLiteral("ESPECIE"));
        // Kept before the inner loop, which leaves the reader on the next species' first row or
        // past the end, where this group's name can no longer be read.
        const QString nome = l.atual().texto(QStringLiteral("ESPECIE_NOME"));
        SomaRecebimentos g;
        quebrar(61);
        // l.valido() is tested first so that ValorDe() is not called past the last row. The outer
        // loop does not advance the reader: the row that ends one group opens the next.
        for (; l.valido() && ValorDe(l, QStringLiteral("ESPECIE")) == especie; l.avancar()) {
            const ReportRow r = l.atual();
            quebrar(61);
            const FigurasRecebimento f = figuras(r);
            // the late list prints the days recorded with the settlement
            const int dias = atrasadas ? r.valor(QStringLiteral("ATRASO")).toInt() : f.atraso;
            RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("NUMERO")), 6));
            RELATORIO.Imp(Linha, 8, DataTexto(r.data(QStringLiteral("DATA_RECEBIMENTO"))));
            RELATORIO.Imp(Linha, 20, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"));
            RELATORIO.Imp(Linha, 26, Esq(r.texto(QStringLiteral("RAZAO")), 20));
            RELATORIO.ImpVal(Linha, 48, f.valor, v9);
            RELATORIO.ImpVal(Linha, 58, Decimal(std::max(0, dias)), QStringLiteral("##0"));
            RELATORIO.ImpVal(Linha, 62, f.juros, v8);
            RELATORIO.ImpVal(Linha, 71, f.descontos, v8);
            RELATORIO.ImpVal(Linha, 81, f.total, v9);
            RELATORIO.ImpF(Linha, 91, Esq(nome, 9), Estilo::Cpi17);
            g.somar(f);
            ++Linha;
        }
        reservarLinhas(2);
        regua(Linha, 95);
        // Three prints share this line: the count at 1, the name cut to 30 characters from 15 to
        // 44, and the sums from 49.
        LinhaComprimida().em(1, QString::number(g.n) + QStringLiteral(" Registros")).imprimir(RELATORIO, Linha + 1);
        RELATORIO.ImpF(Linha + 1, 15, Esq(nome, 30, u'.'), Estilo::Negrito);
        somas(Linha + 1, g);
        // Skips the rule, the sum line and a blank line: with the rule on 40, the sums are on 41
        // and the next group starts on 43.
        Linha += 3;
        // Added field by field because somar() counts one row per call: groups of 3 and 2 rows
        // must give 5, not 2.
        total.n += g.n;
        total.valor += g.valor;
        total.juros += g.juros;
        total.descontos += g.descontos;
        total.total += g.total;
    }
    // When there are no rows the loops above are skipped and this block still prints, with 0
    // Registros and zero sums.
    reservarLinhas(2);
    regua(Linha, 95);
    RELATORIO.Imp(Linha + 1, 1, QString::number(total.n) + QStringLiteral(" Registros "));
    somas(Linha + 1, total);
}

// ------------------------------------------------------------------ per salesperson, with commission

QList<ConsultaRelatorio> RelatorioRecebidasVendedor::consultas() const
{
    const int vendedor = codigoInteiro(QStringLiteral("VENDEDOR"), QStringLiteral("do vendedor"));
    // Shared by the detail and the summary, so both cover the same company, salesperson and
    // period.
    const QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
                        {QStringLiteral("VENDEDOR"), vendedor},
                        {QStringLiteral("INICIO"), DataInicio()},
                        {QStringLiteral("FINAL"), DataFinal()}};
    // An inner join, so a receivable without a matching order is left out. The company is part of
    // the match, so order 15 of another company does not count. The summary spells out the same
    // join in its own text, and a change here has to be made there too.
    const QString pedido = QStringLiteral("JOIN PEDIDO PD ON PD.EMPRESA = R.EMPRESA AND PD.PEDIDO = R.PEDIDO ");
    // the detail: the plan is read where there is one, so that the detail
    // covers the receipts the summary adds up; the received cheque's dates
    // come with the row
    const QString detalhe = kSqlRecebidas.arg(
        QStringLiteral(", F.PARCELAS, PD.PEDIDO AS PEDIDO, PD.SITUACAO, COALESCE(PD.COMISSAO, 0) AS COMISSAO, "
                       "COALESCE(B.CHEQUE, 0) AS CHEQUE, CH.CODIGO AS CHEQUE_CODIGO, CH.VENCIMENTO AS CHEQUE_VENCIMENTO, "
                       "CH.DATA_BAIXA AS CHEQUE_BAIXA"),
        pedido + QStringLiteral("LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
                                "LEFT JOIN CHEQUE CH ON CH.CODIGO = B.CHEQUE "),
        QStringLiteral("AND PD.VENDEDOR = :VENDEDOR "),
        QStringLiteral("B.DATA_RECEBIMENTO, E.DESCRICAO, B.ESPECIE, C.RAZAO, R.CLIENTE, B.NUMERO"));
    // the summary per species of the receipts the detail adds up (approved
    // orders only)
    const QString resumo = QStringLiteral(
        "SELECT B.ESPECIE, E.DESCRICAO, E.OPERACAO, "
        "SUM(COALESCE(B.VALOR_RECEBIDO, 0) - COALESCE(B.DESCONTOS, 0)) AS TOTAL "
        "FROM RECEBER_BAIXA B "
        "JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA "
        "JOIN RECEBER R ON R.RECEBER = P.RECEBER "
        "JOIN PEDIDO PD ON PD.EMPRESA = R.EMPRESA AND PD.PEDIDO = R.PEDIDO "
        "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
        "WHERE R.EMPRESA = :EMPRESA AND PD.VENDEDOR = :VENDEDOR AND PD.SITUACAO = 'S' "
        "AND B.DATA_RECEBIMENTO BETWEEN :INICIO AND :FINAL "
        "GROUP BY B.ESPECIE, E.DESCRICAO, E.OPERACAO ORDER BY E.DESCRICAO, B.ESPECIE");
    // Positions matter: the first query feeds the rows of corpo(), index 1 gives the header its
    // name, and index 2 is the summary. The detail must stay ordered by receipt date first, since
    // corpo() groups on it.
    return {{detalhe, p},
            {QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR"), {{QStringLiteral("VENDEDOR"), vendedor}}},
            {resumo, p}};
}

void RelatorioRecebidasVendedor::cabecalhoPagina(int pagina)
{
    tresLinhas(pagina, moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal));
    const int vendedor = Parametros.value(QStringLiteral("VENDEDOR")).toString().trimmed().toInt();
    RELATORIO.ImpF(4, 1,
                   QStringLiteral("VENDEDOR : ") + Zeros(vendedor, 3) + QStringLiteral("-")
                       + nomeDaConsulta(1, QStringLiteral("NOME")),
                   Estilo::Negrito);
    RELATORIO.Imp(4, 77, QStringLiteral("HORA...:") + contexto.agora().time().toString(QStringLiteral("hh:mm:ss")));
    RELATORIO.ImpF(5, 1, QString(137, u'-'), Estilo::Cpi17);
    RELATORIO.ImpF(6, 1, kCabRecebidasVendedorA, Estilo::Cpi17);
    RELATORIO.ImpF(7, 1, kCabRecebidasVendedorB, Estilo::Cpi17);
    RELATORIO.ImpF(8, 1, QString(137, u'-'), Estilo::Cpi17);
    Linha = 9;
}

// Prints the detail with a blank line after each date, then the totals, then the summary per
// species. The record count includes rows that carry the warning, so it can exceed the number of
// receipts behind the two sums.
void RelatorioRecebidasVendedor::corpo(LeitorLinhas &l)
{
    int registros = 0;
    Decimal somaBase, somaComissao;
    while (l.valido()) {
        const QVariant data = ValorDe(l, QStringLiteral("DATA_RECEBIMENTO"));
        quebrar(64);
        for (; l.valido() && ValorDe(l, QStringLiteral("DATA_RECEBIMENTO")) == data; l.avancar()) {
            const ReportRow r = l.atual();
            quebrar(64);
            LinhaComprimida lc;
            lc.em(1, Zeros(r.valor(QStringLiteral("NUMERO")), 6))
                .em(7, DataTexto(r.data(QStringLiteral("DATA_RECEBIMENTO"))))
                .em(16, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"))
                .em(20, Esq(r.texto(QStringLiteral("RAZAO")), 25, u'.'))
                .em(39, r.texto(QStringLiteral("TITULO")).trimmed().rightJustified(10, u' ', true))
                .em(47, r.texto(QStringLiteral("PARCELA")).trimmed().rightJustified(2) + QStringLiteral("/")
                            + r.texto(QStringLiteral("PARCELAS")).trimmed().leftJustified(2));
            // an order not approved: the warning, and nothing added
            if (r.texto(QStringLiteral("SITUACAO")).trimmed() == QLatin1String("S")) {
                const ComissaoRecebimento c =
                    CalcularComissao(r.numero(QStringLiteral("VALOR_RECEBIDO")), r.numero(QStringLiteral("DESCONTOS")),
                                     r.numero(QStringLiteral("COMISSAO")));
                lc.valor(51, r.numero(QStringLiteral("COMISSAO")), QStringLiteral("##0.00"))
                    .valor(57, c.base, kMascaraValor)
                    .campo(65, r.texto(QStringLiteral("ESPECIE_NOME")), 3)
                    .valor(68, c.comissao, QStringLiteral("##,##0.00"));
                // Adds the rounded row values, so the totals agree with the printed columns.
                somaBase += c.base;
                somaComissao += c.comissao;
            } else {
                lc.em(50, QStringLiteral("*** VERIFICAR A SITUACAO DO PEDIDO :") + Zeros(r.valor(QStringLiteral("PEDIDO")), 7)
                             + QStringLiteral("***"));
            }
            // COALESCE makes a receipt without a cheque arrive as 0. If the number has no match in
            // CHEQUE, the left join leaves CHEQUE_CODIGO null: the number is printed and the two
            // dates are left out.
            const int cheque = r.valor(QStringLiteral("CHEQUE")).toInt();
            if (cheque != 0) {
                lc.em(75, ValorNaMascara(Decimal(cheque), QStringLiteral("######0")));
                if (!dbvalue::isNull(r.valor(QStringLiteral("CHEQUE_CODIGO"))))
                    lc.em(82, DataTexto(r.data(QStringLiteral("CHEQUE_VENCIMENTO"))))
                        .em(90, DataTexto(r.data(QStringLiteral("CHEQUE_BAIXA"))));
            }
            lc.imprimir(RELATORIO, Linha);
            ++registros;
            ++Linha;
        }
        ++Linha; // a blank line between the dates
    }
    // Five lines run from the rule at fim to the summary title at fim + 4, so the title stays with
    // the totals. Linha is read afterwards because a page change would alter it.
    reservarLinhas(5);
    const int fim = Linha;
    regua(fim, 95);
    RELATORIO.Imp(fim + 1, 1, QString::number(registros) + QStringLiteral(" REGISTROS "));
    LinhaComprimida(57).valor(57, somaBase, kMascaraValor).valor(67, somaComissao, kMascaraValor).imprimir(RELATORIO, fim + 1);
    RELATORIO.ImpF(fim + 4, 1, QStringLiteral("-------------[RESUMO DE RECEBIMENTO]-----------"), Estilo::Negrito);
    Linha = fim + 5;
    const ReportTable &resumo = tabela(2);
    Decimal soma;
    for (int k = 0; k < resumo.size(); ++k) {
        const ReportRow r(resumo, k);
        // The five lines reserved above do not cover the summary's rows, so each row checks the
        // page for itself.
        quebrar(64);
        const Decimal total = ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")));
        const QString operacao = r.texto(QStringLiteral("OPERACAO")).trimmed();
        RELATORIO.Imp(Linha, 1, r.texto(QStringLiteral("DESCRICAO")).trimmed());
        RELATORIO.ImpVal(Linha, 35, total, kMascaraValor);
        RELATORIO.Imp(Linha, 45, QStringLiteral("[") + operacao + QStringLiteral("]"));
        // Species with another sign are listed but not added: 300.00 with [+] and 50.00 with [-]
        // leave the sum at 300.00.
        if (operacao == QLatin1String("+"))
            soma += total;
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 47);
    RELATORIO.ImpVal(Linha + 1, 35, soma, kMascaraValor, Estilo::Negrito);
}
