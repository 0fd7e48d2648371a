// The payable settlement routine and its reversal on a real database: every
// row of one payment together or none (a failure in any insert leaves the
// database as it was), one payment when two workstations pay the same open
// amount, partial payments and a reversal that takes its postings back, and
// no other company's bill.
#include "cash/payables/payable_rules.h"
#include "cash/payables/reversal_module.h"
#include "cash/payables/settlement_module.h"
#include "titles/settlement_common.h"

#include "payables_seed.h"

#include "tests/titles/title_db_fixture.h"

// The tests describe a payment with `baixa` or `porCheque`, settle it through `pagar`, and compare
// the database with what the payment should leave. Successful payments are checked by row counts,
// sums and joins between settlement, journal and cash book; refused or failed ones by comparing a
// snapshot of the rows taken before with one taken after. Reversals start from the settlement
// number that the payment returned. PrintTo makes GoogleTest show a Decimal as text in its failure
// messages, which is how a wrong amount can be read.
void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }
// Ten days after the bill's due date of 10 May 2024, which is where the `atraso` of 10 in the
// payments comes from.
const QDate kPagamento(2024, 5, 20);

class PayablesDb : public TitleSettlementDb
{
protected:
    // Fits the shared title fixture to payables by naming, in this order, the instalment table,
    // its paid-amount column, the settlement table and the table of its postings.
    PayablesDb() : TitleSettlementDb({"PAGAR_PARCELA", "VALOR_PAGO", "PAGAR_BAIXA", "PAGAR_BAIXA_LANCAMENTO"}) {}
    void SetUp() override
    {
        TitleSettlementDb::SetUp();
        semente_pagar::cadastros(dm.CONEXAO);
    }

    // a payment of bill 1 from account 1, posting through the writers unless `lancar` is false
    DadosBaixaPagar baixa(const char *valor, const char *juros = "0", const char *descontos = "0", bool lancar = true)
    {
        // The designated initialisers must keep the order in which the struct declares its fields,
        // or this does not compile. `lancar` chooses the species and, below, whether postings are
        // made, so the two agree: species 1 posts to the cash book, species 2 does not.
        DadosBaixaPagar b{.fatura = semente_pagar::kFatura, .valorPago = d(valor), .juros = d(juros),
                          .descontos = d(descontos), .dataPagamento = kPagamento, .atraso = 10, .especie = lancar ? 1 : 2,
                          .contaCorrente = semente_pagar::kConta, .planoContas = semente_pagar::kPlanoDespesa,
                          .historico = HistoricoPagamento(QStringLiteral("Dist Sul"), QStringLiteral("NF100"))};
        // The payable and settlement accounts are both given as 710 here, which is why the journal
        // row of the amount is expected as 710 against 300.
        if (lancar)
            b.lancamentos = LancamentosDoPagamento(
                {.empresa = 1, .dataPagamento = kPagamento, .titulo = QStringLiteral("NF100"),
                 .razao = QStringLiteral("DISTRIBUIDORA <SUL> & CIA"), .contaCorrente = semente_pagar::kConta,
                 .planoMovimento = semente_pagar::kPlanoCaixa, .planoPagar = semente_pagar::kPlanoDespesa,
                 .planoBaixa = semente_pagar::kPlanoDespesa, .planoJuro = semente_pagar::kPlanoJuro,
                 .planoDesconto = semente_pagar::kPlanoDesconto, .valorPago = b.valorPago, .juros = b.juros,
                 .descontos = b.descontos});
        return b;
    }
    // the same paid by a cheque of the total from account 1
    DadosBaixaPagar porCheque(const char *valor, const char *juros, const char *total)
    {
        // The cheque's amount is a separate argument from the paid value and interest, so a test
        // can also build a cheque that does not match: 1000.00 + 33.00 needs 1033.00. The number
        // is left empty, so it comes from the account's counter, seeded at 100.
        DadosBaixaPagar b = baixa(valor, juros);
        ChequeEmitido ch;
        ch.contaCorrente = semente_pagar::kConta;
        ch.data = kPagamento;
        ch.valor = d(total);
        ch.nominal = QStringLiteral("DISTRIBUIDORA SUL");
        ch.planoContas = semente_pagar::kPlanoDespesa;
        ch.historico = QStringLiteral("PAGTO REF: NF100");
        b.cheque = ch;
        return b;
    }
    int pagar(const DadosBaixaPagar &b)
    {
        // On a conflict the lambda may run again; it only reads `b`, so each attempt settles the
        // same payment. The company is fixed at 1, and payments of another company have to call
        // the routine directly.
        return RepetirEmConflito(dm.CONEXAO, [&] { return BaixarParcelaPagar(dm.CONEXAO, 1, b); });
    }
    Decimal pago(int fatura = semente_pagar::kFatura) { return baixado(fatura); }
    Linhas linhas() { return linhasDe(semente_pagar::kFatura); }
};

