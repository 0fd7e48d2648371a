// The outbound invoices of a service order: the line values, the line
// capacities, the invoices written on a database with two companies, and
// the fiscal numbers taken from two workstations.
#include "order_steps_fixture.h"

#include "services/data/service_order_values.h"
#include "services/orders/order_approval.h"
#include "services/orders/order_invoice.h"

#include "registers/tax_set_lookup.h"

#include <set>
#include <thread>

namespace {

// Checks how a service order becomes outbound invoices, first through pure calculations on literal
// values and then through GerarNotaFiscalOS on the fixture's database. The fixture holds an
// approved order under the same number in each of two companies, and its gerar helper invoices
// from company 1. Results carry two identifiers: notas has the fiscal numbers drawn from the NF
// table, which start at 500, while numeros has the NF_SAIDA.NUMERO keys by which the tests look up
// headers and lines. Amounts are written as strings, so no expected value passes through a double.
Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(ServiceOrderInvoiceValues, ALineIsTaxedOnItsNetTotal)
{
    TributacaoItem t;
    t.icms = D("18");
    t.aliquotaPis = D("1.65");
    // The discount is per unit: 3 x 10 is 30 gross, 3 x 1 comes off, and the remaining 27 is the
    // taxable total. ICMS at 18% of 27 gives 4.86.
    const LinhaNotaOS l = CalcularLinhaNotaOS(D("3"), D("10"), D("1"), t);
    EXPECT_EQ(l.total, D("27"));
    EXPECT_EQ(l.bruto, D("30"));
    EXPECT_EQ(l.desconto, D("3"));
    EXPECT_EQ(l.baseIcms, D("27"));
    EXPECT_EQ(l.basePis, D("27"));
    // A tax without a rate gets no base. PIS has a rate and takes the full 27, while no COFINS
    // rate was set, so its base stays zero; the ST base is zero too until a margin is given.
    EXPECT_EQ(l.baseCofins, D("0"));
    EXPECT_EQ(l.baseSt, D("0"));
    EXPECT_EQ(l.icms, D("4.86"));

    // a value-added margin gives the ST base; a base percentage reduces the ICMS base
    t.iva = D("40");
    t.bcIcms = D("50");
    const LinhaNotaOS st = CalcularLinhaNotaOS(D("3"), D("10"), D("1"), t);
    // 27 plus the 40% margin is 37.8, so the ST base starts from the full net total and not from
    // the reduced ICMS base. Half of 27 is 13.5, and 18% of that is 2.43.
    EXPECT_EQ(st.baseSt, D("37.8"));
    EXPECT_EQ(st.baseIcms, D("13.5"));
    EXPECT_EQ(st.icms, D("2.43"));
}

TEST(ServiceOrderInvoiceValues, ProductCapacityLosesTheLinesOfTheMessageAndTheObject)
{
    // One line is lost in every case, then one per message line, one for the object and one for
    // the coupon: 999 - 1 - 2 - 1 - 1 is 994. The result has a floor of 1: the last case would
    // come to 1 - 1 - 3 - 1 - 1 = -5 and still yields one product per invoice.
    struct Caso {
        int produtos, linhasMensagem;
        bool objeto, cupom;
        int esperado;
    } casos[] = {
        {999, 0, false, false, 998}, {999, 2, true, false, 995}, {999, 2, true, true, 994},
        {3, 0, true, false, 1},      {1, 3, true, true, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.produtos << " " << c.linhasMensagem << " " << c.objeto << " " << c.cupom);
        EXPECT_EQ(CapacidadeProdutosOS(c.produtos, c.linhasMensagem, c.objeto, c.cupom), c.esperado);
    }
    // The order number is padded with zeros to seven digits after the prefix.
    EXPECT_EQ(DocumentoOS(123), QStringLiteral("OS0000123"));
    EXPECT_EQ(QuantidadeServico(D("1.6")), D("2"));
}

// Starts each test from an order that is ready to invoice. The UPDATE in SetUp filters by order
// number only, so it has to run before the other company's order with that number is inserted;
// otherwise both would get request 77 and the 2.00 discount.
class ServiceOrderInvoice : public OrderStepsTest
{
protected:
    void SetUp() override
    {
        OrderStepsTest::SetUp();
        // approved, with a discount of the order and a part without a tax set
        exec(QStringLiteral("UPDATE OS SET SITUACAO = 'S', PEDIDO = 77, TOTAL_DESCONTO = 2 WHERE NUMERO = %1").arg(kOrdem));
        linha("OS_PRODUTO", 1, kOrdem, 3, 3, "1", "50");
        // the same order number in the other company, approved too
        ordem(2, kOrdem, "S");
    }
    // Only the product capacity varies between tests; the other limits keep the defaults of
    // CapacidadeNotaOS. The default of 999 leaves room for the whole order on one invoice.
    ResultadoNotaOS gerar(int produtos = 999, int numero = kOrdem)
    {
        CapacidadeNotaOS cap;
        cap.produtos = produtos;
        return GerarNotaFiscalOS(dm.CONEXAO, 1, numero, cap, QStringLiteral("ANA CAIXA"), QStringLiteral("CAIXA01"), kHoje);
    }
    // Reads the next fiscal number to be given out, so it stands one above the last number used.
    int proximaNF() { return n(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")); }
    // The column name is spliced into the SQL, so it must be a literal from the test. The number
    // is the NF_SAIDA key from numeros, not the fiscal number.
    Decimal cabecalho(long long numero, const char *coluna)
    {
        return dinheiro(QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %2")
                            .arg(QString::fromLatin1(coluna))
                            .arg(numero));
    }
};

TEST_F(ServiceOrderInvoice, OneInvoiceHoldsTheTaxedLinesWithTotalsThatMatchThem)
{
    const ResultadoNotaOS r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(r.notas, std::vector<long long>{500});
    const long long k = r.numeros.front();
    // The global is left at the key of the invoice just written; when an order is split, it holds
    // the key of the last one.
    EXPECT_EQ(NumeroNFSaida, k);
    EXPECT_EQ(proximaNF(), 501);

    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 1);
    EXPECT_EQ(n(QStringLiteral("SELECT OS FROM NF_SAIDA WHERE NUMERO = %1").arg(k)), kOrdem);
    EXPECT_EQ(n(QStringLiteral("SELECT PEDIDO FROM NF_SAIDA WHERE NUMERO = %1").arg(k)), 77);
    EXPECT_EQ(n(QStringLiteral("SELECT MODELO FROM NF_SAIDA WHERE NUMERO = %1").arg(k)), 55);
    // the part without a tax set is left out
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ITEM, ',') FROM (SELECT ITEM FROM NF_SAIDA_ITEM WHERE NUMERO = %1 "
                                    "ORDER BY ITEM)")
                         .arg(k))
                  .toString(),
              QStringLiteral("1,2"));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(k)), 1);
    // Item 2 is 5 x 4.00 less 5 x 1.00, so its base is 15. The order's own discount is not spread
    // over the lines.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT BASE_CALCULO_ICMS FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND ITEM = 2")
                           .arg(k)),
              D("15"));
    EXPECT_EQ(n(QStringLiteral("SELECT CFOP FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(k)), 5933);

    // 2 x 10.00 and 5 x 4.00 less 5 x 1.00; the order's 2.00 off; 80.00 of service
    EXPECT_EQ(cabecalho(k, "TOTAL_PRODUTO"), D("40"));
    EXPECT_EQ(cabecalho(k, "DESCONTO"), D("7"));
    EXPECT_EQ(cabecalho(k, "TOTAL"), D("113"));
    // The bases of the two lines, 20 and 15, add up to 35, and 18% of that is 6.30. The 2.00 off
    // the order lowers the invoice total but not the ICMS base.
    EXPECT_EQ(cabecalho(k, "BASE_CALCULO_ICMS"), D("35"));
    EXPECT_EQ(cabecalho(k, "ICMS"), D("6.3"));
    EXPECT_EQ(cabecalho(k, "PESOBRUTO"), D("14"));
    EXPECT_EQ(cabecalho(k, "PESOLIQUIDO"), D("10.5"));

    // a second run is refused and takes no number
    const ResultadoNotaOS outra = gerar();
    EXPECT_FALSE(outra.ok);
    EXPECT_EQ(outra.mensagem, QStringList{QStringLiteral("ATENÇÃO: VOCÊ JA GEROU 1 NF(S) PARA ESSA O.S !!!")});
    EXPECT_EQ(proximaNF(), 501);

    // a cancelled invoice lets the order be invoiced again, with a new number
    exec(QStringLiteral("UPDATE NF_SAIDA SET CANCELADA = 'S'"));
    ASSERT_TRUE(gerar().ok);
    EXPECT_EQ(proximaNF(), 502);
}

// The service and the order's discount must appear once, whatever the number of invoices. The
// first is 20 of product plus 80 of service less 2, or 98; the second is 20 less its line discount
// of 5, or 15. Together they make the 113 of the unsplit invoice.
TEST_F(ServiceOrderInvoice, ACapacityOfOneSplitsTheProductsWithTheServiceAndTheDiscountOnTheFirst)
{
    // 3 lines less the message's one and the object's identification: 1
    const ResultadoNotaOS r = gerar(3);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.notas, (std::vector<long long>{500, 501}));
    EXPECT_EQ(proximaNF(), 502);
    const long long primeira = r.numeros[0], segunda = r.numeros[1];
    EXPECT_EQ(NumeroNFSaida, segunda);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(primeira)), 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(segunda)), 0);
    EXPECT_EQ(cabecalho(primeira, "DESCONTO"), D("2"));
    EXPECT_EQ(cabecalho(primeira, "TOTAL"), D("98"));
    EXPECT_EQ(cabecalho(segunda, "DESCONTO"), D("5"));
    EXPECT_EQ(cabecalho(segunda, "TOTAL"), D("15"));
}

