// The settlement routine and the reversal on a real database: every row of
// one settlement together or none, one settlement when two workstations
// settle the same bill, a reversal that takes its postings back, and no
// other company's bill.
#include "receivables/reversal_module.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"

#include "settlement_seed.h"

#include "tests/titles/title_db_fixture.h"

#include <algorithm>
#include <thread>

void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }
const QDate kRecebimento(2026, 12, 11);

class SettlementDb : public TitleSettlementDb
{
protected:
    SettlementDb()
        : TitleSettlementDb({"RECEBER_PARCELA", "VALOR_RECEBIDO", "RECEBER_BAIXA", "RECEBER_BAIXA_LANCAMENTO"})
    {
    }
    void SetUp() override
    {
        TitleSettlementDb::SetUp();
        semente_baixa::cadastros(dm.CONEXAO);
    }

    // a settlement of bill 1 by species 1, posting through the writers
    DadosBaixa baixa(const char *valor, const char *juros = "0", const char *descontos = "0", bool lancar = true)
    {
        DadosBaixa b{.numero = TDMReceber().NumeroBaixa(), .fatura = semente_baixa::kFatura, .valorRecebido = d(valor),
                     .juros = d(juros), .descontos = d(descontos), .dataRecebimento = kRecebimento, .atraso = 10,
                     .especie = lancar ? 1 : 2, .contaCorrente = semente_baixa::kConta,
                     .planoContas = semente::kContaCliente,
                     .historico = HistoricoRecebimento(QStringLiteral("Mercado Bom Ltda"), QStringLiteral("PD0000500"))};
        if (lancar)
            b.lancamentos = LancamentosDaBaixa(
                {.empresa = 1, .numero = b.numero, .dataRecebimento = kRecebimento, .titulo = QStringLiteral("PD0000500"),
                 .razao = QStringLiteral("MERCADO BOM LTDA"), .pedido = 500, .contaCorrente = semente_baixa::kConta,
                 .planoMovimento = semente_baixa::kPlanoCaixa, .planoTitulo = semente::kContaCliente,
                 .planoBaixa = semente::kContaCliente, .planoJuro = semente_baixa::kPlanoJuro,
                 .planoDesconto = semente_baixa::kPlanoDesconto, .valorRecebido = b.valorRecebido, .juros = b.juros,
                 .descontos = b.descontos});
        return b;
    }

    Decimal recebido(int fatura = semente_baixa::kFatura) { return baixado(fatura); }
    Decimal aberto() { return dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(SALDO) FROM RECEBER_ABERTO WHERE EMPRESA = 1"))); }
    // the open balance of the company's bills beside the rows
    Linhas linhas() { return linhasDe(semente_baixa::kFatura, aberto()); }
};

TEST_F(SettlementDb, WritesSettlementInstalmentJournalAndCashTogether)
{
    TDMReceber dmr;
    const int numero = dmr.InserirBaixa(baixa("200", "10", "5"));
    EXPECT_EQ(BaixaReceber, numero);
    EXPECT_EQ(recebido(), d("200"));
    EXPECT_EQ(aberto(), d("300"));

    ::Query b(&dm.CONEXAO);
    b.setSQL(QStringLiteral("SELECT * FROM RECEBER_BAIXA WHERE NUMERO = :N"));
    b.setParam(QStringLiteral("N"), numero);
    b.Open();
    ASSERT_EQ(b.RecordCount(), 1);
    EXPECT_EQ(dbvalue::toInt(b.value(QStringLiteral("EMPRESA"))), 1);
    EXPECT_EQ(dbvalue::toDecimal(b.value(QStringLiteral("JUROS"))), d("10"));
    EXPECT_EQ(dbvalue::toDate(b.value(QStringLiteral("DATA_RECEBIMENTO"))), kRecebimento);
    EXPECT_EQ(b.value(QStringLiteral("LACTO_USUARIO")).toString(), QStringLiteral("Joao Silva"));
    EXPECT_TRUE(dbvalue::isNull(b.value(QStringLiteral("LOTE_CONTABILIDADE"))));

    // three journal rows and three cash rows: the amount and the interest
    // credited, the discount debited, summing to the cash received
    EXPECT_EQ(contar("CONTABIL"), 3);
    EXPECT_EQ(contar("CAIXA"), 3);
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(CREDITO - DEBITO) FROM CAIXA"))), d("205"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO FROM CAIXA WHERE DEBITO > 0")).toString(), QStringLiteral("D"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HISTORICO FROM CAIXA WHERE PLANO_CONTAS = 100")).toString(),
              QStringLiteral("RECBTO : MERCADO BOM LTDA                    BAIXA : %1 PD0000500")
                  .arg(numero, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HISTORICO FROM CONTABIL WHERE VALOR = 200")).toString(),
              QStringLiteral("RECBTO REF. DOC: PD0000500 - MERCADO BOM LTDA                   "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTA_CREDORA FROM CONTABIL WHERE VALOR = 10")).toInt(), semente_baixa::kPlanoJuro);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTA_DEVEDORA FROM CONTABIL WHERE VALOR = 200")).toInt(), semente_baixa::kPlanoCaixa);
    // each cash row points at its journal row, and the settlement at both
    EXPECT_EQ(contar("RECEBER_BAIXA_LANCAMENTO"), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA_LANCAMENTO L JOIN CAIXA C ON C.NUMERO = L.CAIXA "
                                    "AND C.CONTABILIDADE = L.CONTABIL JOIN CONTABIL J ON J.LANCAMENTO = L.CONTABIL"))
                  .toInt(),
              3);

    // a settlement deleted elsewhere (the data wipe, a cancelled source
    // document) takes its record of the postings with it
    exec(QStringLiteral("DELETE FROM RECEBER_BAIXA"));
    EXPECT_EQ(contar("RECEBER_BAIXA_LANCAMENTO"), 0);
}

