// The shipping list in the database: saving its marks, approving it,
// excluding and cancelling it, and the route's delete; two workstations at
// once where an order could end in two lists or a list be approved twice.
#include "sales/shipping/shipping_list.h"

#include "shipping_seed.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

const QDate kTerca(2026, 12, 1); // a Tuesday: + 60 days falls on a Saturday

AutorRomaneio autor(const QDate &hoje = kTerca) { return {QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), hoje}; }

CabecalhoRomaneio cabecalho(int romaneio)
{
    CabecalhoRomaneio c;
    c.empresa = 1;
    c.romaneio = romaneio;
    c.codigoRota = 1;
    c.rota = QStringLiteral("CENTRO");
    c.transportador = 1;
    return c;
}

// the grid as the form holds it: the orders of the list (or waiting), with `marcados` marked
std::vector<PedidoDoRomaneio> grade(Connection &c, int romaneio, std::initializer_list<int> marcados)
{
    std::vector<PedidoDoRomaneio> g = PedidosDoRomaneio(c, 1, romaneio, 1);
    for (PedidoDoRomaneio &p : g)
        p.marcado = std::find(marcados.begin(), marcados.end(), p.pedido) != marcados.end();
    return g;
}

class ShippingList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carga::rotaECarga(c());
        carga::pedido(c(), 500);
        carga::pedido(c(), 501, QStringLiteral("50"), QStringLiteral("200"));
    }
    Connection &c() { return db.conn(); }
    QVariant v(const QString &sql) { return carga::valor(c(), sql); }
    int n(const QString &sql) { return v(sql).toInt(); }
    Decimal d(const QString &sql) { return dbvalue::toDecimal(v(sql)); }
    QString t(const QString &sql) { return v(sql).toString().trimmed(); }

    // list 1 saved with 500 (and 501) marked
    void salvar(std::initializer_list<int> marcados = {500, 501})
    {
        const ResultadoRomaneio r = GravarRomaneio(c(), cabecalho(1), grade(c(), 0, marcados), autor());
        ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char(' ')).toStdString();
    }
    ResultadoRomaneio aprovar(int romaneio = 1) { return AprovarRomaneio(c(), cabecalho(romaneio), grade(c(), romaneio, {500, 501}), autor()); }

    TestDatabase db;
};

TEST(ShippingListRules, CapacityWarningFollowsTheRunningWeight)
{
    const struct {
        const char *capacidade, *peso;
        const char *segunda; // empty: no warning
    } casos[] = {
        {"1000", "600", ""},
        {"1000", "1000", ""},
        {"1000", "1200", "Esse veículo suporta até 1000 Quilos"},
        {"1000.5", "2000", "Esse veículo suporta até 1000,5 Quilos"},
        {"0", "0.001", "Esse veículo suporta até 0 Quilos"},
        {"0", "0", ""},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.capacidade) + " / " + k.peso);
        const QStringList aviso = AvisoCapacidade(Decimal::fromString(QString::fromLatin1(k.capacidade)),
                                                  Decimal::fromString(QString::fromLatin1(k.peso)));
        if (!*k.segunda) {
            EXPECT_TRUE(aviso.isEmpty());
            continue;
        }
        ASSERT_EQ(aviso.size(), 2);
        EXPECT_EQ(aviso[0], QStringLiteral("Atenção: Capacidade de carga excedida !"));
        EXPECT_EQ(aviso[1], QString::fromUtf8(k.segunda));
    }

    // two orders of 600 kg on a 1000 kg carrier: the second mark warns, its unmark does not
    TotaisRomaneio tot;
    PedidoDoRomaneio p;
    p.pesoBruto = Decimal(600);
    p.pesoLiquido = Decimal(590);
    p.total = Decimal(100);
    p.desconto = Decimal(10);
    const Decimal capacidade(1000);
    tot.aplicar(p, true);
    EXPECT_TRUE(AvisoCapacidade(capacidade, tot.pesoBruto).isEmpty());
    tot.aplicar(p, true);
    EXPECT_EQ(AvisoCapacidade(capacidade, tot.pesoBruto).size(), 2);
    tot.aplicar(p, false);
    EXPECT_TRUE(AvisoCapacidade(capacidade, tot.pesoBruto).isEmpty());
    EXPECT_EQ(tot.pedidos, 1);
    EXPECT_EQ(tot.valor, Decimal(90)); // TOTAL - DESCONTO
    EXPECT_EQ(NomeSituacaoRomaneio(QStringLiteral("S")), QStringLiteral("FATURADO  "));
}