TEST_F(ServiceOrderInvoice, RefusalsWriteNothingAndTakeNoNumber)
{
    // A step of 0 reads the generator without advancing it, so the same query after the loop can
    // be subtracted from this value.
    const long long gerador =
        scalar(QStringLiteral("SELECT GEN_ID(GEN_NUMERO_SAIDA, 0) FROM RDB$DATABASE")).toLongLong();
    // Each case breaks one condition, names the message expected and restores the data for the
    // next case. A numero of 0 stands for order 950, which is created below in company 2 only. The
    // invoice planted as number 500 is a cancelled one with no order, so the refusal shows that a
    // cancelled invoice still occupies its fiscal number.
    struct Caso {
        const char *nome, *preparar, *desfazer;
        int numero;
        QString texto;
    } casos[] = {
        {"no line with a tax set", "UPDATE CONJUNTO_TRIBUTACAO SET UF_DESTINO = 'SP'",
         "UPDATE CONJUNTO_TRIBUTACAO SET UF_DESTINO = 'PR'", kOrdem,
         QStringLiteral("Atenção: Nenhum item da ordem de serviço possui tributação cadastrada !")},
        {"not invoiced", "UPDATE OS SET SITUACAO = 'N' WHERE EMPRESA = 1", "UPDATE OS SET SITUACAO = 'S' WHERE EMPRESA = 1",
         kOrdem, QStringLiteral("Atenção: A ordem de serviço ainda não foi faturada !!!")},
        {"another company's", "", "", 0, QStringLiteral("Essa ordem de serviço não pertence a essa empresa !")},
        {"the fiscal number already used",
         "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, EMISSAO, ROMANEIO, "
         "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
         "LACTO_HORA) VALUES (1, 1, 1, 500, 0, 55, '1', '2026-12-01', 0, 10, 1, 1, '1', 'S', 'X', 'X', '2026-12-01', "
         "'10:00:00')",
         "DELETE FROM NF_SAIDA", kOrdem,
         QStringLiteral("ATENCAO: A NF 500 JA FOI GERADA PELO SISTEMA DIA: 01/12/2026\rANA CAIXA,VOCE PODE EXCLUIR "
                        "ESSA NF NO LIVRO FISCAL OU CORRIGIR A NUMERACAO NO SISTEMA.")},
    };
    ordem(2, 950, "S");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparar)
            exec(QString::fromLatin1(c.preparar));
        // Counted after the preparation, because the last case plants an invoice of its own.
        const int notas = n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA"));
        const ResultadoNotaOS r = gerar(999, c.numero ? c.numero : 950);
        EXPECT_FALSE(r.ok);
        // value(0) gives an empty string when the list is empty, so a missing message fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(r.mensagem.value(0), c.texto);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), notas);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM")), 0);
        EXPECT_EQ(proximaNF(), 500);
        if (*c.desfazer)
            exec(QString::fromLatin1(c.desfazer));
    }
    // the numbers of the invoices not written went back with the rollback
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_NUMERO_SAIDA, 0) FROM RDB$DATABASE")).toLongLong() - gerador,
              0);
}

