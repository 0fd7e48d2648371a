// The product copies and the bulk product tools on a database of two
// companies: what each changes, in which companies, and what it refuses
// before writing anything.
#include "product_seed.h"

#include "tests/support/register_db.h"

#include "products/products_registration.h"
#include "products/tools/bulk_tools.h"
#include "products/tools/product_copy.h"

#include "core/access/form_launcher.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace semente_produtos;

// Expected values are parsed from text, so 0.1-like fractions are compared as decimals and not as
// rounded doubles.
Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Fixture for the product tools. The seeds, the forms and the direct calls of a test work on the
// same connection, dm.CONEXAO, so what a form writes is read back without reopening anything. The
// working company of the forms is 1, and company 2 serves both as copy destination and as the one
// that must stay untouched.
class FerramentasDb : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because the seeding below already writes through dm.CONEXAO.
        RegisterDbTest::SetUp();
        // Without this registration AbrirFormulario could not find the forms, which the tests open
        // by class name as text.
        RegistrarFormulariosProdutos();
        classificacoes(dm.CONEXAO);
        empresa(dm.CONEXAO, 1, QStringLiteral("LOJA UM LTDA"));
        empresa(dm.CONEXAO, 2, QStringLiteral("LOJA DOIS LTDA"));
    }
    void TearDown() override
    {
        // The forms go before the base tears down, so that no form instance outlives the database
        // it was opened on.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // The column name is pasted into the SQL because an identifier cannot be a bound parameter;
    // company and code are bound. A row that does not exist reads as null just like an empty
    // column, so to prove that a row is absent the tests ask for PRODUTO, which an existing row
    // has filled.
    QVariant col(const char *coluna, int empresa, int codigo)
    {
        return valor(dm.CONEXAO,
                     QStringLiteral("SELECT %1 FROM PRODUTO WHERE EMPRESA = :E AND PRODUTO = :P").arg(QLatin1String(coluna)),
                     {empresa, codigo});
    }
    Decimal num(const char *coluna, int empresa, int codigo) { return dbvalue::toDecimal(col(coluna, empresa, codigo)); }
    int contar(int empresa)
    {
        return valor(dm.CONEXAO, QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = :E"), {empresa}).toInt();
    }
    // An increment of 0 reads the generator without advancing it, and RDB$DATABASE is the usual
    // one-row table to select from. Any other increment would change the value the test is
    // checking.
    long long gerador()
    {
        return valor(dm.CONEXAO, QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, 0) FROM RDB$DATABASE")).toLongLong();
    }
    // Types as a user would: the old content is selected so that the new text replaces it, and
    // Return confirms the entry, which is what makes a form look up the code. With enter false the
    // text is left unconfirmed and the button click has to take it as it stands.
    static void digitar(FormDriver &d, const char *campo, const QString &texto, bool enter = true)
    {
        d.focus(QString::fromLatin1(campo));
        d.find<QLineEdit>(QString::fromLatin1(campo))->selectAll();
        d.type(texto);
        if (enter)
            d.key(Qt::Key_Return);
    }
};

TEST_F(FerramentasDb, OneProductCopyTakesThePricesOfTheTypedOriginAndNoStock)
{
    // The assertions below depend on the order of these values: company, code and brand first, and
    // from the sixth on sale price, consumer price, purchase price, stock and description. Product
    // 120 therefore sells at 10, costs 5 and has 8 in stock.
    produto(dm.CONEXAO, {1, 120, 1, 1, 1, "10", "12", "5", "8", QStringLiteral("CHAVE")});
    produto(dm.CONEXAO, {2, 130, 1, 1, 1, "30", "33", "15", "4", QStringLiteral("MARTELO")});
    // Runs the form once and returns the texts it showed. A null origin keeps the company the form
    // proposes, and a null product leaves that field unconfirmed.
    auto replicar = [&](const char *origem, const char *produto, const char *destino) {
        // No answers are scripted, since this form only informs. Every run is compared with its
        // own messages alone, so the script is set anew before each opening.
        Dialogs::script({});
        // The handler has to be in place before the form opens: a modal form does not return until
        // it is closed, so the typing happens inside the AbrirFormulario call below.
        FormDriver::onNextModal([&](FormDriver &d) {
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlEmpresaOrigem"))->text(), QStringLiteral("LOJA UM LTDA"));
            if (origem)
                digitar(d, "txtEmpresaOrigem", QString::fromLatin1(origem));
            if (produto)
                digitar(d, "txtProduto", QString::fromLatin1(produto));
            digitar(d, "txtEmpresaDestino", QString::fromLatin1(destino));
            d.click(QStringLiteral("cmdReplicar"));
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TFrmReplicarProduto")));
        return Dialogs::shownTexts();
    };
    EXPECT_EQ(replicar(nullptr, "120", "2"), QStringList{QStringLiteral("Concluído !!!")});
    EXPECT_EQ(num("PRECO_VENDA", 2, 120), dec("10"));
    EXPECT_EQ(num("PRECO_COMPRA", 2, 120), dec("5"));
    EXPECT_EQ(col("DESCRICAO", 2, 120).toString(), QStringLiteral("CHAVE"));
    // Stock and consumer price must be null, not merely zero: the single copy leaves them out,
    // although the origin has 8 and 12. The brand copy in the next test does bring both.
    EXPECT_TRUE(col("ESTOQUE", 2, 120).isNull());
    EXPECT_TRUE(col("PRECO_CONSUMIDOR", 2, 120).isNull());

    // Every row gives the complete list of warnings in order. Where a code is not found there are
    // two: one when Return looks it up, and one from the button, because the field still counts as
    // unconfirmed. Product 130 gets there by existing only in company 2 while the origin is
    // company 1; destination 9 is no company at all.
    const struct {
        const char *nome, *origem, *produto, *destino;
        QStringList avisos;
    } recusas[] = {
        {"já existe", nullptr, "120", "2", {QStringLiteral("Já existe esse produto na empresa destino !")}},
        {"sem produto", nullptr, nullptr, "2", {QStringLiteral("Informe o produto e confirme com <Enter> !")}},
        {"produto de outra empresa", nullptr, "130", "2",
         {QStringLiteral("Produto não encontrado !!!"), QStringLiteral("Informe o produto e confirme com <Enter> !")}},
        {"destino inexistente", nullptr, "120", "9",
         {QStringLiteral("Empresa destino não encontrada !"),
          QStringLiteral("Informe a empresa destino e confirme com <Enter> !")}},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.nome);
        EXPECT_EQ(replicar(r.origem, r.produto, r.destino), r.avisos);
        // Company 2 holds its own 130 and the 120 copied above. A third row would mean that a
        // refusal came after the insert.
        EXPECT_EQ(contar(2), 2);
    }
    // the product of the typed origin company
    EXPECT_EQ(replicar("2", "130", "1"), QStringList{QStringLiteral("Concluído !!!")});
    EXPECT_EQ(num("PRECO_VENDA", 1, 130), dec("30"));
}

TEST_F(FerramentasDb, BrandCopyIsAllOrNothingAndRaisesTheGenerator)
{
    produto(dm.CONEXAO, {1, 120, 1, 1, 1, "10", "12", "5", "8"});
    produto(dm.CONEXAO, {1, 121, 1, 1, 1, "20", "22", "9", "-2"});
    // Products 122 and 900 are of brand 7, so copying brand 1 must pass them by. The 900 in
    // company 2 is also the highest code, which the generator is checked against.
    produto(dm.CONEXAO, {1, 122, 7});
    produto(dm.CONEXAO, {2, 900, 7});
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &d) {
        digitar(d, "txtMarca", QStringLiteral("1"));
        digitar(d, "txtEmpresaDestino", QStringLiteral("2"));
        // The name appears once Return has confirmed the code, so this is read before the button
        // closes the form.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlEmpresaDestino"))->text(), QStringLiteral("LOJA DOIS LTDA"));
        d.click(QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmReplicarProdutosMarca")));
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Atenção !!!!!!!!!!!!!!!!! \nDeseja Transferir os Produtos ACME\nPara Empresa :2\n\n"
                                          "Confirma a Operação ?"),
                           QStringLiteral("Concluído !")}));
    // 900 was there already, and 120 and 121 arrive: three rows, without 122.
    EXPECT_EQ(contar(2), 3);
    EXPECT_EQ(num("ESTOQUE", 2, 120), dec("8"));
    // A negative stock is copied as it is, neither cut to zero nor skipped.
    EXPECT_EQ(num("ESTOQUE", 2, 121), dec("-2"));
    EXPECT_EQ(num("PRECO_CONSUMIDOR", 2, 121), dec("22"));
    EXPECT_EQ(col("CODIGO_NCM", 2, 121).toString().trimmed(), QStringLiteral("1234567"));
    EXPECT_TRUE(num("DESCONTO_MAXIMO", 2, 121).isZero());
    // The key column is null only when there is no row, so 122 was not copied.
    EXPECT_TRUE(col("PRODUTO", 2, 122).isNull());
    EXPECT_EQ(gerador(), 900); // the next code is above every code

    // the brand again: refused naming the first product, nothing written
    produto(dm.CONEXAO, {1, 119, 1});
    try {
        // The arguments after the connection are origin company, brand and destination. Called
        // directly, a refusal arrives as an ErroReplicacao exception instead of a message on the
        // form.
        ReplicarMarca(dm.CONEXAO, 1, 1, 2);
        ADD_FAILURE() << "copiou de novo";
    } catch (const ErroReplicacao &e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("O produto 120 - PRODUTO já existe na empresa destino")));
    }
    EXPECT_EQ(contar(2), 3);
    // 119 is new in company 1 and could have been copied, since only 120 and 121 are in the
    // destination. Its absence shows that the refusal over 120 stopped the whole brand and not
    // just the repeated products.
    EXPECT_TRUE(col("PRODUTO", 2, 119).isNull());
    // Company 9 does not exist, so a missing destination is refused by the routine itself and not
    // only by the form.
    EXPECT_THROW(ReplicarMarca(dm.CONEXAO, 1, 7, 9), ErroReplicacao);

    // a generator already above the highest code stays where it is
    valor(dm.CONEXAO, QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, 4100) FROM RDB$DATABASE"));
    // Brand 7 has one product in company 1, code 122, hence the result 1. The generator stood at
    // 900 and was moved by 4100 to 5000; setting it back to the highest code, 900, would let later
    // products receive numbers already given out.
    EXPECT_EQ(ReplicarMarca(dm.CONEXAO, 1, 7, 2), 1);
    EXPECT_EQ(gerador(), 5000);
}

