// The two customer batch runs over a database: the purchase interval of the
// approved orders of a period, and the defaults taken from the latest
// documents; each customer written whole or not at all when a run stops.
#include "contact_fixture.h"

#include "tests/support/table_reads.h"

#include "customers/batch_progress.h"
#include "customers/latest_defaults.h"
#include "customers/latest_defaults_form.h"
#include "customers/purchase_interval.h"
#include "customers/purchase_interval_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ContactBatches : public ContactTest
{
protected:
    void TearDown() override
    {
        TProgressoLote::setObservador(nullptr);
        ContactTest::TearDown();
    }
    QVariantList colunas(int cliente, const char *lista)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT %1 FROM CLIENTE WHERE CLIENTE = :C").arg(QString::fromLatin1(lista)));
        q.setParam(0, cliente);
        q.Open();
        QVariantList r;
        for (const QVariant &v : q.rows().front())
            r << v;
        return r;
    }
    static QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }
};

TEST_F(ContactBatches, PurchaseIntervalOfTheApprovedOrdersOfThePeriod)
{
    cliente(1, QStringLiteral("DUAS COMPRAS"));
    cliente(2, QStringLiteral("UMA COMPRA"));
    cliente(3, QStringLiteral("MESMO DIA"));
    cliente(4, QStringLiteral("NADA APROVADO"), QStringLiteral("COMPRA_DIA"), QStringLiteral("77"));
    pedido(1, 10, 1, d(10, 1, 2011));
    pedido(1, 11, 1, d(20, 12, 2011));
    pedido(1, 12, 1, d(25, 12, 2011), QStringLiteral("N")); // not approved
    pedido(2, 13, 1, d(28, 12, 2011));                      // another company
    pedido(1, 20, 2, d(5, 3, 2011));
    pedido(1, 9, 2, d(5, 3, 2010)); // before the period
    pedido(1, 30, 3, d(15, 6, 2011));
    pedido(1, 31, 3, d(15, 6, 2011));
    pedido(1, 40, 4, d(15, 6, 2011), QStringLiteral("C"));

    QStringList vistos;
    const ResultadoLote r = ProcessarMediaCompra(dm.CONEXAO, 1, d(1, 1, 2011), d(31, 12, 2011),
                                                 [&](int, int, const QString &item) {
                                                     vistos << item;
                                                     return true;
                                                 });
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.feitos, 3);
    EXPECT_FALSE(r.interrompido);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Processando(1)"), QStringLiteral("Processando(2)"),
                                   QStringLiteral("Processando(3)"), QString()}));
    const char *cols = "COMPRA_DIA, ULTIMO_PEDIDO_DATA, PROJECAO_VENDA, ULTIMO_PEDIDO";
    EXPECT_EQ(colunas(1, cols), (QVariantList{344, d(20, 12, 2011), d(28, 11, 2012), 11}));
    EXPECT_EQ(colunas(2, cols), (QVariantList{30, d(5, 3, 2011), d(4, 4, 2011), 20}));
    // two orders of one day: no interval, the higher number is the latest
    EXPECT_EQ(colunas(3, cols), (QVariantList{0, d(15, 6, 2011), d(15, 6, 2011), 31}));
    const QVariantList intocado = colunas(4, cols);
    EXPECT_EQ(intocado[0], QVariant(77));
    EXPECT_TRUE(intocado[1].isNull() && intocado[2].isNull() && intocado[3].isNull());
}

TEST_F(ContactBatches, AStoppedOrFailedIntervalRunLeavesEachCustomerDoneOrUntouched)
{
    for (int c = 1; c <= 3; ++c) {
        cliente(c, QStringLiteral("CLIENTE %1").arg(c));
        pedido(1, c, c, d(10, 1, 2011));
    }
    // stopped by the user before the second customer
    ResultadoLote r = ProcessarMediaCompra(dm.CONEXAO, 1, d(1, 1, 2011), d(31, 12, 2011),
                                           [](int feitos, int, const QString &) { return feitos < 1; });
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.feitos, 1);
    EXPECT_EQ(TextoResultadoLote(r, QStringLiteral("clientes")), QStringLiteral("Interrompido: 1 de 3 clientes"));
    EXPECT_EQ(colunas(1, "COMPRA_DIA").front(), QVariant(30));
    EXPECT_TRUE(colunas(2, "COMPRA_DIA").front().isNull());

    // the database refuses the second customer: the first stays written
    exec(QStringLiteral("UPDATE CLIENTE SET COMPRA_DIA = NULL"));
    dm.CONEXAO.ExecuteDirect(QStringLiteral("ALTER TABLE CLIENTE ADD CONSTRAINT CK_TESTE_LOTE CHECK (CLIENTE <> 2 OR COMPRA_DIA IS NULL)"));
    dm.CONEXAO.clearMetadataCache();
    EXPECT_THROW(ProcessarMediaCompra(dm.CONEXAO, 1, d(1, 1, 2011), d(31, 12, 2011), {}), DbError);
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(colunas(1, "COMPRA_DIA").front(), QVariant(30));
    EXPECT_TRUE(colunas(2, "COMPRA_DIA").front().isNull());
    EXPECT_TRUE(colunas(3, "COMPRA_DIA").front().isNull());
}