TEST_F(SettlementDb, RefusesAnAmountAboveTheOpenBalanceAndCountsANullReceivedAsZero)
{
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = NULL WHERE FATURA = 1"));
    TDMReceber dmr;
    const Linhas antes = linhas();
    try {
        dmr.InserirBaixa(baixa("500.01"));
        FAIL() << "an amount above the open balance was taken";
    } catch (const BaixaRecusada &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Atenção: O Valor Recebido Informado é Maior que o Valor Principal !"));
    }
    EXPECT_EQ(linhas(), antes);
    EXPECT_FALSE(dm.CONEXAO.InTransaction());

    dmr.InserirBaixa(baixa("200"));
    EXPECT_EQ(recebido(), d("200"));
    EXPECT_EQ(LerSaldoParcela(dm.CONEXAO, 1, 1).aberto(), d("300"));
    // the next settlement of the bill starts from 300.00 open
    EXPECT_THROW(dmr.InserirBaixa(baixa("300.01")), BaixaRecusada);
    dmr.InserirBaixa(baixa("300"));
    EXPECT_EQ(recebido(), d("500"));
    // a bill fully paid still takes a settlement of 0
    dmr.InserirBaixa(baixa("0", "0", "0", false));
    EXPECT_EQ(contar("RECEBER_BAIXA"), 3);
}

TEST_F(SettlementDb, AFailureInAnyWriteLeavesNothing)
{
    comFalhaAoInserir({"RECEBER_BAIXA_LANCAMENTO", "RECEBER_BAIXA", "CAIXA"}, [&] {
        const Linhas antes = linhas();
        TDMReceber dmr;
        EXPECT_THROW(RepetirEmConflito(dm.CONEXAO, [&] { return dmr.InserirBaixa(baixa("200", "10", "5")); }), DbError);
        EXPECT_FALSE(dm.CONEXAO.InTransaction());
        EXPECT_EQ(linhas(), antes);
        // inside a caller's transaction that goes on and commits (a run of
        // many settlements) the failed one leaves nothing either
        {
            TransactionScope ts(dm.CONEXAO);
            EXPECT_THROW(dmr.InserirBaixa(baixa("200", "10", "5")), DbError);
            ts.commit();
        }
        EXPECT_EQ(linhas(), antes);
    });
}

TEST_F(SettlementDb, TwoWorkstationsSettlingOneBillReceiveItOnce)
{
    // this workstation settles the whole bill and holds its transaction
    const auto receberTudo = [&](Connection &c) { TDMReceber(c).InserirBaixa(baixa("500", "0", "0", false)); };
    const Desfecho outra = outraEstacaoBaixa<BaixaRecusada>(receberTudo, receberTudo);
    EXPECT_FALSE(outra.gravou);
    EXPECT_EQ(outra.recusa, QStringLiteral("Atenção: O Valor Recebido Informado é Maior que o Valor Principal !"));
    EXPECT_EQ(contar("RECEBER_BAIXA"), 1);
    EXPECT_EQ(recebido(), d("500"));
    EXPECT_EQ(aberto(), Decimal());
}

