/*
 * Reads one day's settlements of an account from the database and prints them as a paged text
 * report. LerRecebidosDoDia turns each query row into a RecebidoDoDia, and ImprimirRecebidosDoDia
 * prints that list without sorting it, starting a group whenever the salesperson code changes, so
 * the query's order shapes the report. Page breaks and printing share one line counter, which the
 * new-page callback sets back below the heading. Totals are added up while the rows are printed.
 */
#include "credisis_statement.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <initializer_list>
#include <utility>

namespace
{
constexpr int kCondensado = Estilo::Cpi17;
constexpr int kUltimaLinha = 61; // a line below it starts a new page

QString dataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A condensed run made of texts given at columns of the default pitch (12
// cpi), starting at column `desde`: each text stands where its column stands
// on paper (17 condensed characters for every 12 columns), so that texts
// whose columns are closer than their length do not overwrite each other.
QString condensado(std::initializer_list<std::pair<int, QString>> partes, int desde = 1)
{
    QString s;
    for (const auto &[coluna, texto] : partes) {
        // Twelve columns of the default pitch are as wide as 17 condensed characters, and the 6
        // added before dividing by 12 rounds to the nearest. With desde = 1, column 7 gives (6 *
        // 17 + 6) / 12 = 9 and column 19 gives 26.
        const int em = ((coluna - desde) * 17 + 6) / 12;
        // A run that is too short is filled up to the position, and one that already passed it
        // gets a single space, which pushes the later text right. At exactly the position nothing
        // is added, so the two texts touch.
        if (s.size() < em)
            s = s.leftJustified(em, QLatin1Char(' '));
        else if (s.size() > em)
            s += QLatin1Char(' '); // a longer text before it: nothing is overwritten
        s += texto;
    }
    return s;
}
} // namespace

std::vector<RecebidoDoDia> LerRecebidosDoDia(Connection &c, int empresa, int conta, const QDate &data,
                                             RecebidosDoDia quais)
{
    // The chosen join is put in all three %1 places: order, salesperson and customer. With JOIN a
    // settlement lacking one of them drops out; with LEFT JOIN it stays. City, payment plan and
    // species are LEFT JOIN in both modes, so a missing one never removes a settlement.
    const QString juncao = quais == RecebidosDoDia::Todos ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
    Query q(&c);
    // The instalment is found by its invoice alone; the condition on R.EMPRESA then keeps the
    // receivable within the settlement's company. ATRASO is a difference of dates in days,
    // negative when the money came before the due date.
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO, R.PEDIDO, PD.VENDEDOR, V.NOME, B.DATA_RECEBIMENTO, R.CLIENTE, CLI.FANTASIA, CLI.RAZAO, "
        "CID.DESCRICAO AS CIDADE, P.FATURA, R.EMISSAO, P.PARCELA, PLA.PARCELAS, P.VENCIMENTO, "
        "(B.DATA_RECEBIMENTO - P.VENCIMENTO) AS ATRASO, P.VALOR, B.VALOR_RECEBIDO, B.JUROS, B.DESCONTOS, "
        "E.DESCRICAO AS ESPECIE "
        "FROM RECEBER_BAIXA B "
        "JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA "
        "JOIN RECEBER R ON R.RECEBER = P.RECEBER AND R.EMPRESA = B.EMPRESA "
        "%1 PEDIDO PD ON PD.EMPRESA = R.EMPRESA AND PD.PEDIDO = R.PEDIDO "
        "%1 VENDEDOR V ON V.VENDEDOR = PD.VENDEDOR "
        "%1 CLIENTE CLI ON CLI.CLIENTE = R.CLIENTE "
        "LEFT JOIN CIDADE CID ON CID.CIDADE = CLI.CIDADE "
        "LEFT JOIN FORMAPGTO PLA ON PLA.EMPRESA = R.EMPRESA AND PLA.FORMAPGTO = R.PLANO "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE B.EMPRESA = :EMPRESA AND B.CONTA_CORRENTE = :CONTA AND B.DATA_RECEBIMENTO = :DATA "
        "ORDER BY V.NOME, B.DATA_RECEBIMENTO, CLI.RAZAO, B.NUMERO")
                 .arg(juncao));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("DATA"), data);
    q.Open();
    std::vector<RecebidoDoDia> linhas;
    linhas.reserve(q.rows().size());
    // Values are taken by position, 0 to 19 in the order of the SELECT list. A column inserted in
    // the middle of the query moves the indexes after it, and they must be changed here too.
    for (const Row &l : q.rows()) {
        RecebidoDoDia r;
        r.numero = int(dbvalue::toInt(l[0]));
        r.pedido = int(dbvalue::toInt(l[1]));
        r.vendedor = int(dbvalue::toInt(l[2]));
        r.nomeVendedor = dbvalue::toString(l[3]);
        r.dataRecebimento = dbvalue::toDate(l[4]);
        r.cliente = int(dbvalue::toInt(l[5]));
        r.fantasia = dbvalue::toString(l[6]);
        r.razao = dbvalue::toString(l[7]);
        r.cidade = dbvalue::toString(l[8]);
        r.fatura = int(dbvalue::toInt(l[9]));
        r.emissao = dbvalue::toDate(l[10]);
        r.parcela = QStringLiteral("%1/%2").arg(dbvalue::toInt(l[11])).arg(dbvalue::toInt(l[12]));
        r.vencimento = dbvalue::toDate(l[13]);
        r.atraso = int(dbvalue::toInt(l[14]));
        r.valor = dbvalue::toDecimal(l[15]);
        r.valorRecebido = dbvalue::toDecimal(l[16]);
        r.juros = dbvalue::toDecimal(l[17]);
        r.descontos = dbvalue::toDecimal(l[18]);
        // The amount received excludes interest and discounts, so the total adds the one and takes
        // off the other: 100.00 with interest 2.00 and discounts 5.00 gives 97.00.
        r.total = r.valorRecebido + r.juros - r.descontos;
        r.especie = dbvalue::toString(l[19]);
        linhas.push_back(std::move(r));
    }
    return linhas;
}