TEST_F(PayablesDb, APaymentWritesItsInstalmentJournalAndCashRowsOnce)
{
    const int numero = pagar(baixa("1000.00", "33.00", "20.00"));
    // The settlement number is both returned and left in the global BaixaPagar.
    EXPECT_EQ(BaixaPagar, numero);
    EXPECT_EQ(pago(), d("1000.00"));
    // The open amount is the bill less the paid value, 1000.00 - 1000.00; the interest of 33.00
    // and the discount of 20.00 do not enter it.
    EXPECT_EQ(LerFaturaPagar(dm.CONEXAO, 1, 1).aberto(), Decimal());
    EXPECT_EQ(contar("PAGAR_BAIXA"), 1);
    // Joining the columns into one text checks them together, and since || gives NULL when any
    // part is NULL, it also proves that each of them was filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMPRESA || '|' || ESPECIE || '|' || CONTA_CORRENTE || '|' || ATRASO || '|' || "
                                    "CAST(JUROS AS NUMERIC(18,2)) || '|' || DATA_PAGAMENTO || '|' || LACTO_USUARIO "
                                    "FROM PAGAR_BAIXA"))
                  .toString(),
              QStringLiteral("1|1|1|10|33.00|2024-05-20|Joao Silva"));
    // three journal rows and three cash rows, all on the payment date: the
    // account pays the amount and the interest and takes the discount back
    EXPECT_EQ(contar("CONTABIL"), 3);
    EXPECT_EQ(contar("CAIXA"), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE DATA = '2024-05-20'")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE DATA = '2024-05-20' AND CONTA_CORRENTE = 1")).toInt(), 3);
    // 1000.00 + 33.00 - 20.00 = 1013.00, with the discount entered as a credit.
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(DEBITO - CREDITO) FROM CAIXA"))), d("1013.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTA_DEVEDORA || '|' || CONTA_CREDORA FROM CONTABIL WHERE VALOR = 1000")).toString(),
              QStringLiteral("710|300"));
    // The discount runs the opposite way to the payment: the movement account 300 is debited and
    // the discount account 730 credited.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTA_DEVEDORA || '|' || CONTA_CREDORA FROM CONTABIL WHERE VALOR = 20")).toString(),
              QStringLiteral("300|730"));
    // Each link row must point to a cash row and a journal row that also point to each other, so
    // three matches mean that no posting was linked to the wrong partner.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR_BAIXA_LANCAMENTO L JOIN CAIXA C ON C.NUMERO = L.CAIXA "
                                    "AND C.CONTABILIDADE = L.CONTABIL JOIN CONTABIL J ON J.LANCAMENTO = L.CONTABIL"))
                  .toInt(),
              3);
}

TEST_F(PayablesDb, AFailureInAnyInsertLeavesNothing)
{
    // The body runs with inserts made to fail on the listed tables. The payment has interest and a
    // discount as well as an amount, so several rows would already exist when a later insert
    // fails.
    comFalhaAoInserir({"PAGAR_BAIXA_LANCAMENTO", "PAGAR_BAIXA", "CAIXA", "CONTABIL"}, [&] {
        const Linhas antes = linhas();
        EXPECT_THROW(pagar(baixa("400.00", "10.00", "5.00")), DbError);
        // The routine opened the transaction itself, so it must also close it when it fails; one
        // left open would hold up the connection's next work.
        EXPECT_FALSE(dm.CONEXAO.InTransaction());
        EXPECT_EQ(linhas(), antes);
    });
}

