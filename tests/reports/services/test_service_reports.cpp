// The service-order reports on a database of two companies: the intake
// list and its situation texts, the orders of a customer, the technician
// commission sheets, the billing by payment kind and species, the services
// of a group and the repaired seals.
#include "reports/services/service_order_reports.h"
#include "reports/services/technician_commission_reports.h"

#include "core/report/report_page.h"

#include "services_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace reloficina;

TEST(ServiceReportTexts, SituationPaymentKindAndBillingChoice)
{
    // The known situations are padded with blanks to twelve characters, for example PENDENTE plus
    // four. D, an unknown letter and an empty value give an empty string, not twelve blanks.
    const struct {
        const char *situacao, *texto;
    } situacoes[] = {{"N", "PENDENTE    "}, {"S", "FATURADO    "}, {"B", "BLOQUEADO   "}, {"L", "LIBERADO    "},
                     {"E", "CANCELADO   "}, {"D", ""}, {"X", ""}, {"", ""}};
    for (const auto &c : situacoes)
        EXPECT_EQ(TextoSituacaoOS(QString::fromLatin1(c.situacao)), QString::fromLatin1(c.texto)) << c.situacao;

    // Only P reads A PRAZO; whatever else is tried, even an empty type, falls back to A VISTA. The
    // billing headings differ here: they leave the type part out for a plan of another type.
    const struct {
        const char *tipo, *texto;
    } tipos[] = {{"P", "A PRAZO"}, {"V", "A VISTA"}, {"", "A VISTA"}, {"N", "A VISTA"}};
    for (const auto &c : tipos)
        EXPECT_EQ(TextoTipoPagamento(QString::fromLatin1(c.tipo)), QString::fromLatin1(c.texto)) << c.tipo;

    // The result is optional and has three outcomes: a type to filter by, an empty string for T
    // (accepted, without a filter), and no value for a refused choice. Callers must not treat the
    // empty string as a refusal. Lower case is accepted, but more than one letter is not.
    EXPECT_EQ(TipoDaForma(QStringLiteral("V")), QStringLiteral("V"));
    EXPECT_EQ(TipoDaForma(QStringLiteral("p")), QStringLiteral("P"));
    EXPECT_EQ(TipoDaForma(QStringLiteral("T")), QString());
    for (const char *ruim : {"X", "", "VP", "1"})
        EXPECT_FALSE(TipoDaForma(QString::fromLatin1(ruim)).has_value()) << ruim;
}

class ServiceOrderReports : public ServicosDbTest
{
};

TEST_F(ServiceOrderReports, IntakeListsInvoicedOrElseWithTheirSituationAndTotal)
{
    // An order from os() belongs to company 1 and customer 10, is invoiced, enters on 02/03,
    // leaves on 05/03 and totals 140,00. The second argument replaces single columns, so each
    // order below differs only in what its case needs.
    os(1);
    os(2, {{"SITUACAO", "D"}, {"SAIDA", QVariant()}, {"TOTAL", D("20.005")}});
    os(3, {{"SITUACAO", "E"}, {"FORMAPGTO", 2}, {"TOTAL", D("30")}});
    os(4, {{"SITUACAO", "N"}, {"ENTRADA", QDate(2026, 4, 1)}}); // outside the period
    os(5, {{"EMPRESA", 2}, {"SITUACAO", "N"}});                  // the other company's
    RelEntradaOS pendentes;
    // With FATURADA false the list takes the orders that are not invoiced, whatever their
    // situation: the returned order 2 and the cancelled order 3 both appear, while the invoiced
    // order 1 does not.
    const QStringList l = rodar(pendentes, {{QStringLiteral("FATURADA"), false}});
    EXPECT_EQ(l.at(2).left(60).trimmed(), QStringLiteral("RELATORIO EMISSAO DE OS PERIODO 01/03/2026 A 31/03/2026"));
    const QStringList d = Compactas(l, QStringLiteral("0000002"));
    ASSERT_EQ(d.size(), 1);
    // a returned order: no exit date, a cash plan, 20,00 (half to even) and no situation
    EXPECT_EQ(d.front(), QStringLiteral("0000002 00010-MERCADO BOM 02/03/2026 A VISTA 20,00"));
    const QStringList e = Compactas(l, QStringLiteral("0000003"));
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e.front().endsWith(QStringLiteral("05/03/2026 A PRAZO 30,00 CANCELADO"))) << e.front().toStdString();
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("0000004")).isEmpty());
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("0000005")).isEmpty());
    // The cancelled order counts in the footer too: 20,00 + 30,00 = 50,00.
    EXPECT_EQ(Compactas(l, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("2 Registro(s) 50,00")});

    RelEntradaOS faturadas;
    const QStringList f = rodar(faturadas, {{QStringLiteral("FATURADA"), true}});
    EXPECT_EQ(Compactas(f, QStringLiteral("0000001")).value(0),
              QStringLiteral("0000001 00010-MERCADO BOM 02/03/2026 05/03/2026 A VISTA 140,00 FATURADO"));
    EXPECT_EQ(Compactas(f, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("1 Registro(s) 140,00")});
}

