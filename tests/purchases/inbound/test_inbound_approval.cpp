// Approval, removal and the own-issued documents of inbound invoices on a
// real database: stock and payables once, nothing left by a failure, a
// settled payable kept, two workstations approving one invoice, the return
// to the supplier numbered by the one fiscal-number routine, the transfer
// and the purchase order made once.
#include "purchases/inbound/inbound_approval.h"
#include "purchases/inbound/inbound_returns.h"

#include "inbound_seed.h"

#include "core/data/dberror.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <thread>

using namespace entrada_semente;

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The user, date and time recorded by the operations are fixed, so that no result depends on the
// clock of the machine.
AutorCompra autor()
{
    AutorCompra a;
    a.usuario = QStringLiteral("JOAO SILVA");
    a.terminal = QStringLiteral("CAIXA01");
    // One day after the issue date that nota gives the invoices, on purpose useful for due dates:
    // 30 days from issue is 2026-12-31, while 30 days from today would be 2027-01-01.
    a.hoje = QDate(2026, 12, 2);
    a.agora = QTime(9, 30, 0);
    a.supervisor = true;
    return a;
}

// Fixture with one pending invoice, number 10 of company 1, over products 1 and 2. GoogleTest
// builds a new fixture object for each test, so each has its own database and no test sees the
// stock or payables of another.
class InboundApproval : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastros(c());
        compra_semente::produto(c(), 1, 2);
        compra_semente::produto(c(), 2, 2);
        nota(c(), 1, 10, compra_semente::kFornecedor, 123);
        // The line totals are 10 x 2.5 = 25 and 5 x 3 = 15, together 40. The broken quantity is
        // there to show a stock movement that drops decimals.
        item(c(), 1, 10, 1, 1, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("2.5"));
        item(c(), 1, 10, 2, 2, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("3"));
        // The total of 100 differs from the 40 of the products, so a payable of 100 proves that it
        // was taken from the header and not added up from the lines. The key is the one that the
        // return to the supplier must quote.
        exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET TOTAL = 100, TOTAL_PRODUTOS = 40, CHAVE = "
                                 "'41261222333444000190550010000001231123456780' WHERE NUMERO = 10"));
    }
    Connection &c() { return db.conn(); }
    Decimal valor(const QString &sql) { return dbvalue::toDecimal(scalar(c(), sql)); }
    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(c(), sql))); }
    Decimal estoque(int produto, int empresa = 1)
    {
        return valor(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = %1 AND PRODUTO = %2").arg(empresa).arg(produto));
    }
    // Makes every later insert into the given table fail inside the database, to break an
    // operation at a chosen point. The exception is created first because the trigger names it.
    void falharNa(const char *tabela)
    {
        exec(c(), QStringLiteral("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste'"));
        Query t(&c());
        // The statement defines a trigger with a body of its own, so it is to be sent as written
        // and not searched for parameters.
        t.setParamCheck(false);
        t.setSQL(QStringLiteral("CREATE TRIGGER T_FALHA_TESTE FOR %1 BEFORE INSERT AS BEGIN EXCEPTION E_FALHA_TESTE; END")
                     .arg(QString::fromLatin1(tabela)));
        t.ExecSQL();
    }

    TestDatabase db;
};