TEST_F(PayablesDb, APaymentByChequeDebitsTheAccountOnceWithTheChequesRow)
{
    const int numero = pagar(porCheque("1000.00", "33.00", "1033.00"));
    // the journal rows of the amount and the interest; one cash row, the cheque's
    EXPECT_EQ(contar("CONTABIL"), 2);
    // Without a cheque, the amount and the interest would be two cash rows. Here the single cheque
    // of 1033.00 covers both, so the account is not debited twice.
    EXPECT_EQ(contar("CAIXA"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHEQUE || '|' || TIPO || '|' || CONCILIADO || '|' || CAST(DEBITO AS NUMERIC(18,2)) "
                                    "|| '|' || CONTA_CORRENTE FROM CAIXA"))
                  .toString(),
              QStringLiteral("100|D|N|1033.00|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHEQUE FROM PAGAR_BAIXA WHERE NUMERO = %1").arg(numero)).toInt(), 100);
    // The counter was seeded at 100, the number this cheque took.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE CODIGO = 1")).toInt(), 101);
    // The single cash row is tied to the journal row of the amount, not to that of the interest.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA C JOIN CONTABIL J ON J.LANCAMENTO = C.CONTABILIDADE "
                                    "WHERE J.VALOR = 1000")).toInt(),
              1);
    EXPECT_EQ(pago(), d("1000.00"));

    // a cheque that is not of the payment's total is refused, nothing written
    exec(QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = 0"));
    const Linhas antes = linhas();
    EXPECT_THROW(pagar(porCheque("1000.00", "0", "900.00")), BaixaPagarRecusada);
    EXPECT_EQ(linhas(), antes);

    // the reversal takes the cheque with it; one the bank cleared stays, and so does the payment
    exec(QStringLiteral("UPDATE CAIXA SET CONCILIADO = 'S'"));
    EXPECT_THROW(EstornarBaixaPagar(dm.CONEXAO, 1, numero), BaixaPagarRecusada);
    // The refused reversal leaves no transaction open, so the update that follows starts clean.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(contar("PAGAR_BAIXA"), 1);
    exec(QStringLiteral("UPDATE CAIXA SET CONCILIADO = 'N'"));
    ASSERT_TRUE(EstornarBaixaPagar(dm.CONEXAO, 1, numero));
    EXPECT_EQ(contar("CAIXA"), 0);
    EXPECT_EQ(contar("CONTABIL"), 0);
    EXPECT_EQ(contar("PAGAR_BAIXA"), 0);
}

