// Production batches on a real database: the approval puts the made
// quantity in and its components out, exactly; cancellation and delete
// undo only what an approval moved, once, whichever form acts; two
// stations on one batch move stock once; another company's composition
// and batch are never read; new numbers skip a batch already there.
#include "batch_fixture.h"

#include "production/batches/batch_stock.h"

#include <QSet>

#include <atomic>
#include <thread>

namespace {

// Holds the stock expected before a test moves anything, and after 10 of product 1 are made with
// the fixture's composition. The comparisons are on text with three decimals, so a rounding slip
// shows.
class Lote : public LoteDbTest
{
protected:
    const QStringList inicial = {QStringLiteral("100.000"), QStringLiteral("100.000"), QStringLiteral("100.000")};
    const QStringList aprovado = {QStringLiteral("110.000"), QStringLiteral("97.500"), QStringLiteral("80.000")};
};

} // namespace

TEST_F(Lote, ApprovalMovesProductAndComponentsAndCancellationRestoresThem)
{
    // The second round starts from the stock the first one restored, so anything left over by one
    // form would show under the other.
    for (FormaLote forma : {FormaLote::Producao, FormaLote::Antiga}) {
        const int n = forma == FormaLote::Producao ? 10 : 11;
        lote(n);
        item(n, 1, 1, 10);
        ASSERT_TRUE(AprovarLote(dm.CONEXAO, 1, n, forma).ok);
        EXPECT_EQ(estoques(), aprovado);
        EXPECT_EQ(situacaoLote(n), QStringLiteral("S"));
        const ResultadoLoteProducao outra = AprovarLote(dm.CONEXAO, 1, n, forma);
        EXPECT_FALSE(outra.ok);
        EXPECT_EQ(outra.mensagem, QString::fromUtf8(textos_lote::JaAprovado));
        EXPECT_EQ(estoques(), aprovado);
        ASSERT_TRUE(CancelarLote(dm.CONEXAO, 1, n, forma).ok);
        EXPECT_EQ(estoques(), inicial);
        // The two forms mark a cancellation differently: one writes C in SITUACAO, the other keeps
        // S there and sets CANCELADA. The loop below checks that both marks are recognised by both
        // forms.
        EXPECT_EQ(situacaoLote(n), forma == FormaLote::Producao ? QStringLiteral("C") : QStringLiteral("SS"));
        // cancelled, by either form: nothing moves again
        for (FormaLote depois : {FormaLote::Producao, FormaLote::Antiga}) {
            EXPECT_EQ(CancelarLote(dm.CONEXAO, 1, n, depois).mensagem, QString::fromUtf8(textos_lote::Cancelado));
            EXPECT_FALSE(AprovarLote(dm.CONEXAO, 1, n, depois).ok);
        }
        ASSERT_TRUE(ExcluirLote(dm.CONEXAO, 1, n).ok);
        EXPECT_EQ(estoques(), inicial);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO_ITEM")).toInt(), 0);
}

TEST_F(Lote, AnOpenBatchCancelledOrDeletedMovesNothing)
{
    lote(20);
    item(20, 1, 1, 10);
    // Nothing was approved, so undoing here would wrongly take the stock of product 1 from 100 to
    // 90.
    ASSERT_TRUE(CancelarLote(dm.CONEXAO, 1, 20, FormaLote::Producao).ok);
    EXPECT_EQ(estoques(), inicial);
    EXPECT_EQ(situacaoLote(20), QStringLiteral("C"));
    lote(21);
    item(21, 1, 1, 10);
    ASSERT_TRUE(ExcluirLote(dm.CONEXAO, 1, 21).ok);
    EXPECT_EQ(estoques(), inicial);
    EXPECT_EQ(situacaoLote(21), QStringLiteral("-"));
    EXPECT_EQ(AprovarLote(dm.CONEXAO, 1, 21, FormaLote::Producao).mensagem,
              QString::fromUtf8(textos_lote::NaoEncontrado));
}

TEST_F(Lote, DeletingAnApprovedBatchRestoresStockAndRemovesItsItems)
{
    lote(30);
    item(30, 1, 1, 4);
    item(30, 2, 1, 6);
    item(30, 3, 2, 1); // a component made as well nets out with its use
    ASSERT_TRUE(AprovarLote(dm.CONEXAO, 1, 30, FormaLote::Producao).ok);
    // Product 1 gains 4 + 6 = 10. Product 2 loses 2.5 as a component and gains 1 as an item: 100 -
    // 2.5 + 1 = 98.5. Product 3 loses 20.
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("110.000"), QStringLiteral("98.500"), QStringLiteral("80.000")}));
    ASSERT_TRUE(ExcluirLote(dm.CONEXAO, 1, 30).ok);
    EXPECT_EQ(estoques(), inicial);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO_ITEM WHERE PRODUCAO = 30")).toInt(), 0);
    // a batch the older form cancelled (SITUACAO still "S") is not undone again by the delete
    lote(31, "S", "S");
    item(31, 1, 1, 10);
    // No approval ran for this batch, so the stock is at 100 as it would be after the
    // cancellation; judging by SITUACAO alone would turn it into 90, 102.5 and 120.
    ASSERT_TRUE(ExcluirLote(dm.CONEXAO, 1, 31).ok);
    EXPECT_EQ(estoques(), inicial);
}