// Two tools with different reach: the NCM change follows the brand through both companies, while
// the tax group change follows the product group in company 1 only.
TEST_F(FerramentasDb, NcmOfABrandInEveryCompanyAndTaxGroupInTheWorkingOne)
{
    // Product 10 is of brand 7 and group 1 in both companies. Product 11 has brand 1 and group 2,
    // so neither tool may touch it.
    produto(dm.CONEXAO, {1, 10, 7, 1});
    produto(dm.CONEXAO, {2, 10, 7, 1});
    produto(dm.CONEXAO, {1, 11, 1, 2});
    auto ncm = [&](const QString &codigo) {
        Dialogs::script({});
        FormDriver::onNextModal([&](FormDriver &d) {
            digitar(d, "txtMarca", QStringLiteral("7"));
            // Return on the brand moves the focus on to the code, which shows that the brand was
            // accepted.
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtNCM"));
            digitar(d, "txtNCM", codigo, false);
            d.click(QStringLiteral("cmdOK"));
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmNCMMarca")));
        return Dialogs::shownTexts();
    };
    EXPECT_EQ(ncm(QStringLiteral("1234567")), QStringList{QStringLiteral("O Código NCM deve possuir 8 digitos !!!")});
    EXPECT_EQ(col("CODIGO_NCM", 1, 10).toString().trimmed(), QStringLiteral("1234567"));
    EXPECT_EQ(ncm(QStringLiteral("12345678")), QStringList{QStringLiteral("Concluído !!!")});
    for (int empresa : {1, 2}) {
        EXPECT_EQ(col("CODIGO_NCM", empresa, 10).toString(), QStringLiteral("12345678"));
        // GENERO is derived from the new code, as its first two digits: 12345678 gives 12.
        EXPECT_EQ(col("GENERO", empresa, 10).toInt(), 12);
    }
    // Brand 1 was not asked for, so product 11 keeps the 0 it was seeded with.
    EXPECT_EQ(col("GENERO", 1, 11).toInt(), 0);

    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        digitar(d, "txtGrupo", QStringLiteral("1"));
        digitar(d, "txtGrupoTributacao", QStringLiteral("5"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlGrupoTributacao"))->text(), QStringLiteral("SUBSTITUICAO"));
        d.click(QStringLiteral("cmdOk"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmGrupoProduto")));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluido !!!")});
    EXPECT_EQ(col("GRUPO_TRIBUTACAO", 1, 10).toInt(), 5);
    // Same code and same group, but another company: the tax group stays 1 here, unlike the NCM
    // above.
    EXPECT_EQ(col("GRUPO_TRIBUTACAO", 2, 10).toInt(), 1);
    EXPECT_EQ(col("GRUPO_TRIBUTACAO", 1, 11).toInt(), 1);
}

TEST_F(FerramentasDb, ZeroingStock)
{
    // Puts the rows back before each case, since the case before has zeroed some. The delete comes
    // first because the same keys are inserted again. The rows cover a negative, a positive and a
    // zero stock, and a negative one in the other company.
    auto estoques = [&] {
        exec(QStringLiteral("DELETE FROM PRODUTO"));
        produto(dm.CONEXAO, {1, 10, 1, 1, 1, "1", "1", "1", "-3"});
        produto(dm.CONEXAO, {1, 11, 1, 1, 1, "1", "1", "1", "5"});
        produto(dm.CONEXAO, {1, 12, 1, 1, 1, "1", "1", "1", "0"});
        produto(dm.CONEXAO, {2, 10, 1, 1, 1, "1", "1", "1", "-4"});
    };
    // Expected stock of products 10 and 11, which start at -3 and 5. The first button lifts only
    // the negative to 0 and leaves the 5; the second clears both.
    const struct {
        const char *botao;
        const char *e10, *e11;
    } casos[] = {{"cmdNegativo", "0", "5"}, {"cmdCompleto", "0", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        estoques();
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([&](FormDriver &d) { d.click(QString::fromLatin1(c.botao)); });
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmZerarEstoque")));
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a operação ?"), QStringLiteral("Concluido !!!")}));
        EXPECT_EQ(num("ESTOQUE", 1, 10), dec(c.e10));
        EXPECT_EQ(num("ESTOQUE", 1, 11), dec(c.e11));
        EXPECT_EQ(num("ESTOQUE", 1, 12), dec("0"));
        // Negative too, but of company 2, so even the complete zeroing leaves it alone.
        EXPECT_EQ(num("ESTOQUE", 2, 10), dec("-4"));
    }
}

TEST_F(FerramentasDb, SoldQuantityOfApprovedOrdersOfThePeriod)
{
    produto(dm.CONEXAO, {1, 10});
    produto(dm.CONEXAO, {1, 11});
    produto(dm.CONEXAO, {2, 10});
    // No period below adds up to 9, so a 9 read later means that the row was not written.
    exec(QStringLiteral("UPDATE PRODUTO SET MEDIA = 9"));
    // Only orders 1 and 2 count for product 10, on the first and the last day of January, so both
    // limits belong to the period: 3 + 4 = 7. The other rows each miss one condition: order 3 is
    // not approved, order 4 is a day late, order 5 is of company 2. Their quantities are large, so
    // one counted by mistake shows at once.
    const struct {
        int empresa, pedido;
        const char *situacao, *emissao;
        int produto;
        const char *qtd;
    } itens[] = {
        {1, 1, "S", "2024-01-01", 10, "3"},   {1, 2, "S", "2024-01-31", 10, "4"},   {1, 3, "N", "2024-01-10", 10, "50"},
        {1, 4, "S", "2024-02-01", 10, "60"},  {2, 5, "S", "2024-01-10", 10, "70"},  {1, 6, "S", "2024-01-15", 11, "0.4"},
    };
    for (const auto &i : itens) {
        exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, EMISSAO) VALUES (%1, %2, '%3', '%4')")
                 .arg(i.empresa)
                 .arg(i.pedido)
                 .arg(QLatin1String(i.situacao), QLatin1String(i.emissao)));
        exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD) VALUES (%1, %2, 1, %3, %4)")
                 .arg(i.empresa)
                 .arg(i.pedido)
                 .arg(i.produto)
                 .arg(QLatin1String(i.qtd)));
    }
    // Dates are typed as digits only, the separators coming from the field, and without Return, so
    // that the button is what converts them.
    auto processar = [&](const QString &inicio, const QString &fim) {
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([&](FormDriver &d) {
            digitar(d, "txtDTInicio", inicio, false);
            digitar(d, "txtDTFinal", fim, false);
            d.click(QStringLiteral("cmdOK"));
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmProcessamentoEstoque")));
        return Dialogs::shownTexts();
    };
    // a date that does not convert stops before anything is written
    const QStringList erro = processar(QStringLiteral("31022024"), QStringLiteral("31012024"));
    // The size is asserted and not just expected, because erro[1] is read next.
    ASSERT_EQ(erro.size(), 2);
    // the error handler's text for an entry that does not convert
    EXPECT_EQ(erro[1], TTrataErro::Traduzir(std::make_exception_ptr(ConvertError(QStringLiteral("31/02/2024")))).texto);
    EXPECT_EQ(num("MEDIA", 1, 10), dec("9"));

    EXPECT_EQ(processar(QStringLiteral("01012024"), QStringLiteral("31012024")),
              (QStringList{QStringLiteral("Confirma a Operação ?"), QStringLiteral("Concluído !!!")}));
    EXPECT_EQ(num("MEDIA", 1, 10), dec("7"));
    EXPECT_EQ(num("MEDIA", 1, 11), dec("0")); // 0,4 rounds to 0
    EXPECT_EQ(num("MEDIA", 2, 10), dec("9"));

    // The 0 counts nothing sold in 2023, yet the routine still writes: product 10 falls from 7 to
    // 0 instead of keeping the figure of the earlier period.
    EXPECT_EQ(ProcessarMedias(dm.CONEXAO, 1, QDate(2023, 1, 1), QDate(2023, 12, 31)), 0);
    EXPECT_EQ(num("MEDIA", 1, 10), dec("0"));
}

TEST_F(FerramentasDb, SupplierAndReferenceFromTheCompanysPurchases)
{
    // Each product of company 1 stands for one source: 10 only in an invoice (supplier 50), 11
    // only in a purchase (70), 12 in both. Company 2 has invoices from supplier 60 for codes 10
    // and 11, so a join that forgot the company would put 60 into company 1.
    produto(dm.CONEXAO, {1, 10});
    produto(dm.CONEXAO, {1, 11});
    produto(dm.CONEXAO, {1, 12});
    produto(dm.CONEXAO, {2, 10});
    for (const char *sql : {
             "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR) VALUES (1, 1, 50)",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD) VALUES (1, 1, 1, 10, 2)",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD) VALUES (1, 1, 2, 12, 2)",
             "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR) VALUES (2, 1, 60)",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD) VALUES (2, 1, 1, 10, 2)",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD) VALUES (2, 1, 2, 11, 2)",
             "INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, TRANSPORTADOR, "
             "COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) VALUES (1, 7, 1, 'A', "
             "'2024-01-01', 70, 1, 1, 1, 'U', 'T', '2024-01-01', '10:00:00')",
             "INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, REFERENCIA) VALUES (1, 7, 1, 11, 'X-11')",
             "INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, REFERENCIA) VALUES (1, 7, 2, 12, '')",
         })
        exec(QString::fromLatin1(sql));
    // This form reports in its status label and not in a dialog, so the text is read inside the
    // handler, while the form still exists.
    FormDriver::onNextModal([&](FormDriver &d) {
        d.click(QStringLiteral("cmdRelacionar"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("stbStatus"))->text(), QStringLiteral("Concluido !"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmCorrigirEntrada")));
    EXPECT_EQ(col("FORNECEDOR", 1, 10).toInt(), 50);
    EXPECT_EQ(col("FORNECEDOR", 1, 11).toInt(), 70);
    EXPECT_EQ(col("REFERENCIA", 1, 11).toString(), QStringLiteral("X-11"));
    EXPECT_EQ(col("FORNECEDOR", 1, 12).toInt(), 70); // the purchase comes after the invoice
    // No row above contains REF: it is the product's own reference, kept although the purchase
    // replaced the supplier.
    EXPECT_EQ(col("REFERENCIA", 1, 12).toString(), QStringLiteral("REF"));
    // Company 2 has an invoice for this product, but the tool works on company 1 alone.
    EXPECT_TRUE(col("FORNECEDOR", 2, 10).isNull());
}

TEST_F(FerramentasDb, CostIntoTheOrderItemsOfTheWorkingCompany)
{
    // The third price is the purchase price, the one copied into the items: 5 in company 1 and 6
    // in company 2.
    produto(dm.CONEXAO, {1, 10, 1, 1, 1, "10", "12", "5"});
    produto(dm.CONEXAO, {2, 10, 1, 1, 1, "10", "12", "6"});
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, CUSTO) VALUES (1, 1, 1, 10, 1)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, CUSTO) VALUES (1, 1, 2, 99, 1)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, CUSTO) VALUES (2, 1, 1, 10, 1)"));
    FormDriver::onNextModal([&](FormDriver &d) { d.click(QStringLiteral("cmdOK")); });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TAtualiza_Custo")));
    auto custo = [&](int empresa, int item) {
        return decimal(dm.CONEXAO, QStringLiteral("SELECT CUSTO FROM PEDIDO_ITEM WHERE EMPRESA = :E AND ITEM = :I"),
                       {empresa, item});
    };
    EXPECT_EQ(custo(1, 1), dec("5"));
    // No product 99 exists. The item must keep its cost of 1; an update that did not check for the
    // product would write null here.
    EXPECT_EQ(custo(1, 2), dec("1"));
    // Neither the 6 of its own company nor the 5 of company 1 may arrive here.
    EXPECT_EQ(custo(2, 1), dec("1"));
}

} // namespace