TEST_F(ShippingList, SavingTiesTheMarkedOrdersAndSumsTheListFromThem)
{
    salvar({500});
    EXPECT_EQ(n("SELECT ROMANEIO FROM PEDIDO WHERE PEDIDO = 500"), 1);
    EXPECT_EQ(t("SELECT MARCADO FROM PEDIDO WHERE PEDIDO = 500"), QStringLiteral("X"));
    EXPECT_EQ(n("SELECT ROMANEIO FROM PEDIDO WHERE PEDIDO = 501"), 0);
    EXPECT_EQ(n("SELECT PEDIDOS FROM ROMANEIO WHERE ROMANEIO = 1"), 1);
    EXPECT_EQ(d("SELECT TOTAL FROM ROMANEIO WHERE ROMANEIO = 1"), Decimal(100));
    EXPECT_EQ(d("SELECT PESO_BRUTO FROM ROMANEIO WHERE ROMANEIO = 1"), Decimal(600));
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("N"));
    EXPECT_EQ(t("SELECT LANCTO_USUARIO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("Joao Silva"));

    // unmarked and saved again: back among the waiting orders
    const ResultadoRomaneio r = GravarRomaneio(c(), cabecalho(1), grade(c(), 1, {}), autor());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(n("SELECT ROMANEIO FROM PEDIDO WHERE PEDIDO = 500"), 0);
    EXPECT_EQ(v("SELECT MARCADO FROM PEDIDO WHERE PEDIDO = 500").toString(), QStringLiteral(" "));
    EXPECT_EQ(n("SELECT PEDIDOS FROM ROMANEIO WHERE ROMANEIO = 1"), 0);
    // a route without cities offers nothing
    EXPECT_TRUE(PedidosDoRomaneio(c(), 1, 0, 99).empty());
}

TEST_F(ShippingList, TwoWorkstationsSavingListsWithOneOrderLeaveItInOneList)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    // both grids show the order waiting
    const std::vector<PedidoDoRomaneio> gradeA = grade(c(), 0, {500});
    const std::vector<PedidoDoRomaneio> gradeB = grade(outra, 0, {500, 501});
    ResultadoRomaneio a, b;
    std::thread t2([&] { b = GravarRomaneio(outra, cabecalho(2), gradeB, autor()); });
    a = GravarRomaneio(c(), cabecalho(1), gradeA, autor());
    t2.join();
    ASSERT_TRUE(a.ok && b.ok);
    const int dono = n("SELECT ROMANEIO FROM PEDIDO WHERE PEDIDO = 500");
    ASSERT_TRUE(dono == 1 || dono == 2);
    const ResultadoRomaneio &perdeu = dono == 1 ? b : a;
    EXPECT_EQ(perdeu.deixados, std::vector<int>{500});
    EXPECT_TRUE(perdeu.mensagem.join(QLatin1Char(' ')).contains(QStringLiteral("500")));
    EXPECT_EQ(n(QStringLiteral("SELECT PEDIDOS FROM ROMANEIO WHERE ROMANEIO = %1").arg(dono)), dono == 2 ? 2 : 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = %1 AND PEDIDO = 500").arg(3 - dono)), 0);
}

TEST_F(ShippingList, ApprovalWritesOrdersStockReceivablesAndTheList)
{
    salvar();
    const ResultadoRomaneio r = aprovar();
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = 1 AND SITUACAO = 'S' AND MARCADO = 'X' AND "
                "TRANSPORTADOR = 1 AND EMISSAO = '2026-12-01'"),
              2);
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("S"));
    // two orders of 2 x 101 and 1 x 102 each, from 100
    EXPECT_EQ(d("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101"), Decimal(96));
    EXPECT_EQ(d("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 102"), Decimal(98));
    EXPECT_EQ(n("SELECT ULTIMO_PEDIDO FROM CLIENTE WHERE CLIENTE = 10"), 501);
    EXPECT_EQ(t("SELECT TITULO FROM RECEBER WHERE PEDIDO = 500"), QStringLiteral("PD0000500"));
    EXPECT_EQ(n("SELECT PLANO_CONTAS FROM RECEBER WHERE PEDIDO = 500"), 100);

    // 100.00 on 30-60-90: the amounts add up to the total, weekend due dates move to Monday
    Query q(&c());
    q.setSQL(QStringLiteral("SELECT PA.VALOR, PA.VENCIMENTO, PA.DIAS, PA.BANCO FROM RECEBER_PARCELA PA JOIN RECEBER R "
                            "ON R.RECEBER = PA.RECEBER WHERE R.PEDIDO = 500 ORDER BY PA.PARCELA"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    const struct {
        const char *valor;
        QDate vencimento;
        int dias;
    } esperado[] = {{"33.34", QDate(2026, 12, 31), 30}, {"33.33", QDate(2027, 2, 1), 62}, {"33.33", QDate(2027, 3, 1), 90}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("VALOR"), k)), Decimal::fromString(QString::fromLatin1(esperado[k].valor)));
        EXPECT_EQ(q.value(QStringLiteral("VENCIMENTO"), k).toDate(), esperado[k].vencimento);
        EXPECT_EQ(q.value(QStringLiteral("DIAS"), k).toInt(), esperado[k].dias);
        EXPECT_EQ(q.value(QStringLiteral("BANCO"), k).toInt(), semente::kBancoBoleto);
    }

    // approved once: a second approval is refused and writes nothing
    const ResultadoRomaneio outra = aprovar();
    EXPECT_FALSE(outra.ok);
    EXPECT_EQ(outra.mensagem, QStringList{QStringLiteral("Atenção: Este Romaneio ja foi  Aprovado !!!")});
    EXPECT_EQ(n("SELECT COUNT(*) FROM RECEBER"), 2);
}