TEST_F(Lote, OnlyTheCompanysCompositionAndBatchAreRead)
{
    produto(1, "ETIQUETA 40X25", 100, "NAO", 0, 1.5, 2);
    produto(2, "BOBINA A", 100, "NAO", 0, 1.5, 2);
    composicao(1, 2, 5, 2); // company 2's recipe of the same code
    lote(40);
    item(40, 1, 1, 10);
    lote(40, "N", nullptr, 2);
    item(40, 1, 1, 7, 2);
    ASSERT_TRUE(AprovarLote(dm.CONEXAO, 1, 40, FormaLote::Producao).ok);
    // Reading company 2's recipe as well would take another 10 x 5 = 50 of product 2, leaving 47.5
    // instead of 97.5.
    EXPECT_EQ(estoques(), aprovado);
    EXPECT_EQ(estoque(1, 2), QStringLiteral("100.000"));
    EXPECT_EQ(estoque(2, 2), QStringLiteral("100.000"));
    EXPECT_EQ(situacaoLote(40, 2), QStringLiteral("N"));
    ASSERT_TRUE(ExcluirLote(dm.CONEXAO, 1, 40).ok);
    // The same batch number exists in both companies; the delete must filter on company and
    // number, or this item would go as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO_ITEM WHERE EMPRESA = 2")).toInt(), 1);
}

TEST_F(Lote, OneBatchApprovedFromTwoStationsMovesOnce)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    for (int n = 50; n < 56; ++n) {
        lote(n);
        item(n, 1, 1, 10);
    }
    // Both threads count into these, hence atomic.
    std::atomic<int> aprovadas{0}, recusadas{0};
    auto aprovar = [&](Connection &c, FormaLote forma) {
        for (int n = 50; n < 56; ++n) {
            const ResultadoLoteProducao r = AprovarLote(c, 1, n, forma);
            (r.ok ? aprovadas : recusadas)++;
            // Losing the race has to end as an ordinary refusal, not as a lock or deadlock
            // message.
            if (!r.ok)
                EXPECT_EQ(r.mensagem, QString::fromUtf8(textos_lote::JaAprovado));
        }
    };
    std::thread estacao([&] { aprovar(outra, FormaLote::Antiga); });
    aprovar(dm.CONEXAO, FormaLote::Producao);
    estacao.join();
    EXPECT_EQ(aprovadas.load(), 6);
    EXPECT_EQ(recusadas.load(), 6);
    // Six batches of 10 give 100 + 60, 100 - 6 x 2.5 and 100 - 6 x 20. Stock may go below zero.
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("160.000"), QStringLiteral("85.000"), QStringLiteral("-20.000")}));
    // and cancelled by both at once: undone once
    std::thread cancela([&] {
        for (int n = 50; n < 56; ++n)
            CancelarLote(outra, 1, n, FormaLote::Antiga);
    });
    // Which station wins a batch varies from run to run, so the results are ignored and the stock
    // decides.
    for (int n = 50; n < 56; ++n)
        CancelarLote(dm.CONEXAO, 1, n, FormaLote::Producao);
    cancela.join();
    EXPECT_EQ(estoques(), inicial);
}

TEST_F(Lote, NewNumbersNeverRepeatNorFallOnABatchOfTheCompany)
{
    exec(QStringLiteral("SET GENERATOR GEN_PRODUCAO TO 99"));
    lote(100);
    lote(101);
    EXPECT_EQ(NumeroNovoLote(dm.CONEXAO, 1), 102);
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    QSet<int> numeros;
    // The other thread writes its own vector and the set is filled from it after the join, because
    // a QSet cannot be changed from two threads at once.
    std::vector<int> lidos(20);
    std::thread estacao([&] {
        for (int i = 0; i < 20; ++i)
            lidos[i] = NumeroNovoLote(outra, 1);
    });
    for (int i = 0; i < 20; ++i)
        numeros.insert(NumeroNovoLote(dm.CONEXAO, 1));
    estacao.join();
    for (int n : lidos)
        numeros.insert(n);
    // 40 draws must leave 40 different numbers; a repeat would shrink the set.
    EXPECT_EQ(numeros.size(), 40);
    EXPECT_FALSE(numeros.contains(100));
    EXPECT_FALSE(numeros.contains(101));
}