TEST_F(ServiceOrderReports, PagesHoldFiftyTwoIntakesAndFiftyFourCustomerOrders)
{
    // 55 orders overflow both page sizes: 52 + 3 for the intake list and 54 + 1 for the customer
    // list.
    for (int n = 1; n <= 55; ++n)
        os(n);
    RelEntradaOS entrada;
    RelServicoCliente cliente;
    // primeira is the line, counted from 1, on which the first order of a page stands; porPagina
    // is how many orders fit on it.
    const struct {
        StandardReport *r;
        int primeira, porPagina;
    } casos[] = {{&entrada, 8, 52}, {&cliente, 10, 54}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porPagina);
        // One parameter set serves both reports because the 55 orders are all invoiced and all of
        // customer 10.
        rodar(*c.r, {{QStringLiteral("FATURADA"), true}, {QStringLiteral("CLIENTE"), QStringLiteral("10")}});
        const std::vector<QStringList> p = Paginas(c.r->RELATORIO);
        ASSERT_EQ(p.size(), 2u);
        // The order number is the first field in the intake list but follows the exit date in the
        // customer list, so the first two fields are taken together.
        const auto numero = [](const QString &linha) { return linha.simplified().section(u' ', 0, 1); };
        EXPECT_TRUE(numero(p[0].value(c.primeira - 1)).contains(QStringLiteral("0000001")));
        EXPECT_TRUE(numero(p[0].value(c.primeira + c.porPagina - 2)).contains(relvendas::zeros(c.porPagina, 7)));
        EXPECT_TRUE(numero(p[1].value(c.primeira - 1)).contains(relvendas::zeros(c.porPagina + 1, 7)));
        EXPECT_TRUE(LinhasCom(p[1], QStringLiteral("Registro(s)")).value(0).startsWith(QStringLiteral("55 Registro(s)")));
    }
}

TEST_F(ServiceOrderReports, CustomerOrdersByExitDateWithTheirAmounts)
{
    // Order 1 leaves after order 2, so sorting by exit date gives the opposite of sorting by
    // number.
    os(1, {{"SAIDA", QDate(2026, 3, 9)}});
    os(2, {{"SAIDA", QDate(2026, 3, 4)}, {"TOTAL_DESCONTO", D("0")}});
    os(3, {{"SITUACAO", "N"}, {"SAIDA", QVariant()}}); // still in the workshop: in neither list
    os(4, {{"CLIENTE", 11}, {"OBJETO", 2}});
    os(5, {{"EMPRESA", 2}});
    // Order 6 is not invoiced but keeps its exit date, which is what brings it into the second
    // list where order 3 is missing.
    os(6, {{"SITUACAO", "L"}});
    RelServicoCliente r;
    const QStringList l = rodar(r, {{QStringLiteral("CLIENTE"), QStringLiteral("10")}, {QStringLiteral("FATURADA"), true}});
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("CLIENTE : 10-MERCADO BOM"));
    EXPECT_EQ(l.at(4).trimmed(), QStringLiteral("SITUACAO: FATURADA"));
    // The name is filled with dots to 38 characters, 11 for MERCADO BOM and 27 dots. The amounts
    // end in 100,00 + 50,00 - 0,00 = 150,00.
    EXPECT_EQ(l.at(9).simplified(), QStringLiteral("04/03/2026 0000002 BALCAO MERCADO BOM") + QString(27, u'.')
                                        + QStringLiteral(" 100,00 50,00 0,00 150,00"));
    EXPECT_TRUE(l.at(10).simplified().startsWith(QStringLiteral("09/03/2026 0000001")));
    // Only order 1 has a discount: 200,00 + 100,00 - 10,00 = 290,00.
    EXPECT_EQ(Compactas(l, QStringLiteral("Registro(s)")),
              QStringList{QStringLiteral("2 Registro(s) 200,00 100,00 10,00 290,00")});

    RelServicoCliente pendentes;
    const QStringList p = rodar(pendentes, {{QStringLiteral("CLIENTE"), QStringLiteral("10")}, {QStringLiteral("FATURADA"), false}});
    EXPECT_EQ(p.at(4).trimmed(), QStringLiteral("SITUACAO: NAO FATURADA"));
    EXPECT_EQ(Compactas(p, QStringLiteral("Registro(s)")).value(0).left(13), QStringLiteral("1 Registro(s)"));
    EXPECT_EQ(LinhasCom(p, QStringLiteral("0000006")).size(), 1);

    RelServicoCliente ruim;
    // An empty code, one with the letter O in place of a zero, and a negative one. The try block
    // is used instead of EXPECT_THROW because the message must also name the customer field.
    for (const char *codigo : {"", "1O", "-3"}) {
        try {
            rodar(ruim, {{QStringLiteral("CLIENTE"), QString::fromLatin1(codigo)}});
            ADD_FAILURE() << "a run on the code \"" << codigo << "\"";
        } catch (const TextReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("cliente"))) << e.what();
        }
    }
}