// Each customer's orders are read through that customer's index: the run
// reads the period's approved orders once (to list the customers) and then
// about each customer's own, not every approved order of the period again
// for each customer.
TEST_F(ContactBatches, TheIntervalRunReadsEachCustomersOwnOrders)
{
    constexpr int kClientes = 40, kPorCliente = 5;
    ::Query bloco(&dm.CONEXAO);
    bloco.setParamCheck(false);
    bloco.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE P INTEGER; BEGIN "
                        "WHILE (C <= %1) DO BEGIN "
                        "  INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                        "    ATIVO) VALUES (1, :C, 'F', 'C' || :C, 'C' || :C, 7, 'RUA', 'CENTRO', '80.000-000', 'S'); "
                        "  P = 1; WHILE (P <= %2) DO BEGIN "
                        "    INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, EMISSAO, SITUACAO) "
                        "      VALUES (1, :C * 100 + :P, :C, DATEADD(:P * 7 DAY TO DATE '2011-01-01'), 'S'); "
                        "    P = P + 1; END "
                        "  C = C + 1; END END")
                     .arg(kClientes)
                     .arg(kPorCliente));
    bloco.ExecSQL();
    const long long antes = LinhasLidas(dm.CONEXAO, QStringLiteral("PEDIDO"));
    const ResultadoLote r = ProcessarMediaCompra(dm.CONEXAO, 1, d(1, 1, 2011), d(31, 12, 2011), {});
    ASSERT_EQ(r.feitos, kClientes);
    EXPECT_EQ(colunas(kClientes, "COMPRA_DIA").front(), QVariant(7));
    const long long lidas = LinhasLidas(dm.CONEXAO, QStringLiteral("PEDIDO")) - antes;
    // once to list the customers, and each customer's own orders
    EXPECT_LE(lidas, 2 * kClientes * kPorCliente + kClientes) << lidas;
}