TEST_F(ShippingList, PlansDateTheirInstalmentsAndABadPlanWritesNothing)
{
    const QDate sexta(2027, 1, 1); // + 30 is a Sunday
    const struct {
        int parcelas;
        const char *intervalos;
        int esperadas;
        int dias; // of every instalment
    } casos[] = {{3, "30", 3, 31}, {0, "30", 0, 0}};
    int numero = 600;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.parcelas);
        semente::exec(c(), QStringLiteral("UPDATE FORMAPGTO SET PARCELAS = %1, INTERVALOS = '%2'")
                               .arg(k.parcelas)
                               .arg(QString::fromLatin1(k.intervalos)));
        carga::pedido(c(), ++numero);
        const int lista = 10 + numero;
        const ResultadoRomaneio r =
            AprovarRomaneio(c(), cabecalho(lista), grade(c(), 0, {numero}), autor(sexta));
        ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE PEDIDO = %1").arg(numero)), 1);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
                                   "WHERE R.PEDIDO = %1")
                        .arg(numero)),
                  k.esperadas);
        if (k.esperadas)
            EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = "
                                       "PA.RECEBER WHERE R.PEDIDO = %1 AND PA.DIAS = %2 AND PA.VENCIMENTO = '2027-02-01'")
                            .arg(numero)
                            .arg(k.dias)),
                      k.esperadas);
    }

    // a plan that cannot date its instalments: nothing of the approval stays
    salvar();
    semente::exec(c(), QStringLiteral("UPDATE FORMAPGTO SET PARCELAS = 3, INTERVALOS = '30--60'"));
    const ResultadoRomaneio r = aprovar();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.join(QLatin1Char(' ')).contains(QStringLiteral("intervalos")));
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("N"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = 1 AND SITUACAO = 'S'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RECEBER WHERE PEDIDO IN (500, 501)"), 0);
    EXPECT_EQ(d("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101"), Decimal(100 - 2 * 2));
}