class CommissionReports : public ServicosDbTest
{
protected:
    // a receivable of order `os` with one instalment due on `vencimento`
    void receber(int receber, int os, const char *valor, const char *recebido, const QDate &vencimento, int empresa = 1)
    {
        // The receivable and its single instalment share one number: FATURA and RECEBER both take
        // it, and baixa() refers to it as fatura. The company is stored on the receivable only,
        // not on the instalment.
        inserir(QStringLiteral("RECEBER"), {{"RECEBER", receber}, {"EMPRESA", empresa}, {"CLIENTE", 10}, {"TITULO", "OS"},
                                            {"EMISSAO", QDate(2026, 3, 1)}, {"PLANO", 1}, {"ESPECIE", 1}, {"OS", os}});
        inserir(QStringLiteral("RECEBER_PARCELA"),
                {{"FATURA", receber}, {"RECEBER", receber}, {"PARCELA", 1}, {"VALOR", D(valor)},
                 {"VALOR_RECEBIDO", D(recebido)}, {"VENCIMENTO", vencimento}, {"DIAS", 0}, {"BANCO", 0}});
    }
    void baixa(int numero, int fatura, const char *recebido, const char *descontos, const QDate &data, int empresa = 1)
    {
        // The company of a receipt is written on its own row and has to be passed again to match
        // that of the receivable.
        inserir(QStringLiteral("RECEBER_BAIXA"),
                {{"NUMERO", numero}, {"EMPRESA", empresa}, {"FATURA", fatura}, {"VALOR_RECEBIDO", D(recebido)},
                 {"DESCONTOS", D(descontos)}, {"DATA_RECEBIMENTO", data}, {"CONTA_CORRENTE", 0}, {"PLANO_CONTAS", 0},
                 {"ESPECIE", 1}, {"LACTO_USUARIO", "T"}, {"LACTO_TERMINAL", "T"}, {"LACTO_DATA", data},
                 {"LACTO_HORA", QTime(10, 0)}});
    }
};