void ImprimirRecebidosDoDia(TextReport &RELATORIO, const CabecalhoRecebidos &cab,
                            const std::vector<RecebidoDoDia> &linhas)
{
    RELATORIO.TamanhoQteLinhas = 66;
    RELATORIO.TamanhoQteColunas = 96;
    RELATORIO.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    RELATORIO.TitulodoRelatorio = QStringLiteral("Extrato");
    RELATORIO.OpcoesPreview.Preview = true;
    RELATORIO.OpcoesPreview.PreviewZoom = 159;

    const QString regua95 = Replicate(QLatin1Char('-'), 95);
    const QString regua96 = Replicate(QLatin1Char('-'), 96);
    int linha = 9;
    // Set before Abrir so that it is in place from the first page. It captures linha by reference
    // and puts it back to 9; without that reset the loops below would go on from the old position
    // and ask for a new page at every row.
    RELATORIO.OnNewPage = [&](int pagina) {
        RELATORIO.Imp(1, 1, regua95);
        RELATORIO.Imp(2, 1, cab.empresaRazao, QColor(Qt::blue));
        RELATORIO.Imp(2, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0'), PadEsquerda));
        RELATORIO.Imp(2, 90, cab.hora.toString(QStringLiteral("hh:mm")));
        RELATORIO.ImpF(3, 1, QStringLiteral("EXTRATO DE CONTAS RECEBIDAS DE ") + dataTexto(cab.data), Estilo::Negrito);
        RELATORIO.Imp(3, 77, QStringLiteral("EMISSÃO:") + dataTexto(cab.hoje));
        RELATORIO.ImpF(4, 1, QStringLiteral("CONTA CORRENTE: ") + cab.contaCorrente + QStringLiteral("-") + cab.descricaoConta,
                       Estilo::Negrito);
        RELATORIO.Imp(5, 1, regua96);
        RELATORIO.ImpF(6, 1, PadL(QStringLiteral("NUMERO"), 99, QLatin1Char(' '), PadDireita), kCondensado);
        RELATORIO.ImpF(7, 1,
                       QStringLiteral("BAIXA      PEDIDO   CLIENTE RAZAO SOCIAL                CIDADE     VENCIMENTO "
                                      "PACELA     VALOR ATRASO   JUROS  DESCONTOS         TOTAL "),
                       kCondensado);
        RELATORIO.Imp(8, 1, regua96);
        linha = 9;
    };
    RELATORIO.Abrir();

    Decimal totalRecebido, totalJuros, totalDescontos;
    int quantos = 0;
    // The outer loop has no step of its own: the inner one moves i through the rows of a
    // salesperson and runs at least once, since the code it compares with was taken from that same
    // row.
    for (size_t i = 0; i < linhas.size();) {
        const int vendedor = linhas[i].vendedor;
        if (linha > kUltimaLinha)
            RELATORIO.Novapagina();
        RELATORIO.ImpF(linha, 1,
                       QStringLiteral("VENDEDOR : ") + PadL(linhas[i].nomeVendedor, 35, QLatin1Char(' '), PadDireita),
                       Estilo::Negrito);
        // Leaves one blank line between the salesperson's name and the first row.
        linha += 2;
        for (; i < linhas.size() && linhas[i].vendedor == vendedor; ++i) {
            const RecebidoDoDia &r = linhas[i];
            if (linha > kUltimaLinha)
                RELATORIO.Novapagina();
            // Early receipts are shown as no delay: a title paid three days before it was due has
            // atraso -3 and prints 0.
            const int atraso = std::max(r.atraso, 0);
            // The column numbers are in the default pitch, and condensado converts them. Name and
            // city are cut to 27 and 10 characters after padding, so a long one cannot push the
            // columns after it.
            RELATORIO.ImpF(linha, 1,
                           condensado({
                               {1, PadL(QString::number(r.numero), 6, QLatin1Char('0'), PadEsquerda)},
                               {7, QStringLiteral("PD") + PadL(QString::number(r.pedido), 7, QLatin1Char('0'), PadEsquerda)},
                               {15, PadL(QString::number(r.cliente), 5, QLatin1Char('0'), PadEsquerda) + QStringLiteral("-")},
                               {19, PadL(r.razao, 27, QLatin1Char('.'), PadDireita).left(27)},
                               {40, PadL(r.cidade, 10, QLatin1Char(' '), PadDireita).left(10)},
                               {48, dataTexto(r.vencimento)},
                               {56, r.parcela},
                               {60, FormatarNaMascara(QStringLiteral("###,##0.00"), r.valorRecebido)},
                               {68, FormatarNaMascara(QStringLiteral("##0"), Decimal(atraso))},
                               {71, FormatarNaMascara(QStringLiteral("##,##0.00"), r.juros)},
                               {79, FormatarNaMascara(QStringLiteral("##,##0.00"), r.descontos)},
                               {90, FormatarNaMascara(QStringLiteral("###,##0.00"), r.total)},
                           }),
                           kCondensado);
            // The sums use the full values of the row, not the texts formatted for the columns.
            totalRecebido += r.valorRecebido;
            totalJuros += r.juros;
            totalDescontos += r.descontos;
            ++quantos;
            ++linha;
        }
        ++linha; // a blank line after each salesperson
    }
    if (linha > kUltimaLinha + 2)
        RELATORIO.Novapagina();
    RELATORIO.Imp(linha, 1, regua96);
    ++linha;
    RELATORIO.Imp(linha, 1, QString::number(quantos) + QStringLiteral(" REGISTROS "));
    // This run is printed from column 60, so desde is 60 too and the columns are measured from
    // there: 71 becomes (11 * 17 + 6) / 12 = 16 condensed characters into the run. The grand total
    // is worked out from the three sums, by the same rule as the total of a row.
    RELATORIO.ImpF(linha, 60,
                   condensado({{60, FormatarNaMascara(QStringLiteral("###,##0.00"), totalRecebido)},
                               {71, FormatarNaMascara(QStringLiteral("###,##0.00"), totalJuros)},
                               {78, FormatarNaMascara(QStringLiteral("###,##0.00"), totalDescontos)},
                               {88, FormatarNaMascara(QStringLiteral("#,###,##0.00"),
                                                      totalRecebido + totalJuros - totalDescontos)}},
                              60),
                   kCondensado);
    RELATORIO.Fechar();
}