// The first digit of the set's CFOP is kept when it is 5, 6 or 7 and 933 follows it, so 6102 gives
// 6933. Any other start, such as 0 or the inbound 1102, falls back to 5933.
TEST(ServiceOrderInvoiceValues, AServiceLineTakesTheServiceCfopOfItsSetsDirection)
{
    const struct {
        int conjunto, servico;
    } casos[] = {{5102, 5933}, {6102, 6933}, {7101, 7933}, {5933, 5933}, {0, 5933}, {1102, 5933}};
    for (const auto &c : casos)
        EXPECT_EQ(CfopServicoOS(c.conjunto), c.servico) << c.conjunto;
}

// A fiscal number is taken only within its company, model and series. The loop's strings fill two
// columns at once, MODELO and SERIE, and neither pair is the 55 and '1' that blocks the number in
// the refusal test. The planted rows draw their keys from the generator, so the new invoice cannot
// collide with them on NUMERO.
TEST_F(ServiceOrderInvoice, TheSameNumberOfAnotherModelOrSeriesDoesNotStopTheInvoice)
{
    // the goods CFOP of the set: the service line still takes a service one
    exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CFOP = 5102"));
    // an NFC-e and a series-2 invoice numbered 500 before the service invoice
    for (const char *modeloSerie : {"65, '1'", "55, '2'"})
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, "
                            "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, "
                            "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, GEN_ID(GEN_NUMERO_SAIDA, "
                            "1), 1, 500, 0, %1, '2026-12-01', 0, 10, 1, 1, '1', 'N', 'X', 'X', '2026-12-01', "
                            "'10:00:00')")
                 .arg(QLatin1String(modeloSerie)));
    const ResultadoNotaOS r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.notas, std::vector<long long>{500});
    EXPECT_EQ(n(QStringLiteral("SELECT CFOP FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(r.numeros.front())), 5933);
}

TEST_F(ServiceOrderInvoice, AServiceQuantityIsInvoicedWhole)
{
    exec(QStringLiteral("UPDATE OS_SERVICO SET QTD = 1.6, VALOR = 10.004, DESCONTO = 0.994 WHERE NUMERO = %1").arg(kOrdem));
    const ResultadoNotaOS r = gerar();
    ASSERT_TRUE(r.ok);
    const long long k = r.numeros.front();
    EXPECT_EQ(n(QStringLiteral("SELECT QTD FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(k)), 2);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALOR FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(k)), D("10"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT DESCONTO FROM NF_SAIDA_SERVICO WHERE NUMERO = %1").arg(k)), D("0.99"));
    // 40 - 7 + (10.00 - 0.99) x 2
    EXPECT_EQ(cabecalho(k, "TOTAL"), D("51.02"));
}

// Two connections compete for the same numbering row, and the outcome must have neither duplicates
// nor gaps.
TEST_F(ServiceOrderInvoice, TwoWorkstationsInvoicingTwoHundredOrdersEachTakeFourHundredNumbers)
{
    ::Query bloco(&dm.CONEXAO);
    bloco.setParamCheck(false); // the block's :I is its own
    bloco.setSQL(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 400) DO BEGIN "
        "INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, CLIENTE, FORMAPGTO, "
        "ESPECIE, TECNICO, TOTAL, TOTAL_ENTRADA, TOTAL_DESCONTO, TOTAL_SERVICO, TOTAL_PRODUTO) VALUES "
        "(1, 1000 + :I, 1, 1, 2, '2026-12-14', 'S', 11, 1, 1, 1, 80, 0, 0, 80, 0); "
        "INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, PERCENTUAL_DESCONTO, TECNICO, "
        "ISS) VALUES (1, 1000 + :I, 1, 2, 1, 80, 0, 0, 1, 0); I = I + 1; END END"));
    bloco.ExecSQL();
    // the program's own lock timeout: on a disk busy with other runs a commit
    // of the other station may hold the numbering row for seconds
    Connection outra;
    abrirOutra(outra, 10);
    // the orders refused, with their boxes
    auto faturar = [&](Connection &c, int primeira, int &feitas, QStringList &recusas) {
        // Each station runs this on its own connection, with its own counter and refusal list, so
        // the two threads share none of these.
        CapacidadeNotaOS cap;
        for (int o = primeira; o < primeira + 200; ++o) {
            const ResultadoNotaOS r = GerarNotaFiscalOS(c, 1, o, cap, QStringLiteral("A"), QStringLiteral("B"), kHoje);
            feitas += r.ok ? 1 : 0;
            if (!r.ok)
                recusas << QStringLiteral("%1: %2").arg(o).arg(r.mensagem.join(QLatin1Char(' ')));
        }
    };
    int daqui = 0, dali = 0;
    QStringList recusasDaqui, recusasDali;
    // The block created orders 1001 to 1400. The second station takes 1201 to 1400 and this thread
    // 1001 to 1200, so they meet only on the numbering and never on an order.
    std::thread estacao([&] { faturar(outra, 1201, dali, recusasDali); });
    faturar(dm.CONEXAO, 1001, daqui, recusasDaqui);
    // The counters and lists of the other thread may be read, and its connection closed, only
    // after the join.
    estacao.join();
    outra.Close();
    EXPECT_EQ(daqui, 200) << recusasDaqui.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dali, 200) << recusasDali.join(QLatin1Char('\n')).toStdString();
    // 400 distinct numbers between 500 and 899 fill the range exactly, since 899 - 500 + 1 is 400.
    // A lost update would show as a duplicate, and a number taken but not used as a gap.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(DISTINCT NF) FROM NF_SAIDA WHERE EMPRESA = 1")), 400);
    EXPECT_EQ(n(QStringLiteral("SELECT MIN(NF) FROM NF_SAIDA WHERE EMPRESA = 1")), 500);
    EXPECT_EQ(n(QStringLiteral("SELECT MAX(NF) FROM NF_SAIDA WHERE EMPRESA = 1")), 899);
    EXPECT_EQ(proximaNF(), 900);
}

} // namespace