TEST_F(CommissionReports, ReceiptsAndInstalmentsOfTheTechniciansOrdersOnly)
{
    os(1);
    os(2, {{"TECNICO", 2}});
    os(1, {{"EMPRESA", 2}, {"TECNICO", 2}}); // the same number in the other company
    // Receivables 1 and 3 belong to order 1 of technician 1 in company 1. Receivable 2 belongs to
    // an order of technician 2 and must stay out of both sheets.
    receber(1, 1, "100", "100", QDate(2026, 3, 10));
    receber(2, 2, "80", "0", QDate(2026, 3, 11));
    receber(3, 1, "70", "20.50", QDate(2026, 3, 12));
    // If orders were matched by number alone, this receivable would reach order 1 of company 1 and
    // add 60,00 to technician 1. The company has to be part of the match.
    receber(4, 1, "60", "0", QDate(2026, 3, 13), 2); // names order 1 of the other company
    baixa(1, 1, "100", "0", QDate(2026, 3, 10));
    baixa(2, 2, "80", "0", QDate(2026, 3, 11));
    // The sheet shows received minus discount, 5,00 - 7,50 = -2,50, and does not stop at zero. The
    // total follows: 100,00 - 2,50 = 97,50.
    baixa(3, 3, "5", "7.50", QDate(2026, 3, 12)); // a discount above the amount
    baixa(4, 4, "60", "0", QDate(2026, 3, 13), 2);

    RelComissaoOS recebidas;
    const QStringList b = rodar(recebidas, {{QStringLiteral("TECNICO"), QStringLiteral("1")}});
    EXPECT_EQ(b.at(3).trimmed(), QStringLiteral("TECNICO : 001-CARLOS"));
    EXPECT_EQ(Compactas(b, QStringLiteral("MERCADO BOM")),
              QStringList({QStringLiteral("1 00010- MERCADO BOM 10/03/2026 100,00"),
                           QStringLiteral("1 00010- MERCADO BOM 12/03/2026 -2,50")}));
    EXPECT_EQ(Compactas(b, QStringLiteral("Registro(s)")), QStringList{QStringLiteral("2 Registro(s) 97,50")});

    RelComissaoOSReceber aReceber;
    const QStringList p = rodar(aReceber, {{QStringLiteral("TECNICO"), QStringLiteral("1")}});
    // The open amount is the instalment's VALOR minus its own VALOR_RECEBIDO, not a sum over the
    // receipt rows: 70,00 - 20,50 = 49,50, although receipt 3 says 5,00. A fully paid instalment
    // stays in the list with 0,00.
    EXPECT_EQ(Compactas(p, QStringLiteral("MERCADO BOM")),
              QStringList({QStringLiteral("1 00010- MERCADO BOM 10/03/2026 0,00"),
                           QStringLiteral("1 00010- MERCADO BOM 12/03/2026 49,50")}));
    EXPECT_EQ(aReceber.Total(), Decimal::fromString(QStringLiteral("49.50")));

    RelComissaoOS semCodigo;
    EXPECT_THROW(rodar(semCodigo, {{QStringLiteral("TECNICO"), QStringLiteral("")}}), TextReportError);
}

TEST_F(CommissionReports, ServicesOfTheTechnicianWhateverTheOrdersTechnician)
{
    // The order belongs to technician 2 while its first service was done by technician 1. The
    // sheet must follow the technician of the service row, not that of the order.
    os(1, {{"TECNICO", 2}});
    osServico(1, 1, 1, "3", "10.005", "0.005", 1); // (10,005 - 0,005) x 3
    osServico(1, 2, 2, "1", "50", "0", 2);         // the order's technician did this one
    os(2, {{"SITUACAO", "N"}});
    osServico(2, 1, 1, "1", "10", "0", 1); // not invoiced
    RelComissaoTecnico r;
    const QStringList l = rodar(r, {{QStringLiteral("TECNICO"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(1).left(8), QStringLiteral("EMPRESA "));
    // The raw line is cut here, with its blanks kept, because the page label has to begin exactly
    // at column 77.
    EXPECT_EQ(l.at(1).mid(76, 9), QStringLiteral("PAGINA.:1"));
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("TECNICO: 1-CARLOS"));
    const QStringList s = Compactas(l, QStringLiteral("0000001"));
    // A single line remains: the service of technician 2 and the order that is not invoiced are
    // both left out.
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s.front().startsWith(QStringLiteral("05/03/2026 ")));
    EXPECT_TRUE(s.front().endsWith(QStringLiteral("0000001 001-AFERIR BALANCA 3 10,00 30,00"))) << s.front().toStdString();
    EXPECT_EQ(r.Total(), Decimal(30));
    // This sheet prints no record count, so the sum is checked through Total() instead of a footer
    // line.
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("Registro(s)")).isEmpty());
}

