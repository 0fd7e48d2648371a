// The one settlement of a bank return on a database: only payments settle,
// with the record's amount and credit date, once; another company's title
// and a title settled before are reported, not settled; a failure in one
// title's postings leaves that title open and the others settled; a file
// of another setup is refused whole; two workstations settle a title once.
#include "banking/files/remittance_common.h"
#include "banking/files/return_settlement.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"

#include "bank_file_db.h"

#include "core/data/conflict_retry.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

// Builds return titles in memory and hands them to BaixarRetorno, so settling is tested apart from
// any bank's file layout. titulo() makes one record, arquivoMisto() joins five into the mixed file
// that several tests share, and kDestino names where the money goes. The ReturnSettlement tests
// check the answer in two places: the ResultadoRetorno, whose titles keep the order they were
// given in, and the rows left in RECEBER_BAIXA, CONTABIL and CAIXA. A title carries a discount of
// 1.5 and a fee of 2.1 unless a test overwrites them, and the expected row counts and balances
// depend on that. The header test at the end needs no database.
TituloRetorno titulo(int linha, const char *chave, bool pagamento, const char *valor, const char *juros = "0",
                     const char *ocorrencia = "06")
{
    TituloRetorno t;
    t.linha = linha;
    t.chave = QString::fromLatin1(chave);
    t.ocorrencia = QString::fromLatin1(ocorrencia);
    t.pagamento = pagamento;
    t.valorPago = dec(valor);
    t.juros = dec(juros);
    t.descontos = dec("1.5");
    t.tarifa = dec("2.1");
    t.dataCredito = QDate(2026, 12, 15);
    return t;
}

// a payment, an entry confirmation, a rejection, another company's title
// and a title settled before
std::vector<TituloRetorno> arquivoMisto()
{
    // The order matters to the tests, which pick titles by index: titulos[3] is bill 25 and
    // titulos[4] is bill 24. Keys here are zero-filled to ten digits while later tests pass "21",
    // and both forms must reach the same bill.
    return {titulo(2, "0000000021", true, "100", "2.5"), titulo(3, "0000000022", false, "0", "0", "02"),
            titulo(4, "0000000023", false, "0", "0", "03"), titulo(5, "0000000025", true, "300"),
            titulo(6, "0000000024", true, "50")};
}

// The first value is the movement account. The refusal test replaces one of the two values at a
// time with 99.
const DestinoRetorno kDestino{semente_baixa::kConta, 1};

} // namespace

// Adds two balances of the same movement account, one from the cash book and one from the journal.
// They are summed from different tables, so a posting that reaches only one of them makes the two
// differ.
class ReturnSettlement : public BankFileDb
{
protected:
    // the movement account's balance in the cash book (money in less money out)
    Decimal saldoCaixa()
    {
        // COALESCE turns the NULL that SUM gives on an empty CAIXA into 0, so the balance can be
        // read before anything is settled.
        return dbvalue::toDecimal(scalar(QStringLiteral(
            "SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE EMPRESA = 1 AND CONTA_CORRENTE = 1")));
    }
    // what the journal moved into the movement account's chart account
    Decimal saldoDiario()
    {
        // 300 is the chart account of the movement account. A debit to it counts as money in and a
        // credit as money out, which gives the same sign as saldoCaixa().
        return dbvalue::toDecimal(scalar(QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN CONTA_DEVEDORA = 300 THEN VALOR ELSE 0 END) - "
            "SUM(CASE WHEN CONTA_CREDORA = 300 THEN VALOR ELSE 0 END), 0) FROM CONTABIL WHERE EMPRESA = 1")));
    }
};