TEST_F(InboundApproval, ApprovalTwiceAddsStockAndPayableOnce)
{
    // the same product code in the other company is not touched
    exec(c(), QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, ATIVO) SELECT 2, PRODUTO, "
                             "GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, "
                             "SUBGRUPO, ESTOQUE, ATIVO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1"));
    // Both products start at 100 in stock. One call does all the steps checked below: stock,
    // status of the invoice, payable and instalments.
    const ResultadoEntrada r = AprovarEntrada(c(), 1, 10, autor());
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.estoqueLancado);
    EXPECT_TRUE(r.pagarNovo);
    EXPECT_EQ(estoque(1), d("102.5")); // the decimals of the line kept
    EXPECT_EQ(estoque(2), d("103"));
    EXPECT_EQ(estoque(1, 2), d("100"));
    // Joining the two flags checks them in one read, and a null in either would make the whole
    // text null.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT SITUACAO || ESTOQUE_LANCADO FROM NF_ENTRADA WHERE NUMERO = 10")).toString(),
              QStringLiteral("SS"));
    // the payable of the plan: 3 instalments of 100.00 on "30", from the issue date
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT TITULO || '|' || PARCELAS || '|' || CENTROCUSTO || '|' || PLANO_CONTAS "
                                         "FROM PAGAR WHERE PAGAR = %1")
                              .arg(r.pagar))
                  .toString(),
              QStringLiteral("123|3|1|300"));
    // A third of 100 is 33.33, and three of those make 99.99. The sum therefore shows that the
    // remaining cent was not lost in the split.
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR) FROM PAGAR_PARCELA WHERE PAGAR = %1").arg(r.pagar)), d("100"));
    // Thirty days after the issue on 2026-12-01. Counting from the author's date would give the
    // next day.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT MIN(VENCIMENTO) FROM PAGAR_PARCELA WHERE PAGAR = %1").arg(r.pagar)).toDate(),
              QDate(2026, 12, 31));

    // Repeating an approval is no error: it answers ok, says that nothing changed and returns the
    // payable that exists, so a caller can still use its number.
    const ResultadoEntrada outra = AprovarEntrada(c(), 1, 10, autor());
    EXPECT_TRUE(outra.ok);
    EXPECT_TRUE(outra.nadaMudou);
    EXPECT_EQ(outra.pagar, r.pagar);
    EXPECT_EQ(estoque(1), d("102.5"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR")), 1);
    // the payables step finds it
    const ResultadoEntrada pagar = ContasPagarEntrada(c(), 1, 10, autor());
    EXPECT_TRUE(pagar.ok && !pagar.pagarNovo);
    EXPECT_EQ(pagar.pagar, r.pagar);
}

TEST_F(InboundApproval, FailureInTheLastInsertLeavesNothing)
{
    // The instalments are written after the payable they belong to, so by the time this insert
    // fails other writes have been made and must be undone.
    falharNa("PAGAR_PARCELA");
    // A database failure comes out as an exception, unlike the refusals of the next test, which
    // come back in the result.
    EXPECT_THROW(AprovarEntrada(c(), 1, 10, autor()), DbError);
    EXPECT_EQ(estoque(1), d("100"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR")), 0);
    // Both flags are back at N, so the invoice can be approved later as if nothing had been tried.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT SITUACAO || ESTOQUE_LANCADO FROM NF_ENTRADA WHERE NUMERO = 10")).toString(),
              QStringLiteral("NN"));
}

TEST_F(InboundApproval, RefusalsWriteNothing)
{
    struct Caso {
        const char *nome, *preparo, *mensagem;
    };
    // Each case is one statement that spoils a valid invoice, and the message expected for it. In
    // the case of -5 the total is set to 10 x -5 = -50, so that line and total agree; zero is
    // refused just as a negative is.
    const Caso casos[] = {
        {"without cost centre 1", "DELETE FROM CENTRO_CUSTO", "Centro de custo 1 não localizado !!!"},
        {"intervals that are not days", "UPDATE NF_ENTRADA SET FORMAPGTO = 2 WHERE NUMERO = 10",
         "Os intervalos do plano de pagamento não são dias (ex.: 30-60-90) !!!"},
        {"returned", "UPDATE NF_ENTRADA SET SITUACAO = 'D' WHERE NUMERO = 10",
         "Atenção: Essa Nota Fiscal já foi devolvida !!!"},
        {"a line of -5", "UPDATE NF_ENTRADA_ITEM SET QTD = -5, TOTAL = -50 WHERE NUMERO = 10",
         "Atenção: O item 1 (produto 1) da nota fiscal tem quantidade ou total menor ou igual a zero !!!"},
        {"a line of 0", "UPDATE NF_ENTRADA_ITEM SET QTD = 0, TOTAL = 0 WHERE NUMERO = 10",
         "Atenção: O item 1 (produto 1) da nota fiscal tem quantidade ou total menor ou igual a zero !!!"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case gets a database of its own, because its statement damages registers, such as
        // the cost centre, that the next case needs whole.
        TestDatabase outro;
        Connection &o = outro.conn();
        cadastros(o);
        compra_semente::produto(o, 1, 2);
        nota(o, 1, 10);
        item(o, 1, 10, 1, 1, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("1"));
        // Read as UTF-8, as are the messages below, since those texts carry accents.
        exec(o, QString::fromUtf8(k.preparo));
        const ResultadoEntrada r = AprovarEntrada(o, 1, 10, autor());
        EXPECT_FALSE(r.ok);
        // value(0) gives an empty text when there is no message, so the comparison fails cleanly
        // where an index would be out of range.
        EXPECT_EQ(r.mensagem.value(0), QString::fromUtf8(k.mensagem));
        EXPECT_EQ(dbvalue::toDecimal(scalar(o, QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE PRODUTO = 1"))), d("100"));
        EXPECT_EQ(scalar(o, QStringLiteral("SELECT COUNT(*) FROM PAGAR")).toInt(), 0);
    }
}

TEST_F(InboundApproval, TwoWorkstationsApprovingTogetherMoveStockOnce)
{
    // Two workstations are two connections to the same database, each used by one thread only.
    // Sharing c() would test one session and not the conflict between two.
    Connection segunda;
    segunda.params() = db.params();
    segunda.Open();
    ResultadoEntrada a, b;
    std::thread t([&] { b = AprovarEntrada(segunda, 1, 10, autor()); });
    a = AprovarEntrada(c(), 1, 10, autor());
    // The thread writes b through a reference, so it must have ended before b is read, and before
    // b and the connection go out of scope.
    t.join();
    EXPECT_TRUE(a.ok);
    EXPECT_TRUE(b.ok);
    // Exactly one of the two moved the stock. Which one depends on timing, so only the difference
    // is checked; the other still gets ok. Had both moved it, product 1 would stand at 105.
    EXPECT_NE(a.estoqueLancado, b.estoqueLancado);
    EXPECT_EQ(estoque(1), d("102.5"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR")), 1);
}

TEST_F(InboundApproval, RemovalTakesBackStockAndPayableUnlessSettled)
{
    const ResultadoEntrada r = AprovarEntrada(c(), 1, 10, autor());
    ASSERT_TRUE(r.ok);
    GerarDevolucaoFornecedor(c(), 1, 10, autor()); // the outbound return stays with its own rows
    // A payment of 10 on one instalment is enough to make the payable count as settled for the
    // removal.
    exec(c(), QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = 10 WHERE PAGAR = %1 AND PARCELA = 1").arg(r.pagar));
    const ResultadoEntrada recusa = ExcluirEntrada(c(), 1, 10);
    // The refusal covers the whole removal: the invoice stays and its stock is not taken back, as
    // the next two checks show.
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA WHERE NUMERO = 10")), 1);
    EXPECT_EQ(estoque(1), d("102.5"));

    // With nothing paid any more the same call goes through, so it was the payment alone that
    // blocked it.
    exec(c(), QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = 0"));
    const ResultadoEntrada feito = ExcluirEntrada(c(), 1, 10);
    ASSERT_TRUE(feito.ok) << feito.mensagem.join(QLatin1Char('\n')).toStdString();
    // 102.5 - 2.5 and 103 - 3: each product gives back what its own line had brought in.
    EXPECT_EQ(estoque(1), d("100"));
    EXPECT_EQ(estoque(2), d("100"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR_PARCELA")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM WHERE NUMERO = 10")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA WHERE NUMERO = 10")), 0);
}

TEST_F(InboundApproval, ReturnStockOutOfWhatWentIn)
{
    ASSERT_TRUE(AprovarEntrada(c(), 1, 10, autor()).ok);
    EXPECT_TRUE(DevolverEntrada(c(), 1, 10).ok);
    EXPECT_EQ(estoque(1), d("100"));
    // The second return is refused. Without that check the 2.5 would leave twice and the stock
    // would end at 97.5.
    EXPECT_FALSE(DevolverEntrada(c(), 1, 10).ok);
    EXPECT_EQ(estoque(1), d("100"));
}

TEST_F(InboundApproval, ReturnToTheSupplierNumberedOnceByTheFiscalRoutine)
{
    const DocumentoGerado r = GerarDevolucaoFornecedor(c(), 1, 10, autor());
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.nf, 500); // the company's NF row
    // The row holds the next number to use: the document took 500 and left 501. The row of company
    // 2 must stay at 900, as each company counts for itself.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), 501);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 2")), 900);
    Query q(&c());
    q.setSQL(QStringLiteral("SELECT S.NF, S.CHAVE, S.NFEREF, S.FINALIDADE_EMISSAO, S.MODELO, S.TOTAL, S.CLIENTE, "
                            "S.MENSAGEMADICIONAL, K.CNPJ FROM NF_SAIDA S JOIN CLIENTE K ON K.CLIENTE = S.CLIENTE "
                            "WHERE S.EMPRESA = 1 AND S.NUMERO = :N"));
    q.setParam(QStringLiteral("N"), r.numero);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // Reads a field of the single row as text, trimmed because fixed-width columns come back
    // padded with blanks.
    const auto t = [&](const char *n) { return dbvalue::toString(q.value(QString::fromLatin1(n), 0)).trimmed(); };
    // In an NF-e key the document number fills nine digits after the first 25, padded with zeros,
    // so 500 must read 000000500 there. This ties the key to the number just taken.
    EXPECT_EQ(t("CHAVE").mid(25, 9), QStringLiteral("000000500"));
    EXPECT_EQ(t("NFEREF"), QStringLiteral("41261222333444000190550010000001231123456780"));
    EXPECT_EQ(t("FINALIDADE_EMISSAO"), QStringLiteral("4= Devolução/Retorno"));
    EXPECT_EQ(t("MODELO"), QStringLiteral("36"));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("TOTAL"), 0)), d("100"));
    EXPECT_EQ(t("MENSAGEMADICIONAL"), QStringLiteral("Devolucao Ref. NFe 123"));
    EXPECT_EQ(t("CNPJ"), QStringLiteral("22.333.444/0001-90"));
    // The quantity is multiplied by ten to compare whole numbers: 2.5 gives 25 and 3 gives 30. The
    // lines came in under CFOP 1102 and go out under 5202.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT LIST(CFOP || '/' || CST_ICMS || '/' || CAST(QTD * 10 AS INTEGER), ' ') FROM NF_SAIDA_ITEM "
                                         "WHERE NUMERO = %1")
                              .arg(r.numero))
                  .toString(),
              QStringLiteral("5202/0/25 5202/0/30"));

    // confirmed again: the same document, no second fiscal number
    const DocumentoGerado outra = GerarDevolucaoFornecedor(c(), 1, 10, autor());
    EXPECT_TRUE(outra.ok && outra.existente);
    EXPECT_EQ(outra.numero, r.numero);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), 501);

    // another state's supplier, a Simples company, and the customer found by CNPJ
    exec(c(), QStringLiteral("UPDATE EMPRESA SET ENQUADRAMENTO = '01 - SIMPLES' WHERE EMPRESA = 1"));
    nota(c(), 1, 11, kFornecedorSP, 77);
    item(c(), 1, 11, 1, 1, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("1"));
    const DocumentoGerado sp = GerarDevolucaoFornecedor(c(), 1, 11, autor());
    ASSERT_TRUE(sp.ok);
    // The next number in sequence, although the confirmation repeated above came in between.
    EXPECT_EQ(sp.nf, 501);
    // The line was entered with the default CFOP 1102 and ICMS situation 0, so neither value is
    // copied from it: the 6 comes from the supplier being in another state, and 900 from the
    // company now being under Simples.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT CFOP || '/' || CST_ICMS FROM NF_SAIDA_ITEM WHERE NUMERO = %1").arg(sp.numero))
                  .toString(),
              QStringLiteral("6202/900"));
    nota(c(), 1, 12, compra_semente::kFornecedor, 124);
    ASSERT_TRUE(GerarDevolucaoFornecedor(c(), 1, 12, autor()).ok);
    // Invoice 12 is from the same supplier as invoice 10, so the customer created for the first
    // return must be found and used again.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE CNPJ = '22.333.444/0001-90'")), 1);
}

TEST_F(InboundApproval, TransferAndPurchaseOrderMadeOnce)
{
    const DocumentoGerado t = GerarTransferencia(c(), 1, 10, autor());
    ASSERT_TRUE(t.ok) << t.mensagem.join(QLatin1Char('\n')).toStdString();
    // The joined text checks the fields in one read: transaction 4, customer 1, carrier 1 and a
    // normal issue, not the return purpose of the test before.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT TRANSACAO || '/' || CLIENTE || '/' || TRANSPORTADOR || '/' || "
                                         "TRIM(FINALIDADE_EMISSAO) FROM NF_SAIDA WHERE NUMERO = %1")
                              .arg(t.numero))
                  .toString(),
              QStringLiteral("4/1/1/1= NF-e normal"));
    // The bases are the line totals, 25 and 15. The rate code is 2 although the inbound lines
    // carry 1, so it is not copied from them.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT LIST(CFOP || '/' || ALIQUOTA || '/' || CAST(BASE_CALCULO_ICMS AS INTEGER), ' ') FROM "
                                         "NF_SAIDA_ITEM WHERE NUMERO = %1")
                              .arg(t.numero))
                  .toString(),
              QStringLiteral("5152/2/25 5152/2/15"));
    EXPECT_GT(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = %1").arg(t.numero)), 0);
    EXPECT_TRUE(GerarTransferencia(c(), 1, 10, autor()).existente);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 1);

    // The same invoice can give both a transfer and a purchase order; having made the first does
    // not block the second.
    const DocumentoGerado o = GerarCompra(c(), 1, 10, autor());
    ASSERT_TRUE(o.ok) << o.mensagem.join(QLatin1Char('\n')).toStdString();
    // The order is left pending, with arrival expected 30 days after the issue of 2026-12-01.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT SITUACAO || '|' || PREVISAO_CHEGADA FROM COMPRA WHERE COMPRA = %1")
                              .arg(o.numero))
                  .toString(),
              QStringLiteral("N|2026-12-31"));
    // The invoice now carries the number of the order made from it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COMPRA FROM NF_ENTRADA WHERE NUMERO = 10")), o.numero);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM COMPRA_ITEM WHERE COMPRA = %1").arg(o.numero)), 2);
    EXPECT_TRUE(GerarCompra(c(), 1, 10, autor()).existente);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM COMPRA")), 1);
}