TEST_F(CommissionReports, InvoicedOrdersOfTheConsultant)
{
    // Here the technician of the order decides, and he is passed as TECNICO although the page
    // calls him CONSULTOR. Order 3 has the same technician but is in company 2, so one order
    // remains: 100,00 + 50,00 - 10,00 = 140,00.
    os(1);
    os(2, {{"TECNICO", 2}});
    os(3, {{"EMPRESA", 2}});
    RelComissaoSaida r;
    const QStringList l = rodar(r, {{QStringLiteral("TECNICO"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("CONSULTOR : CARLOS"));
    EXPECT_EQ(LinhasCom(l, QStringLiteral("MERCADO BOM")).size(), 1);
    EXPECT_EQ(Compactas(l, QStringLiteral("Registro(s)")),
              QStringList{QStringLiteral("1 Registro(s) 100,00 50,00 10,00 140,00")});
}

TEST_F(ServiceOrderReports, BillingGroupsCashBeforeInstalmentsAndSpeciesByDescriptionThenCode)
{
    inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 3}, {"EMPRESA", 1}, {"DESCRICAO", "BOLETO"}}); // as species 2
    // The orders are laid out so that neither number nor date alone gives the expected sequence.
    // Order 2 leaves first, on 03/03, yet comes third, because its species 3 follows species 2
    // under the same description; inside species 2 the exit date puts order 4 before order 3.
    os(1, {{"FORMAPGTO", 2}, {"ESPECIE", 1}});
    os(2, {{"FORMAPGTO", 1}, {"ESPECIE", 3}, {"SAIDA", QDate(2026, 3, 3)}});
    os(3, {{"FORMAPGTO", 1}, {"ESPECIE", 2}, {"SAIDA", QDate(2026, 3, 8)}});
    os(4, {{"FORMAPGTO", 1}, {"ESPECIE", 2}, {"SAIDA", QDate(2026, 3, 6)}});
    os(5, {{"FORMAPGTO", 3}, {"ESPECIE", 1}});
    RelServicoAnalitico r;
    const QStringList l = rodar(r, {{QStringLiteral("FORMA"), QStringLiteral("T")}});
    // headings: type, then species by description, code apart; a plan of
    // another type has the species part only
    QStringList cabecalhos;
    for (const QString &c : LinhasCom(l, QStringLiteral("***")))
        cabecalhos << c.simplified();
    EXPECT_EQ(cabecalhos, QStringList({QStringLiteral("A VISTA *** BOLETO ***"), QStringLiteral("A VISTA *** BOLETO ***"),
                                       QStringLiteral("A PRAZO *** DINHEIRO ***"), QStringLiteral("*** DINHEIRO ***")}));
    EXPECT_EQ(IndiceCom(l, QStringLiteral("***")), 8) << "the first heading on line 9";
    QStringList ordens;
    // Matches a line that starts with a date and a seven-digit number and captures the number, so
    // headings and footers are skipped.
    const QRegularExpression linhaOrdem(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} (\\d{7}) "));
    for (const QString &linha : l)
        if (const QRegularExpressionMatch m = linhaOrdem.match(linha.simplified()); m.hasMatch())
            ordens << m.captured(1);
    EXPECT_EQ(ordens, QStringList({QStringLiteral("0000004"), QStringLiteral("0000003"), QStringLiteral("0000002"),
                                   QStringLiteral("0000001"), QStringLiteral("0000005")}));
    // Four group footers and the report's own. The first group has two orders, 2 x 140,00 =
    // 280,00, and the last line has five, 5 x 140,00 = 700,00.
    const QStringList registros = Compactas(l, QStringLiteral("Registro(s)"));
    ASSERT_EQ(registros.size(), 5);
    EXPECT_EQ(registros.at(0), QStringLiteral("2 Registro(s) 200,00 100,00 20,00 280,00"));
    EXPECT_EQ(registros.back(), QStringLiteral("5 Registro(s) 500,00 250,00 50,00 700,00"));

    RelServicoAnalitico prazo;
    // Species 0 sets no species filter, so P alone decides and only order 1 is left.
    const QStringList p = rodar(prazo, {{QStringLiteral("FORMA"), QStringLiteral("P")}, {QStringLiteral("ESPECIE"), QStringLiteral("0")}});
    EXPECT_EQ(Compactas(p, QStringLiteral("Registro(s)")).back().left(13), QStringLiteral("1 Registro(s)"));
    RelServicoAnalitico especie;
    // The filter goes by code: orders 3 and 4 match, while order 2 is left out although its
    // species has the same description.
    const QStringList e = rodar(especie, {{QStringLiteral("FORMA"), QStringLiteral("T")}, {QStringLiteral("ESPECIE"), QStringLiteral("2")}});
    EXPECT_EQ(Compactas(e, QStringLiteral("Registro(s)")).back().left(13), QStringLiteral("2 Registro(s)"));

    RelServicoAnalitico ruim;
    try {
        // The report checks the kind itself, without a form in front of it, and fails with the
        // same text that the form shows.
        rodar(ruim, {{QStringLiteral("FORMA"), QStringLiteral("X")}});
        ADD_FAILURE() << "a run on an unknown kind";
    } catch (const TextReportError &err) {
        EXPECT_EQ(QString::fromUtf8(err.what()), AvisoFormaInvalida());
    }
}