TEST_F(ContactBatches, IntervalFormShowsTheCountAndCanBeCancelled)
{
    for (int c = 1; c <= 2; ++c) {
        cliente(c, QStringLiteral("CLIENTE %1").arg(c));
        pedido(1, c, c, d(10, 1, 2011));
    }
    TfrmCalcularMediaCliente f;
    FormDriver::run(f, [&](FormDriver &dr) {
        // a date that is none stops the run before anything is written
        dr.type(QStringLiteral("txtDataInicial"), QStringLiteral("31022011"));
        dr.type(QStringLiteral("txtDataFinal"), QStringLiteral("31122011"));
        EXPECT_THROW(f.cmdOKClick(), ConvertError);
        EXPECT_TRUE(colunas(1, "COMPRA_DIA").front().isNull());
        f.txtDataInicial->clear();
        f.txtDataFinal->clear();
        dr.type(QStringLiteral("txtDataInicial"), QStringLiteral("01012011"));
        dr.type(QStringLiteral("txtDataFinal"), QStringLiteral("31122011"));
        QStringList contagens;
        TProgressoLote::setObservador([&](TProgressoLote &p, int feitos) {
            contagens << p.lblContagem->text();
            if (feitos == 1)
                p.cmdCancelar->click();
        });
        dr.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(contagens, (QStringList{QStringLiteral("0 de 2"), QStringLiteral("1 de 2")}));
        EXPECT_EQ(f.pnlStatus->text(), QStringLiteral("Interrompido: 1 de 2 clientes"));
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        TProgressoLote::setObservador(nullptr);
        dr.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(f.pnlStatus->text(), QStringLiteral("Concluído: 2 de 2 clientes"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluído !!!")});
    });
    EXPECT_EQ(colunas(2, "COMPRA_DIA").front(), QVariant(30));
}

TEST_F(ContactBatches, DefaultsComeFromTheHighestNumberedDocumentOfTheCompany)
{
    cliente(1, QStringLiteral("ULTIMO CANCELADO"));
    cliente(2, QStringLiteral("SEM TRANSPORTADOR"));
    cliente(3, QStringLiteral("SEM PEDIDOS"), QStringLiteral("TRANSACAO, VENDEDOR"), QStringLiteral("9, 9"));
    const auto pedidoCompleto = [&](int empresa, int numero, int cli, const QDate &emissao, const QString &sit,
                                    const QVariant &transportador, int base) {
        sql(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, EMISSAO, SITUACAO, TRANSACAO, FORMAPGTO, "
                           "ESPECIE, VENDEDOR, TRANSPORTADOR) VALUES (:E, :P, :C, :D, :S, :T, :F, :ES, :V, :TR)"),
            {empresa, numero, cli, emissao, sit, base + 1, base + 2, base + 3, base + 4, transportador});
    };
    // the highest number wins over a later date and a cancelled situation
    pedidoCompleto(1, 50, 1, d(1, 6, 2024), QStringLiteral("S"), 5, 10);
    pedidoCompleto(1, 60, 1, d(1, 1, 2024), QStringLiteral("C"), 6, 20);
    pedidoCompleto(2, 70, 1, d(1, 7, 2024), QStringLiteral("S"), 7, 30); // another company
    pedidoCompleto(1, 61, 2, d(1, 1, 2024), QStringLiteral("S"), QVariant(), 40);
    pedidoCompleto(2, 71, 3, d(1, 1, 2024), QStringLiteral("S"), 1, 50);

    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                        "CIDADE) VALUES (1, 8, 'ACO LTDA', 'ACO', '2024-01-01', 'RUA', 'CENTRO', '80.000-000', 7)"));
    const auto compra = [&](int numero, const QDate &emissao, int base) {
        sql(QStringLiteral("INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, "
                           "ESPECIE, TRANSPORTADOR, COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
                           "VALUES (1, :N, :T, 'S', :D, 8, :P, :E, :TR, :C, 'X', 'X', '2024-01-01', '10:00:00')"),
            {numero, base + 1, emissao, base + 2, base + 3, base + 4, base + 5});
    };
    compra(3, d(1, 9, 2024), 100);
    compra(4, d(1, 2, 2024), 200);

    const std::vector<PadraoParceiro> clientes = PadroesClientes(dm.CONEXAO, 1);
    ASSERT_EQ(clientes.size(), 2u);
    EXPECT_EQ(clientes[0].documento, 60);
    const ResultadoLote r = GravarPadroesClientes(dm.CONEXAO, clientes, {});
    EXPECT_EQ(r.feitos, 2);
    const char *cols = "TRANSACAO, FORMAPGTO, ESPECIE, VENDEDOR, TRANSPORTADOR";
    EXPECT_EQ(colunas(1, cols), (QVariantList{21, 22, 23, 24, 6}));
    EXPECT_EQ(colunas(2, cols), (QVariantList{41, 42, 43, 44, 0}));
    EXPECT_EQ(colunas(3, "TRANSACAO, VENDEDOR"), (QVariantList{9, 9}));

    GravarPadroesFornecedores(dm.CONEXAO, PadroesFornecedores(dm.CONEXAO, 1), {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRANSACAO || '/' || FORMAPGTO || '/' || ESPECIE || '/' || TRANSPORTADOR || "
                                    "'/' || COMPRADOR FROM FORNECEDOR WHERE FORNECEDOR = 8"))
                  .toString(),
              QStringLiteral("201/202/203/204/205"));
}

TEST_F(ContactBatches, DefaultsFormTellsEachListAndStopsBeforeTheSuppliersWhenCancelled)
{
    cliente(1, QStringLiteral("ALFA"));
    cliente(2, QStringLiteral("BETA"));
    pedido(1, 1, 1, d(1, 1, 2024));
    pedido(1, 2, 2, d(1, 1, 2024));
    TfrmParametro_Transacao f;
    FormDriver::run(f, [&](FormDriver &dr) {
        TProgressoLote::setObservador([](TProgressoLote &p, int feitos) {
            if (feitos == 1)
                p.cmdCancelar->click();
        });
        dr.click(QStringLiteral("cmdProcessar"));
        EXPECT_EQ(f.lblResultado->text(), QStringLiteral("Interrompido: 1 de 2 clientes"));
        EXPECT_EQ(f.pnlCliente->text(), QStringLiteral("BETA LTDA"));
        EXPECT_TRUE(f.pnlFornecedor->text().isEmpty());
        TProgressoLote::setObservador(nullptr);
        dr.click(QStringLiteral("cmdProcessar"));
        EXPECT_EQ(f.pnlCliente->text(), QStringLiteral("Concluido !!!"));
        EXPECT_EQ(f.pnlFornecedor->text(), QStringLiteral("Concluido !!!"));
        EXPECT_EQ(f.lblResultado->text(), QStringLiteral("Concluído: 2 de 2 clientes; Concluído: 0 de 0 fornecedores"));
    });
}

} // namespace