TEST_F(ReturnSettlement, SettlesOnlyPaymentsOnceAndReportsTheRest)
{
    const ResultadoRetorno r = BaixarRetorno(dm.CONEXAO, kDestino, arquivoMisto());
    ASSERT_EQ(r.titulos.size(), 5u);
    // One entry for each record of arquivoMisto(), in its order. The last two are payments too, so
    // being a payment is not enough to be settled.
    const std::vector<SituacaoRetorno> esperadas = {SituacaoRetorno::Baixado, SituacaoRetorno::Ignorado,
                                                    SituacaoRetorno::Ignorado, SituacaoRetorno::Ignorado,
                                                    SituacaoRetorno::Ignorado};
    for (size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(r.titulos[i].mensagem.toStdString());
        EXPECT_EQ(r.titulos[i].situacao, esperadas[i]);
    }
    EXPECT_EQ(r.titulos[3].fatura, 0); // company 2's bill is not found from company 1
    EXPECT_TRUE(r.titulos[4].jaRecebido);
    EXPECT_TRUE(r.resumo().startsWith(QStringLiteral("1 baixado(s), 4 ignorado(s), 0 recusado(s)\nLinha 3: ")));
    EXPECT_TRUE(r.resumo().contains(QStringLiteral("Linha 6: Fatura : 24, já foi baixada !")));

    // the record's amount and credit date; interest, discount and fee posted
    EXPECT_EQ(recebido(21), dec("100"));
    // VALOR_RECEBIDO holds the principal of 100, not the net 98.9. Interest, discount and fee stay
    // in columns of their own.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 21 AND EMPRESA = 1 AND "
                                    "VALOR_RECEBIDO = 100 AND JUROS = 2.5 AND DESCONTOS = 1.5 AND TARIFA = 2.1 AND "
                                    "DATA_RECEBIMENTO = '2026-12-15' AND CONTA_CORRENTE = 1 AND ESPECIE = 1 AND "
                                    "PLANO_CONTAS = 100")),
              1);
    // Each amount is tied to its own pair of accounts: 100 and 2.5 debit account 300, while 1.5
    // and 2.1 credit it. An entry posted the wrong way round matches no branch and brings the
    // count below 4.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE (CONTA_DEVEDORA = 300 AND "
                                    "((CONTA_CREDORA = 100 AND VALOR = 100) OR (CONTA_CREDORA = 400 AND VALOR = 2.5))) "
                                    "OR (CONTA_CREDORA = 300 AND ((CONTA_DEVEDORA = 500 AND VALOR = 1.5) OR "
                                    "(CONTA_DEVEDORA = 700 AND VALOR = 2.1)))")),
              4);
    // The count above passes over entries it does not recognise, so an entry with one side left at
    // 0 has to be looked for separately.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE CONTA_DEVEDORA = 0 OR CONTA_CREDORA = 0")), 0);
    // Principal, interest, discount and fee each get a cash book row, dated with the credit date,
    // rather than one net row.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CONTA_CORRENTE = 1 AND DATA = '2026-12-15'")), 4);
    EXPECT_EQ(saldoCaixa(), dec("98.9")); // what the bank credited: 100 + 2.5 - 1.5 - 2.1
    for (int f : {22, 23})
        EXPECT_EQ(recebido(f), Decimal());
    EXPECT_EQ(recebido(semente_arquivos::kOutraEmpresa), Decimal());

    // the same file again settles nothing
    const ResultadoRetorno outra = BaixarRetorno(dm.CONEXAO, kDestino, arquivoMisto());
    // A repeated list is no error at this level: the call returns normally, and bill 21 now gets
    // the message that bill 24 got the first time.
    EXPECT_EQ(outra.quantos(SituacaoRetorno::Baixado), 0);
    EXPECT_EQ(outra.titulos[0].mensagem, QStringLiteral("Fatura : 21, já foi baixada !"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
    EXPECT_EQ(recebido(21), dec("100"));
}

TEST_F(ReturnSettlement, AFailureInOneTitlesPostingsLeavesItOpenAndTheOthersSettled)
{
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE EXCEPTION E_TESTE_RETORNO 'falha de teste'"));
    // The trigger fails just one title, because 1234.5 is the principal of bill 22 and no other
    // amount in the list equals it. It raises the error inside the database, in the middle of the
    // postings.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE TRIGGER T_TESTE_RETORNO FOR CAIXA BEFORE INSERT AS BEGIN "
                                            "IF (NEW.CREDITO = 1234.5) THEN EXCEPTION E_TESTE_RETORNO; END"));
    // The failing title stands between two good ones. Bill 21 shows that work done before the
    // failure is kept, bill 23 that the loop goes on after it.
    const ResultadoRetorno r =
        BaixarRetorno(dm.CONEXAO, kDestino,
                      {titulo(2, "21", true, "100"), titulo(3, "22", true, "1234.50"), titulo(4, "23", true, "200")});
    EXPECT_EQ(r.titulos[0].situacao, SituacaoRetorno::Baixado);
    EXPECT_EQ(r.titulos[1].situacao, SituacaoRetorno::Recusado);
    EXPECT_TRUE(r.titulos[1].mensagem.contains(QStringLiteral("falha de teste"))) << r.titulos[1].mensagem.toStdString();
    EXPECT_EQ(r.titulos[2].situacao, SituacaoRetorno::Baixado);
    // A transaction left open by the failed title would take in whatever runs next on this
    // connection.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());

    EXPECT_EQ(recebido(21), dec("100"));
    EXPECT_EQ(recebido(22), Decimal());
    EXPECT_EQ(recebido(23), dec("200"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 22")), 0);
    // The trigger sits on CAIXA alone, so this checks that the failure leaves no journal entry of
    // the same title behind either.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE VALOR = 1234.5")), 0);
    // Interest is 0 for these titles and gets no row, so each settled title writes three: 2 x 3 =
    // 6.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")), 6); // amount, discount and fee of 21 and 23
}

TEST_F(ReturnSettlement, RefusesAmountsAboveTheOpenBalanceAndChecksTheChoicesFirst)
{
    // a principal above the open balance refuses the whole file, the good title beside it too
    try {
        // The good title is given first on purpose. If amounts were checked title by title while
        // settling, bill 23 would already hold 200 when bill 21 fails by 0.01.
        BaixarRetorno(dm.CONEXAO, kDestino, {titulo(3, "23", true, "200"), titulo(2, "21", true, "100.01")});
        ADD_FAILURE() << "a principal above the open balance was settled";
    } catch (const ArquivoBancoRecusado &e) {
        // The message names the file line kept in the record, the field and the bill, with the
        // amount in decimal comma form, so the user can find the record.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 2 do arquivo de retorno, campo valor pago (fatura 21): "
                                                           "o principal 100,01")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(recebido(21), Decimal());
    EXPECT_EQ(recebido(23), Decimal());

    // A bad choice of destination throws for the whole call instead of marking titles as Recusado,
    // since no title could be posted with it.
    EXPECT_THROW(BaixarRetorno(dm.CONEXAO, {99, 1}, arquivoMisto()), ArquivoBancoRecusado);
    EXPECT_THROW(BaixarRetorno(dm.CONEXAO, {semente_baixa::kConta, 99}, arquivoMisto()), ArquivoBancoRecusado);
    // The account still exists but has no chart account, which leaves the journal without its
    // debit side. This comes last because it changes the row that kDestino relies on.
    semente::exec(dm.CONEXAO, QStringLiteral("UPDATE CONTA_CORRENTE SET PLANO_CONTAS = NULL WHERE CODIGO = 1"));
    EXPECT_THROW(BaixarRetorno(dm.CONEXAO, kDestino, arquivoMisto()), ArquivoBancoRecusado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
}

TEST_F(ReturnSettlement, AReadingWithoutSettlementWritesNothing)
{
    // With false as the last argument the payment that would settle comes back as Listado. The
    // other four are left out of that count, as they would not settle.
    const ResultadoRetorno r = BaixarRetorno(dm.CONEXAO, kDestino, arquivoMisto(), false);
    EXPECT_EQ(r.quantos(SituacaoRetorno::Listado), 1);
    EXPECT_EQ(r.titulos[0].razao, QStringLiteral("MERCADO BOM LTDA"));
    // The listing already carries the accounts of the principal's entry, the same 300 and 100 that
    // the first test finds in the journal.
    EXPECT_EQ(r.titulos[0].contaDebito, 300);
    EXPECT_EQ(r.titulos[0].contaCredito, 100);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
}

TEST_F(ReturnSettlement, ATitleSettledByAnotherWorkstationMeanwhileIsNotSettledAgain)
{
    Connection estacao;
    // A second connection to the same database plays the other workstation. It needs its own,
    // because a transaction on dm.CONEXAO would not compete with the settlement.
    estacao.params() = db.params();
    estacao.Open();
    TransactionScope ts(estacao);
    Query q(&estacao);
    // The update is not committed yet, so the row is held by this transaction while the settlement
    // starts.
    q.setSQL(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 100 WHERE FATURA = 21"));
    q.ExecSQL();

    ResultadoRetorno r;
    // From here to the join, dm.CONEXAO and r belong to the thread; the test touches only estacao.
    std::thread leitura([&] { r = BaixarRetorno(dm.CONEXAO, kDestino, {titulo(2, "21", true, "100")}); });
    // Gives the thread time to reach the held row. If it is slower than 300 ms it simply finds the
    // committed value, and the expected result is the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Must come before the join: the thread may be waiting for the row that this commit releases.
    ts.commit();
    leitura.join();
    ASSERT_EQ(r.titulos.size(), 1u);
    EXPECT_EQ(r.titulos[0].situacao, SituacaoRetorno::Ignorado) << r.titulos[0].mensagem.toStdString();
    // The other workstation changed only the instalment, so any RECEBER_BAIXA row would come from
    // the return. The 100 below is the other workstation's, not a second receipt.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    EXPECT_EQ(recebido(21), dec("100"));
}

TEST_F(ReturnSettlement, AfterReturnAndHandSettlementsTheBooksHoldWhatTheBankCredited)
{
    // one title paid late with interest, one early with discount and fee
    TituloRetorno tarde = titulo(2, "21", true, "100", "3.2");
    // Clears the amounts titulo() fills in, so this title brings in 100 + 3.2 = 103.2 and nothing
    // goes out.
    tarde.descontos = Decimal();
    tarde.tarifa = Decimal();
    TituloRetorno cedo = titulo(3, "23", true, "200");
    cedo.descontos = dec("4");
    cedo.tarifa = dec("1.85");
    const ResultadoRetorno r = BaixarRetorno(dm.CONEXAO, kDestino, {tarde, cedo});
    ASSERT_EQ(r.quantos(SituacaoRetorno::Baixado), 2) << r.resumo().toStdString();
    // The second title gives 200 - 4 - 1.85 = 194.15, so the bank credited 297.35 in all.
    const Decimal creditoBanco = dec("103.2") + dec("194.15");
    EXPECT_EQ(saldoCaixa(), creditoBanco);
    EXPECT_EQ(saldoDiario(), saldoCaixa());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 23 AND VALOR_RECEBIDO = 200 "
                                    "AND DESCONTOS = 4 AND TARIFA = 1.85")),
              1);
    EXPECT_EQ(recebido(23), dec("200")); // the discount settles the title whole

    // a settlement by hand with a discount, posted as the settlement form posts it
    DadosBaixa d;
    // Pays bill 22 in full: 1234.50 of principal with 34.50 of discount, so 1200 reaches the
    // account.
    d.fatura = 22;
    d.valorRecebido = dec("1234.50");
    d.descontos = dec("34.50");
    d.dataRecebimento = QDate(2026, 12, 16);
    d.especie = 1;
    d.contaCorrente = semente_baixa::kConta;
    d.planoContas = semente_baixa::kPlanoBaixa;
    ContasBaixa c;
    c.empresa = 1;
    c.dataRecebimento = d.dataRecebimento;
    c.titulo = QStringLiteral("PD0000700");
    c.pedido = semente_arquivos::kPedido;
    c.contaCorrente = d.contaCorrente;
    c.planoMovimento = semente_baixa::kPlanoCaixa;
    c.planoTitulo = 100;
    c.planoBaixa = d.planoContas;
    c.planoDesconto = semente_baixa::kPlanoDesconto;
    c.valorRecebido = d.valorRecebido;
    c.descontos = d.descontos;
    // The entries are worked out from c as it stands here, so its accounts and amounts have to be
    // filled in before this call. InserirBaixa receives them inside d.
    d.lancamentos = LancamentosDaBaixa(c);
    TDMReceber().InserirBaixa(d);
    // The balance adds to that of the return: 297.35 + 1200 = 1497.35, in both books.
    EXPECT_EQ(saldoCaixa(), creditoBanco + dec("1200"));
    EXPECT_EQ(saldoDiario(), saldoCaixa());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE CONTA_DEVEDORA = 500 AND CONTA_CREDORA = 300")),
              2); // both discounts are expenses

    // a return with a fee and no fee account is refused, nothing written
    semente::exec(dm.CONEXAO, QStringLiteral("UPDATE EMPRESA SET PLANO_TARIFA_RECEBER = NULL WHERE EMPRESA = 1"));
    // Opens bill 23 again; otherwise it would be reported as settled before and the missing fee
    // account would not come into play. Its first RECEBER_BAIXA row stays, which is why the last
    // count is 1 and not 0.
    semente::exec(dm.CONEXAO, QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 0 WHERE FATURA = 23"));
    const ResultadoRetorno semPlano = BaixarRetorno(dm.CONEXAO, kDestino, {cedo});
    // Unlike a destination without a chart account, a missing fee account refuses the title and
    // does not throw.
    EXPECT_EQ(semPlano.titulos[0].situacao, SituacaoRetorno::Recusado);
    EXPECT_TRUE(semPlano.titulos[0].mensagem.contains(QStringLiteral("tarifas")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 23")), 1);
}

TEST(ReturnHeader, AFileOfAnotherSetupIsRefusedWhole)
{
    // The setup each file is compared with. Its values carry no leading zeros, while a file may
    // fill them up to the field's width.
    BoletoArquivo b;
    b.existe = true;
    b.codigo = 2;
    b.banco = 756;
    b.agencia = QStringLiteral("3001");
    b.conta = QStringLiteral("12345");
    b.cedente = QStringLiteral("123");
    b.convenio = QStringLiteral("987654");
    struct Caso {
        const char *descricao;
        IdentificacaoRetorno arquivo;
        bool aceito;
    };
    // Each refused case differs from the setup in one given value, so its refusal can be put down
    // to that value.
    const std::vector<Caso> casos = {
        {"the same setup, zero-filled", {756, "03001", "000000012345", "00000123", "987654"}, true},
        {"only the bank and beneficiary given", {756, "", "", "123", ""}, true},
        {"another bank", {237, "3001", "12345", "123", ""}, false},
        {"another agency", {756, "3002", "12345", "123", ""}, false},
        {"another beneficiary", {756, "3001", "12345", "124", ""}, false},
        {"another agreement", {756, "3001", "12345", "123", "111111"}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        if (c.aceito)
            EXPECT_NO_THROW(ConferirCabecalhoRetorno(b, c.arquivo));
        else
            EXPECT_THROW(ConferirCabecalhoRetorno(b, c.arquivo), ArquivoBancoRecusado);
    }
    // The identification is the one accepted above, so the refusal comes from the setup that was
    // not found.
    EXPECT_THROW(ConferirCabecalhoRetorno(BoletoArquivo{}, casos[0].arquivo), ArquivoBancoRecusado);
}