TEST_F(ServiceOrderReports, BillingGroupRunsOnToTheNextPageWithoutANewHeading)
{
    for (int n = 1; n <= 60; ++n)
        os(n);
    RelServicoAnalitico r;
    rodar(r, {{QStringLiteral("FORMA"), QStringLiteral("V")}});
    const std::vector<QStringList> p = Paginas(r.RELATORIO);
    ASSERT_EQ(p.size(), 2u);
    // heading on line 9, orders from line 11 while the counter is not above 63
    EXPECT_TRUE(p[0].value(10).simplified().startsWith(QStringLiteral("05/03/2026 0000001")));
    EXPECT_TRUE(p[0].value(62).simplified().startsWith(QStringLiteral("05/03/2026 0000053")));
    EXPECT_TRUE(LinhasCom(p[1], QStringLiteral("***")).isEmpty());
    EXPECT_TRUE(p[1].value(7).simplified().startsWith(QStringLiteral("05/03/2026 0000054")));
    const QStringList registros = Compactas(p[1], QStringLiteral("Registro(s)"));
    ASSERT_EQ(registros.size(), 2);
    EXPECT_EQ(registros.front(), registros.back()) << "one group: its end and the report's end agree";
    EXPECT_EQ(registros.front(), QStringLiteral("60 Registro(s) 6.000,00 3.000,00 600,00 8.400,00"));
}

TEST_F(ServiceOrderReports, GroupSumsAServiceOverItsOrders)
{
    os(1);
    os(2);
    os(3, {{"EMPRESA", 2}});
    os(4, {{"SITUACAO", "N"}});
    // Service 1 is summed over two orders with the discount taken per unit: 2 x (30 - 5) + 1 x 30
    // = 80,00, quantity 3.
    osServico(1, 1, 1, "2", "30", "5");
    osServico(2, 1, 1, "1", "30", "0");
    osServico(2, 2, 3, "1", "12.50", "0");
    osServico(2, 3, 2, "1", "99", "0"); // another group
    // Neither of the next two rows may be added to service 1: the first belongs to company 2, and
    // the second to an order that is not invoiced.
    osServico(3, 1, 1, "5", "30", "0", 1, 2);
    osServico(4, 1, 1, "5", "30", "0");
    RelServicoGrupo r;
    const QStringList l = rodar(r, {{QStringLiteral("GRUPO"), QStringLiteral("1")}});
    EXPECT_EQ(l.at(3).trimmed(), QStringLiteral("GRUPO : AFERICAO"));
    EXPECT_EQ(Compactas(l, QStringLiteral("00000")),
              QStringList({QStringLiteral("0000001 AFERIR BALANCA 3 80,00"), QStringLiteral("0000003 LACRAR 1 12,50")}));
    // The footer counts services, not order rows: three rows make 2 records, and 80,00 + 12,50 =
    // 92,50.
    EXPECT_EQ(Compactas(l, QStringLiteral("T O T A L")), QStringList{QStringLiteral("2 Registro(s) T O T A L 92,50")});
}

TEST_F(ServiceOrderReports, SealsBySealNumberAndOnlyTheOwnersObject)
{
    // Both orders leave on the same day, and order 1 has the higher seal, so A100 of order 2 must
    // come first.
    os(1, {{"SELO_REPARADO", "B200"}});
    os(2, {{"SELO_REPARADO", "A100"}, {"CLIENTE", 11}, {"OBJETO", 2}});
    // Object 2 belongs to customer 11, but this order is for customer 10. Its seal A000 would sort
    // to the top, so a match on the object number alone would show at once in the first line
    // checked.
    os(3, {{"SELO_REPARADO", "A000"}, {"OBJETO", 2}}); // the object of another customer
    RelServicoSelo r;
    const QStringList l = rodar(r);
    EXPECT_EQ(l.at(6).simplified(), QStringLiteral("05/03/2026 0000002 PADARIA SOL ID2 BALANCA TOLEDO M1 INM2 A100"));
    EXPECT_TRUE(l.at(7).simplified().startsWith(QStringLiteral("05/03/2026 0000001 MERCADO BOM")));
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("0000003")).isEmpty());
    EXPECT_EQ(l.at(9).trimmed(), QStringLiteral("2 Registro(s)"));
}

} // namespace