TEST_F(PayablesDb, AFailureAfterTheChequeLeavesNoChequeNorCounter)
{
    comFalhaAoInserir({"PAGAR_BAIXA_LANCAMENTO"}, [&] {
        const Linhas antes = linhas();
        EXPECT_THROW(pagar(porCheque("400.00", "0", "400.00")), DbError);
        EXPECT_EQ(linhas(), antes);
        // The cheque's row and the counter belong to the payment's own transaction, so the number
        // 100 becomes free again when the payment fails.
        EXPECT_EQ(scalar(QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE CODIGO = 1")).toInt(), 100);
    });
}

TEST_F(PayablesDb, PartialPaymentsUpToTheOpenAmountAndNoMore)
{
    pagar(baixa("400.00"));
    EXPECT_EQ(pago(), d("400.00"));
    EXPECT_EQ(SituacaoParcela(d("1000.00"), pago()), QStringLiteral("Pagamento Parcial"));
    const Linhas antes = linhas();
    try {
        // 400.00 + 600.01 is one cent above the bill's 1000.00, the smallest excess that has to be
        // refused.
        pagar(baixa("600.01"));
        FAIL() << "an amount above the open balance was paid";
    } catch (const BaixaPagarRecusada &e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(kAvisoPagoAcimaDoAberto));
    }
    EXPECT_EQ(linhas(), antes);
    pagar(baixa("600.00", "0", "0", false)); // a species that does not post: no journal or cash row
    EXPECT_EQ(pago(), d("1000.00"));
    // The one cash row is from the first payment of 400.00.
    EXPECT_EQ(contar("CAIXA"), 1);
    EXPECT_EQ(SituacaoParcela(d("1000.00"), pago()), QStringLiteral("Quitada"));
}

TEST_F(PayablesDb, TwoWorkstationsPayingOneBillPayItOnce)
{
    // this workstation pays the whole bill and holds its transaction
    const auto pagarTudo = [&](Connection &c) { BaixarParcelaPagar(c, 1, baixa("1000.00", "0", "0", false)); };
    // The same lambda serves both stations, each with the connection passed to it. It has no retry
    // inside, and species 2 keeps journal and cash rows out of the contest, so the two meet over
    // the bill itself.
    const Desfecho outra = outraEstacaoBaixa<BaixaPagarRecusada>(pagarTudo, pagarTudo);
    EXPECT_FALSE(outra.gravou);
    // The second station gets the ordinary refusal for paying above the open amount, not a
    // database error, because by then the bill has nothing open.
    EXPECT_EQ(outra.recusa, QString::fromUtf8(kAvisoPagoAcimaDoAberto));
    EXPECT_EQ(contar("PAGAR_BAIXA"), 1);
    EXPECT_EQ(pago(), d("1000.00"));
}

TEST_F(PayablesDb, ReversalOfTheSecondOfTwoPaymentsLeavesTheFirst)
{
    const int primeira = pagar(baixa("400.00"));
    const int segunda = pagar(baixa("600.00", "33.00"));
    // One cash row from the first payment and two from the second, its amount and its interest.
    ASSERT_EQ(contar("CAIXA"), 3);
    const BaixaPagarEstorno b = LerBaixaPagarEstorno(dm.CONEXAO, 1, segunda);
    ASSERT_TRUE(b.existe);
    EXPECT_EQ(b.fornecedor, QStringLiteral("20-DISTRIBUIDORA <SUL> & CIA"));
    EXPECT_EQ(b.valorPago, d("600.00"));

    ASSERT_TRUE(RepetirEmConflito(dm.CONEXAO, [&] { return EstornarBaixaPagar(dm.CONEXAO, 1, segunda); }));
    // the interest of the reversed payment does not touch VALOR_PAGO; its rows go with it
    EXPECT_EQ(pago(), d("400.00"));
    EXPECT_EQ(contar("PAGAR_BAIXA"), 1);
    EXPECT_EQ(contar("CAIXA"), 1);
    EXPECT_EQ(contar("CONTABIL"), 1);
    EXPECT_EQ(contar("PAGAR_BAIXA_LANCAMENTO"), 1);
    // The count alone could not tell which payment was removed, so the number left is checked to
    // be the first one's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM PAGAR_BAIXA")).toInt(), primeira);
    const auto vistas = LerBaixasDaFaturaPagar(dm.CONEXAO, 1, 1);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].total, d("400.00"));
    EXPECT_EQ(vistas[0].atraso, 10);
    // reversed once: a second reversal finds nothing and changes nothing
    EXPECT_FALSE(EstornarBaixaPagar(dm.CONEXAO, 1, segunda));
    EXPECT_EQ(pago(), d("400.00"));
}

TEST_F(PayablesDb, AnotherCompanysBillAndSettlementAreNeverFound)
{
    // Species 2 is used so that no postings to company 1's accounts come into play; the bill's
    // company is what decides.
    DadosBaixaPagar outra = baixa("100.00", "0", "0", false);
    outra.fatura = semente_pagar::kFaturaOutraEmpresa;
    EXPECT_THROW(pagar(outra), BaixaPagarRecusada);
    EXPECT_EQ(pago(semente_pagar::kFaturaOutraEmpresa), Decimal());
    EXPECT_FALSE(LerFaturaPagar(dm.CONEXAO, 1, semente_pagar::kFaturaOutraEmpresa).existe);
    // Paid under company 2, the same data is accepted, which shows that the refusal above was
    // about the company. The fixture's `pagar` cannot be used, as it passes company 1.
    const int deDois = RepetirEmConflito(dm.CONEXAO, [&] { return BaixarParcelaPagar(dm.CONEXAO, 2, outra); });
    // The settlement exists, so these lookups miss it because of the company alone. Each reports
    // that in its own way: a flag in the record, an empty optional, and false from the reversal.
    EXPECT_FALSE(LerBaixaPagarEstorno(dm.CONEXAO, 1, deDois).existe);
    EXPECT_FALSE(LerBaixaPagar(dm.CONEXAO, 1, deDois).has_value());
    EXPECT_FALSE(EstornarBaixaPagar(dm.CONEXAO, 1, deDois));
    EXPECT_EQ(pago(semente_pagar::kFaturaOutraEmpresa), d("100.00"));
}

} // namespace