TEST_F(ShippingList, OrdersThatCannotGoRefuseTheApprovalAndAreNamed)
{
    salvar();
    const struct {
        const char *preparo, *desfazer, *texto;
    } casos[] = {
        {"UPDATE PEDIDO SET SITUACAO = 'B' WHERE PEDIDO = 501", "UPDATE PEDIDO SET SITUACAO = 'N' WHERE PEDIDO = 501",
         "bloqueado"},
        {"UPDATE PEDIDO SET ROMANEIO = 9999999 WHERE PEDIDO = 501",
         "UPDATE PEDIDO SET ROMANEIO = 1 WHERE PEDIDO = 501", "outro romaneio"},
        {"INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) VALUES (90, "
         "1, 10, 'X', '2026-12-01', 1, 1, 1, 501)",
         "DELETE FROM RECEBER WHERE RECEBER = 90", "lançamento financeiro"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        semente::exec(c(), QString::fromLatin1(k.preparo));
        std::vector<PedidoDoRomaneio> g = PedidosDoRomaneio(c(), 1, 1, 1);
        g.push_back({});
        g.back().pedido = 501;
        for (PedidoDoRomaneio &p : g)
            p.marcado = true;
        const ResultadoRomaneio r = AprovarRomaneio(c(), cabecalho(1), g, autor());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.join(QLatin1Char(' ')).contains(QString::fromUtf8(k.texto)));
        EXPECT_TRUE(r.mensagem.last().contains(QStringLiteral("501")));
        EXPECT_EQ(n("SELECT COUNT(*) FROM PEDIDO WHERE SITUACAO = 'S'"), 0);
        EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("N"));
        semente::exec(c(), QString::fromLatin1(k.desfazer));
    }
}

TEST_F(ShippingList, TwoApprovalsOfOneListAtOnceApproveItOnce)
{
    salvar();
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    const std::vector<PedidoDoRomaneio> g = grade(c(), 1, {500, 501});
    ResultadoRomaneio a, b;
    std::thread t2([&] { b = AprovarRomaneio(outra, cabecalho(1), g, autor()); });
    a = AprovarRomaneio(c(), cabecalho(1), g, autor());
    t2.join();
    EXPECT_NE(a.ok, b.ok);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RECEBER"), 2);
    EXPECT_EQ(d("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101"), Decimal(96));
}

TEST_F(ShippingList, CancellingReopensOrdersRemovesReceivablesAndGivesStockBack)
{
    salvar();
    ASSERT_TRUE(aprovar().ok);
    const ResumoRomaneio antes = Resumo(c(), 1, 1);
    EXPECT_EQ(antes.pedidos, 2);
    EXPECT_EQ(antes.financeiros, 2);
    EXPECT_EQ(antes.transportador, QStringLiteral("TRANSPORTES RAPIDO"));

    // a settled instalment refuses the cancel, naming it
    semente::exec(c(), QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 1 WHERE PARCELA = 2 AND RECEBER = "
                                      "(SELECT RECEBER FROM RECEBER WHERE PEDIDO = 501)"));
    ResultadoRomaneio r = CancelarRomaneio(c(), 1, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.first().contains(QStringLiteral("parcela 2 do título PD0000501")));
    EXPECT_EQ(n("SELECT COUNT(*) FROM RECEBER"), 2);
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("S"));
    semente::exec(c(), QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 0"));

    r = CancelarRomaneio(c(), 1, 1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PEDIDO WHERE SITUACAO = 'N' AND ROMANEIO = 0 AND MARCADO = ' '"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RECEBER"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RECEBER_PARCELA"), 0);
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("E"));
    EXPECT_EQ(d("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101"), Decimal(100));

    // the orders go again on a new list: the stock leaves once more, once
    const ResultadoRomaneio outra = AprovarRomaneio(c(), cabecalho(2), grade(c(), 0, {500, 501}), autor());
    ASSERT_TRUE(outra.ok);
    EXPECT_EQ(d("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101"), Decimal(96));
}

TEST_F(ShippingList, ExclusionChangesNoOrderAndTheRouteDeleteStaysInItsCompany)
{
    salvar();
    ASSERT_TRUE(ExcluirRomaneio(c(), 1, 1, autor()).ok);
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 1"), QStringLiteral("E"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = 1"), 2);
    EXPECT_FALSE(ExcluirRomaneio(c(), 2, 1, autor()).ok); // another company's list

    semente::exec(c(), QStringLiteral("INSERT INTO ROTA (EMPRESA, ROTA, DESCRICAO, ANOTACAO) VALUES (2, 1, 'NORTE', '.')"));
    semente::exec(c(), QStringLiteral("INSERT INTO ROTA_CIDADE (EMPRESA, ROTA, SEQUENCIA, CIDADE, KM_DISTANCIA, ANOTACAO) "
                                      "VALUES (2, 1, 1, 8, 0, '.')"));
    ExcluirRota(c(), 1, 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA WHERE EMPRESA = 1"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA_CIDADE WHERE EMPRESA = 1"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA WHERE EMPRESA = 2 AND ROTA = 1"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA_CIDADE WHERE EMPRESA = 2 AND ROTA = 1"), 1);
}

} // namespace