TEST_F(InboundApproval, AnInvoiceTypedFromAnApprovedOrderCountsThePurchaseOnce)
{
    // the order: 10 units at 35.02 (350.20), approved (stock in, payable);
    // then its invoice, as the order, or differing by one unit
    const struct {
        // At 35.02 a unit, 11 units are 385.22, so the unit in excess adds a payable of 35.02.
        // Nine units are 315.18, yet 350.20 is still owed: the stock goes down by one, but the
        // payable of the approved order is not reduced.
        const char *caso, *qtd, *total;
        const char *estoque; // after the invoice
        int pagares;         // payables of the order afterwards
        const char *devido;  // what the company owes for the order
    } casos[] = {
        {"as the order", "10", "350.20", "110", 1, "350.20"},
        {"one unit more", "11", "385.22", "111", 2, "385.22"},
        {"one unit less", "9", "315.18", "109", 1, "350.20"},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &k = casos[i];
        SCOPED_TRACE(k.caso);
        // The cases share one database, so each takes its own product, order and invoice, for
        // example 5, 50 and 30 in the first. The numbers keep clear of products 1 and 2 and
        // invoice 10 from SetUp.
        const int produto = 5 + i, compra = 50 + i, numero = 30 + i;
        compra_semente::produto(c(), produto, 2);
        compra_semente::compra(c(), compra, compra_semente::kPlanoTrinta, QStringLiteral("350.20"));
        compra_semente::item(c(), compra, 1, produto, QStringLiteral("35.02"), QStringLiteral("10"));
        // The order must be approved before its invoice exists: 100 + 10 = 110 is the starting
        // point from which the invoice may add only its difference.
        ASSERT_TRUE(AprovarCompra(c(), 1, compra, autor()).ok);
        EXPECT_EQ(estoque(produto), d("110"));

        nota(c(), 1, numero, compra_semente::kFornecedor, 600 + i);
        item(c(), 1, numero, 1, produto, QStringLiteral("35.02"), QStringLiteral("0"), QString::fromLatin1(k.qtd));
        // COMPRA is what ties the invoice to the order; without it the approval would have no
        // purchase to compare with. The total replaces the fixed 999 of nota.
        exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET COMPRA = %1, TOTAL = %2 WHERE NUMERO = %3")
                      .arg(compra)
                      .arg(QString::fromLatin1(k.total))
                      .arg(numero));
        const ResultadoEntrada r = AprovarEntrada(c(), 1, numero, autor());
        ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(estoque(produto), d(k.estoque));
        // Selects by order and not by invoice, so it finds the payable of the order and also the
        // one an invoice adds for its excess.
        const QString pagares = QStringLiteral("FROM PAGAR WHERE EMPRESA = 1 AND COMPRA = %1").arg(compra);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) ") + pagares), k.pagares);
        EXPECT_EQ(valor(QStringLiteral("SELECT SUM(TOTAL) ") + pagares), d(k.devido));
        // The instalments are summed apart from the headers, so that a payable whose split does
        // not add up is noticed.
        EXPECT_EQ(valor(QStringLiteral("SELECT SUM(PP.VALOR) FROM PAGAR_PARCELA PP JOIN PAGAR P ON P.PAGAR = PP.PAGAR "
                                       "WHERE P.EMPRESA = 1 AND P.COMPRA = %1")
                            .arg(compra)),
                  d(k.devido));
        EXPECT_EQ(r.pagarNovo, k.pagares == 2);

        // the separate steps again do nothing more
        EXPECT_TRUE(AprovarEntrada(c(), 1, numero, autor()).nadaMudou);
        const ResultadoEntrada pagar = ContasPagarEntrada(c(), 1, numero, autor());
        EXPECT_TRUE(pagar.ok && !pagar.pagarNovo) << pagar.mensagem.join(QLatin1Char('\n')).toStdString();
        // Nothing remains to be charged, which is also the answer when the invoice came to less
        // than the order.
        EXPECT_EQ(PagarPendenteEntrada(c(), 1, numero), Decimal());
        EXPECT_EQ(estoque(produto), d(k.estoque));
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) ") + pagares), k.pagares);

        // removing the invoice takes out only what it moved, and its own payable
        ASSERT_TRUE(ExcluirEntrada(c(), 1, numero).ok);
        // Removal works in both directions: with 11 units it takes one out of 111, with 9 it puts
        // one back to 109, and with 10 it moves nothing.
        EXPECT_EQ(estoque(produto), d("110"));
        // The payable of 35.02 for the extra unit is gone with its invoice, while that of the
        // order stays, because the order is still approved.
        EXPECT_EQ(valor(QStringLiteral("SELECT SUM(TOTAL) ") + pagares), d("350.20"));
    }
}

} // namespace