// a run takes its chunk's numbers in one draw: another workstation drawing
// meanwhile, in a block or alone, never gets one of them
TEST_F(SettlementDb, TwoWorkstationsDrawingSettlementNumbersInBlocksNeverShareOne)
{
    Connection estacao;
    estacao.params() = db.params();
    estacao.Open();
    TDMReceber aqui(dm.CONEXAO), la(estacao);
    aqui.ReservarNumerosBaixa(3);
    la.ReservarNumerosBaixa(3);
    std::vector<int> deAqui, deLa;
    for (int i = 0; i < 4; ++i) { // the fourth past the block, drawn alone
        deAqui.push_back(aqui.NumeroBaixa());
        deLa.push_back(la.NumeroBaixa());
    }
    EXPECT_EQ(deAqui[1], deAqui[0] + 1);
    EXPECT_EQ(deAqui[2], deAqui[0] + 2);
    std::vector<int> todos = deAqui;
    todos.insert(todos.end(), deLa.begin(), deLa.end());
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(std::adjacent_find(todos.begin(), todos.end()), todos.end());
    EXPECT_GT(TDMReceber(dm.CONEXAO).NumeroBaixa(), todos.back());
}

TEST_F(SettlementDb, ReversalRestoresTheInstalmentAndRemovesItsPostings)
{
    TDMReceber dmr;
    const int primeira = dmr.InserirBaixa(baixa("200", "10", "0"));
    const int segunda = dmr.InserirBaixa(baixa("300"));
    const int caixaDaSegunda = scalar(QStringLiteral("SELECT CAIXA FROM RECEBER_BAIXA_LANCAMENTO WHERE NUMERO = %1").arg(segunda)).toInt();
    ASSERT_EQ(contar("CAIXA"), 3);

    const BaixaEstorno b = LerBaixaEstorno(dm.CONEXAO, 1, primeira);
    ASSERT_TRUE(b.existe);
    EXPECT_EQ(b.cliente, QStringLiteral("10-MERCADO BOM LTDA"));
    EXPECT_EQ(b.valorRecebido, d("200"));

    ASSERT_TRUE(RepetirEmConflito(dm.CONEXAO, [&] { return EstornarBaixa(dm.CONEXAO, 1, primeira); }));
    EXPECT_EQ(recebido(), d("300"));
    EXPECT_EQ(SituacaoParcela(d("500"), recebido()), QStringLiteral("Pagamento Parcial"));
    EXPECT_EQ(aberto(), d("200")); // open again by the amount reversed
    EXPECT_EQ(contar("RECEBER_BAIXA"), 1);
    EXPECT_EQ(contar("CAIXA"), 1);
    EXPECT_EQ(contar("CONTABIL"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM CAIXA")).toInt(), caixaDaSegunda);
    EXPECT_EQ(contar("RECEBER_BAIXA_LANCAMENTO"), 1);

    // reversed once: a second reversal finds nothing and changes nothing
    EXPECT_FALSE(EstornarBaixa(dm.CONEXAO, 1, primeira));
    EXPECT_EQ(recebido(), d("300"));
}

TEST_F(SettlementDb, AnotherCompanysBillAndSettlementAreNeverFound)
{
    TDMReceber dmr;
    DadosBaixa outra = baixa("100", "0", "0", false);
    outra.fatura = semente_baixa::kFaturaOutraEmpresa;
    try {
        dmr.InserirBaixa(outra);
        FAIL() << "another company's bill was settled";
    } catch (const BaixaRecusada &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("ATENÇÃO: FATURA INEXISTENTE !!!"));
    }
    EXPECT_EQ(recebido(semente_baixa::kFaturaOutraEmpresa), Decimal());
    EXPECT_FALSE(LerSaldoParcela(dm.CONEXAO, 1, semente_baixa::kFaturaOutraEmpresa).existe);

    // company 2's settlement, seen from company 1
    EmpresaAtual = 2;
    const int deDois = dmr.InserirBaixa(outra);
    EmpresaAtual = 1;
    EXPECT_FALSE(LerBaixaEstorno(dm.CONEXAO, 1, deDois).existe);
    EXPECT_FALSE(EstornarBaixa(dm.CONEXAO, 1, deDois));
    EXPECT_EQ(recebido(semente_baixa::kFaturaOutraEmpresa), d("100"));
}

} // namespace
